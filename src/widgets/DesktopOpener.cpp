/*
 * Opens an address with the desktop's program and reports failure through the callback. When
 * xdg-open is found it runs as a process owned by no window, and its exit decides failure from the
 * event loop; otherwise QDesktopServices::openUrl answers at once.
 */
#include "widgets/DesktopOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace DesktopOpener {

void open(const QUrl &url, std::function<void()> failed)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        // Not a child of any window: a browser that xdg-open runs in the foreground
        // outlives the window, and the process object goes when xdg-open ends.
        auto *process = new QProcess;
        process->setProgram(xdgOpen);
        // Local files go to xdg-open as paths, other addresses fully encoded.
        process->setArguments({ url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded) });
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        QObject::connect(
            process, &QProcess::finished, process, [process, failed](int exitCode, QProcess::ExitStatus status) {
                // A crash or any nonzero exit code counts as failure; either way the process
                // object is deleted.
                if (status != QProcess::NormalExit || exitCode != 0)
                    failed();
                process->deleteLater();
            });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
            // Only FailedToStart is handled here, because finished never comes for a process that
            // did not start; a crash still reaches the finished handler.
            if (error != QProcess::FailedToStart)
                return;
            failed();
            process->deleteLater();
        });
        process->start();
        return;
    }
#endif
    if (!QDesktopServices::openUrl(url))
        failed();
}

} // namespace DesktopOpener
