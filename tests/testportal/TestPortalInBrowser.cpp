// The portal's pages in the real embedded browser engine, driven by plain page
// scripts: the session cookie crosses the hosts' ports, the select's onchange, the
// print pop-ups with their frames and the report pop-up all work there.
#include "testportal/LocalPortal.h"
#include "testportal/PortalFormat.h"
#include "testportal/PortalPages.h"
#include "testportal/SampleTaxpayers.h"

#include <QApplication>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <memory>
#include <vector>

namespace {

// A page that keeps the windows it opens, in opening order.
class Window : public QWebEnginePage
{
public:
    // The constructor turns on script-opened windows so that the page's pop-ups reach createWindow
    // and are recorded.
    Window(QWebEngineProfile *profile, std::vector<std::unique_ptr<Window>> &windows)
        : QWebEnginePage(profile)
        , m_windows(windows)
    {
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
        // loadStarted clears loaded and loadFinished sets it to the load's success, so loaded is
        // true only once the most recent load has completed without error.
        connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) { loaded = ok; });
        connect(this, &QWebEnginePage::loadStarted, this, [this] { loaded = false; });
    }

    // Runs the script and spins the event loop through qWaitFor until the callback delivers a
    // value or 10 seconds pass. On a timeout it only warns and returns an invalid QVariant, which
    // callers then see as 0, false or an empty string.
    QVariant run(const QString &script)
    {
        QVariant result;
        bool done = false;
        runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            qWarning("script did not answer: %s", qPrintable(script));
        return result;
    }

    bool loaded = false;

protected:
    // Every window the page's script asks for becomes another Window that shares the profile and
    // the same list, so pop-ups opened by pop-ups are recorded as well. The list owns each one,
    // and the returned pointer stays valid until the list is cleared.
    QWebEnginePage *createWindow(WebWindowType) override
    {
        m_windows.push_back(std::make_unique<Window>(profile(), m_windows));
        return m_windows.back().get();
    }

private:
    // Refers to the test's list, which must outlive every Window that appends to it.
    std::vector<std::unique_ptr<Window>> &m_windows;
};

// Selects the option whose visible text equals text in the first element with that name. It then
// dispatches a change event so the page's onchange handler runs as it would for a user's pick, and
// returns the resulting index. If no option matches, the selection stays as it was but the event
// still fires. Both arguments go unescaped inside single quotes.
QString chooseOption(const QString &name, const QString &text)
{
    return QStringLiteral(
        "(function() { var s = document.getElementsByName('%1')[0];"
        " for (var i = 0; i < s.options.length; ++i) if (s.options[i].text == '%2') s.selectedIndex = i;"
        " s.dispatchEvent(new Event('change')); return s.selectedIndex; })()")
        .arg(name, text);
}

// The trailing true gives the script a result, so run() gets an answer instead of waiting out its
// timeout.
QString click(const QString &name)
{
    return QStringLiteral("document.getElementsByName('%1')[0].click(); true").arg(name);
}

} // namespace

