/*
 * Tests the worksheet window as the user sees it. Each slot builds a Fixture, which owns the
 * queued dialogs, the application context and a shown WorksheetWindow, and finds the window's
 * controls by object name. Tests that press keys, move focus or measure geometry first wait in
 * ready() for the window to become active. The same four group box names come back whenever the
 * top strip is checked. fill writes amounts straight into the grid and then recalculates once, so
 * the closing slot can save images of a filled window under several states.
 */
#include "app/ui/WorksheetWindowCommands.h"
#include "base/Amount.h"
#include "base/AppContext.h"
#include "support/QueuedDialogs.h"
#include "widgets/IntegerEdit.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/CellOriginPanel.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearChartPanel.h"
#include "worksheet/ui/YearPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace WorksheetLayout;

// The worksheet window as a whole: its controls where the user expects them, the keys
// of the taxpayer fields, and a screenshot of a filled worksheet for the reviewer.
class TestWorksheetWindow : public QObject
{
    Q_OBJECT

private:
    // Each test gets its own window, so focus, sizes and the dialog queue never carry over between
    // slots.
    struct Fixture
    {
        // attachWorksheetCommands runs before the window is shown. The normal window state keeps
        // the requested size from being overridden by a maximised state. The default 1366 x 700
        // matches usableAt1366x768.
        explicit Fixture(QSize size = QSize(1366, 700))
        {
            attachWorksheetCommands(window);
            window.setWindowState(Qt::WindowNoState);
            window.resize(size);
            window.show();
            window.activateWindow();
        }
        // This returns false if the window never becomes active in time. Key presses and focus
        // checks would then go nowhere, so the tests verify it first.
        bool ready() { return QTest::qWaitForWindowActive(&window); }
        // This looks children up by objectName and returns null when the name is missing. Several
        // tests dereference the result directly, so a renamed control fails with a crash rather
        // than a comparison.
        template<typename T> T *child(const char *name) const { return window.findChild<T *>(QLatin1String(name)); }

        // The members are built in declaration order: the context takes the dialogs, and the
        // window takes the context. Moving these lines would hand either one an unbuilt object.
        QueuedDialogs dialogs;
        AppContext context { dialogs };
        WorksheetWindow window { context };
    };

    static QWidget *focused() { return QApplication::focusWidget(); }

