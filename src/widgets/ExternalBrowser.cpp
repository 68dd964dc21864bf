#include "widgets/ExternalBrowser.h"

#include <QDesktopServices>

#include <utility>

namespace {

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> current;
    return current;
}

} // namespace

bool ExternalBrowser::open(const QUrl &url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

ExternalBrowser::Override::Override(Reporting replacement, int)
    : m_previous(std::exchange(opener(), std::move(replacement)))
{
}

ExternalBrowser::Override::~Override()
{
    opener() = std::move(m_previous);
}
