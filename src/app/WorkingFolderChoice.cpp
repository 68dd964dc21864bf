/*
 * Chooses the working folder of a run, makes it the current directory and remembers folders the
 * user typed in the settings. choose tries, in order, the command-line folder, the current folder
 * when it holds the tables folder, the remembered folder when it still exists, and finally a
 * question. settle enters what choose returns; change asks for another folder and enters it.
 * Folders come out absolute and cleaned, and only answered folders are written to the settings.
 */
#include "app/WorkingFolderChoice.h"

#include "base/BuildYear.h"
#include "base/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace WorkingFolderChoice {

namespace {

QString absolute(const QString &folder)
{
    // A relative folder resolves against the current directory at the time of the call; from
    // /home/u, "a/../b" becomes /home/u/b.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// Enters the folder and remembers it; a failure is shown.
bool enterAndRemember(const QString &folder, QSettings &settings, Dialogs &dialogs)
{
    if (const Status entered = enter(folder); !entered) {
        dialogs.showMessage(entered.message());
        return false;
    }
    // The settings are synced at once, so the choice is on disk even if the run ends abnormally.
    settings.setValue(SettingsKey, absolute(folder));
    settings.sync();
    return true;
}

} // namespace

QString proposedFolder()
{
    return QDir::home().filePath(QStringLiteral("ΠΟΡΙΣΤΡΑ"));
}

std::optional<Choice> choose(
    const QString &commandLineFolder, const QString &currentFolder, const QSettings &settings, Dialogs &dialogs)
{
    if (!commandLineFolder.isEmpty())
        return Choice { absolute(commandLineFolder), Rule::CommandLine };
    // The test uses the currentFolder argument, not QDir::currentPath, so a caller can pass any
    // folder.
    if (QFileInfo(QDir(currentFolder).filePath(BuildYear::TablesFolder)).isDir())
        return Choice { absolute(currentFolder), Rule::CurrentFolder };
    const QString remembered = settings.value(SettingsKey).toString();
    // A remembered folder that no longer exists is skipped rather than recreated, and the choice
    // falls through to the question.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return Choice { absolute(remembered), Rule::Remembered };
    const QString answer = dialogs.askFolder(FirstRunQuestion, proposedFolder());
    // An answer of only spaces counts as cancelling.
    if (answer.trimmed().isEmpty())
        return std::nullopt;
    return Choice { absolute(answer.trimmed()), Rule::Asked };
}

Status enter(const QString &folder)
{
    // mkpath also succeeds for a folder that already exists; a failure to create and a failure to
    // switch give the same message.
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η χρήση του φακέλου εργασίας «%1».").arg(folder));
    return Status::success();
}

bool settle(const QString &commandLineFolder, QSettings &settings, Dialogs &dialogs)
{
    const std::optional<Choice> choice = choose(commandLineFolder, QDir::currentPath(), settings, dialogs);
    if (!choice)
        return false;
    // Only an answered folder is remembered; the other rules enter their folder without writing
    // the settings.
    if (choice->rule == Rule::Asked)
        return enterAndRemember(choice->folder, settings, dialogs);
    if (const Status entered = enter(choice->folder); !entered) {
        dialogs.showMessage(entered.message());
        return false;
    }
    return true;
}

bool change(QSettings &settings, Dialogs &dialogs)
{
    const QString answer = dialogs.askFolder(ChangeQuestion, QDir::currentPath()).trimmed();
    if (answer.isEmpty())
        return false;
    return enterAndRemember(absolute(answer), settings, dialogs);
}

} // namespace WorkingFolderChoice
