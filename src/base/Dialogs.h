#pragma once

#include <QString>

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

    // The name of a file to write, asked with a save dialog that starts at defaultPath
    // and shows the files of filter ("PDF (*.pdf)"); the empty text when cancelled.
    virtual QString askSaveFileName(const QString &title, const QString &defaultPath, const QString &filter) = 0;
};
