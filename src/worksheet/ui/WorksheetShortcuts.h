#pragma once

#include <QKeySequence>
#include <QObject>

class QShortcut;
class WorksheetWindow;

// The worksheet window's keys for its commands: Ctrl+S saves, Ctrl+O opens a saved
// worksheet, Ctrl+E exports the workbook (Ctrl+P, print, belongs to the print
// command). They work wherever the focus is in the window, also in an open cell.
class WorksheetShortcuts : public QObject
{
    Q_OBJECT

public:
    static const QKeySequence Save;
    static const QKeySequence Open;
    static const QKeySequence ExportWorkbook;

    explicit WorksheetShortcuts(WorksheetWindow &window);

private:
    QShortcut *add(WorksheetWindow &window, const QKeySequence &keys);
};
