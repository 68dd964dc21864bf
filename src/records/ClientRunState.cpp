/*
 * Saves and restores a many-clients run as JSON, so that an interrupted run can go on.
 * resumeOrStart reads the file through fromJson, which checks the whole document and each client
 * and rejects the file on any bad field, then keeps the saved state only if it matches the current
 * choice and client order. nextIndex says where to go on from, and save writes toJson through
 * QSaveFile. A bad file never stops a run: it only starts it over and fills in the problem text.
 */
#include "records/ClientRunState.h"

#include "records/TablesFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

const QString ClientRunState::FileName = QStringLiteral("ClientRun.json");

namespace {

// Far more clients than an office holds, and far more text than a reason needs: a
// file beyond them is not one this program wrote.
constexpr int MaxClients = 100000;
constexpr int MaxText = 4000;

// Waiting and any value outside the three named ones are written as "waiting".
QString statusName(ClientRunStatus status)
{
    switch (status) {
    case ClientRunStatus::Done:
        return QStringLiteral("done");
    case ClientRunStatus::Failed:
        return QStringLiteral("failed");
    case ClientRunStatus::Waiting:
        break;
    }
    return QStringLiteral("waiting");
}

// Tries each status name in turn; a missing or unknown name gives nullopt, which rejects the
// client.
std::optional<ClientRunStatus> statusFromName(const QString &name)
{
    for (const ClientRunStatus status : { ClientRunStatus::Waiting, ClientRunStatus::Done, ClientRunStatus::Failed }) {
        if (statusName(status) == name)
            return status;
    }
    return std::nullopt;
}

// An absent key reads as empty text, matching toJson, which leaves empty reasons and balances out.
// A null, a number or text over MaxText rejects the value.
std::optional<QString> shortText(const QJsonValue &value)
{
    if (value.isUndefined())
        return QString();
    if (!value.isString() || value.toString().size() > MaxText)
        return std::nullopt;
    return value.toString();
}

// Any bad field makes the whole client unreadable; nothing is filled in with a default except
// elapsedMs.
std::optional<ClientRunClient> clientFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    ClientRunClient client;
    client.afm = object.value(QStringLiteral("afm")).toString();
    // An empty AFM is rejected before the check is even called.
    if (client.afm.isEmpty() || !TablesFolder::checkAfm(client.afm))
        return std::nullopt;
    const auto status = statusFromName(object.value(QStringLiteral("status")).toString());
    const auto reason = shortText(object.value(QStringLiteral("reason")));
    const auto balance = shortText(object.value(QStringLiteral("finalBalance")));
    if (!status || !reason || !balance)
        return std::nullopt;
    client.status = *status;
    client.reason = *reason;
    client.finalBalance = *balance;
    const QJsonValue read = object.value(QStringLiteral("yearsRead"));
    const QJsonValue failures = object.value(QStringLiteral("yearFailures"));
    // Absent year lists are allowed and read as empty, because toArray of an undefined value is
    // empty.
    if ((!read.isUndefined() && !read.isArray()) || (!failures.isUndefined() && !failures.isArray()))
        return std::nullopt;
    for (const QJsonValue year : read.toArray()) {
        // A non-number or fractional entry gives the default 0, which then fails the 1900..2100
        // range.
        const int number = year.toInt(0);
        if (number < 1900 || number > 2100 || double(number) != year.toDouble())
            return std::nullopt;
        client.yearsRead.append(number);
    }
    for (const QJsonValue failure : failures.toArray()) {
        const auto text = shortText(failure);
        if (!text || failure.isUndefined())
            return std::nullopt;
        client.yearFailures.append(*text);
    }
    const double elapsed = object.value(QStringLiteral("elapsedMs")).toDouble(0);
    // An elapsed time that is negative, absurdly large or missing becomes 0 instead of rejecting
    // the client.
    client.elapsedMs = elapsed >= 0 && elapsed < 1e12 ? qint64(elapsed) : 0;
    return client;
}

} // namespace

QString ClientRunState::fileIn(const QString &tablesFolder)
{
    return tablesFolder + QLatin1Char('/') + FileName;
}

// For example, AFMs X and Y with years "2019-2021" give "afms=X,Y;years=2019-2021"; the order of
// the AFMs matters.
QString ClientRunState::choiceKey(const QStringList &afms, const QString &years)
{
    return QStringLiteral("afms=%1;years=%2").arg(afms.join(QLatin1Char(',')), years);
}

ClientRunState ClientRunState::start(const QString &choice, const QStringList &afms)
{
    ClientRunState state;
    state.choice = choice;
    for (const QString &afm : afms) {
        ClientRunClient client;
        client.afm = afm;
        state.clients.append(client);
    }
    return state;
}

