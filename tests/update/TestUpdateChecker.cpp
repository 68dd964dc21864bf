/*
 * Exercises UpdateChecker end to end against an UpdateServiceStub on the local machine, with each
 * test run inside its own temporary working folder so that relative paths such as
 * Upgrade/Setup.exe land there. Each test queues the stub's answers by request name, queues the
 * yes/no replies that QueuedDialogs will give, and builds a checker from settingsFor(). It then
 * runs check() and compares the Outcome, the dialogs' messages and questions, the order of
 * requests the stub saw, and the files left on disk. An installer that actually runs is detected
 * by the marker file that the recording script creates. UpdateProgress is handed in from outside,
 * so its counters can be followed across several checks.
 */
#include "support/InstallerFixtures.h"
#include "support/QueuedDialogs.h"
#include "support/UpdateServiceStub.h"
#include "update/UpdateChecker.h"
#include "update/UpdateMessages.h"
#include "update/UpdateProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Outcome = UpdateChecker::Outcome;
// Registers Outcome with Qt's meta-type system so that QTest data columns can hold it and QFETCH
// can read it back.
Q_DECLARE_METATYPE(UpdateChecker::Outcome)

namespace {

// Records what the check shows in its windows.
class RecordingView : public UpdateCheckView
{
public:
    // Keeps every status line in the order the checker sent it, so a test can compare the whole
    // sequence.
    void showStatusLine(const QString &text) override { statusLines.append(text); }
    // Appends one entry for each progress display the checker hands over;
    // receivedBytesKeepCountingAcrossChecks counts these and checks their panel and bar fields.
    void showProgress(const ProgressDisplay &display) override { displays.append(display); }
    // Records the address whatever happens, then returns canOpenPages, which tells the checker
    // whether the page could be opened; returning false is what leads to the downloadPageNotOpened
    // message.
    bool openDownloadPage(const QUrl &url) override
    {
        openedPages.append(url);
        return canOpenPages;
    }

    QStringList statusLines;
    QList<ProgressDisplay> displays;
    QList<QUrl> openedPages;
    // Starts true; set it false to make every page open fail.
    bool canOpenPages = true;
};

// Treated as the running program's version: the checks expect a service answering this text to
// report NoNewerVersion.
const QByteArray OwnVersion("2026 (ver 01.01)");
// Compares above OwnVersion, so serving it makes the checker go on to offer the update.
const QByteArray NewerVersion("2026 (ver 01.02)");
// A list holding a count, then name and size pairs, all separated by <br/>; the sizes give an
// expected download of 1500 + 2500 = 4000 bytes.
const QByteArray TwoFiles("2<br/>Setup.exe<br/>1500<br/>readme.txt<br/>2500<br/>");

} // namespace

// The update check against a local update service, in a scratch working folder.
class TestUpdateChecker : public QObject
{
    Q_OBJECT

private:
    // Created in init() and deleted in cleanup(), so every test slot starts in an empty folder.
    QTemporaryDir *m_dir = nullptr;
    // The working folder before init() changed it; cleanup() goes back to it before deleting the
    // temporary folder.
    QString m_previousDir;
    // One key for the whole test object; installers are signed with it and its public half goes
    // into the settings, while a fresh TestSigningKey() stands for a different key.
    TestSigningKey m_key;

    // Settings that point at the given stub and trust m_key, with every other field left at its
    // default; tests change fields such as publicKey, timeouts or newVersionAction on the returned
    // copy.
    UpdateSettings settingsFor(const UpdateServiceStub &service) const
    {
        UpdateSettings settings;
        settings.baseAddress = service.baseAddress();
        settings.publicKey = m_key.publicKey();
        return settings;
    }

    // Path of the file the recording installer creates when it runs; tests check it to tell
    // whether an installer was started.
    QString marker() const { return m_dir->filePath(QStringLiteral("installer-ran")); }

    // A service with a newer version whose installer is signed with the test key.
    QByteArray serveSignedInstaller(UpdateServiceStub &service)
    {
        // A script that creates marker() when run, so starting it leaves a visible trace in the
        // scratch folder.
        const QByteArray installer = TestInstaller::recordingScript(marker());
        // Gives every stage a successful answer, so a test only has to replace the one answer it
        // wants to break; names are resolved against the stub's base address.
        service.answer("enableinternetcheck.php", "OK");
        service.answer("getkerovanver.php", NewerVersion);
        service.answer("httpfilelist.php?cp=*.txt", TwoFiles);
        service.answer("httpdnld.php", installer);
        // Signs exactly the installer bytes served above, so the untouched setup passes signature
        // checking.
        service.answer("httpdnld.sig", m_key.sign(installer));
        return installer;
    }

