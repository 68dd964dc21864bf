#include "portal/E1Json.h"

#include "base/Amount.h"
#include "base/E1Values.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

std::optional<int> e1Code(const QString &key)
{
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9][0-9]{0,3})$"));
    if (!digits.match(key).hasMatch())
        return std::nullopt;
    const int code = key.toInt();
    if (!E1Values::isValidCode(code))
        return std::nullopt;
    return code;
}

QString jsonErrorText(const QJsonParseError &error)
{
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("αντικείμενο που δεν κλείνει");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("λείπει το «:» μετά από κλειδί");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("πίνακας που δεν κλείνει");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("λείπει το «,» ανάμεσα σε τιμές");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("μη έγκυρη τιμή");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("το κείμενο τελειώνει μέσα σε αριθμό");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("μη έγκυρος αριθμός");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("μη έγκυρη ακολουθία διαφυγής");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("μη έγκυρο κείμενο UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("κείμενο χωρίς εισαγωγικά κλεισίματος");
    case QJsonParseError::MissingObject:
        return QStringLiteral("λείπει αντικείμενο");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("υπερβολικά βαθιά εμφώλευση");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("υπερβολικά μεγάλο έγγραφο");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("περιττό κείμενο μετά το τέλος");
    default:
        return error.errorString();
    }
}

} // namespace

namespace E1Json {

Status read(const QByteArray &bytes, const QString &sourceName, E1Values &e1)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Status::failure(QStringLiteral("Το αρχείο «%1» δεν είναι έγκυρο JSON: %2 (θέση %3).")
                                   .arg(sourceName, jsonErrorText(error))
                                   .arg(error.offset));
    if (!document.isObject())
        return Status::failure(
            QStringLiteral("Το αρχείο «%1» πρέπει να περιέχει ένα αντικείμενο JSON με κωδικούς Ε1 και τιμές.")
                .arg(sourceName));

    QList<QPair<int, double>> values;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::optional<int> code = e1Code(it.key());
        if (!code)
            return Status::failure(
                QStringLiteral("Το κλειδί «%1» του αρχείου «%2» δεν είναι κωδικός Ε1 από 0 έως 1000.")
                    .arg(it.key(), sourceName));
        if (!it.value().isDouble() || !std::isfinite(it.value().toDouble()))
            return Status::failure(
                QStringLiteral("Η τιμή του κωδικού %1 στο αρχείο «%2» δεν είναι αριθμός.").arg(*code).arg(sourceName));
        const double value = it.value().toDouble();
        if (std::fabs(value) > MaxAmount)
            return Status::failure(
                QStringLiteral("Η τιμή του κωδικού %1 στο αρχείο «%2» ξεπερνά το μεγαλύτερο ποσό που "
                               "δέχεται το πρόγραμμα (%3).")
                    .arg(*code)
                    .arg(sourceName, formatAmount(MaxAmount)));
        values.append({ *code, value });
    }

    e1.clear();
    for (const auto &[code, value] : values)
        e1.setValue(code, value);
    return Status::success();
}

} // namespace E1Json
