/*
 * Routes each parsed request by host and path to the pages built by PortalPages, keeping logins,
 * sessions and recorded events in the shared PortalState. The two login hosts serve the older or
 * newer login form and accept its post; a good login opens a session, sets its cookie and
 * redirects to the portal. On the portal host the public pages come first, and every other page
 * under the application or report paths needs a session that countSessionPage() still allows, or
 * the reply sends the browser to the login form. Faults read from the state change the login form,
 * the logout target, the clients an accountant may choose and the report sent.
 */
#include "testportal/PortalSite.h"

#include "testportal/AssessmentReport.h"
#include "testportal/MakerSite.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString IndexPath = QStringLiteral("/webtax/incomefp/index.jsp");
const QString OlderLoginPath = QStringLiteral("/mylogin/login.jsp");
const QString NewerLoginPath = QStringLiteral("/mylogin/pages/login.jsp");
const QString HomePath = QStringLiteral("/taxisnet/mytaxisnet/protected/home.htm");

// Fully decoded, so the "%20" written by the server's form parsing reads as a blank; a missing
// field gives an empty string.
QString field(const QUrlQuery &query, const QString &name)
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

// Gives 0 for text that is not a whole number, such as a missing YEAR or part.
int yearNumber(const QString &text)
{
    bool ok = false;
    const int year = text.toInt(&ok);
    return ok ? year : 0;
}

} // namespace

PortalSite::PortalSite(
    PortalState &state, const QString &portalBase, const QString &loginBase, const QString &newLoginBase)
    : m_state(state)
    , m_portalBase(portalBase)
    , m_loginBase(loginBase)
    , m_newLoginBase(newLoginBase)
{ }

PortalReply PortalSite::handle(const PortalHttpRequest &request)
{
    switch (request.host) {
    case PortalHost::Login:
        return handleLoginHost(request, false);
    case PortalHost::NewLogin:
        return handleLoginHost(request, true);
    case PortalHost::Portal:
        break;
    }
    return handlePortalHost(request);
}

// Under PortalFault::HangingImage every HTML page made here carries the image, so every such page
// triggers the request that is never answered.
PortalReply PortalSite::html(const QString &page, int status) const
{
    PortalReply reply;
    reply.status = status;
    reply.body
        = (m_state.faults().contains(PortalFault::HangingImage) ? PortalPages::withHangingImage(page) : page).toUtf8();
    return reply;
}

// 302 by default; after a posted form the callers pass 303, so the browser follows with a GET.
PortalReply PortalSite::redirect(const QString &address, int status) const
{
    PortalReply reply;
    reply.status = status;
    reply.headers.append({ "Location", address.toUtf8() });
    reply.body = QByteArrayLiteral("<html><body>Ανακατεύθυνση</body></html>");
    return reply;
}

PortalReply PortalSite::notFound() const
{
    return html(PortalPages::messagePage(
                    QStringLiteral("Η σελίδα δεν βρέθηκε"), QStringLiteral("Η διεύθυνση που ζητήσατε δεν υπάρχει.")),
        404);
}

PortalReply PortalSite::loginRedirect() const
{
    const bool newer = m_state.faults().contains(PortalFault::NewerLoginForm);
    const QString service = QString::fromLatin1(QUrl::toPercentEncoding(m_portalBase + IndexPath));
    return redirect((newer ? m_newLoginBase + NewerLoginPath : m_loginBase + OlderLoginPath)
        + QStringLiteral("?service=") + service);
}

PortalReply PortalSite::handleLoginHost(const PortalHttpRequest &request, bool newer)
{
    const QString loginPath = newer ? NewerLoginPath : OlderLoginPath;
    // The root of a login host sends the browser to that host's own form; any other path but the
    // form is not found.
    if (request.path == QLatin1String("/"))
        return redirect((newer ? m_newLoginBase : m_loginBase) + loginPath);
    if (request.path != loginPath)
        return notFound();
    if (request.method == QLatin1String("POST"))
        return submitLogin(request, newer);
    return html(
        PortalPages::loginPage(newer, field(request.query, QStringLiteral("service")), QString(), m_state.faults()));
}

