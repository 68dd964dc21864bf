/*
 * Builds the year panel in a three-column grid. The batch and pace controls sit on top, then one
 * row per year from LastBoxYear down to FirstBoxYear, then the counter and a stretch row. Years
 * from BuildYear::FirstFetchYear on get a fetch button, a box and a state label, and share a
 * context menu; FirstBoxYear gets the first-year field. Widgets are kept in maps keyed by year,
 * which the lookups and setFetchState read. User actions leave as signals carrying the year, and
 * showSelection writes a selection back without firing the boxes' handlers.
 */
#include "worksheet/ui/YearPanel.h"
#include "base/BuildYear.h"

#include "widgets/IntegerEdit.h"
#include "worksheet/YearSelection.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <memory>

const QString YearPanel::ImportActionText = QStringLiteral("Εισαγωγή από αρχείο...");

YearPanel::YearPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("yearPanel"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setVerticalSpacing(1);
    m_batchButton = new QPushButton(QStringLiteral("Άντληση επιλεγμένων ετών"), this);
    // %1 is the first year that can be fetched.
    m_batchButton->setToolTip(QStringLiteral("Άντληση όλων των επιλεγμένων ετών από το %1 σε μία σύνδεση με την πύλη")
                                  .arg(BuildYear::FirstFetchYear));
    connect(m_batchButton, &QPushButton::clicked, this, &YearPanel::batchFetchClicked);
    layout->addWidget(m_batchButton, 0, 0, 1, 3);
    m_fastPaceBox = new QCheckBox(QStringLiteral("Γρήγορη άντληση"), this);
    m_fastPaceBox->setToolTip(QStringLiteral("Αντί για σταθερές παύσεις, αναμονή μόνο όσο χρειάζεται η πύλη"));
    layout->addWidget(m_fastPaceBox, 1, 0, 1, 3);
    // Rows 0 and 1 hold the batch button and the pace box.
    int row = 2;
    // Descending, so the newest year is on top; the row advances with each year.
    for (int year = YearSelection::LastBoxYear; year >= YearSelection::FirstBoxYear; --year, ++row) {
        auto *box = new QCheckBox(QString::number(year), this);
        box->setObjectName(QStringLiteral("cb%1").arg(year));
        m_boxes[year] = box;
        // clicked, unlike toggled, is not emitted by setChecked, so only the user's clicks reach
        // the signal.
        connect(box, &QCheckBox::clicked, this, [this, year](bool checked) { emit yearBoxClicked(year, checked); });
        if (year >= BuildYear::FirstFetchYear) {
            auto *fetch = new QPushButton(QStringLiteral("Άντληση στοιχείων"), this);
            fetch->setObjectName(QStringLiteral("bt%1").arg(year));
            fetch->setAccessibleName(QStringLiteral("Άντληση στοιχείων %1").arg(year));
            // The caption keeps a margin on either side in any style and font size.
            const QFontMetrics metrics = fetch->fontMetrics();
            // The text's advance plus two average characters plus two button margins: 110 + 2·7 +
            // 2·6 = 136 px.
            fetch->setMinimumWidth(metrics.horizontalAdvance(fetch->text()) + 2 * metrics.averageCharWidth()
                + 2 * fetch->style()->pixelMetric(QStyle::PM_ButtonMargin));
            fetch->setMinimumHeight(metrics.height() + 8);
            m_fetchButtons[year] = fetch;
            connect(fetch, &QPushButton::clicked, this, [this, year] { emit fetchClicked(year); });
            layout->addWidget(fetch, row, 0);
            // The box and the fetch button of a year open the same menu.
            for (QWidget *control : { static_cast<QWidget *>(box), static_cast<QWidget *>(fetch) }) {
                control->setContextMenuPolicy(Qt::CustomContextMenu);
                connect(control, &QWidget::customContextMenuRequested, this, [this, year, control](const QPoint &at) {
                    // yearMenu leaves deletion to its caller; the unique_ptr deletes the menu once
                    // exec returns.
                    std::unique_ptr<QMenu> menu(yearMenu(year, control));
                    menu->exec(control->mapToGlobal(at));
                });
            }
            auto *state = new QLabel(this);
            // Fixed to two check marks plus 2 px, so the column keeps its width whichever mark is
            // shown.
            state->setFixedWidth(state->fontMetrics().horizontalAdvance(QStringLiteral("✓")) * 2 + 2);
            state->setAlignment(Qt::AlignCenter);
            m_stateLabels[year] = state;
            layout->addWidget(state, row, 2);
        } else if (year == YearSelection::FirstBoxYear) {
            m_firstYearEdit = new IntegerEdit(QString::number(YearSelection::FirstBoxYear), this);
            m_firstYearEdit->setObjectName(QStringLiteral("firstYearEdit"));
            m_firstYearEdit->setAccessibleName(
                QStringLiteral("Πρώτο έτος πριν από το %1").arg(YearSelection::FirstBoxYear));
            m_firstYearEdit->setMaximumWidth(60);
            // textChanged also fires on setText from showSelection.
            connect(m_firstYearEdit, &QLineEdit::textChanged, this, &YearPanel::onFirstYearEdited);
            layout->addWidget(m_firstYearEdit, row, 0, Qt::AlignRight);
        }
        layout->addWidget(box, row, 1);
    }
    m_yearCounter = new QLabel(this);
    m_yearCounter->setObjectName(QStringLiteral("yearCounter"));
    m_yearCounter->setFrameShape(QFrame::Panel);
    m_yearCounter->setFrameShadow(QFrame::Sunken);
    m_yearCounter->setAlignment(Qt::AlignCenter);
    m_yearCounter->setMinimumHeight(24);
    layout->addWidget(m_yearCounter, row, 0, 1, 3);
    // The empty row below the counter takes any spare height, so the rows stay packed at the top.
    layout->setRowStretch(row + 1, 1);
}

