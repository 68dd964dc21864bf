#pragma once

#include <QMainWindow>

#include <functional>

class PicturePanel;
class QAction;
class QLabel;
class QToolButton;
struct AppContext;

// The main window: menu, toolbar and the three picture buttons. It holds no data;
// every command builds its window, shows it modally and frees it.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);

    // Caption, about item, auto-check tick, the first activation, pop-up allow-list and
    // the conversion of the previous year's worksheets.
    void prepareMainWindow();

    bool firstTimeActive() const { return m_firstTimeActive; }

    QAction *autoCheckAction() const { return m_autoCheckAction; }
    // «Φάκελος εργασίας...» and the status line that shows the working folder.
    QAction *workingFolderAction() const { return m_workingFolderAction; }
    QString workingFolderLine() const;
    PicturePanel *picturePanel() const { return m_picturePanel; }

    // The worksheet window, built now, shown modally and freed on close.
    void openWorksheetWindow();

    // What opens the worksheet window; tests replace it to see the command run
    // without a modal window.
    std::function<void()> worksheetCommand;

protected:
    bool event(QEvent *event) override;

private:
    void buildMenu();
    void buildToolBar();
    void onPictureClicked(int tag);
    void checkForUpdate();
    void changeWorkingFolder();
    void showWorkingFolder();

    AppContext &m_context;
    PicturePanel *m_picturePanel = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_autoCheckAction = nullptr;
    QAction *m_workingFolderAction = nullptr;
    QLabel *m_workingFolderLabel = nullptr;
    bool m_firstTimeActive = false;
};
