/*
 * A tool dialog from which the user starts an update check, and the view that UpdateChecker
 * reports through. checkForUpdate disables both buttons, shows an UpdateProgressWindow and runs
 * one check synchronously, then enables the buttons again. During the check, status lines go to
 * the wait window and progress goes to both strips. m_checkRunning keeps Exit, Escape and the
 * close box from closing the dialog mid-check. An InstallerStarted outcome clears keepRunning and
 * asks the application to quit.
 */
#include "update/ui/UpdateDialog.h"

#include "base/AppContext.h"
#include "update/UpdateProgress.h"
#include "update/ui/ProgressStrip.h"
#include "update/ui/UpdatePicture.h"
#include "update/ui/UpdateProgressWindow.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/ExternalBrowser.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString UpdateDialog::Caption = QStringLiteral("Έλεγχος για νέα έκδοση της εφαρμογής");

UpdateDialog::UpdateDialog(
    AppContext &context, const UpdateSettings &settings, UpdateProgress &progress, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_settings(settings)
    , m_progress(progress)
{
    setObjectName(QStringLiteral("updateDialog"));
    setWindowTitle(Caption);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(drawUpdatePicture(72));

    auto *intro = new QLabel(QStringLiteral("Για να μπορέσετε να ενημερωθείτε με τη νέα έκδοση της εφαρμογής πρέπει "
                                            "απαραιτήτως να συνδεθείτε στο internet"),
        this);
    intro->setObjectName(QStringLiteral("introLabel"));
    intro->setAlignment(Qt::AlignCenter);
    intro->setWordWrap(true);
    QFont bold = intro->font();
    bold.setBold(true);
    intro->setFont(bold);

    auto *notice = new QLabel(
        QStringLiteral("ΠΡΟΣΟΧΗ !! Αν χρησιμοποιείτε κάποιο firewall που απαγορεύει σε προγράμματα την πρόσβαση στο "
                       "internet, στην ερώτηση αν επιτρέπεται η πρόσβαση του Kerovan24.exe πρέπει να απαντήσετε "
                       "\"NAI\" ( \"YES\") ή \"Επιτρέπεται\" (\"Allow\") ή \"Άρση Αποκλεισμού\" ώστε να μπορέσετε να "
                       "κατεβάσετε τα δεδομένα που χρειάζονται"),
        this);
    notice->setObjectName(QStringLiteral("noticeLabel"));
    notice->setWordWrap(true);
    QPalette red = notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    notice->setPalette(red);

    m_downloadButton = new QPushButton(QStringLiteral("Έλεγχος"), this);
    m_downloadButton->setObjectName(QStringLiteral("downloadButton"));
    // Neither button becomes the default on focus, so Enter does not start a check merely because
    // the button is focused.
    m_downloadButton->setAutoDefault(false);
    m_exitButton = new QPushButton(QStringLiteral("Έξοδος"), this);
    m_exitButton->setObjectName(QStringLiteral("exitButton"));
    m_exitButton->setAutoDefault(false);
    connect(m_downloadButton, &QPushButton::clicked, this, &UpdateDialog::downloadUpdate);
    // Exit goes through the overridden reject, which is ignored while a check runs.
    connect(m_exitButton, &QPushButton::clicked, this, &UpdateDialog::reject);

    auto *texts = new QVBoxLayout;
    texts->addWidget(intro);
    texts->addWidget(notice);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_downloadButton);
    buttons->addWidget(m_exitButton);
    buttons->addStretch();

    m_strip = new ProgressStrip(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 0);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_strip);
    setMinimumWidth(560);
    centerOnScreen(this);
}

UpdateDialog::~UpdateDialog() = default;

UpdateChecker::Outcome UpdateDialog::checkForUpdate(bool userStarted)
{
    // Set before processEvents below, so a close request handled there is already refused.
    m_checkRunning = true;
    m_downloadButton->setEnabled(false);
    m_exitButton->setEnabled(false);

    // The wait window exists only for this call. m_wait points the view methods at it and is reset
    // to nullptr before the window is destroyed, so later view calls find no window.
    UpdateProgressWindow wait(this);
    m_wait = &wait;
    // Lets pending events, such as repainting the disabled buttons, run before the wait window is
    // shown.
    QCoreApplication::processEvents();
    wait.show();

    // The checker is new for each check and uses this dialog as its view, so its failure reason
    // does not outlast the call. The progress counters are shared and keep accumulating.
    UpdateChecker checker(m_settings, m_context.dialogs, m_progress, this);
    const UpdateChecker::Outcome outcome = checker.check(userStarted);

    m_wait = nullptr;
    wait.finish();
    m_downloadButton->setEnabled(true);
    m_exitButton->setEnabled(true);
    m_checkRunning = false;

    // done is called only when the dialog is visible; the silent start-up check never runs exec,
    // so there is no dialog loop to end.
    if (outcome == UpdateChecker::Outcome::InstallerStarted) {
        m_context.keepRunning = false;
        if (isVisible())
            done(QDialog::Accepted);
        // Ends the program once control is back in its event loop; before the loop
        // runs (the start-up check) the start-up sequence sees keepRunning instead.
        QCoreApplication::quit();
    }
    return outcome;
}

void UpdateDialog::downloadUpdate()
{
    checkForUpdate(true);
}

void UpdateDialog::showStatusLine(const QString &text)
{
    // Without a running check m_wait is null and the text is dropped.
    if (m_wait)
        m_wait->setDetails(text);
}

void UpdateDialog::showProgress(const ProgressDisplay &display)
{
    // The dialog's strip is always updated, so the last progress stays visible after the wait
    // window is gone.
    m_strip->apply(display);
    if (m_wait)
        m_wait->progressStrip()->apply(display);
}

bool UpdateDialog::openDownloadPage(const QUrl &url)
{
    // The browser's result is handed back to the checker as it is.
    return ExternalBrowser::open(url);
}

void UpdateDialog::reject()
{
    // The window stays while its check runs.
    if (!m_checkRunning)
        QDialog::reject();
}

void UpdateDialog::closeEvent(QCloseEvent *event)
{
    // Ignored while a check runs; otherwise the default close handling applies.
    if (m_checkRunning)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
