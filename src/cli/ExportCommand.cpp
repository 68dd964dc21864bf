#include "app/AppContext.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "export/CsvExporter.h"
#include "export/WorkbookExporter.h"
#include "export/print/WorksheetPdf.h"
#include "base/UserSettings.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "worksheet/TextGrid.h"

#include <QFileInfo>

namespace {

int runExport(const QStringList &arguments, AppContext &)
{
    const QString in = QStringLiteral("--in");
    const QString afm = QStringLiteral("--afm");
    const QString name = QStringLiteral("--name");
    const QString csv = QStringLiteral("--csv");
    const QString xlsx = QStringLiteral("--xlsx");
    const QString pdf = QStringLiteral("--pdf");
    const QString preparer = QStringLiteral("--preparer");
    const QString noAppendix = QStringLiteral("--no-appendix");

    QString error;
    const auto options = CliOptions::parse(arguments, {in, afm, name, csv, xlsx, pdf, preparer}, {noAppendix}, &error);
    if (!options) {
        printError(error);
        return 2;
    }
    std::optional<QString> inFile = options->required(in, &error);
    std::optional<QString> afmText = inFile ? options->required(afm, &error) : std::nullopt;
    std::optional<QString> nameText = afmText ? options->required(name, &error) : std::nullopt;
    if (!nameText) {
        printError(error);
        return 2;
    }
    if (int(options->has(csv)) + int(options->has(xlsx)) + int(options->has(pdf)) != 1) {
        printError(QStringLiteral("Δώστε ακριβώς μία από τις επιλογές --csv, --xlsx και --pdf."));
        return 2;
    }
    if (!QFileInfo(*inFile).isFile()) {
        printError(QStringLiteral("Δεν υπάρχει το αρχείο «%1».").arg(*inFile));
        return 1;
    }

    TextGrid worksheet;
    if (!succeeded(GridFile::load(*inFile, worksheet, GridFile::worksheetLimits())))
        return 1;
    const ExportHeader header{*nameText, *afmText};
    if (options->has(pdf)) {
        ReportDetails details;
        details.taxpayer = header;
        details.preparer = options->has(preparer) ? options->value(preparer) : UserSettings::preparerName();
        details.appendix = !options->has(noAppendix);
        const E1SideFile::Loaded kept = E1SideFile::load(E1SideFile::fileFor(*inFile));
        if (!kept.problem.isEmpty())
            printError(kept.problem);
        details.kept = kept.kept;
        return succeeded(WorksheetPdf::save(worksheet, details, options->value(pdf))) ? 0 : 1;
    }
    const Status saved = options->has(csv) ? CsvExporter::save(worksheet, header, options->value(csv))
                                           : WorkbookExporter::save(worksheet, header, options->value(xlsx));
    return succeeded(saved) ? 0 : 1;
}

const CliCommandRegistration registration({
    QStringLiteral("export"),
    QStringLiteral("export --in IN.grd --afm A --name N (--csv OUT.csv | --xlsx OUT.xlsx | --pdf OUT.pdf [--preparer ΟΝΟΜΑ] [--no-appendix])   εξαγωγή φύλλου"),
    runExport,
    // The PDF's fonts need a GUI application (offscreen).
    true,
});

} // namespace
