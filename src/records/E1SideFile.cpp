#include "records/E1SideFile.h"

#include "base/Amount.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace E1SideFile {

namespace {

// A whole number written plainly: no sign, no leading zero, no blanks.
std::optional<int> plainNumber(const QString &text, int low, int high)
{
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9][0-9]{0,3})$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int number = text.toInt();
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

bool isKeptAmount(double value)
{
    return std::isfinite(value) && std::fabs(value) <= MaxAmount;
}

// The read time as the file holds it (UTC, whole seconds), or nothing when it cannot
// be written: ISO text exists only for the years 1..9999 in UTC, and an offset can
// move a time of 9999 or 1 across that border.
std::optional<QString> readTimeText(const QDateTime &read)
{
    if (!read.isValid())
        return std::nullopt;
    const QString text = read.toUTC().toString(Qt::ISODate);
    if (text.isEmpty() || !QDateTime::fromString(text, Qt::ISODate).isValid())
        return std::nullopt;
    return text;
}

// Whether the reader takes the year's values back: codes 0..1000 with amounts of the
// range.
bool writableValues(const QMap<int, double> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!E1Values::isValidCode(it.key()) || !isKeptAmount(it.value()))
            return false;
    return true;
}

// One reading: source, read time and values. What names it in notes and reasons: "του
// έτους 2016" or "μιας παλαιότερης ανάγνωσης του έτους 2016".
std::optional<E1Reading> readReading(const QJsonValue &value, const QString &what, QStringList *notes, QString *reason)
{
    if (!value.isObject()) {
        *reason = QStringLiteral("δεν υπάρχουν στοιχεία %1").arg(what);
        return std::nullopt;
    }
    const QJsonObject entry = value.toObject();
    E1Reading reading;
    reading.source = entry.value(QStringLiteral("source")).toString();
    // A missing read time is an unknown one; a damaged one is kept as unknown, and
    // costs the year nothing else.
    const QJsonValue read = entry.value(QStringLiteral("read"));
    if (!read.isUndefined() && !read.isNull()) {
        const QDateTime time = QDateTime::fromString(read.toString(), Qt::ISODate);
        if (readTimeText(time))
            reading.read = time.toUTC();
        else
            notes->append(QStringLiteral("η ώρα ανάγνωσης %1 δεν είναι έγκυρη και θεωρείται άγνωστη").arg(what));
    }
    if (!entry.value(QStringLiteral("values")).isObject()) {
        *reason = QStringLiteral("ελλιπή στοιχεία %1").arg(what);
        return std::nullopt;
    }
    const QJsonObject codes = entry.value(QStringLiteral("values")).toObject();
    for (auto code = codes.begin(); code != codes.end(); ++code) {
        const std::optional<int> number = plainNumber(code.key(), 0, E1Values::MaxCode);
        if (!number || !code.value().isDouble() || !isKeptAmount(code.value().toDouble())) {
            *reason = QStringLiteral("μη έγκυρη τιμή του κωδικού «%1» %2").arg(code.key(), what);
            return std::nullopt;
        }
        // Kept values are the codes with a value; a 0 is no kept value.
        if (const double amount = code.value().toDouble(); amount != 0.0)
            reading.values.insert(*number, amount);
    }
    return reading;
}

// One year's entry: its latest reading and the history of earlier ones. The reason
// (Greek) when the latest reading cannot be read; a damaged earlier reading is left
// out with a note.
std::optional<KeptE1Year> readYear(const QJsonValue &value, int year, QStringList *notes, QString *reason)
{
    const std::optional<E1Reading> latest = readReading(value, QStringLiteral("του έτους %1").arg(year), notes, reason);
    if (!latest)
        return std::nullopt;
    KeptE1Year kept { latest->source, latest->read, latest->values, {} };
    const QJsonValue history = value.toObject().value(QStringLiteral("history"));
    if (history.isUndefined())
        return kept;
    if (!history.isArray()) {
        notes->append(QStringLiteral("το ιστορικό του έτους %1 δεν διαβάζεται").arg(year));
        return kept;
    }
    const QString what = QStringLiteral("μιας παλαιότερης ανάγνωσης του έτους %1").arg(year);
    for (const QJsonValue earlier : history.toArray()) {
        QString earlierReason;
        if (const std::optional<E1Reading> reading = readReading(earlier, what, notes, &earlierReason))
            kept.history.append(*reading);
        else
            notes->append(earlierReason);
    }
    return kept;
}