    // A worksheet with amounts in every year, married from 2015 on.
    static void fill(Worksheet &sheet)
    {
        // Amounts grow with the year. For 2025, n is 22: the taxpayer's taxed income is 14000 +
        // 850.5 * 22 = 32711 and the spouse's is 7000 + 420 * 22 = 16240.
        TextGrid &grid = sheet.grid();
        for (int year = 2003; year <= 2025; ++year) {
            const int c = taxpayerColumn(year);
            const int n = year - 2003;
            grid.setCell(c, TaxedIncomeRow, formatAmount(14000 + 850.5 * n));
            grid.setCell(c + 1, TaxedIncomeRow, formatAmount(7000 + 420 * n));
            grid.setCell(c, TaxFreeIncomeRow, formatAmount(300 + 25 * n));
            grid.setCell(c, ResidenceRow, formatAmount(2150.75));
            grid.setCell(c + 1, ResidenceRow, formatAmount(980));
            grid.setCell(c, CarRow, formatAmount(3200 + 50 * n));
            // A vehicle purchase goes into every fourth year: 2004, 2008 and so on through 2024. A
            // declared capital consumption goes only into 2012.
            if (year % 4 == 0)
                grid.setCell(c, VehiclePurchaseRow, formatAmount(18500));
            if (year == 2012)
                grid.setCell(c, DeclaredCapitalConsumptionRow, formatAmount(25000));
            if (year >= 2015)
                grid.setCell(c + 1, PersonHeadingRow, MarriedSpouseHeading);
        }
        // setCell does not recalculate, so the computed rows are filled once here, after all the
        // amounts and markers are in.
        sheet.recalculateTotals();
    }

private slots:
    void controlsOfTheTopStrip()
    {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Πληροφόρηση από Α.Α.Δ.Ε."));
        QStringList groups;
        // The titles are collected in the order of the names. The comparison therefore checks both
        // the titles and which group box carries each one.
        for (const char *name : { "taxpayerGroup", "credentialsGroup", "editingGroup", "settingsGroup" })
            groups.append(f.child<QGroupBox>(name)->title());
        QCOMPARE(groups,
            QStringList({ QStringLiteral("Στοιχεία υπόχρεου"), QStringLiteral("Στοιχεία εισόδου στην ΑΑΔΕ"),
                QStringLiteral("Επεξεργασία δήλωσης"), QStringLiteral("Ειδικές ρυθμίσεις") }));

        QVERIFY(f.child<QLineEdit>("afmEdit"));
        QVERIFY(f.child<QToolButton>("pickTaxpayerButton"));
        QVERIFY(f.child<QLineEdit>("surnameEdit"));
        QCOMPARE(f.child<QCheckBox>("marriedAllYears")->text(), QStringLiteral("Έγγαμος σε όλα τα έτη"));
        QCOMPARE(f.child<QCheckBox>("accountantMode")->text(), QStringLiteral("Λογιστής με εξουσιοδοτήσεις από Φ.Π."));
        QVERIFY(f.child<QLineEdit>("portalUserEdit"));
        auto *password = f.child<QLineEdit>("portalPasswordEdit");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Masked with asterisks, as in the record window, whatever the style's own mark.
        password->ensurePolished();
        password->setText(QStringLiteral("Κωδ1"));
        QCOMPARE(password->displayText(), QStringLiteral("****"));
        // The field is emptied again so the typed text does not stay in the window for the checks
        // that follow.
        password->clear();
        QCOMPARE(f.child<QToolButton>("saveButton")->toolTip(), QStringLiteral("Αποθήκευση δήλωσης"));
        QCOMPARE(f.child<QToolButton>("openButton")->toolTip(), QStringLiteral("Άνοιγμα δήλωσης"));
        QCOMPARE(f.child<QToolButton>("exportWorkbookButton")->toolTip(), QStringLiteral("Εξαγωγή σε Excel (.xlsx)"));
        QCOMPARE(f.child<QToolButton>("exportCsvButton")->toolTip(), QStringLiteral("Εξαγωγή σε αρχείο CSV"));
        QCOMPARE(f.child<IntegerEdit>("extraWaitEdit")->value(), 10);

        QStringList labels;
        // findChildren searches the whole window. The loop below only asks that each caption
        // exists somewhere, not where it is.
        for (QLabel *label : f.window.findChildren<QLabel *>())
            labels.append(label->text());
        for (const QString &text :
            { QStringLiteral("Α.Φ.Μ."), QStringLiteral("Επώνυμο/ία"), QStringLiteral("Όνομα χρήστη"),
                QStringLiteral("Κωδικός"), QStringLiteral("Χρόνος αναμονής εμφάνισης εκκαθαριστικού"),
                QStringLiteral("δευτ."), QStringLiteral("Παρακαλώ περιμένετε...") })
            QVERIFY2(labels.contains(text), qPrintable(text));
    }

