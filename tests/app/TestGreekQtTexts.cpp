/*
 * Checks that texts Qt builds itself come out in Greek once GreekQtTexts installs its translation
 * into the application. It covers standard message-box buttons, a dialog button box, a line edit's
 * standard context menu and Qt's own save dialog. initTestCase runs first and fails the whole test
 * if the resource is missing or installing fails, so every other slot runs with the translation in
 * place. Expected texts keep their & mnemonics, since they are compared with Qt's texts as they
 * stand.
 */
#include "widgets/GreekQtTexts.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The texts of a menu's commands, without their shortcuts.
QStringList commandTexts(const QMenu &menu)
{
    // Separators have no text and are skipped. Keeping the part before a tab turns
    // "&Αναίρεση\tCtrl+Z" into "&Αναίρεση".
    QStringList texts;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

// Every QLabel below the window, nested ones included, as findChildren searches recursively by
// default.
QStringList labelTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace

// Qt's own buttons, menus and dialogs speak Greek once the program's translation of
// Qt is installed, as it is at start-up.
class TestGreekQtTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // ResourcePath is a Latin-1 C string.
        QVERIFY(QFile::exists(QString::fromLatin1(GreekQtTexts::ResourcePath)));
        QVERIFY(GreekQtTexts::install(*qApp));
    }

    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("yes") << int(QMessageBox::Yes) << QStringLiteral("&Ναι");
        QTest::newRow("no") << int(QMessageBox::No) << QStringLiteral("Ό&χι");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("Άκυρο");
        QTest::newRow("save") << int(QMessageBox::Save) << QStringLiteral("Αποθήκευση");
        QTest::newRow("discard") << int(QMessageBox::Discard) << QStringLiteral("Απόρριψη");
        QTest::newRow("close") << int(QMessageBox::Close) << QStringLiteral("Κλείσιμο");
        // OK keeps its text in Greek, so this row checks only that the button has it.
        QTest::newRow("ok") << int(QMessageBox::Ok) << QStringLiteral("OK");
    }

    void messageBoxButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Ερώτηση"), QStringLiteral("Συνέχεια;"),
            QMessageBox::StandardButton(button));
        // button() gives null when the box lacks that button, hence the check before its text.
        QAbstractButton *shown = box.button(QMessageBox::StandardButton(button));
        QVERIFY(shown);
        QCOMPARE(shown->text(), text);
    }

    void buttonBoxOfAnInputDialog()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Άκυρο"));
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    }

    void lineEditContextMenu()
    {
        QLineEdit edit(QStringLiteral("12.345,67"));
        // The menu belongs to the caller; the unique_ptr deletes it.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        // Compared as a list, so the commands' order is checked too.
        QCOMPARE(commandTexts(*menu),
            (QStringList { QStringLiteral("&Αναίρεση"), QStringLiteral("Ακύρωση αναί&ρεσης"),
                QStringLiteral("Απο&κοπή"), QStringLiteral("Α&ντιγραφή"), QStringLiteral("&Επικόλληση"),
                QStringLiteral("Διαγραφή"), QStringLiteral("Επιλογή όλων") }));
    }

    // Qt's own file dialog, where the desktop offers none of its own.
    void fileDialog()
    {
        QFileDialog dialog(nullptr, QStringLiteral("Αποθήκευση"), QDir::tempPath(), QStringLiteral("PDF (*.pdf)"));
        // Forces Qt's widget dialog, whose labels and button box can be read.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList labels = labelTexts(dialog);
        for (const QString &expected :
            { QStringLiteral("Αναζήτηση σε:"), QStringLiteral("Όνομα &αρχείου:"), QStringLiteral("Αρχεία τύπου:") })
            QVERIFY2(labels.contains(expected), qPrintable(labels.join(QLatin1String(" | "))));
        const auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QStringList buttonTexts;
        for (const QAbstractButton *button : buttons->buttons())
            buttonTexts.append(button->text());
        // Sorted, so the check does not depend on the platform's button order.
        buttonTexts.sort();
        QCOMPARE(buttonTexts, (QStringList { QStringLiteral("Άκυρο"), QStringLiteral("Α&ποθήκευση") }));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestGreekQtTexts)
#include "TestGreekQtTexts.moc"
