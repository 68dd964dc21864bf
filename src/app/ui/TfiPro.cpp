/*
 * Shows a promo page in an embedded web view between two white margins, with a bold "don't show
 * again" check box and an exit button below it. The exit button, the Esc shortcut and a plain Esc
 * key press all run button2Click. If the box is checked, button2Click deletes the editorial marker
 * file and then rejects the dialog. The page starts loading only after the layout is built and the
 * window is sized and centred.
 */
#include "app/ui/TfiPro.h"

#include "app/BuildYear.h"
#include "app/ui/CenterOnScreen.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// An 8-pixel strip painted white; without setAutoFillBackground the palette colour would not be
// drawn.
QWidget *whiteMargin(QWidget *parent)
{
    auto *margin = new QWidget(parent);
    margin->setFixedWidth(8);
    QPalette white = margin->palette();
    white.setColor(QPalette::Window, Qt::white);
    margin->setPalette(white);
    margin->setAutoFillBackground(true);
    return margin;
}

} // namespace

// The window flags keep only a title bar and a close button.
TfiPro::TfiPro(const QUrl &promoPage, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fiPro"));
    setWindowTitle(BuildYear::MainCaption);

    m_iwb = new QWebEngineView(this);
    m_iwb->setObjectName(QStringLiteral("iwb"));
    auto *page = new QHBoxLayout;
    page->setSpacing(0);
    page->addWidget(whiteMargin(this));
    // Stretch factor 1 gives the view all the width that the two fixed margins leave.
    page->addWidget(m_iwb, 1);
    page->addWidget(whiteMargin(this));

    m_cbNot = new QCheckBox(QStringLiteral("Να μην εμφανιστεί ξανά αυτό το μήνυμα"), this);
    m_cbNot->setObjectName(QStringLiteral("cbNot"));
    QFont bold = m_cbNot->font();
    bold.setBold(true);
    m_cbNot->setFont(bold);

    m_button2 = new QPushButton(QStringLiteral("Έξοδος"), this);
    m_button2->setObjectName(QStringLiteral("Button2"));
    connect(m_button2, &QPushButton::clicked, this, &TfiPro::button2Click);
    // Esc presses "Έξοδος" even while the page has the keyboard.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TfiPro::button2Click);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_cbNot);
    bottom->addStretch();
    bottom->addWidget(m_button2);

    auto *layout = new QVBoxLayout(this);
    // The page row takes all extra height, and the bottom row keeps its natural height.
    layout->addLayout(page, 1);
    layout->addLayout(bottom);
    resize(760, 560);
    // Resizing first lets the window be centred at its final size.
    centerOnScreen(this);

    m_iwb->setUrl(promoPage);
}

void TfiPro::button2Click()
{
    if (m_cbNot->isChecked())
        QFile::remove(BuildYear::EditorialMarker); // a failure leaves the page for the next start
    // The dialog ends as Rejected whether or not the marker was removed.
    done(QDialog::Rejected);
}

void TfiPro::keyPressEvent(QKeyEvent *event)
{
    // Esc is the cancel button "Έξοδος"; closing the window any other way keeps the marker.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only a plain Esc is handled here; Esc with a modifier goes to QDialog's own handling.
        button2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
