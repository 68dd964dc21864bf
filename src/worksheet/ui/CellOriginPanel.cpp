#include "worksheet/ui/CellOriginPanel.h"

#include "worksheet/TextGrid.h"
#include "worksheet/ui/CellExplanationTips.h"
#include "worksheet/ui/WorksheetGridView.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The whole tree: the panel scrolls, a tooltip cannot.
constexpr int PanelLines = 1000;

} // namespace

const QString CellOriginPanel::NothingToExplain
    = QStringLiteral("Το κελί δεν έχει ανάλυση: επιλέξτε ένα ποσό του φύλλου.");

CellOriginPanel::CellOriginPanel(
    WorksheetGridView *view, const TextGrid &worksheet, const KeptE1Values &kept, QWidget *parent)
    : QDialog(parent)
    , m_view(view)
    , m_worksheet(worksheet)
    , m_kept(kept)
    , m_text(new QPlainTextEdit(this))
    , m_refresh(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Προέλευση ποσού"));
    auto *layout = new QVBoxLayout(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth); // the rule is one long sentence
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the terms are indented by depth
    layout->addWidget(m_text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Κλείσιμο"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 460);

    // A recalculation changes many cells at once: the panel is redone once after it.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(0);
    connect(m_refresh, &QTimer::timeout, this, &CellOriginPanel::refresh);
    connect(&worksheet, &TextGrid::cellChanged, m_refresh, qOverload<>(&QTimer::start));
    connect(&worksheet, &TextGrid::shapeChanged, m_refresh, qOverload<>(&QTimer::start));
    if (QItemSelectionModel *selection = view->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
            if (current.isValid())
                showCell(QPoint(current.column(), current.row()));
        });
}

void CellOriginPanel::showCell(QPoint cell)
{
    m_cell = cell;
    refresh();
}

QString CellOriginPanel::text() const
{
    return m_text->toPlainText();
}

void CellOriginPanel::refresh()
{
    const QString explanation = CellExplanationTips::tipFor(m_worksheet, m_kept, m_cell.x(), m_cell.y(), PanelLines);
    m_text->setPlainText(explanation.isEmpty() ? NothingToExplain : explanation);
}
