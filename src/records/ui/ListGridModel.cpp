/*
 * Adapts a TextGrid to Qt's table model: grid row 0 supplies the horizontal headers, and the rows
 * below it are the model rows. The model caches the row and column counts and re-reads them only
 * on a reset, which the grid's shapeChanged signal or reload triggers. cellChanged turns into
 * dataChanged, or into headerDataChanged for the heading row. The grid is held through a QPointer,
 * so data and headerData return nothing once it is gone.
 */
#include "records/ui/ListGridModel.h"

#include "worksheet/TextGrid.h"

ListGridModel::ListGridModel(TextGrid *grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
    , m_shownColumns(grid->colCount())
    , m_shownRows(qMax(0, grid->rowCount() - HeadingRows))
{
    connect(grid, &TextGrid::cellChanged, this, &ListGridModel::onCellChanged);
    connect(grid, &TextGrid::shapeChanged, this, &ListGridModel::onShapeChanged);
}

int ListGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}

int ListGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownColumns;
}

QVariant ListGridModel::data(const QModelIndex &index, int role) const
{
    if (!m_grid || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_grid->cell(index.column(), gridRow(index.row()));
    return QVariant();
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_grid || role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < m_shownColumns ? QVariant(m_grid->cell(section, 0)) : QVariant();
    // Vertical headers count from 1; for example, model row 0, which is grid row 1, shows 1.
    return section < m_shownRows ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ListGridModel::onCellChanged(int column, int row)
{
    // Cells outside the cached counts are ignored, since the view learns of them only at the next
    // reset.
    if (column >= m_shownColumns)
        return;
    if (row < HeadingRows) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    // For example, grid row 5 is model row 4 and is reported only while at least 5 rows are shown.
    if (modelRow(row) >= m_shownRows)
        return;
    const QModelIndex changed = index(modelRow(row), column);
    emit dataChanged(changed, changed, { Qt::DisplayRole });
}

void ListGridModel::reload()
{
    onShapeChanged();
}

void ListGridModel::onShapeChanged()
{
    // The counts change only between the begin and end of the reset, so views never see counts
    // that disagree with the data.
    beginResetModel();
    m_shownColumns = m_grid->colCount();
    m_shownRows = qMax(0, m_grid->rowCount() - HeadingRows);
    endResetModel();
}
