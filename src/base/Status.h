#pragma once

#include <QString>

// Outcome of an operation that can fail, with a message fit to show the user.
class Status
{
public:
    static Status success() { return Status(); }
    static Status failure(const QString &message) { return Status(message); }

    bool ok() const { return m_message.isNull(); }
    explicit operator bool() const { return ok(); }
    const QString &message() const { return m_message; }

private:
    Status() = default;
    explicit Status(const QString &message)
        : m_message(message.isNull() ? QStringLiteral("") : message)
    { }

    QString m_message;
};
