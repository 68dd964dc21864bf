#include "worksheet/ui/KeptValuesDialog.h"

#include "base/Amount.h"
#include "worksheet/KeptCodeUses.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/YearChanges.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { CodeColumn, AmountColumn, CellsColumn, ColumnCount };

QTableWidgetItem *readOnlyItem(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

KeptValuesDialog::KeptValuesDialog(const KeptE1Values &kept, int year, QWidget *parent)
    : QDialog(parent)
    , m_kept(kept)
    , m_year(year)
    , m_origin(new QLabel(this))
    , m_table(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("Τιμές Ε1 του έτους %1").arg(year));
    auto *layout = new QVBoxLayout(this);

    const KeptE1Year *values = kept.year(year);
    if (values && !values->history.isEmpty()) {
        m_readingChoice = new QComboBox(this);
        m_readingChoice->addItem(QStringLiteral("Τελευταία ανάγνωση: %1").arg(readingText(values->reading())));
        for (qsizetype i = values->history.size() - 1; i >= 0; --i)
            m_readingChoice->addItem(QStringLiteral("Παλαιότερη ανάγνωση: %1").arg(readingText(values->history.at(i))));
        auto *choice = new QHBoxLayout;
        choice->addWidget(new QLabel(QStringLiteral("Ανάγνωση:"), this));
        choice->addWidget(m_readingChoice, 1);
        layout->addLayout(choice);
        connect(m_readingChoice, &QComboBox::currentIndexChanged, this, &KeptValuesDialog::showReading);
    }
    m_origin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_origin);

    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels(
        { QStringLiteral("Κωδικός"), QStringLiteral("Ποσό"), QStringLiteral("Χρήση στο φύλλο") });
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(true);
    showReading(0);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_table);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *copy = buttons->addButton(QStringLiteral("Αντιγραφή"), QDialogButtonBox::ActionRole);
    copy->setToolTip(QStringLiteral("Αντιγραφή του πίνακα στο πρόχειρο, για επικόλληση σε λογιστικό φύλλο"));
    QPushButton *close = buttons->addButton(QStringLiteral("Κλείσιμο"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(tableText()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 480);
}

void KeptValuesDialog::showReading(int index)
{
    const KeptE1Year *values = m_kept.year(m_year);
    if (!values) {
        m_origin->setText(QStringLiteral("Δεν υπάρχουν αποθηκευμένες τιμές Ε1 για το έτος %1.").arg(m_year));
        m_table->setRowCount(0);
        return;
    }
    // An earlier reading is shown as if it were the year's values, so that its uses
    // follow from the same rules.
    const qsizetype history = values->history.size();
    const E1Reading reading = index <= 0 || index > history ? values->reading() : values->history.at(history - index);
    KeptE1Values shown;
    shown.keep(m_year, KeptE1Year { reading.source, reading.read, reading.values, {} });
    m_origin->setText(
        QStringLiteral("Πηγή: %1. Ανάγνωση: %2.")
            .arg(keptSourceText(reading.source),
                reading.read.isValid() ? reading.read.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                       : QStringLiteral("άγνωστη")));
    const QList<KeptCodeUse> uses = keptCodeUses(shown, m_year);
    m_table->setRowCount(int(uses.size()));
    for (int row = 0; row < uses.size(); ++row) {
        const KeptCodeUse &use = uses.at(row);
        m_table->setItem(row, CodeColumn,
            readOnlyItem(QStringLiteral("%1").arg(use.code, 3, 10, QLatin1Char('0')), Qt::AlignCenter));
        m_table->setItem(row, AmountColumn, readOnlyItem(formatAmount(use.amount), Qt::AlignRight | Qt::AlignVCenter));
        m_table->setItem(row, CellsColumn,
            readOnlyItem(use.cells.isEmpty() ? QStringLiteral("— (δεν μπαίνει στους υπολογισμούς του φύλλου)")
                                             : use.cells.join(QStringLiteral("\n"))));
    }
    // Code and amount as wide as they need; the uses take the rest and wrap, each row
    // as tall as its uses.
    m_table->resizeColumnToContents(CodeColumn);
    m_table->resizeColumnToContents(AmountColumn);
}

QString KeptValuesDialog::tableText() const
{
    QStringList lines;
    QStringList headings;
    for (int column = 0; column < m_table->columnCount(); ++column)
        headings << m_table->horizontalHeaderItem(column)->text();
    lines << headings.join(QLatin1Char('\t'));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_table->columnCount(); ++column)
            cells << m_table->item(row, column)->text().replace(QLatin1Char('\n'), QStringLiteral("; "));
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