class TestPortalInBrowser : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::vector<std::unique_ptr<Window>> m_windows;
    // Addresses of downloads the profile was asked for. Each one is cancelled at once, so a report
    // served as a file is only recorded.
    QList<QUrl> m_downloads;

    // The first entry is the window pushed in init; every later entry is a pop-up.
    Window &main() { return *m_windows.front(); }

    // Substring matching lets callers wait on a full address, a path or just a query part such as
    // YEAR=2005. The loaded flag keeps a page that is still loading, or that failed, from
    // counting.
    bool waitForUrl(Window &window, const QString &text)
    {
        return QTest::qWaitFor([&] { return window.url().toString().contains(text) && window.loaded; }, 20000);
    }

    // Waits on the path without its query, so "/x.do?YEAR=2005" waits for "/x.do". A failed
    // QVERIFY returns only from this helper, but the test is already marked as failed.
    void open(const QString &path)
    {
        main().load(QUrl(m_portal.portalBase() + path));
        QVERIFY(waitForUrl(main(), path.section(QLatin1Char('?'), 0, 0)));
    }

    // Opens a portal page with no session so the portal redirects to the login host, then fills in
    // and submits the form. It expects to land on the 2025 menu back on the portal host, which
    // works only if the session cookie from the login is sent to the portal's port.
    void logIn(const QString &user, const QString &password)
    {
        main().load(QUrl(m_portal.portalBase() + QStringLiteral("/webtax/incomefp/index.jsp")));
        QVERIFY(waitForUrl(main(), m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp")));
        QCOMPARE(main().title(), PortalPages::LoginTitle);
        main().run(QStringLiteral("document.getElementById('username').value = '%1';"
                                  "document.getElementById('password').value = '%2'; true")
                       .arg(user, password));
        main().run(click(QStringLiteral("btn_login")));
        QVERIFY(waitForUrl(main(), m_portal.portalBase() + QStringLiteral("/webtax/incomefp/year2025-income-menu.do")));
    }

private slots:
    void initTestCase()
    {
        // One portal and one profile serve every test; init resets the per-test state.
        QVERIFY(m_portal.start());
        m_profile = std::make_unique<QWebEngineProfile>();
        // Cancels each requested download and keeps only its address for reportOpensInAPopup.
        connect(
            m_profile.get(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest *download) {
                m_downloads.append(download->url());
                download->cancel();
            });
    }

    // Every test starts with no windows, no recorded downloads and no cookies, so no session
    // carries over from an earlier test. The fresh window is pushed first so that main() finds it.
    void init()
    {
        m_windows.clear();
        m_downloads.clear();
        m_profile->cookieStore()->deleteAllCookies();
        m_windows.push_back(std::make_unique<Window>(m_profile.get(), m_windows));
    }

    // Destroys every page before the next init, and cleanupTestCase releases the profile only
    // after that, so no page outlives its profile.
    void cleanup() { m_windows.clear(); }

    void cleanupTestCase() { m_profile.reset(); }

    void taxpayerReachesTheOldYearsPrintPages()
    {
        const SampleTaxpayer t = SampleTaxpayers::all().first();
        logIn(t.username, t.password);

        // The older years are reached through login.do, where a YEAR select picks the year.
        main().run(click(QStringLiteral("PB_EKKATH_PDF_SYZ")));
        QVERIFY(waitForUrl(main(), QStringLiteral("/webtax/incomefp/login.do")));
        // Index 3 is where the 2005 option sits in that select.
        QCOMPARE(main().run(chooseOption(QStringLiteral("YEAR"), QStringLiteral("2005"))).toInt(), 3);
        QVERIFY(waitForUrl(main(), QStringLiteral("/webtax/incomefp/year2005-income-menu.do?YEAR=2005")));

        // The 2003 print page opens in a window of its own.
        main().run(chooseOption(QStringLiteral("YEAR"), QStringLiteral("2003")));
        QVERIFY(waitForUrl(main(), QStringLiteral("/webtax/incomefp/year2005-income-menu.do?YEAR=2003")));
        main().run(click(QStringLiteral("PBE1_PRINT")));
        // The print pop-up is the second window, right after the main one.
        QTRY_COMPARE_WITH_TIMEOUT(int(m_windows.size()), 2, 10000);
        Window &print = *m_windows.at(1);
        QVERIFY(waitForUrl(print, PortalPages::printAddress(2003)));
        QCOMPARE(print.title(), PortalPages::PrintTitle);
        // getAttribute reads the VALUE written in the markup rather than a live field value.
        QCOMPARE(print.run(QStringLiteral("document.getElementsByName('n301')[0].getAttribute('VALUE')")).toString(),
            PortalFormat::amount(t.returns.value(2003).amounts.value(301)));

        // 2005: three frames, the waited-for field in the third.
        main().run(chooseOption(QStringLiteral("YEAR"), QStringLiteral("2005")));
        QVERIFY(waitForUrl(main(), QStringLiteral("YEAR=2005")));
        main().run(click(QStringLiteral("PBE1_PRINT")));
        // back() is used because this pop-up is appended after the 2003 one.
        QVERIFY(waitForUrl(*m_windows.back(), PortalPages::printAddress(2005)));
        Window &frames = *m_windows.back();
        // The frames appear after the frameset loads, so the count is polled. Finding n901 in the
        // third frame shows that the frames have filled before the second one is read.
        QTRY_COMPARE_WITH_TIMEOUT(frames.run(QStringLiteral("window.frames.length")).toInt(), 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            frames.run(QStringLiteral("window.frames[2].document.getElementsByName('n901').length")).toInt(), 1, 10000);
        QCOMPARE(frames.run(QStringLiteral("window.frames[1].document.getElementsByName('n301')[0].value")).toString(),
            PortalFormat::amount(t.returns.value(2005).amounts.value(301)));
    }

    void laterYearPrintsOnTheYearPageAddress()
    {
        const SampleTaxpayer t = SampleTaxpayers::all().first();
        logIn(t.username, t.password);
        open(QStringLiteral("/webtax/incomefp/year2010-income-menu.do"));
        // The 2010 page carries exactly one YEAR select, and its print window opens on the year
        // page's own address.
        QCOMPARE(main().run(QStringLiteral("document.getElementsByName('YEAR').length")).toInt(), 1);
        main().run(click(QStringLiteral("PBE1_PRINT")));
        QTRY_COMPARE_WITH_TIMEOUT(int(m_windows.size()), 2, 10000);
        QVERIFY(waitForUrl(*m_windows.back(), QStringLiteral("/webtax/incomefp/year2010-income-menu.do")));
        QCOMPARE(m_windows.back()->run(QStringLiteral("document.getElementsByName('n901').length")).toInt(), 1);

        // The year select takes the browser to another year's page.
        main().run(chooseOption(QStringLiteral("YEAR"), QStringLiteral("2013")));
        QVERIFY(waitForUrl(main(), QStringLiteral("/webtax/incomefp/year2013-income-menu.do")));
    }

    void reportOpensInAPopup()
    {
        const SampleTaxpayer t = SampleTaxpayers::all().first();
        logIn(t.username, t.password);
        open(QStringLiteral("/webtax/incomefp/year2016-income-menu.do"));
        main().run(click(QStringLiteral("PB_EKKATH_PDF")));
        QTRY_COMPARE_WITH_TIMEOUT(int(m_windows.size()), 2, 10000);
        // requestCount shows that the portal received the report request. The page may then either
        // navigate the pop-up to it or be turned into a download, and either outcome passes.
        QTRY_VERIFY_WITH_TIMEOUT(m_portal.requestCount(QStringLiteral("/reports/rwservlet?")) >= 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_windows.back()->url().toString().contains(QLatin1String("/reports/rwservlet?")) || !m_downloads.isEmpty(),
            10000);
    }

    void noReportWindowOpensNothing()
    {
        // With this fault the portal gives no report window. The test waits for a non-empty
        // reportMessage and checks that no pop-up was added, then switches the fault off at the
        // end.
        m_portal.setFault(PortalFault::NoReportWindow);
        const SampleTaxpayer t = SampleTaxpayers::all().first();
        logIn(t.username, t.password);
        open(QStringLiteral("/webtax/incomefp/year2016-income-menu.do"));
        main().run(click(QStringLiteral("PB_EKKATH_PDF")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !main().run(QStringLiteral("document.getElementById('reportMessage').textContent")).toString().isEmpty(),
            5000);
        QCOMPARE(int(m_windows.size()), 1);
        m_portal.setFault(PortalFault::NoReportWindow, false);
    }

    void accountantEntersTheClient()
    {
        const SampleAccountant a = SampleTaxpayers::accountant();
        logIn(a.username, a.password);
        main().run(click(QStringLiteral("PB_EKKATH_PDF_SYZ")));
        QVERIFY(waitForUrl(main(), QStringLiteral("/webtax/incomefp/selectTaxpayer.do")));
        // Enters the second of the accountant's clients; the login.do page must then show that
        // client's number in its text.
        const QString client = a.clientAfms.at(1);
        main().run(QStringLiteral("document.getElementsByName('username')[0].value = '%1'; true").arg(client));
        main().run(click(QStringLiteral("PBIn")));
        QVERIFY(waitForUrl(main(), QStringLiteral("/webtax/incomefp/login.do")));
        QVERIFY(main().run(QStringLiteral("document.body.innerText")).toString().contains(client));
    }

    void logoutLandsOnTheLoginForm()
    {
        const SampleTaxpayer t = SampleTaxpayers::all().first();
        logIn(t.username, t.password);
        main().load(QUrl(m_portal.portalBase() + QStringLiteral("/webtax/incomefp/logout.do")));
        QVERIFY(waitForUrl(main(), m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp")));
        // After logout, the login form is present, and the year page asks for a login again.
        QCOMPARE(main().run(QStringLiteral("document.getElementById('username') != null")).toBool(), true);
        // The session is gone: the application asks for the login again.
        main().load(QUrl(m_portal.portalBase() + QStringLiteral("/webtax/incomefp/year2010-income-menu.do")));
        QVERIFY(waitForUrl(main(), m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp")));
    }
};

int main(int argc, char *argv[])
{
    // This attribute must be set before the QApplication is created for Qt WebEngine to work, and
    // the browser needs a full QApplication rather than a GUI-less main.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPortalInBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPortalInBrowser.moc"
