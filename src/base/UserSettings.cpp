#include "base/UserSettings.h"

namespace UserSettings {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kerovan"), QStringLiteral("Kerovan26"));
}

namespace {
const QString PreparerKey = QStringLiteral("report/preparer");
}

QString preparerName()
{
    return open()->value(PreparerKey).toString();
}

void setPreparerName(const QString &name)
{
    open()->setValue(PreparerKey, name);
}

} // namespace UserSettings
