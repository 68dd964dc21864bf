#include "worksheet/ui/TfiGetTaxisInfo.h"

#include "app/AppContext.h"
#include "export/ui/ExportCommands.h"
#include "export/ui/PrintCommands.h"
#include "portal/ui/YearFetchCommands.h"
#include "records/ui/IntUpDown.h"
#include "records/ui/TEditAFM.h"
#include "records/ui/TEditInt.h"
#include "records/ui/WorksheetFileCommands.h"
#include "worksheet/TextGridModel.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetEditing.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/TaxpayerFieldKeys.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/YearPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfiGetTaxisInfo::TfiGetTaxisInfo(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("fiGetTaxisInfo"));
    setWindowTitle(QStringLiteral("Πληροφόρηση από Α.Α.Δ.Ε."));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);

    m_worksheet = new Worksheet(context.dialogs, this);
    m_editing = std::make_unique<WorksheetEditing>(*m_worksheet);
    m_model = new TextGridModel(&m_worksheet->grid(), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *strip = new QHBoxLayout;
    for (QGroupBox *group : {buildTaxpayerGroup(), buildCredentialsGroup(), buildEditingGroup(), buildSettingsGroup(), buildWaitGroup()}) {
        // Each group keeps its width, so that the wait notice appearing moves nothing.
        group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        strip->addWidget(group);
    }
    strip->addStretch();
    layout->addLayout(strip);

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcPages"));
    pages->addTab(buildWorksheetPage(), QStringLiteral("Ανάλωση κεφαλαίου"));
    layout->addWidget(pages, 1);

    m_yearPanel->showSelection(m_worksheet->years());
    connect(m_worksheet, &Worksheet::yearSelectionChanged, this, [this] { m_yearPanel->showSelection(m_worksheet->years()); });
    connect(m_yearPanel, &YearPanel::yearBoxClicked, m_worksheet, &Worksheet::yearBoxClicked);
    connect(m_yearPanel, &YearPanel::firstYearChanged, m_worksheet, &Worksheet::firstYearChanged);
    connect(m_cbEggamos, &QCheckBox::clicked, m_worksheet, &Worksheet::setMarriedInAllYears);
    wireGrid();
    wireTaxpayerFields();
    new WorksheetFileCommands(*this);
    new ExportCommands(this);
    new PrintCommands(this);
    new YearFetchCommands(*this);

    setWindowState(windowState() | Qt::WindowMaximized);
}

TfiGetTaxisInfo::~TfiGetTaxisInfo() = default;

QTableView *TfiGetTaxisInfo::grid() const
{
    return m_sgKerovan;
}

QGroupBox *TfiGetTaxisInfo::buildTaxpayerGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Στοιχεία υπόχρεου"), this);
    group->setObjectName(QStringLiteral("gbTaxpayer"));
    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    m_edAFM = new TEditAFM(group);
    m_edAFM->setObjectName(QStringLiteral("edAFM"));
    m_edAFM->setMaxLength(9);
    m_edAFM->setMaximumWidth(110);
    auto *sbGetCustom = new QToolButton(group);
    sbGetCustom->setObjectName(QStringLiteral("sbGetCustom"));
    sbGetCustom->setText(QStringLiteral("..."));
    sbGetCustom->setToolTip(QStringLiteral("Κατάλογος φορολογουμένων"));
    // A speed button: clicked, never focused.
    sbGetCustom->setFocusPolicy(Qt::NoFocus);
    auto *edBigName = new QLineEdit(group);
    edBigName->setObjectName(QStringLiteral("edBigName"));
    edBigName->setMinimumWidth(240);
    m_cbEggamos = new QCheckBox(QStringLiteral("Εγγάμος σε όλα τα έτη"), group);
    m_cbEggamos->setObjectName(QStringLiteral("cbEggamos"));
    auto *cbLogistis = new QCheckBox(QStringLiteral("Λογιστής με εξουσιοδοτήσεις από Φ.Π."), group);
    cbLogistis->setObjectName(QStringLiteral("cbLogistis"));

    grid->addWidget(new QLabel(QStringLiteral("Α.Φ.Μ."), group), 0, 0);
    auto *afmRow = new QHBoxLayout;
    afmRow->addWidget(m_edAFM);
    afmRow->addWidget(sbGetCustom);
    afmRow->addStretch();
    grid->addLayout(afmRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Επώνυμο/ία"), group), 1, 0);
    grid->addWidget(edBigName, 1, 1);
    grid->addWidget(m_cbEggamos, 2, 0, 1, 2);
    grid->addWidget(cbLogistis, 3, 0, 1, 2);
    return group;
}

QGroupBox *TfiGetTaxisInfo::buildCredentialsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Στοιχεία εισόδου στην ΑΑΔΕ"), this);
    group->setObjectName(QStringLiteral("gbCredentials"));
    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    auto *edUserName = new QLineEdit(group);
    edUserName->setObjectName(QStringLiteral("edUserName"));
    auto *edPassword = new QLineEdit(group);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(QStringLiteral("UserName"), group), 0, 0);
    grid->addWidget(edUserName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), group), 1, 0);
    grid->addWidget(edPassword, 1, 1);
    grid->setRowStretch(2, 1);
    return group;
}

