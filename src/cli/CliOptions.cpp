#include "cli/CliOptions.h"

std::optional<CliOptions> CliOptions::parse(const QStringList &arguments, const QSet<QString> &valueOptions,
                                            const QSet<QString> &flagOptions, QString *error)
{
    CliOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (flagOptions.contains(argument)) {
            options.m_flags.insert(argument);
        } else if (valueOptions.contains(argument)) {
            const bool nextIsOption = i + 1 < arguments.size()
                && (valueOptions.contains(arguments.at(i + 1)) || flagOptions.contains(arguments.at(i + 1)));
            if (i + 1 >= arguments.size() || nextIsOption) {
                *error = QStringLiteral("Η επιλογή %1 θέλει τιμή.").arg(argument);
                return std::nullopt;
            }
            options.m_values.insert(argument, arguments.at(++i));
        } else if (argument.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("Άγνωστη επιλογή: %1").arg(argument);
            return std::nullopt;
        } else {
            *error = QStringLiteral("Περιττό όρισμα: %1").arg(argument);
            return std::nullopt;
        }
    }
    return options;
}

std::optional<QString> CliOptions::required(const QString &name, QString *error) const
{
    if (!m_values.contains(name)) {
        *error = QStringLiteral("Λείπει η επιλογή %1.").arg(name);
        return std::nullopt;
    }
    return m_values.value(name);
}

std::optional<int> CliOptions::integer(const QString &name, int low, int high, QString *error) const
{
    const auto text = required(name, error);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value < low || value > high) {
        *error = QStringLiteral("Η επιλογή %1 θέλει ακέραιο από %2 έως %3, όχι «%4».").arg(name).arg(low).arg(high).arg(*text);
        return std::nullopt;
    }
    return value;
}