QJsonObject readingJson(const E1Reading &reading)
{
    QJsonObject codes;
    for (auto it = reading.values.cbegin(); it != reading.values.cend(); ++it)
        if (it.value() != 0.0)
            codes.insert(QString::number(it.key()), it.value());
    QJsonObject entry;
    entry.insert(QStringLiteral("source"), reading.source);
    // An unknown read time is left out.
    if (const std::optional<QString> read = readTimeText(reading.read))
        entry.insert(QStringLiteral("read"), *read);
    entry.insert(QStringLiteral("values"), codes);
    return entry;
}

} // namespace

QString fileFor(const QString &worksheetFile)
{
    QString base = worksheetFile;
    if (base.endsWith(QLatin1String(".grd"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral(".e1.json");
}

bool isWritable(int year, const KeptE1Year &values)
{
    return year >= FirstYear && year <= LastYear && writableValues(values.values);
}

namespace {

QJsonObject keptJson(const KeptE1Values &kept)
{
    QJsonObject years;
    for (int year : kept.years()) {
        const KeptE1Year *values = kept.year(year);
        if (!isWritable(year, *values))
            continue;
        QJsonObject entry = readingJson(values->reading());
        // Older files have no history; an earlier reading the reader would refuse is
        // left out.
        QJsonArray history;
        for (const E1Reading &earlier : values->history)
            if (writableValues(earlier.values))
                history.append(readingJson(earlier));
        if (!history.isEmpty())
            entry.insert(QStringLiteral("history"), history);
        years.insert(QString::number(year), entry);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), Format);
    root.insert(QStringLiteral("years"), years);
    return root;
}

} // namespace

QByteArray toJson(const KeptE1Values &kept)
{
    return QJsonDocument(keptJson(kept)).toJson(QJsonDocument::Indented);
}

QByteArray toCompactJson(const KeptE1Values &kept)
{
    return QJsonDocument(keptJson(kept)).toJson(QJsonDocument::Compact);
}

std::optional<KeptE1Values> fromJson(const QByteArray &bytes, QString *reason, QStringList *notes)
{
    QStringList ownNotes;
    if (!notes)
        notes = &ownNotes;
    notes->clear();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        *reason = QStringLiteral("δεν είναι έγκυρο JSON (θέση %1)").arg(error.offset);
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toInt(-1) != Format) {
        *reason = QStringLiteral("άγνωστη μορφή αρχείου");
        return std::nullopt;
    }
    if (!root.value(QStringLiteral("years")).isObject()) {
        *reason = QStringLiteral("λείπουν τα έτη");
        return std::nullopt;
    }
    // A damaged year is left out and noted; the other years are read.
    KeptE1Values kept;
    const QJsonObject years = root.value(QStringLiteral("years")).toObject();
    for (auto it = years.begin(); it != years.end(); ++it) {
        const std::optional<int> year = plainNumber(it.key(), FirstYear, LastYear);
        if (!year) {
            notes->append(QStringLiteral("μη έγκυρο έτος «%1»").arg(it.key()));
            continue;
        }
        QString yearReason;
        if (const std::optional<KeptE1Year> values = readYear(it.value(), *year, notes, &yearReason))
            kept.keep(*year, *values);
        else
            notes->append(yearReason);
    }
    return kept;
}

Loaded load(const QString &fileName)
{
    Loaded loaded;
    if (!QFileInfo::exists(fileName))
        return loaded;
    QFile file(fileName);
    QString reason;
    QStringList notes;
    std::optional<KeptE1Values> kept;
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else
        kept = fromJson(file.readAll(), &reason, &notes);
    if (!kept) {
        loaded.problem = QStringLiteral(
            "Το αρχείο τιμών Ε1 «%1» είναι κατεστραμμένο (%2) και αγνοήθηκε· το φύλλο ανοίγει χωρίς αυτό.")
                             .arg(QFileInfo(fileName).fileName(), reason);
        return loaded;
    }
    loaded.kept = *kept;
    if (!notes.isEmpty())
        loaded.problem = QStringLiteral(
            "Στο αρχείο τιμών Ε1 «%1» ορισμένα στοιχεία είναι κατεστραμμένα (%2)· τα υπόλοιπα διαβάστηκαν.")
                             .arg(QFileInfo(fileName).fileName(), notes.join(QStringLiteral("· ")));
    return loaded;
}

Status save(const KeptE1Values &kept, const QString &fileName)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(toJson(kept));
        if (file.commit())
            return Status::success();
    }
    return Status::failure(QStringLiteral("Δεν ήταν δυνατή η αποθήκευση των τιμών Ε1 στο αρχείο «%1»: %2")
                               .arg(fileName, file.errorString()));
}

} // namespace E1SideFile