PortalReply PortalSite::submitLogin(const PortalHttpRequest &request, bool newer)
{
    const QString user = field(request.form, QStringLiteral("username"));
    const QString password = field(request.form, QStringLiteral("password"));
    const QString service = field(request.form, QStringLiteral("service"));
    const QSet<PortalFault> faults = m_state.faults();

    std::optional<UserSession> session;
    // Under PortalFault::RejectPassword, or with an empty user name, no login is accepted. Every
    // taxpayer is checked and the accountant last, so the accountant wins when a taxpayer has the
    // same name and password.
    if (!faults.contains(PortalFault::RejectPassword) && !user.isEmpty()) {
        for (const SampleTaxpayer &t : m_state.taxpayers()) {
            if (t.username == user && t.password == password)
                session = UserSession { user, false, t.afm };
        }
        const SampleAccountant accountant = m_state.accountant();
        if (accountant.username == user && accountant.password == password)
            session = UserSession { user, true, QString() };
    }
    // Recorded whether accepted or not, with the user name only.
    m_state.record(LoginAttempt { request.host, user, session.has_value() });
    if (!session)
        return html(PortalPages::loginPage(
            newer, service, QStringLiteral("Λανθασμένο όνομα χρήστη ή κωδικός πρόσβασης."), faults));

    // Only an address of the portal itself is followed after the login.
    const QString target = service.startsWith(m_portalBase + QLatin1Char('/')) ? service : m_portalBase + IndexPath;
    PortalReply reply = redirect(target, 303);
    const QString id = m_state.openSession(*session);
    reply.headers.append({ "Set-Cookie", QByteArray(SessionCookie) + '=' + id.toLatin1() + "; Path=/; HttpOnly" });
    return reply;
}

// The viewer points into holder, so holder must outlive the returned viewer; an empty tax number
// (an accountant who has not chosen a client) gives no taxpayer.
PortalPages::Viewer PortalSite::viewerOf(const UserSession &session, std::optional<SampleTaxpayer> &holder) const
{
    PortalPages::Viewer viewer;
    viewer.accountant = session.accountant;
    holder = session.taxpayerAfm.isEmpty() ? std::nullopt : m_state.taxpayer(session.taxpayerAfm);
    viewer.taxpayer = holder ? &*holder : nullptr;
    return viewer;
}