    void theWaitNoticeIsPurpleWithWhiteText()
    {
        Fixture f;
        QVERIFY(f.ready());
        QGroupBox *wait = f.window.busyPanel();
        QCOMPARE(wait->objectName(), QStringLiteral("busyPanel"));
        QVERIFY(!wait->isVisible());
        // The four group geometries are taken while the notice is hidden. They are compared after
        // showing it, once processEvents has let the layout settle.
        QList<QRect> before;
        for (const char *name : { "taxpayerGroup", "credentialsGroup", "editingGroup", "settingsGroup" })
            before.append(f.child<QGroupBox>(name)->geometry());
        wait->show();
        QCoreApplication::processEvents();
        // Its room is kept free: nothing else in the strip moves.
        QList<QRect> after;
        for (const char *name : { "taxpayerGroup", "credentialsGroup", "editingGroup", "settingsGroup" })
            after.append(f.child<QGroupBox>(name)->geometry());
        QCOMPARE(after, before);
        // The notice must lie wholly to the right of the last group.
        QVERIFY(wait->geometry().left() > after.last().right());
        const QImage image = wait->grab().toImage();
        // x = 4 at half the height is near the left edge, where the background is sampled. The
        // loop then counts light pixels, with gray above 230, as the notice's white text; more
        // than 30 of them must be found.
        QCOMPARE(QColor(image.pixel(4, image.height() / 2)), QColor(128, 0, 128));
        int white = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                white += qGray(image.pixel(x, y)) > 230 ? 1 : 0;
        QVERIFY2(white > 30, qPrintable(QString::number(white)));
    }

