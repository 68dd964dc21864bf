/*
 * Builds the about box in its constructor: the product picture beside the title in a top row, a
 * white panel holding the two logos and the contact lines, and a close button that accepts the
 * dialog. Every part gets an object name, so it can be found by name with findChild. titleText
 * reads back the title label, which shows the build's main caption.
 */
#include "app/ui/AboutDialog.h"

#include "BuildConfig.h"
#include "app/ui/InfoPictures.h"
#include "base/BuildYear.h"
#include "widgets/CenterOnScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("Πληροφορίες για το ") + BuildYear::MainCaption);

    auto *product = new QLabel(this);
    product->setObjectName(QStringLiteral("productPicture"));
    product->setPixmap(InfoPictures::product(120));

    m_titleLabel = new QLabel(BuildYear::MainCaption, this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    // The title font is half as large again; a 10-point font becomes 15 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    m_titleLabel->setFont(titleFont);

    auto *contact = new QFrame(this);
    contact->setObjectName(QStringLiteral("contactPanel"));
    contact->setFrameShape(QFrame::StyledPanel);
    // The panel gets a white window colour, and autoFillBackground makes that colour actually
    // paint behind its children.
    QPalette white = contact->palette();
    white.setColor(QPalette::Window, Qt::white);
    contact->setPalette(white);
    contact->setAutoFillBackground(true);

    auto *logo1 = new QLabel(contact);
    logo1->setObjectName(QStringLiteral("makerLogo"));
    logo1->setPixmap(InfoPictures::makerLogo(48));
    auto *logo2 = new QLabel(contact);
    logo2->setObjectName(QStringLiteral("makerLogoSmall"));
    logo2->setPixmap(InfoPictures::serviceLogo(48));

    auto *heading = new QLabel(QStringLiteral("Στοιχεία επικοινωνίας :"), contact);
    heading->setObjectName(QStringLiteral("headingLabel"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The three contact lines come from build macros and are laid out under the heading.
    const QString lines[] = { QStringLiteral(KEROVAN_MAKER_ADDRESS), QStringLiteral(KEROVAN_MAKER_PHONES),
        QStringLiteral(KEROVAN_MAKER_EMAILS) };
    auto *contactTexts = new QVBoxLayout;
    contactTexts->addWidget(heading);
    for (int i = 0; i < 3; ++i) {
        auto *line = new QLabel(lines[i], contact);
        // The labels are named Label3, Label4 and Label5, since i + 3 runs from 3 to 5.
        line->setObjectName(QStringLiteral("Label%1").arg(i + 3));
        // Selectable text lets the user copy an address or a number.
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        contactTexts->addWidget(line);
    }
    auto *logos = new QVBoxLayout;
    logos->addWidget(logo1);
    logos->addWidget(logo2);
    auto *contactLayout = new QHBoxLayout(contact);
    contactLayout->addLayout(logos);
    // Stretch 1 gives the spare width to the text column, so the logo column keeps its size.
    contactLayout->addLayout(contactTexts, 1);

    auto *close = new QPushButton(QStringLiteral("Κλείσιμο"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(product);
    top->addWidget(m_titleLabel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(contact);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    setMinimumWidth(460);
    // Centering comes last, once every widget and the minimum width are in place.
    centerOnScreen(this);
}

QString AboutDialog::titleText() const
{
    return m_titleLabel->text();
}
