/*
 * Declares the request and reply records passed between PortalServer and PortalSite, and the site
 * class whose handle() is its only public entry: the server fills a PortalHttpRequest from each
 * HTTP request and writes back the PortalReply returned.
 */
#pragma once

#include "testportal/PortalPages.h"
#include "testportal/PortalState.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

// The host comes from the port the request arrived on; method is "GET", "POST", "HEAD" or "OTHER",
// and sessionId is empty when no session cookie was sent.
struct PortalHttpRequest
{
    PortalHost host = PortalHost::Portal;
    QString method;
    QString path;
    QUrlQuery query;
    // The fields of a posted form.
    QUrlQuery form;
    QString sessionId;
};

// Status 200 and UTF-8 HTML unless a handler changes them; headers holds only extra headers, which
// the server adds after its own.
struct PortalReply
{
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
};

// What the portal answers to each request: the pages of the three hosts, the login
// and the sessions, the year pages, the print pages and the assessment report.
class PortalSite
{
public:
    // The cookie the server reads on each request and the site sets on login and clears on logout.
    static constexpr const char *SessionCookie = "JSESSIONID";

    PortalSite(PortalState &state, const QString &portalBase, const QString &loginBase, const QString &newLoginBase);

    PortalReply handle(const PortalHttpRequest &request);

private:
    PortalReply handleLoginHost(const PortalHttpRequest &request, bool newer);
    PortalReply handlePortalHost(const PortalHttpRequest &request);
    PortalReply submitLogin(const PortalHttpRequest &request, bool newer);
    PortalReply index(const PortalHttpRequest &request);
    PortalReply selectClient(const PortalHttpRequest &request, const UserSession &session);
    PortalReply logout(const PortalHttpRequest &request);
    PortalReply report(const UserSession &session, int year);
    PortalReply printPage(const UserSession &session, int year, int part);

    PortalReply html(const QString &page, int status = 200) const;
    PortalReply redirect(const QString &address, int status = 302) const;
    PortalReply loginRedirect() const;
    PortalReply notFound() const;

    PortalPages::Viewer viewerOf(const UserSession &session, std::optional<SampleTaxpayer> &holder) const;

    // A reference, so the state must outlive the site.
    PortalState &m_state;
    QString m_portalBase;
    QString m_loginBase;
    QString m_newLoginBase;
};
