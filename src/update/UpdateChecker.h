#pragma once

#include "base/Status.h"
#include "update/UpdateHttpClient.h"
#include "update/UpdateSettings.h"

class Dialogs;
class UpdateProgress;
struct ProgressDisplay;

// What the windows of a check show while it runs.
class UpdateCheckView
{
public:
    virtual ~UpdateCheckView() = default;
    virtual void showStatusLine(const QString &text) = 0;
    virtual void showProgress(const ProgressDisplay &display) = 0;
    // Opens the maker's download page in the user's browser; false when nothing could.
    virtual bool openDownloadPage(const QUrl &) { return false; }
};

// One update check: asks the service whether it is enabled and for its latest
// version; when that is newer and the user agrees, downloads the installer, checks
// its signature, writes it to "Upgrade/Setup.exe" and starts it. A build without
// the maker's key, and every build for a system other than Windows, downloads nothing
// and offers the maker's download page instead.
class UpdateChecker
{
public:
    enum class Outcome {
        ServiceDisabled, // disabled, unreachable or not answering "OK": silent
        NoNewerVersion, // a message only when the user started the check
        Declined, // the user did not want the download
        ShortDownload, // 1000 bytes or less: silent, nothing written
        Failed, // the one failure message was shown
        BadSignature, // the signature was missing or wrong: its own message, nothing written
        DownloadPageOffered, // no key in this build, or not Windows: the download page was offered and accepted
        InstallerStarted, // the program must end now
    };

    UpdateChecker(
        const UpdateSettings &settings, Dialogs &dialogs, UpdateProgress &progress, UpdateCheckView *view = nullptr);

    // The whole check; userStarted adds the message for "no newer version".
    Outcome check(bool userStarted);

    // True only when the service answers exactly "OK"; any error gives false.
    bool isUpdateServiceEnabled();

    // Why the last check failed (for the record; the user sees the one message).
    const QString &failureReason() const { return m_failureReason; }

    // An installer of this size or less is not a real installer.
    static constexpr qsizetype MinimumInstallerBytes = 1000;

private:
    Outcome runAfterProbe(bool userStarted);
    Outcome offerDownloadPage(const QString &question);
    UpdateHttpClient::Reply request(const QUrl &url);
    void showStatusLine(const QString &text);
    Outcome fail(const QString &reason);

    UpdateSettings m_settings;
    Dialogs &m_dialogs;
    UpdateProgress &m_progress;
    UpdateCheckView *m_view;
    UpdateHttpClient m_http;
    QString m_failureReason;
};
