#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TextGrid;

// Shows a TextGrid to a view: one item per cell, the cell text as display and edit
// role. Heading cells (fixed rows and columns) are not editable; a text set through
// the model loses its line breaks and other control characters (CellText).
class TextGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TextGridModel(TextGrid *grid, QObject *parent = nullptr);

    TextGrid *grid() const { return m_grid; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void onCellChanged(int column, int row);
    void onShapeChanged();

    QPointer<TextGrid> m_grid;
    int m_shownColumns = 0;
    int m_shownRows = 0;
};
