#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTableView;
class QToolButton;
class TextGridModel;
class Worksheet;
class YearPanel;
struct AppContext;

// The worksheet window: taxpayer fields, portal credentials, the year panel and the
// worksheet grid. It owns the worksheet and wires its controls to it.
class TfiGetTaxisInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfiGetTaxisInfo(AppContext &context, QWidget *parent = nullptr);
    ~TfiGetTaxisInfo() override;

    // The file year, part of the worksheet and CSV file names ("2026").
    const QString &yearTag() const { return m_yearTag; }
    void setYearTag(const QString &tag) { m_yearTag = tag; }

    AppContext &context() const { return m_context; }
    Worksheet &worksheet() const { return *m_worksheet; }
    YearPanel *yearPanel() const { return m_yearPanel; }
    QTableView *grid() const { return m_sgKerovan; }

private:
    QGroupBox *buildTaxpayerGroup();
    QGroupBox *buildCredentialsGroup();
    QGroupBox *buildEditingGroup();
    QGroupBox *buildSettingsGroup();
    QGroupBox *buildWaitGroup();
    QWidget *buildWorksheetPage();
    QToolButton *pictureButton(const QString &name, const QString &hint, int standardIcon);

    AppContext &m_context;
    QString m_yearTag;
    Worksheet *m_worksheet = nullptr;
    TextGridModel *m_model = nullptr;
    YearPanel *m_yearPanel = nullptr;
    QTableView *m_sgKerovan = nullptr;
    QCheckBox *m_cbEggamos = nullptr;
};
