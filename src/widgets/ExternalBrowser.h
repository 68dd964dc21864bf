#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class Dialogs;

// Opens a web address in the user's default browser. When no browser can open it the
// user is told so through Dialogs, with the address to copy. Tests put their own
// opener in its place for their lifetime, so no browser starts.
namespace ExternalBrowser {

// "Δεν ήταν δυνατό να ανοίξει ..." with the address.
QString notOpenedMessage(const QUrl &url);

void open(const QUrl &url, Dialogs &dialogs);

// While it lives, open() calls the given function instead of the desktop; the
// function returns false when no browser could open the address.
class Override
{
public:
    explicit Override(std::function<bool(const QUrl &)> opener);
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    std::function<bool(const QUrl &)> m_previous;
};

} // namespace ExternalBrowser
