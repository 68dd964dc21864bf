/*
 * Runs a QtTest suite against LocalPortal, which initTestCase starts once and init() resets before
 * every test, giving each test a fresh Client so no cookies carry over. Client acts as a browser
 * over the portal's three loopback hosts; most tests log in through loginAs(), fetch pages and
 * look for form fields, buttons and addresses in the HTML. Expected figures come from
 * SampleTaxpayers, formatted with PortalFormat::amount, and reports are PDFs whose text is pulled
 * out with Poppler. Faults and slow pages set on the portal change single pages, and the last two
 * tests launch the standalone executable as a child process.
 */
#include "testportal/AssessmentReport.h"
#include "testportal/LocalPortal.h"
#include "testportal/PortalFormat.h"
#include "testportal/PortalPages.h"
#include "testportal/SampleTaxpayers.h"

#include <poppler-qt6.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// One HTTP answer as the tests see it: status is 0 when the reply carried no HTTP status, and
// location is empty when no Location header came back.
struct Page
{
    int status = 0;
    // The last address reached, so after followed redirects it shows where the client ended up.
    QUrl url;
    QString location;
    QByteArray contentType;
    QByteArray body;
    QString text() const { return QString::fromUtf8(body); }
};

// A small browser over HTTP: keeps the cookies, follows redirects when asked.
class Client
{
public:
    // Without follow, a 302 or 303 comes back as it is, so its status and Location can be checked.
    Page get(const QString &address, bool follow = true) { return send(address, {}, follow, false); }
    // Values are percent-encoded before they go into the query so that '&', '=' and Greek letters
    // reach the server as data rather than as separators; fields keep their given order.
    Page post(const QString &address, const QList<QPair<QString, QString>> &fields, bool follow = true)
    {
        QUrlQuery form;
        for (const auto &[name, value] : fields)
            form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        return send(address, form.toString(QUrl::FullyEncoded).toLatin1(), follow, true);
    }

    void reset() { m_network.setCookieJar(new QNetworkCookieJar); }

private:
    // Blocks on a local event loop until the reply finishes, then copies what the tests need; the
    // unique_ptr deletes the reply on return. The form content type is set on GET requests too.
    Page send(const QString &address, const QByteArray &body, bool follow, bool isPost)
    {
        QNetworkRequest request { QUrl(address) };
        // NoLessSafeRedirectPolicy follows redirects except from HTTPS to HTTP; the manual policy
        // hands the redirect itself back.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
            follow ? QNetworkRequest::NoLessSafeRedirectPolicy : QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        std::unique_ptr<QNetworkReply> reply(isPost ? m_network.post(request, body) : m_network.get(request));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        Page page;
        page.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        page.url = reply->url();
        page.location = QString::fromUtf8(reply->rawHeader("Location"));
        page.contentType = reply->rawHeader("Content-Type");
        page.body = reply->readAll();
        return page;
    }

    // One manager per Client, and with it one cookie jar, so the session cookie set by the login
    // host is sent on later portal requests.
    QNetworkAccessManager m_network;
};

// Builds the whole sample list anew on each call; index must lie in 0 to 3.
SampleTaxpayer sample(int index)
{
    return SampleTaxpayers::all().at(index);
}

// Returns an empty string when Poppler cannot load the data, so token checks then fail instead of
// crashing; pages are joined with newlines, and QRectF() asks for each page's full text.
QString pdfText(const QByteArray &pdf)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document)
        return QString();
    QString text;
    for (int i = 0; i < document->numPages(); ++i)
        text += document->page(i)->text(QRectF()) + QLatin1Char('\n');
    return text;
}

QString fieldValue(const QString &html, const QString &name)
{
    const QRegularExpression input(QStringLiteral("name=\"%1\" value=\"([^\"]*)\"").arg(name));
    const auto match = input.match(html);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("<none>");
}

} // namespace

class TestLocalPortal : public QObject
{
    Q_OBJECT

private:
    // One portal for the whole run; init() resets its state instead of restarting it.
    LocalPortal m_portal;
    // Replaced in init() so every test starts with no cookies and thus no session.
    std::unique_ptr<Client> m_client;

    QString portal(const QString &path) const { return m_portal.portalBase() + path; }

    // Posts to the login host with the portal index as service and follows the redirects; taxpayer
    // and accountant logins alike must land on a page containing PB_EKKATH_PDF_SYZ. A failing
    // QVERIFY2 returns only from this helper; the calling test is already marked failed but keeps
    // running.
    void loginAs(const QString &user, const QString &password)
    {
        const Page page = m_client->post(m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp"),
            { { QStringLiteral("username"), user }, { QStringLiteral("password"), password },
                { QStringLiteral("service"), portal(QStringLiteral("/webtax/incomefp/index.jsp")) } });
        QVERIFY2(page.text().contains(QLatin1String("PB_EKKATH_PDF_SYZ")), qPrintable(page.text()));
    }

    void loginAsTaxpayer(int index = 0) { loginAs(sample(index).username, sample(index).password); }

private slots:
    // If the portal does not start the run stops here, since every later test depends on it.
    void initTestCase() { QVERIFY(m_portal.start()); }

    // Clears faults, slow pages, the log and the sessions, then reloads the sample taxpayers and
    // accountant, so a test that replaces them, as the office test does, cannot affect the next
    // one.
    void init()
    {
        m_client = std::make_unique<Client>();
        m_portal.state().clearFaults();
        m_portal.state().clearSlowPages();
        m_portal.state().clearLog();
        m_portal.state().closeAllSessions();
        m_portal.state().setTaxpayers(SampleTaxpayers::all());
        m_portal.state().setAccountant(SampleTaxpayers::accountant());
    }

