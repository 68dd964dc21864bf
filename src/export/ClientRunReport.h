#pragma once

#include "base/Status.h"
#include "records/ClientRunState.h"

#include <QByteArray>
#include <QMap>
#include <QString>

class QIODevice;

// The summary at the end of a many-clients run: the clients done, those that failed
// and why, the years read, the total time, and each client's final available balance
// (row 33 of its most recent year) beside its name.
namespace ClientRunReport {

// The names shown beside the AFMs ("ΕΠΩΝΥΜΟ ΟΝΟΜΑ"), by AFM; an AFM without one shows alone.
using Names = QMap<QString, QString>;

QString statusText(const ClientRunClient &client);
QString yearsText(const QList<int> &years);
// "12,3" seconds, or "1 ώρ. 02 λεπ." for long runs.
QString durationText(qint64 ms);

// The summary in a few lines of text, for the window and the command line.
QString summary(const ClientRunState &state);

// The report as CSV: a title line, a header line, one line per client (AFM, name,
// state, years read, final balance, reason, seconds), then the totals. Semicolons,
// CR LF and code page 1253 as the worksheet's CSV; a field holding ";" or a quote is
// quoted.
QByteArray csv(const ClientRunState &state, const Names &names);
Status writeCsv(const ClientRunState &state, const Names &names, QIODevice *device);
Status saveCsv(const ClientRunState &state, const Names &names, const QString &fileName);

// The same report as an HTML table, which the PDF prints.
QString html(const ClientRunState &state, const Names &names);

} // namespace ClientRunReport
