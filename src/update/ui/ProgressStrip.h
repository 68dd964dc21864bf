#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QStatusBar;
struct ProgressDisplay;

// The bottom of both update windows: the status bar statusLine with two panels 220
// pixels wide and the progress bar progressBar (0 to 100).
class ProgressStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 220;

    explicit ProgressStrip(QWidget *parent = nullptr);

    void apply(const ProgressDisplay &display);

    QString panelText(int panel) const; // 1 or 2
    int barValue() const;

private:
    QStatusBar *m_statusLine = nullptr;
    QLabel *m_panels[2] = {};
    QProgressBar *m_progressBar = nullptr;
};
