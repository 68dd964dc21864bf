#include "widgets/ExternalBrowser.h"

#include <QDesktopServices>

#include <utility>

namespace {

std::function<void(const QUrl &)> &opener()
{
    static std::function<void(const QUrl &)> current;
    return current;
}

} // namespace

void ExternalBrowser::open(const QUrl &url)
{
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url); // offline or no browser: the browser's own concern
}

ExternalBrowser::Override::Override(std::function<void(const QUrl &)> replacement)
    : m_previous(std::exchange(opener(), std::move(replacement)))
{
}

ExternalBrowser::Override::~Override()
{
    opener() = std::move(m_previous);
}
