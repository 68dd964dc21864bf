/*
 * Builds the whole about dialog in its constructor. It holds a product picture beside the bold,
 * enlarged title, and a white contact panel with two logos and the contact lines from build-time
 * macros. A Κλείσιμο button accepts the dialog. Object names let each widget be found by name, and
 * titleText reads the title back from its label.
 */
#include "app/ui/TfiAbout.h"

#include "BuildConfig.h"
#include "app/BuildYear.h"
#include "app/ui/CenterOnScreen.h"
#include "app/ui/InfoPictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfiAbout::TfiAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fiAbout"));
    setWindowTitle(QStringLiteral("Πληροφορίες για το ") + BuildYear::MainCaption);

    auto *product = new QLabel(this);
    product->setObjectName(QStringLiteral("Image1"));
    product->setPixmap(InfoPictures::product(120));

    m_label1 = new QLabel(BuildYear::MainCaption, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true);
    QFont titleFont = m_label1->font();
    titleFont.setBold(true);
    // Scaled from the current point size; for example, 9 pt becomes 13.5 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    m_label1->setFont(titleFont);

    auto *contact = new QFrame(this);
    contact->setObjectName(QStringLiteral("Panel1"));
    contact->setFrameShape(QFrame::StyledPanel);
    QPalette white = contact->palette();
    white.setColor(QPalette::Window, Qt::white);
    contact->setPalette(white);
    contact->setAutoFillBackground(true);

    auto *logo1 = new QLabel(contact);
    logo1->setObjectName(QStringLiteral("Image2"));
    logo1->setPixmap(InfoPictures::makerLogo(48));
    auto *logo2 = new QLabel(contact);
    logo2->setObjectName(QStringLiteral("Image3"));
    logo2->setPixmap(InfoPictures::serviceLogo(48));

    auto *heading = new QLabel(QStringLiteral("Στοιχεία επικοινωνίας :"), contact);
    heading->setObjectName(QStringLiteral("Label2"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The three lines come from the build configuration and are named Label3 to Label5, after the
    // heading Label2. They are selectable with the mouse so they can be copied.
    const QString lines[] = {QStringLiteral(KEROVAN_MAKER_ADDRESS), QStringLiteral(KEROVAN_MAKER_PHONES),
                             QStringLiteral(KEROVAN_MAKER_EMAILS)};
    auto *contactTexts = new QVBoxLayout;
    contactTexts->addWidget(heading);
    for (int i = 0; i < 3; ++i) {
        auto *line = new QLabel(lines[i], contact);
        line->setObjectName(QStringLiteral("Label%1").arg(i + 3));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        contactTexts->addWidget(line);
    }
    auto *logos = new QVBoxLayout;
    logos->addWidget(logo1);
    logos->addWidget(logo2);
    auto *contactLayout = new QHBoxLayout(contact);
    contactLayout->addLayout(logos);
    contactLayout->addLayout(contactTexts, 1);

    auto *close = new QPushButton(QStringLiteral("Κλείσιμο"), this);
    close->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button it answers Enter; clicking it accepts, while the title-bar close
    // rejects.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(product);
    top->addWidget(m_label1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(contact);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // The minimum width keeps the wrapped title and contact lines readable. The dialog is centred
    // only after its layout is complete.
    setMinimumWidth(460);
    centerOnScreen(this);
}

// Reads the label itself, so it returns the title as shown.
QString TfiAbout::titleText() const
{
    return m_label1->text();
}
