#pragma once

#include "update/UpdateChecker.h"

#include <QDialog>

class ProgressStrip;
class QPushButton;
class UpdateProgressWindow;
class UpdateProgress;
struct AppContext;

// The update window: "Έλεγχος" runs the check with a message for every outcome.
// At start-up the program builds it without showing it and runs the silent check.
class UpdateDialog : public QDialog, public UpdateCheckView
{
    Q_OBJECT

public:
    static const QString Caption;

    UpdateDialog(
        AppContext &context, const UpdateSettings &settings, UpdateProgress &progress, QWidget *parent = nullptr);
    ~UpdateDialog() override;

    // The whole check with its please-wait window. When an installer has been
    // started, keepRunning is cleared, this window closes and the application is
    // asked to end.
    UpdateChecker::Outcome checkForUpdate(bool userStarted);

    bool checkRunning() const { return m_checkRunning; }
    // The please-wait window while a check runs, otherwise null.
    UpdateProgressWindow *pleaseWaitWindow() const { return m_wait; }
    ProgressStrip *progressStrip() const { return m_strip; }

    void showStatusLine(const QString &text) override;
    void showProgress(const ProgressDisplay &display) override;
    bool openDownloadPage(const QUrl &url) override;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void downloadUpdate();

    AppContext &m_context;
    UpdateSettings m_settings;
    UpdateProgress &m_progress;
    QPushButton *m_downloadButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    ProgressStrip *m_strip = nullptr;
    UpdateProgressWindow *m_wait = nullptr; // lives on the stack of checkForUpdate
    bool m_checkRunning = false;
};
