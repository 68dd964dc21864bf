#include "export/ClientRunReport.h"

#include "export/ExportFile.h"
#include "records/Codepage1253.h"

#include <QIODevice>
#include <QLocale>
#include <QStringList>

namespace ClientRunReport {

namespace {

QString csvField(const QString &text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!flat.contains(QLatin1Char(';')) && !flat.contains(QLatin1Char('"')))
        return flat;
    flat.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + flat + QLatin1Char('"');
}

QString reasonOf(const ClientRunClient &client)
{
    QStringList parts;
    if (!client.reason.isEmpty())
        parts << client.reason;
    parts << client.yearFailures;
    return parts.join(QStringLiteral(" | "));
}

QStringList headers()
{
    return { QStringLiteral("Α.Φ.Μ."), QStringLiteral("Ονοματεπώνυμο"), QStringLiteral("Κατάσταση"),
        QStringLiteral("Έτη που αντλήθηκαν"), QStringLiteral("Τελικό διαθέσιμο υπόλοιπο"), QStringLiteral("Αιτία"),
        QStringLiteral("Χρόνος (δευτ.)") };
}

QStringList rowOf(const ClientRunClient &client, const Names &names)
{
    return { client.afm, names.value(client.afm), statusText(client), yearsText(client.yearsRead), client.finalBalance,
        reasonOf(client), QLocale(QLocale::Greek).toString(double(client.elapsedMs) / 1000.0, 'f', 1) };
}

int yearsReadCount(const ClientRunState &state)
{
    int years = 0;
    for (const ClientRunClient &client : state.clients)
        years += int(client.yearsRead.size());
    return years;
}

} // namespace

QString statusText(const ClientRunClient &client)
{
    switch (client.status) {
    case ClientRunStatus::Done:
        return client.yearFailures.isEmpty() ? QStringLiteral("Ολοκληρώθηκε")
                                             : QStringLiteral("Ολοκληρώθηκε με ελλείψεις");
    case ClientRunStatus::Failed:
        return QStringLiteral("Απέτυχε");
    case ClientRunStatus::Waiting:
        break;
    }
    return QStringLiteral("Σε αναμονή");
}

QString yearsText(const QList<int> &years)
{
    QStringList list;
    for (const int year : years)
        list << QString::number(year);
    return list.join(QStringLiteral(", "));
}

QString durationText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    if (seconds < 60)
        return QStringLiteral("%1 δευτ.").arg(QLocale(QLocale::Greek).toString(double(ms) / 1000.0, 'f', 1));
    if (seconds < 3600)
        return QStringLiteral("%1 λεπ. %2 δευτ.").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 ώρ. %2 λεπ.").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

QString summary(const ClientRunState &state)
{
    QStringList lines;
    lines << QStringLiteral("Πελάτες που ολοκληρώθηκαν: %1 από %2")
                 .arg(state.count(ClientRunStatus::Done))
                 .arg(state.clients.size());
    const int failed = state.count(ClientRunStatus::Failed);
    if (failed > 0) {
        lines << QStringLiteral("Πελάτες που απέτυχαν: %1").arg(failed);
        for (const ClientRunClient &client : state.clients) {
            if (client.status == ClientRunStatus::Failed)
                lines << QStringLiteral("  %1: %2").arg(client.afm, reasonOf(client));
        }
    }
    const int waiting = state.count(ClientRunStatus::Waiting);
    if (waiting > 0)
        lines << QStringLiteral("Πελάτες που δεν έγιναν ακόμη: %1").arg(waiting);
    lines << QStringLiteral("Έτη που αντλήθηκαν: %1").arg(yearsReadCount(state));
    lines << QStringLiteral("Συνολικός χρόνος: %1").arg(durationText(state.elapsedMs));
    return lines.join(QLatin1Char('\n'));
}

QByteArray csv(const ClientRunState &state, const Names &names)
{
    QStringList lines;
    lines << QStringLiteral("Άντληση για πολλούς πελάτες");
    lines << headers().join(QLatin1Char(';'));
    for (const ClientRunClient &client : state.clients) {
        QStringList fields;
        for (const QString &field : rowOf(client, names))
            fields << csvField(field);
        lines << fields.join(QLatin1Char(';'));
    }
    for (const QString &line : summary(state).split(QLatin1Char('\n')))
        lines << csvField(line.trimmed());
    return Codepage1253::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

Status writeCsv(const ClientRunState &state, const Names &names, QIODevice *device)
{
    const QByteArray bytes = csv(state, names);
    if (device->write(bytes) != bytes.size())
        return Status::failure(QStringLiteral("Δεν γράφτηκε η αναφορά: %1").arg(device->errorString()));
    return Status::success();
}

Status saveCsv(const ClientRunState &state, const Names &names, const QString &fileName)
{
    return ExportFile::save(fileName, [&](QIODevice *device) { return writeCsv(state, names, device); });
}

QString html(const ClientRunState &state, const Names &names)
{
    QString text = QStringLiteral(
        "<h2>Άντληση για πολλούς πελάτες</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (const QString &header : headers())
        text += QStringLiteral("<th>%1</th>").arg(header.toHtmlEscaped());
    text += QStringLiteral("</tr>");
    for (const ClientRunClient &client : state.clients) {
        text += QStringLiteral("<tr>");
        for (const QString &field : rowOf(client, names))
            text += QStringLiteral("<td>%1</td>").arg(field.toHtmlEscaped());
        text += QStringLiteral("</tr>");
    }
    text += QStringLiteral("</table><p>")
        + summary(state).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>");
    return text;
}

} // namespace ClientRunReport
