/*
 * Reads an .xlsx workbook by piping its parts out of the archive with the unzip tool and scanning
 * each XML part once with QXmlStreamReader. load takes the sheet names from the workbook, and the
 * shared strings and styles next, because cells in sheet1.xml refer to both by index. Then one
 * pass over the sheet fills the cells, column widths and styles, merges, row breaks and page
 * attributes. The lists are appended to rather than cleared, so each load needs a fresh reader.
 */
#include "support/XlsxSheetReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// unzip -p writes the member's bytes to standard output. A run that takes over 30 seconds, crashes
// or exits non-zero, as it does for a missing member, gives an error quoting its standard error.
bool unzipMember(const QString &path, const QString &member, QByteArray *out, QString *error)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), path, member });
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        *error = QStringLiteral("unzip -p %1 %2 failed: %3")
                     .arg(path, member, QString::fromLocal8Bit(unzip.readAllStandardError()));
        return false;
    }
    *out = unzip.readAllStandardOutput();
    return true;
}

// Keys are the attributes' local names, so a prefixed attribute is stored without its prefix.
QHash<QString, QString> attributesOf(const QXmlStreamReader &xml)
{
    QHash<QString, QString> values;
    for (const QXmlStreamAttribute &attribute : xml.attributes())
        values.insert(attribute.name().toString(), attribute.value().toString());
    return values;
}

// Only four built-in format ids are named. Any other id becomes "builtin N" so that tests can
// still compare it.
QString builtInFormat(int id)
{
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 2:
        return QStringLiteral("0.00");
    case 4:
        return QStringLiteral("#,##0.00");
    case 49:
        return QStringLiteral("@");
    default:
        return QStringLiteral("builtin %1").arg(id);
    }
}

// A rich-text item has one t element per run, and the runs are joined, so runs "Ab" and "c" give
// "Abc". A t outside any si is ignored.
QStringList readSharedStrings(const QByteArray &bytes)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
            strings.append(current);
            inItem = false;
        }
    }
    return strings;
}

// Fonts and fills are indexed by their order in the file, and each xf in cellXfs becomes one style
// in order. That order gives the index a cell's s attribute names. The section string remembers
// the last container opened and tells fonts, fills, cellStyleXfs and cellXfs apart.
QList<XlsxSheetReader::Style> readStyles(const QByteArray &bytes)
{
    QHash<int, QString> formats;
    QList<double> fontSizes;
    QStringList fills;
    QList<XlsxSheetReader::Style> styles;
    QXmlStreamReader xml(bytes);
    QString section;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        const auto attributes = attributesOf(xml);
        if (name == QLatin1String("numFmt")) {
            formats.insert(
                attributes.value(QStringLiteral("numFmtId")).toInt(), attributes.value(QStringLiteral("formatCode")));
        } else if (name == QLatin1String("fonts") || name == QLatin1String("fills") || name == QLatin1String("cellXfs")
            || name == QLatin1String("cellStyleXfs")) {
            section = name.toString();
        } else if (name == QLatin1String("font") && section == QLatin1String("fonts")) {
            // Each font starts with size 0.0 until its sz element gives one.
            fontSizes.append(0.0);
        } else if (name == QLatin1String("sz") && section == QLatin1String("fonts")) {
            fontSizes.last() = attributes.value(QStringLiteral("val")).toDouble();
        } else if (name == QLatin1String("fill")) {
            fills.append(QString());
        } else if (name == QLatin1String("fgColor") && section == QLatin1String("fills")) {
            // Only the foreground colour's rgb is kept, so a fill without fgColor keeps an empty
            // string.
            fills.last() = attributes.value(QStringLiteral("rgb"));
        } else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
            XlsxSheetReader::Style style;
            const int format = attributes.value(QStringLiteral("numFmtId")).toInt();
            // A format defined in numFmt wins over the built-in names: id 4 with no numFmt entry
            // gives "#,##0.00", while an id with a numFmt entry gives that entry's formatCode.
            style.numberFormat = formats.contains(format) ? formats.value(format) : builtInFormat(format);
            // A missing fontId reads as 0, the first font. An index past the list gives 0.0, and a
            // fillId past the list gives an empty fill in the same way.
            style.fontSize = fontSizes.value(attributes.value(QStringLiteral("fontId")).toInt());
            style.fill = fills.value(attributes.value(QStringLiteral("fillId")).toInt());
            styles.append(style);
        } else if (name == QLatin1String("alignment") && section == QLatin1String("cellXfs") && !styles.isEmpty()) {
            // An alignment inside an xf belongs to the style just appended. Alignments under
            // cellStyleXfs are skipped by the section check.
            styles.last().horizontal = attributes.value(QStringLiteral("horizontal"));
        }
    }
    return styles;
}

} // namespace

