#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// "--name value" options of a sub-command, with flags that take no value.
class CliOptions
{
public:
    // Reads every argument; unknown names, a missing value or a stray word are errors.
    static std::optional<CliOptions> parse(const QStringList &arguments, const QSet<QString> &valueOptions,
                                           const QSet<QString> &flagOptions, QString *error);

    bool has(const QString &name) const { return m_values.contains(name) || m_flags.contains(name); }
    QString value(const QString &name) const { return m_values.value(name); }

    // The value of a required option, or an error text naming it.
    std::optional<QString> required(const QString &name, QString *error) const;
    // A whole number within [low, high], or an error text.
    std::optional<int> integer(const QString &name, int low, int high, QString *error) const;

private:
    QHash<QString, QString> m_values;
    QSet<QString> m_flags;
};
