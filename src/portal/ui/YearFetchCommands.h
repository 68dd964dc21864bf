#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class BrowserViews;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class IntegerEdit;
class WorksheetWindow;
class WaitClock;
class WebBrowser;
class YearFetch;
struct FetchRequest;

// The portal side of the worksheet window: the fetch buttons bt2003..bt2025, the busy
// panel busyPanel with the step the fetch is on, yearCounter, and the embedded browser
// that the window owns. Attached to the window from outside.
class YearFetchCommands : public QObject
{
    Q_OBJECT

public:
    explicit YearFetchCommands(WorksheetWindow &window);
    ~YearFetchCommands() override;

    // fetchYear: the fetch of one year, as its button starts it.
    void fetchYearClicked(int year);
    // hideBusyPanel: a click on the busy panel hides it, also while a fetch runs.
    void hideBusyPanel();

    // The request the window's fields make for a year.
    FetchRequest requestFor(int year) const;

    YearFetch &fetch() const;
    WebBrowser &browser() const;
    // The pauses and polling limits of the fetches (the program runs at scale 1).
    void setClock(const WaitClock &clock);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What must outlive the window while a fetch unwinds: the browser, its driver and
    // the fetch itself.
    struct Machinery;

    void placeBrowser();

    WorksheetWindow &m_window;
    std::shared_ptr<Machinery> m_machinery;
    BrowserViews *m_views = nullptr;
    QPointer<QGroupBox> m_busyPanel;
    QPointer<QLabel> m_fetchStepLabel;
    QPointer<QLabel> m_fetchStatusLabel; // the status line along the window's bottom
    QPointer<QLineEdit> m_afmEdit;
    QPointer<QLineEdit> m_portalUserEdit;
    QPointer<QLineEdit> m_portalPasswordEdit;
    QPointer<QCheckBox> m_accountantMode;
    QPointer<IntegerEdit> m_extraWaitEdit;
};
