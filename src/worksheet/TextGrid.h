#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// A table of text cells addressed (column, row), both from 0: the data of every grid
// of the program (the worksheet, the taxpayer list, the worksheet list). The first
// fixedRows rows and fixedColumns columns are headings. Views watch it through
// TextGridModel.
class TextGrid : public QObject
{
    Q_OBJECT

public:
    explicit TextGrid(int columns = 0, int rows = 0, QObject *parent = nullptr);

    int colCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }
    // New columns and rows start empty; cut ones are gone.
    void setColCount(int columns);
    void setRowCount(int rows);

    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    void setFixedRows(int rows) { m_fixedRows = rows; }
    void setFixedColumns(int columns) { m_fixedColumns = columns; }

    // Outside the table a read gives the empty text and a write is ignored.
    // cellChanged follows a write that changes the text. The grid stores what it is
    // given; the ways in from the user and from files clean it first (CellText).
    QString cell(int column, int row) const;
    // The same text without a copy, for reading many cells quickly; valid until the
    // cell or the table's shape changes.
    QStringView cellView(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    bool contains(int column, int row) const;

    // Empties the cells of rows firstRow..lastRow in columns firstColumn..lastColumn
    // that lie inside the table.
    void clearRange(int firstColumn, int lastColumn, int firstRow, int lastRow);

    QStringList rowTexts(int row) const;
    void setRowTexts(int row, const QStringList &texts);

    // Holds back shapeChanged while a rebuild changes the shape many times, and
    // sends it once when the outermost batch ends (also when the net shape is
    // unchanged, since cells of columns cut and added again lost their texts).
    class ShapeBatch
    {
    public:
        explicit ShapeBatch(TextGrid &grid);
        ~ShapeBatch();
        ShapeBatch(const ShapeBatch &) = delete;
        ShapeBatch &operator=(const ShapeBatch &) = delete;

    private:
        TextGrid &m_grid;
    };

    // The selected row (the platform grid's current row), -1 for none.
    int selectedRow() const { return m_selectedRow; }
    void setSelectedRow(int row);

signals:
    void cellChanged(int column, int row);
    // The column or row count changed.
    void shapeChanged();
    void selectedRowChanged(int row);

private:
    void shapeWasChanged();

    QVector<QVector<QString>> m_columns;
    int m_rowCount = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    int m_selectedRow = -1;
    int m_batchDepth = 0;
    bool m_shapeChangePending = false;
};
