#include "worksheet/ui/YearValuesMenu.h"

#include "base/Amount.h"
#include "base/Dialogs.h"
#include "base/E1Values.h"
#include "portal/KeptE1Values.h"
#include "worksheet/KeptYear.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/CellExplanationTips.h"
#include "worksheet/ui/WorksheetGridView.h"

#include <QAction>
#include <QMenu>

YearValuesMenu::YearValuesMenu(WorksheetGridView *view, Worksheet &worksheet, KeptE1Values &kept, Dialogs &dialogs)
    : QObject(view)
    , m_view(view)
    , m_worksheet(worksheet)
    , m_kept(kept)
    , m_dialogs(dialogs)
{
    QMenu *menu = view->editMenu();
    menu->addSeparator();
    m_origin = menu->addAction(QStringLiteral("Προέλευση ποσού"));
    m_recompute = menu->addAction(QStringLiteral("Επανυπολογισμός έτους"));
    m_values = menu->addAction(QStringLiteral("Τιμές Ε1 του έτους"));
    connect(view, &WorksheetGridView::editMenuAboutToShow, this, &YearValuesMenu::prepare);
    connect(m_origin, &QAction::triggered, this, [this] {
        const QModelIndex at = m_view->menuIndex();
        const QString tip = CellExplanationTips::tipFor(m_worksheet.grid(), m_kept, at.column(), at.row());
        if (!tip.isEmpty())
            m_dialogs.showMessage(tip);
    });
    connect(m_recompute, &QAction::triggered, this, [this] { recomputeYear(menuYear()); });
    connect(m_values, &QAction::triggered, this,
            [this] { m_dialogs.showMessage(valueLines(m_kept, menuYear()).join(QLatin1Char('\n'))); });
}

int YearValuesMenu::menuYear() const
{
    const QModelIndex at = m_view->menuIndex();
    if (!at.isValid() || at.column() < WorksheetLayout::FixedColumns)
        return 0;
    return WorksheetLayout::yearOfColumn(at.column());
}

void YearValuesMenu::prepare()
{
    const QModelIndex at = m_view->menuIndex();
    const int year = menuYear();
    m_origin->setEnabled(at.isValid()
                         && !CellExplanationTips::tipFor(m_worksheet.grid(), m_kept, at.column(), at.row()).isEmpty());
    m_recompute->setEnabled(year != 0 && m_kept.contains(year));
    m_values->setEnabled(year != 0 && m_kept.contains(year));
}

bool YearValuesMenu::recomputeYear(int year)
{
    if (!m_kept.contains(year)) {
        m_dialogs.showMessage(QStringLiteral("Δεν υπάρχουν αποθηκευμένες τιμές Ε1 για το έτος %1.").arg(year));
        return false;
    }
    E1Values e1;
    const Status status = recomputeKeptYear(m_worksheet.grid(), m_kept, year, e1);
    if (!status) {
        m_dialogs.showMessage(status.message());
        return false;
    }
    return true;
}

QStringList YearValuesMenu::valueLines(const KeptE1Values &kept, int year)
{
    const KeptE1Year *values = kept.year(year);
    if (!values)
        return {QStringLiteral("Δεν υπάρχουν αποθηκευμένες τιμές Ε1 για το έτος %1.").arg(year)};
    QStringList lines{QStringLiteral("Τιμές Ε1 του έτους %1 (%2, %3)")
                          .arg(year)
                          .arg(values->source, values->read.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")))};
    for (auto it = values->values.cbegin(); it != values->values.cend(); ++it)
        lines << QStringLiteral("Κωδικός %1: %2").arg(it.key(), 3, 10, QLatin1Char('0')).arg(formatAmount(it.value()));
    return lines;
}
