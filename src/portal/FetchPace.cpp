#include "portal/FetchPace.h"

#include <QSettings>

namespace {

const QString PaceKey = QStringLiteral("fetch/pace");

} // namespace

QString FetchPaces::name(FetchPace pace)
{
    return pace == FetchPace::Fast ? QStringLiteral("fast") : QStringLiteral("fixed");
}

std::optional<FetchPace> FetchPaces::fromName(const QString &name)
{
    if (name == QLatin1String("fast"))
        return FetchPace::Fast;
    if (name == QLatin1String("fixed"))
        return FetchPace::Fixed;
    return std::nullopt;
}

QString FetchPaces::defaultIniPath()
{
    return QStringLiteral("Kerovan26.ini");
}

FetchPace FetchPaces::load(const QString &iniPath)
{
    const QSettings settings(iniPath, QSettings::IniFormat);
    return fromName(settings.value(PaceKey).toString()).value_or(FetchPace::Fixed);
}

bool FetchPaces::save(FetchPace pace, const QString &iniPath)
{
    QSettings settings(iniPath, QSettings::IniFormat);
    settings.setValue(PaceKey, name(pace));
    settings.sync();
    return settings.status() == QSettings::NoError;
}