    void thePageHoldsTheYearPanelASplitterAndTheGrid()
    {
        Fixture f;
        auto *pages = f.child<QTabWidget>("pages");
        // The second tab must be the very chart object the window hands out, not just a page with
        // the right caption.
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->tabText(0), QStringLiteral("Ανάλωση κεφαλαίου"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Γράφημα ετών"));
        QCOMPARE(pages->widget(1), static_cast<QWidget *>(f.window.yearChart()));
        auto *splitter = f.child<QSplitter>("splitter");
        QCOMPARE(splitter->count(), 3);
        // The year panel may sit inside a wrapper, so only ancestry is checked for it. The grid
        // and the origin panel must be the splitter's direct children, in that order.
        QVERIFY(splitter->widget(0)->isAncestorOf(f.window.yearPanel()));
        QCOMPARE(splitter->widget(1), static_cast<QWidget *>(f.window.gridView()));
        // «Προέλευση ποσού» docked beside the grid.
        QCOMPARE(splitter->widget(2), static_cast<QWidget *>(f.window.originPanel()));
        QCOMPARE(f.window.gridView()->objectName(), QStringLiteral("grid"));
    }

    void theYearPanelRunsFromTheNewestYearDown()
    {
        // The taller window gives all 26 year boxes room to be laid out.
        Fixture f(QSize(1366, 1000));
        QVERIFY(f.ready());
        YearPanel *panel = f.window.yearPanel();
        int lastTop = -1;
        // Walking from 2025 down, each box's top must be lower on screen than the one before, so
        // the newest year sits at the top.
        for (int year = 2025; year >= 2000; --year) {
            QCheckBox *box = panel->yearBox(year);
            QVERIFY(box);
            QCOMPARE(box->objectName(), QStringLiteral("cb%1").arg(year));
            QCOMPARE(box->isChecked(), year >= 2003);
            QVERIFY2(box->geometry().top() > lastTop, qPrintable(QString::number(year)));
            lastTop = box->geometry().top();
            QPushButton *fetch = panel->fetchButton(year);
            // Only years from 2003 on are ticked by default and have a fetch button. For 2000 to
            // 2002 the button lookup must return null.
            if (year >= 2003) {
                QVERIFY(fetch);
                QCOMPARE(fetch->objectName(), QStringLiteral("bt%1").arg(year));
                QCOMPARE(fetch->text(), QStringLiteral("Άντληση στοιχείων"));
                // On the row of its year, left of the box.
                QVERIFY(qAbs(fetch->geometry().center().y() - box->geometry().center().y()) <= 3);
                QVERIFY(fetch->geometry().right() < box->geometry().left());
            } else {
                QVERIFY(!fetch);
            }
        }
        QLineEdit *firstYear = panel->firstYearEdit();
        QCOMPARE(firstYear->objectName(), QStringLiteral("firstYearEdit"));
        QCOMPARE(firstYear->text(), QStringLiteral("2000"));
        // The first-year field sits on the row of 2000, the lowest box, and the counter sits below
        // it.
        QVERIFY(qAbs(firstYear->geometry().center().y() - panel->yearBox(2000)->geometry().center().y()) <= 3);
        QCOMPARE(panel->counter()->objectName(), QStringLiteral("yearCounter"));
        QVERIFY(panel->counter()->geometry().top() > panel->yearBox(2000)->geometry().bottom());
    }

    void enterAndArrowsMoveBetweenTheTaxpayerFields()
    {
        Fixture f;
        QVERIFY(f.ready());
        // The spy checks that none of the key presses below starts a fetch as a side effect.
        QSignalSpy fetches(f.window.yearPanel(), &YearPanel::fetchClicked);
        auto *afmEdit = f.child<QLineEdit>("afmEdit");
        auto *surnameEdit = f.child<QLineEdit>("surnameEdit");
        auto *portalUserEdit = f.child<QLineEdit>("portalUserEdit");
        auto *portalPasswordEdit = f.child<QLineEdit>("portalPasswordEdit");

        afmEdit->setFocus();
        QTest::keyClicks(afmEdit, QStringLiteral("12"));
        QTest::keyClick(afmEdit, Qt::Key_Return);
        // Return moves on to the next field and adds nothing to the text.
        QCOMPARE(focused(), surnameEdit);
        // Swallowed: no character, no default button.
        QCOMPARE(afmEdit->text(), QStringLiteral("12"));
        QTest::keyClick(surnameEdit, Qt::Key_Up);
        QCOMPARE(focused(), afmEdit);
        QTest::keyClick(afmEdit, Qt::Key_Down);
        QCOMPARE(focused(), surnameEdit);

        portalUserEdit->setFocus();
        QTest::keyClick(portalUserEdit, Qt::Key_Down);
        QCOMPARE(focused(), portalPasswordEdit);
        QTest::keyClick(portalPasswordEdit, Qt::Key_Up);
        QCOMPARE(focused(), portalUserEdit);
        // Key_Enter, the keypad key, behaves like Return.
        QTest::keyClick(portalUserEdit, Qt::Key_Enter);
        QCOMPARE(focused(), portalPasswordEdit);
        // Return on the last field takes the focus away from it. The field stays empty, no fetch
        // starts and the window does not close.
        QTest::keyClick(portalPasswordEdit, Qt::Key_Return);
        QCOMPARE(portalPasswordEdit->text(), QString());
        QVERIFY(focused() != portalPasswordEdit);
        QCOMPARE(fetches.size(), 0);
        QVERIFY(f.window.isVisible());
    }

    void leavingTheTaxNumberAsksForItsRecord()
    {
        Fixture f;
        QVERIFY(f.ready());
        QSignalSpy left(&f.window, &WorksheetWindow::afmLeft);
        auto *afmEdit = f.child<QLineEdit>("afmEdit");
        auto *surnameEdit = f.child<QLineEdit>("surnameEdit");

        // Entering and leaving the empty field emits nothing.
        afmEdit->setFocus();
        surnameEdit->setFocus();
        QCOMPARE(left.size(), 0); // empty: nothing to load

        afmEdit->setFocus();
        QTest::keyClicks(afmEdit, QStringLiteral("094014201"));
        // Leaving through Return emits afmLeft once, and its first argument carries the typed
        // number.
        QTest::keyClick(afmEdit, Qt::Key_Return);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().first().toString(), QStringLiteral("094014201"));

        // Clicking into the grid leaves it as well.
        afmEdit->setFocus();
        // The mouse focus reason stands for a click into the grid. It counts as leaving too, so
        // the count rises to 2.
        f.window.gridView()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(left.size(), 2);
    }

