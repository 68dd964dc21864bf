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
};
