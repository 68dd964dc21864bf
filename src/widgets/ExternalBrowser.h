#pragma once

#include <QUrl>

#include <functional>
#include <type_traits>

// Opens a web address in the user's default browser. Tests put a recorder in its
// place for their lifetime, so no browser starts.
namespace ExternalBrowser {

// False when nothing on the system could open the address.
bool open(const QUrl &url);

// While it lives, open() calls the given function instead of the desktop. A
// function that returns nothing counts as having opened the address.
class Override
{
public:
    template <typename Opener>
    explicit Override(Opener opener)
        : Override(asReporting(std::move(opener)), 0)
    {
    }
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    using Reporting = std::function<bool(const QUrl &)>;

    template <typename Opener>
    static Reporting asReporting(Opener opener)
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
