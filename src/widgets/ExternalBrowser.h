#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <type_traits>

class Dialogs;

// Opens a web address in the user's default browser. When no browser can open it the
// user is told so through Dialogs, with the address to copy. Tests put their own
// opener in its place for their lifetime, so no browser starts.
namespace ExternalBrowser {

// "Δεν ήταν δυνατό να ανοίξει ..." with the address.
QString notOpenedMessage(const QUrl &url);

// Opens the address; when nothing on the system can open it, now or once the
// desktop's opener has given up, the user is told through dialogs.
void open(const QUrl &url, Dialogs &dialogs);

// False when nothing on the system could open the address at once (the caller says so).
bool open(const QUrl &url);

// While it lives, open() calls the given function instead of the desktop. A
// function that returns nothing counts as having opened the address.
class Override
{
public:
    template<typename Opener>
    explicit Override(Opener opener)
        : Override(asReporting(std::move(opener)), 0)
    { }
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    using Reporting = std::function<bool(const QUrl &)>;

    template<typename Opener> static Reporting asReporting(Opener opener)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Opener &, const QUrl &>>)
            return [opener = std::move(opener)](const QUrl &url) mutable {
                opener(url);
                return true;
            };
        else
            return Reporting(std::move(opener));
    }

    Override(Reporting opener, int);

    Reporting m_previous;
};

} // namespace ExternalBrowser
