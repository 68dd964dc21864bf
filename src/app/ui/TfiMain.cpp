/*
 * Builds the main window's menu, toolbar and centred picture panel, and sends each command to a
 * MainCommands function or to a modal window it creates on the stack. The three pictures map by
 * tag to new taxpayer, the worksheet command and the update check. prepareMainWindow runs after
 * construction: it sets the caption, the about text and the auto-check tick, and arms
 * m_firstTimeActive. The first activation after that shows the promo page if its marker file
 * exists.
 */
#include "app/ui/TfiMain.h"

#include "app/AppContext.h"
#include "app/BuildYear.h"
#include "app/ui/MainCommands.h"
#include "app/ui/PicturePanel.h"
#include "worksheet/ui/TfiGetTaxisInfo.h"

#include <QApplication>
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
    // The callback is moved in, so the label owns it and calls it on each qualifying click.
    explicit LogoLabel(std::function<void()> onClick, QWidget *parent = nullptr)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("Image1"));
        setText(QStringLiteral("<b><font color='#2e68a6'>ΠΟΡΙΣΤΡΑ</font></b>"));
        setCursor(Qt::PointingHandCursor);
        setContentsMargins(12, 0, 12, 0);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a left release still inside the label counts, so pressing and dragging off cancels
        // the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

TfiMain::TfiMain(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("fiMain"));
    // Set before buildMenu. The menu item and picture 2 both call through this member when
    // clicked, so replacing it changes what both run.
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
    // onPictureClicked ignores any tag other than 1 to 3.
    connect(m_picturePanel, &PicturePanel::pictureClicked, this, &TfiMain::onPictureClicked);

    // No window of the program is an MDI child, so the picture panel stays and the
    // status bar stays hidden.
    statusBar()->hide();
}

void TfiMain::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("Αρχείο"));
    QAction *save = file->addAction(QStringLiteral("Αποθήκευση"));
    save->setObjectName(QStringLiteral("miSave"));
    save->setShortcut(QKeySequence(Qt::Key_F2));
    file->addAction(QStringLiteral("Αποθήκευση Ως..."))->setObjectName(QStringLiteral("miSaveAs"));
    file->addSeparator();
    QAction *print = file->addAction(QStringLiteral("Εκτύπωση"));
    print->setObjectName(QStringLiteral("miPrint"));
    // There is nothing to print here: the worksheet prints from its own window.
    print->setEnabled(false);
    print->setToolTip(QStringLiteral("Η εκτύπωση γίνεται από το παράθυρο της ανάλωσης κεφαλαίου (Ctrl+P)."));
    file->setToolTipsVisible(true);
    file->addSeparator();
    QAction *acExit = file->addAction(QStringLiteral("Έξοδος"));
    acExit->setObjectName(QStringLiteral("acExit"));
    acExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    // With ApplicationShortcut, Alt+X works while any window of the program is active, not only
    // this one.
    acExit->setShortcutContext(Qt::ApplicationShortcut);
    connect(acExit, &QAction::triggered, this, &QWidget::close);

    QMenu *taxpayers = menuBar()->addMenu(QStringLiteral("Φορολογούμενοι"));
    connect(taxpayers->addAction(QStringLiteral("Νέος Φορολογούμενος")), &QAction::triggered, this,
            [this] { MainCommands::openNewTaxpayer(this, m_context); });
    connect(taxpayers->addAction(QStringLiteral("Κατάλογος")), &QAction::triggered, this,
            [this] { MainCommands::openTaxpayerList(this, m_context); });

    QMenu *worksheet = menuBar()->addMenu(QStringLiteral("Ανάλωση κεφαλαίου"));
    QAction *acNewKerovan = worksheet->addAction(QStringLiteral("Διαχείριση δηλώσεων ανάλωσης κεφαλαίου προηγ. ετών"));
    acNewKerovan->setObjectName(QStringLiteral("acNewKerovan"));
    // Goes through worksheetCommand rather than openWorksheetWindow, so a replacement command is
    // used.
    connect(acNewKerovan, &QAction::triggered, this, [this] { worksheetCommand(); });

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Βοηθητικά"));
    m_miAbout = tools->addAction(QStringLiteral("Πληροφορίες"));
    m_miAbout->setObjectName(QStringLiteral("miAbout"));
    connect(m_miAbout, &QAction::triggered, this, [this] { MainCommands::showAbout(this); });
    tools->addSeparator();
    QAction *newVersion = tools->addAction(QStringLiteral("Έλεγχος Νέας Έκδοσης"));
    newVersion->setObjectName(QStringLiteral("N12"));
    connect(newVersion, &QAction::triggered, this, &TfiMain::checkForUpdate);
    m_miAutoCheck = tools->addAction(QStringLiteral("Αυτόματος έλεγχος νέων εκδόσεων κατα την εκκίνηση"));
    m_miAutoCheck->setObjectName(QStringLiteral("miAutoCheck"));
    m_miAutoCheck->setCheckable(true);
    // triggered fires after the checked state has toggled, so autoCheckClicked receives the action
    // with its new state.
    connect(m_miAutoCheck, &QAction::triggered, this, [this] { MainCommands::autoCheckClicked(m_miAutoCheck, m_context); });

    // A menu title that is itself the command.
    QAction *help = menuBar()->addAction(QStringLiteral("Σύντομες οδηγίες"));
    help->setObjectName(QStringLiteral("miHelp"));
    connect(help, &QAction::triggered, this, [this] { MainCommands::openHelp(m_context); });
}

