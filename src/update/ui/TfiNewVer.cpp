/*
 * A tool dialog from which the user starts an update check, and the view through which
 * UpdateChecker reports on that check. checkForUpdate disables both buttons, shows a
 * TfiNoConnection wait window and runs one check synchronously, then enables the buttons again.
 * While the check runs, status lines go to the wait window and progress goes to both strips.
 * m_checkRunning stops Exit, Escape and the close box from closing the dialog mid-check. An
 * InstallerStarted outcome clears keepRunning and asks the application to quit.
 */
#include "update/ui/TfiNewVer.h"

#include "app/AppContext.h"
#include "app/ui/CenterOnScreen.h"
#include "app/ui/ExternalBrowser.h"
#include "update/UpdateProgress.h"
#include "update/ui/ProgressStrip.h"
#include "update/ui/TfiNoConnection.h"
#include "update/ui/UpdatePicture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString TfiNewVer::Caption = QStringLiteral("Έλεγχος για νέα έκδοση της εφαρμογής");

TfiNewVer::TfiNewVer(AppContext &context, const UpdateSettings &settings, UpdateProgress &progress, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_settings(settings)
    , m_progress(progress)
{
    setObjectName(QStringLiteral("fiNewVer"));
    setWindowTitle(Caption);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(drawUpdatePicture(72));

    auto *intro = new QLabel(QStringLiteral("Για να μπορέσετε να ενημερωθείτε με τη νέα έκδοση της εφαρμογής πρέπει "
                                            "απαραιτήτως να συνδεθείτε στο internet"),
                             this);
    intro->setObjectName(QStringLiteral("Label1"));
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
    notice->setObjectName(QStringLiteral("Label2"));
    notice->setWordWrap(true);
    QPalette red = notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    notice->setPalette(red);

    m_btNewVersion = new QPushButton(QStringLiteral("Έλεγχος"), this);
    m_btNewVersion->setObjectName(QStringLiteral("btNewVersion"));
    // Neither button becomes the default when it has focus, so Enter does not start a check just
    // because the button is focused.
    m_btNewVersion->setAutoDefault(false);
    m_btExit = new QPushButton(QStringLiteral("Έξοδος"), this);
    m_btExit->setObjectName(QStringLiteral("btExit"));
    m_btExit->setAutoDefault(false);
    connect(m_btNewVersion, &QPushButton::clicked, this, &TfiNewVer::btNewVersionClick);
    // Exit goes through the overridden reject, which refuses to close while a check runs.
    connect(m_btExit, &QPushButton::clicked, this, &TfiNewVer::reject);

    auto *texts = new QVBoxLayout;
    texts->addWidget(intro);
    texts->addWidget(notice);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btNewVersion);
    buttons->addWidget(m_btExit);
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

TfiNewVer::~TfiNewVer() = default;

UpdateChecker::Outcome TfiNewVer::checkForUpdate(bool userStarted)
{
    // Set before processEvents below, so a close request handled there is already refused.
    m_checkRunning = true;
    m_btNewVersion->setEnabled(false);
    m_btExit->setEnabled(false);

    // The wait window lives only for this call. m_wait lets the view methods reach it and is reset
    // to nullptr before the window is destroyed, so later view calls never touch it.
    TfiNoConnection wait(this);
    m_wait = &wait;
    // Lets pending events, such as repainting the disabled buttons, run before the wait window
    // appears.
    QCoreApplication::processEvents();
    wait.show();

    // A new checker is built for each check with this dialog as its view, so its failure reason
    // ends with this call. The progress counters are shared and keep growing.
    UpdateChecker checker(m_settings, m_context.dialogs, m_progress, this);
    const UpdateChecker::Outcome outcome = checker.check(userStarted);

    m_wait = nullptr;
    wait.finish();
    m_btNewVersion->setEnabled(true);
    m_btExit->setEnabled(true);
    m_checkRunning = false;

    // done is called only when the dialog is visible; the silent start-up check runs without exec,
    // so there is nothing to close.
    if (outcome == UpdateChecker::Outcome::InstallerStarted) {
        m_context.keepRunning = false;
        if (isVisible())
            done(QDialog::Accepted);
        // Ends the program once control is back in its event loop; before the loop
        // runs (the start-up check) the start-up sequence sees KeepRunning instead.
        QCoreApplication::quit();
    }
    return outcome;
}

void TfiNewVer::btNewVersionClick()
{
    checkForUpdate(true);
}

void TfiNewVer::showStatusLine(const QString &text)
{
    // Outside a check m_wait is null and the text is dropped.
    if (m_wait)
        m_wait->setDetails(text);
}

void TfiNewVer::showProgress(const ProgressDisplay &display)
{
    // The dialog's own strip is updated even without a wait window, so the last progress stays
    // visible after the check.
    m_strip->apply(display);
    if (m_wait)
        m_wait->progressStrip()->apply(display);
}

bool TfiNewVer::openDownloadPage(const QUrl &url)
{
    // The browser's result goes back to the checker unchanged.
    return ExternalBrowser::open(url);
}

void TfiNewVer::reject()
{
    // The window stays while its check runs.
    if (!m_checkRunning)
        QDialog::reject();
}

void TfiNewVer::closeEvent(QCloseEvent *event)
{
    // Refused while a check runs; otherwise the default close handling applies.
    if (m_checkRunning)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