QToolButton *TfiGetTaxisInfo::pictureButton(const QString &name, const QString &hint, int standardIcon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(standardIcon)));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    // A picture: clicked, never focused.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QGroupBox *TfiGetTaxisInfo::buildEditingGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Επεξεργασία δήλωσης"), this);
    group->setObjectName(QStringLiteral("gbEditing"));
    auto *row = new QHBoxLayout(group);
    row->addWidget(pictureButton(QStringLiteral("imSave"), QStringLiteral("Αποθήκευση δήλωσης"), QStyle::SP_DialogSaveButton));
    row->addWidget(pictureButton(QStringLiteral("imOpen"), QStringLiteral("Άνοιγμα δήλωσης"), QStyle::SP_DialogOpenButton));
    row->addWidget(pictureButton(QStringLiteral("imExport"), QStringLiteral("Εκτύπωση/Εξαγωγή σε Excel"), QStyle::SP_FileDialogDetailedView));
    row->addWidget(pictureButton(QStringLiteral("imExportToCsv"), QStringLiteral("Εκτύπωση/Εξαγωγή σε Excel"), QStyle::SP_FileDialogListView));
    row->addWidget(pictureButton(QStringLiteral("imPrint"), QStringLiteral("Εκτύπωση... (Ctrl+P)"), QStyle::SP_FileDialogContentsView));
    row->addWidget(pictureButton(QStringLiteral("imSavePdf"), QStringLiteral("Αποθήκευση ως PDF..."), QStyle::SP_FileIcon));
    return group;
}

QGroupBox *TfiGetTaxisInfo::buildSettingsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Ειδικές ρυθμίσεις"), this);
    group->setObjectName(QStringLiteral("gbSettings"));
    auto *grid = new QGridLayout(group);
    auto *label = new QLabel(QStringLiteral("Χρόνος αναμονής εμφάνισης εκκαθαριστικού"), group);
    label->setWordWrap(true);
    label->setFixedWidth(200);
    auto *edExtraTime = new TEditInt(QStringLiteral("10"), group);
    edExtraTime->setObjectName(QStringLiteral("edExtraTime"));
    edExtraTime->setMaximumWidth(60);
    auto *extraTimeRow = new QHBoxLayout;
    extraTimeRow->setSpacing(0);
    extraTimeRow->addWidget(edExtraTime);
    extraTimeRow->addWidget(new IntUpDown(edExtraTime, 0, 999, group));
    grid->addWidget(label, 0, 0, 1, 3);
    grid->addLayout(extraTimeRow, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("sec"), group), 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return group;
}

QGroupBox *TfiGetTaxisInfo::buildWaitGroup()
{
    m_gbWait = new QGroupBox(this);
    m_gbWait->setObjectName(QStringLiteral("gbWait"));
    m_gbWait->setStyleSheet(QStringLiteral(
        "QGroupBox#gbWait { background-color: purple; border: 1px solid #500050; margin: 0px; padding: 0px; }"
        "QLabel#lbWait { color: white; font-weight: bold; background: transparent; }"));
    auto *row = new QVBoxLayout(m_gbWait);
    row->setContentsMargins(16, 12, 16, 12);
    auto *text = new QLabel(QStringLiteral("Παρακαλώ περιμένετε..."), m_gbWait);
    text->setObjectName(QStringLiteral("lbWait"));
    text->setAlignment(Qt::AlignCenter);
    row->addWidget(text);
    m_gbWait->hide();
    return m_gbWait;
}

QWidget *TfiGetTaxisInfo::buildWorksheetPage()
{
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);

    m_yearPanel = new YearPanel;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pnWeb"));
    scroll->setWidget(m_yearPanel);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Polished first, so that the width holds the buttons' captions in the real style.
    m_yearPanel->ensurePolished();
    scroll->setMinimumWidth(m_yearPanel->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width()
                            + 2 * scroll->frameWidth());
    splitter->addWidget(scroll);

    m_sgKerovan = new WorksheetGridView;
    m_sgKerovan->setObjectName(QStringLiteral("sgKerovan"));
    m_sgKerovan->setColumnWidths(WorksheetLayout::CaptionColumnWidth, WorksheetLayout::YearColumnWidth);
    m_sgKerovan->setModel(m_model);
    splitter->addWidget(m_sgKerovan);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    return splitter;
}

void TfiGetTaxisInfo::wireGrid()
{
    WorksheetEditing *editing = m_editing.get();
    connect(m_sgKerovan, &WorksheetGridView::cellTextEdited, this,
            [editing](int column, int row, const QString &text) { editing->setEditText(column, row, text); });
    connect(m_sgKerovan, &WorksheetGridView::cellClicked, this, [this, editing](int column, int row) {
        m_gbWait->hide();
        editing->selectionClicked(column, row);
    });
    connect(m_sgKerovan, &WorksheetGridView::cellPressed, this,
            [editing](int column, int row) { editing->mousePressed(column, row); });
    connect(m_sgKerovan, &WorksheetGridView::clearRequested, this,
            [editing](const QList<QPoint> &cells, QPoint current) { editing->clearCells(cells, current); });
    // The grid starts at its first amount cell, as a string grid does.
    m_sgKerovan->setCurrentCell(WorksheetGridView::FrozenColumns, WorksheetGridView::FrozenRows);
}

void TfiGetTaxisInfo::wireTaxpayerFields()
{
    m_fieldKeys = new TaxpayerFieldKeys(this);
    for (const char *name : {"edAFM", "edBigName", "edUserName", "edPassword"}) {
        if (auto *field = findChild<QLineEdit *>(QLatin1String(name)))
            m_fieldKeys->watch(field);
    }
    m_fieldKeys->onExit(m_edAFM, [this] { edAFMExit(); });
}

void TfiGetTaxisInfo::edAFMExit()
{
    if (!m_edAFM->text().isEmpty())
        emit afmLeft(m_edAFM->text());
}

void TfiGetTaxisInfo::keyPressEvent(QKeyEvent *event)
{
    // Escape does not throw the worksheet away; the window closes by its own button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