    // Collects every tax number the samples use (taxpayers, spouses, accountant and stranger),
    // requires each to pass the check-digit test and all of them to differ, and requires each
    // taxpayer to have at least one return.
    void sampleTaxNumbersPassTheCheckDigit()
    {
        QStringList afms { SampleTaxpayers::accountant().afm, SampleTaxpayers::strangerAfm() };
        for (const SampleTaxpayer &t : SampleTaxpayers::all()) {
            afms << t.afm;
            if (t.married)
                afms << t.spouseAfm;
            QVERIFY(!t.returns.isEmpty());
        }
        for (const QString &afm : afms)
            QVERIFY2(PortalFormat::isValidAfm(afm), qPrintable(afm));
        QCOMPARE(QSet<QString>(afms.cbegin(), afms.cend()).size(), afms.size());
    }

    // With the weights withCheckDigit uses, 10000000 sums to 256, remainder 3, and 00000005 sums
    // to 10, remainder 10, folding to 0; a wrong length or a letter must fail.
    void checkDigitRule_data()
    {
        QTest::addColumn<QString>("afm");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one and zeros, digit 3") << QStringLiteral("100000003") << true;
        QTest::newRow("one and zeros, digit 4") << QStringLiteral("100000004") << false;
        QTest::newRow("remainder 10 asks for 0") << QStringLiteral("000000050") << true;
        QTest::newRow("eight digits") << QStringLiteral("12345678") << false;
        QTest::newRow("a letter") << QStringLiteral("12345678A") << false;
    }

    void checkDigitRule()
    {
        QFETCH(QString, afm);
        QFETCH(bool, valid);
        QCOMPARE(PortalFormat::isValidAfm(afm), valid);
    }

