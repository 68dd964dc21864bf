/*
 * Converts the fetch pace to and from its setting name and keeps it in the user settings under one
 * key. save writes, syncs and reports the store's status.
 */
#include "portal/FetchPace.h"

#include "base/UserSettings.h"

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

FetchPace FetchPaces::load()
{
    // A missing key reads as an empty string, and fromName refuses it. Any unknown name refuses
    // too, so both fall back to Fixed.
    return fromName(UserSettings::open()->value(PaceKey).toString()).value_or(FetchPace::Fixed);
}

bool FetchPaces::save(FetchPace pace)
{
    const auto settings = UserSettings::open();
    settings->setValue(PaceKey, name(pace));
    settings->sync();
    return settings->status() == QSettings::NoError;
}
