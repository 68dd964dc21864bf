#include "worksheet/TextGrid.h"

TextGrid::TextGrid(int columns, int rows, QObject *parent)
    : QObject(parent)
{
    m_rowCount = qMax(0, rows);
    m_columns.resize(qMax(0, columns));
    for (auto &column : m_columns)
        column.resize(m_rowCount);
}

void TextGrid::setColCount(int columns)
{
    columns = qMax(0, columns);
    if (columns == colCount())
        return;
    const int old = colCount();
    m_columns.resize(columns);
    for (int c = old; c < columns; ++c)
        m_columns[c].resize(m_rowCount);
    shapeWasChanged();
}

void TextGrid::setRowCount(int rows)
{
    rows = qMax(0, rows);
    if (rows == m_rowCount)
        return;
    m_rowCount = rows;
    for (auto &column : m_columns)
        column.resize(rows);
    shapeWasChanged();
}

bool TextGrid::contains(int column, int row) const
{
    return column >= 0 && column < colCount() && row >= 0 && row < m_rowCount;
}

QString TextGrid::cell(int column, int row) const
{
    if (!contains(column, row))
        return QString();
    return m_columns[column][row];
}

QStringView TextGrid::cellView(int column, int row) const
{
    if (!contains(column, row))
        return QStringView();
    return m_columns[column][row];
}

void TextGrid::setCell(int column, int row, const QString &text)
{
    if (!contains(column, row))
        return;
    QString &current = m_columns[column][row];
    if (current == text) {
        // The same text (an empty one may come as null or not): nothing a view or
        // the changed state of a worksheet should hear of.
        current = text;
        return;
    }
    current = text;
    emit cellChanged(column, row);
}

void TextGrid::clearRange(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    firstColumn = qMax(0, firstColumn);
    lastColumn = qMin(colCount() - 1, lastColumn);
    firstRow = qMax(0, firstRow);
    lastRow = qMin(m_rowCount - 1, lastRow);
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            if (!m_columns[c][r].isEmpty())
                setCell(c, r, QString());
}

QStringList TextGrid::rowTexts(int row) const
{
    QStringList texts;
    texts.reserve(colCount());
    for (int c = 0; c < colCount(); ++c)
        texts.append(cell(c, row));
    return texts;
}

void TextGrid::setRowTexts(int row, const QStringList &texts)
{
    for (int c = 0; c < colCount(); ++c)
        setCell(c, row, c < texts.size() ? texts.at(c) : QString());
}

void TextGrid::setSelectedRow(int row)
{
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    emit selectedRowChanged(row);
}

void TextGrid::shapeWasChanged()
{
    if (m_batchDepth > 0)
        m_shapeChangePending = true;
    else
        emit shapeChanged();
}

TextGrid::ShapeBatch::ShapeBatch(TextGrid &grid)
    : m_grid(grid)
{
    ++m_grid.m_batchDepth;
}

TextGrid::ShapeBatch::~ShapeBatch()
{
    if (--m_grid.m_batchDepth > 0 || !m_grid.m_shapeChangePending)
        return;
    m_grid.m_shapeChangePending = false;
    emit m_grid.shapeChanged();
}
