/*
 * Base dialog for the record lists. It owns a TextGrid with one heading row and shows it in a
 * table view through a ListGridModel, keeping the grid's selected row and the view's current row
 * in step both ways. Subclasses fill the grid through fillGrid and delete entries through
 * removeEntry. The sort choice sets the key column used both for sorting and for the quick search,
 * which relies on that order. An event filter sends keys typed in the table into the quick-search
 * field. Choosing accepts the dialog; Escape, or a delete that removed a file, rejects it.
 */
#include "records/ui/RecordListWindow.h"

#include "base/Dialogs.h"
#include "records/GridSort.h"
#include "records/QuickSearch.h"
#include "records/ui/ListGridModel.h"
#include "widgets/CenterOnScreen.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

const QString RecordListWindow::DeleteQuestionStart
    = QStringLiteral("Προσοχή !!. Να γίνει η διαγραφή της Δήλωσης του ");

namespace {

QToolButton *toolButton(QToolBar *bar, const QString &name, const QString &caption)
{
    // The toolbar builds its own button for the action; that button is fetched so it can be named
    // and limited to tab focus.
    QAction *action = bar->addAction(caption);
    action->setObjectName(name);
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// A key that empties the quick-search text; the grid still moves for the movement keys.
bool emptiesQuickSearch(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

RecordListWindow::RecordListWindow(Dialogs &dialogs, const Setup &setup, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_setup(setup)
{
    setObjectName(setup.windowName);
    setWindowTitle(QStringLiteral("Κατάλογος Δηλώσεων"));
    // One fixed heading row, matching the single heading row the model skips.
    m_grid.setFixedRows(1);
    m_model = new ListGridModel(&m_grid, this);

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_openTool = toolButton(bar, QStringLiteral("openTool"), setup.openCaption);
    m_deleteTool = toolButton(bar, QStringLiteral("deleteTool"), setup.deleteCaption);
    layout->addWidget(bar);

    m_view = new QTableView(this);
    m_view->setObjectName(setup.gridName);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(20);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setHighlightSections(false);
    // Key presses on the table reach gridKeyPressed before the table handles them.
    m_view->installEventFilter(this);
    layout->addWidget(m_view, 1);

    auto *bottom = new QHBoxLayout;
    auto *searchLabel = new QLabel(QStringLiteral("Γρήγορη αναζήτηση"), this);
    m_quickSearchEdit = new QLineEdit(this);
    m_quickSearchEdit->setObjectName(QStringLiteral("quickSearchEdit"));
    searchLabel->setBuddy(m_quickSearchEdit);
    auto *search = new QVBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(m_quickSearchEdit);
    bottom->addLayout(search, 1);
    auto *sortChoice = new QGroupBox(QStringLiteral("Ταξινόμιση"), this);
    sortChoice->setObjectName(QStringLiteral("sortChoice"));
    auto *choices = new QHBoxLayout(sortChoice);
    m_byName = new QRadioButton(QStringLiteral("Επωνυμία"), sortChoice);
    m_byName->setObjectName(QStringLiteral("sortByName"));
    m_byAfm = new QRadioButton(QStringLiteral("Α.Φ.Μ."), sortChoice);
    m_byAfm->setObjectName(QStringLiteral("sortByAfm"));
    choices->addWidget(m_byName);
    choices->addWidget(m_byAfm);
    (setup.initialChoice == 1 ? m_byAfm : m_byName)->setChecked(true);
    bottom->addWidget(sortChoice);
    layout->addLayout(bottom);

    // Tab moves from the search field through the two sort choices and the two tool buttons to the
    // table.
    setTabOrder(m_quickSearchEdit, m_byName);
    setTabOrder(m_byName, m_byAfm);
    setTabOrder(m_byAfm, m_openTool);
    setTabOrder(m_openTool, m_deleteTool);
    setTabOrder(m_deleteTool, m_view);
    m_quickSearchEdit->setFocus();

    connect(m_byName, &QRadioButton::clicked, this, &RecordListWindow::sortByChoice);
    connect(m_byAfm, &QRadioButton::clicked, this, &RecordListWindow::sortByChoice);
    connect(m_quickSearchEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // When the field is emptied, the selection stays where it was instead of searching for
        // empty text.
        if (!text.isEmpty())
            quickSearch(text);
    });
    // Enter in the quick search takes the row it found, as Enter in the grid does.
    connect(m_quickSearchEdit, &QLineEdit::returnPressed, this, &RecordListWindow::choose);
    connect(m_openTool, &QToolButton::clicked, this, &RecordListWindow::choose);
    connect(m_deleteTool, &QToolButton::clicked, this, &RecordListWindow::deleteSelected);
    connect(m_view, &QTableView::doubleClicked, this, &RecordListWindow::choose);
    // Together with the currentRowChanged connection below, this keeps the grid and view in step;
    // showSelectedRow moves the view only when its row differs, which ends the round trip.
    connect(&m_grid, &TextGrid::selectedRowChanged, this, &RecordListWindow::showSelectedRow);
    // After every reset, the setup's column widths are applied again and the grid's selected row
    // is shown again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        showSelectedRow(m_grid.selectedRow());
    });
    connect(
        m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
            if (current.isValid())
                m_grid.setSelectedRow(ListGridModel::gridRow(current.row()));
        });

