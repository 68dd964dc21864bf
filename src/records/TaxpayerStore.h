#pragma once

#include "base/Status.h"
#include "records/PasswordStore.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerRecord.h"

#include <QString>
#include <QStringList>

// The taxpayer records of the Tables folder: one file AFM + ".cst" per taxpayer,
// six scrambled lines (AFM, surname, first name, father's name, portal user name,
// portal password), CR LF, code page 1253. A record with fewer lines reads its
// missing fields as empty; a line without the scrambler's marker reads as it stands;
// extra lines are ignored.
//
// The portal password lives in the system's credential store under the AFM; line 6
// then holds the scrambler's marker alone. A record of the previous version still
// carries its password scrambled in line 6: it loads from there, and the next save
// moves it into the store. Without a credential store the other fields are saved,
// the password is not, and a password already in the file stays as it was.
class TaxpayerStore
{
public:
    static const QString PasswordNotKeptMessage;
    // Why a loaded record has no password: no credential store could be asked.
    static const QString PasswordNotStoredHint;

    explicit TaxpayerStore(QString folder = TablesFolder::Name, PasswordStore passwords = PasswordStore());

    const QString &folder() const { return m_folder; }

    // The record's file name; the AFM must pass TablesFolder::checkAfm.
    QString fileName(const QString &afm) const;

    // Whether a record of that AFM exists; false for an empty or unusable AFM.
    bool exists(const QString &afm) const;

    // Reads the record of that AFM. No record: success with *found false and the
    // record untouched. An AFM that cannot be a file name is refused. When the
    // password is empty because no credential store answered, *passwordHint says so
    // (PasswordNotStoredHint); otherwise it is emptied.
    Status load(const QString &afm, TaxpayerRecord *record, bool *found, QString *passwordHint = nullptr) const;

    // Writes the record under its AFM, replacing any previous one in one step; the
    // folder is created when it is missing. When the password could not be kept in
    // the credential store the record is still saved and *warning says so.
    Status save(const TaxpayerRecord &record, QString *warning = nullptr) const;

    // Deletes the record file and its stored password. No record: success with
    // *removed false.
    Status remove(const QString &afm, bool *removed) const;

    // The fields a list shows (AFM, surname, first name, father's name) of one record
    // file, by its path; the credentials are not read.
    static Status readListFields(const QString &path, TaxpayerRecord *record);

private:
    TaxpayerRecord fromLines(const QStringList &lines) const;
    QString passwordFromLines(const QString &afm, const QStringList &lines, QString *hint) const;
    QString passwordLine(const TaxpayerRecord &record, QString *warning) const;

    QString m_folder;
    PasswordStore m_passwords;
};
