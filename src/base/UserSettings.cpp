#include "base/UserSettings.h"

namespace UserSettings {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kerovan"),
                                       QStringLiteral("Kerovan26"));
}

} // namespace UserSettings
