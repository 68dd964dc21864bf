#include "records/RecoveryFile.h"

#include "records/E1SideFile.h"
#include "records/FileLock.h"
#include "records/JsonText.h"
#include "records/TablesFolder.h"
#include "worksheet/CellText.h"
#include "worksheet/WorksheetLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSysInfo>

#include <atomic>

namespace RecoveryFile {

namespace {

// A worksheet of every year is some 100 KB as JSON; far more is no recovery file.
constexpr qint64 MaxBytes = 16 * 1024 * 1024;

std::optional<RecoverySnapshot> refuse(QString *reason, const QString &why)
{
    *reason = why;
    return std::nullopt;
}

} // namespace

QString folderIn(const QString &tablesFolder)
{
    return tablesFolder + QStringLiteral("/Recovery");
}

QString newFileName(const QString &folder)
{
    static std::atomic<int> counter { 0 };
    return folder + QLatin1Char('/') + QSysInfo::machineHostName() + QLatin1Char('-')
        + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') + QString::number(++counter)
        + QStringLiteral(".recovery.json");
}

QByteArray keptJson(const KeptE1Values &kept)
{
    return E1SideFile::toCompactJson(kept);
}

QByteArray serialize(const RecoverySnapshot &snapshot)
{
    return serialize(snapshot, keptJson(snapshot.kept));
}

// Written straight into one buffer: a worksheet of every year is some 2,600 cells, and
// building a JSON document of them first took most of the write's time.
QByteArray serialize(const RecoverySnapshot &snapshot, const QByteArray &keptValuesJson)
{
    qsizetype cellBytes = 0;
    for (const QString &cell : snapshot.cells)
        cellBytes += cell.size() * 2 + 3;
    QByteArray out;
    out.reserve(512 + cellBytes + keptValuesJson.size());
    const auto field = [&out](const char *name) {
        out += out.isEmpty() ? "{\"" : ",\"";
        out += name;
        out += "\":";
    };
    field("format");
    out += QByteArray::number(Format);
    field("user");
    JsonText::appendString(out, snapshot.user);
    field("host");
    JsonText::appendString(out, snapshot.host);
    field("pid");
    out += QByteArray::number(snapshot.pid);
    field("saved");
    JsonText::appendString(out, snapshot.saved.toUTC().toString(Qt::ISODate));
    field("worksheet");
    JsonText::appendString(out, snapshot.worksheetFile);
    field("afm");
    JsonText::appendString(out, snapshot.afm);
    field("name");
    JsonText::appendString(out, snapshot.name);
    field("columns");
    out += QByteArray::number(snapshot.columns);
    field("rows");
    out += QByteArray::number(snapshot.rows);
    field("cells");
    out += '[';
    for (qsizetype i = 0; i < snapshot.cells.size(); ++i) {
        if (i > 0)
            out += ',';
        JsonText::appendString(out, snapshot.cells.at(i));
    }
    out += ']';
    field("kept");
    out += keptValuesJson;
    out += '}';
    return out;
}

std::optional<RecoverySnapshot> parse(const QByteArray &bytes, QString *reason)
{
    if (bytes.size() > MaxBytes)
        return refuse(reason, QStringLiteral("το αρχείο είναι υπερβολικά μεγάλο"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(reason, QStringLiteral("δεν είναι έγκυρο JSON"));
    const QJsonObject root = document.object();
    const int format = root.value(QStringLiteral("format")).toInt(-1);
    if (format < OldestFormat || format > Format)
        return refuse(reason, QStringLiteral("άγνωστη μορφή αρχείου"));
    RecoverySnapshot snapshot;
    for (const auto &[key, target] :
        { std::pair { QStringLiteral("user"), &snapshot.user }, std::pair { QStringLiteral("host"), &snapshot.host },
            std::pair { QStringLiteral("worksheet"), &snapshot.worksheetFile },
            std::pair { QStringLiteral("afm"), &snapshot.afm },
            std::pair { QStringLiteral("name"), &snapshot.name } }) {
        const QJsonValue value = root.value(key);
        if (!value.isString())
            return refuse(reason, QStringLiteral("λείπει το πεδίο «%1»").arg(key));
        *target = CellText::cleaned(value.toString().left(1024));
    }
    const double pid = root.value(QStringLiteral("pid")).toDouble(-1);
    if (!(pid >= 1 && pid <= 9007199254740991.0) || pid != double(qint64(pid)))
        return refuse(reason, QStringLiteral("μη έγκυρος αριθμός διεργασίας"));
    snapshot.pid = qint64(pid);
    snapshot.saved = QDateTime::fromString(root.value(QStringLiteral("saved")).toString(), Qt::ISODate);
    if (!snapshot.saved.isValid())
        return refuse(reason, QStringLiteral("μη έγκυρη ώρα"));
    snapshot.columns = root.value(QStringLiteral("columns")).toInt(-1);
    snapshot.rows = root.value(QStringLiteral("rows")).toInt(-1);
    if (snapshot.columns < 1 || snapshot.columns > WorksheetLayout::MaxColumnCount || snapshot.rows < 1
        || snapshot.rows > WorksheetLayout::RowCount)
        return refuse(reason, QStringLiteral("μη έγκυρο μέγεθος φύλλου"));
    const QJsonValue cells = root.value(QStringLiteral("cells"));
    if (!cells.isArray() || cells.toArray().size() != qsizetype(snapshot.columns) * snapshot.rows)
        return refuse(reason, QStringLiteral("λείπουν κελιά"));
    for (const QJsonValue cell : cells.toArray()) {
        if (!cell.isString())
            return refuse(reason, QStringLiteral("κελί που δεν είναι κείμενο"));
        snapshot.cells.append(CellText::cleaned(cell.toString()));
    }
    // Format 1 held the side file's JSON as a string, later formats hold it inline.
    const QJsonValue kept = root.value(QStringLiteral("kept"));
    if (format == 1 ? !kept.isString() : !kept.isObject())
        return refuse(reason, QStringLiteral("λείπουν οι τιμές Ε1"));
    const QByteArray keptBytes
        = format == 1 ? kept.toString().toUtf8() : QJsonDocument(kept.toObject()).toJson(QJsonDocument::Compact);
    QString keptReason;
    std::optional<KeptE1Values> values = E1SideFile::fromJson(keptBytes, &keptReason);
    if (!values)
        return refuse(reason, QStringLiteral("τιμές Ε1: %1").arg(keptReason));
    snapshot.kept = *values;
    snapshot.saved = snapshot.saved.toUTC();
    return snapshot;
}

Status write(const QString &fileName, const RecoverySnapshot &snapshot)
{
    return writeBytes(fileName, serialize(snapshot));
}

Status writeBytes(const QString &fileName, const QByteArray &bytes)
{
    if (Status made = TablesFolder::ensureExists(QFileInfo(fileName).path()); !made)
        return made;
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return Status::success();
    return Status::failure(
        QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου ανάκτησης «%1»: %2").arg(fileName, file.errorString()));
}

QList<Found> leftBehind(const QString &folder)
{
    QList<Found> found;
    const QString host = QSysInfo::machineHostName();
    for (const QString &name : TablesFolder::fileNames(folder, QStringLiteral("*.recovery.json"))) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString reason;
        std::optional<RecoverySnapshot> snapshot = parse(file.read(MaxBytes + 1), &reason);
        if (!snapshot || snapshot->host != host || snapshot->pid == QCoreApplication::applicationPid()
            || FileLock::processRunning(snapshot->pid))
            continue;
        found.append({ path, *snapshot });
    }
    return found;
}

QString offerText(const RecoverySnapshot &snapshot)
{
    const QString worksheet = snapshot.worksheetFile.isEmpty() ? QStringLiteral("νέο φύλλο που δεν είχε αποθηκευτεί")
                                                               : QFileInfo(snapshot.worksheetFile).fileName();
    const QString who
        = snapshot.name.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(snapshot.name.trimmed());
    return QStringLiteral(
        "Το πρόγραμμα δεν τερματίστηκε κανονικά. Βρέθηκαν αλλαγές που δεν είχαν αποθηκευτεί στο φύλλο "
        "«%1»%2, όπως ήταν στις %3.\nΝα γίνει ανάκτηση των αλλαγών;")
        .arg(worksheet, who, snapshot.saved.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

} // namespace RecoveryFile
