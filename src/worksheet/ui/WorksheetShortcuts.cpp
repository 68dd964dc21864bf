#include "worksheet/ui/WorksheetShortcuts.h"

#include "worksheet/ui/WorksheetWindow.h"

#include <QShortcut>

const QKeySequence WorksheetShortcuts::Save(Qt::CTRL | Qt::Key_S);
const QKeySequence WorksheetShortcuts::Open(Qt::CTRL | Qt::Key_O);
const QKeySequence WorksheetShortcuts::ExportWorkbook(Qt::CTRL | Qt::Key_E);

WorksheetShortcuts::WorksheetShortcuts(WorksheetWindow &window)
    : QObject(&window)
{
    connect(add(window, Save), &QShortcut::activated, &window, &WorksheetWindow::saveRequested);
    connect(add(window, Open), &QShortcut::activated, &window, &WorksheetWindow::openRequested);
    connect(add(window, ExportWorkbook), &QShortcut::activated, &window,
        [&window] { emit window.exportRequested(ExportFormat::Workbook); });
}

QShortcut *WorksheetShortcuts::add(WorksheetWindow &window, const QKeySequence &keys)
{
    auto *shortcut = new QShortcut(keys, &window);
    // Also while a cell editor has the focus: the open text is already in the cell.
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}
