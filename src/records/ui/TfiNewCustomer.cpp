/*
 * Builds a window for one taxpayer record and moves data between its six fields and a
 * TaxpayerStore through fields() and setFields(). The stored record is loaded when the AFM field
 * is left or a taxpayer is chosen from the list, which opens from the picker picture or from F3 in
 * the surname field. The save button checks the AFM and writes, asking before it replaces a stored
 * record. An event filter on the nine input controls turns Enter, the arrow keys and Escape into
 * focus moves and closing.
 */
#include "records/ui/TfiNewCustomer.h"

#include "app/Dialogs.h"
#include "app/ui/CenterOnScreen.h"
#include "records/ui/TEditAFM.h"
#include "records/ui/TfiCustList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

const QString TfiNewCustomer::NoAfmMessage = QStringLiteral("Δεν έχετε δώσει τον Α.Φ.Μ. του πελάτη");
const QString TfiNewCustomer::OverwriteQuestion =
    QStringLiteral("Ο πελάτης υπάρχει ήδη στο αρχείο να γίνει επικάλυψη των στοιχείων του;");

namespace {

// A picture that acts on a left click, without taking the focus.
class ClickablePicture : public QLabel
{
public:
    ClickablePicture(const QString &name, const QString &hint, const QPixmap &picture, std::function<void()> onClick,
                     QWidget *parent)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        setObjectName(name);
        setToolTip(hint);
        setPixmap(picture);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Acts on release, and only when the release lands inside the picture, so dragging off the
    // label after a press cancels the click.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// Draws a 22x16 eye: the outline first with no brush, then a black pupil once the brush is set.
QPixmap eyePicture()
{
    QPixmap pixmap(22, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1.5));
    painter.drawEllipse(QRectF(1.5, 3.5, 19, 9));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(8, 5, 6, 6));
    return pixmap;
}

// Draws a pale sheet with lines at y 4, 7 and 10; the next step, 13, is past 11 and ends the loop.
QPixmap pickerPicture()
{
    QPixmap pixmap(22, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(QColor(255, 255, 225));
    painter.drawRect(2, 1, 14, 13);
    for (int y = 4; y <= 11; y += 3)
        painter.drawLine(5, y, 13, y);
    return pixmap;
}

} // namespace

TfiNewCustomer::TfiNewCustomer(Dialogs &dialogs, QWidget *parent, TaxpayerStore store)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("fiNewCustomer"));
    setWindowTitle(QStringLiteral("Διαχείριση πελατών / επαφών"));

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);

    m_edAFM = new TEditAFM(this);
    m_edAFM->setObjectName(QStringLiteral("edAFM"));
    m_edAFM->setMaxLength(40);
    QFont bold = m_edAFM->font();
    bold.setBold(true);
    m_edAFM->setFont(bold);
    fields->addWidget(new QLabel(QStringLiteral("Α.Φ.Μ."), this), 0, 0);
    fields->addWidget(m_edAFM, 0, 1);

    m_edBigName = new QLineEdit(this);
    m_edBigName->setObjectName(QStringLiteral("edBigName"));
    m_edBigName->setMaxLength(40);
    m_edBigName->setMinimumWidth(260);
    fields->addWidget(new QLabel(QStringLiteral("Επώνυμο"), this), 1, 0);
    fields->addWidget(m_edBigName, 1, 1);
    // The picker sits beside the surname, where F3 opens the same list.
    m_image2 = new ClickablePicture(QStringLiteral("Image2"), QStringLiteral("Κατάλογος πελατών (F3)"), pickerPicture(),
                                    [this] { pickTaxpayer(); }, this);
    fields->addWidget(m_image2, 1, 2);

    m_edName = new QLineEdit(this);
    m_edName->setObjectName(QStringLiteral("edName"));
    m_edName->setMaxLength(20);
    fields->addWidget(new QLabel(QStringLiteral("Όνομα"), this), 2, 0);
    fields->addWidget(m_edName, 2, 1);

    m_edFName = new QLineEdit(this);
    m_edFName->setObjectName(QStringLiteral("edFName"));
    m_edFName->setMaxLength(20);
    fields->addWidget(new QLabel(QStringLiteral("Ονομα Πατέρα"), this), 3, 0);
    fields->addWidget(m_edFName, 3, 1);

    m_edUserNameTaxis = new QLineEdit(this);
    m_edUserNameTaxis->setObjectName(QStringLiteral("edUserNameTaxis"));
    m_edUserNameTaxis->setMaxLength(20);
    fields->addWidget(new QLabel(QStringLiteral("User Name Taxis"), this), 4, 0);
    fields->addWidget(m_edUserNameTaxis, 4, 1);

    m_edPasswordTaxis = new QLineEdit(this);
    m_edPasswordTaxis->setObjectName(QStringLiteral("edPasswordTaxis"));
    m_edPasswordTaxis->setMaxLength(40);
    m_edPasswordTaxis->setEchoMode(QLineEdit::Password);
    m_edPasswordTaxis->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    fields->addWidget(new QLabel(QStringLiteral("Password Taxis"), this), 5, 0);
    fields->addWidget(m_edPasswordTaxis, 5, 1);
    // The eye picture toggles the password's echo mode through imgViewPithiaClick.
    m_imgViewPithia = new ClickablePicture(QStringLiteral("imgViewPithia"), QStringLiteral("Εμφάνιση / απόκρυψη κωδικού"),
                                           eyePicture(), [this] { imgViewPithiaClick(); }, this);
    fields->addWidget(m_imgViewPithia, 5, 2);

    auto *buttons = new QHBoxLayout;
    m_btSave = new QPushButton(QStringLiteral("Αποθήκευση"), this);
    m_btSave->setObjectName(QStringLiteral("btSave"));
    m_btClearEdits = new QPushButton(QStringLiteral("Καθαρισμα"), this);
    m_btClearEdits->setObjectName(QStringLiteral("btClearEdits"));
    m_btClose = new QPushButton(QStringLiteral("Έξοδος"), this);
    m_btClose->setObjectName(QStringLiteral("btClose"));
    for (QPushButton *button : {m_btSave, m_btClearEdits, m_btClose}) {
        // Enter moves on to the next control; it never presses a button.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // Enter and Down walk this chain through focusNextChild: the six fields, then Save, Close and
    // Clear.
    setTabOrder(m_edAFM, m_edBigName);
    setTabOrder(m_edBigName, m_edName);
    setTabOrder(m_edName, m_edFName);
    setTabOrder(m_edFName, m_edUserNameTaxis);
    setTabOrder(m_edUserNameTaxis, m_edPasswordTaxis);
    setTabOrder(m_edPasswordTaxis, m_btSave);
    setTabOrder(m_btSave, m_btClose);
    setTabOrder(m_btClose, m_btClearEdits);

    // Only these nine controls get the key handling of eventFilter; the pictures take no focus.
    for (QWidget *control : std::initializer_list<QWidget *>{m_edAFM, m_edBigName, m_edName, m_edFName, m_edUserNameTaxis,
                                                             m_edPasswordTaxis, m_btSave, m_btClose, m_btClearEdits})
        control->installEventFilter(this);

    // The record is looked up when the AFM field is left, not while it is typed.
    connect(m_edAFM, &TEditAFM::exited, this, &TfiNewCustomer::loadRecord);
    connect(m_btSave, &QPushButton::clicked, this, &TfiNewCustomer::btSaveClick);
    connect(m_btClearEdits, &QPushButton::clicked, this, &TfiNewCustomer::btClearEditsClick);
    connect(m_btClose, &QPushButton::clicked, this, &QDialog::reject);

    m_edAFM->setFocus();
    centerOnScreen(this);
}

