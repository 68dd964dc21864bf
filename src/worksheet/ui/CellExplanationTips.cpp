#include "worksheet/ui/CellExplanationTips.h"

#include "worksheet/CellExplanation.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetGridView.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

CellExplanationTips::CellExplanationTips(WorksheetGridView *view, const TextGrid &worksheet, const KeptE1Values &kept)
    : QObject(view)
    , m_view(view)
    , m_worksheet(worksheet)
    , m_kept(kept)
{
    view->viewport()->installEventFilter(this);
}

QString CellExplanationTips::tipFor(
    const TextGrid &worksheet, const KeptE1Values &kept, int column, int row, int maxLines)
{
    // Headings and the caption column explain nothing; the amount rows start below them.
    if (column < WorksheetLayout::FixedColumns || row < WorksheetLayout::TaxedIncomeRow
        || row > WorksheetLayout::FinalBalanceRow || column >= worksheet.colCount() || row >= worksheet.rowCount())
        return QString();
    const CellExplanation explanation = explainCell(worksheet, kept, column, row);
    if (explanation.rule.isEmpty() && explanation.terms.isEmpty())
        return QString();
    return explanationLines(explanation, maxLines).join(QLatin1Char('\n'));
}

int CellExplanationTips::termLinesWithinAThird(int screenHeight, int lineSpacing)
{
    // The heading, the rule, the sum and a note take four lines besides the terms.
    constexpr int otherLines = 4;
    return qMax(3, screenHeight / 3 / qMax(1, lineSpacing) - otherLines);
}

bool CellExplanationTips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    const QScreen *screen = m_view->screen();
    const int maxLines = termLinesWithinAThird(
        screen ? screen->availableGeometry().height() : 768, QFontMetrics(QToolTip::font()).lineSpacing());
    const QString tip
        = index.isValid() ? tipFor(m_worksheet, m_kept, index.column(), index.row(), maxLines) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, m_view->viewport());
    return true;
}
