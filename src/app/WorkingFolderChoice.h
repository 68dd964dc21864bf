#pragma once

#include "base/Status.h"

#include <QString>

#include <optional>

class Dialogs;
class QSettings;

// The working folder holds the data of a run: Tables/, the marker files and Upgrade/.
// Started from the desktop's menu the current folder is the home folder, so it is
// chosen by rules, in this order: --work-dir; the current folder when it already
// holds Tables/; the folder chosen last time (the settings file); on the first start,
// the folder the user accepts in a short question, ~/ΠΟΡΙΣΤΡΑ proposed.
namespace WorkingFolderChoice {

enum class Rule { CommandLine, CurrentFolder, Remembered, Asked };

struct Choice
{
    QString folder; // absolute
    Rule rule = Rule::Asked;
};

// The settings key of the folder chosen last time.
inline const QString SettingsKey = QStringLiteral("workingFolder");
inline const QString FirstRunQuestion
    = QStringLiteral("Σε ποιον φάκελο να κρατά το πρόγραμμα τα στοιχεία του (φορολογούμενους, φύλλα, ρυθμίσεις); "
                     "Μπορείτε να τον αλλάξετε αργότερα από το μενού «Αρχείο», «Φάκελος εργασίας...».");
inline const QString ChangeQuestion = QStringLiteral("Ο φάκελος εργασίας (με τον υποφάκελο Tables):");

// "~/ΠΟΡΙΣΤΡΑ", the folder proposed on the first start.
QString proposedFolder();

// The folder of this run by the rules above; nothing when the user cancelled the
// first-start question. Asks only when no rule before it applies.
std::optional<Choice> choose(
    const QString &commandLineFolder, const QString &currentFolder, const QSettings &settings, Dialogs &dialogs);

// Makes the folder the current directory, creating it when missing.
Status enter(const QString &folder);

// choose, enter, and remember a folder the user answered; a failure is shown. False
// when the program cannot go on (cancelled, or the folder could not be entered).
bool settle(const QString &commandLineFolder, QSettings &settings, Dialogs &dialogs);

// «Φάκελος εργασίας...»: asks for another folder (the current one proposed), enters
// and remembers it. False when the user cancelled or it failed (the failure shown).
bool change(QSettings &settings, Dialogs &dialogs);

} // namespace WorkingFolderChoice
