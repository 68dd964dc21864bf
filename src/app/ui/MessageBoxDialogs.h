/*
 * Declares the Qt-backed implementation of the Dialogs interface. Each override shows a modal box
 * and returns the answer as a value, and owner() picks the window each box is placed over.
 */
#pragma once

#include "base/Dialogs.h"

class QWidget;

// The real dialogs: Qt message boxes with Greek buttons, over the active window.
class MessageBoxDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override;
    bool confirm(const QString &text) override;
    QString askSaveFileName(const QString &title, const QString &defaultPath, const QString &filter) override;
    QString askOpenFileName(const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QString> askText(const QString &title, const QString &label, const QString &text) override;
    QString askFolder(const QString &question, const QString &proposed) override;
    SaveChoice askSaveChanges(const QString &question) override;
    int askChoice(const QString &text, const QStringList &buttons) override;

private:
    // Shared by every dialog method, so all boxes follow the same rule for their parent window.
    static QWidget *owner();
};
