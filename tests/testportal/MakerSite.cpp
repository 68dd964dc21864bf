/*
 * Answers the maker's pages by comparing an incoming path with the paths the program builds
 * through UpdateService and MakerPages. A change to those builders is therefore followed here with
 * no edit. Update-service paths get plain text, and the other pages get HTML message pages.
 */
#include "testportal/MakerSite.h"

#include "base/BuildYear.h"
#include "update/MakerPages.h"
#include "update/UpdateService.h"

namespace {

// Any base will do: only the paths are compared.
const QString AnyBase = QStringLiteral("http://127.0.0.1");

// The plain-text content type keeps the body, such as "OK" or the version, free of any page
// markup.
PortalReply text(const QByteArray &body)
{
    PortalReply reply;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = body;
    return reply;
}

// The content type is left at PortalReply's default, and the body is the message page in UTF-8.
PortalReply page(const QString &title, const QString &text)
{
    PortalReply reply;
    reply.body = PortalPages::messagePage(title, text).toUtf8();
    return reply;
}

} // namespace

std::optional<PortalReply> MakerSite::answer(const QString &path)
{
    // Only the path of each built address is compared, so a query on either side plays no part in
    // the match.
    if (path == UpdateService::enabledCheck(AnyBase).path())
        return text("OK");
    if (path == UpdateService::latestVersion(AnyBase).path())
        return text(BuildYear::VersionText.toUtf8());
    if (path == MakerPages::promoPage(AnyBase).path())
        return page(BuildYear::ProgramTitle,
            QStringLiteral("Επίδειξη: η σελίδα του κατασκευαστή, από τη δοκιμαστική πύλη αυτού του υπολογιστή."));
    if (path == MakerPages::helpPage(AnyBase).path())
        return page(QStringLiteral("Βοήθεια"),
            QStringLiteral("Επίδειξη: η βοήθεια του προγράμματος, από τη δοκιμαστική πύλη αυτού του υπολογιστή."));
    if (path == MakerPages::downloadPage(AnyBase).path())
        return page(QStringLiteral("Λήψη"), QStringLiteral("Επίδειξη: δεν υπάρχει νεότερη έκδοση για λήψη."));
    // Any path not listed gets no reply here.
    return std::nullopt;
}
