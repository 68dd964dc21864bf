/*
 * Drives the update windows and commands against an UpdateServiceStub, which answers each named
 * request with a canned body, optionally after a delay, and records which names were asked for.
 * Each test runs in a fresh WorkingFolder made by init. Relative names such as Autocheck26.ini and
 * Upgrade resolve against the current directory, which autoCheckMarkerThatCannotBeWritten returns
 * to m_dir->path() afterwards. QueuedDialogs is the shared record: answers queued before a check
 * feed its questions in order, and its messages list collects what would have been shown.
 * ModalCloser acts on each modal window as it opens, so exec() returns without a user. A started
 * installer is proven by waiting for the file that the recording installer writes.
 */
#include "app/ui/MainWindow.h"
#include "app/ui/PicturePanel.h"
#include "app/ui/Startup.h"
#include "base/AppContext.h"
#include "support/InstallerFixtures.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/UpdateServiceStub.h"
#include "support/WorkingFolder.h"
#include "update/UpdateMessages.h"
#include "update/UpdateProgress.h"
#include "update/ui/ProgressStrip.h"
#include "update/ui/UpdateCommands.h"
#include "update/ui/UpdateDialog.h"
#include "update/ui/UpdateProgressWindow.h"
#include "widgets/ExternalBrowser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// The version the stub reports when there is nothing newer; a check against it ends with
// UpdateMessages::NoNewerVersion and fetches nothing else.
const QByteArray OwnVersion("2026 (ver 01.01)");
// One step above OwnVersion, so a check treats it as a newer release and goes on to the file list
// and the download.
const QByteArray NewerVersion("2026 (ver 01.02)");
// A list with one file whose size, 100000, becomes the total in the second status panel and the
// denominator of the progress bar, as checkButtonStartsTheInstaller shows.
const QByteArray OneFileList("1<br/>Setup.exe<br/>100000<br/>");

// findChild searches all descendants by object name, so the caller does not need to know the
// layout nesting of the button.
QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The update window, its please-wait window, the commands of the main window and
// the silent check at start-up, against a local update service.
class TestUpdateWindows : public QObject
{
    Q_OBJECT

private:
    // Recreated by init and released by cleanup, so no file written by one test reaches the next.
    std::unique_ptr<WorkingFolder> m_dir;
    // Its public half goes into the settings and its sign() makes the signature answer, so the
    // installer served by the stub passes the check that the update code makes.
    TestSigningKey m_key;

    // Points the update at the stub and carries the key that matches the served signature;
    // buildWithoutKeyOpensTheDownloadPage clears publicKey afterwards to stand for a build without
    // it.
    UpdateSettings settingsFor(const UpdateServiceStub &service) const
    {
        UpdateSettings settings;
        settings.baseAddress = service.baseAddress();
        settings.publicKey = m_key.publicKey();
        return settings;
    }

    // The recording installer creates this file when it runs, so its existence means an installer
    // was really started.
    QString marker() const { return m_dir->filePath(QStringLiteral("installer-ran")); }

    // Only the two first steps are answered, so a check that went further would ask for a name the
    // stub does not serve. Together they add 2 + OwnVersion.size() = 18 received bytes per check.
    static void serveOwnVersion(UpdateServiceStub &service)
    {
        service.answer("enableinternetcheck.php", "OK");
        service.answer("getkerovanver.php", OwnVersion);
    }

    // Serves the whole chain: internet check, newer version, one-file list, installer body and the
    // signature of exactly those bytes. It returns the installer so the caller can add its size to
    // the expected byte count. downloadDelayMs holds back only the installer answer, which keeps
    // the please-wait window up at the download step.
    QByteArray serveSignedInstaller(UpdateServiceStub &service, int downloadDelayMs = 0)
    {
        const QByteArray installer = TestInstaller::recordingScript(marker());
        service.answer("enableinternetcheck.php", "OK");
        service.answer("getkerovanver.php", NewerVersion);
        service.answer("httpfilelist.php?cp=*.txt", OneFileList);
        service.answer("httpdnld.php", UpdateServiceStub::Answer { 200, installer, downloadDelayMs });
        service.answer("httpdnld.sig", m_key.sign(installer));
        return installer;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<WorkingFolder>();
        // Fails the test before it starts if the folder could not be made, rather than letting
        // later file checks pass for the wrong reason.
        QVERIFY(m_dir->isValid());
    }

