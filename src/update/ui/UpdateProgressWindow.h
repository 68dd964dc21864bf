#pragma once

#include <QWidget>

class ProgressStrip;
class QLabel;

// The please-wait window shown, not modal, while an update check runs. It stays
// until the check closes it.
class UpdateProgressWindow : public QWidget
{
    Q_OBJECT

public:
    static const QString Caption;

    explicit UpdateProgressWindow(QWidget *parent = nullptr);

    void setDetails(const QString &text);
    QString details() const;
    ProgressStrip *progressStrip() const { return m_strip; }

    // The check has ended: the window may close now, and does.
    void finish();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_detailsLabel = nullptr;
    ProgressStrip *m_strip = nullptr;
    bool m_checkRunning = true;
};
