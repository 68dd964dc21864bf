#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TextGrid;

// Shows a list grid to a view: its heading row (row 0) as the column headings and
// every row below it as one read-only item row (grid row r is model row r - 1).
class ListGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ListGridModel(TextGrid *grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Grid row of a model row and back.
    static int gridRow(int modelRow) { return modelRow + HeadingRows; }
    static int modelRow(int gridRow) { return gridRow - HeadingRows; }

private:
    static constexpr int HeadingRows = 1;

    void onCellChanged(int column, int row);
    void onShapeChanged();

    QPointer<TextGrid> m_grid;
    int m_shownColumns = 0;
    int m_shownRows = 0;
};