    static void writeOldInstaller()
    {
        QFile old(QStringLiteral("Upgrade/Setup.exe"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old installer");
    }

private slots:
    // Runs before each test slot and makes the fresh temporary folder the working folder.
    void init()
    {
        m_dir = new QTemporaryDir;
        m_previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }

    // Restores the previous working folder before deleting the temporary one, so the process is
    // never left in a removed folder.
    void cleanup()
    {
        QDir::setCurrent(m_previousDir);
        delete m_dir;
        m_dir = nullptr;
    }

    // One row per way a check can stop before it starts an installer. lastAsked is the last
    // request name the stub should see, which shows the stage where the check stopped.
    // oldInstallerKept shows whether the earlier Upgrade/Setup.exe survived.
    void outcomes_data()
    {
        QTest::addColumn<bool>("userStarted");
        QTest::addColumn<QByteArray>("enabled");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<int>("versionStatus");
        QTest::addColumn<int>("answers"); // -1 no question expected, 0 No, 1 Yes
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("installer"); // "signed", "short", "wrong signature", "no signature", "missing"
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("lastAsked");
        QTest::addColumn<bool>("oldInstallerKept");

        const QString none;
        const QString failed = UpdateMessages::Failed;
        const QString noNewer = UpdateMessages::NoNewerVersion;
        // An enabled-check answer other than OK ends the check quietly with ServiceDisabled, even
        // when the user started it.
        QTest::newRow("disabled, user-started")
            << true << QByteArray("NO") << OwnVersion << 200 << -1 << TwoFiles << "signed" << Outcome::ServiceDisabled
            << none << "enableinternetcheck.php" << true;
        QTest::newRow("disabled, silent")
            << false << QByteArray("NO") << OwnVersion << 200 << -1 << TwoFiles << "signed" << Outcome::ServiceDisabled
            << none << "enableinternetcheck.php" << true;
        // The enabled-check answer must be exactly OK: a trailing CR LF is enough to treat the
        // service as disabled.
        QTest::newRow("enabled answer with a line end")
            << true << QByteArray("OK\r\n") << NewerVersion << 200 << -1 << TwoFiles << "signed"
            << Outcome::ServiceDisabled << none << "enableinternetcheck.php" << true;
        // With nothing newer, the NoNewerVersion message is shown only to a user who asked; the
        // silent row shows nothing.
        QTest::newRow("not newer, user-started")
            << true << QByteArray("OK") << OwnVersion << 200 << -1 << TwoFiles << "signed" << Outcome::NoNewerVersion
            << noNewer << "getkerovanver.php" << true;
        QTest::newRow("not newer, silent")
            << false << QByteArray("OK") << OwnVersion << 200 << -1 << TwoFiles << "signed" << Outcome::NoNewerVersion
            << none << "getkerovanver.php" << true;
        // The year comes first in the text, so a higher version number from an earlier year still
        // counts as not newer.
        QTest::newRow("previous year's build")
            << true << QByteArray("OK") << QByteArray("2025 (ver 09.12)") << 200 << -1 << TwoFiles << "signed"
            << Outcome::NoNewerVersion << noNewer << "getkerovanver.php" << true;
        // A non-200 status on the version request fails the check and shows Failed.
        QTest::newRow("version error status") << true << QByteArray("OK") << NewerVersion << 500 << -1 << TwoFiles
                                              << "signed" << Outcome::Failed << failed << "getkerovanver.php" << true;
        // The redirect points at a path that does answer a newer version, yet the check fails and
        // the version request is still the last one asked, so redirects are not followed. Failures
        // are shown even when the check is silent.
        QTest::newRow("version redirected, silent")
            << false << QByteArray("OK") << NewerVersion << 302 << -1 << TwoFiles << "signed" << Outcome::Failed
            << failed << "getkerovanver.php" << true;
        // Declining stops the check after the version request, with no message, and keeps the old
        // installer.
        QTest::newRow("newer, declined") << true << QByteArray("OK") << NewerVersion << 200 << 0 << TwoFiles << "signed"
                                         << Outcome::Declined << none << "getkerovanver.php" << true;
        // Once the user says yes, the old installer is gone even though the list then fails to
        // parse.
        QTest::newRow("list's first item not a number")
            << true << QByteArray("OK") << NewerVersion << 200 << 1 << QByteArray("two<br/>a<br/>1<br/>") << "signed"
            << Outcome::Failed << failed << "httpfilelist.php?cp=*.txt" << false;
        QTest::newRow("installer missing") << false << QByteArray("OK") << NewerVersion << 200 << 1 << TwoFiles
                                           << "missing" << Outcome::Failed << failed << "httpdnld.php" << false;
        // A 1000-byte installer against the list's 4000 expected bytes gives ShortDownload, with
        // no message shown.
        QTest::newRow("short download") << true << QByteArray("OK") << NewerVersion << 200 << 1 << TwoFiles << "short"
                                        << Outcome::ShortDownload << none << "httpdnld.php" << false;
        const QString badSignature = UpdateMessages::BadSignature;
        // Every signature problem, even in a silent check, shows the BadSignature message and
        // stops at the signature request.
        QTest::newRow("wrong signature") << true << QByteArray("OK") << NewerVersion << 200 << 1 << TwoFiles
                                         << "wrong signature" << Outcome::BadSignature << badSignature << "httpdnld.sig"
                                         << false;
        QTest::newRow("missing signature")
            << true << QByteArray("OK") << NewerVersion << 200 << 1 << TwoFiles << "no signature"
            << Outcome::BadSignature << badSignature << "httpdnld.sig" << false;
        // One byte short of the 64-byte signature counted in
        // receivedBytesKeepCountingAcrossChecks.
        QTest::newRow("signature cut short")
            << false << QByteArray("OK") << NewerVersion << 200 << 1 << TwoFiles << "short signature"
            << Outcome::BadSignature << badSignature << "httpdnld.sig" << false;
    }

    // Every way a check can end short of starting an installer: nothing is written
    // or started, and only the right message is shown.
    void outcomes()
    {
        QFETCH(bool, userStarted);
        QFETCH(QByteArray, enabled);
        QFETCH(QByteArray, version);
        QFETCH(int, versionStatus);
        QFETCH(int, answers);
        QFETCH(QByteArray, list);
        QFETCH(QString, installer);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        QFETCH(QString, lastAsked);
        QFETCH(bool, oldInstallerKept);

        // The Upgrade folder and an old installer are laid down first so that oldInstallerKept can
        // be checked afterwards.
        QVERIFY(QDir().mkdir(QStringLiteral("Upgrade")));
        writeOldInstaller();

        UpdateServiceStub service;
        // The fully working setup is served first, and the answers below then overwrite it per
        // row; script is kept so that the signature rows can sign the same bytes.
        const QByteArray script = serveSignedInstaller(service);
        service.answer("enableinternetcheck.php", enabled);
        // The version answer is built with its status so that the error and redirect rows can
        // change the status code.
        UpdateServiceStub::Answer versionAnswer { versionStatus, version };
        if (versionStatus == 302)
            versionAnswer.headers.append(
                qMakePair(QByteArray("Location"), service.baseAddress().toUtf8() + "/versions/KEROVAN2026/other"));
        service.answer("getkerovanver.php", versionAnswer);
        // The redirect target; it answers a newer version, so any failure in that row comes from
        // the redirect not being followed.
        service.answer("other", NewerVersion);
        service.answer("httpfilelist.php?cp=*.txt", list);
        // Only one stage is broken per row; the "signed" row changes nothing here.
        if (installer == QLatin1String("short"))
            service.answer("httpdnld.php", QByteArray(1000, 'x'));
        else if (installer == QLatin1String("missing"))
            service.remove("httpdnld.php");
        else if (installer == QLatin1String("wrong signature"))
            service.answer("httpdnld.sig", TestSigningKey().sign(script));
        else if (installer == QLatin1String("no signature"))
            service.remove("httpdnld.sig");
        else if (installer == QLatin1String("short signature"))
            service.answer("httpdnld.sig", m_key.sign(script).left(63));

        QueuedDialogs dialogs;
        // An answer is queued only when the row expects a question; the pendingAnswers() check
        // below then proves that the question was asked exactly when expected.
        if (answers >= 0)
            dialogs.queueAnswer(answers == 1);
        UpdateProgress progress;
        UpdateChecker checker(settingsFor(service), dialogs, progress);
        QCOMPARE(checker.check(userStarted), outcome);

        // At most one message box per check, and none at all when the row's message is empty.
        QCOMPARE(dialogs.messages, message.isEmpty() ? QStringList() : QStringList { message });
        QCOMPARE(dialogs.questions, answers >= 0 ? QStringList { UpdateMessages::AskToDownload } : QStringList());
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // The last request name shows the stage at which the check stopped.
        QCOMPARE(service.askedNames().constLast(), lastAsked.toUtf8());
        QCOMPARE(QFileInfo::exists(QStringLiteral("Upgrade/Setup.exe")), oldInstallerKept);
        // No row may ever start an installer.
        QVERIFY(!QFileInfo::exists(marker()));
    }

    void signedInstallerIsWrittenAndStarted_data()
    {
        QTest::addColumn<bool>("userStarted");
        QTest::newRow("user-started") << true;
        QTest::newRow("silent") << false;
    }

    // The one successful path: the installer is downloaded, verified, written and started, whether
    // the check was started by the user or ran silently.
    void signedInstallerIsWrittenAndStarted()
    {
        QFETCH(bool, userStarted);
        UpdateServiceStub service;
        const QByteArray installer = serveSignedInstaller(service);
        QueuedDialogs dialogs;
        dialogs.queueAnswer(true);
        UpdateProgress progress;
        RecordingView view;
        // The view is passed in so that the status lines can be checked.
        UpdateChecker checker(settingsFor(service), dialogs, progress, &view);

        QCOMPARE(checker.check(userStarted), Outcome::InstallerStarted);
        // The marker may appear only after check() returns, hence the wait; if it never appears,
        // the checker's failure reason is printed.
        QVERIFY2(TestInstaller::waitForMarker(marker()), qPrintable(checker.failureReason()));
        QFile written(QStringLiteral("Upgrade/Setup.exe"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), installer);
        // The written file must be executable so that the system can start it.
        QVERIFY(QFileInfo(written).isExecutable());
        QCOMPARE(dialogs.messages, QStringList());
        QCOMPARE(dialogs.questions, QStringList { UpdateMessages::AskToDownload });
        // Five requests in this exact order: enabled check, version, file list, installer, then
        // signature.
        QCOMPARE(service.askedNames(),
            (QList<QByteArray> { "enableinternetcheck.php", "getkerovanver.php", "httpfilelist.php?cp=*.txt",
                "httpdnld.php", "httpdnld.sig" }));
        QCOMPARE(view.statusLines, (QStringList { UpdateMessages::Downloading, UpdateMessages::WritingInstaller }));
        // The 1500 + 2500 bytes from TwoFiles.
        QCOMPARE(progress.expected(), qint64(4000));
    }

    void buildWithoutKeyOffersTheDownloadPage_data()
    {
        QTest::addColumn<bool>("userStarted");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("notOpenedMessage");
        // An empty key and a 31-byte key both count as having no usable key, so the check offers
        // the download page instead of fetching the installer.
        QTest::newRow("accepted, page opens")
            << true << QByteArray() << true << true << Outcome::DownloadPageOffered << true << false;
        // When the view cannot open the page, the user gets a message that names the page.
        QTest::newRow("accepted at start-up, nothing opens it")
            << false << QByteArray() << true << false << Outcome::DownloadPageOffered << true << true;
        QTest::newRow("declined") << true << QByteArray() << false << true << Outcome::Declined << false << false;
        QTest::newRow("key of the wrong length")
            << true << QByteArray(31, 'k') << true << true << Outcome::DownloadPageOffered << true << false;
    }

    // Without the maker's key no installer could ever verify: nothing is
    // downloaded, and the user is pointed at the maker's download page instead.
    void buildWithoutKeyOffersTheDownloadPage()
    {
        QFETCH(bool, userStarted);
        QFETCH(QByteArray, key);
        QFETCH(bool, yes);
        QFETCH(bool, canOpen);
        QFETCH(Outcome, outcome);
        QFETCH(bool, opened);
        QFETCH(bool, notOpenedMessage);
        QVERIFY(QDir().mkdir(QStringLiteral("Upgrade")));
        writeOldInstaller();
        UpdateServiceStub service;
        serveSignedInstaller(service);
        QueuedDialogs dialogs;
        dialogs.queueAnswer(yes);
        UpdateProgress progress;
        RecordingView view;
        view.canOpenPages = canOpen;
        // A copy of the usual settings with only the key replaced, so the stub could still serve a
        // valid installer if it were asked for one.
        UpdateSettings settings = settingsFor(service);
        settings.publicKey = key;
        UpdateChecker checker(settings, dialogs, progress, &view);

        QCOMPARE(checker.check(userStarted), outcome);
        // The page address is the base address followed by a fixed path.
        const QUrl page(service.baseAddress() + QStringLiteral("/versions/KEROVAN2026/download.html"));
        QCOMPARE(dialogs.questions, QStringList { UpdateMessages::offerDownloadPage(page) });
        // The question text itself carries the page address, so a user who cannot open it can
        // still read it.
        QVERIFY(dialogs.questions.constFirst().contains(page.toString()));
        QCOMPARE(view.openedPages, opened ? QList<QUrl> { page } : QList<QUrl>());
        QCOMPARE(dialogs.messages,
            notOpenedMessage ? QStringList { UpdateMessages::downloadPageNotOpened(page) } : QStringList());
        // Only the enabled check and the version are fetched; nothing beyond the version request
        // is touched.
        QCOMPARE(service.askedNames(), (QList<QByteArray> { "enableinternetcheck.php", "getkerovanver.php" }));
        // The old installer is left in place because no download took place.
        QVERIFY(QFileInfo::exists(QStringLiteral("Upgrade/Setup.exe")));
        QVERIFY(!QFileInfo::exists(marker()));
    }

    // Outside Windows the service's installer is never fetched nor started: the check
    // names the new version and offers the maker's download page, and writes nothing.
    void otherSystemsOfferTheDownloadPage_data()
    {
        // Each row gives whether the check was user-started, the queued answer to the offer, and
        // the Outcome expected.
        QTest::addColumn<bool>("userStarted");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("accepted") << true << true << Outcome::DownloadPageOffered;
        QTest::newRow("accepted at start-up") << false << true << Outcome::DownloadPageOffered;
        QTest::newRow("declined") << true << false << Outcome::Declined;
    }

    void otherSystemsOfferTheDownloadPage()
    {
        QFETCH(bool, userStarted);
        QFETCH(bool, yes);
        QFETCH(Outcome, outcome);
        UpdateServiceStub service;
        serveSignedInstaller(service);
        QueuedDialogs dialogs;
        dialogs.queueAnswer(yes);
        UpdateProgress progress;
        RecordingView view;
        UpdateSettings settings = settingsFor(service); // with the maker's key: still no download
        settings.newVersionAction = NewVersionAction::OfferDownloadPage;
        UpdateChecker checker(settings, dialogs, progress, &view);

        QCOMPARE(checker.check(userStarted), outcome);
        const QUrl page(service.baseAddress() + QStringLiteral("/versions/KEROVAN2026/download.html"));
        // The question names the new version and the page, built from the served version text.
        QCOMPARE(dialogs.questions,
            QStringList { UpdateMessages::newVersionForThisSystem(QString::fromLatin1(NewerVersion), page) });
        QVERIFY(dialogs.questions.constFirst().contains(QStringLiteral("2026 (ver 01.02)")));
        // The page is opened only when the user says yes.
        QCOMPARE(view.openedPages, yes ? QList<QUrl> { page } : QList<QUrl>());
        QCOMPARE(dialogs.messages, QStringList());
        QCOMPARE(service.askedNames(), (QList<QByteArray> { "enableinternetcheck.php", "getkerovanver.php" }));
        // With OfferDownloadPage, not even the Upgrade folder is created.
        QVERIFY(!QFileInfo::exists(QStringLiteral("Upgrade")));
        QVERIFY(!QFileInfo::exists(marker()));
    }

    // The same with nothing newer, and when the service is off: no Upgrade/ either.
    void otherSystemsWriteNothing()
    {
        UpdateServiceStub service;
        service.answer("enableinternetcheck.php", "OK");
        service.answer("getkerovanver.php", OwnVersion);
        QueuedDialogs dialogs;
        UpdateProgress progress;
        UpdateSettings settings = settingsFor(service);
        settings.newVersionAction = NewVersionAction::OfferDownloadPage;
        // The same dialogs object is shared by both checks, so the single message below comes from
        // the user-started check; the silent, disabled check adds none.
        QCOMPARE(UpdateChecker(settings, dialogs, progress).check(true), Outcome::NoNewerVersion);
        // Replacing the answer between the two checks turns the service off for the second one.
        service.answer("enableinternetcheck.php", "NO");
        QCOMPARE(UpdateChecker(settings, dialogs, progress).check(false), Outcome::ServiceDisabled);
        QCOMPARE(dialogs.messages, QStringList { UpdateMessages::NoNewerVersion });
        // The scratch working folder is still empty after both checks.
        QVERIFY(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // The program's own settings follow the system it was built for.
    void programSettingsFollowTheSystem()
    {
        const UpdateSettings settings = UpdateSettings::forProgram(QStringLiteral("http://127.0.0.1:9"));
#ifdef Q_OS_WIN
        QCOMPARE(settings.newVersionAction, NewVersionAction::DownloadInstaller);
#else
        QCOMPARE(settings.newVersionAction, NewVersionAction::OfferDownloadPage);
#endif
        // The platform helper agrees with what forProgram chose.
        QCOMPARE(settings.newVersionAction, UpdateSettings::platformNewVersionAction());
    }

    void installerThatCannotBeWritten()
    {
        // "Upgrade" taken by a plain file: the folder cannot be made, nor the installer.
        QFile blocker(QStringLiteral("Upgrade"));
        // Creating and closing the file is enough; it only has to occupy the name Upgrade.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        UpdateServiceStub service;
        serveSignedInstaller(service);
        QueuedDialogs dialogs;
        dialogs.queueAnswer(true);
        UpdateProgress progress;
        UpdateChecker checker(settingsFor(service), dialogs, progress);
        // Failing to write counts as Failed and is shown to the user.
        QCOMPARE(checker.check(true), Outcome::Failed);
        QCOMPARE(dialogs.messages, QStringList { UpdateMessages::Failed });
        // The failure reason names the path that could not be written.
        QVERIFY(checker.failureReason().contains(QStringLiteral("Upgrade/Setup.exe")));
        QVERIFY(!QFileInfo::exists(marker()));
    }

    // A signed installer that the system cannot start is a failure, not the end of
    // the program.
    void installerThatCannotStart()
    {
        UpdateServiceStub service;
        serveSignedInstaller(service);
        // The interpreter line names a path that does not exist, so starting the script fails; it
        // is signed with m_key, so the signature still verifies and the failure comes at the
        // start.
        QByteArray installer = "#!/nonexistent/interpreter\n";
        installer += QByteArray(1200, '#');
        service.answer("httpdnld.php", installer);
        service.answer("httpdnld.sig", m_key.sign(installer));
        QueuedDialogs dialogs;
        dialogs.queueAnswer(true);
        UpdateProgress progress;
        UpdateChecker checker(settingsFor(service), dialogs, progress);
        // A silent check still reports this failure with a message.
        QCOMPARE(checker.check(false), Outcome::Failed);
        QCOMPARE(dialogs.messages, QStringList { UpdateMessages::Failed });
        // The failure reason carries a fixed Greek phrase for a start that failed.
        QVERIFY(checker.failureReason().contains(QStringLiteral("δεν ξεκίνησε")));
    }

    void requestsCarryTheClientHeaders()
    {
        UpdateServiceStub service;
        service.answer("enableinternetcheck.php", "OK");
        service.answer("getkerovanver.php", OwnVersion);
        QueuedDialogs dialogs;
        UpdateProgress progress;
        UpdateChecker checker(settingsFor(service), dialogs, progress);
        QCOMPARE(checker.check(true), Outcome::NoNewerVersion);
        // A check with nothing newer makes exactly two requests.
        QCOMPARE(service.requests.size(), 2);
        for (const UpdateServiceStub::Request &request : std::as_const(service.requests)) {
            QCOMPARE(request.method, QByteArray("GET"));
            // Every request carries the same fixed accept and user-agent values, and none carries
            // an authorization header.
            QCOMPARE(request.headers.value("accept"), QByteArray("text/html, */*"));
            QCOMPARE(request.headers.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
            QVERIFY(!request.headers.contains("authorization"));
        }
    }

    void cookiesAreKeptBetweenRequests()
    {
        UpdateServiceStub service;
        UpdateServiceStub::Answer enabled(200, "OK");
        // The first answer sets a cookie that has a Path attribute.
        enabled.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("visit=42; Path=/")));
        service.answer("enableinternetcheck.php", enabled);
        service.answer("getkerovanver.php", OwnVersion);
        QueuedDialogs dialogs;
        UpdateProgress progress;
        UpdateChecker checker(settingsFor(service), dialogs, progress);
        checker.check(false);
        QCOMPARE(service.requests.size(), 2);
        // The second request sends the cookie back as name=value only, without its attributes.
        QCOMPARE(service.requests.at(1).headers.value("cookie"), QByteArray("visit=42"));
    }

    void unreachableServiceIsSilent()
    {
        // The stub in the inner block is created only to obtain a port and is destroyed at the end
        // of the block, so nothing answers on that port afterwards.
        quint16 port = 0;
        {
            UpdateServiceStub closed;
            port = quint16(QUrl(closed.baseAddress()).port());
        }
        UpdateSettings settings;
        settings.baseAddress = QStringLiteral("http://127.0.0.1:%1").arg(port);
        settings.publicKey = m_key.publicKey();
        QueuedDialogs dialogs;
        UpdateProgress progress;
        UpdateChecker checker(settings, dialogs, progress);
        // An unreachable service is treated like a disabled one: no message, even when the user
        // started the check.
        QCOMPARE(checker.check(true), Outcome::ServiceDisabled);
        QCOMPARE(dialogs.messages, QStringList());
        // Nothing was received, so the shared progress counter stays at zero.
        QCOMPARE(progress.received(), qint64(0));
        // The folder for the installer is made at the start of every check.
        QVERIFY(QFileInfo(QStringLiteral("Upgrade")).isDir());
    }

    void timeouts_data()
    {
        QTest::addColumn<QByteArray>("hanging");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QStringList>("messages");
        // A hang at the enabled check is silent, like a refusal; a hang at any later stage shows
        // Failed.
        QTest::newRow("probe: silent") << QByteArray("enableinternetcheck.php") << Outcome::ServiceDisabled
                                       << QStringList();
        QTest::newRow("version") << QByteArray("getkerovanver.php") << Outcome::Failed
                                 << QStringList { UpdateMessages::Failed };
        QTest::newRow("download") << QByteArray("httpdnld.php") << Outcome::Failed
                                  << QStringList { UpdateMessages::Failed };
        // Not a missing signature: the service never answered.
        QTest::newRow("signature") << QByteArray("httpdnld.sig") << Outcome::Failed
                                   << QStringList { UpdateMessages::Failed };
    }

    void timeouts()
    {
        QFETCH(QByteArray, hanging);
        QFETCH(Outcome, outcome);
        QFETCH(QStringList, messages);
        UpdateServiceStub service;
        serveSignedInstaller(service);
        UpdateServiceStub::Answer never;
        never.never = true;
        // Only the named request hangs; every stage before it is answered normally.
        service.answer(hanging, never);
        QueuedDialogs dialogs;
        dialogs.queueAnswer(true);
        UpdateProgress progress;
        UpdateSettings settings = settingsFor(service);
        // Connect and read limits of one second each.
        settings.timeouts = HttpTimeouts { 1000, 1000 };
        UpdateChecker checker(settings, dialogs, progress);
        QCOMPARE(checker.check(true), outcome);
        QCOMPARE(dialogs.messages, messages);
        // No row leaves an installer on disk, even when only the signature hangs, so the installer
        // is not written before its signature has arrived.
        QVERIFY(!QFileInfo::exists(QStringLiteral("Upgrade/Setup.exe")));
    }

    // The connect limit ends when the request is out; a slow answer within the read
    // limit still counts.
    void slowAnswerWithinTheReadLimit()
    {
        UpdateServiceStub service;
        service.answer("enableinternetcheck.php", "OK");
        // The answer comes after 1500 ms, past the 1000 ms connect limit but inside the 4000 ms
        // read limit.
        service.answer("getkerovanver.php", UpdateServiceStub::Answer { 200, OwnVersion, 1500 });
        QueuedDialogs dialogs;
        UpdateProgress progress;
        UpdateSettings settings = settingsFor(service);
        settings.timeouts = HttpTimeouts { 1000, 4000 };
        UpdateChecker checker(settings, dialogs, progress);
        QCOMPARE(checker.check(true), Outcome::NoNewerVersion);
        QCOMPARE(dialogs.messages, QStringList { UpdateMessages::NoNewerVersion });
    }

    void eventsRunWhileARequestWaits()
    {
        UpdateServiceStub service;
        service.answer("enableinternetcheck.php", "OK");
        service.answer("getkerovanver.php", UpdateServiceStub::Answer { 200, OwnVersion, 600 });
        QueuedDialogs dialogs;
        UpdateProgress progress;
        UpdateChecker checker(settingsFor(service), dialogs, progress);
        bool timerRan = false;
        // The timer is due after 100 ms, well before the answer delayed by 600 ms, so it can fire
        // only if check() keeps the event loop running while it waits.
        QTimer::singleShot(100, this, [&] { timerRan = true; });
        checker.check(false);
        QVERIFY(timerRan);
    }

    // One UpdateProgress shared by three checkers shows that its counters are never reset by a new
    // check.
    void receivedBytesKeepCountingAcrossChecks()
    {
        UpdateServiceStub service;
        service.answer("enableinternetcheck.php", "OK");
        service.answer("getkerovanver.php", OwnVersion);
        QueuedDialogs dialogs;
        UpdateProgress progress;
        RecordingView view;

        UpdateChecker first(settingsFor(service), dialogs, progress, &view);
        first.check(false);
        // OK is 2 bytes and OwnVersion is 16, so the first check receives 18 bytes.
        QCOMPARE(progress.received(), qint64(2 + OwnVersion.size()));
        // The last count is the version answer's 16 bytes, not the running total.
        QCOMPARE(progress.lastWorkCount(), qint64(OwnVersion.size()));

        UpdateChecker second(settingsFor(service), dialogs, progress, &view);
        second.check(false);
        // Two checks of 18 bytes each give 36.
        QCOMPARE(progress.received(), qint64(2 * (2 + OwnVersion.size())));
        // No expected size yet: every display emptied the panels and left the bars.
        QCOMPARE(view.displays.size(), 4);
        for (const ProgressDisplay &display : std::as_const(view.displays)) {
            QVERIFY(display.clearPanels);
            QVERIFY(!display.barValue);
        }

        // A full download on top adds the list, the installer and its signature.
        const QByteArray installer = serveSignedInstaller(service);
        // The list claims 100000 bytes, far more than will actually arrive, so the panels are not
        // cleared at the end.
        const QByteArray list("1<br/>Setup.exe<br/>100000<br/>");
        service.answer("httpfilelist.php?cp=*.txt", list);
        dialogs.queueAnswer(true);
        UpdateChecker third(settingsFor(service), dialogs, progress, &view);
        QCOMPARE(third.check(false), Outcome::InstallerStarted);
        // 36 bytes from the first two checks, then OK, the newer version, the list, the installer
        // and the 64-byte signature.
        const qint64 total
            = 2 * (2 + OwnVersion.size()) + 2 + NewerVersion.size() + list.size() + installer.size() + 64;
        QCOMPARE(progress.received(), total);
        QCOMPARE(progress.expected(), qint64(100000));
        const ProgressDisplay &last = view.displays.constLast();
        QVERIFY(!last.clearPanels);
        QCOMPARE(last.receivedText,
            QStringLiteral("Παραλήφθησαν ") + UpdateProgress::formatBytes(total) + QStringLiteral(" Bytes"));
        // The total is printed with dots as thousands separators.
        QCOMPARE(last.totalText, QStringLiteral("από σύνολο 100.000 Bytes"));
        // The bar shows the rounded percentage of received against expected bytes.
        QCOMPARE(last.barValue, std::optional<int>(UpdateProgress::percent(total, 100000)));
        // Waits for the started installer to leave its marker, which also shows that it actually
        // ran.
        QVERIFY(TestInstaller::waitForMarker(marker()));
    }
};

// Builds a test program with no GUI application object.
QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "TestUpdateChecker.moc"
