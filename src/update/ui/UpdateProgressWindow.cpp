/*
 * Builds the please-wait window of an update check: the drawn picture, the program title and a
 * wait line across the top, then a centred details line and a progress strip below. m_checkRunning
 * starts true, so closeEvent refuses every close until finish clears the flag and closes the
 * window itself. setDetails and details only pass text to and from the details label, and
 * progressStrip hands out the strip for the check to drive.
 */
#include "update/ui/UpdateProgressWindow.h"

#include "base/BuildYear.h"
#include "update/ui/ProgressStrip.h"
#include "update/ui/UpdatePicture.h"
#include "widgets/CenterOnScreen.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

const QString UpdateProgressWindow::Caption = QStringLiteral("Ελεγχος νέων εκδόσεων ");

namespace {

QLabel *blueBoldLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

} // namespace

UpdateProgressWindow::UpdateProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("updateProgressWindow"));
    setWindowTitle(Caption);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(drawUpdatePicture(64));

    QLabel *title = blueBoldLabel(BuildYear::ProgramTitle, QStringLiteral("Label1"), this);
    QLabel *wait = blueBoldLabel(QStringLiteral("Παρακαλώ περιμένετε ..."), QStringLiteral("Label2"), this);
    m_detailsLabel = blueBoldLabel(QStringLiteral(" "), QStringLiteral("detailsLabel"), this);
    m_detailsLabel->setAlignment(Qt::AlignCenter);
    m_detailsLabel->setMinimumWidth(2 * ProgressStrip::PanelWidth);

    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(wait);
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(texts, 1);

    m_strip = new ProgressStrip(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 0);
    layout->addLayout(top);
    layout->addWidget(m_detailsLabel);
    layout->addWidget(m_strip);
    // Comes last because centerOnScreen calls adjustSize, which needs every widget already in the
    // layout to reach the full size.
    centerOnScreen(this);
}

void UpdateProgressWindow::setDetails(const QString &text)
{
    m_detailsLabel->setText(text);
}

QString UpdateProgressWindow::details() const
{
    return m_detailsLabel->text();
}

void UpdateProgressWindow::finish()
{
    // Cleared before close(), otherwise closeEvent would ignore this close as well.
    m_checkRunning = false;
    close();
}

void UpdateProgressWindow::closeEvent(QCloseEvent *event)
{
    // While the check runs a close from the window system is ignored, so the window cannot be
    // dismissed early.
    if (m_checkRunning)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
