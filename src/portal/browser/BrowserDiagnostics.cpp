/*
 * Quiets Qt's log once per process unless KEROVAN_DEBUG is exactly "1": the installed handler
 * passes critical and fatal messages to the handler it replaced and drops all others.
 */
#include "portal/browser/BrowserDiagnostics.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

void dropNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        previousHandler(type, context, message);
}

} // namespace

namespace BrowserDiagnostics {

bool debugging()
{
    return qEnvironmentVariable("KEROVAN_DEBUG") == QLatin1String("1");
}

void quietUnlessDebugging()
{
    // A handler already kept means the filter is in place, so a second call does not install it
    // again.
    if (debugging() || previousHandler)
        return;
    previousHandler = qInstallMessageHandler(dropNotices);
}

} // namespace BrowserDiagnostics