    // Amounts use dots between thousands, a comma before exactly two decimals and a leading minus.
    void amountText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << 1234.56 << QStringLiteral("1.234,56");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0,00");
        QTest::newRow("millions") << 1000000.0 << QStringLiteral("1.000.000,00");
        QTest::newRow("negative") << -1000.5 << QStringLiteral("-1.000,50");
        QTest::newRow("small") << 7.05 << QStringLiteral("7,05");
    }

    void amountText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(PortalFormat::amount(value), text);
    }

    // All three hosts must be plain HTTP on loopback and still differ, which leaves only the port
    // to tell them apart.
    void threeHostsOnThreePorts()
    {
        const QStringList bases { m_portal.portalBase(), m_portal.loginBase(), m_portal.newLoginBase() };
        for (const QString &base : bases)
            QVERIFY2(base.startsWith(QLatin1String("http://127.0.0.1:")), qPrintable(base));
        QCOMPARE(QSet<QString>(bases.cbegin(), bases.cend()).size(), 3);
    }

    // Unfollowed, the portal must answer 302 to the login host with a service parameter, and the
    // form must carry the portal index as a value so the login can return there.
    void applicationSendsToTheLoginForm()
    {
        const Page redirect = m_client->get(portal(QStringLiteral("/webtax/incomefp/index.jsp")), false);
        QCOMPARE(redirect.status, 302);
        QVERIFY2(redirect.location.startsWith(m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp?service=")),
            qPrintable(redirect.location));

        const Page form = m_client->get(redirect.location);
        QCOMPARE(form.status, 200);
        const QString html = form.text();
        QVERIFY(html.contains(QLatin1String("<title>LoginPage</title>")));
        QVERIFY(html.contains(QLatin1String("id=\"username\"")));
        QVERIFY(html.contains(QLatin1String("id=\"password\"")));
        QVERIFY(html.contains(QLatin1String("<input type=\"submit\" name=\"btn_login\"")));
        QVERIFY2(
            html.contains(QStringLiteral("value=\"%1\"").arg(portal(QStringLiteral("/webtax/incomefp/index.jsp")))),
            qPrintable(html));
    }

    // Stops at the 303 to check its target, then follows by hand; the index redirects on to the
    // 2025 menu, the latest year. init() cleared the log, so this login must be the only attempt.
    void taxpayerLoginOpensTheApplication()
    {
        const SampleTaxpayer t = sample(0);
        const Page answer = m_client->post(m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp"),
            { { QStringLiteral("username"), t.username }, { QStringLiteral("password"), t.password },
                { QStringLiteral("service"), portal(QStringLiteral("/webtax/incomefp/index.jsp")) } },
            false);
        QCOMPARE(answer.status, 303);
        QCOMPARE(answer.location, portal(QStringLiteral("/webtax/incomefp/index.jsp")));

        // The session cookie of the login host is sent to the portal host as well.
        const Page index = m_client->get(answer.location);
        QCOMPARE(index.url.toString(), portal(QStringLiteral("/webtax/incomefp/year2025-income-menu.do")));
        QVERIFY(index.text().contains(QLatin1String("name=\"PB_EKKATH_PDF_SYZ\"")));
        QVERIFY(index.text().contains(QLatin1String("action=\"/webtax/incomefp/login.do\"")));
        QVERIFY(index.text().contains(t.afm));

        const QList<LoginAttempt> attempts = m_portal.state().loginAttempts();
        QCOMPARE(attempts.size(), 1);
        QCOMPARE(attempts.first().username, t.username);
        QVERIFY(attempts.first().accepted);
    }

    // Sends no service field. The attempt must be logged as refused and open no session, which the
    // 302 from a year page confirms.
    void wrongPasswordShowsTheFormAgain()
    {
        const Page answer = m_client->post(m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp"),
            { { QStringLiteral("username"), sample(0).username },
                { QStringLiteral("password"), QStringLiteral("wrong") } },
            false);
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.text().contains(QLatin1String("id=\"password\"")));
        QVERIFY(answer.text().contains(QStringLiteral("Λανθασμένο όνομα χρήστη ή κωδικός πρόσβασης.")));
        QVERIFY(!m_portal.state().loginAttempts().first().accepted);
        const Page year = m_client->get(portal(QStringLiteral("/webtax/incomefp/year2010-income-menu.do")), false);
        QCOMPARE(year.status, 302);
    }

    // A service on another host must be replaced by the portal index.
    void loginIgnoresAForeignServiceAddress()
    {
        const Page answer = m_client->post(m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp"),
            { { QStringLiteral("username"), sample(0).username }, { QStringLiteral("password"), sample(0).password },
                { QStringLiteral("service"), QStringLiteral("http://example.com/") } },
            false);
        QCOMPARE(answer.location, portal(QStringLiteral("/webtax/incomefp/index.jsp")));
    }

    // The chooser offers the early years and its form posts to the 2005 menu, which also serves
    // 2003 and 2004 through its YEAR parameter.
    void yearChooserOffersTheOldYears()
    {
        loginAsTaxpayer();
        const QString html = m_client->get(portal(QStringLiteral("/webtax/incomefp/login.do"))).text();
        QVERIFY(html.contains(QLatin1String("<select name=\"YEAR\" onchange=")));
        for (const char *year : { "<option>2003</option>", "<option>2004</option>", "<option>2005</option>" })
            QVERIFY(html.contains(QLatin1String(year)));
        QVERIFY(html.contains(QLatin1String("action=\"/webtax/incomefp/year2005-income-menu.do\"")));
        QVERIFY(html.contains(QLatin1String("name=\"PB_EKKATH_PDF_SYZ\"")));
    }

    // 2003 and 2004 are reached through the 2005 menu with YEAR, and the print address changes
    // with the year: a single page up to 2004, a frameset for 2005, the menu with print=E1 from
    // 2010 on.
    void yearPagesCarryTheirButtons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("printAddress");
        QTest::addColumn<QString>("selected");
        QTest::newRow("2003") << QStringLiteral("/webtax/incomefp/year2005-income-menu.do?YEAR=2003")
                              << QStringLiteral("/webtax/incomefp/Year_2003/income/e1/e1_print_mm.jsp")
                              << QStringLiteral("2003");
        QTest::newRow("2004") << QStringLiteral("/webtax/incomefp/year2005-income-menu.do?YEAR=2004")
                              << QStringLiteral("/webtax/incomefp/Year_2004/income/e1/e1_print_mm_2004.jsp")
                              << QStringLiteral("2004");
        QTest::newRow("2005 by default") << QStringLiteral("/webtax/incomefp/year2005-income-menu.do")
                                         << QStringLiteral(
                                                "/webtax/incomefp/Year_2005/income/e1/e1_print_frames_mm_2005.jsp")
                                         << QStringLiteral("2005");
        QTest::newRow("2010") << QStringLiteral("/webtax/incomefp/year2010-income-menu.do")
                              << QStringLiteral("/webtax/incomefp/year2010-income-menu.do?print=E1")
                              << QStringLiteral("2010");
        QTest::newRow("2016") << QStringLiteral("/webtax/incomefp/year2016-income-menu.do")
                              << QStringLiteral("/webtax/incomefp/year2016-income-menu.do?print=E1")
                              << QStringLiteral("2016");
    }

    // Without a fault the report button opens /reports/rwservlet in every row.
    void yearPagesCarryTheirButtons()
    {
        QFETCH(QString, path);
        QFETCH(QString, printAddress);
        QFETCH(QString, selected);
        loginAsTaxpayer();
        const Page page = m_client->get(portal(path));
        QCOMPARE(page.status, 200);
        const QString html = page.text();
        QVERIFY(html.contains(QLatin1String("<select name=\"YEAR\" onchange=")));
        QVERIFY2(html.contains(QStringLiteral("<option selected>%1</option>").arg(selected)), qPrintable(html));
        QVERIFY(html.contains(QLatin1String("name=\"PB_EKKATH_PDF_SYZ\"")));
        QVERIFY(html.contains(
            QStringLiteral("name=\"PBE1_PRINT\" value=\"Εκτύπωση Ε1\" onclick=\"window.open('%1'").arg(printAddress)));
        QVERIFY(html.contains(QStringLiteral(
            "name=\"PB_EKKATH_PDF\" value=\"Εκκαθαριστικό σημείωμα\" onclick=\"window.open('/reports/rwservlet?")));
    }

    // The closing quote in PB_EKKATH_PDF" keeps the check from matching PB_EKKATH_PDF_SYZ, which
    // this page may still carry.
    void yearWithoutReturnHasNoButtons()
    {
        loginAsTaxpayer(2); // no return of 2012
        const QString html = m_client->get(portal(QStringLiteral("/webtax/incomefp/year2012-income-menu.do"))).text();
        QVERIFY(html.contains(QLatin1String("name=\"YEAR\"")));
        QVERIFY(!html.contains(QLatin1String("PBE1_PRINT")));
        QVERIFY(!html.contains(QLatin1String("PB_EKKATH_PDF\"")));
    }

    // 2004 is served only through the 2005 menu's YEAR parameter, and 2026 lies past LastYear.
    void yearsOutsideTheApplicationAreMissing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("2004 page") << QStringLiteral("/webtax/incomefp/year2004-income-menu.do");
        QTest::newRow("2026 page") << QStringLiteral("/webtax/incomefp/year2026-income-menu.do");
        QTest::newRow("unknown") << QStringLiteral("/webtax/incomefp/nothing.do");
    }

    void yearsOutsideTheApplicationAreMissing()
    {
        QFETCH(QString, path);
        loginAsTaxpayer();
        QCOMPARE(m_client->get(portal(path)).status, 404);
    }

    void printPagesHoldTheReturn_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("paths");
        // For 2005 the three frame pages are fetched instead of the frameset, because only they
        // hold the fields.
        const QString base = QStringLiteral("/webtax/incomefp/Year_2005/income/e1/e1_print_part_mm_2005.jsp?part=");
        QTest::newRow("2003") << 2003 << QStringList { PortalPages::printAddress(2003) };
        QTest::newRow("2004") << 2004 << QStringList { PortalPages::printAddress(2004) };
        QTest::newRow("2005 in frames") << 2005
                                        << QStringList { base + QLatin1Char('1'), base + QLatin1Char('2'),
                                               base + QLatin1Char('3') };
        QTest::newRow("2010") << 2010 << QStringList { PortalPages::printAddress(2010) };
        QTest::newRow("2013") << 2013 << QStringList { PortalPages::printAddress(2013) };
    }

    // Concatenates the fetched pages and checks each amount of the first sample's return for that
    // year in its n<code> field, formatted by PortalFormat::amount; e.g. the area 95 under 211
    // must read 95,00.
    void printPagesHoldTheReturn()
    {
        QFETCH(int, year);
        QFETCH(QStringList, paths);
        loginAsTaxpayer();
        QString html;
        for (const QString &path : paths) {
            const Page page = m_client->get(portal(path));
            QCOMPARE(page.status, 200);
            html += page.text();
        }
        // Only a single-page print carries the print title; the frame parts are checked without
        // it.
        if (paths.size() == 1)
            QVERIFY(html.contains(QStringLiteral("<title>%1</title>").arg(PortalPages::PrintTitle)));
        const YearReturn figures = sample(0).returns.value(year);
        for (auto it = figures.amounts.cbegin(); it != figures.amounts.cend(); ++it)
            QCOMPARE(fieldValue(html, QStringLiteral("n%1").arg(it.key())), PortalFormat::amount(it.value()));
        // No sample return has a 303 figure, so the field must be present with an empty value
        // rather than missing.
        QCOMPARE(fieldValue(html, QStringLiteral("n303")), QString());
        QVERIFY(html.contains(QLatin1String("name=\"n901\"")));
        QVERIFY(html.contains(QLatin1String("name=\"nomos\"")));
        QVERIFY(html.contains(QLatin1String("type=\"checkbox\" name=\"n241\" onclick")));
        // The first sample's profile ticks the box, which makeReturn applies only from 2011, so
        // box 240 must be checked from that year and unchecked before.
        QCOMPARE(html.contains(QLatin1String("type=\"checkbox\" name=\"n240\" checked")), year >= 2011);
    }

    void printFramesetHasThreeFrames()
    {
        loginAsTaxpayer();
        // Only the frameset itself carries the print title and the three frame tags.
        const QString html = m_client->get(portal(PortalPages::printAddress(2005))).text();
        QVERIFY(html.contains(QStringLiteral("<title>%1</title>").arg(PortalPages::PrintTitle)));
        QCOMPARE(html.count(QLatin1String("<frame ")), 3);
        // The field the reader waits for is in the third frame only.
        QVERIFY(
            m_client
                ->get(portal(QStringLiteral("/webtax/incomefp/Year_2005/income/e1/e1_print_part_mm_2005.jsp?part=3")))
                .text()
                .contains(QLatin1String("name=\"n901\"")));
        QVERIFY(
            !m_client
                 ->get(portal(QStringLiteral("/webtax/incomefp/Year_2005/income/e1/e1_print_part_mm_2005.jsp?part=1")))
                 .text()
                 .contains(QLatin1String("name=\"n901\"")));
    }

    void reportIsAPdfWithTheTaxNumberAndTokens_data()
    {
        QTest::addColumn<QString>("path");
        // The same report must come from the rwservlet address and from the menuPrint address.
        QTest::newRow("rwservlet") << PortalPages::reportAddress(2016, false);
        QTest::newRow("menuPrint") << PortalPages::reportAddress(2016, true);
    }

    // Tokens are the code padded to three digits, a colon and the amount; for 2016 the first
    // sample's salary gives 18000.40 × 1.455 → 301: 26.190,58, and the house bought that year
    // gives 719: 120.000,00.
    void reportIsAPdfWithTheTaxNumberAndTokens()
    {
        QFETCH(QString, path);
        loginAsTaxpayer();
        const Page page = m_client->get(portal(path));
        QCOMPARE(page.status, 200);
        QCOMPARE(page.contentType, QByteArrayLiteral("application/pdf"));
        QVERIFY(page.body.startsWith("%PDF-"));
        const QString text = pdfText(page.body);
        const SampleTaxpayer t = sample(0);
        QVERIFY2(text.contains(t.afm), qPrintable(text));
        // The first sample is married, so the spouse's number must be printed as well.
        QVERIFY(text.contains(t.spouseAfm));
        const YearReturn figures = t.returns.value(2016);
        for (auto it = figures.amounts.cbegin(); it != figures.amounts.cend(); ++it) {
            const QString token
                = QStringLiteral("%1: %2").arg(it.key(), 3, 10, QLatin1Char('0')).arg(PortalFormat::amount(it.value()));
            QVERIFY2(text.contains(token), qPrintable(token + QStringLiteral(" in\n") + text));
        }
    }

    void reportLinesKeepTokensApart()
    {
        YearReturn figures;
        // Code 13 must be padded to 013; three tokens share a line while 781 stands on a line of
        // its own.
        figures.amounts = { { 13, 5 }, { 301, 1234.56 }, { 302, 10 }, { 781, 99.9 } };
        const QStringList lines
            = AssessmentReport(QStringLiteral("045812347"), QStringLiteral("Χ"), 2016, figures).lines();
        QVERIFY(lines.contains(QStringLiteral("013: 5,00 301: 1.234,56 302: 10,00")));
        QVERIFY(lines.contains(QStringLiteral("781: 99,90")));
        // Only the code tokens have three digits before a colon.
        const QRegularExpression token(QStringLiteral("(\\d{3}):"));
        int tokens = 0;
        for (const QString &line : lines) {
            for (auto it = token.globalMatch(line); it.hasNext(); it.next())
                ++tokens;
        }
        // The pattern also matches the last three digits of any longer number followed by a colon,
        // so exactly four matches means no other text on the lines, such as a year or tax number,
        // ends in digits and a colon.
        QCOMPARE(tokens, 4);
    }

    // The accountant's start page leads to selectTaxpayer.do, where the client's tax number is
    // posted in the username field.
    void accountantChoosesAClient()
    {
        const SampleAccountant a = SampleTaxpayers::accountant();
        loginAs(a.username, a.password);
        const QString start = m_client->get(portal(QStringLiteral("/webtax/incomefp/index.jsp"))).text();
        QVERIFY(start.contains(QLatin1String("action=\"/webtax/incomefp/selectTaxpayer.do\"")));

        const QString clientPage = m_client->get(portal(QStringLiteral("/webtax/incomefp/selectTaxpayer.do"))).text();
        QVERIFY(clientPage.contains(QLatin1String("<input type=\"text\" name=\"username\"")));
        QVERIFY(clientPage.contains(QLatin1String("<input type=\"submit\" name=\"PBIn\"")));

        const SampleTaxpayer client = sample(1);
        const Page chosen = m_client->post(portal(QStringLiteral("/webtax/incomefp/selectTaxpayer.do")),
            { { QStringLiteral("username"), client.afm }, { QStringLiteral("PBIn"), QStringLiteral("Είσοδος") } },
            false);
        // A 303 to the chooser means the client is now the session's taxpayer; later pages, a year
        // menu included, must show the client's number.
        QCOMPARE(chosen.status, 303);
        QCOMPARE(chosen.location, portal(QStringLiteral("/webtax/incomefp/login.do")));
        QVERIFY(m_client->get(chosen.location).text().contains(client.afm));
        QVERIFY(m_client->get(portal(QStringLiteral("/webtax/incomefp/year2016-income-menu.do")))
                    .text()
                    .contains(client.afm));
    }

    // Sample 3 is the taxpayer the accountant is not authorised for. The refusal comes as a 200
    // page, and with no client chosen login.do still redirects.
    void accountantIsRefusedAStranger()
    {
        const SampleAccountant a = SampleTaxpayers::accountant();
        loginAs(a.username, a.password);
        const QString notClient = sample(3).afm;
        QVERIFY(!a.clientAfms.contains(notClient));
        const Page refused = m_client->post(portal(QStringLiteral("/webtax/incomefp/selectTaxpayer.do")),
            { { QStringLiteral("username"), notClient } }, false);
        QCOMPARE(refused.status, 200);
        QVERIFY(refused.text().contains(QStringLiteral("Δεν έχετε εξουσιοδότηση")));
        QCOMPARE(m_client->get(portal(QStringLiteral("/webtax/incomefp/login.do")), false).status, 302);
    }

    // An office of clients in one session: the client page is reached again after
    // each client; under unauthorised-client the second client is refused and the
    // session goes on with the next.
    void officeServesManyClientsInOneSession_data()
    {
        QTest::addColumn<bool>("unauthorised");
        QTest::newRow("every client authorised") << false;
        QTest::newRow("the second refused") << true;
    }

    void officeServesManyClientsInOneSession()
    {
        QFETCH(bool, unauthorised);
        // An office of six: the three authorised samples plus made-up clients 1 to 3, all with
        // valid, distinct numbers.
        const QList<SampleTaxpayer> office = SampleTaxpayers::office(6);
        QStringList afms;
        for (const SampleTaxpayer &client : office) {
            QVERIFY2(PortalFormat::isValidAfm(client.afm), qPrintable(client.afm));
            afms << client.afm;
        }
        QCOMPARE(QSet<QString>(afms.cbegin(), afms.cend()).size(), afms.size());
        // The portal gets withOffice(6) and officeAccountant(6) so every client is known and
        // authorised; only the fault can refuse one.
        m_portal.state().setTaxpayers(SampleTaxpayers::withOffice(6));
        const SampleAccountant a = SampleTaxpayers::officeAccountant(6);
        m_portal.state().setAccountant(a);
        // The flag decides whether the fault is on for this row, so both rows set it.
        m_portal.setFault(PortalFault::UnauthorisedClient, unauthorised);
        loginAs(a.username, a.password);
        for (int i = 0; i < office.size(); ++i) {
            const QString clientPage
                = m_client->get(portal(QStringLiteral("/webtax/incomefp/selectTaxpayer.do"))).text();
            QVERIFY(clientPage.contains(QLatin1String("name=\"PBIn\"")));
            const Page chosen = m_client->post(portal(QStringLiteral("/webtax/incomefp/selectTaxpayer.do")),
                { { QStringLiteral("username"), afms.at(i) } }, false);
            // Under the fault only the client at index 1 is refused; the loop skips its page check
            // and goes on with the next.
            if (unauthorised && i == 1) {
                QCOMPARE(chosen.status, 200);
                QVERIFY(chosen.text().contains(
                    QStringLiteral("Δεν έχετε εξουσιοδότηση για τον Α.Φ.Μ. %1").arg(afms.at(i))));
                continue;
            }
            QCOMPARE(chosen.status, 303);
            QVERIFY(m_client->get(portal(QStringLiteral("/webtax/incomefp/year2016-income-menu.do")))
                        .text()
                        .contains(afms.at(i)));
        }
        // One login serves the whole office, and clientChoices must list every posted number in
        // order, the refused one included.
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QCOMPARE(m_portal.state().clientChoices(), afms);
    }

    void logoutEndsTheSession_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("landing");
        // Landing is written host:path; the row with -1 sets no fault and expects the older login
        // form.
        QTest::newRow("older login") << -1 << QStringLiteral("login:/mylogin/login.jsp");
        QTest::newRow("newer login") << int(PortalFault::LogoutToNewerLogin)
                                     << QStringLiteral("newlogin:/mylogin/pages/login.jsp");
        QTest::newRow("home page") << int(PortalFault::LogoutToHomePage)
                                   << QStringLiteral("portal:/taxisnet/mytaxisnet/protected/home.htm");
    }

    void logoutEndsTheSession()
    {
        QFETCH(int, fault);
        QFETCH(QString, landing);
        if (fault >= 0)
            m_portal.setFault(PortalFault(fault));
        loginAsTaxpayer();
        QCOMPARE(m_portal.state().openSessionCount() > 0, true);
        const Page logout = m_client->get(portal(QStringLiteral("/webtax/incomefp/logout.do")), false);
        QCOMPARE(logout.status, 302);
        // The part before the first colon picks the base; section(':', 1) keeps everything after
        // it as the path.
        const QString host = landing.section(QLatin1Char(':'), 0, 0);
        const QString base = host == QLatin1String("login") ? m_portal.loginBase()
            : host == QLatin1String("newlogin")             ? m_portal.newLoginBase()
                                                            : m_portal.portalBase();
        QCOMPARE(logout.location, base + landing.section(QLatin1Char(':'), 1));
        const Page landed = m_client->get(logout.location);
        QCOMPARE(landed.status, 200);
        if (host == QLatin1String("login"))
            QVERIFY(landed.text().contains(QLatin1String("id=\"username\"")));
        // After logout a year page must send to the login again.
        QCOMPARE(m_client->get(portal(QStringLiteral("/webtax/incomefp/year2010-income-menu.do")), false).status, 302);
    }

    // Each fault changes what one page serves.
    void faultsChangeThePages_data()
    {
        // who names the login done before the fetch, empty for none, and a path starting with
        // login: is on the login host. The absent text must appear before the fault is set, so
        // each row shows the fault removing it.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("absent");
        const QString login = QStringLiteral("login:/mylogin/login.jsp");
        const QString year2016 = QStringLiteral("/webtax/incomefp/year2016-income-menu.do");
        QTest::newRow("no login button") << int(PortalFault::NoLoginButton) << QString() << login
                                         << QStringLiteral("id=\"password\"") << QStringLiteral("btn_login");
        QTest::newRow("mixed-case button")
            << int(PortalFault::LoginButtonMixedCase) << QString() << login
            << QStringLiteral("<input type=\"Submit\" name=\"btn_login\"") << QStringLiteral("type=\"submit\"");
        QTest::newRow("no application button")
            << int(PortalFault::NoApplicationButton) << QStringLiteral("taxpayer") << year2016
            << QStringLiteral("PBE1_PRINT") << QStringLiteral("PB_EKKATH_PDF_SYZ");
        QTest::newRow("no client field") << int(PortalFault::NoClientField) << QStringLiteral("accountant")
                                         << QStringLiteral("/webtax/incomefp/selectTaxpayer.do")
                                         << QStringLiteral("name=\"PBIn\"") << QStringLiteral("name=\"username\"");
        QTest::newRow("no client button") << int(PortalFault::NoClientButton) << QStringLiteral("accountant")
                                          << QStringLiteral("/webtax/incomefp/selectTaxpayer.do")
                                          << QStringLiteral("name=\"username\"") << QStringLiteral("PBIn");
        QTest::newRow("no year select, year page")
            << int(PortalFault::NoYearSelect) << QStringLiteral("taxpayer") << year2016 << QStringLiteral("PBE1_PRINT")
            << QStringLiteral("name=\"YEAR\"");
        QTest::newRow("no year select, chooser")
            << int(PortalFault::NoYearSelect) << QStringLiteral("taxpayer")
            << QStringLiteral("/webtax/incomefp/login.do") << QStringLiteral("PB_EKKATH_PDF_SYZ")
            << QStringLiteral("name=\"YEAR\"");
        QTest::newRow("no print button") << int(PortalFault::NoPrintButton) << QStringLiteral("taxpayer") << year2016
                                         << QStringLiteral("PB_EKKATH_PDF\"") << QStringLiteral("PBE1_PRINT");
        QTest::newRow("no report button") << int(PortalFault::NoReportButton) << QStringLiteral("taxpayer") << year2016
                                          << QStringLiteral("PBE1_PRINT") << QStringLiteral("PB_EKKATH_PDF\"");
        QTest::newRow("no report window")
            << int(PortalFault::NoReportWindow) << QStringLiteral("taxpayer") << year2016
            << QStringLiteral("name=\"PB_EKKATH_PDF\"") << QStringLiteral("/reports/rwservlet");
        QTest::newRow("report at menuPrint")
            << int(PortalFault::ReportAtMenuPrintAddress) << QStringLiteral("taxpayer") << year2016
            << QStringLiteral("window.open('/webtax/incomefp/year2016-income-menuPrint.do'")
            << QStringLiteral("/reports/rwservlet");
        QTest::newRow("no print fields") << int(PortalFault::NoPrintFields) << QStringLiteral("taxpayer")
                                         << PortalPages::printAddress(2010) << QStringLiteral("name=\"nomos\"")
                                         << QStringLiteral("n901");
    }

    void faultsChangeThePages()
    {
        QFETCH(int, fault);
        QFETCH(QString, who);
        QFETCH(QString, path);
        QFETCH(QString, present);
        QFETCH(QString, absent);
        if (who == QLatin1String("taxpayer"))
            loginAsTaxpayer();
        else if (who == QLatin1String("accountant"))
            loginAs(SampleTaxpayers::accountant().username, SampleTaxpayers::accountant().password);
        // mid(6) drops the six characters of "login:".
        const QString address
            = path.startsWith(QLatin1String("login:")) ? m_portal.loginBase() + path.mid(6) : portal(path);

        const QString before = m_client->get(address).text();
        QVERIFY2(before.contains(absent), qPrintable(before));
        // The fault is set between two fetches of the same page in the same session.
        m_portal.setFault(PortalFault(fault));
        const QString after = m_client->get(address).text();
        QVERIFY2(after.contains(present), qPrintable(after));
        QVERIFY2(!after.contains(absent), qPrintable(after));
    }

    // Redirects are followed, so seeing the password field again means the right credentials were
    // refused; no session may be left open.
    void rejectPasswordRefusesEvenTheRightOne()
    {
        m_portal.setFault(PortalFault::RejectPassword);
        const Page answer = m_client->post(m_portal.loginBase() + QStringLiteral("/mylogin/login.jsp"),
            { { QStringLiteral("username"), sample(0).username }, { QStringLiteral("password"), sample(0).password } });
        QVERIFY(answer.text().contains(QLatin1String("id=\"password\"")));
        QCOMPARE(m_portal.state().openSessionCount(), 0);
    }

    // Both the redirect and the login post use the newer host; the landing page must show the
    // second sample's number and the only logged attempt must record that host.
    void newerLoginFormIsOnTheNewerHost()
    {
        m_portal.setFault(PortalFault::NewerLoginForm);
        const Page redirect = m_client->get(portal(QStringLiteral("/webtax/incomefp/index.jsp")), false);
        QVERIFY2(
            redirect.location.startsWith(m_portal.newLoginBase() + QStringLiteral("/mylogin/pages/login.jsp?service=")),
            qPrintable(redirect.location));
        const Page form = m_client->get(redirect.location);
        QVERIFY(form.text().contains(QLatin1String("id=\"password\"")));
        // The newer form logs in too, for a person trying the portal by hand.
        const Page answer = m_client->post(m_portal.newLoginBase() + QStringLiteral("/mylogin/pages/login.jsp"),
            { { QStringLiteral("username"), sample(1).username }, { QStringLiteral("password"), sample(1).password } });
        QVERIFY(answer.text().contains(sample(1).afm));
        QCOMPARE(m_portal.state().loginAttempts().first().host, PortalHost::NewLogin);
    }

    // The report must show the stranger's number in place of the taxpayer's own.
    void reportOfAnotherTaxNumber()
    {
        m_portal.setFault(PortalFault::ReportOfAnotherAfm);
        loginAsTaxpayer();
        const QString text = pdfText(m_client->get(portal(PortalPages::reportAddress(2016, false))).body);
        QVERIFY(text.contains(SampleTaxpayers::strangerAfm()));
        QVERIFY(!text.contains(sample(0).afm));
    }

    // setReturn must refuse an unknown tax number. The replacement holds an explicit zero, which
    // still prints as 0,00, while a code it lacks, such as 851, prints empty; after removeReturn
    // the print page answers 404.
    void changedReturnIsServed()
    {
        YearReturn figures;
        figures.amounts = { { 301, 1234.56 }, { 302, 0 } };
        figures.tickedBoxes = { 702 };
        QVERIFY(m_portal.state().setReturn(sample(0).afm, 2010, figures));
        QVERIFY(!m_portal.state().setReturn(QStringLiteral("000000000"), 2010, figures));
        loginAsTaxpayer();
        const QString html = m_client->get(portal(PortalPages::printAddress(2010))).text();
        QCOMPARE(fieldValue(html, QStringLiteral("n301")), QStringLiteral("1.234,56"));
        QCOMPARE(fieldValue(html, QStringLiteral("n302")), QStringLiteral("0,00"));
        QCOMPARE(fieldValue(html, QStringLiteral("n851")), QString());
        QVERIFY(html.contains(QLatin1String("type=\"checkbox\" name=\"n702\" checked")));

        QVERIFY(m_portal.state().removeReturn(sample(0).afm, 2010));
        QCOMPARE(m_client->get(portal(PortalPages::printAddress(2010))).status, 404);
    }

    // The delay is 700 ms and 50 ms are allowed for timer granularity; requestCount shows the page
    // was asked for exactly once.
    void slowPageAnswersLate()
    {
        loginAsTaxpayer();
        m_portal.setSlowPage(QStringLiteral("year2010-income-menu.do"), 700);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(m_client->get(portal(QStringLiteral("/webtax/incomefp/year2010-income-menu.do"))).status, 200);
        QVERIFY(timer.elapsed() >= 650);
        QCOMPARE(m_portal.requestCount(QStringLiteral("year2010-income-menu.do")), 1);
    }

    // Like a real server's: the frames of a frameset, asked for together, arrive
    // together instead of one slow page after another.
    void slowPagesDoNotHoldUpEachOther()
    {
        const int slowMs = 1500;
        // The pattern _print_part_ matches all three frame pages.
        m_portal.setSlowPage(QStringLiteral("_print_part_"), slowMs);
        // A separate manager without cookies: no session is set up, since only the timing matters
        // and any status above zero is accepted.
        QNetworkAccessManager network;
        QList<QNetworkReply *> replies;
        QElapsedTimer timer;
        timer.start();
        for (const char *part : { "1", "2", "3" }) {
            QNetworkRequest request(QUrl(portal(QStringLiteral("/webtax/incomefp/Year_2005/income/e1/"
                                                               "e1_print_part_mm_2005.jsp?part=")
                + QLatin1String(part))));
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
            // All three requests are sent before any is awaited.
            replies.append(network.get(request));
        }
        for (QNetworkReply *reply : std::as_const(replies)) {
            if (!reply->isFinished())
                QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 4 * slowMs));
            QVERIFY(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0);
            reply->deleteLater();
        }
        // At least one full delay must pass, less 50 ms of tolerance.
        QVERIFY(timer.elapsed() >= slowMs - 50);
        // One after another they would take three times as long.
        QVERIFY(timer.elapsed() < 2 * slowMs);
    }

    // Each kind of protected page, asked for without a cookie, must redirect to the login host.
    void pagesWithoutASessionSendToTheLogin_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("year page") << QStringLiteral("/webtax/incomefp/year2016-income-menu.do");
        QTest::newRow("print page") << PortalPages::printAddress(2003);
        QTest::newRow("report") << PortalPages::reportAddress(2016, false);
        QTest::newRow("client page") << QStringLiteral("/webtax/incomefp/selectTaxpayer.do");
    }

    void pagesWithoutASessionSendToTheLogin()
    {
        QFETCH(QString, path);
        const Page page = m_client->get(portal(path), false);
        QCOMPARE(page.status, 302);
        QVERIFY(page.location.startsWith(m_portal.loginBase()));
    }

    // TESTPORTAL_PATH comes from the build. The executable writes its bases as KEY=value lines,
    // and since QMap sorts its keys the expected list is alphabetical. The fault given on the
    // command line must show on the login form it serves.
    void executableServesAndWritesItsBases()
    {
        QTemporaryDir dir;
        const QString basesFile = dir.filePath(QStringLiteral("bases.env"));
        QProcess process;
        process.start(QStringLiteral(TESTPORTAL_PATH),
            { QStringLiteral("--bases-file"), basesFile, QStringLiteral("--fault"),
                QStringLiteral("no-login-button") });
        QVERIFY(process.waitForStarted());
        // The file appearing shows the servers are up; up to 20 s are allowed.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(basesFile), 20000);
        QFile file(basesFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QMap<QString, QString> bases;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.contains('='))
                bases.insert(QString::fromLatin1(line.left(line.indexOf('='))),
                    QString::fromLatin1(line.mid(line.indexOf('=') + 1)));
        }
        QCOMPARE(bases.keys(),
            (QStringList { QStringLiteral("LOGIN_BASE"), QStringLiteral("NEWLOGIN_BASE"), QStringLiteral("PORTAL_BASE"),
                QStringLiteral("UPDATE_BASE") }));
        // The update base must equal the portal base.
        QCOMPARE(bases.value(QStringLiteral("UPDATE_BASE")), bases.value(QStringLiteral("PORTAL_BASE")));
        const Page form
            = m_client->get(bases.value(QStringLiteral("PORTAL_BASE")) + QStringLiteral("/webtax/incomefp/index.jsp"));
        QVERIFY(form.url.toString().startsWith(bases.value(QStringLiteral("LOGIN_BASE"))));
        QVERIFY(form.text().contains(QLatin1String("id=\"password\"")));
        QVERIFY(!form.text().contains(QLatin1String("btn_login")));
        // If an earlier check fails, QProcess's destructor kills the child instead.
        process.terminate();
        QVERIFY(process.waitForFinished(10000));
    }

    // An unknown fault name must end the executable with exit code 2 and name the fault on stderr.
    void executableRefusesAnUnknownFault()
    {
        QProcess process;
        process.start(QStringLiteral(TESTPORTAL_PATH), { QStringLiteral("--fault"), QStringLiteral("no-such-thing") });
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QLatin1String("no-such-thing")));
    }
};

QTEST_MAIN(TestLocalPortal)
#include "TestLocalPortal.moc"
