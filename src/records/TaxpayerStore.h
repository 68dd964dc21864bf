#pragma once

#include "app/Status.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerRecord.h"

#include <QString>
#include <QStringList>

// The taxpayer records of the Tables folder: one file AFM + ".cst" per taxpayer,
// six scrambled lines (AFM, surname, first name, father's name, portal user name,
// portal password), CR LF, code page 1253. A record with fewer lines reads its
// missing fields as empty; a line without the scrambler's marker reads as it stands;
// extra lines are ignored. The portal password is read and written in one place
// only (passwordFromLines / passwordLine).
class TaxpayerStore
{
public:
    explicit TaxpayerStore(QString folder = TablesFolder::Name);

    const QString &folder() const { return m_folder; }

    // The record's file name; the AFM must pass TablesFolder::checkAfm.
    QString fileName(const QString &afm) const;

    // Whether a record of that AFM exists; false for an empty or unusable AFM.
    bool exists(const QString &afm) const;

    // Reads the record of that AFM. No record: success with *found false and the
    // record untouched. An AFM that cannot be a file name is refused.
    Status load(const QString &afm, TaxpayerRecord *record, bool *found) const;

    // Writes the record under its AFM, replacing any previous one in one step; the
    // folder is created when it is missing.
    Status save(const TaxpayerRecord &record) const;

    // Deletes the record file. No record: success with *removed false.
    Status remove(const QString &afm, bool *removed) const;

    // The fields a list shows (AFM, surname, first name, father's name) of one record
    // file, by its path; the credentials are not read.
    static Status readListFields(const QString &path, TaxpayerRecord *record);

private:
    static TaxpayerRecord fromLines(const QStringList &lines);
    static QString passwordFromLines(const QStringList &lines);
    static QString passwordLine(const TaxpayerRecord &record);

    QString m_folder;
};
