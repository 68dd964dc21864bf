#pragma once

#include "base/Status.h"
#include "worksheet/TextGrid.h"

#include <QDialog>
#include <QList>

#include <functional>

class Dialogs;
class ListGridModel;
class QAction;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

// What the taxpayer list and the worksheet list share: a toolbar with a choose and a
// delete button, the grid with one heading row, the quick-search field and the
// sort-order choice "Επωνυμία" / "Α.Φ.Μ.". Choosing closes the window with the OK
// result; the caller reads the selected row.
class RecordListWindow : public QDialog
{
    Q_OBJECT

public:
    static const QString DeleteQuestionStart;

    struct Setup
    {
        QString windowName;
        QString gridName;
        QString openCaption;
        QString deleteCaption;
        QList<int> columnWidths;
        // The key and sort column of each choice.
        int nameColumn = 0;
        int afmColumn = 0;
        // The choice made when the window opens: 0 "Επωνυμία", 1 "Α.Φ.Μ.".
        int initialChoice = 0;
    };

    RecordListWindow(Dialogs &dialogs, const Setup &setup, QWidget *parent = nullptr);

    TextGrid &grid() { return m_grid; }
    const TextGrid &grid() const { return m_grid; }
    QTableView *view() const { return m_view; }
    QLineEdit *fastEdit() const { return m_quickSearchEdit; }
    QRadioButton *byNameChoice() const { return m_byName; }
    QRadioButton *byAfmChoice() const { return m_byAfm; }
    QToolButton *openButton() const { return m_openTool; }
    QToolButton *deleteButton() const { return m_deleteTool; }

    // The rows that hold an entry, right below the heading.
    int entryCount() const { return m_entryCount; }

    // The key column of the current sort-order choice.
    int keyColumn() const;
    QString selectedCell(int column) const;
    // The name and the AFM of the selected row.
    QString selectedName() const { return selectedCell(m_setup.nameColumn); }
    QString selectedAfm() const { return selectedCell(m_setup.afmColumn); }

    // A click on a sort-order item: empties the quick search and sorts the entries by
    // the item's column, ascending.
    void sortByChoice();
    // Selects the row the quick search stops at.
    void quickSearch(const QString &text);
    // Closes the window with the OK result.
    void choose();
    // Asks, then deletes the selected entry's file and closes without a choice.
    void deleteSelected();

protected:
    // Deletes the entry's file; *removed false when there was none.
    virtual Status removeEntry(const QString &afm, bool *removed) = 0;

    // Fills the grid through fill (which returns the number of entries) without a
    // signal per cell, sorts it by the ticked order, then shows it.
    void fillGrid(const std::function<int(TextGrid &)> &fill);
    Dialogs &dialogs() const { return m_dialogs; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool gridKeyPressed(QKeyEvent *event);
    void showSelectedRow(int gridRow);
    void applyColumnWidths();

    Dialogs &m_dialogs;
    Setup m_setup;
    TextGrid m_grid;
    ListGridModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QLineEdit *m_quickSearchEdit = nullptr;
    QRadioButton *m_byName = nullptr;
    QRadioButton *m_byAfm = nullptr;
    QToolButton *m_openTool = nullptr;
    QToolButton *m_deleteTool = nullptr;
    int m_entryCount = 0;
};
