#include "cli/CliWorksheetFiles.h"

#include "cli/CliCommand.h"
#include "portal/E1Values.h"
#include "portal/KeptE1Values.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "worksheet/Worksheet.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QRegularExpression>

#include <cmath>

namespace {

Status missingFile(const QString &fileName)
{
    return Status::failure(QStringLiteral("Δεν βρέθηκε το αρχείο «%1».").arg(fileName));
}

// A code written plainly: no sign, no leading zero, no blanks.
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

Status loadWorksheetFile(const QString &fileName, Worksheet &worksheet)
{
    if (!QFileInfo(fileName).isFile())
        return missingFile(fileName);
    const Status loaded = GridFile::load(fileName, worksheet.grid());
    if (!loaded)
        return loaded;
    worksheet.yearsFollowColumnCount();
    return Status::success();
}

Status readE1ValuesFile(const QString &fileName, E1Values &e1)
{
    if (!QFileInfo(fileName).isFile())
        return missingFile(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατό το άνοιγμα του αρχείου «%1»: %2").arg(fileName, file.errorString()));

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return Status::failure(QStringLiteral("Το αρχείο «%1» δεν είναι έγκυρο JSON: %2 (θέση %3).")
                                   .arg(fileName, jsonErrorText(error))
                                   .arg(error.offset));
    if (!document.isObject())
        return Status::failure(
            QStringLiteral("Το αρχείο «%1» πρέπει να περιέχει ένα αντικείμενο JSON με κωδικούς Ε1 και τιμές.").arg(fileName));

    QList<QPair<int, double>> values;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::optional<int> code = e1Code(it.key());
        if (!code)
            return Status::failure(QStringLiteral("Το κλειδί «%1» του αρχείου «%2» δεν είναι κωδικός Ε1 από 0 έως 1000.")
                                       .arg(it.key(), fileName));
        if (!it.value().isDouble() || !std::isfinite(it.value().toDouble()))
            return Status::failure(
                QStringLiteral("Η τιμή του κωδικού %1 στο αρχείο «%2» δεν είναι αριθμός.").arg(*code).arg(fileName));
        values.append({*code, it.value().toDouble()});
    }

    e1.clear();
    for (const auto &[code, value] : values)
        e1.setValue(code, value);
    return Status::success();
}

Status keepYearValues(const QString &inFile, const QString &outFile, int year, const E1Values &e1, const QString &source)
{
    E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(inFile));
    if (!side.problem.isEmpty())
        printError(side.problem);
    side.kept.keep(year, e1, source);
    return E1SideFile::save(side.kept, E1SideFile::fileFor(outFile));
}
