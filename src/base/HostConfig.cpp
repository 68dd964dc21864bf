/*
 * Fills the host addresses from build-time macros and lets command-line options replace them. One
 * table pairs each option name with a pointer to the HostConfig member it sets, so optionNames and
 * takeFromArguments walk the same four entries. takeFromArguments accepts both "--opt value" and
 * "--opt=value" and checks the address. It strips trailing slashes, then removes the consumed
 * arguments and leaves the rest in the list.
 */
#include "base/HostConfig.h"

#include "BuildConfig.h"

#include <QUrl>

HostConfig HostConfig::defaults()
{
    HostConfig config;
    config.portalBase = QStringLiteral(KEROVAN_DEFAULT_PORTAL_BASE);
    config.loginBase = QStringLiteral(KEROVAN_DEFAULT_LOGIN_BASE);
    config.newLoginBase = QStringLiteral(KEROVAN_DEFAULT_NEWLOGIN_BASE);
    config.updateBase = QStringLiteral(KEROVAN_DEFAULT_UPDATE_BASE);
    return config;
}

namespace {

bool isBaseAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty() && (url.path().isEmpty() || url.path() == QLatin1String("/")) && !url.hasQuery()
        && !url.hasFragment();
}

QString withoutTrailingSlash(QString text)
{
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

} // namespace

namespace {

const struct
{
    QLatin1String option;
    // A pointer to the member this option writes, applied through this->* in takeFromArguments.
    QString HostConfig::*field;
} hostOptions[] = {
    { QLatin1String("--portal-base"), &HostConfig::portalBase },
    { QLatin1String("--login-base"), &HostConfig::loginBase },
    { QLatin1String("--newlogin-base"), &HostConfig::newLoginBase },
    { QLatin1String("--update-base"), &HostConfig::updateBase },
};

} // namespace

QStringList HostConfig::optionNames()
{
    QStringList names;
    for (const auto &option : hostOptions)
        names << option.option;
    return names;
}

bool HostConfig::takeFromArguments(QStringList &arguments, QString *error)
{
    // i advances only when nothing matched, because removing the consumed entries moves the next
    // argument into position i.
    for (int i = 0; i < arguments.size();) {
        const QString argument = arguments.at(i);
        bool matched = false;
        for (const auto &option : hostOptions) {
            QString value;
            int consumed = 0;
            if (argument == option.option) {
                if (i + 1 >= arguments.size()) {
                    if (error)
                        *error = QStringLiteral("Η επιλογή %1 θέλει μια διεύθυνση.").arg(option.option);
                    // Returns at the first bad option; the options before it are already set and
                    // removed from the list.
                    return false;
                }
                value = arguments.at(i + 1);
                consumed = 2;
            } else if (argument.startsWith(option.option + QLatin1Char('='))) {
                value = argument.mid(option.option.size() + 1);
                consumed = 1;
            } else {
                // Tries the next option name for the same argument.
                continue;
            }
            if (!isBaseAddress(value)) {
                if (error)
                    *error = QStringLiteral(
                        "Η διεύθυνση «%1» της επιλογής %2 δεν είναι έγκυρη (π.χ. http://127.0.0.1:8080).")
                                 .arg(value, option.option);
                return false;
            }
            // A repeated option overwrites the value set by an earlier one.
            this->*(option.field) = withoutTrailingSlash(value);
            arguments.remove(i, consumed);
            matched = true;
            break;
        }
        if (!matched)
            ++i;
    }
    return true;
}
