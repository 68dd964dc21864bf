#pragma once

#include <QList>
#include <QObject>
#include <QString>

class E1Values;
class WorksheetWindow;

// «Εισαγωγή από αρχείο...» of the worksheet window: a year read from a saved assessment
// report (PDF) or E1 print page (HTML) instead of the portal, from a year's context
// menu or a file dropped on the year's columns. Attached to the window from outside.
class ImportCommands : public QObject
{
    Q_OBJECT

public:
    static const QString BusyMessage;

    explicit ImportCommands(WorksheetWindow &window);

    // The year's menu entry: asks for the file, then reads it into the year.
    void chooseFileFor(int year);
    // Reads the file into the year: on success the year is computed and the totals
    // recalculated; otherwise the reason is shown and the worksheet stays as it was.
    // True when values were read.
    bool importFile(int year, const QString &path);

signals:
    // Values were read into a year: the values as read (before the year's
    // computation) and their source, the file's name without its folder.
    void yearImported(int year, const E1Values &values, const QString &source);

private:
    WorksheetWindow &m_window;
    QString m_folder;
    bool m_running = false;
    // The years the running import marked married, for its status line.
    QList<int> m_markedMarried;
};
