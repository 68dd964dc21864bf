#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class BrowserWindow;

// The scripts by which the layer reads and drives a page. Each call runs the page
// helper (installed into the page's own script world on first use, invisible to the
// page's scripts) and one operation of it, and hands back the operation's result.
// A failure inside the page, or no answer, throws BrowserError.
namespace PageScript {

QJsonValue call(const BrowserWindow &window, const QString &operation, const QJsonArray &arguments);

// The script text of one call (exposed for the window's evaluate()).
QString script(const QString &operation, const QJsonArray &arguments);

} // namespace PageScript