QCheckBox *YearPanel::yearBox(int year) const
{
    const auto it = m_boxes.find(year);
    // nullptr for a year outside the boxes' range.
    return it == m_boxes.end() ? nullptr : it->second;
}

QPushButton *YearPanel::fetchButton(int year) const
{
    const auto it = m_fetchButtons.find(year);
    // nullptr for years below FirstFetchYear, which have no fetch button.
    return it == m_fetchButtons.end() ? nullptr : it->second;
}

QMenu *YearPanel::yearMenu(int year, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    connect(menu->addAction(ImportActionText), &QAction::triggered, this, [this, year] { emit importRequested(year); });
    return menu;
}

void YearPanel::setFetchState(int year, FetchState state, const QString &detail)
{
    const auto it = m_stateLabels.find(year);
    // A year without a state label is ignored and its state is not recorded, so fetchState stays
    // None.
    if (it == m_stateLabels.end())
        return;
    m_states[year] = state;
    // Indexed by the enum's value. Read is index 3, giving "✓" in darkgreen with «Αντλήθηκε».
    static const char *const marks[] = { "", "…", "►", "✓", "✗" };
    static const char *const colours[] = { "black", "gray", "blue", "darkgreen", "darkred" };
    static const char *const words[] = { "", "Σε αναμονή", "Σε εξέλιξη", "Αντλήθηκε", "Απέτυχε" };
    const int index = int(state);
    it->second->setText(QString::fromUtf8(marks[index]));
    it->second->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colours[index])));
    const QString word = QString::fromUtf8(words[index]);
    // fetchStateDetail returns this whole text, word and detail together.
    it->second->setToolTip(detail.isEmpty() ? word : word + QStringLiteral(": ") + detail);
}

YearPanel::FetchState YearPanel::fetchState(int year) const
{
    const auto it = m_states.find(year);
    // None for a year never set.
    return it == m_states.end() ? FetchState::None : it->second;
}

QString YearPanel::fetchStateDetail(int year) const
{
    const auto it = m_stateLabels.find(year);
    return it == m_stateLabels.end() ? QString() : it->second->toolTip();
}

void YearPanel::showSelection(const YearSelection &years)
{
    for (const auto &[year, box] : m_boxes) {
        // Blocks the box's signals while it is set from the selection.
        const QSignalBlocker blocker(box);
        box->setChecked(years.isChecked(year));
    }
    // at() can't fail here: the constructor's loop always creates the FirstBoxYear box.
    m_boxes.at(YearSelection::FirstBoxYear)->setText(years.firstYearText());
    // An undo or an opened file may bring back years below the first box; the
    // field's change comes back here with the same text and ends.
    if (m_firstYearEdit->text() != years.firstYearText())
        m_firstYearEdit->setText(years.firstYearText());
}

void YearPanel::onFirstYearEdited(const QString &text)
{
    // The box has brought its value up to date; a text that is no whole number kept the last one.
    emit firstYearChanged(text, m_firstYearEdit->value());
}
