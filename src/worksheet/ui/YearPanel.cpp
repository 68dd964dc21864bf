#include "worksheet/ui/YearPanel.h"
#include "base/BuildYear.h"

#include "widgets/IntegerEdit.h"
#include "worksheet/YearSelection.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

YearPanel::YearPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("yearPanel"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setVerticalSpacing(1);
    int row = 0;
    for (int year = YearSelection::LastBoxYear; year >= YearSelection::FirstBoxYear; --year, ++row) {
        auto *box = new QCheckBox(QString::number(year), this);
        box->setObjectName(QStringLiteral("cb%1").arg(year));
        m_boxes[year] = box;
        connect(box, &QCheckBox::clicked, this, [this, year](bool checked) { emit yearBoxClicked(year, checked); });
        if (year >= BuildYear::FirstFetchYear) {
            auto *fetch = new QPushButton(QStringLiteral("Άντληση στοιχείων"), this);
            fetch->setObjectName(QStringLiteral("bt%1").arg(year));
            // The caption keeps a margin on either side in any style and font size.
            const QFontMetrics metrics = fetch->fontMetrics();
            fetch->setMinimumWidth(metrics.horizontalAdvance(fetch->text()) + 2 * metrics.averageCharWidth()
                                   + 2 * fetch->style()->pixelMetric(QStyle::PM_ButtonMargin));
            fetch->setMinimumHeight(metrics.height() + 8);
            m_fetchButtons[year] = fetch;
            connect(fetch, &QPushButton::clicked, this, [this, year] { emit fetchClicked(year); });
            layout->addWidget(fetch, row, 0);
        } else if (year == YearSelection::FirstBoxYear) {
            m_firstYearEdit = new IntegerEdit(QString::number(YearSelection::FirstBoxYear), this);
            m_firstYearEdit->setObjectName(QStringLiteral("firstYearEdit"));
            m_firstYearEdit->setMaximumWidth(60);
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
    layout->addWidget(m_yearCounter, row, 0, 1, 2);
    layout->setRowStretch(row + 1, 1);
}

QCheckBox *YearPanel::yearBox(int year) const
{
    const auto it = m_boxes.find(year);
    return it == m_boxes.end() ? nullptr : it->second;
}

QPushButton *YearPanel::fetchButton(int year) const
{
    const auto it = m_fetchButtons.find(year);
    return it == m_fetchButtons.end() ? nullptr : it->second;
}

void YearPanel::showSelection(const YearSelection &years)
{
    for (const auto &[year, box] : m_boxes) {
        const QSignalBlocker blocker(box);
        box->setChecked(years.isChecked(year));
    }
    m_boxes.at(YearSelection::FirstBoxYear)->setText(years.firstYearText());
}

void YearPanel::onFirstYearEdited(const QString &text)
{
    // The box has brought its value up to date; a text that is no whole number kept the last one.
    emit firstYearChanged(text, m_firstYearEdit->value());
}
