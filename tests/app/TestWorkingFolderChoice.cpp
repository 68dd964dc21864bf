/*
 * Tests WorkingFolderChoice: choose, which picks a folder by ordered rules without writing
 * anything, and settle, which makes the chosen folder, enters it and remembers an answered one; it
 * also tests FolderQuestionDialog and the main window's change action. init gives each test a
 * fresh start folder and a fresh scratch folder, and settings() opens the same INI file in the
 * scratch folder every time. QueuedDialogs supplies the queued folder answers and records the
 * questions asked and the messages shown. QStandardPaths test mode is on for the whole suite, so
 * its standard locations point to test folders.
 */
#include "app/WorkingFolderChoice.h"
#include "app/ui/FolderQuestionDialog.h"
#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "base/UserSettings.h"
#include "support/QueuedDialogs.h"
#include "support/WorkingFolder.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using WorkingFolderChoice::Rule;
// Needed so that Rule can be used as a QTest column type and with QFETCH.
Q_DECLARE_METATYPE(WorkingFolderChoice::Rule)

// Where the program keeps Tables/, its marker files and Upgrade/: the rules in their
// order, the first-start question, and the change from the main window.
class TestWorkingFolderChoice : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkingFolder> m_current; // the folder the program was started in
    std::unique_ptr<QTemporaryDir> m_scratch; // folders to choose and the settings file

    QString scratch(const QString &name) const { return m_scratch->filePath(name); }
    // Opens a new QSettings on the same INI file each time; a second object stands in for the
    // settings of a later start.
    std::unique_ptr<QSettings> settings() const
    {
        return std::make_unique<QSettings>(scratch(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }

private slots:
    // Test mode is set once, before any test reads a standard location.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Rebuilt for every test, so folders and settings from one row never reach the next.
        m_current = std::make_unique<WorkingFolder>();
        m_scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(m_current->isValid() && m_scratch->isValid());
    }

    void cleanup()
    {
        m_current.reset();
        m_scratch.reset();
    }

    void rules_data()
    {
        QTest::addColumn<bool>("commandLine"); // --work-dir given
        QTest::addColumn<bool>("currentTables"); // the current folder holds Tables/
        QTest::addColumn<QString>("remembered"); // "" none, "there" an existing folder, "gone" a removed one
        QTest::addColumn<QString>("answer"); // the first-start answer, "" to cancel
        QTest::addColumn<QString>("expected"); // "work", "current", "there", "picked", "" nothing
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<bool>("asked");

        // The rows follow the order of precedence: --work-dir over a current folder holding
        // Tables/, that over a remembered folder, and that over asking.
        QTest::newRow("--work-dir first of all") << true << true << "there"
                                                 << ""
                                                 << "work" << Rule::CommandLine << false;
        QTest::newRow("current folder with Tables/") << false << true << "there"
                                                     << ""
                                                     << "current" << Rule::CurrentFolder << false;
        QTest::newRow("remembered folder") << false << false << "there"
                                           << ""
                                           << "there" << Rule::Remembered << false;
        QTest::newRow("first start, proposal accepted") << false << false << ""
                                                        << "proposed"
                                                        << "proposed" << Rule::Asked << true;
        QTest::newRow("first start, another folder") << false << false << ""
                                                     << "picked"
                                                     << "picked" << Rule::Asked << true;
        QTest::newRow("remembered folder removed: asked again") << false << false << "gone"
                                                                << "picked"
                                                                << "picked" << Rule::Asked << true;
        QTest::newRow("first start cancelled") << false << false << ""
                                               << ""
                                               << "" << Rule::Asked << true;
    }

    void rules()
    {
        QFETCH(bool, commandLine);
        QFETCH(bool, currentTables);
        QFETCH(QString, remembered);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QFETCH(Rule, rule);
        QFETCH(bool, asked);

        // Tables/ is made only for rows where the current-folder rule should apply.
        if (currentTables)
            QVERIFY(QDir(m_current->path()).mkdir(BuildYear::TablesFolder));
        // "there" always exists while "gone" never does, so remembering "gone" stands for a
        // remembered folder that has since been removed.
        QVERIFY(QDir(m_scratch->path()).mkdir(QStringLiteral("there")));
        const auto stored = settings();
        if (!remembered.isEmpty())
            stored->setValue(WorkingFolderChoice::SettingsKey, scratch(remembered));
        QueuedDialogs dialogs;
        // "proposed" answers with the proposed folder, an empty answer cancels, and any other
        // answer is a path in the scratch folder.
        if (asked)
            dialogs.queueFileName(answer == QLatin1String("proposed") ? WorkingFolderChoice::proposedFolder()
                    : answer.isEmpty()                                ? QString()
                                                                      : scratch(answer));

        const auto choice = WorkingFolderChoice::choose(
            commandLine ? scratch(QStringLiteral("work")) : QString(), m_current->path(), *stored, dialogs);

        QCOMPARE(dialogs.folderQuestions.size(), asked ? 1 : 0);
        if (asked) {
            // Each question is recorded as its text followed by the proposed folder, which here
            // lies in the home folder.
            QCOMPARE(dialogs.folderQuestions.first(),
                (QStringList {
                    WorkingFolderChoice::FirstRunQuestion, QDir::homePath() + QStringLiteral("/ΠΟΡΙΣΤΡΑ") }));
        }
        QCOMPARE(choice.has_value(), !expected.isEmpty());
        if (!choice)
            return;
        // The expected folder is built from the row and compared after cleanPath, which removes
        // redundant separators and dot segments.
        const QString folder = expected == QLatin1String("current") ? QDir(m_current->path()).absolutePath()
            : expected == QLatin1String("proposed")                 ? WorkingFolderChoice::proposedFolder()
                                                                    : scratch(expected);
        QCOMPARE(choice->folder, QDir::cleanPath(folder));
        QCOMPARE(choice->rule, rule);
        // Choosing writes nothing.
        QVERIFY(!QFileInfo::exists(scratch(QStringLiteral("work"))));
        QVERIFY(!QFileInfo::exists(scratch(QStringLiteral("picked"))));
    }

    // The first start: the answered folder is made, entered and remembered; the next
    // start uses it without asking.
    void firstStartIsRemembered()
    {
        const auto stored = settings();
        QueuedDialogs dialogs;
        // A path with spaces and non-ASCII letters, two levels deep, that settle must create in
        // full.
        const QString picked = scratch(QStringLiteral("Φάκελος με κενά/ΠΟΡΙΣΤΡΑ"));
        dialogs.queueFileName(picked);
        QVERIFY(WorkingFolderChoice::settle(QString(), *stored, dialogs));
        QCOMPARE(QDir::currentPath(), picked);
        QCOMPARE(stored->value(WorkingFolderChoice::SettingsKey).toString(), picked);

        // Returning to the start folder and opening a second settings object acts as the next
        // start: it must use the remembered folder without asking.
        QVERIFY(QDir::setCurrent(m_current->path()));
        QueuedDialogs again;
        QVERIFY(WorkingFolderChoice::settle(QString(), *settings(), again));
        QCOMPARE(again.folderQuestions.size(), 0);
        QCOMPARE(QDir::currentPath(), picked);
    }

    // --work-dir is made and entered for this run only; a cancelled first start ends
    // the program with nothing made or remembered.
    void commandLineAndCancel()
    {
        const auto stored = settings();
        QueuedDialogs dialogs;
        QVERIFY(WorkingFolderChoice::settle(scratch(QStringLiteral("given")), *stored, dialogs));
        QCOMPARE(QDir::currentPath(), scratch(QStringLiteral("given")));
        // A --work-dir folder is never remembered.
        QVERIFY(!stored->contains(WorkingFolderChoice::SettingsKey));

        QVERIFY(QDir::setCurrent(m_current->path()));
        dialogs.queueFileName(QString());
        QVERIFY(!WorkingFolderChoice::settle(QString(), *stored, dialogs));
        // Compared with canonicalPath, because the current folder is reported with links resolved.
        QCOMPARE(QDir::currentPath(), QDir(m_current->path()).canonicalPath());
        QVERIFY(!stored->contains(WorkingFolderChoice::SettingsKey));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A folder that cannot be made is shown and not remembered.
    void folderThatCannotBeMade()
    {
        // A plain file named "file" makes it impossible to create file/sub.
        QFile blocker(scratch(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto stored = settings();
        QueuedDialogs dialogs;
        dialogs.queueFileName(scratch(QStringLiteral("file/sub")));
        QVERIFY(!WorkingFolderChoice::settle(QString(), *stored, dialogs));
        // Exactly one message, naming the folder that could not be used.
        QCOMPARE(dialogs.messages,
            QStringList { QStringLiteral("Δεν ήταν δυνατή η χρήση του φακέλου εργασίας «%1».")
                              .arg(scratch(QStringLiteral("file/sub"))) });
        QVERIFY(!stored->contains(WorkingFolderChoice::SettingsKey));
    }

    // The question itself: the proposal filled in, what the user types is the answer.
    void folderQuestionDialog()
    {
        FolderQuestionDialog dialog(WorkingFolderChoice::FirstRunQuestion, WorkingFolderChoice::proposedFolder());
        QCOMPARE(dialog.folderEdit()->text(), WorkingFolderChoice::proposedFolder());
        QCOMPARE(dialog.windowTitle(), BuildYear::ProgramTitle);
        // folder() trims the surrounding spaces from what was typed.
        dialog.folderEdit()->setText(QStringLiteral("  /tmp/άλλος  "));
        QCOMPARE(dialog.folder(), QStringLiteral("/tmp/άλλος"));
    }

    // «Φάκελος εργασίας...» in the main window: the current folder proposed, the new
    // one entered, remembered in the user's settings and shown on the status line.
    void changedFromTheMainWindow()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        // The update service points at a local port, so nothing leaves this machine.
        context.hosts.updateBase = QStringLiteral("http://127.0.0.1:9");
        MainWindow main(context);
        const QString before = QDir::currentPath();
        QCOMPARE(main.workingFolderLine(), QStringLiteral("Φάκελος εργασίας: ") + before);
        QCOMPARE(main.workingFolderAction()->text(), QStringLiteral("Φάκελος εργασίας..."));

        const QString next = scratch(QStringLiteral("next"));
        dialogs.queueFileName(next);
        main.workingFolderAction()->trigger();
        // The change question proposes the current folder.
        QCOMPARE(dialogs.folderQuestions, (QList<QStringList> { { WorkingFolderChoice::ChangeQuestion, before } }));
        QCOMPARE(QDir::currentPath(), next);
        QCOMPARE(main.workingFolderLine(), QStringLiteral("Φάκελος εργασίας: ") + next);
        // The new folder is stored in the user's settings; it is removed at the end so later tests
        // do not start from it.
        QCOMPARE(UserSettings::open()->value(WorkingFolderChoice::SettingsKey).toString(), next);

        // Cancelled: nothing changes.
        dialogs.queueFileName(QString());
        main.workingFolderAction()->trigger();
        QCOMPARE(QDir::currentPath(), next);
        UserSettings::open()->remove(WorkingFolderChoice::SettingsKey);
    }
};

// QTEST_MAIN provides the QApplication needed by the dialog and the main window.
QTEST_MAIN(TestWorkingFolderChoice)
#include "TestWorkingFolderChoice.moc"
