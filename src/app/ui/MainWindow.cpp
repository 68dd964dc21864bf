/*
 * Builds the main window and wires its menus, toolbar, picture panel and status line to the
 * MainCommands functions, which share the AppContext. prepareMainWindow sets the title and the
 * auto-check state and converts last year's worksheets, and it arms a one-time step: the first
 * activation of the window shows the promo page when its marker file exists and then offers
 * recovery. The working folder is the current directory, which the status line and the marker
 * checks read, so changeWorkingFolder refreshes both. Save, print and clearance appear in the
 * window but stay disabled.
 */
#include "app/ui/MainWindow.h"

#include "app/WorkingFolderChoice.h"
#include "app/ui/InfoCommands.h"
#include "app/ui/PicturePanel.h"
#include "app/ui/RecoveryOffer.h"
#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "base/UserSettings.h"
#include "portal/ui/PortalCommands.h"
#include "records/ui/RecordsCommands.h"
#include "update/ui/UpdateCommands.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The maker's logo in the toolbar; a click opens the home page.
class LogoLabel : public QLabel
{
public:
    explicit LogoLabel(std::function<void()> onClick, QWidget *parent = nullptr)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("logo"));
        setText(QStringLiteral("<b><font color='#2e68a6'>ΠΟΡΙΣΤΡΑ</font></b>"));
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Επίσκεψη στην ιστοσελίδα μας"));
        setContentsMargins(12, 0, 12, 0);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click counts only when the left button is released inside the label, so pressing and
        // dragging off cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("mainWindow"));
    // Both the menu entry and picture 2 call through worksheetCommand when used, so assigning
    // another function to it later redirects both.
    worksheetCommand = [this] { openWorksheetWindow(); };
    buildMenu();
    buildToolBar();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_picturePanel = new PicturePanel(central);
    layout->addStretch();
    layout->addWidget(m_picturePanel, 0, Qt::AlignHCenter);
    layout->addStretch();
    setCentralWidget(central);
    connect(m_picturePanel, &PicturePanel::pictureClicked, this, &MainWindow::onPictureClicked);

    // The status line shows the working folder, which holds every file of the program.
    m_workingFolderLabel = new QLabel(this);
    statusBar()->addWidget(m_workingFolderLabel);
    // The label is filled at once from the current directory, which settle has already made the
    // working folder.
    showWorkingFolder();
}

void MainWindow::buildMenu()
{
    // The menus open with Alt and their underlined letter (on a Greek keyboard layout).
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Αρχείο"));
    QAction *save = file->addAction(QStringLiteral("Αποθήκευση"));
    save->setObjectName(QStringLiteral("saveAction"));
    save->setShortcut(QKeySequence(Qt::Key_F2));
    file->addAction(QStringLiteral("Αποθήκευση Ως..."))->setObjectName(QStringLiteral("saveAsAction"));
    file->addSeparator();
    m_workingFolderAction = file->addAction(QStringLiteral("Φάκελος εργασίας..."));
    connect(m_workingFolderAction, &QAction::triggered, this, &MainWindow::changeWorkingFolder);
    file->addSeparator();
    QAction *print = file->addAction(QStringLiteral("Εκτύπωση"));
    print->setObjectName(QStringLiteral("printAction"));
    // There is nothing to print here: the worksheet prints from its own window.
    print->setEnabled(false);
    print->setToolTip(QStringLiteral("Η εκτύπωση γίνεται από το παράθυρο της ανάλωσης κεφαλαίου (Ctrl+P)."));
    file->setToolTipsVisible(true);
    file->addSeparator();
    QAction *exitAction = file->addAction(QStringLiteral("Έξοδος"));
    exitAction->setObjectName(QStringLiteral("exitAction"));
    // Alt+X is application-wide, so it also works while another window of the program has focus.
    exitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    exitAction->setShortcutContext(Qt::ApplicationShortcut);
    // The window closes through QWidget::close, so its normal close path runs.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    QMenu *taxpayers = menuBar()->addMenu(QStringLiteral("&Φορολογούμενοι"));
    connect(taxpayers->addAction(QStringLiteral("Νέος Φορολογούμενος")), &QAction::triggered, this,
        [this] { MainCommands::openNewTaxpayer(this, m_context); });
    connect(taxpayers->addAction(QStringLiteral("Κατάλογος")), &QAction::triggered, this, [this] {
        // The list gets a callback that opens the run for many clients, so that run can also be
        // started from the list.
        MainCommands::openTaxpayerList(this, m_context, [this] { MainCommands::openClientRun(this, m_context); });
    });
    connect(taxpayers->addAction(QStringLiteral("Άντληση για πολλούς πελάτες...")), &QAction::triggered, this,
        [this] { MainCommands::openClientRun(this, m_context); });

    QMenu *worksheet = menuBar()->addMenu(QStringLiteral("Ανάλωση &κεφαλαίου"));
    QAction *newWorksheetAction
        = worksheet->addAction(QStringLiteral("Διαχείριση δηλώσεων ανάλωσης κεφαλαίου προηγ. ετών"));
    newWorksheetAction->setObjectName(QStringLiteral("newWorksheetAction"));
    connect(newWorksheetAction, &QAction::triggered, this, [this] { worksheetCommand(); });

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Βοηθητικά"));
    m_aboutAction = tools->addAction(QStringLiteral("Πληροφορίες"));
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
    connect(m_aboutAction, &QAction::triggered, this, [this] { MainCommands::showAbout(this); });
    tools->addSeparator();
    QAction *newVersion = tools->addAction(QStringLiteral("Έλεγχος Νέας Έκδοσης"));
    newVersion->setObjectName(QStringLiteral("checkForUpdateAction"));
    connect(newVersion, &QAction::triggered, this, &MainWindow::checkForUpdate);
    m_autoCheckAction = tools->addAction(QStringLiteral("Αυτόματος έλεγχος νέων εκδόσεων κατά την εκκίνηση"));
    m_autoCheckAction->setObjectName(QStringLiteral("autoCheckAction"));
    m_autoCheckAction->setCheckable(true);
    connect(m_autoCheckAction, &QAction::triggered, this,
        [this] { MainCommands::autoCheckClicked(m_autoCheckAction, m_context); });

    // A menu title that is itself the command.
    QAction *help = menuBar()->addAction(QStringLiteral("&Σύντομες οδηγίες"));
    help->setObjectName(QStringLiteral("helpAction"));
    connect(help, &QAction::triggered, this, [this] { MainCommands::openHelp(m_context); });
}

