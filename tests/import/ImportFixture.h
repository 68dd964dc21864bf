#pragma once

// What the tests of the import share: saved reports and print pages made with the
// local test portal's own code, as a browser or a PDF viewer would have saved them.
#include "support/FetchFixture.h"

#include "testportal/AssessmentReport.h"
#include "testportal/PortalPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ImportFixture {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The assessment report of the year as the portal serves it.
inline QByteArray reportPdf(const SampleTaxpayer &taxpayer, int year)
{
    AssessmentReport document(taxpayer.afm, taxpayer.fullName(), year, taxpayer.returns.value(year));
    if (taxpayer.married)
        document.setSpouse(taxpayer.spouseAfm, taxpayer.spouseName);
    return document.pdf();
}

// The E1 print page of a year (not 2005) as the portal serves it.
inline QByteArray printPageHtml(const SampleTaxpayer &taxpayer, int year)
{
    return PortalPages::printPage(taxpayer, year, taxpayer.returns.value(year), {}).toUtf8();
}

// The 2005 print page saved "complete": the frameset in path, its three parts in a
// folder beside it, the frames pointing at them, as a browser saves a page of frames.
inline bool saveFramedPrintPage(const QString &path, const SampleTaxpayer &taxpayer)
{
    const QFileInfo info(path);
    const QString folder = info.completeBaseName() + QStringLiteral("_files");
    QString frameset = PortalPages::printFrameset();
    for (int part = 1; part <= 3; ++part) {
        const QString saved = QStringLiteral("%1/part%2.html").arg(folder).arg(part);
        frameset.replace(
            QStringLiteral("/webtax/incomefp/Year_2005/income/e1/e1_print_part_mm_2005.jsp?part=%1").arg(part), saved);
        const QString html = PortalPages::printFramePart(part, taxpayer, taxpayer.returns.value(2005), {});
        if (!writeFile(info.absoluteDir().filePath(saved), html.toUtf8()))
            return false;
    }
    return writeFile(path, frameset.toUtf8());
}

} // namespace ImportFixture
