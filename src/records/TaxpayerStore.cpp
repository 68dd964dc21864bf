/*
 * Reads and writes taxpayer records as scrambled line files, while the portal password goes to a
 * credential store. load checks the AFM, reads the lines through LineFile, builds the fields with
 * fromLines and gets the password through passwordFromLines. save works the other way, and
 * passwordLine decides what the sixth line holds. remove deletes the file, then the stored
 * password. The folder and the password store are fixed at construction and shared by every call.
 */
#include "records/TaxpayerStore.h"

#include "records/LineFile.h"
#include "records/Scrambler.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The enumerators are the line indices in file order; the static_assert at the end keeps LineCount
// at six.
enum Line { AfmLine, SurnameLine, FirstNameLine, FatherNameLine, UserNameLine, PasswordLine, LineCount };

// An index past the end gives an empty field, so a file of three lines reads with empty father's
// name, user name and password.
QString field(const QStringList &lines, int line)
{
    return line < lines.size() ? unscrambleText(lines.at(line)) : QString();
}

} // namespace

const QString TaxpayerStore::PasswordNotKeptMessage
    = QStringLiteral("Ο κωδικός πρόσβασης στην ΑΑΔΕ δεν μπορεί να φυλαχτεί με ασφάλεια, γιατί η αποθήκη κωδικών του "
                     "συστήματος δεν είναι διαθέσιμη, και δεν αποθηκεύτηκε. Τα υπόλοιπα στοιχεία αποθηκεύτηκαν.");

const QString TaxpayerStore::PasswordNotStoredHint
    = QStringLiteral("Ο κωδικός πρόσβασης δεν είναι αποθηκευμένος, γιατί δεν υπάρχει διαθέσιμη αποθήκη κωδικών "
                     "στο σύστημα: πληκτρολογήστε τον.");

TaxpayerStore::TaxpayerStore(QString folder, PasswordStore passwords)
    : m_folder(std::move(folder))
    , m_passwords(std::move(passwords))
{ }

QString TaxpayerStore::fileName(const QString &afm) const
{
    return TablesFolder::taxpayerFile(m_folder, afm);
}

bool TaxpayerStore::exists(const QString &afm) const
{
    // The AFM is checked before it becomes part of a path, so a text such as "../x" is never
    // looked up.
    if (!TablesFolder::checkAfm(afm))
        return false;
    return QFileInfo(fileName(afm)).isFile();
}

Status TaxpayerStore::load(const QString &afm, TaxpayerRecord *record, bool *found, QString *passwordHint) const
{
    *found = false;
    // The hint is cleared before any early return, so a hint from an earlier call never survives a
    // refused AFM or a missing file.
    if (passwordHint)
        passwordHint->clear();
    if (Status status = TablesFolder::checkAfm(afm); !status)
        return status;
    const QString path = fileName(afm);
    // A missing file is not an error: the call succeeds with *found false and the record
    // untouched.
    if (!QFileInfo(path).isFile())
        return Status::success();
    QStringList lines;
    if (Status status = LineFile::readLines(path, &lines); !status)
        return status;
    *record = fromLines(lines);
    // The credential lookup uses the AFM read from the file's first line, not the argument.
    record->password = passwordFromLines(record->afm, lines, passwordHint);
    *found = true;
    return Status::success();
}

Status TaxpayerStore::save(const TaxpayerRecord &record, QString *warning) const
{
    if (Status status = TablesFolder::checkAfm(record.afm); !status)
        return status;
    // The folder is created before the lines are built, so a missing folder fails the save before
    // the credential store is touched.
    if (Status status = TablesFolder::ensureExists(m_folder); !status)
        return status;
    const QStringList lines = {
        scrambleText(record.afm),
        scrambleText(record.surname),
        scrambleText(record.firstName),
        scrambleText(record.fatherName),
        scrambleText(record.userName),
        passwordLine(record, warning),
    };
    return LineFile::writeLines(fileName(record.afm), lines);
}

Status TaxpayerStore::remove(const QString &afm, bool *removed) const
{
    *removed = false;
    if (Status status = TablesFolder::checkAfm(afm); !status)
        return status;
    const QString path = fileName(afm);
    // With no record file, nothing is deleted, including any stored password, and *removed stays
    // false.
    if (!QFileInfo(path).isFile())
        return Status::success();
    QFile file(path);
    if (!file.remove())
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατή η διαγραφή του αρχείου «%1»: %2").arg(path, file.errorString()));
    *removed = true;
    // Nothing is left to protect once the record is gone; a store that cannot be
    // reached holds nothing of ours to delete either.
    m_passwords.remove(afm);
    return Status::success();
}

// This takes a path rather than an AFM and never touches the password store, so a listing can call
// it on each file name it finds.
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

// The password is left empty here; passwordFromLines fills it separately.
TaxpayerRecord TaxpayerStore::fromLines(const QStringList &lines) const
{
    TaxpayerRecord record;
    record.afm = field(lines, AfmLine);
    record.surname = field(lines, SurnameLine);
    record.firstName = field(lines, FirstNameLine);
    record.fatherName = field(lines, FatherNameLine);
    record.userName = field(lines, UserNameLine);
    return record;
}

QString TaxpayerStore::passwordFromLines(const QString &afm, const QStringList &lines, QString *hint) const
{
    // A password still in the file (previous version) is the one in force until the
    // record is saved again.
    const QString inFile = field(lines, PasswordLine);
    // A non-empty password in the file wins, and the credential store is not asked.
    if (!inFile.isEmpty())
        return inFile;
    const PasswordStore::Lookup lookup = m_passwords.read(afm);
    // The hint is set only when the store cannot be reached; a reachable store with no entry gives
    // an empty password and no hint.
    if (!lookup.available && hint)
        *hint = PasswordNotStoredHint;
    return lookup.password.value_or(QString());
}

QString TaxpayerStore::passwordLine(const TaxpayerRecord &record, QString *warning) const
{
    const QString marker = scrambleText(QString());
    // An empty password deletes any stored one, and the file gets the marker.
    if (record.password.isEmpty()) {
        // No password to keep; one stored earlier goes, where the store can be reached.
        m_passwords.remove(record.afm);
        return marker;
    }
    // Once the store has taken the password, the file keeps only the marker.
    if (m_passwords.store(record.afm, record.password).ok())
        return marker;
    if (warning)
        *warning = PasswordNotKeptMessage;
    // Without a store, a password already in the file stays as it was, so nothing is
    // lost; none is ever written to the file anew.
    QStringList lines;
    const QString path = fileName(record.afm);
    if (QFileInfo(path).isFile() && LineFile::readLines(path, &lines).ok() && lines.size() > PasswordLine)
        return lines.at(PasswordLine);
    return marker;
}

// This keeps the enum and the six-line layout in step.
static_assert(LineCount == 6, "a taxpayer record has six lines");