QString XlsxSheetReader::cellName(int row, int column)
{
    // Column numbers map to letters in bijective base 26. For 28: (27 % 26) gives 'B' and n
    // becomes 1, then 0 % 26 gives 'A', so the result is "AB28" for row 28. Column 0 gives no
    // letters.
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row);
}

int XlsxSheetReader::lastRow() const
{
    // Only the digits at the end of each reference are read, so "AB12" counts as row 12; with no
    // cells the result is 0.
    static const QRegularExpression digits(QStringLiteral("\\d+$"));
    int last = 0;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        last = qMax(last, digits.match(it.key()).captured().toInt());
    return last;
}

bool XlsxSheetReader::load(const QString &path, QString *error)
{
    QByteArray workbook, sheet, shared, stylesXml;
    // The workbook, sheet and styles parts must all be present. The first one that fails stops
    // load, and its reason is the one reported.
    if (!unzipMember(path, QStringLiteral("xl/workbook.xml"), &workbook, error)
        || !unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"), &sheet, error)
        || !unzipMember(path, QStringLiteral("xl/styles.xml"), &stylesXml, error))
        return false;
    QString ignored;
    // Shared strings are optional. Without them the list is empty, and each cell of type "s" gets
    // empty text.
    unzipMember(path, QStringLiteral("xl/sharedStrings.xml"), &shared, &ignored);

    // Every sheet name is collected in workbook order, but only sheet1.xml is read.
    QXmlStreamReader book(workbook);
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet"))
            sheetNames.append(book.attributes().value(QStringLiteral("name")).toString());

    const QStringList strings = readSharedStrings(shared);
    styles = readStyles(stylesXml);

    QXmlStreamReader xml(sheet);
    QString ref;
    QString type;
    QString breaks;
    Cell current;
    while (!xml.atEnd()) {
        xml.readNext();
        // A cell is stored when its element ends, so a cell without a value stays Blank and keeps
        // its style index.
        if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            cells.insert(ref, current);
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        const auto attributes = attributesOf(xml);
        if (name == QLatin1String("c")) {
            ref = attributes.value(QStringLiteral("r"));
            type = attributes.value(QStringLiteral("t"));
            current = Cell();
            current.style = attributes.value(QStringLiteral("s")).toInt();
        } else if (name == QLatin1String("v")) {
            const QString value = xml.readElementText();
            if (type == QLatin1String("s")) {
                current.type = Cell::Text;
                current.text = strings.value(value.toInt());
            } else if (type == QLatin1String("str")) {
                current.type = Cell::Text;
                current.text = value;
            } else {
                current.type = Cell::Number;
                current.number = value.toDouble();
            }
        } else if (name == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            // An inline string takes the text of its t element; with several t elements the last
            // one wins.
            current.type = Cell::Text;
            current.text = xml.readElementText();
        } else if (name == QLatin1String("col")) {
            // A col element covers columns min to max, and every column in that range gets the
            // same width and style.
            const int min = attributes.value(QStringLiteral("min")).toInt();
            const int max = attributes.value(QStringLiteral("max")).toInt();
            for (int column = min; column <= max; ++column) {
                columnWidths.insert(column, attributes.value(QStringLiteral("width")).toDouble());
                columnStyles.insert(column, attributes.value(QStringLiteral("style")).toInt());
            }
        } else if (name == QLatin1String("mergeCell")) {
            // Merged ranges are kept as their "A1:B2" reference text.
            merges.append(attributes.value(QStringLiteral("ref")));
        } else if (name == QLatin1String("rowBreaks") || name == QLatin1String("colBreaks")) {
            breaks = name.toString();
        } else if (name == QLatin1String("brk") && breaks == QLatin1String("rowBreaks")) {
            // Only row breaks are collected; brk elements under colBreaks are passed over.
            rowBreaks.append(attributes.value(QStringLiteral("id")).toInt());
        } else if (name == QLatin1String("pageSetup")) {
            // These page attributes are kept as raw strings, keyed by attribute name.
            pageSetup = attributes;
        } else if (name == QLatin1String("pageMargins")) {
            pageMargins = attributes;
        } else if (name == QLatin1String("printOptions")) {
            printOptions = attributes;
        } else if (name == QLatin1String("sheetFormatPr")) {
            sheetFormat = attributes;
        }
    }
    // Only parse errors in sheet1.xml are reported; the other parts yield whatever was read before
    // an error.
    if (xml.hasError()) {
        *error = QStringLiteral("sheet1.xml: %1").arg(xml.errorString());
        return false;
    }
    return true;
}