    // Releases the folder before the next init makes a new one.
    void cleanup() { m_dir.reset(); }

    // Default UpdateSettings suffice because nothing is fetched: only the built window's title,
    // Tool flag, captions, status panels and bar range are read.
    void updateWindowCaptions()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        UpdateProgress progress;
        UpdateDialog window(context, UpdateSettings(), progress);
        QCOMPARE(window.windowTitle(), QStringLiteral("Έλεγχος για νέα έκδοση της εφαρμογής"));
        QVERIFY(window.windowFlags().testFlag(Qt::Tool));
        QCOMPARE(button(&window, "downloadButton")->text(), QStringLiteral("Έλεγχος"));
        QCOMPARE(button(&window, "exitButton")->text(), QStringLiteral("Έξοδος"));
        QStringList texts;
        // The label texts are gathered into a list so the check does not depend on which label
        // holds which warning.
        for (QLabel *label : window.findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY(texts.contains(QStringLiteral("Για να μπορέσετε να ενημερωθείτε με τη νέα έκδοση της εφαρμογής πρέπει "
                                              "απαραιτήτως να συνδεθείτε στο internet")));
        QVERIFY(texts.contains(QStringLiteral(
            "ΠΡΟΣΟΧΗ !! Αν χρησιμοποιείτε κάποιο firewall που απαγορεύει σε προγράμματα την πρόσβαση στο internet, "
            "στην ερώτηση αν επιτρέπεται η πρόσβαση του Kerovan24.exe πρέπει να απαντήσετε \"NAI\" ( \"YES\") ή "
            "\"Επιτρέπεται\" (\"Allow\") ή \"Άρση Αποκλεισμού\" ώστε να μπορέσετε να κατεβάσετε τα δεδομένα που "
            "χρειάζονται")));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("sbInfoPanel1"))->width(), 220);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("sbInfoPanel2"))->width(), 220);
        auto *bar = window.findChild<QProgressBar *>(QStringLiteral("progressBar"));
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
    }

    // A build without the maker's key offers the download page, and the window
    // opens it in the user's browser: nothing downloaded, the program goes on.
    void buildWithoutKeyOpensTheDownloadPage()
    {
        UpdateServiceStub service;
        serveSignedInstaller(service);
        QList<QUrl> opened;
        ExternalBrowser::Override recorder([&](const QUrl &url) {
            opened.append(url);
            return true;
        });
        QueuedDialogs dialogs;
        // The one queued answer accepts the offer of the download page.
        dialogs.queueAnswer(true);
        AppContext context(dialogs);
        UpdateProgress progress;
        UpdateSettings settings = settingsFor(service);
        // An empty publicKey is what makes this a build without the key; the stub still serves a
        // signed installer, which must go unused.
        settings.publicKey.clear();
        UpdateDialog window(context, settings, progress);
        QCOMPARE(window.checkForUpdate(true), UpdateChecker::Outcome::DownloadPageOffered);
        // The page address is the stub's base address plus a fixed path under versions.
        const QUrl page(service.baseAddress() + QStringLiteral("/versions/KEROVAN2026/download.html"));
        QCOMPARE(opened, QList<QUrl> { page });
        QCOMPARE(dialogs.messages, QStringList());
        // The last request was the version query, so neither the file list nor the installer was
        // asked for.
        QCOMPARE(service.askedNames().constLast(), QByteArray("getkerovanver.php"));
        QVERIFY(context.keepRunning);
        QVERIFY(!QFileInfo::exists(marker()));
    }

    // The please-wait window is up while the download waits, with the status line
    // of that step, and the update window cannot be closed under the check.
    void pleaseWaitWindowDuringADownload()
    {
        UpdateServiceStub service;
        // 700 ms keeps the download pending across many 50 ms probe ticks, so the probe sees the
        // window at that step.
        serveSignedInstaller(service, 700);
        QueuedDialogs dialogs;
        // The first check is answered "no", the second (queued below) "yes".
        dialogs.queueAnswer(false);
        AppContext context(dialogs);
        UpdateProgress progress;
        UpdateDialog window(context, settingsFor(service), progress);
        window.show();

        // Declined first: the window comes and goes with the check.
        QCOMPARE(window.checkForUpdate(true), UpdateChecker::Outcome::Declined);
        // After a declined check no please-wait window remains.
        QVERIFY(!window.pleaseWaitWindow());

        dialogs.queueAnswer(true);
        QString caption, title, details, waitText;
        bool waitVisible = false, stillOpen = false, buttonsOff = false;
        // checkForUpdate blocks in its own event loop, so this timer is what lets the test look at
        // the windows while the check runs.
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            UpdateProgressWindow *wait = window.pleaseWaitWindow();
            // Acts once, on the first tick that finds the window at the download step; the
            // waitVisible guard makes every later tick return at once.
            if (!wait || wait->details() != UpdateMessages::Downloading || waitVisible)
                return;
            waitVisible = wait->isVisible();
            caption = wait->windowTitle();
            title = wait->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            waitText = wait->findChild<QLabel *>(QStringLiteral("Label2"))->text();
            details = wait->details();
            // Tries to close both windows under the check; stillOpen and buttonsOff then record
            // that both stayed open and both buttons were disabled.
            window.reject();
            wait->close();
            stillOpen = window.isVisible() && wait->isVisible();
            buttonsOff = !button(&window, "downloadButton")->isEnabled() && !button(&window, "exitButton")->isEnabled();
        });
        probe.start(50);
        QCOMPARE(window.checkForUpdate(true), UpdateChecker::Outcome::InstallerStarted);
        probe.stop();

        QVERIFY(waitVisible);
        QCOMPARE(caption, QStringLiteral("Ελεγχος νέων εκδόσεων "));
        QCOMPARE(title, QStringLiteral("ΠΟΡΙΣΤΡΑ 2026"));
        QCOMPARE(waitText, QStringLiteral("Παρακαλώ περιμένετε ..."));
        QCOMPARE(details, QStringLiteral("Κατέβασμα των δεδομένων..."));
        QVERIFY(stillOpen);
        QVERIFY(buttonsOff);
        // Once the check ends the please-wait window is gone, both from the update window and from
        // the application's visible top-level windows.
        QVERIFY(!window.pleaseWaitWindow());
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!(top->objectName() == QLatin1String("updateProgressWindow") && top->isVisible()));
        // A started installer clears keepRunning and hides the update window, so the program is
        // meant to stop.
        QVERIFY(!context.keepRunning);
        QVERIFY(!window.isVisible());
        // The installer runs as its own process, so its marker may appear only after a wait.
        QVERIFY(TestInstaller::waitForMarker(marker()));
    }

    // A please-wait window built alone: a single blank as details, a white background, a blue
    // title label and a bold details label.
    void freshPleaseWaitWindow()
    {
        UpdateProgressWindow wait;
        QCOMPARE(wait.windowTitle(), QStringLiteral("Ελεγχος νέων εκδόσεων "));
        QCOMPARE(wait.details(), QStringLiteral(" "));
        QCOMPARE(wait.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(wait.findChild<QLabel *>(QStringLiteral("Label1"))->palette().color(QPalette::WindowText),
            QColor(Qt::blue));
        QVERIFY(wait.findChild<QLabel *>(QStringLiteral("detailsLabel"))->font().bold());
    }

    // "Έλεγχος" in the modal window: an installer started closes the window and
    // clears keepRunning; the status bar shows the bytes received.
    void checkButtonStartsTheInstaller()
    {
        UpdateServiceStub service;
        const QByteArray installer = serveSignedInstaller(service);
        QueuedDialogs dialogs;
        dialogs.queueAnswer(true);
        AppContext context(dialogs);
        UpdateProgress progress;
        UpdateDialog window(context, settingsFor(service), progress);
        // Clicks "Έλεγχος" as soon as exec() shows the window; the whole check then runs inside
        // that click.
        ModalCloser closer([](QWidget *modal) { button(modal, "downloadButton")->click(); });
        QCOMPARE(window.exec(), int(QDialog::Accepted));
        QVERIFY(!context.keepRunning);
        QVERIFY(TestInstaller::waitForMarker(marker()));
        QCOMPARE(dialogs.messages, QStringList());

        // The sum of every answer body: 2 for "OK", 16 for NewerVersion, 31 for OneFileList, the
        // installer and 64 for the signature answer, which is 113 bytes plus the installer.
        const qint64 received = 2 + NewerVersion.size() + OneFileList.size() + installer.size() + 64;
        QCOMPARE(progress.received(), received);
        QCOMPARE(window.progressStrip()->panelText(1),
            QStringLiteral("Παραλήφθησαν ") + UpdateProgress::formatBytes(received) + QStringLiteral(" Bytes"));
        // The total is the size from OneFileList, written with dot thousands separators.
        QCOMPARE(window.progressStrip()->panelText(2), QStringLiteral("από σύνολο 100.000 Bytes"));
        QCOMPARE(window.progressStrip()->barValue(), UpdateProgress::percent(received, 100000));
    }

    void checkButtonWithNothingNewer()
    {
        UpdateServiceStub service;
        serveOwnVersion(service);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        UpdateProgress progress;
        UpdateDialog window(context, settingsFor(service), progress);
        // The check runs inside the first click and shows its message there, so "Έξοδος" is
        // clicked only after it ends and exec() returns Rejected.
        ModalCloser closer([](QWidget *modal) {
            button(modal, "downloadButton")->click();
            button(modal, "exitButton")->click();
        });
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        QCOMPARE(dialogs.messages, QStringList { UpdateMessages::NoNewerVersion });
        QVERIFY(context.keepRunning);
    }

    // The menu item "Έλεγχος Νέας Έκδοσης" and picture 3 open the update window; the
    // main window stays while keepRunning is set.
    void mainWindowCommands()
    {
        UpdateServiceStub service;
        serveOwnVersion(service);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        // The main window builds its update settings from context.hosts, so this points both of
        // its commands at the stub.
        context.hosts.updateBase = service.baseAddress();
        MainWindow main(context);
        main.show();
        ModalCloser closer([](QWidget *modal) {
            button(modal, "downloadButton")->click();
            button(modal, "exitButton")->click();
        });
        main.findChild<QAction *>(QStringLiteral("checkForUpdateAction"))->trigger();
        // seen() counts the modal windows the closer has handled: one for the menu item, a second
        // after the picture.
        QCOMPARE(closer.seen(), 1);
        QCOMPARE(closer.lastTitle(), UpdateDialog::Caption);
        // Emitting the signal directly has the same effect as a click on picture 3.
        emit main.picturePanel()->pictureClicked(3);
        QCOMPARE(closer.seen(), 2);
        QCOMPARE(dialogs.messages, (QStringList { UpdateMessages::NoNewerVersion, UpdateMessages::NoNewerVersion }));
        QVERIFY(main.isVisible());
    }

    void silentCheckCountsBytesAcrossRuns()
    {
        UpdateServiceStub service;
        serveOwnVersion(service);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        context.hosts.updateBase = service.baseAddress();
        // The process-wide counter keeps growing across tests and runs, so only its growth from
        // this starting value is checked.
        const qint64 before = UpdateProgress::processWide().received();
        MainCommands::runSilentUpdateCheck(context);
        // One silent check adds 2 + 16 = 18 bytes, and a second run adds 18 more, for 36 in all,
        // with no message shown.
        QCOMPARE(UpdateProgress::processWide().received(), before + 2 + OwnVersion.size());
        MainCommands::runSilentUpdateCheck(context);
        QCOMPARE(UpdateProgress::processWide().received(), before + 2 * (2 + OwnVersion.size()));
        QCOMPARE(dialogs.messages, QStringList());
        QVERIFY(context.keepRunning);
    }

    // This build's own check, outside Windows: a newer version is named and its
    // download page offered; no installer is fetched and no Upgrade/ made.
    void silentCheckOfThisBuildNeverFetchesTheInstaller()
    {
#ifdef Q_OS_WIN
        // On Windows this check goes on to download, so the rest of the test does not hold there.
        QSKIP("Windows builds download the signed installer.");
#endif
        UpdateServiceStub service;
        serveSignedInstaller(service);
        QueuedDialogs dialogs;
        // Declining the offer means nothing further is fetched; the question itself must name the
        // newer version.
        dialogs.queueAnswer(false);
        AppContext context(dialogs);
        context.hosts.updateBase = service.baseAddress();
        MainCommands::runSilentUpdateCheck(context);
        QCOMPARE(dialogs.questions.size(), 1);
        QVERIFY2(dialogs.questions.constFirst().contains(QString::fromLatin1(NewerVersion)),
            qPrintable(dialogs.questions.constFirst()));
        // Only the internet check and the version were asked for, never the file list or the
        // installer.
        QCOMPARE(service.askedNames(), (QList<QByteArray> { "enableinternetcheck.php", "getkerovanver.php" }));
        QVERIFY(!QFileInfo::exists(QStringLiteral("Upgrade")));
        QVERIFY(!QFileInfo::exists(marker()));
        QVERIFY(context.keepRunning);
    }

    void startupRunsTheSilentCheck_data()
    {
        QTest::addColumn<bool>("markerPresent");
        QTest::newRow("no marker: checks") << false;
        QTest::newRow("marker: no check") << true;
    }

    void startupRunsTheSilentCheck()
    {
        QFETCH(bool, markerPresent);
        // An empty Autocheck26.ini in the current folder is enough to switch off the check at
        // start-up.
        if (markerPresent) {
            QFile marker(QStringLiteral("Autocheck26.ini"));
            QVERIFY(marker.open(QIODevice::WriteOnly));
        }
        UpdateServiceStub service;
        serveOwnVersion(service);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        context.hosts.updateBase = service.baseAddress();
        Startup startup(context);
        QVERIFY(startup.prepare());
        // The stub sees requests exactly when no marker file was present.
        QCOMPARE(service.requests.isEmpty(), markerPresent);
        QCOMPARE(startup.mainWindow()->autoCheckAction()->isChecked(), !markerPresent);
        // prepare() builds the main window but does not show it.
        QVERIFY(!startup.mainWindow()->isVisible());
        QCOMPARE(dialogs.messages, QStringList());
    }

    void autoCheckItemTogglesTheMarker()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        // In a fresh folder there is no marker, so preparing the window leaves the item ticked.
        main.prepareMainWindow();
        QAction *item = main.autoCheckAction();
        QVERIFY(item->isChecked());

        // Unticking writes the marker with this exact content, line end included.
        item->trigger(); // off
        QVERIFY(!item->isChecked());
        QFile marker(QStringLiteral("Autocheck26.ini"));
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QCOMPARE(marker.readAll(), QByteArray("Not OK\r\n"));
        marker.close();

        item->trigger(); // on again
        QVERIFY(item->isChecked());
        // exists() looks at the disk again, so this proves that ticking the item removed the file.
        QVERIFY(!marker.exists());
        QCOMPARE(dialogs.messages, QStringList());
    }

    // A marker that cannot be written: the reason is shown and the item keeps showing
    // that the check at start-up still runs.
    void autoCheckMarkerThatCannotBeWritten()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        QAction *item = main.autoCheckAction();
        item->setChecked(true);
        // The current folder is made and then removed while it is current, so a marker written
        // under a relative name cannot be created.
        QVERIFY(QDir().mkdir(QStringLiteral("gone")));
        QVERIFY(QDir::setCurrent(QStringLiteral("gone")));
        QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("gone")));
        item->trigger();
        // The current folder is restored before any check, so a failing check still leaves later
        // tests and cleanup in the working folder.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.constFirst().contains(QStringLiteral("Autocheck26.ini")));
        // The item stays ticked because the marker was not written and the check at start-up still
        // runs.
        QVERIFY(item->isChecked());
    }
};

int main(int argc, char *argv[])
{
    // Qt reads this attribute only if it is set before the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestUpdateWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestUpdateWindows.moc"
