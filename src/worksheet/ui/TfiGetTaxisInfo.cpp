#include "worksheet/ui/TfiGetTaxisInfo.h"

#include "app/AppContext.h"
#include "export/ui/ExportCommands.h"
#include "portal/ui/YearFetchCommands.h"
#include "records/ui/IntUpDown.h"
#include "records/ui/TEditAFM.h"
#include "records/ui/TEditInt.h"
#include "records/ui/WorksheetFileCommands.h"
#include "worksheet/TextGridModel.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/YearPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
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
    m_model = new TextGridModel(&m_worksheet->grid(), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *strip = new QHBoxLayout;
    strip->addWidget(buildTaxpayerGroup());
    strip->addWidget(buildCredentialsGroup());
    strip->addWidget(buildEditingGroup());
    strip->addWidget(buildSettingsGroup());
    strip->addWidget(buildWaitGroup());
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
    new WorksheetFileCommands(*this);
    new ExportCommands(this);
    new YearFetchCommands(*this);

    setWindowState(windowState() | Qt::WindowMaximized);
}

TfiGetTaxisInfo::~TfiGetTaxisInfo() = default;

QGroupBox *TfiGetTaxisInfo::buildTaxpayerGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Στοιχεία υπόχρεου"), this);
    group->setObjectName(QStringLiteral("gbTaxpayer"));
    auto *grid = new QGridLayout(group);
    auto *edAFM = new TEditAFM(group);
    edAFM->setObjectName(QStringLiteral("edAFM"));
    edAFM->setMaxLength(9);
    auto *sbGetCustom = new QToolButton(group);
    sbGetCustom->setObjectName(QStringLiteral("sbGetCustom"));
    sbGetCustom->setText(QStringLiteral("..."));
    sbGetCustom->setToolTip(QStringLiteral("Κατάλογος φορολογουμένων"));
    auto *edBigName = new QLineEdit(group);
    edBigName->setObjectName(QStringLiteral("edBigName"));
    edBigName->setMinimumWidth(220);
    m_cbEggamos = new QCheckBox(QStringLiteral("Εγγάμος σε όλα τα έτη"), group);
    m_cbEggamos->setObjectName(QStringLiteral("cbEggamos"));
    auto *cbLogistis = new QCheckBox(QStringLiteral("Λογιστής με εξουσιοδοτήσεις από Φ.Π."), group);
    cbLogistis->setObjectName(QStringLiteral("cbLogistis"));

    grid->addWidget(new QLabel(QStringLiteral("Α.Φ.Μ."), group), 0, 0);
    auto *afmRow = new QHBoxLayout;
    afmRow->addWidget(edAFM);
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
    auto *edUserName = new QLineEdit(group);
    edUserName->setObjectName(QStringLiteral("edUserName"));
    auto *edPassword = new QLineEdit(group);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(QStringLiteral("UserName"), group), 0, 0);
    grid->addWidget(edUserName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), group), 1, 0);
    grid->addWidget(edPassword, 1, 1);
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
    return group;
}

QGroupBox *TfiGetTaxisInfo::buildSettingsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Ειδικές ρυθμίσεις"), this);
    group->setObjectName(QStringLiteral("gbSettings"));
    auto *grid = new QGridLayout(group);
    auto *label = new QLabel(QStringLiteral("Χρόνος αναμονής εμφάνισης εκκαθαριστικού"), group);
    label->setWordWrap(true);
    auto *edExtraTime = new TEditInt(QStringLiteral("10"), group);
    edExtraTime->setObjectName(QStringLiteral("edExtraTime"));
    edExtraTime->setMaximumWidth(60);
    auto *extraTimeRow = new QHBoxLayout;
    extraTimeRow->setSpacing(0);
    extraTimeRow->addWidget(edExtraTime);
    extraTimeRow->addWidget(new IntUpDown(edExtraTime, 0, 999, group));
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addLayout(extraTimeRow, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("sec"), group), 1, 1);
    return group;
}

QGroupBox *TfiGetTaxisInfo::buildWaitGroup()
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbWait"));
    group->setStyleSheet(QStringLiteral("QGroupBox#gbWait { background: purple; border: none; } QLabel { color: white; font-weight: bold; }"));
    auto *row = new QVBoxLayout(group);
    auto *text = new QLabel(QStringLiteral("Παρακαλώ περιμένετε..."), group);
    text->setObjectName(QStringLiteral("lbWait"));
    row->addWidget(text);
    group->hide();
    return group;
}

QWidget *TfiGetTaxisInfo::buildWorksheetPage()
{
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("Splitter1"));

    m_yearPanel = new YearPanel;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pnWeb"));
    scroll->setWidget(m_yearPanel);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(m_yearPanel->sizeHint().width() + 24);
    splitter->addWidget(scroll);

    m_sgKerovan = new QTableView;
    m_sgKerovan->setObjectName(QStringLiteral("sgKerovan"));
    m_sgKerovan->setModel(m_model);
    m_sgKerovan->horizontalHeader()->hide();
    m_sgKerovan->verticalHeader()->hide();
    m_sgKerovan->verticalHeader()->setDefaultSectionSize(18);
    m_sgKerovan->horizontalHeader()->setDefaultSectionSize(WorksheetLayout::YearColumnWidth + 16);
    m_sgKerovan->setColumnWidth(0, WorksheetLayout::CaptionColumnWidth + 60);
    connect(m_model, &QAbstractItemModel::modelReset, m_sgKerovan,
            [this] { m_sgKerovan->setColumnWidth(0, WorksheetLayout::CaptionColumnWidth + 60); });
    splitter->addWidget(m_sgKerovan);
    splitter->setStretchFactor(1, 1);
    return splitter;
}
