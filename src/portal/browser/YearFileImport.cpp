/*
 * Reads a year's E1 values from a saved file and, on request, applies them to the worksheet. The
 * reader is chosen from the content: bytes starting with the PDF signature go to readReport, which
 * extracts the PDF text and passes it through readAssessmentText; HTML goes to readPrintPage,
 * which opens it offline and walks its fields with readPrintPageFields. Every failure comes back
 * through refused as a reading with read false, values cleared and a message naming the file.
 * readYearFile checks the tax number and the file before reading any of it. importYearFile checks
 * that the worksheet holds the year first and applies values only after a successful read.
 */
#include "portal/browser/YearFileImport.h"
#include "base/AfmCheck.h"

#include "portal/AssessmentText.h"
#include "portal/browser/BrowserError.h"
#include "portal/browser/E1PrintPageReader.h"
#include "portal/browser/OfflinePage.h"
#include "portal/browser/PdfText.h"
#include "portal/browser/YearFetch.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearApply.h"
#include "worksheet/YearComputation.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace YearFileImport {

const QString FileDialogTitle = QStringLiteral("Εισαγωγή από αρχείο");
const QString FileDialogFilter
    = QStringLiteral("Εκκαθαριστικά και σελίδες εκτύπωσης (*.pdf *.htm *.html);;Όλα τα αρχεία (*)");

QString unreadableMessage(const QString &source)
{
    return QStringLiteral("Το αρχείο «%1» δεν ανοίγει για ανάγνωση.").arg(source);
}

QString emptyFileMessage(const QString &source)
{
    return QStringLiteral("Το αρχείο «%1» είναι κενό.").arg(source);
}

// The limit is given in whole megabytes: MaxFileBytes of 20 × 1024 × 1024 bytes shows as 20.
QString tooLargeMessage(const QString &source)
{
    return QStringLiteral(
        "Το αρχείο «%1» είναι πολύ μεγάλο (πάνω από %2 MB) για εκκαθαριστικό ή σελίδα εκτύπωσης του Ε1.")
        .arg(source)
        .arg(MaxFileBytes / (1024 * 1024));
}

QString unknownKindMessage(const QString &source)
{
    return QStringLiteral("Το αρχείο «%1» δεν είναι ούτε εκκαθαριστικό σε PDF ούτε σελίδα εκτύπωσης του Ε1 σε HTML.")
        .arg(source);
}

QString damagedPdfMessage(const QString &source)
{
    return QStringLiteral("Το αρχείο PDF «%1» είναι κατεστραμμένο και δεν διαβάζεται.").arg(source);
}

QString lockedPdfMessage(const QString &source)
{
    return QStringLiteral("Το αρχείο PDF «%1» προστατεύεται με κωδικό και δεν διαβάζεται. "
                          "Αποθηκεύστε το εκκαθαριστικό χωρίς κωδικό και δοκιμάστε ξανά.")
        .arg(source);
}

QString pageNotLoadedMessage(const QString &source)
{
    return QStringLiteral("Η σελίδα «%1» δεν άνοιξε στον ενσωματωμένο φυλλομετρητή.").arg(source);
}

QString notPrintPageMessage(const QString &source)
{
    return QStringLiteral("Η σελίδα «%1» δεν είναι σελίδα εκτύπωσης του Ε1.").arg(source);
}

QString framesNotKeptMessage(const QString &source)
{
    return QStringLiteral(
        "Η σελίδα «%1» είναι εκτύπωση του Ε1 σε πλαίσια (frames), αλλά τα πλαίσια δεν αποθηκεύτηκαν μαζί της. "
        "Αποθηκεύστε τη σελίδα ως «Ιστοσελίδα, πλήρης» και δοκιμάστε ξανά.")
        .arg(source);
}

QString noValuesMessage(const QString &source, int year)
{
    return QStringLiteral("Από το αρχείο «%1» δεν διαβάστηκε καμία τιμή του Ε1 για το έτος %2. Το φύλλο δεν άλλαξε.")
        .arg(source)
        .arg(year);
}

QString yearNotInWorksheetMessage(int year)
{
    return QStringLiteral("Το φύλλο δεν έχει τις στήλες του έτους %1.").arg(year);
}