void MainWindow::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("toolBar"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    QAction *save = bar->addAction(QStringLiteral("Αποθήκευση"));
    save->setObjectName(QStringLiteral("saveTool"));
    // These toolbar entries are shown disabled and connected to nothing.
    save->setEnabled(false);

    auto *print = new QToolButton(bar);
    print->setObjectName(QStringLiteral("printTool"));
    print->setText(QStringLiteral("Εκτύπωση"));
    print->setPopupMode(QToolButton::MenuButtonPopup);
    print->setMenu(new QMenu(print));
    print->setEnabled(false);
    bar->addWidget(print);

    QAction *clearance = bar->addAction(QStringLiteral("Εκκαθάριση φόρου"));
    clearance->setObjectName(QStringLiteral("clearanceTool"));
    clearance->setEnabled(false);

    bar->addSeparator();
    bar->addWidget(new LogoLabel([this] { MainCommands::openHomePage(m_context); }, bar));
}

void MainWindow::prepareMainWindow()
{
    setWindowTitle(BuildYear::MainCaption);
    m_aboutAction->setText(QStringLiteral("Πληροφορίες για το ΠΟΡΙΣΤΡΑ"));
    // The marker is looked up relative to the current directory; its presence means automatic
    // checking is off, so the box is checked only when the file is missing.
    m_autoCheckAction->setChecked(!QFileInfo::exists(BuildYear::AutoCheckMarker));
    m_firstTimeActive = true;
    MainCommands::preparePopupAllowList(m_context);
    // Converting last year's worksheets comes after the popup allow list is prepared.
    MainCommands::convertPreviousYearWorksheets(m_context);
}

bool MainWindow::event(QEvent *event)
{
    // The base class handles the event first, so the window is already active when the promo or
    // recovery dialogs appear.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && m_firstTimeActive) {
        // The flag is cleared before any dialog opens, since closing a dialog activates this
        // window again and would otherwise repeat these steps.
        m_firstTimeActive = false;
        if (QFileInfo::exists(BuildYear::EditorialMarker))
            MainCommands::showPromo(this, m_context);
        // Edits a crashed run left behind are offered before anything else is opened.
        offerRecovery(this, m_context);
    }
    return handled;
}

void MainWindow::openWorksheetWindow()
{
    WorksheetWindow window(m_context, this);
    attachWorksheetCommands(window);
    window.setYearTag(BuildYear::FileYear);
    // exec blocks until the worksheet window closes; the window lives only for this call.
    window.exec();
    // The keyboard goes on where it was before the window opened.
    activateWindow();
    raise();
}

void MainWindow::checkForUpdate()
{
    MainCommands::checkForUpdate(this, m_context);
    // The update check can ask the program to end by clearing keepRunning, and then the main
    // window closes.
    if (!m_context.keepRunning)
        close();
}

QString MainWindow::workingFolderLine() const
{
    return m_workingFolderLabel->text();
}

void MainWindow::showWorkingFolder()
{
    m_workingFolderLabel->setText(
        QStringLiteral("Φάκελος εργασίας: %1").arg(QDir::toNativeSeparators(QDir::currentPath())));
}

void MainWindow::changeWorkingFolder()
{
    const auto settings = UserSettings::open();
    // A cancelled or failed change returns here and leaves the status line and the markers as they
    // were.
    if (!WorkingFolderChoice::change(*settings, m_context.dialogs))
        return;
    showWorkingFolder();
    // The markers and worksheets of the new folder.
    m_autoCheckAction->setChecked(!QFileInfo::exists(BuildYear::AutoCheckMarker));
    // The new folder may hold worksheets of last year, so they are converted as at the start.
    MainCommands::convertPreviousYearWorksheets(m_context);
}

void MainWindow::onPictureClicked(int tag)
{
    // Tags 1 to 3 come from the picture panel; any other tag does nothing.
    switch (tag) {
    case 1:
        MainCommands::openNewTaxpayer(this, m_context);
        break;
    case 2:
        worksheetCommand();
        break;
    case 3:
        checkForUpdate();
        break;
    }
}