ClientRunState ClientRunState::resumeOrStart(
    const QString &fileName, const QString &choice, const QStringList &afms, QString *problem)
{
    // problem must not be null; it is cleared first so that it stays empty when nothing went
    // wrong, including when there is no file yet.
    problem->clear();
    QFile file(fileName);
    if (!file.exists())
        return start(choice, afms);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral(
            "Η κατάσταση της προηγούμενης άντλησης «%1» δεν διαβάστηκε (%2): η άντληση ξεκινά από την αρχή.")
                       .arg(fileName, file.errorString());
        return start(choice, afms);
    }
    QString reason;
    // At most 16 MiB is read; a longer file is cut off and then fails to parse as JSON.
    const std::optional<ClientRunState> saved = fromJson(file.read(16 * 1024 * 1024), &reason);
    if (!saved) {
        *problem = QStringLiteral(
            "Η κατάσταση της προηγούμενης άντλησης «%1» είναι κατεστραμμένη (%2): η άντληση ξεκινά από την αρχή.")
                       .arg(fileName, reason);
        return start(choice, afms);
    }
    QStringList savedAfms;
    for (const ClientRunClient &client : saved->clients)
        savedAfms.append(client.afm);
    // A finished run, a different choice, or the same AFMs in another order all start a new run
    // without filling in problem.
    if (saved->finished || saved->choice != choice || savedAfms != afms)
        return start(choice, afms);
    return *saved;
}

// Done and Failed both count as finished, so a resumed run does not try failed clients again.
int ClientRunState::nextIndex() const
{
    for (int i = 0; i < clients.size(); ++i) {
        if (!clients.at(i).isFinished())
            return i;
    }
    return int(clients.size());
}

int ClientRunState::count(ClientRunStatus status) const
{
    return int(std::count_if(
        clients.cbegin(), clients.cend(), [status](const ClientRunClient &c) { return c.status == status; }));
}

QByteArray ClientRunState::toJson() const
{
    QJsonArray list;
    for (const ClientRunClient &client : clients) {
        QJsonObject object;
        object.insert(QStringLiteral("afm"), client.afm);
        object.insert(QStringLiteral("status"), statusName(client.status));
        if (!client.reason.isEmpty())
            object.insert(QStringLiteral("reason"), client.reason);
        QJsonArray read;
        for (const int year : client.yearsRead)
            read.append(year);
        object.insert(QStringLiteral("yearsRead"), read);
        object.insert(QStringLiteral("yearFailures"), QJsonArray::fromStringList(client.yearFailures));
        if (!client.finalBalance.isEmpty())
            object.insert(QStringLiteral("finalBalance"), client.finalBalance);
        object.insert(QStringLiteral("elapsedMs"), double(client.elapsedMs));
        list.append(object);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), Format);
    root.insert(QStringLiteral("choice"), choice);
    root.insert(QStringLiteral("finished"), finished);
    root.insert(QStringLiteral("elapsedMs"), double(elapsedMs));
    root.insert(QStringLiteral("clients"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<ClientRunState> ClientRunState::fromJson(const QByteArray &bytes, QString *reason)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        *reason = QStringLiteral("δεν είναι έγκυρο JSON (θέση %1)").arg(error.offset);
        return std::nullopt;
    }
    // document.object() gives an empty object for an array document, so isObject is still checked;
    // toInt(-1) makes a missing format fail.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toInt(-1) != Format) {
        *reason = QStringLiteral("άγνωστη μορφή αρχείου");
        return std::nullopt;
    }
    const QJsonValue choice = root.value(QStringLiteral("choice"));
    const QJsonValue clients = root.value(QStringLiteral("clients"));
    // The size limit is checked before any client is parsed.
    if (!choice.isString() || !clients.isArray() || clients.toArray().size() > MaxClients) {
        *reason = QStringLiteral("λείπουν η επιλογή ή οι πελάτες");
        return std::nullopt;
    }
    ClientRunState state;
    state.choice = choice.toString();
    state.finished = root.value(QStringLiteral("finished")).toBool(false);
    const double elapsed = root.value(QStringLiteral("elapsedMs")).toDouble(0);
    state.elapsedMs = elapsed >= 0 && elapsed < 1e12 ? qint64(elapsed) : 0;
    const QJsonArray list = clients.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const std::optional<ClientRunClient> client = clientFromJson(list.at(i));
        // One unreadable client rejects the whole file, and the reason counts clients from 1.
        if (!client) {
            *reason = QStringLiteral("ο πελάτης %1 δεν διαβάζεται").arg(i + 1);
            return std::nullopt;
        }
        state.clients.append(*client);
    }
    return state;
}

Status ClientRunState::save(const QString &fileName) const
{
    QSaveFile file(fileName);
    const QByteArray bytes = toJson();
    // A short write counts as a failure, and without commit the old file is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Status::failure(
            QStringLiteral("Δεν γράφτηκε η κατάσταση της άντλησης «%1»: %2").arg(fileName, file.errorString()));
    return Status::success();
}