namespace {

// Takes the reading by value and keeps its source and kind, so the message names the file; the
// values are cleared so that a refusal never carries partial values.
YearFileReading refused(YearFileReading reading, const QString &reason)
{
    reading.read = false;
    reading.values.clear();
    reading.reason = reason;
    return reading;
}

// Scans every code from 0 to MaxCode; a file whose values all read 0 counts as nothing read.
bool anyValue(const E1Values &values)
{
    for (int code = 0; code <= E1Values::MaxCode; ++code) {
        if (values.value(code) != 0.0)
            return true;
    }
    return false;
}

// An HTML file starts, after a byte-order mark and blanks, with a tag, and its start
// holds one of the tags every page has.
bool looksLikeHtml(const QByteArray &data)
{
    // Only the first 64 KiB is examined, so a tag found only past that point does not count.
    QByteArray head = data.left(64 * 1024);
    // The mark is removed first because trimmed() strips only whitespace and would leave these
    // bytes in front of the '<'.
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    head = head.trimmed().toLower();
    if (!head.startsWith('<'))
        return false;
    // The head is already lowered, so "<HTML>" matches too; a file that starts with '<' but holds
    // none of these tags is not taken as HTML.
    for (const char *tag : { "<html", "<!doctype html", "<head", "<body", "<frameset" }) {
        if (head.contains(tag))
            return true;
    }
    return false;
}

YearFileReading readReport(YearFileReading reading, const QByteArray &data, int year, const QString &afm)
{
    reading.kind = YearFileReading::Kind::AssessmentReport;
    // Damaged and locked documents are refused before their text is looked at, each with its own
    // message.
    const PdfDocumentText document = pdfDocumentText(data);
    if (document.state == PdfDocumentText::State::Damaged)
        return refused(reading, damagedPdfMessage(reading.source));
    if (document.state == PdfDocumentText::State::Locked)
        return refused(reading, lockedPdfMessage(reading.source));
    // A report with no text at all (a scanned picture) has nothing to read.
    if (document.text.trimmed().isEmpty())
        return refused(reading, noValuesMessage(reading.source, year));
    // A plain substring test: the tax number must appear unbroken somewhere in the extracted text.
    if (!document.text.contains(afm))
        return refused(reading, YearFetch::OtherTaxpayerMessage);
    // The year is passed so that the year's rules pick the values; a text that yields only zeros
    // is refused later by readYearFile.
    readAssessmentText(document.text, year, reading.values);
    return reading;
}

YearFileReading readPrintPage(YearFileReading reading, const QString &path, const QByteArray &data, const QString &afm)
{
    reading.kind = YearFileReading::Kind::PrintPage;
    // The frameset test is made on the raw bytes before the page is opened, so that a refusal can
    // tell a page whose frames were not saved from any other page.
    const bool frameset = data.left(64 * 1024).toLower().contains("<frameset");
    OfflinePage page(path);
    if (!page.open(data))
        return refused(reading, pageNotLoadedMessage(reading.source));
    const BrowserDocument document = page.document();
    E1Values values;
    QList<ElementSnapshot> fields;
    try {
        fields = readPrintPageFields(document, values);
    } catch (const BrowserError &) {
        // The walk cannot enter a frame that was not saved beside the page.
        return refused(reading, frameset ? framesNotKeptMessage(reading.source) : pageNotLoadedMessage(reading.source));
    }
    // The print page is the one with the field the fetch waits for.
    const bool printPage = std::any_of(fields.cbegin(), fields.cend(),
        [](const ElementSnapshot &field) { return field.attribute(QStringLiteral("Name")) == QLatin1String("n901"); });
    if (!printPage)
        return refused(reading, frameset ? framesNotKeptMessage(reading.source) : notPrintPageMessage(reading.source));

    // The tax number stands in a field of the page's heading, or in its text.
    bool ownPage = std::any_of(fields.cbegin(), fields.cend(), [&afm](const ElementSnapshot &field) {
        // A field without a VALUE attribute compares as an empty text, which never contains a
        // non-empty tax number.
        return field.attribute(QStringLiteral("VALUE")).value_or(QString()).contains(afm);
    });
    if (!ownPage) {
        // A failure to get the page text counts as another taxpayer's page, which leads to the
        // OtherTaxpayer refusal.
        try {
            ownPage = document.text().contains(afm);
        } catch (const BrowserError &) {
            ownPage = false;
        }
    }
    if (!ownPage)
        return refused(reading, YearFetch::OtherTaxpayerMessage);
    // The values reach the reading only after both checks have passed.
    reading.values = values;
    return reading;
}

} // namespace

YearFileReading readYearFile(const QString &path, int year, const QString &afm)
{
    YearFileReading reading;
    const QFileInfo info(path);
    // The source is set first, so that every refusal below names the file without its folder.
    reading.source = info.fileName();
    // An empty tax number gets its own message before afmRefusal judges the number.
    if (afm.isEmpty())
        return refused(reading, YearFetch::AfmMissingMessage);
    if (const QString refusal = afmRefusal(afm); !refusal.isEmpty())
        return refused(reading, refusal);
    QFile file(path);
    // isFile rules out folders and missing paths, which would otherwise be opened or reported
    // differently.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return refused(reading, unreadableMessage(reading.source));
    // Both size checks come before readAll, so a file over MaxFileBytes is never loaded into
    // memory.
    if (file.size() == 0)
        return refused(reading, emptyFileMessage(reading.source));
    if (file.size() > MaxFileBytes)
        return refused(reading, tooLargeMessage(reading.source));
    const QByteArray data = file.readAll();
    file.close();

    // Only a signature at the very start marks a PDF; anything else has to pass looksLikeHtml.
    if (data.startsWith("%PDF-"))
        reading = readReport(reading, data, year, afm);
    else if (looksLikeHtml(data))
        reading = readPrintPage(reading, info.absoluteFilePath(), data, afm);
    else
        return refused(reading, unknownKindMessage(reading.source));
    // A reader's refusal already has its reason and cleared values, so it is returned as it is.
    if (!reading.reason.isEmpty())
        return reading;
    // For example, a report whose text holds none of the year's lines gives all zeros and is
    // refused here.
    if (!anyValue(reading.values))
        return refused(reading, noValuesMessage(reading.source, year));
    reading.read = true;
    return reading;
}

YearFileReading importYearFile(Worksheet &worksheet, const QString &path, int year, const QString &afm)
{
    // The year is checked before the file is opened, so a worksheet without the year's columns
    // gets this message even for a file that cannot be read.
    if (!YearComputation::holdsYear(worksheet.grid(), year)) {
        YearFileReading reading;
        reading.source = QFileInfo(path).fileName();
        return refused(reading, yearNotInWorksheetMessage(year));
    }
    YearFileReading reading = readYearFile(path, year, afm);
    if (!reading.read)
        return reading;
    // When applyYear fails, the reading is turned into a refusal carrying applyYear's message, and
    // its values are cleared.
    if (const Status applied = applyYear(worksheet, year, reading.values); !applied)
        return refused(reading, applied.message());
    return reading;
}

} // namespace YearFileImport
