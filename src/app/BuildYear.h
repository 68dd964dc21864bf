#pragma once

#include <QString>

// The year constants of this build. The build for the previous year of submission
// has every one of them one lower.
namespace BuildYear {
inline constexpr int LastTaxYear = 2025;
inline constexpr int FirstSelectableYear = 2000;
inline constexpr int FirstFetchYear = 2003;
inline constexpr int PreviousFileYear = 2025;
inline const QString FileYear = QStringLiteral("2026");
inline const QString VersionText = QStringLiteral("2026 (ver 01.01)");
inline const QString ProgramTitle = QStringLiteral("ΠΟΡΙΣΤΡΑ 2026");
inline const QString MainCaption = QStringLiteral("ΠΟΡΙΣΤΡΑ 2026 (ver 01.01)");
inline const QString AutoCheckMarker = QStringLiteral("Autocheck26.ini");
inline const QString EditorialMarker = QStringLiteral("editorial26.ini");
inline const QString TablesFolder = QStringLiteral("Tables");
}
