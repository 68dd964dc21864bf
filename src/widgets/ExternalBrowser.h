#pragma once

#include <QUrl>

#include <functional>

// Opens a web address in the user's default browser. Tests put a recorder in its
// place for their lifetime, so no browser starts.
namespace ExternalBrowser {

void open(const QUrl &url);

// While it lives, open() calls the given function instead of the desktop.
class Override
{
public:
    explicit Override(std::function<void(const QUrl &)> opener);
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    std::function<void(const QUrl &)> m_previous;
};

} // namespace ExternalBrowser
