#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The answers to "save the changes?": Ναι, Όχι, Άκυρο.
enum class SaveChoice { Save, Discard, Cancel };

// Every message box, Yes/No question and file choice of the program goes through this
// interface, so that headless tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A plain message with an OK button.
    virtual void showMessage(const QString &text) = 0;

    // A confirmation with Yes and No; true only for Yes.
    virtual bool confirm(const QString &text) = 0;

    // Where to save a new file: the chosen path, or empty when the user cancels.
    // defaultPath is the folder and name offered; filter as QFileDialog takes it
    // ("Βιβλίο εργασίας Excel (*.xlsx)"). Replacing an existing file is confirmed
    // by the dialog itself.
    virtual QString askSaveFileName(const QString &title, const QString &defaultPath, const QString &filter) = 0;
    // The name of an existing file to open, chosen by the user; an empty text when the
    // user cancelled. filter as for a file dialog ("Κείμενο (*.txt);;Όλα (*)"). Where
    // no one can answer, every choice is a cancel.
    virtual QString askOpenFileName(const QString &title, const QString &folder, const QString &filter)
    {
        Q_UNUSED(title)
        Q_UNUSED(folder)
        Q_UNUSED(filter)
        return QString();
    }
    // A line of text, offered as text: what the user typed, or nothing when the user
    // cancelled. Where no one can answer, the offered text stands.
    virtual std::optional<QString> askText(const QString &title, const QString &label, const QString &text)
    {
        Q_UNUSED(title)
        Q_UNUSED(label)
        return text;
    }

    // A folder, with the proposed one filled in: the folder the user accepted (typed or
    // picked), or an empty text when the user cancelled. Where no one can answer, a cancel.
    virtual QString askFolder(const QString &question, const QString &proposed)
    {
        Q_UNUSED(question)
        Q_UNUSED(proposed)
        return QString();
    }
    // Whether to save unsaved changes before they are left: Ναι (save), Όχι (go on
    // without saving), Άκυρο (stay). Escape or closing the box counts as Άκυρο.
    virtual SaveChoice askSaveChanges(const QString &question) = 0;
    // A question with buttons of these captions, the last one being the cancel
    // («Άκυρο»): the index of the button chosen. Escape or closing the box is the
    // cancel, and so is every question where no one can answer.
    virtual int askChoice(const QString &text, const QStringList &buttons)
    {
        Q_UNUSED(text)
        return int(buttons.size()) - 1;
    }
};
