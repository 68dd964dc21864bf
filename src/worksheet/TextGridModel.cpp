#include "worksheet/TextGridModel.h"

#include "worksheet/CellText.h"
#include "worksheet/TextGrid.h"

TextGridModel::TextGridModel(TextGrid *grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
    , m_shownColumns(grid->colCount())
    , m_shownRows(grid->rowCount())
{
    connect(grid, &TextGrid::cellChanged, this, &TextGridModel::onCellChanged);
    connect(grid, &TextGrid::shapeChanged, this, &TextGridModel::onShapeChanged);
}

int TextGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}

int TextGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownColumns;
}

QVariant TextGridModel::data(const QModelIndex &index, int role) const
{
    if (!m_grid || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_grid->cell(index.column(), index.row());
    return QVariant();
}

bool TextGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_grid || role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    if (!(flags(index) & Qt::ItemIsEditable))
        return false;
    m_grid->setCell(index.column(), index.row(), CellText::cleaned(value.toString()));
    return true;
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex &index) const
{
    if (!m_grid || !index.isValid())
        return Qt::NoItemFlags;
    const bool heading = index.row() < m_grid->fixedRows() || index.column() < m_grid->fixedColumns();
    if (heading)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TextGridModel::onCellChanged(int column, int row)
{
    if (column >= m_shownColumns || row >= m_shownRows)
        return;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, { Qt::DisplayRole, Qt::EditRole });
}

// Columns and rows only ever come and go at the end, so the views keep their
// current cell, selection, hidden sections and scroll position across a rebuild.
void TextGridModel::onShapeChanged()
{
    const int columns = m_grid->colCount();
    const int rows = m_grid->rowCount();
    if (columns > m_shownColumns) {
        beginInsertColumns(QModelIndex(), m_shownColumns, columns - 1);
        m_shownColumns = columns;
        endInsertColumns();
    } else if (columns < m_shownColumns) {
        beginRemoveColumns(QModelIndex(), columns, m_shownColumns - 1);
        m_shownColumns = columns;
        endRemoveColumns();
    }
    if (rows > m_shownRows) {
        beginInsertRows(QModelIndex(), m_shownRows, rows - 1);
        m_shownRows = rows;
        endInsertRows();
    } else if (rows < m_shownRows) {
        beginRemoveRows(QModelIndex(), rows, m_shownRows - 1);
        m_shownRows = rows;
        endRemoveRows();
    }
    // Cells of columns that were cut and added again within one batch changed
    // without a cellChanged of their own.
    if (m_shownColumns > 0 && m_shownRows > 0)
        emit dataChanged(index(0, 0), index(m_shownRows - 1, m_shownColumns - 1), { Qt::DisplayRole, Qt::EditRole });
}
