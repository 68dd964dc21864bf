#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

class ReportFlow;
class TextGrid;

// The tables of the printed report, centred on the page in the body font.
namespace ReportTables {

struct Column
{
    QString heading;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Takes the width the others leave and wraps its texts onto more lines.
    bool wraps = false;
};

struct Row
{
    QStringList cells;
    bool bold = false;
    QColor background; // none when invalid
    QColor ink = Qt::black;
};

// Each column as wide as its widest text (a wrapping column takes what is left of the
// body), rows down the flow; a page that breaks the table repeats its heading row.
void addTable(ReportFlow &flow, const QVector<Column> &columns, const QVector<Row> &rows);

// The worksheet's years side by side as in the worksheet, the most recent first,
// under plain year headings and «Υπόχρεος» / «Σύζυγος»: as many years on a page as
// fit at the body size, each page's table centred.
void addYearTables(ReportFlow &flow, const TextGrid &worksheet);

// How many years a page of the year tables holds in that flow.
int yearsPerPage(const ReportFlow &flow, const TextGrid &worksheet);

// A caption as the report prints it: "Σ ύ ν ο λ α   Ε ι σ ο δ η μ ά τ ω ν", spaced
// letter by letter on screen, as "Σύνολα Εισοδημάτων"; other captions trimmed.
QString plainCaption(const QString &caption);

inline const QString TaxpayerHeading = QStringLiteral("Υπόχρεος");
inline const QString SpouseHeading = QStringLiteral("Σύζυγος");

} // namespace ReportTables
