#include "worksheet/ui/CellOriginPanel.h"

#include "worksheet/TextGrid.h"
#include "worksheet/ui/CellExplanationTips.h"
#include "worksheet/ui/WorksheetGridView.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The whole tree: the panel scrolls, a tooltip cannot.
constexpr int PanelLines = 1000;

} // namespace

const QString CellOriginPanel::NothingToExplain
    = QStringLiteral("Το κελί δεν έχει ανάλυση: επιλέξτε ένα ποσό του φύλλου.");
const QString CellOriginPanel::Title = QStringLiteral("Προέλευση ποσού");

CellOriginPanel::CellOriginPanel(
    WorksheetGridView *view, const TextGrid &worksheet, const KeptE1Values &kept, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
    , m_worksheet(worksheet)
    , m_kept(kept)
    , m_text(new QPlainTextEdit(this))
    , m_hideButton(new QToolButton(this))
    , m_refresh(new QTimer(this))
{
    setAccessibleName(Title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *heading = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(Title), this);
    heading->addWidget(title, 1);
    m_hideButton->setText(QStringLiteral("×"));
    m_hideButton->setAutoRaise(true);
    m_hideButton->setToolTip(QStringLiteral("Απόκρυψη του πίνακα (Ctrl+I)"));
    m_hideButton->setAccessibleName(QStringLiteral("Απόκρυψη του πίνακα προέλευσης ποσού"));
    connect(m_hideButton, &QToolButton::clicked, this, &CellOriginPanel::hideRequested);
    heading->addWidget(m_hideButton);
    layout->addLayout(heading);
    m_text->setReadOnly(true);
    m_text->setAccessibleName(Title);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth); // the rule is one long sentence
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the terms are indented by depth
    layout->addWidget(m_text);
    title->setBuddy(m_text);
    // Narrow enough to leave the grid a few years on a 1366 pixels wide screen.
    setMinimumWidth(220);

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

QSize CellOriginPanel::sizeHint() const
{
    // Beside the grid on a 1366 pixels wide screen, two years of both persons stay whole.
    return QSize(300, QWidget::sizeHint().height());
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

void CellOriginPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again: what it says now, of the cell the user is on.
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        m_cell = QPoint(current.column(), current.row());
    refresh();
}

void CellOriginPanel::refresh()
{
    // Hidden by the user: nothing to redo on every move and every change.
    if (isHidden())
        return;
    const QString explanation = CellExplanationTips::tipFor(m_worksheet, m_kept, m_cell.x(), m_cell.y(), PanelLines);
    m_text->setPlainText(explanation.isEmpty() ? NothingToExplain : explanation);
}
