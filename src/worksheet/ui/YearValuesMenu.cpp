/*
 * Adds three actions, then the given origin-panel toggle, to the grid view's edit menu and wires
 * them up. Before each showing, prepare enables them from the index under the menu: origin only
 * when the cell has an explanation tip, recompute and values only when the column's year has kept
 * values. Each handler reads the menu's index or year again when triggered. The public methods
 * also work on their own.
 */
#include "worksheet/ui/YearValuesMenu.h"

#include "base/Dialogs.h"
#include "base/E1Values.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/ReplacedCells.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearApply.h"
#include "worksheet/ui/CellExplanationTips.h"
#include "worksheet/ui/CellOriginPanel.h"
#include "worksheet/ui/KeptValuesDialog.h"
#include "worksheet/ui/WorksheetGridView.h"

#include <QAction>
#include <QMenu>

YearValuesMenu::YearValuesMenu(WorksheetGridView *view, Worksheet &worksheet, KeptE1Values &kept, Dialogs &dialogs,
    CellOriginPanel *originPanel, QAction *originShown)
    : QObject(view)
    , m_view(view)
    , m_worksheet(worksheet)
    , m_kept(kept)
    , m_dialogs(dialogs)
    , m_originPanel(originPanel)
    , m_originShown(originShown)
{
    QMenu *menu = view->editMenu();
    menu->addSeparator();
    m_origin = menu->addAction(QStringLiteral("Προέλευση ποσού"));
    m_recompute = menu->addAction(QStringLiteral("Επανυπολογισμός έτους"));
    m_values = menu->addAction(QStringLiteral("Τιμές Ε1 του έτους"));
    menu->addAction(originShown);
    connect(view, &WorksheetGridView::editMenuAboutToShow, this, &YearValuesMenu::prepare);
    connect(m_origin, &QAction::triggered, this, [this] {
        const QModelIndex at = m_view->menuIndex();
        if (at.isValid())
            showOrigin(at.column(), at.row());
    });
    connect(m_recompute, &QAction::triggered, this, [this] { recomputeYear(menuYear()); });
    connect(m_values, &QAction::triggered, this, [this] { showValues(menuYear()); });
}

int YearValuesMenu::menuYear() const
{
    const QModelIndex at = m_view->menuIndex();
    // Columns before FixedColumns belong to no year. 0 stands for "no year", which prepare
    // disables on.
    if (!at.isValid() || at.column() < WorksheetLayout::FixedColumns)
        return 0;
    return WorksheetLayout::yearOfColumn(at.column());
}

void YearValuesMenu::prepare()
{
    const QModelIndex at = m_view->menuIndex();
    const int year = menuYear();
    m_origin->setEnabled(
        at.isValid() && !CellExplanationTips::tipFor(m_worksheet.grid(), m_kept, at.column(), at.row()).isEmpty());
    // Recompute and values share one condition.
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
    // Fills e1 from the year's kept values.
    m_kept.fill(year, e1);
    // Through the worksheet, so that the recomputation can be undone like an edit.
    const QStringList before = ReplacedCells::yearTexts(m_worksheet.grid(), year);
    // On failure the status message is shown and nothing is noted.
    if (const Status applied = applyYear(m_worksheet, year, e1, SpouseMarking::LeaveMarker); !applied) {
        m_dialogs.showMessage(applied.message());
        return false;
    }
    const QString replaced
        = ReplacedCells::note(m_worksheet.grid(), ReplacedCells::changedSince(m_worksheet.grid(), year, before));
    QString note = QStringLiteral("Το έτος %1 υπολογίστηκε ξανά από τις τιμές Ε1 που κρατήθηκαν.").arg(year);
    if (!replaced.isEmpty())
        note += QLatin1Char(' ') + replaced;
    // The note goes out through the worksheet's statusNote signal, with the replaced cells
    // appended when there are any.
    emit m_worksheet.statusNote(note);
    return true;
}

KeptValuesDialog *YearValuesMenu::showValues(int year)
{
    auto *dialog = new KeptValuesDialog(m_kept, year, m_view->window());
    // Deleted when closed; shown modeless, so the returned pointer lives only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

CellOriginPanel *YearValuesMenu::showOrigin(int column, int row)
{
    // Shown first, so that the cell asked for is the one it explains.
    m_originShown->setChecked(true);
    m_originPanel->showCell(QPoint(column, row));
    return m_originPanel;
}
