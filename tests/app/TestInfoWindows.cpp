/*
 * Drives the about box, the promo window and the external-page commands through real widgets.
 * ModalCloser handles each modal window while the code that opened it waits, and counts the
 * windows it has seen. QueuedDialogs collects the messages meant for the user. UpdateServiceStub
 * serves the promo page, ExternalBrowser::Override or FakeXdgOpen stands in for the browser, and a
 * fresh WorkingFolder per test holds the promo marker file.
 */
#include "app/ui/AboutDialog.h"
#include "app/ui/InfoCommands.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PromoDialog.h"
#include "base/AppContext.h"
#include "support/FakeXdgOpen.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/UpdateServiceStub.h"
#include "support/WorkingFolder.h"
#include "widgets/ExternalBrowser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QTest>
#include <QWebEngineView>
#include <memory>

namespace {

// Served by the stub as the promo page. Its title is what the loaded web view is expected to
// report.
const QByteArray PromoHtml(
    "<html><head><meta charset=\"utf-8\"><title>Νέα του ΠΟΡΙΣΤΡΑ</title></head><body>promo</body></html>");

// Writes the marker by a relative name, and the tests check it by the same name. Only whether the
// file exists matters, never what it holds.
void createPromoMarker()
{
    QFile marker(QStringLiteral("editorial26.ini"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.write("any content");
}

} // namespace

// The about box, the promo window and the maker's pages opened in the default browser.
class TestInfoWindows : public QObject
{
    Q_OBJECT

private:
    // Set up anew in init() and dropped in cleanup(), so no marker file carries over from one test
    // to the next.
    std::unique_ptr<WorkingFolder> m_dir;

private slots:
    void init()
    {
        m_dir = std::make_unique<WorkingFolder>();
        QVERIFY(m_dir->isValid());
    }

    void cleanup() { m_dir.reset(); }

    void aboutBox()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.prepareMainWindow();
        QString title, titleLabel;
        QStringList texts;
        // trigger() does not return until this callback has closed the dialog. The title and every
        // label text are copied here because the checks after it run once the dialog is gone.
        ModalCloser closer([&](QWidget *modal) {
            title = modal->windowTitle();
            titleLabel = modal->findChild<QLabel *>(QStringLiteral("titleLabel"))->text();
            for (QLabel *label : modal->findChildren<QLabel *>())
                texts.append(label->text());
            auto *close = modal->findChild<QPushButton *>(QStringLiteral("closeButton"));
            texts.append(close->text());
            close->click();
        });
        QAction *item = main.findChild<QAction *>(QStringLiteral("aboutAction"));
        QCOMPARE(item->text(), QStringLiteral("Πληροφορίες για το ΠΟΡΙΣΤΡΑ"));
        item->trigger();
        QCOMPARE(closer.seen(), 1);
        QCOMPARE(title, QStringLiteral("Πληροφορίες για το ΠΟΡΙΣΤΡΑ 2026 (ver 01.01)"));
        QCOMPARE(titleLabel, QStringLiteral("ΠΟΡΙΣΤΡΑ 2026 (ver 01.01)"));
        QVERIFY(texts.contains(QStringLiteral("Στοιχεία επικοινωνίας :")));
        QVERIFY(texts.contains(QStringLiteral("Κλείσιμο")));

        // A second dialog built directly, with no modal loop, to check how the heading is
        // formatted.
        AboutDialog about;
        const QLabel *heading = about.findChild<QLabel *>(QStringLiteral("titleLabel"));
        QVERIFY(heading->font().bold());
        QVERIFY(heading->wordWrap());
        QVERIFY(heading->alignment().testFlag(Qt::AlignHCenter));
    }

    void promoPageIsLoadedFromTheService()
    {
        UpdateServiceStub service;
        service.answer("editorial.html", PromoHtml);
        // The page address is built from the stub's own base address, so the request reaches the
        // stub.
        const QUrl page(service.baseAddress() + QStringLiteral("/versions/KEROVAN2026/editorial.html"));
        PromoDialog window(page);
        QCOMPARE(window.windowTitle(), QStringLiteral("ΠΟΡΙΣΤΡΑ 2026 (ver 01.01)"));
        QCOMPARE(window.dontShowAgain()->text(), QStringLiteral("Να μην εμφανιστεί ξανά αυτό το μήνυμα"));
        QVERIFY(window.dontShowAgain()->font().bold());
        QVERIFY(!window.dontShowAgain()->isChecked());
        QCOMPARE(window.closeButton()->text(), QStringLiteral("Έξοδος"));
        QSignalSpy loaded(window.browser(), &QWebEngineView::loadFinished);
        window.show();
        // loadFinished may fire before wait() starts. A signal already caught by the spy passes as
        // well.
        QVERIFY(loaded.wait(30000) || !loaded.isEmpty());
        QCOMPARE(loaded.constFirst().constFirst().toBool(), true);
        QCOMPARE(window.browser()->url(), page);
        QTRY_COMPARE(window.browser()->title(), QStringLiteral("Νέα του ΠΟΡΙΣΤΡΑ"));
        // The stub must have been asked for exactly one name, the promo page.
        QCOMPARE(service.askedNames(), QList<QByteArray> { "editorial.html" });
    }

    void promoMarker_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Έξοδος, ticked") << true << QStringLiteral("button") << true;
        QTest::newRow("Έξοδος, not ticked") << false << QStringLiteral("button") << false;
        QTest::newRow("Esc, ticked") << true << QStringLiteral("escape") << true;
        QTest::newRow("Esc, not ticked") << false << QStringLiteral("escape") << false;
        // Closing the window, rather than using the button or Esc, keeps the marker even when the
        // box is ticked.
        QTest::newRow("window closed, ticked") << true << QStringLiteral("close") << false;
    }

