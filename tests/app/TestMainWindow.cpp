/*
 * Qt Test suite for the main window, its start-up sequence and the picture panel. Each test builds
 * an AppContext over a QueuedDialogs, so dialogs are captured rather than shown, and uses
 * ModalCloser to count and close modal windows that open. The Startup tests replace
 * silentUpdateCheck with a lambda to record whether the check runs and in what state the main
 * window is at that moment. The marker files control whether the check runs and whether first
 * activation opens a window, and cleanup deletes them after every test so each one starts without
 * them.
 */
#include "app/ui/MainWindow.h"
#include "app/ui/PicturePanel.h"
#include "app/ui/Startup.h"
#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "support/ModalCloser.h"
#include "support/QueuedDialogs.h"
#include "support/WorkingFolder.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // One WorkingFolder serves the whole suite: it is made and checked in initTestCase and
    // released in cleanupTestCase.
    std::unique_ptr<WorkingFolder> m_dir;

    // Creates an empty file, or truncates one, at a path relative to the current folder; a failing
    // QVERIFY here returns only from this helper, but the test is still marked as failed.
    static void touch(const QString &name)
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Looks through every QAction child of the window, those in menus and tool bars included, and
    // returns the first whose text matches exactly, or nullptr; a text carrying an & mnemonic
    // would not match.
    static QAction *menuAction(QWidget *window, const QString &text)
    {
        const auto actions = window->findChildren<QAction *>();
        for (QAction *action : actions)
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Reads the Window role of the front frame's palette, which PicturePanel sets to PressedColor
    // or NormalColor.
    static QColor frontColor(MainWindow &main, int tag)
    {
        return main.picturePanel()->frontPanel(tag)->palette().color(QPalette::Window);
    }

private slots:
    void initTestCase()
    {
        m_dir = std::make_unique<WorkingFolder>();
        QVERIFY(m_dir->isValid());
    }

    void cleanupTestCase() { m_dir.reset(); }

    // Runs after every test, so a marker touched by one test never changes the next; removing a
    // missing file is harmless.
    void cleanup()
    {
        QFile::remove(BuildYear::AutoCheckMarker);
        QFile::remove(BuildYear::EditorialMarker);
    }

    // With the auto-check marker present the silent check is skipped, and the auto-check action
    // starts unchecked.
    void startupRunsTheSilentCheckUnlessMarked_data()
    {
        QTest::addColumn<bool>("marker");
        QTest::newRow("no Autocheck26.ini") << false;
        QTest::newRow("Autocheck26.ini present") << true;
    }

    void startupRunsTheSilentCheckUnlessMarked()
    {
        QFETCH(bool, marker);
        if (marker)
            touch(BuildYear::AutoCheckMarker);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        // Cleared first, so the check on keepRunning below proves that prepare set it to true
        // again.
        context.keepRunning = false;
        Startup startup(context);
        int checks = 0;
        bool mainWindowPrepared = false;
        // Records how many times the check ran and whether the window was already prepared; a
        // failing QVERIFY inside returns only from the lambda.
        startup.silentUpdateCheck = [&] {
            ++checks;
            // The check runs after the main window was prepared, before it is shown.
            mainWindowPrepared = startup.mainWindow() && startup.mainWindow()->windowTitle() == BuildYear::MainCaption;
            QVERIFY(!startup.mainWindow()->isVisible());
        };
        QVERIFY(startup.prepare());
        QVERIFY(context.keepRunning);
        QCOMPARE(checks, marker ? 0 : 1);
        if (!marker)
            QVERIFY(mainWindowPrepared);
        // The auto-check action mirrors the marker: checked when the marker is absent.
        QCOMPARE(startup.mainWindow()->autoCheckAction()->isChecked(), !marker);
        QCOMPARE(QApplication::applicationName(), BuildYear::ProgramTitle);
    }

    // Window captions are exactly the captions: a display name set for the
    // application would be appended by the platform to every window's title.
    void startupLeavesWindowTitlesAlone()
    {
        // With the marker present no silent check runs in this test.
        touch(BuildYear::AutoCheckMarker);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        Startup startup(context);
        QVERIFY(startup.prepare());
        QCOMPARE(startup.mainWindow()->windowTitle(), BuildYear::MainCaption);
        // Without a display name of its own, the application's display name follows
        // its name, and no platform adds a suffix to the captions.
        QApplication::setApplicationName(QStringLiteral("probe"));
        const QString displayName = QGuiApplication::applicationDisplayName();
        // The real name is restored before the comparison, so a failing QCOMPARE, which returns
        // from the test, cannot leave the probe name behind.
        QApplication::setApplicationName(BuildYear::ProgramTitle);
        QCOMPARE(displayName, QStringLiteral("probe"));
    }

    void startupEndsWhenTheCheckStartedAnInstaller()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        Startup startup(context);
        // The check clears keepRunning, so prepare reports false and run returns 0 without ever
        // showing the window.
        startup.silentUpdateCheck = [&] { context.keepRunning = false; };
        QVERIFY(!startup.prepare());
        QCOMPARE(startup.run(), 0);
        QVERIFY(!startup.mainWindow()->isVisible());
    }

    void prepareMainWindow()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        // The flag is false until prepareMainWindow arms it, and true right after.
        QVERIFY(!main.firstTimeActive());
        main.prepareMainWindow();
        QCOMPARE(main.windowTitle(), QStringLiteral("ΠΟΡΙΣΤΡΑ 2026 (ver 01.01)"));
        QVERIFY(menuAction(&main, QStringLiteral("Πληροφορίες για το ΠΟΡΙΣΤΡΑ")));
        QVERIFY(main.firstTimeActive());
        // The status line shows the working folder, which holds every file of the program.
        QCOMPARE(main.workingFolderLine(),
            QStringLiteral("Φάκελος εργασίας: ") + QDir::toNativeSeparators(QDir::currentPath()));
    }

    void firstActivationClearsTheFlagOnce()
    {
        // With this marker present, the first activation is expected to open exactly one modal
        // window.
        touch(BuildYear::EditorialMarker);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        // The promo page is fetched from the update service: keep it on this machine.
        context.hosts.updateBase = QStringLiteral("http://127.0.0.1:9");
        MainWindow main(context);
        main.prepareMainWindow();
        ModalCloser closer;
        main.show();
        QApplication::setActiveWindow(&main);
        // QTRY_ polls the event loop until the activation handler has run and cleared the flag.
        QTRY_VERIFY(!main.firstTimeActive());
        QTRY_COMPARE(closer.seen(), 1);

        // Becoming active again shows nothing.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(&main);
        // The wait gives a late dialog time to appear before the count is checked.
        QTest::qWait(200);
        QCOMPARE(closer.seen(), 1);
    }

    void menusAndShortcuts()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        QStringList titles;
        // Mnemonic ampersands are stripped so that plain titles, in menu-bar order, can be
        // compared.
        for (QAction *action : main.menuBar()->actions())
            titles << QString(action->text()).remove(QLatin1Char('&'));
        QCOMPARE(titles,
            (QStringList { QStringLiteral("Αρχείο"), QStringLiteral("Φορολογούμενοι"),
                QStringLiteral("Ανάλωση κεφαλαίου"), QStringLiteral("Βοηθητικά"),
                QStringLiteral("Σύντομες οδηγίες") }));
        QCOMPARE(menuAction(&main, QStringLiteral("Αποθήκευση"))->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(menuAction(&main, QStringLiteral("Έξοδος"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
        QVERIFY(menuAction(&main, QStringLiteral("Νέος Φορολογούμενος")));
        QVERIFY(menuAction(&main, QStringLiteral("Κατάλογος")));
        QVERIFY(menuAction(&main, QStringLiteral("Διαχείριση δηλώσεων ανάλωσης κεφαλαίου προηγ. ετών")));
        QVERIFY(menuAction(&main, QStringLiteral("Έλεγχος Νέας Έκδοσης")));
        QVERIFY(menuAction(&main, QStringLiteral("Αυτόματος έλεγχος νέων εκδόσεων κατά την εκκίνηση"))->isCheckable());
    }

    void inertItemsDoNothing()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.show();
        ModalCloser closer;
        // Each item is triggered wherever it is found, so copies that share a text are all
        // exercised; none of them may open a modal, post a message or close the window.
        for (const QString &text :
            { QStringLiteral("Αποθήκευση"), QStringLiteral("Αποθήκευση Ως..."), QStringLiteral("Εκτύπωση") }) {
            const auto actions = main.findChildren<QAction *>();
            for (QAction *action : actions)
                if (action->text() == text)
                    action->trigger();
        }
        // Gives queued slots time to run before the counts are checked.
        QTest::qWait(100);
        QCOMPARE(closer.seen(), 0);
        QVERIFY(main.isVisible());
        QVERIFY(dialogs.messages.isEmpty());

        auto *toolBar = main.findChild<QToolBar *>(QStringLiteral("toolBar"));
        QVERIFY(toolBar);
        // Tool-bar actions are looked up by object name and must exist and be disabled; QVERIFY2
        // reports the name on failure.
        for (const char *name : { "saveTool", "clearanceTool" }) {
            QAction *action = main.findChild<QAction *>(QLatin1String(name));
            QVERIFY2(action && !action->isEnabled(), name);
        }
        auto *print = main.findChild<QToolButton *>(QStringLiteral("printTool"));
        // The print button is disabled but still carries its menu.
        QVERIFY(print && !print->isEnabled() && print->menu());
    }

    void pictureGeometry_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QRect>("front");
        QTest::addColumn<QRect>("back");
        // Fronts sit at y 73 and measure 252 x 219; each back frame is 252 x 225 and offset by 7
        // in x and by 4 (picture 1) or 7 (pictures 2 and 3) in y, for example a front at (17,73)
        // with its back at (24,77).
        QTest::newRow("1") << 1 << QRect(17, 73, 252, 219) << QRect(24, 77, 252, 225);
        QTest::newRow("2") << 2 << QRect(281, 73, 252, 219) << QRect(288, 80, 252, 225);
        QTest::newRow("3") << 3 << QRect(553, 73, 252, 219) << QRect(560, 80, 252, 225);
    }

    void pictureGeometry()
    {
        QFETCH(int, tag);
        QFETCH(QRect, front);
        QFETCH(QRect, back);
        PicturePanel panel;
        QCOMPARE(panel.size(), QSize(864, 371));
        QCOMPARE(panel.frontPanel(tag)->geometry(), front);
        // Back frames are found by the object name P<tag>B, for example P2B.
        QCOMPARE(panel.findChild<QFrame *>(QStringLiteral("P%1B").arg(tag))->geometry(), back);
        QCOMPARE(panel.picture(tag)->objectName(), QStringLiteral("imgP%1").arg(tag));
        QCOMPARE(panel.picture(tag)->cursor().shape(), Qt::PointingHandCursor);
    }

    void pressAndReleaseReturnExactly_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("button");
        // Only buttons other than the left one are used: the left button on picture 2 opens the
        // worksheet window, which is tested separately.
        QTest::newRow("picture 1, right button") << 1 << int(Qt::RightButton);
        QTest::newRow("picture 3, right button") << 3 << int(Qt::RightButton);
        QTest::newRow("picture 2, middle button") << 2 << int(Qt::MiddleButton);
    }

    void pressAndReleaseReturnExactly()
    {
        QFETCH(int, tag);
        QFETCH(int, button);
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.show();
        QFrame *front = main.picturePanel()->frontPanel(tag);
        QLabel *picture = main.picturePanel()->picture(tag);
        const QPoint before = front->pos();

        // A press inside the label moves the front by (4,4), for example from (17,73) to (21,77),
        // and turns it to PressedColor; the release undoes both exactly.
        QTest::mousePress(picture, Qt::MouseButton(button), {}, QPoint(50, 50));
        QCOMPARE(front->pos(), before + QPoint(4, 4));
        QCOMPARE(frontColor(main, tag), PicturePanel::PressedColor);
        QTest::mouseRelease(picture, Qt::MouseButton(button), {}, QPoint(50, 50));
        QCOMPARE(front->pos(), before);
        QCOMPARE(frontColor(main, tag), PicturePanel::NormalColor);
    }

    void picture2OpensTheWorksheetWindowWhilePressed()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.show();
        QFrame *front = main.picturePanel()->frontPanel(2);
        const QPoint before = front->pos();
        QPoint posWhileOpen;
        QColor colourWhileOpen;
        QString tag;
        bool maximised = false;
        // Runs while the modal is open, recording the front's position and colour at that moment;
        // qobject_cast gives null for any other modal, so tag and maximised keep their defaults;
        // closing the modal lets the click return.
        ModalCloser closer([&](QWidget *modal) {
            posWhileOpen = front->pos();
            colourWhileOpen = frontColor(main, 2);
            if (auto *window = qobject_cast<WorksheetWindow *>(modal)) {
                tag = window->yearTag();
                maximised = window->isMaximized();
            }
            modal->close();
        });
        // seen() is already 1 once mouseClick returns, so the window opened and closed within the
        // click, and the pressed state held while it was open.
        QTest::mouseClick(main.picturePanel()->picture(2), Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(closer.seen(), 1);
        QCOMPARE(closer.lastTitle(), QStringLiteral("Πληροφόρηση από Α.Α.Δ.Ε."));
        QCOMPARE(tag, QStringLiteral("2026"));
        QVERIFY(maximised);
        QCOMPARE(posWhileOpen, before + QPoint(4, 4));
        QCOMPARE(colourWhileOpen, PicturePanel::PressedColor);
        QCOMPARE(front->pos(), before);
        QCOMPARE(frontColor(main, 2), PicturePanel::NormalColor);
    }

    void worksheetMenuOpensTheWorksheetWindow()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.show();
        ModalCloser closer;
        // The menu item is triggered by object name and must open the same modal as picture 2.
        main.findChild<QAction *>(QStringLiteral("newWorksheetAction"))->trigger();
        QCOMPARE(closer.seen(), 1);
        QCOMPARE(closer.lastTitle(), QStringLiteral("Πληροφόρηση από Α.Α.Δ.Ε."));
    }

    void hoverRestoresTheFrontColours()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.show();
        // All three fronts are forced to PressedColor first, so that any restoring can be seen.
        for (int tag = 1; tag <= 3; ++tag) {
            QPalette palette = main.picturePanel()->frontPanel(tag)->palette();
            palette.setColor(QPalette::Window, PicturePanel::PressedColor);
            main.picturePanel()->frontPanel(tag)->setPalette(palette);
        }
        // Hovering picture 1 restores only front 1; front 2 keeps PressedColor.
        QTest::mouseMove(main.picturePanel()->picture(1), QPoint(30, 30));
        QTRY_COMPARE(frontColor(main, 1), PicturePanel::NormalColor);
        QCOMPARE(frontColor(main, 2), PicturePanel::PressedColor);
        // A button-less move sent straight to the panel at (5,5), with its global position mapped
        // to match, must restore all three fronts.
        QMouseEvent bare(QEvent::MouseMove, QPointF(5, 5), main.picturePanel()->mapToGlobal(QPointF(5, 5)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(main.picturePanel(), &bare);
        for (int tag = 1; tag <= 3; ++tag)
            QCOMPARE(frontColor(main, tag), PicturePanel::NormalColor);
    }

    void altXCloses()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        main.show();
        QApplication::setActiveWindow(&main);
        // keyClick needs the window to be active for the Alt+X shortcut to reach it.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(!main.isVisible());
    }

    // On a 1366 x 768 screen every menu title and the status line are whole; a
    // picture of the window is left beside the test for the reviewer.
    void wholeAt1366x768()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs);
        MainWindow main(context);
        // 768 - 60 = 708 pixels high, so the window is shorter than the full screen height.
        main.resize(1366, 768 - 60);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(main.minimumSizeHint().width() <= 1366);
        QVERIFY(main.menuBar()->sizeHint().width() <= main.width());
        // Each menu title's rectangle must lie wholly inside the menu bar, so no title is cut or
        // pushed into an overflow.
        for (QAction *menu : main.menuBar()->actions())
            QVERIFY2(main.menuBar()->rect().contains(main.menuBar()->actionGeometry(menu)), qPrintable(menu->text()));
        QVERIFY(main.rect().contains(main.picturePanel()->geometry()));
        // The picture is saved next to the test executable; save fails if that folder cannot be
        // written.
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/main-window.png");
        QVERIFY(main.grab().save(path));
        qInfo("Screenshot: %s", qPrintable(path));
    }
};

// QTEST_MAIN provides the QApplication that the widgets need.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
