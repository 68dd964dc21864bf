#pragma once

#include <QString>

// The answers to "save the changes?": Ναι, Όχι, Άκυρο.
enum class SaveChoice { Save, Discard, Cancel };

// Every message box and Yes/No question of the program goes through this interface,
// so that headless tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A plain message with an OK button.
    virtual void showMessage(const QString &text) = 0;

    // A confirmation with Yes and No; true only for Yes.
    virtual bool confirm(const QString &text) = 0;

    // Whether to save unsaved changes before they are left: Ναι (save), Όχι (go on
    // without saving), Άκυρο (stay). Escape or closing the box counts as Άκυρο.
    virtual SaveChoice askSaveChanges(const QString &question) = 0;
};
