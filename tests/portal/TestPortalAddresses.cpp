/*
 * Checks three things. PortalAddresses joins a configured base with a page path.
 * HostConfig::defaults gives https bases without a trailing slash. PopupAllowList decides which
 * pages may open pop-ups. hosts() gives each service its own port, so each row shows which site
 * matched. The list from forPortal accepts the portal, login and newer login sites by scheme, host
 * in any case and port, while a default-built list accepts nothing. AppContext starts with an
 * empty list that MainCommands::preparePopupAllowList fills.
 */
#include "base/AppContext.h"
#include "base/HostConfig.h"
#include "base/PopupAllowList.h"
#include "portal/PortalAddresses.h"
#include "portal/ui/PortalCommands.h"

#include "support/QueuedDialogs.h"

#include <QTest>

// Portal addresses are the configured base addresses followed by the pages' paths;
// pop-ups are allowed for the portal's sites only.
class TestPortalAddresses : public QObject
{
    Q_OBJECT

    static HostConfig hosts()
    {
        HostConfig hosts;
        hosts.portalBase = QStringLiteral("http://127.0.0.1:8001");
        hosts.loginBase = QStringLiteral("http://127.0.0.1:8002");
        hosts.newLoginBase = QStringLiteral("https://login.example.gr");
        // The update base is set so the rows can show that it stays off the pop-up list.
        hosts.updateBase = QStringLiteral("http://127.0.0.1:8004");
        return hosts;
    }

private slots:
    void basePlusPath()
    {
        const PortalAddresses addresses(hosts());
        QCOMPARE(addresses.portal(QStringLiteral("/webtax/incomefp/index.jsp")),
            QStringLiteral("http://127.0.0.1:8001/webtax/incomefp/index.jsp"));
        QCOMPARE(addresses.login(QStringLiteral("/mylogin/login.jsp")),
            QStringLiteral("http://127.0.0.1:8002/mylogin/login.jsp"));
        QCOMPARE(addresses.newLogin(QStringLiteral("/mylogin/pages/login.jsp")),
            QStringLiteral("https://login.example.gr/mylogin/pages/login.jsp"));
    }

    void buildDefaultsAreHttpsBases()
    {
        const HostConfig defaults = HostConfig::defaults();
        for (const QString &base : { defaults.portalBase, defaults.loginBase, defaults.newLoginBase }) {
            QVERIFY2(base.startsWith(QLatin1String("https://")), qPrintable(base));
            QVERIFY(!base.endsWith(QLatin1Char('/')));
        }
    }

    void popupAllowList_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("portal page") << "http://127.0.0.1:8001/webtax/incomefp/year2015-income-menu.do" << true;
        QTest::newRow("login page") << "http://127.0.0.1:8002/mylogin/login.jsp" << true;
        // An explicit :443 still matches an https base given without a port.
        QTest::newRow("newer login, default port") << "https://login.example.gr:443/x" << true;
        QTest::newRow("host in capitals") << "https://LOGIN.example.gr/x" << true;
        QTest::newRow("other port") << "http://127.0.0.1:8003/x" << false;
        QTest::newRow("update service") << "http://127.0.0.1:8004/x" << false;
        // This is the newer login host over http, so the scheme must match as well as the host.
        QTest::newRow("other scheme") << "http://login.example.gr/x" << false;
        QTest::newRow("other host") << "https://example.com/x" << false;
        QTest::newRow("blank page") << "about:blank" << false;
    }

    void popupAllowList()
    {
        QFETCH(QString, page);
        QFETCH(bool, allowed);
        QCOMPARE(PopupAllowList::forPortal(hosts()).allows(QUrl(page)), allowed);
        // A list built with no hosts refuses every row, including those forPortal allows.
        QVERIFY(!PopupAllowList().allows(QUrl(page)));
    }

    void startUpPreparesTheAllowList()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs, hosts());
        // The list is empty until the preparation step runs, so the order matters.
        QVERIFY(context.popups.isEmpty());
        MainCommands::preparePopupAllowList(context);
        QVERIFY(context.popups.allows(QUrl(QStringLiteral("http://127.0.0.1:8001/webtax/incomefp/index.jsp"))));
        QVERIFY(context.popups.allows(QUrl(QStringLiteral("http://127.0.0.1:8002/mylogin/login.jsp"))));
        // The update service is configured but not added to the list.
        QVERIFY(!context.popups.allows(QUrl(QStringLiteral("http://127.0.0.1:8004/"))));
    }
};

QTEST_APPLESS_MAIN(TestPortalAddresses)
#include "TestPortalAddresses.moc"
