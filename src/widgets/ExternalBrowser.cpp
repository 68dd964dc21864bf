/*
 * Routes every open through a replaceable opener: a function-static std::function, empty by
 * default, that Override swaps in and puts back. When it is set, both overloads of open call it;
 * otherwise the bool form asks QDesktopServices, and the Dialogs form goes through DesktopOpener
 * so that a late failure still shows the message.
 */
#include "widgets/ExternalBrowser.h"

#include "base/Dialogs.h"
#include "widgets/DesktopOpener.h"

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

QString ExternalBrowser::notOpenedMessage(const QUrl &url)
{
    return QStringLiteral("Δεν ήταν δυνατό να ανοίξει η σελίδα σε πρόγραμμα περιήγησης, γιατί δεν βρέθηκε "
                          "κανένα στον υπολογιστή. Αντιγράψτε τη διεύθυνση και ανοίξτε την μόνοι σας:\n%1")
        .arg(url.toString());
}

void ExternalBrowser::open(const QUrl &url, Dialogs &dialogs)
{
    if (opener()) {
        if (!opener()(url))
            dialogs.showMessage(notOpenedMessage(url));
        return;
    }
    // The dialogs live as long as the run: a late failure still has someone to tell.
    DesktopOpener::open(url, [url, &dialogs] { dialogs.showMessage(notOpenedMessage(url)); });
}

ExternalBrowser::Override::Override(Reporting replacement, int)
    : m_previous(std::exchange(opener(), std::move(replacement)))
{ }

ExternalBrowser::Override::~Override()
{
    opener() = std::move(m_previous);
}