void TfiMain::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    QAction *save = bar->addAction(QStringLiteral("Αποθήκευση"));
    save->setObjectName(QStringLiteral("tbSave"));
    save->setEnabled(false);

    auto *print = new QToolButton(bar);
    print->setObjectName(QStringLiteral("tbPrint"));
    print->setText(QStringLiteral("Εκτύπωση"));
    // MenuButtonPopup splits the button into a main part and an arrow for its menu, which starts
    // empty.
    print->setPopupMode(QToolButton::MenuButtonPopup);
    print->setMenu(new QMenu(print));
    print->setEnabled(false);
    bar->addWidget(print);

    QAction *clearance = bar->addAction(QStringLiteral("Εκκαθάριση φόρου"));
    clearance->setObjectName(QStringLiteral("tbClearance"));
    clearance->setEnabled(false);

    bar->addSeparator();
    // The toolbar parents the logo and deletes it along with itself; a click opens the home page
    // through MainCommands.
    bar->addWidget(new LogoLabel([this] { MainCommands::openHomePage(m_context); }, bar));
}

void TfiMain::prepareMainWindow()
{
    setWindowTitle(BuildYear::MainCaption);
    m_miAbout->setText(QStringLiteral("Πληροφορίες για το ΠΟΡΙΣΤΡΑ"));
    // The tick shows auto-check as on exactly when the marker file is absent. This is the same
    // test Startup uses to decide whether to run the silent check.
    m_miAutoCheck->setChecked(!QFileInfo::exists(BuildYear::AutoCheckMarker));
    // Armed here rather than in the constructor; event() clears it on the first activation.
    m_firstTimeActive = true;
    MainCommands::preparePopupAllowList(m_context);
    MainCommands::convertPreviousYearWorksheets(m_context);
}

bool TfiMain::event(QEvent *event)
{
    // The base handler runs first, so the window is activated before the promo dialog opens over
    // it.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && m_firstTimeActive) {
        // Cleared before showPromo, so activations during or after the promo do not show it again.
        m_firstTimeActive = false;
        if (QFileInfo::exists(BuildYear::EditorialMarker))
            MainCommands::showPromo(this, m_context);
    }
    return handled;
}

void TfiMain::openWorksheetWindow()
{
    // Built on the stack with this window as parent and destroyed when exec returns, so each
    // command gets a fresh window.
    TfiGetTaxisInfo window(m_context, this);
    window.setYearTag(BuildYear::FileYear);
    window.exec();
}

void TfiMain::checkForUpdate()
{
    MainCommands::checkForUpdate(this, m_context);
    // An update check that clears keepRunning also closes the main window.
    if (!m_context.keepRunning)
        close();
}

void TfiMain::onPictureClicked(int tag)
{
    // Tags outside 1 to 3 do nothing.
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
