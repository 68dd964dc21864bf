#include "records/TaxpayerStore.h"

#include "records/LineFile.h"
#include "records/Scrambler.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum Line { AfmLine, SurnameLine, FirstNameLine, FatherNameLine, UserNameLine, PasswordLine, LineCount };

QString field(const QStringList &lines, int line)
{
    return line < lines.size() ? UnscrambleText(lines.at(line)) : QString();
}

} // namespace

TaxpayerStore::TaxpayerStore(QString folder)
    : m_folder(std::move(folder))
{
}

QString TaxpayerStore::fileName(const QString &afm) const
{
    return TablesFolder::taxpayerFile(m_folder, afm);
}

bool TaxpayerStore::exists(const QString &afm) const
{
    if (!TablesFolder::checkAfm(afm))
        return false;
    return QFileInfo(fileName(afm)).isFile();
}

Status TaxpayerStore::load(const QString &afm, TaxpayerRecord *record, bool *found) const
{
    *found = false;
    if (Status status = TablesFolder::checkAfm(afm); !status)
        return status;
    const QString path = fileName(afm);
    if (!QFileInfo(path).isFile())
        return Status::success();
    QStringList lines;
    if (Status status = LineFile::readLines(path, &lines); !status)
        return status;
    *record = fromLines(lines);
    *found = true;
    return Status::success();
}

Status TaxpayerStore::save(const TaxpayerRecord &record) const
{
    if (Status status = TablesFolder::checkAfm(record.afm); !status)
        return status;
    if (Status status = TablesFolder::ensureExists(m_folder); !status)
        return status;
    const QStringList lines = {
        ScrambleText(record.afm),       ScrambleText(record.surname),  ScrambleText(record.firstName),
        ScrambleText(record.fatherName), ScrambleText(record.userName), passwordLine(record),
    };
    return LineFile::writeLines(fileName(record.afm), lines);
}

Status TaxpayerStore::remove(const QString &afm, bool *removed) const
{
    *removed = false;
    if (Status status = TablesFolder::checkAfm(afm); !status)
        return status;
    const QString path = fileName(afm);
    if (!QFileInfo(path).isFile())
        return Status::success();
    QFile file(path);
    if (!file.remove())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η διαγραφή του αρχείου «%1»: %2").arg(path, file.errorString()));
    *removed = true;
    return Status::success();
}

Status TaxpayerStore::readListFields(const QString &path, TaxpayerRecord *record)
{
    QStringList lines;
    if (Status status = LineFile::readLines(path, &lines); !status)
        return status;
    record->afm = field(lines, AfmLine);
    record->surname = field(lines, SurnameLine);
    record->firstName = field(lines, FirstNameLine);
    record->fatherName = field(lines, FatherNameLine);
    return Status::success();
}

TaxpayerRecord TaxpayerStore::fromLines(const QStringList &lines)
{
    TaxpayerRecord record;
    record.afm = field(lines, AfmLine);
    record.surname = field(lines, SurnameLine);
    record.firstName = field(lines, FirstNameLine);
    record.fatherName = field(lines, FatherNameLine);
    record.userName = field(lines, UserNameLine);
    record.password = passwordFromLines(lines);
    return record;
}

QString TaxpayerStore::passwordFromLines(const QStringList &lines)
{
    return field(lines, PasswordLine);
}

QString TaxpayerStore::passwordLine(const TaxpayerRecord &record)
{
    return ScrambleText(record.password);
}

static_assert(LineCount == 6, "a taxpayer record has six lines");
