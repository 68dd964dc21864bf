#include "app/ui/PromoDialog.h"

#include "base/BuildYear.h"
#include "widgets/CenterOnScreen.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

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

PromoDialog::PromoDialog(const QUrl &promoPage, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("promoDialog"));
    setWindowTitle(BuildYear::MainCaption);

    m_webView = new QWebEngineView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    auto *page = new QHBoxLayout;
    page->setSpacing(0);
    page->addWidget(whiteMargin(this));
    page->addWidget(m_webView, 1);
    page->addWidget(whiteMargin(this));

    m_dontShowAgain = new QCheckBox(QStringLiteral("Να μην εμφανιστεί ξανά αυτό το μήνυμα"), this);
    m_dontShowAgain->setObjectName(QStringLiteral("dontShowAgain"));
    QFont bold = m_dontShowAgain->font();
    bold.setBold(true);
    m_dontShowAgain->setFont(bold);

    m_closeButton = new QPushButton(QStringLiteral("Έξοδος"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_closeButton, &QPushButton::clicked, this, &PromoDialog::button2Click);
    // Esc presses "Έξοδος" even while the page has the keyboard.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &PromoDialog::button2Click);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_dontShowAgain);
    bottom->addStretch();
    bottom->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(page, 1);
    layout->addLayout(bottom);
    // A web page asks for no size of its own: the window gets a readable one.
    centerOnScreen(this, ReadableSize);

    m_webView->setUrl(promoPage);
}

void PromoDialog::button2Click()
{
    if (m_dontShowAgain->isChecked())
        QFile::remove(BuildYear::EditorialMarker); // a failure leaves the page for the next start
    done(QDialog::Rejected);
}

void PromoDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc is the cancel button "Έξοδος"; closing the window any other way keeps the marker.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        button2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
