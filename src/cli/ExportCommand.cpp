#include "cli/CliCommand.h"
#include "export/CsvExporter.h"
#include "export/WorkbookExporter.h"
#include "export/print/WorksheetPdf.h"
#include "worksheet/Worksheet.h"

namespace {

CliOutcome runExport(const CliArguments &arguments, Worksheet &worksheet, AppContext &)
{
    const QString csv = QStringLiteral("--csv");
    const QString xlsx = QStringLiteral("--xlsx");
    const ExportHeader header{arguments.value(QStringLiteral("--name")), arguments.value(QStringLiteral("--afm"))};
    const Status saved = arguments.has(csv)  ? CsvExporter::save(worksheet.grid(), header, arguments.value(csv))
                       : arguments.has(xlsx) ? WorkbookExporter::save(worksheet.grid(), header, arguments.value(xlsx))
                                             : WorksheetPdf::save(worksheet.grid(), header, arguments.value(QStringLiteral("--pdf")));
    return succeeded(saved) ? CliOutcome{} : CliOutcome::failed();
}

const CliCommandRegistration registration({
    QStringLiteral("export"),
    QStringLiteral("εξαγωγή φύλλου σε CSV, βιβλίο εργασίας (xlsx) ή PDF"),
    {
        CliOption::worksheetIn(),
        CliOption::text(QStringLiteral("--afm"), QStringLiteral("A"), QStringLiteral("το ΑΦΜ του υπόχρεου, στην κεφαλίδα")).isRequired(),
        CliOption::text(QStringLiteral("--name"), QStringLiteral("N"), QStringLiteral("το ονοματεπώνυμο του υπόχρεου, στην κεφαλίδα"))
            .isRequired(),
        CliOption::text(QStringLiteral("--csv"), QStringLiteral("OUT.csv"), QStringLiteral("αρχείο CSV")),
        CliOption::text(QStringLiteral("--xlsx"), QStringLiteral("OUT.xlsx"), QStringLiteral("βιβλίο εργασίας")),
        CliOption::text(QStringLiteral("--pdf"), QStringLiteral("OUT.pdf"), QStringLiteral("σελίδες PDF")),
    },
    {{QStringLiteral("--csv"), QStringLiteral("--xlsx"), QStringLiteral("--pdf")}},
    runExport,
    // The PDF's fonts need a GUI application (offscreen).
    true,
});

} // namespace