    // The promo marker goes only when the box is ticked and the window is left with
    // "Έξοδος" or Esc.
    void promoMarker()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, how);
        QFETCH(bool, deleted);
        createPromoMarker();
        UpdateServiceStub service;
        service.answer("editorial.html", PromoHtml);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        // Points the promo address at the stub so that showPromo loads its page from there.
        context.hosts.updateBase = service.baseAddress();
        QString title;
        ModalCloser closer([&](QWidget *modal) {
            auto *pro = qobject_cast<PromoDialog *>(modal);
            QVERIFY(pro);
            title = pro->windowTitle();
            pro->dontShowAgain()->setChecked(ticked);
            if (how == QLatin1String("button"))
                pro->closeButton()->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(pro, Qt::Key_Escape);
            else
                pro->close();
        });
        MainCommands::showPromo(nullptr, context);
        QCOMPARE(closer.seen(), 1);
        QCOMPARE(title, QStringLiteral("ΠΟΡΙΣΤΡΑ 2026 (ver 01.01)"));
        // The marker must be gone only in the rows marked deleted, which are the ticked rows left
        // by button or Esc.
        QCOMPARE(QFileInfo::exists(QStringLiteral("editorial26.ini")), !deleted);
    }

    void promoShownOnceWhenTheMainWindowFirstBecomesActive()
    {
        createPromoMarker();
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.prepareMainWindow();
        QUrl shown;
        ModalCloser closer([&](QWidget *modal) {
            auto *pro = qobject_cast<PromoDialog *>(modal);
            QVERIFY(pro);
            shown = pro->browser()->url();
            pro->closeButton()->click();
        });
        main.show();
        // Making the window active is what brings up the promo. QTRY waits for the closer because
        // the promo arrives later, from the event loop.
        QApplication::setActiveWindow(&main);
        QTRY_COMPARE(closer.seen(), 1);
        QCOMPARE(shown, QUrl(context.hosts.updateBase + QStringLiteral("/versions/KEROVAN2026/editorial.html")));
        // The box was never ticked, so the marker stays.
        QVERIFY(QFileInfo::exists(QStringLiteral("editorial26.ini")));
        // Deactivating and then activating again, followed by a short wait, gives a second showing
        // the chance to happen. The count must still be one.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&main);
        QTest::qWait(200);
        QCOMPARE(closer.seen(), 1);
    }

    void helpAndHomePageOpenInTheBrowser()
    {
        QList<QUrl> opened;
        // Records each address and reports success, so no message should reach the user.
        ExternalBrowser::Override recorder([&](const QUrl &url) {
            opened.append(url);
            return true;
        });
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        context.hosts.updateBase = QStringLiteral("http://127.0.0.1:9");
        MainWindow main(context);
        main.show();
        main.findChild<QAction *>(QStringLiteral("helpAction"))->trigger();
        QWidget *logo = main.findChild<QWidget *>(QStringLiteral("logo"));
        QVERIFY(logo);
        QTest::mouseClick(logo, Qt::LeftButton);
        // The help page comes first and the logo's page second, matching the order of the two
        // actions. The home page is the update base with a slash added.
        QCOMPARE(opened,
            (QList<QUrl> { QUrl(QStringLiteral("http://127.0.0.1:9/apps_extras/KEROVAN2026/dt_help.html")),
                QUrl(QStringLiteral("http://127.0.0.1:9/")) }));
        QCOMPARE(logo->toolTip(), QStringLiteral("Επίσκεψη στην ιστοσελίδα μας"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // No browser for the address: the user is told, with the address to copy.
    void pageThatNoBrowserOpensIsReported()
    {
        // Every open fails, so each command must queue a message that carries its address.
        ExternalBrowser::Override failing([](const QUrl &) { return false; });
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        context.hosts.updateBase = QStringLiteral("http://127.0.0.1:9");
        MainCommands::openHelp(context);
        MainCommands::openHomePage(context);
        QCOMPARE(dialogs.messages,
            (QStringList { ExternalBrowser::notOpenedMessage(
                               QUrl(QStringLiteral("http://127.0.0.1:9/apps_extras/KEROVAN2026/dt_help.html"))),
                ExternalBrowser::notOpenedMessage(QUrl(QStringLiteral("http://127.0.0.1:9/"))) }));
        QVERIFY(dialogs.messages.first().startsWith(QStringLiteral("Δεν ήταν δυνατό να ανοίξει η σελίδα")));
        // The message ends with a newline and the full address, so the user can copy it.
        QVERIFY(dialogs.messages.first().endsWith(
            QStringLiteral("\nhttp://127.0.0.1:9/apps_extras/KEROVAN2026/dt_help.html")));
    }

    // The desktop's own way: xdg-open that finds no browser is reported when it ends.
    void desktopThatFindsNoBrowserIsReported()
    {
        FakeXdgOpen xdgOpen(3);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        context.hosts.updateBase = QStringLiteral("http://127.0.0.1:9");
        MainCommands::openHomePage(context);
        // The failure shows up only when the fake xdg-open ends, after the call has returned. The
        // test waits up to 10 seconds for the one message.
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), 1, 10000);
        QCOMPARE(
            dialogs.messages.first(), ExternalBrowser::notOpenedMessage(QUrl(QStringLiteral("http://127.0.0.1:9/"))));
        QCOMPARE(xdgOpen.opened(), QStringLiteral("http://127.0.0.1:9/"));
    }

    // The promo page opens at a readable size (the web view asks for none of its own).
    void promoWindowOpensReadable()
    {
        PromoDialog window(QUrl(QStringLiteral("about:blank")));
        const QSize available = window.screen()->availableGeometry().size();
        // The wanted size is ReadableSize, cut down to the available area less a 40×60 margin. For
        // example, an available area of 800×600 limits it to 760×540.
        const QSize expected = PromoDialog::ReadableSize.boundedTo(available - QSize(40, 60));
        QCOMPARE(window.size(), expected);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The size must survive show(), so the window system must not resize it on exposure.
        QCOMPARE(window.size(), expected);
        // The web view must take most of the window: no more than 100 pixels less in height and 60
        // less in width.
        QVERIFY2(window.browser()->height() >= expected.height() - 100,
            qPrintable(QString::number(window.browser()->height())));
        QVERIFY(window.browser()->width() >= expected.width() - 60);
        QVERIFY(window.frameGeometry().intersects(window.screen()->availableGeometry()));
    }
};

int main(int argc, char *argv[])
{
    // Qt WebEngine needs this attribute set before the QApplication is created. A full
    // QApplication is needed here because the tests show widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestInfoWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestInfoWindows.moc"
