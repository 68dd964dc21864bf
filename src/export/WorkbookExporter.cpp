#include "export/WorkbookExporter.h"

#include "export/ColumnWidth.h"
#include "export/ExportFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <vector>

namespace {

using SheetPlan::Shade;

QString cellName(int row, int column)
{
    char name[32];
    lxw_rowcol_to_cell(name, lxw_row_t(row), lxw_col_t(column));
    return QString::fromLatin1(name);
}

// The four cell formats of the sheet: every cell has the small font and the amount
// format, as the whole sheet has.
class SheetFormats
{
public:
    explicit SheetFormats(lxw_workbook *workbook)
    {
        plain = make(workbook, -1, false);
        light = make(workbook, WorkbookExporter::LightGrey, false);
        dark = make(workbook, WorkbookExporter::DarkGrey, false);
        centred = make(workbook, -1, true);
    }

    lxw_format *forShade(Shade shade) const
    {
        switch (shade) {
        case Shade::Light:
            return light;
        case Shade::Dark:
            return dark;
        case Shade::None:
            break;
        }
        return plain;
    }

    lxw_format *plain = nullptr;
    lxw_format *light = nullptr;
    lxw_format *dark = nullptr;
    lxw_format *centred = nullptr;

private:
    static lxw_format *make(lxw_workbook *workbook, int grey, bool centre)
    {
        lxw_format *format = workbook_add_format(workbook);
        format_set_font_size(format, WorkbookExporter::FontSize);
        format_set_num_format(format, WorkbookExporter::AmountFormat);
        if (grey >= 0) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, lxw_color_t((grey << 16) | (grey << 8) | grey));
        }
        if (centre)
            format_set_align(format, LXW_ALIGN_CENTER);
        return format;
    }
};

// A text too long for a cell, reported with the cell's name.
Status checkTextLengths(const SheetPlan::Plan &plan)
{
    auto tooLong = [](int row, int column) {
        return Status::failure(
            QStringLiteral("Το κελί %1 του φύλλου θα είχε κείμενο μεγαλύτερο από %2 χαρακτήρες, "
                           "που δεν χωράει σε κελί λογιστικού φύλλου. Δεν δημιουργήθηκε βιβλίο εργασίας.")
                .arg(cellName(row, column))
                .arg(WorkbookExporter::MaxCellText));
    };
    for (const SheetPlan::Merge &merge : plan.merges)
        if (merge.text.size() > WorkbookExporter::MaxCellText)
            return tooLong(merge.row, merge.firstColumn);
    for (const SheetPlan::Cell &cell : plan.cells)
        if (cell.kind == SheetPlan::Cell::Text && cell.text.size() > WorkbookExporter::MaxCellText)
            return tooLong(cell.row, cell.column);
    return Status::success();
}

void setColumns(lxw_worksheet *sheet, const SheetPlan::Plan &plan, lxw_format *format)
{
    int first = 0;
    while (first < WorkbookExporter::FormattedColumns) {
        const double width = first < plan.columnWidths.size() && plan.columnWidths[first] > 0 ? plan.columnWidths[first]
                                                                                              : ColumnWidth::Default;
        int last = first;
        if (first >= plan.columnWidths.size())
            last = WorkbookExporter::FormattedColumns - 1;
        worksheet_set_column(sheet, lxw_col_t(first), lxw_col_t(last), width, format);
        first = last + 1;
    }
}

void setPage(lxw_worksheet *sheet, const SheetPlan::Plan &plan)
{
    const double margin = WorkbookExporter::MarginPoints / 72.0;
    worksheet_set_landscape(sheet);
    worksheet_set_margins(sheet, margin, margin, margin, margin);
    // The library refuses a footer margin of 0 through its setter; the field is public.
    sheet->margin_footer = 0.0;
    worksheet_gridlines(sheet, LXW_SHOW_ALL_GRIDLINES);
    // Rows as high as their 8-point text, so that every page band fits one printed page.
    worksheet_set_default_row(sheet, ColumnWidth::SmallFontRowHeight, LXW_FALSE);
    if (!plan.pageBreakRows.isEmpty()) {
        std::vector<lxw_row_t> breaks(plan.pageBreakRows.begin(), plan.pageBreakRows.end());
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(sheet, breaks.data());
    }
}