    void escapeKeepsTheWindowOpen()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.window.gridView()->setFocus();
        QTest::keyClick(f.window.gridView(), Qt::Key_Escape);
        QVERIFY(f.window.isVisible());
        // result() stays 0 and the window stays visible: Escape in the grid neither rejects nor
        // closes it.
        QCOMPARE(f.window.result(), 0);
    }

    void usableAt1366x768()
    {
        // The room a 1366 x 768 screen leaves under a title bar and a task bar.
        Fixture f(QSize(1366, 700));
        QVERIFY(f.ready());
        // The minimum size hint must fit within 1366 x 700. Otherwise the window would refuse the
        // size and the size check below would fail.
        QVERIFY(f.window.minimumSizeHint().width() <= 1366);
        QVERIFY(f.window.minimumSizeHint().height() <= 700);
        QCOMPARE(f.window.size(), QSize(1366, 700));
        for (const char *name : { "taxpayerGroup", "credentialsGroup", "editingGroup", "settingsGroup" })
            QVERIFY2(f.window.rect().contains(f.child<QGroupBox>(name)->geometry()), name);
        WorksheetGridView *grid = f.window.gridView();
        // Every row that carries a caption is in sight without scrolling, and several
        // years side by side. The grid is drawn in the desktop's font with whole
        // captions and amounts of millions, so fewer years fit than in the old
        // 9-pixel font (which reached 2020).
        QVERIFY(grid->rect().contains(grid->cellRectInView(0, FinalBalanceRow)));
        // The bottom-left caption cell and the 2023 spouse cell of the last row must both be
        // inside the grid's visible area, with the scroll bar still at the top.
        QVERIFY(grid->rect().contains(grid->cellRectInView(spouseColumn(2023), FinalBalanceRow)));
        QVERIFY(grid->verticalScrollBar()->value() == 0);
    }

    void screenshotOfAFilledWorksheet()
    {
        Fixture f(QSize(1366, 720));
        QVERIFY(f.ready());
        // The worksheet is filled after the window is active, and the tax number is set with
        // setText rather than typed. Neither step goes through the focus handling of the tax
        // number field.
        fill(f.window.worksheet());
        f.window.findChild<QLineEdit *>(QStringLiteral("afmEdit"))->setText(QStringLiteral("094014201"));
        f.window.findChild<QLineEdit *>(QStringLiteral("surnameEdit"))
            ->setText(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ"));
        WorksheetGridView *grid = f.window.gridView();
        grid->setFocus();
        grid->setCurrentCell(taxpayerColumn(2023), TaxedIncomeRow);
        QCoreApplication::processEvents();
        // The images are written next to the test executable, and the first path is printed so it
        // can be found. Only saving the file is checked, not its content.
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/worksheet-window.png");
        QVERIFY(f.window.grab().save(path));
        qInfo("Screenshot: %s", qPrintable(path));
        // The same during a fetch, with the wait notice in the top strip.
        f.window.busyPanel()->show();
        QCoreApplication::processEvents();
        QVERIFY(f.window.grab().save(
            QCoreApplication::applicationDirPath() + QStringLiteral("/worksheet-window-busy.png")));
        // With «Προέλευση ποσού» docked beside the grid, on a total of the year.
        f.window.busyPanel()->hide();
        // The origin panel is opened through its action, and the current cell moves to a
        // presumptions total. The last image then shows the panel beside the grid for a computed
        // cell.
        f.window.originPanelAction()->setChecked(true);
        grid->setCurrentCell(taxpayerColumn(2023), TotalPresumptionsRow);
        QCoreApplication::processEvents();
        QVERIFY(f.window.grab().save(
            QCoreApplication::applicationDirPath() + QStringLiteral("/worksheet-window-origin.png")));
        // The action is unchecked again so the window is left as it was before the origin panel
        // was opened.
        f.window.originPanelAction()->setChecked(false);
    }
};

// Widgets need a full QApplication, unlike the model-only tests.
QTEST_MAIN(TestWorksheetWindow)
#include "TestWorksheetWindow.moc"
