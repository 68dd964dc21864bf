#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads back the first sheet of an .xlsx workbook (through `unzip`), for tests that
// check what a spreadsheet program will see: cell values and types, styles, merged
// ranges, column widths, page breaks and page set-up.
class XlsxSheetReader
{
public:
    struct Cell
    {
        enum Type { Blank, Text, Number };
        Type type = Blank;
        QString text;
        double number = 0.0;
        int style = 0;
    };

    struct Style
    {
        QString numberFormat;
        double fontSize = 0.0;
        // "FFE6E6E6" for a solid fill, empty for none.
        QString fill;
        QString horizontal;
    };

    // False with a reason when the file or one of its parts cannot be read.
    bool load(const QString &path, QString *error);

    // "B12" from row 12 and column 2 (both from 1).
    static QString cellName(int row, int column);

    bool has(const QString &ref) const { return cells.contains(ref); }
    Cell cell(const QString &ref) const { return cells.value(ref); }
    Style style(const QString &ref) const { return styles.value(cells.value(ref).style); }
    // The highest row that holds a cell.
    int lastRow() const;

    QStringList sheetNames;
    QMap<QString, Cell> cells;
    QStringList merges;
    QList<int> rowBreaks;
    // Width of each column given in the file, by column number from 1.
    QMap<int, double> columnWidths;
    // Style index of each column given in the file.
    QMap<int, int> columnStyles;
    QHash<QString, QString> pageSetup;
    QHash<QString, QString> pageMargins;
    QHash<QString, QString> printOptions;
    QHash<QString, QString> sheetFormat;
    QList<Style> styles;
};
