#pragma once

#include "records/FileLock.h"
#include "records/FileStamp.h"

#include <QString>
#include <QStringList>

class Dialogs;

// The file a window holds (a worksheet, or a taxpayer record in its window): its lock,
// whether it was opened only for reading, and how the file and its side file looked
// when they were read or last saved, so a save can tell whether someone else changed
// them meanwhile.
class WorksheetSession
{
public:
    WorksheetSession() = default;
    ~WorksheetSession() { close(); }
    WorksheetSession(const WorksheetSession &) = delete;
    WorksheetSession &operator=(const WorksheetSession &) = delete;

    static const QString ReadOnlyButton;
    static const QString OverrideButton;
    static const QString CancelButton;
    static const QString ReplaceButton;
    static const QString SaveAsButton;
    static const QString ChangedQuestion;
    static const QString ReadOnlyNote;

    enum class OpenMode { Editable, ReadOnly, Cancelled };

    // Before a file is opened: takes its lock. When someone else holds it, says who and
    // since when and asks: «Άνοιγμα μόνο για ανάγνωση», «Άκυρο» and, for a stale lock,
    // «Παράκαμψη κλειδώματος», which takes the lock over. A file that does not exist
    // yet is locked all the same, so that its first save is this window's. The lock of
    // the file held before is released.
    OpenMode claim(const QString &fileName, Dialogs &dialogs);
    // The file has been read (or written): its stamp is what later saves compare with.
    void markLoaded();
    // Forgets the file and releases its lock (the window closed, or was emptied).
    void close();

    const QString &fileName() const { return m_fileName; }
    // Opened while someone else holds the file: saves go elsewhere.
    bool readOnly() const { return !m_fileName.isEmpty() && !m_locked; }
    bool holds(const QString &fileName) const;
    // The file or its side file differs from what was read or last saved.
    bool changedOnDisk() const;

private:
    QString m_fileName;
    bool m_locked = false;
    WorksheetStamp m_loaded;
};
