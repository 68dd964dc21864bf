/*
 * Implements the Dialogs interface with modal Qt dialogs that block until answered and turn the
 * user's click into a plain return value. Each method builds its dialog on the stack, parented to
 * owner() so it stacks over whatever is active, then reads back which button was clicked. Buttons
 * are added one by one with Greek captions instead of standard buttons. Default and escape buttons
 * are set so that Enter and Esc fall on a chosen answer.
 */
#include "app/ui/MessageBoxDialogs.h"

#include "app/ui/FolderQuestionDialog.h"
#include "base/BuildYear.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// Prefers the topmost modal dialog, so a message raised from inside a modal window stays above it.
// Otherwise it uses the active window, which is null when no window of the program has focus, and
// the box then has no parent.
QWidget *MessageBoxDialogs::owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void MessageBoxDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, BuildYear::ProgramTitle, text, QMessageBox::NoButton, owner());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// Returns true only when Ναι was clicked. Όχι is both the default and the escape button, so Enter,
// Esc and closing the box all give false.
bool MessageBoxDialogs::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, BuildYear::ProgramTitle, text, QMessageBox::NoButton, owner());
    QPushButton *yes = box.addButton(QStringLiteral("Ναι"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Όχι"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString MessageBoxDialogs::askSaveFileName(const QString &title, const QString &defaultPath, const QString &filter)
{
    // The dialog asks before replacing a file that exists.
    return QFileDialog::getSaveFileName(owner(), title, defaultPath, filter);
}

QString MessageBoxDialogs::askOpenFileName(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(owner(), title, folder, filter);
}

// Tells cancel apart from an empty answer: Cancel gives nullopt, while OK on an emptied field
// gives an empty string.
std::optional<QString> MessageBoxDialogs::askText(const QString &title, const QString &label, const QString &text)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(owner(), title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return typed;
}

// A rejected dialog yields an empty QString; only an accepted one reports its folder.
QString MessageBoxDialogs::askFolder(const QString &question, const QString &proposed)
{
    FolderQuestionDialog dialog(question, proposed, owner());
    return dialog.exec() == QDialog::Accepted ? dialog.folder() : QString();
}

// Enter saves, and Esc or the title-bar close picks Άκυρο. Any result other than the save or
// discard button falls through to Cancel.
SaveChoice MessageBoxDialogs::askSaveChanges(const QString &question)
{
    QMessageBox box(QMessageBox::Question, BuildYear::ProgramTitle, question, QMessageBox::NoButton, owner());
    QPushButton *save = box.addButton(QStringLiteral("Ναι"), QMessageBox::YesRole);
    QPushButton *discard = box.addButton(QStringLiteral("Όχι"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Άκυρο"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    if (box.clickedButton() == discard)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

// Only the last button gets RejectRole and is both default and escape, so Enter, Esc and closing
// the box all choose it. The result is the zero-based index of the clicked button. When the
// clicked button is not in the list, the last index is returned; for example, three buttons give
// 2. An empty list gives -1.
int MessageBoxDialogs::askChoice(const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Warning, BuildYear::ProgramTitle, text, QMessageBox::NoButton, owner());
    QList<QPushButton *> pushButtons;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        pushButtons.append(
            box.addButton(buttons.at(i), i + 1 == buttons.size() ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    if (!pushButtons.isEmpty()) {
        box.setDefaultButton(pushButtons.last());
        box.setEscapeButton(pushButtons.last());
    }
    box.exec();
    const qsizetype chosen = pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return chosen < 0 ? int(buttons.size()) - 1 : int(chosen);
}
