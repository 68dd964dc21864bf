#include "update/UpdateChecker.h"

#include "base/BuildYear.h"
#include "base/Dialogs.h"
#include "update/FileList.h"
#include "update/InstallerFile.h"
#include "update/InstallerSignature.h"
#include "update/MakerPages.h"
#include "update/UpdateMessages.h"
#include "update/UpdateProgress.h"
#include "update/UpdateService.h"
#include "update/VersionCompare.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

UpdateChecker::UpdateChecker(
    const UpdateSettings &settings, Dialogs &dialogs, UpdateProgress &progress, UpdateCheckView *view)
    : m_settings(settings)
    , m_dialogs(dialogs)
    , m_progress(progress)
    , m_view(view)
    , m_http(settings.timeouts)
{ }

UpdateChecker::Outcome UpdateChecker::check(bool userStarted)
{
    m_failureReason.clear();
    // A folder that cannot be made shows up when the installer is written. Where no
    // installer is ever fetched, nothing is written at all.
    if (m_settings.newVersionAction == NewVersionAction::DownloadInstaller)
        QDir().mkpath(InstallerFile::folder());
    if (!isUpdateServiceEnabled())
        return Outcome::ServiceDisabled;
    const Outcome outcome = runAfterProbe(userStarted);
    if (outcome == Outcome::Failed)
        m_dialogs.showMessage(UpdateMessages::Failed);
    else if (outcome == Outcome::BadSignature)
        m_dialogs.showMessage(UpdateMessages::BadSignature);
    return outcome;
}

bool UpdateChecker::isUpdateServiceEnabled()
{
    const UpdateHttpClient::Reply reply = request(UpdateService::enabledCheck(m_settings.baseAddress));
    return reply.status.ok() && reply.body == "OK";
}

UpdateChecker::Outcome UpdateChecker::runAfterProbe(bool userStarted)
{
    const UpdateHttpClient::Reply version = request(UpdateService::latestVersion(m_settings.baseAddress));
    if (!version.status)
        return fail(version.status.message());
    if (!VersionCompare::isNewer(version.body, BuildYear::VersionText.toUtf8())) {
        if (userStarted)
            m_dialogs.showMessage(UpdateMessages::NoNewerVersion);
        return Outcome::NoNewerVersion;
    }

    if (m_settings.newVersionAction == NewVersionAction::OfferDownloadPage)
        return offerDownloadPage(UpdateMessages::newVersionForThisSystem(
            QString::fromUtf8(version.body.trimmed().left(80)), MakerPages::downloadPage(m_settings.baseAddress)));
    if (m_settings.publicKey.size() != InstallerSignature::PublicKeyBytes)
        return offerDownloadPage(UpdateMessages::offerDownloadPage(MakerPages::downloadPage(m_settings.baseAddress)));
    if (!m_dialogs.confirm(UpdateMessages::AskToDownload))
        return Outcome::Declined;

    if (QFile::exists(InstallerFile::path()))
        QFile::remove(InstallerFile::path());
    const UpdateHttpClient::Reply list = request(UpdateService::fileList(m_settings.baseAddress));
    if (!list.status)
        return fail(list.status.message());
    const std::optional<qint64> expected = FileList::expectedDownloadSize(list.body);
    if (!expected)
        return fail(QStringLiteral("Ο κατάλογος αρχείων της υπηρεσίας δεν διαβάζεται."));
    m_progress.setExpectedSize(*expected);

    showStatusLine(UpdateMessages::Downloading);
    const UpdateHttpClient::Reply installer = request(UpdateService::installer(m_settings.baseAddress));
    if (!installer.status)
        return fail(installer.status.message());
    if (installer.body.size() <= MinimumInstallerBytes)
        return Outcome::ShortDownload;

    showStatusLine(UpdateMessages::WritingInstaller);
    // Downloaded code runs only with the maker's signature.
    // A service that answers without a signature has none to give; one that does not
    // answer at all is a network fault like any other.
    const UpdateHttpClient::Reply signature = request(UpdateService::installerSignature(m_settings.baseAddress));
    if (!signature.status && !signature.answered)
        return fail(signature.status.message());
    if (!signature.status || !InstallerSignature::verify(installer.body, signature.body, m_settings.publicKey)) {
        m_failureReason = QStringLiteral("Η υπογραφή του προγράμματος εγκατάστασης λείπει ή δεν είναι έγκυρη.");
        return Outcome::BadSignature;
    }

    if (const Status written = InstallerFile::write(installer.body); !written)
        return fail(written.message());
    if (const Status started = InstallerFile::start(); !started)
        return fail(started.message());
    return Outcome::InstallerStarted;
}

UpdateChecker::Outcome UpdateChecker::offerDownloadPage(const QString &question)
{
    const QUrl page = MakerPages::downloadPage(m_settings.baseAddress);
    if (!m_dialogs.confirm(question))
        return Outcome::Declined;
    if (!m_view || !m_view->openDownloadPage(page))
        m_dialogs.showMessage(UpdateMessages::downloadPageNotOpened(page));
    return Outcome::DownloadPageOffered;
}

UpdateHttpClient::Reply UpdateChecker::request(const QUrl &url)
{
    UpdateHttpClient::Reply reply = m_http.get(url);
    if (reply.answered) {
        m_progress.setLastWorkCount(reply.body.size());
        const ProgressDisplay display = m_progress.workEnded();
        if (m_view)
            m_view->showProgress(display);
        QCoreApplication::processEvents();
    }
    return reply;
}

void UpdateChecker::showStatusLine(const QString &text)
{
    if (m_view)
        m_view->showStatusLine(text);
    QCoreApplication::processEvents();
}

UpdateChecker::Outcome UpdateChecker::fail(const QString &reason)
{
    m_failureReason = reason;
    return Outcome::Failed;
}
