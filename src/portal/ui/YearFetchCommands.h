#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class BrowserViews;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TEditInt;
class TfiGetTaxisInfo;
class WaitClock;
class WebBrowser;
class YearFetch;
struct FetchRequest;

// The portal side of the worksheet window: the fetch buttons bt2003..bt2025, the busy
// panel gbWait with the step the fetch is on, pnCounter, and the embedded browser
// that the window owns. Built by the window, whose controls it finds by name.
class YearFetchCommands : public QObject
{
    Q_OBJECT

public:
    explicit YearFetchCommands(TfiGetTaxisInfo &window);
    ~YearFetchCommands() override;

    // GetEtosOfTAxisClick: the fetch of one year, as its button starts it.
    void fetchYearClicked(int year);
    // gbWaitClick: a click on the busy panel hides it, also while a fetch runs.
    void gbWaitClick();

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

    TfiGetTaxisInfo &m_window;
    std::shared_ptr<Machinery> m_machinery;
    BrowserViews *m_views = nullptr;
    QPointer<QGroupBox> m_gbWait;
    QPointer<QLabel> m_lbStep;
    QPointer<QLabel> m_lbStatus; // the status line along the window's bottom
    QPointer<QLineEdit> m_edAFM;
    QPointer<QLineEdit> m_edUserName;
    QPointer<QLineEdit> m_edPassword;
    QPointer<QCheckBox> m_cbLogistis;
    QPointer<TEditInt> m_edExtraTime;
};
