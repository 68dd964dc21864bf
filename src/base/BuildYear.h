#pragma once

#include <QString>

// The year constants of this build, all derived from the last tax year. The build for
// the next year of submission changes LastTaxYear (and the law tables) only.
namespace BuildYear {
inline constexpr int LastTaxYear = 2025;
// The year of submission: worksheet and CSV file names, markers, the version text.
inline constexpr int FileYearNumber = LastTaxYear + 1;
// Worksheets of the previous year of submission are converted at start-up.
inline constexpr int PreviousFileYear = FileYearNumber - 1;
// The year boxes run from here to LastTaxYear; the first-year field reaches below it.
inline constexpr int FirstSelectableYear = 2000;
// The earliest year the first-year field accepts.
inline constexpr int EarliestFirstYear = 1991;
// The portal has E1 pages from this year on.
inline constexpr int FirstFetchYear = 2003;

inline const QString FileYear = QString::number(FileYearNumber);
inline const QString PreviousFileYearText = QString::number(PreviousFileYear);
// The last two digits, as the marker files carry them ("26").
inline const QString FileYearShort = FileYear.right(2);
inline const QString VersionText = FileYear + QStringLiteral(" (ver 01.01)");
inline const QString ProgramTitle = QStringLiteral("ΠΟΡΙΣΤΡΑ ") + FileYear;
inline const QString MainCaption = ProgramTitle + QStringLiteral(" (ver 01.01)");
inline const QString AutoCheckMarker = QStringLiteral("Autocheck") + FileYearShort + QStringLiteral(".ini");
inline const QString EditorialMarker = QStringLiteral("editorial") + FileYearShort + QStringLiteral(".ini");
inline const QString TablesFolder = QStringLiteral("Tables");
} // namespace BuildYear