lxw_error writeCells(lxw_worksheet *sheet, const SheetPlan::Plan &plan, const SheetFormats &formats)
{
    for (const SheetPlan::Merge &merge : plan.merges) {
        const lxw_error error = worksheet_merge_range(sheet, lxw_row_t(merge.row), lxw_col_t(merge.firstColumn),
            lxw_row_t(merge.row), lxw_col_t(merge.lastColumn), merge.text.toUtf8().constData(),
            merge.centred ? formats.centred : formats.plain);
        if (error != LXW_NO_ERROR)
            return error;
    }
    for (const SheetPlan::Cell &cell : plan.cells) {
        lxw_format *format = formats.forShade(cell.shade);
        const auto row = lxw_row_t(cell.row);
        const auto column = lxw_col_t(cell.column);
        lxw_error error = LXW_NO_ERROR;
        switch (cell.kind) {
        case SheetPlan::Cell::Blank:
            error = worksheet_write_blank(sheet, row, column, format);
            break;
        case SheetPlan::Cell::Text:
            error = worksheet_write_string(sheet, row, column, cell.text.toUtf8().constData(), format);
            break;
        case SheetPlan::Cell::Number:
            error = worksheet_write_number(sheet, row, column, cell.number, format);
            break;
        }
        if (error != LXW_NO_ERROR)
            return error;
    }
    return LXW_NO_ERROR;
}

Status libraryFailure(const QString &fileName, lxw_error error)
{
    return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του βιβλίου εργασίας «%1» (%2).")
                               .arg(ExportFile::shownPath(fileName), QString::fromUtf8(lxw_strerror(error))));
}

// Builds the workbook in a scratch file: the library writes to a path of its own
// choosing and leaves a partial file behind when it fails.
Status writeScratch(const SheetPlan::Plan &plan, const QString &scratchName, const QString &fileName)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(scratchName).constData());
    if (!workbook)
        return libraryFailure(fileName, LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    const SheetFormats formats(workbook);
    setColumns(sheet, plan, formats.plain);
    const lxw_error written = sheet ? writeCells(sheet, plan, formats) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (sheet)
        setPage(sheet, plan);
    const lxw_error closed = workbook_close(workbook);
    if (written != LXW_NO_ERROR)
        return libraryFailure(fileName, written);
    if (closed != LXW_NO_ERROR)
        return libraryFailure(fileName, closed);
    return Status::success();
}

} // namespace

namespace WorkbookExporter {

Status write(const SheetPlan::Plan &plan, const QString &fileName)
{
    if (const Status lengths = checkTextLengths(plan); !lengths)
        return lengths;

    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/kerovan26-XXXXXX.xlsx"));
    if (!scratch.open())
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατή η δημιουργία προσωρινού αρχείου για το βιβλίο εργασίας: %1")
                .arg(scratch.errorString()));
    const QString scratchName = scratch.fileName();
    scratch.close();
    if (const Status built = writeScratch(plan, scratchName, fileName); !built)
        return built;

    if (!scratch.open())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του προσωρινού αρχείου «%1»: %2")
                                   .arg(ExportFile::shownPath(scratchName), scratch.errorString()));
    const QByteArray bytes = scratch.readAll();
    return ExportFile::save(fileName, [&bytes](QIODevice *file) {
        return file->write(bytes) == bytes.size() ? Status::success() : Status::failure(file->errorString());
    });
}

Status save(const TextGrid &worksheet, const ExportHeader &header, const QString &fileName)
{
    return write(SheetPlan::plan(worksheet, header), fileName);
}

} // namespace WorkbookExporter
