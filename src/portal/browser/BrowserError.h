#pragma once

#include <QString>

#include <stdexcept>

// A browser call that failed: the page did not answer, an element is gone, a page
// that is not HTML was taken as one. It ends the portal flow that made the call; the
// message is fit to show the user.
class BrowserError : public std::runtime_error
{
public:
    explicit BrowserError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
