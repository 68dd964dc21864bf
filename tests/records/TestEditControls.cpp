/*
 * Drives AfmEdit, IntegerEdit and IntUpDown with simulated focus changes, keystrokes and clicks.
 * FocusWindow puts a box beside a second line edit, so moving the focus there counts as leaving
 * the box. The AfmEdit tests read the box's palette, font, hint and tool tip after each exit and
 * re-entry. The IntegerEdit tests check which typed characters are kept and how value() follows
 * the text. They also check which texts emit conversionFailed while the last good value is kept,
 * and how the arrows clamp to their range.
 */
#include "support/KeyTyping.h"
#include "widgets/AfmEdit.h"
#include "widgets/IntUpDown.h"
#include "widgets/IntegerEdit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window with the box under test and a plain box to move the focus to.
struct FocusWindow
{
    // Owns every widget added through add(), because the layout reparents both the box and the
    // second line edit to it.
    QWidget window;
    QLineEdit *other = nullptr;

    // Each test calls this once per window. The window is shown and made active so that the later
    // setFocus calls produce focus-in and focus-out events.
    template<typename Box> Box *add(Box *box)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        return box;
    }
};

// The tab reason makes leaving count as an exit, unlike the window-switch reason used in
// switchingWindowsIsNoExit. processEvents delivers the focus events before the next check runs.
void moveFocus(QWidget *to)
{
    to->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows for the slot
// of the same name.
class TestEditControls : public QObject
{
    Q_OBJECT

private slots:
    // An italic 13-point font and an own hint are set first, so the test can see the red look
    // replace each of them and re-entry bring each back.
    void leavingAWrongNumberTurnsTheBoxRed()
    {
        FocusWindow w;
        auto *afm = new AfmEdit;
        QFont font = afm->font();
        font.setItalic(true);
        font.setPointSize(13);
        afm->setFont(font);
        afm->setHint(QStringLiteral("own hint"), false);
        w.add(afm);
        moveFocus(w.other);
        // Read while the focus is outside the box, so these are the colours of the normal look.
        const QColor normalBase = afm->palette().color(QPalette::Base);
        const QColor normalText = afm->palette().color(QPalette::Text);

        QSignalSpy exited(afm, &AfmEdit::exited);
        moveFocus(afm);
        QTest::keyClicks(afm, QStringLiteral("090000046"));
        // Typing alone emits nothing, and exited fires once, on leaving.
        QCOMPARE(exited.count(), 0);
        moveFocus(w.other);
        QCOMPARE(exited.count(), 1);
        QVERIFY(afm->showsInvalid());
        QCOMPARE(afm->palette().color(QPalette::Base), QColor(Qt::red));
        QCOMPARE(afm->palette().color(QPalette::Text), QColor(Qt::white));
        QVERIFY(afm->font().bold());
        QVERIFY(!afm->font().italic());
        // The hint says why the number is wrong.
        QCOMPARE(afm->hint(),
            QStringLiteral("Το ΑΦΜ που δώσατε δεν είναι σωστό: το τελευταίο ψηφίο (ψηφίο ελέγχου) δεν "
                           "ταιριάζει με τα 8 πρώτα"));
        QVERIFY(afm->hintShown());
        QCOMPARE(afm->toolTip(), afm->hint());

        // Entering again brings back the previous look.
        moveFocus(afm);
        QVERIFY(!afm->showsInvalid());
        QCOMPARE(afm->palette().color(QPalette::Base), normalBase);
        QCOMPARE(afm->palette().color(QPalette::Text), normalText);
        QVERIFY(afm->font().italic());
        QVERIFY(!afm->font().bold());
        QCOMPARE(afm->font().pointSize(), 13);
        QCOMPARE(afm->hint(), QStringLiteral("own hint"));
        QVERIFY(!afm->hintShown());
        QVERIFY(afm->toolTip().isEmpty());

        // A right number keeps the normal look.
        afm->setText(QStringLiteral("090000045"));
        // This number differs from the refused one only in its last digit, the digit the hint
        // blames. It is set by code while the box has focus, then checked on leaving.
        moveFocus(w.other);
        QVERIFY(!afm->showsInvalid());
        QVERIFY(afm->font().italic());
    }

    // Eight digits are refused on leaving. The text is then emptied by code while the box has
    // focus, and leaving with an empty box drops the red look and hides the hint.
    void leavingAfterAWrongNumberWasCorrected()
    {
        FocusWindow w;
        auto *afm = w.add(new AfmEdit);
        moveFocus(afm);
        afm->setText(QStringLiteral("12345678"));
        moveFocus(w.other);
        QVERIFY(afm->showsInvalid());
        // Corrected without entering the box (set by code): leaving restores the look.
        moveFocus(afm);
        afm->setText(QString());
        moveFocus(w.other);
        QVERIFY(!afm->showsInvalid());
        QVERIFY(!afm->hintShown());
    }

    void ownerHandlerRunsBeforeTheCheck()
    {
        FocusWindow w;
        auto *afm = w.add(new AfmEdit);
        bool redWhenHandled = true;
        // Records showsInvalid at the moment the handler runs. It is false there and true
        // afterwards, so the red look is applied only after the exited handlers have run.
        QObject::connect(afm, &AfmEdit::exited, afm, [&] { redWhenHandled = afm->showsInvalid(); });
        moveFocus(afm);
        afm->setText(QStringLiteral("abc"));
        moveFocus(w.other);
        QVERIFY(!redWhenHandled);
        QVERIFY(afm->showsInvalid());
    }

    void switchingWindowsIsNoExit()
    {
        FocusWindow w;
        auto *afm = w.add(new AfmEdit);
        QSignalSpy exited(afm, &AfmEdit::exited);
        moveFocus(afm);
        afm->setText(QStringLiteral("abc"));
        // A focus-out with the active-window reason, as when the user switches to another window,
        // gives no exited signal and no check, even with invalid text.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(afm, &out);
        QCOMPARE(exited.count(), 0);
        QVERIFY(!afm->showsInvalid());
    }

    void integerBoxKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Each row gives the keys typed, the text kept and the resulting value. The minus sign is
        // kept and other non-digits are dropped; a lone minus shows as text but gives 0.
        QTest::newRow("digits") << "1995"
                                << "1995" << 1995;
        QTest::newRow("letters and the point ignored") << "1a9.9x5"
                                                       << "1995" << 1995;
        QTest::newRow("lone minus") << "-"
                                    << "-" << 0;
        QTest::newRow("minus 25") << "-25"
                                  << "-25" << -25;
        QTest::newRow("blank ignored") << "2 5"
                                       << "25" << 25;
        QTest::newRow("comma ignored") << "1,5"
                                       << "15" << 15;
        QTest::newRow("greek letters ignored") << "αβ7"
                                               << "7" << 7;
    }

    void integerBoxKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, value);
        IntegerEdit box;
        QCOMPARE(box.value(), 0);
        typeText(&box, typed);
        QCOMPARE(box.text(), text);
        QCOMPARE(box.value(), value);
    }

    // The window's filter sees any key press the box passes on to its parent. Neither Return nor
    // Enter gets there or emits returnPressed, and the text stays "12".
    void enterIsSwallowed()
    {
        QWidget window;
        auto *box = new IntegerEdit(QStringLiteral("12"), &window);
        bool reachedParent = false;
        struct Catcher : QObject
        {
            bool *flag;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::KeyPress)
                    *flag = true;
                return false;
            }
        } catcher;
        catcher.flag = &reachedParent;
        window.installEventFilter(&catcher);
        QSignalSpy returned(box, &QLineEdit::returnPressed);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(returned.count(), 0);
        QVERIFY(!reachedParent);
        QCOMPARE(box->text(), QStringLiteral("12"));
        // Backspace still edits.
        QTest::keyClick(box, Qt::Key_End);
        // End then Backspace turns "12" into "1", so the value also follows edits made from the
        // keyboard.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->value(), 1);
    }

    void valueFollowsTextSetByCode()
    {
        IntegerEdit box;
        QSignalSpy changed(&box, &IntegerEdit::valueChanged);
        box.setText(QStringLiteral("1995"));
        QCOMPARE(box.value(), 1995);
        box.setText(QString());
        QCOMPARE(box.value(), 0);
        // Two changes: from 0 to 1995, then back to 0 when the text is cleared.
        QCOMPARE(changed.count(), 2);
        // The starting text of a box counts from the start.
        QCOMPARE(IntegerEdit(QStringLiteral("10")).value(), 10);
        // A newly placed box shows its own name.
        box.setObjectName(QStringLiteral("extraWaitEdit"));
        // The text that follows is not a number, even though it equals the box's own object name,
        // so the value drops from 7 to 0.
        box.setText(QStringLiteral("7"));
        box.setText(QStringLiteral("extraWaitEdit"));
        QCOMPARE(box.value(), 0);
    }

    void textThatIsNoIntegerKeepsTheValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("firstRefused");
        QTest::addColumn<int>("value");
        // The text keeps every typed character, while the value stays at the last text that
        // converted. For "2-5", "2" gives 2 and "2-" is the first refused text; "2-5" is also
        // refused, so the value stays 2.
        QTest::newRow("2-5") << "2-5"
                             << "2-" << 2;
        QTest::newRow("minus at the end") << "7-"
                                          << "7-" << 7;
        QTest::newRow("two minus signs") << "--3"
                                         << "--" << 0;
        // Ten nines, 9999999999, exceed the 32-bit maximum of 2147483647 and are the first refused
        // text. The value stays at nine nines, 999999999.
        QTest::newRow("beyond 32 bits") << "99999999999"
                                        << "9999999999" << 999999999;
    }

    void textThatIsNoIntegerKeepsTheValue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, firstRefused);
        QFETCH(int, value);
        IntegerEdit box;
        QSignalSpy failed(&box, &IntegerEdit::conversionFailed);
        typeText(&box, typed);
        QCOMPARE(box.text(), typed);
        // At least one failure is expected, since each later keystroke can be refused again; only
        // the first message is compared.
        QVERIFY(failed.count() >= 1);
        QCOMPARE(failed.first().at(0).toString(),
            QStringLiteral("Το «%1» δεν είναι έγκυρος ακέραιος αριθμός.").arg(firstRefused));
        QCOMPARE(box.value(), value);
    }

    void upDownStepsTheValue()
    {
        IntegerEdit box(QStringLiteral("10"));
        // Arrows with the range 0 to 12 around a box starting at 10.
        IntUpDown arrows(&box, 0, 12);
        QTest::mouseClick(arrows.upButton(), Qt::LeftButton);
        QCOMPARE(box.text(), QStringLiteral("11"));
        QCOMPARE(box.value(), 11);
        // 11 + 5 = 16 is clamped to 12. Then 12 - 20 = -8 is clamped to 0, and the down arrow at 0
        // leaves "0".
        arrows.stepBy(5);
        QCOMPARE(box.value(), 12);
        arrows.stepBy(-20);
        QCOMPARE(box.value(), 0);
        QTest::mouseClick(arrows.downButton(), Qt::LeftButton);
        QCOMPARE(box.text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestEditControls)
#include "TestEditControls.moc"
