#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTableView;
class QToolButton;
class TaxpayerFieldKeys;
class TextGridModel;
class Worksheet;
class WorksheetEditing;
class WorksheetGridView;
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
    WorksheetEditing &editing() const { return *m_editing; }
    YearPanel *yearPanel() const { return m_yearPanel; }
    QTableView *grid() const;
    WorksheetGridView *gridView() const { return m_sgKerovan; }
    QGroupBox *waitNotice() const { return m_gbWait; }

    // Leaving edAFM with a tax number in it (edAFMExit).
    void edAFMExit();

signals:
    // The user left edAFM holding this text: the taxpayer record of that number is
    // to be loaded into the window.
    void afmLeft(const QString &afm);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QGroupBox *buildTaxpayerGroup();
    QGroupBox *buildCredentialsGroup();
    QGroupBox *buildEditingGroup();
    QGroupBox *buildSettingsGroup();
    QGroupBox *buildWaitGroup();
    QWidget *buildWorksheetPage();
    QToolButton *pictureButton(const QString &name, const QString &hint, int standardIcon);
    void wireGrid();
    void wireTaxpayerFields();

    AppContext &m_context;
    QString m_yearTag;
    Worksheet *m_worksheet = nullptr;
    std::unique_ptr<WorksheetEditing> m_editing;
    TextGridModel *m_model = nullptr;
    YearPanel *m_yearPanel = nullptr;
    WorksheetGridView *m_sgKerovan = nullptr;
    QCheckBox *m_cbEggamos = nullptr;
    QLineEdit *m_edAFM = nullptr;
    QGroupBox *m_gbWait = nullptr;
    TaxpayerFieldKeys *m_fieldKeys = nullptr;
};