    setMinimumSize(640, 400);
    centerOnScreen(this);
}

void RecordListWindow::applyColumnWidths()
{
    // Only the listed columns get a width; any further columns keep the view's default.
    for (int c = 0; c < m_setup.columnWidths.size(); ++c)
        m_view->setColumnWidth(c, m_setup.columnWidths.at(c));
}

void RecordListWindow::fillGrid(const std::function<int(TextGrid &)> &fill)
{
    Status sorted = Status::success();
    {
        // The blocker silences the grid's cell and shape signals during the fill and the sort, so
        // the model is reset only once, by reload below.
        const QSignalBlocker quiet(&m_grid);
        m_entryCount = fill(m_grid);
        // The list opens in the ticked order, which the quick search relies on.
        sorted = sortGridRows(m_grid, keyColumn(), SortMode::Text, true, m_entryCount);
    }
    m_model->reload();
    // A sort failure is reported after the view has been refreshed, so the list is shown unsorted.
    if (!sorted)
        m_dialogs.showMessage(sorted.message());
    showSelectedRow(m_grid.selectedRow());
}

int RecordListWindow::keyColumn() const
{
    return m_byAfm->isChecked() ? m_setup.afmColumn : m_setup.nameColumn;
}

QString RecordListWindow::selectedCell(int column) const
{
    return m_grid.cell(column, m_grid.selectedRow());
}

void RecordListWindow::sortByChoice()
{
    // The search text is cleared because it was typed against the previous key column.
    m_quickSearchEdit->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every entry is sorted, also those whose surname is empty.
    const Status status = sortGridRows(m_grid, keyColumn(), SortMode::Text, true, m_entryCount);
    QApplication::restoreOverrideCursor();
    if (!status)
        m_dialogs.showMessage(status.message());
}

void RecordListWindow::quickSearch(const QString &text)
{
    // findRow gives a negative row when nothing matches, and the selection then stays as it was.
    const int row = QuickSearch::findRow(m_grid, keyColumn(), text);
    if (row >= 0)
        m_grid.setSelectedRow(row);
}

void RecordListWindow::choose()
{
    accept();
}

void RecordListWindow::deleteSelected()
{
    // The heading row is never offered for deletion.
    if (m_grid.selectedRow() < m_grid.fixedRows())
        return;
    const QString afm = selectedAfm();
    if (!m_dialogs.confirm(DeleteQuestionStart + selectedName() + QStringLiteral(" με ΑΦΜ ") + afm))
        return;
    // An empty row has no file to delete.
    if (afm.isEmpty())
        return;
    bool removed = false;
    if (Status status = removeEntry(afm, &removed); !status) {
        m_dialogs.showMessage(status.message());
        return;
    }
    // After a file is removed, the dialog closes rejected, so the caller gets no choice; if there
    // was no file, the list stays open.
    if (removed)
        reject();
}

void RecordListWindow::showSelectedRow(int gridRow)
{
    // Grid row 0 maps to -1 and is skipped, as are rows past the model's cached count.
    const int row = ListGridModel::modelRow(gridRow);
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || current.row() != row) {
        // The current cell's column is kept, so changing rows does not jump sideways.
        const int column = current.isValid() ? current.column() : 0;
        m_view->selectionModel()->setCurrentIndex(
            m_model->index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_view->scrollTo(m_model->index(row, 0));
}

bool RecordListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return gridKeyPressed(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

bool RecordListWindow::gridKeyPressed(QKeyEvent *event)
{
    // The keypad modifier is dropped, so keypad Enter and keypad characters act like the main
    // keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Shift+Insert is swallowed and never reaches the table.
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_Insert)
        return true;
    // Alt combinations go on to the table unchanged.
    if (modifiers == Qt::AltModifier)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        choose();
        return true;
    }
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    // These keys clear the search but return false, so the table still moves on them.
    if (emptiesQuickSearch(key)) {
        m_quickSearchEdit->clear();
        return false;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QChar ch = typed.at(0);
        if (QuickSearch::isSearchCharacter(ch)) {
            // Appending fires textChanged, which searches with the whole text typed so far; for
            // example, typing "Π" then "Α" searches "ΠΑ".
            m_quickSearchEdit->setText(m_quickSearchEdit->text() + ch);
            return true;
        }
        // Other characters do not search the grid's own way either.
        if (ch.isPrint())
            return true;
    }
    // Any other key goes to the table as usual.
    return false;
}
