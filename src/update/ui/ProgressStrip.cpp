/*
 * Builds the status bar with two fixed-width label panels and a progress bar without text, and
 * shows a ProgressDisplay on them. panelText and barValue read back what is currently shown.
 */
#include "update/ui/ProgressStrip.h"

#include "update/UpdateProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

ProgressStrip::ProgressStrip(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_statusLine = new QStatusBar(this);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    m_statusLine->setSizeGripEnabled(false);
    // The loop names the panels sbInfoPanel1 and sbInfoPanel2, matching the 1-based numbers
    // panelText takes.
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(m_statusLine);
        m_panels[i]->setObjectName(QStringLiteral("sbInfoPanel%1").arg(i + 1));
        m_panels[i]->setFixedWidth(PanelWidth);
        m_statusLine->addWidget(m_panels[i]);
    }
    layout->addWidget(m_statusLine);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    // The range matches UpdateProgress::percent, which never leaves 0..100.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);
}

void ProgressStrip::apply(const ProgressDisplay &display)
{
    // Clearing resets the bar to 0 first, so a barValue in the same display is applied after it
    // and wins.
    if (display.clearPanels) {
        m_panels[0]->clear();
        m_panels[1]->clear();
        m_progressBar->setValue(0);
    } else {
        // Empty texts in a display that does not clear still overwrite the panels.
        m_panels[0]->setText(display.receivedText);
        m_panels[1]->setText(display.totalText);
    }
    if (display.barValue)
        m_progressBar->setValue(*display.barValue);
}

QString ProgressStrip::panelText(int panel) const
{
    // Only 1 and 2 map into the two-element panel array.
    return m_panels[panel - 1]->text();
}

int ProgressStrip::barValue() const
{
    return m_progressBar->value();
}