// The texts are copied as they stand; btSaveClick does the checks.
TaxpayerRecord TfiNewCustomer::fields() const
{
    TaxpayerRecord record;
    record.afm = m_edAFM->text();
    record.surname = m_edBigName->text();
    record.firstName = m_edName->text();
    record.fatherName = m_edFName->text();
    record.userName = m_edUserNameTaxis->text();
    record.password = m_edPasswordTaxis->text();
    return record;
}

void TfiNewCustomer::setFields(const TaxpayerRecord &record)
{
    m_edAFM->setText(record.afm);
    m_edBigName->setText(record.surname);
    m_edName->setText(record.firstName);
    m_edFName->setText(record.fatherName);
    m_edUserNameTaxis->setText(record.userName);
    m_edPasswordTaxis->setText(record.password);
}

// An empty AFM or a read error (after its message) leaves the fields untouched.
void TfiNewCustomer::loadRecord()
{
    const QString afm = m_edAFM->text();
    if (afm.isEmpty())
        return;
    TaxpayerRecord record;
    bool found = false;
    if (Status status = m_store.load(afm, &record, &found); !status) {
        m_dialogs.showMessage(status.message());
        return;
    }
    // An AFM with no record keeps whatever names were typed, so a new taxpayer can be entered
    // after its number.
    if (found)
        setFields(record);
}

// Order matters: empty AFM, then the AFM check, then the overwrite question; the first that fails
// stops the save and nothing is written.
void TfiNewCustomer::btSaveClick()
{
    const TaxpayerRecord record = fields();
    if (record.afm.isEmpty()) {
        m_dialogs.showMessage(NoAfmMessage);
        return;
    }
    if (Status status = TablesFolder::checkAfm(record.afm); !status) {
        m_dialogs.showMessage(status.message());
        return;
    }
    // Only an existing record is asked about; a new AFM is saved without a question.
    if (m_store.exists(record.afm) && !m_dialogs.confirm(OverwriteQuestion))
        return;
    QString warning;
    // A failed save shows its error; a successful one shows the warning only when the store
    // returned one.
    if (Status status = m_store.save(record, &warning); !status)
        m_dialogs.showMessage(status.message());
    else if (!warning.isEmpty())
        m_dialogs.showMessage(warning);
}

void TfiNewCustomer::btClearEditsClick()
{
    // A default-built TaxpayerRecord is written into all six fields, the AFM field included.
    setFields(TaxpayerRecord());
}

void TfiNewCustomer::imgViewPithiaClick()
{
    // Each click switches between Password and Normal, so two clicks hide the password again.
    m_edPasswordTaxis->setEchoMode(m_edPasswordTaxis->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                                         : QLineEdit::Password);
}

void TfiNewCustomer::pickTaxpayer()
{
    // No AFM comes back when the list was empty or closed without a choice; the fields are then
    // kept.
    const std::optional<QString> afm = OpenTaxpayerList(this, m_dialogs, m_store);
    if (!afm)
        return;
    m_edAFM->setText(*afm);
    // The chosen record is loaded at once, without waiting for the AFM field to be left.
    loadRecord();
}

bool TfiNewCustomer::eventFilter(QObject *watched, QEvent *event)
{
    // Non-key events go to the base filter unchanged.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Masking KeypadModifier lets keypad Enter act as plain Enter; a key with exactly Ctrl held is
    // left to the control, so Ctrl shortcuts still work.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier)
        return false;
    // Returning true keeps the handled keys from the control itself.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    // Escape closes the window as a rejection from any filtered control.
    case Qt::Key_Escape:
        reject();
        return true;
    // F3 acts only in the surname field but is swallowed in every filtered control.
    case Qt::Key_F3:
        if (watched == m_edBigName)
            pickTaxpayer();
        return true;
    default:
        // Every other key reaches the control as usual.
        return false;
    }
}
