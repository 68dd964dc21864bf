#include "records/E1SideFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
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

} // namespace

QString fileFor(const QString &worksheetFile)
{
    QString base = worksheetFile;
    if (base.endsWith(QLatin1String(".grd"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral(".e1.json");
}

QByteArray toJson(const KeptE1Values &kept)
{
    QJsonObject years;
    for (int year : kept.years()) {
        const KeptE1Year *values = kept.year(year);
        QJsonObject codes;
        for (auto it = values->values.cbegin(); it != values->values.cend(); ++it)
            if (it.value() != 0.0)
                codes.insert(QString::number(it.key()), it.value());
        QJsonObject entry;
        entry.insert(QStringLiteral("source"), values->source);
        entry.insert(QStringLiteral("read"), values->read.toUTC().toString(Qt::ISODate));
        entry.insert(QStringLiteral("values"), codes);
        years.insert(QString::number(year), entry);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), Format);
    root.insert(QStringLiteral("years"), years);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<KeptE1Values> fromJson(const QByteArray &bytes, QString *reason)
{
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
    KeptE1Values kept;
    const QJsonObject years = root.value(QStringLiteral("years")).toObject();
    for (auto it = years.begin(); it != years.end(); ++it) {
        const std::optional<int> year = plainNumber(it.key(), 1900, 2100);
        const QJsonObject entry = it.value().toObject();
        if (!year || !it.value().isObject()) {
            *reason = QStringLiteral("μη έγκυρο έτος «%1»").arg(it.key());
            return std::nullopt;
        }
        KeptE1Year values;
        values.source = entry.value(QStringLiteral("source")).toString();
        values.read = QDateTime::fromString(entry.value(QStringLiteral("read")).toString(), Qt::ISODate);
        if (!values.read.isValid() || !entry.value(QStringLiteral("values")).isObject()) {
            *reason = QStringLiteral("ελλιπή στοιχεία για το έτος %1").arg(*year);
            return std::nullopt;
        }
        const QJsonObject codes = entry.value(QStringLiteral("values")).toObject();
        for (auto code = codes.begin(); code != codes.end(); ++code) {
            const std::optional<int> number = plainNumber(code.key(), 0, E1Values::MaxCode);
            if (!number || !code.value().isDouble() || !std::isfinite(code.value().toDouble())) {
                *reason = QStringLiteral("μη έγκυρη τιμή του κωδικού «%1» για το έτος %2").arg(code.key()).arg(*year);
                return std::nullopt;
            }
            values.values.insert(*number, code.value().toDouble());
        }
        kept.keep(*year, values);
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
    std::optional<KeptE1Values> kept;
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else
        kept = fromJson(file.readAll(), &reason);
    if (kept)
        loaded.kept = *kept;
    else
        loaded.problem = QStringLiteral("Το αρχείο τιμών Ε1 «%1» είναι κατεστραμμένο (%2) και αγνοήθηκε· το φύλλο ανοίγει χωρίς αυτό.")
                             .arg(QFileInfo(fileName).fileName(), reason);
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
    return Status::failure(
        QStringLiteral("Δεν ήταν δυνατή η αποθήκευση των τιμών Ε1 στο αρχείο «%1»: %2").arg(fileName, file.errorString()));
}

} // namespace E1SideFile