PortalReply PortalSite::handlePortalHost(const PortalHttpRequest &request)
{
    const QString &path = request.path;
    // The MakerSite pages are answered before any other route and without a session.
    if (std::optional<PortalReply> maker = MakerSite::answer(path))
        return *maker;
    if (path == QLatin1String("/"))
        return html(PortalPages::welcomePage(m_loginBase + OlderLoginPath));
    if (path == HomePath)
        return html(PortalPages::homePage());
    if (path == IndexPath)
        return index(request);
    if (path == QLatin1String("/webtax/incomefp/logout.do"))
        return logout(request);
    // Paths outside the application and the reports are not found, without any session check.
    if (!path.startsWith(QLatin1String("/webtax/incomefp/")) && !path.startsWith(QLatin1String("/reports/")))
        return notFound();

    const std::optional<UserSession> session = m_state.session(request.sessionId);
    // The session is checked before counting, so an unknown cookie goes to the login form; only
    // pages past this point count towards the session's page limit.
    if (!session || !m_state.countSessionPage(request.sessionId))
        return loginRedirect();
    const QSet<PortalFault> faults = m_state.faults();
    std::optional<SampleTaxpayer> holder;
    const PortalPages::Viewer viewer = viewerOf(*session, holder);

    if (path == QLatin1String("/webtax/incomefp/login.do")) {
        // An accountant without a chosen client is sent to the client page first.
        if (session->accountant && !viewer.taxpayer)
            return redirect(m_portalBase + QStringLiteral("/webtax/incomefp/selectTaxpayer.do"));
        return html(PortalPages::yearChooserPage(viewer, faults));
    }
    if (path == QLatin1String("/webtax/incomefp/selectTaxpayer.do"))
        return selectClient(request, *session);

    static const QRegularExpression yearMenu(QStringLiteral("^/webtax/incomefp/year(\\d{4})-income-menu\\.do$"));
    static const QRegularExpression yearMenuPrint(
        QStringLiteral("^/webtax/incomefp/year(\\d{4})-income-menuPrint\\.do$"));
    if (const auto match = yearMenu.match(path); match.hasMatch()) {
        const int year = yearNumber(match.captured(1));
        // The 2005 menu serves the years 2003 to 2005 through YEAR: YEAR=2004 gives the 2004 page,
        // while YEAR=2010 or no YEAR gives 2005.
        if (year == 2005) {
            const int chosen = yearNumber(field(request.query, QStringLiteral("YEAR")));
            return html(
                PortalPages::yearPage(viewer, chosen >= SampleTaxpayers::FirstYear && chosen <= 2005 ? chosen : 2005,
                    faults, m_state.printPageWindow()));
        }
        // The own menus run from 2006 to the last year, so "year2004-income-menu.do" is not found.
        if (year < 2006 || year > SampleTaxpayers::LastYear)
            return notFound();
        // print=E1 on a menu gives the single print page (part 0).
        if (field(request.query, QStringLiteral("print")) == QLatin1String("E1"))
            return printPage(*session, year, 0);
        return html(PortalPages::yearPage(viewer, year, faults, m_state.printPageWindow()));
    }
    if (const auto match = yearMenuPrint.match(path); match.hasMatch())
        return report(*session, yearNumber(match.captured(1)));
    if (path == QLatin1String("/reports/rwservlet"))
        return report(*session, yearNumber(field(request.query, QStringLiteral("p_year"))));
    if (path == PortalPages::printAddress(2003))
        return printPage(*session, 2003, 0);
    if (path == PortalPages::printAddress(2004))
        return printPage(*session, 2004, 0);
    if (path == PortalPages::printAddress(2005))
        return printPage(*session, 2005, 0);
    // Only the parts 1 to 3 of the frameset exist; a missing or other part gives 0 and is not
    // found.
    if (path == QLatin1String("/webtax/incomefp/Year_2005/income/e1/e1_print_part_mm_2005.jsp")) {
        const int part = yearNumber(field(request.query, QStringLiteral("part")));
        return part >= 1 && part <= 3 ? printPage(*session, 2005, part) : notFound();
    }
    return notFound();
}

PortalReply PortalSite::index(const PortalHttpRequest &request)
{
    // Only checks that the session exists, so this landing page is not counted against the page
    // limit.
    if (!m_state.session(request.sessionId))
        return loginRedirect();
    // A logged-in user lands on the latest year's page of the application.
    return redirect(m_portalBase + PortalPages::yearPageAddress(SampleTaxpayers::LastYear));
}

PortalReply PortalSite::selectClient(const PortalHttpRequest &request, const UserSession &session)
{
    if (!session.accountant)
        return redirect(m_portalBase + QStringLiteral("/webtax/incomefp/login.do"));
    const QSet<PortalFault> faults = m_state.faults();
    if (request.method != QLatin1String("POST"))
        return html(PortalPages::clientPage(QString(), faults));

    // The client's tax number comes in the field named "username"; it is recorded before any
    // check, so refused choices are logged too.
    const QString afm = field(request.form, QStringLiteral("username")).trimmed();
    m_state.recordClientChoice(afm);
    const QStringList authorised = m_state.accountant().clientAfms;
    // PortalFault::UnauthorisedClient refuses only the second authorised client: with clientAfms
    // [A, B, C] only B is refused, and with fewer than two clients nobody is.
    const bool withdrawn
        = faults.contains(PortalFault::UnauthorisedClient) && authorised.size() > 1 && authorised.at(1) == afm;
    if (!authorised.contains(afm) || withdrawn || !m_state.taxpayer(afm))
        return html(
            PortalPages::clientPage(QStringLiteral("Δεν έχετε εξουσιοδότηση για τον Α.Φ.Μ. %1.").arg(afm), faults));
    UserSession chosen = session;
    chosen.taxpayerAfm = afm;
    // The session keeps its id and cookie; only the taxpayer shown changes.
    m_state.updateSession(request.sessionId, chosen);
    return redirect(m_portalBase + QStringLiteral("/webtax/incomefp/login.do"), 303);
}

