// The text of an assessment report (PDF) as «Εισαγωγή από αρχείο...» and the command
// line's import read it: any bytes are a readable, damaged or locked document, the
// same every time; the values read from its text are amounts, and kept in the side
// file they read back the same (read, write, read).
#include "FuzzSupport.h"

#include "base/Amount.h"
#include "base/E1Values.h"
#include "portal/AssessmentText.h"
#include "portal/browser/PdfText.h"
#include "records/E1SideFile.h"
#include "worksheet/KeptE1Values.h"

#include <cmath>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = bytes(data, size);
    const PdfDocumentText document = pdfDocumentText(input);
    const PdfDocumentText again = pdfDocumentText(input);
    require(again.state == document.state && again.text == document.text, "a document reads the same every time");
    if (document.state != PdfDocumentText::State::Read) {
        require(document.text.isEmpty(), "a refused document gives no text");
        return 0;
    }

    // The year does not change the bytes of the document: it follows from their size.
    const int year = 2000 + int(size % 26);
    E1Values values;
    readAssessmentText(document.text, year, values);
    for (int code = 0; code <= E1Values::MaxCode; ++code)
        require(std::isfinite(values.value(code)) && std::fabs(values.value(code)) <= MaxAmount,
            "every value read is an amount");

    KeptE1Values kept;
    kept.keep(year, values, QStringLiteral("report.pdf"), QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC));
    QString reason;
    QStringList notes;
    const std::optional<KeptE1Values> reread = E1SideFile::fromJson(E1SideFile::toJson(kept), &reason, &notes);
    require(reread.has_value() && notes.isEmpty() && *reread == kept, "the values read are kept the same");
    return 0;
}