PortalReply PortalSite::logout(const PortalHttpRequest &request)
{
    if (!request.sessionId.isEmpty())
        m_state.closeSession(request.sessionId);
    const QSet<PortalFault> faults = m_state.faults();
    QString target = m_loginBase + OlderLoginPath;
    // LogoutToHomePage wins when it is set together with LogoutToNewerLogin.
    if (faults.contains(PortalFault::LogoutToHomePage))
        target = m_portalBase + HomePath;
    else if (faults.contains(PortalFault::LogoutToNewerLogin))
        target = m_newLoginBase + NewerLoginPath;
    PortalReply reply = redirect(target);
    // The cookie is cleared even when the request carried no session.
    reply.headers.append({ "Set-Cookie", QByteArray(SessionCookie) + "=; Path=/; Max-Age=0" });
    return reply;
}

PortalReply PortalSite::printPage(const UserSession &session, int year, int part)
{
    const std::optional<SampleTaxpayer> taxpayer = m_state.taxpayer(session.taxpayerAfm);
    // A missing taxpayer or a year without a return gives a 404 message page instead of a print
    // page.
    if (!taxpayer || !taxpayer->returns.contains(year))
        return html(PortalPages::messagePage(QStringLiteral("Δεν βρέθηκε δήλωση"),
                        QStringLiteral("Δεν υπάρχει δήλωση του έτους %1 για εκτύπωση.").arg(year)),
            404);
    const YearReturn figures = taxpayer->returns.value(year);
    const QSet<PortalFault> faults = m_state.faults();
    // The 2005 page is a frameset (part 0) or one of its parts; for the other years part is not
    // used.
    if (year == 2005)
        return html(
            part == 0 ? PortalPages::printFrameset() : PortalPages::printFramePart(part, *taxpayer, figures, faults));
    return html(PortalPages::printPage(*taxpayer, year, figures, faults));
}

PortalReply PortalSite::report(const UserSession &session, int year)
{
    const std::optional<SampleTaxpayer> taxpayer = m_state.taxpayer(session.taxpayerAfm);
    if (!taxpayer || !taxpayer->returns.contains(year))
        return html(PortalPages::messagePage(QStringLiteral("Δεν βρέθηκε εκκαθαριστικό"),
                        QStringLiteral("Δεν υπάρχει εκκαθαριστικό του έτους %1.").arg(year)),
            404);
    const YearReturn figures = taxpayer->returns.value(year);
    PortalReply reply;
    // Under PortalFault::ReportOfAnotherAfm the PDF carries another person's tax number and name
    // but this taxpayer's figures.
    if (m_state.faults().contains(PortalFault::ReportOfAnotherAfm)) {
        reply.body
            = AssessmentReport(SampleTaxpayers::strangerAfm(), SampleTaxpayers::strangerName(), year, figures).pdf();
    } else {
        AssessmentReport document(taxpayer->afm, taxpayer->fullName(), year, figures);
        if (taxpayer->married)
            document.setSpouse(taxpayer->spouseAfm, taxpayer->spouseName);
        reply.body = document.pdf();
    }
    reply.contentType = "application/pdf";
    // For 2010 this offers "ekkatharistiko_2010.pdf" to be shown in place; the content type
    // replaces the HTML default.
    reply.headers.append({ "Content-Disposition",
        QByteArray("inline; filename=\"ekkatharistiko_") + QByteArray::number(year) + ".pdf\"" });
    return reply;
}
