/*
 * Builds the window for one taxpayer record and moves data between its six fields and a
 * TaxpayerStore through fields() and setFields(). The stored record is loaded when the AFM field
 * is left or a taxpayer is chosen from the list, which opens from the picker picture or from F3 in
 * the surname field. Saving checks the AFM, claims the record file through a WorksheetSession and
 * then writes. The session is state the methods share: loadRecord and saveRecord claim the file,
 * the title shows whether it is held read-only, and closing the window releases it.
 */
#include "records/ui/TaxpayerRecordDialog.h"

#include "base/AfmCheck.h"
#include "base/Dialogs.h"
#include "records/ui/PasswordHint.h"
#include "records/ui/TaxpayerListDialog.h"
#include "widgets/AfmEdit.h"
#include "widgets/CenterOnScreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

const QString TaxpayerRecordDialog::NoAfmMessage = QStringLiteral("Δεν έχετε δώσει τον Α.Φ.Μ. του πελάτη");
const QString TaxpayerRecordDialog::OverwriteQuestion
    = QStringLiteral("Ο πελάτης υπάρχει ήδη στο αρχείο να γίνει επικάλυψη των στοιχείων του;");
const QString TaxpayerRecordDialog::ReadOnlyRefusal = QStringLiteral(
    "Τα στοιχεία του πελάτη είναι ανοιχτά μόνο για ανάγνωση, γιατί τα έχει ανοιχτά άλλος χρήστης· δεν αποθηκεύτηκαν.");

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
    // Acts on release, not press, and only when the release falls inside the picture, so a press
    // dragged off the label does nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// Draws a 22x16 eye: a gray outlined ellipse, then a black pupil; the brush is set only after the
// outline, so the outer ellipse stays unfilled.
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

// Draws a pale sheet crossed by three lines at y 4, 7 and 10; the loop stops because 13 is past
// 11.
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

TaxpayerRecordDialog::TaxpayerRecordDialog(Dialogs &dialogs, QWidget *parent, TaxpayerStore store)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("taxpayerRecordDialog"));
    setWindowTitle(QStringLiteral("Διαχείριση πελατών / επαφών"));
    // Kept so showReadOnly can rebuild the title from it each time instead of adding the read-only
    // note to a title that already has it.
    m_title = windowTitle();
    // Closing the window gives its record back to the others.
    connect(this, &QDialog::finished, this, [this] {
        // finished fires on accept, reject and Escape alike, so the file is released however the
        // window closes; the title is then rebuilt from the session.
        m_session.close();
        showReadOnly();
    });

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);

    m_afmEdit = new AfmEdit(this);
    m_afmEdit->setObjectName(QStringLiteral("afmEdit"));
    m_afmEdit->setMaxLength(AfmEdit::MaxLength);
    QFont bold = m_afmEdit->font();
    bold.setBold(true);
    m_afmEdit->setFont(bold);
    fields->addWidget(new QLabel(QStringLiteral("Α.Φ.Μ."), this), 0, 0);
    fields->addWidget(m_afmEdit, 0, 1);

    m_surnameEdit = new QLineEdit(this);
    m_surnameEdit->setObjectName(QStringLiteral("surnameEdit"));
    m_surnameEdit->setMaxLength(40);
    m_surnameEdit->setMinimumWidth(260);
    fields->addWidget(new QLabel(QStringLiteral("Επώνυμο"), this), 1, 0);
    fields->addWidget(m_surnameEdit, 1, 1);
    // The picker sits beside the surname, the field where F3 opens the same list (see
    // eventFilter).
    m_image2 = new ClickablePicture(
        QStringLiteral("Image2"), QStringLiteral("Κατάλογος πελατών (F3)"), pickerPicture(), [this] { pickTaxpayer(); },
        this);
    fields->addWidget(m_image2, 1, 2);

    m_firstNameEdit = new QLineEdit(this);
    m_firstNameEdit->setObjectName(QStringLiteral("firstNameEdit"));
    m_firstNameEdit->setMaxLength(20);
    fields->addWidget(new QLabel(QStringLiteral("Όνομα"), this), 2, 0);
    fields->addWidget(m_firstNameEdit, 2, 1);

    m_fatherNameEdit = new QLineEdit(this);
    m_fatherNameEdit->setObjectName(QStringLiteral("fatherNameEdit"));
    m_fatherNameEdit->setMaxLength(20);
    fields->addWidget(new QLabel(QStringLiteral("Όνομα Πατέρα"), this), 3, 0);
    fields->addWidget(m_fatherNameEdit, 3, 1);

    m_portalUserEdit = new QLineEdit(this);
    m_portalUserEdit->setObjectName(QStringLiteral("portalUserEdit"));
    m_portalUserEdit->setMaxLength(20);
    fields->addWidget(new QLabel(QStringLiteral("Όνομα χρήστη Taxis"), this), 4, 0);
    fields->addWidget(m_portalUserEdit, 4, 1);

    m_portalPasswordEdit = new QLineEdit(this);
    m_portalPasswordEdit->setObjectName(QStringLiteral("portalPasswordEdit"));
    m_portalPasswordEdit->setMaxLength(40);
    m_portalPasswordEdit->setEchoMode(QLineEdit::Password);
    m_portalPasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    fields->addWidget(new QLabel(QStringLiteral("Κωδικός Taxis"), this), 5, 0);
    fields->addWidget(m_portalPasswordEdit, 5, 1);
    // The eye picture toggles the password's echo mode through openHomePage.
    m_logo = new ClickablePicture(
        QStringLiteral("logo"), QStringLiteral("Εμφάνιση / απόκρυψη κωδικού"), eyePicture(), [this] { openHomePage(); },
        this);
    fields->addWidget(m_logo, 5, 2);

    auto *buttons = new QHBoxLayout;
    m_saveButton = new QPushButton(QStringLiteral("Αποθήκευση"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_clearButton = new QPushButton(QStringLiteral("Καθαρισμός"), this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_closeButton = new QPushButton(QStringLiteral("Έξοδος"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton *button : { m_saveButton, m_clearButton, m_closeButton }) {
        // Enter moves on to the next control; it never presses a button.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // Enter and Down follow this chain through focusNextChild: the six fields, then Save, Close
    // and Clear, so Close comes before Clear although it is laid out after it.
    setTabOrder(m_afmEdit, m_surnameEdit);
    setTabOrder(m_surnameEdit, m_firstNameEdit);
    setTabOrder(m_firstNameEdit, m_fatherNameEdit);
    setTabOrder(m_fatherNameEdit, m_portalUserEdit);
    setTabOrder(m_portalUserEdit, m_portalPasswordEdit);
    setTabOrder(m_portalPasswordEdit, m_saveButton);
    setTabOrder(m_saveButton, m_closeButton);
    setTabOrder(m_closeButton, m_clearButton);

    // Only these nine controls are filtered, so the key handling in eventFilter applies to them;
    // the two pictures take no focus and are left out.
    for (QWidget *control : std::initializer_list<QWidget *> { m_afmEdit, m_surnameEdit, m_firstNameEdit,
             m_fatherNameEdit, m_portalUserEdit, m_portalPasswordEdit, m_saveButton, m_closeButton, m_clearButton })
        control->installEventFilter(this);

    // A record is looked up when the AFM field is left, not on each keystroke.
    connect(m_afmEdit, &AfmEdit::exited, this, &TaxpayerRecordDialog::loadRecord);
    connect(m_saveButton, &QPushButton::clicked, this, &TaxpayerRecordDialog::saveRecord);
    connect(m_clearButton, &QPushButton::clicked, this, &TaxpayerRecordDialog::clearFields);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    m_afmEdit->setFocus();
    centerOnScreen(this);
}

// Copies the six texts as they stand, with no trimming or check; saveRecord does the checks.
TaxpayerRecord TaxpayerRecordDialog::fields() const
{
    TaxpayerRecord record;
    record.afm = m_afmEdit->text();
    record.surname = m_surnameEdit->text();
    record.firstName = m_firstNameEdit->text();
    record.fatherName = m_fatherNameEdit->text();
    record.userName = m_portalUserEdit->text();
    record.password = m_portalPasswordEdit->text();
    return record;
}

void TaxpayerRecordDialog::setFields(const TaxpayerRecord &record)
{
    m_afmEdit->setText(record.afm);
    m_surnameEdit->setText(record.surname);
    m_firstNameEdit->setText(record.firstName);
    m_fatherNameEdit->setText(record.fatherName);
    m_portalUserEdit->setText(record.userName);
    m_portalPasswordEdit->setText(record.password);
}

// An empty AFM, a read error (after its message) or an AFM without a record each leave the fields
// untouched, so names typed for a new taxpayer survive.
void TaxpayerRecordDialog::loadRecord()
{
    const QString afm = m_afmEdit->text();
    if (afm.isEmpty())
        return;
    TaxpayerRecord record;
    bool found = false;
    QString passwordHint;
    // load also returns the password hint, which is shown only after the fields are filled.
    if (Status status = m_store.load(afm, &record, &found, &passwordHint); !status) {
        m_dialogs.showMessage(status.message());
        return;
    }
    if (!found)
        return;
    // Someone else may hold the record: the user reads it only, or leaves it.
    if (m_session.claim(m_store.fileName(afm), m_dialogs) == WorksheetSession::OpenMode::Cancelled)
        return;
    // The title is refreshed after the claim, because the claim decides whether the session is
    // read-only.
    showReadOnly();
    setFields(record);
    // Comes after setFields, so the hint belongs to the password just loaded.
    showPasswordHint(m_portalPasswordEdit, passwordHint);
}

void TaxpayerRecordDialog::showReadOnly()
{
    // Example: a read-only session gives «Διαχείριση πελατών / επαφών» followed by
    // WorksheetSession::ReadOnlyNote; otherwise the title is the stored one unchanged.
    setWindowTitle(m_session.readOnly() ? m_title + WorksheetSession::ReadOnlyNote : m_title);
}

// The steps run in order: empty AFM, AFM check, folder creation, claim of the file, read-only
// refusal, then the overwrite or invalid-number question; the first that fails stops the save and
// nothing is written.
void TaxpayerRecordDialog::saveRecord()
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
    if (Status status = TablesFolder::ensureExists(m_store.folder()); !status) {
        m_dialogs.showMessage(status.message());
        return;
    }
    const QString fileName = m_store.fileName(record.afm);
    // A file the session already holds is not claimed again, so a second save of the same record
    // asks nothing; Cancel on a new claim stops the save.
    if (!m_session.holds(fileName) && m_session.claim(fileName, m_dialogs) == WorksheetSession::OpenMode::Cancelled)
        return;
    showReadOnly();
    // A read-only session refuses the save even when the user chose to go on reading the record.
    if (m_session.readOnly()) {
        m_dialogs.showMessage(ReadOnlyRefusal);
        return;
    }
    // Read once before the questions: an existing record gets only the overwrite question, a new
    // one only the invalid-number question, never both.
    const bool known = m_store.exists(record.afm);
    if (known && !m_dialogs.confirm(OverwriteQuestion))
        return;
    // A new number that fails the check is most often mistyped; it is kept only when meant.
    if (!known && !isValidAFM(record.afm) && !m_dialogs.confirm(invalidAfmSaveQuestion(record.afm)))
        return;
    QString warning;
    // A failed save shows its error; a save that succeeded with a warning shows the warning; a
    // save with neither shows nothing.
    if (Status status = m_store.save(record, &warning); !status)
        m_dialogs.showMessage(status.message());
    else if (!warning.isEmpty())
        m_dialogs.showMessage(warning);
}

QString TaxpayerRecordDialog::invalidAfmSaveQuestion(const QString &afm)
{
    // The message from invalidAfmMessage for this number, followed by the question whether to save
    // the taxpayer anyway.
    return invalidAfmMessage(afm) + QStringLiteral(". Να αποθηκευτεί ο πελάτης παρ' όλα αυτά;");
}

void TaxpayerRecordDialog::clearFields()
{
    // Writes a default-built TaxpayerRecord into all six fields; the session and the file it holds
    // are left as they are.
    setFields(TaxpayerRecord());
}

void TaxpayerRecordDialog::openHomePage()
{
    // Each click switches between Password and Normal, so two clicks restore the hidden password.
    m_portalPasswordEdit->setEchoMode(
        m_portalPasswordEdit->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void TaxpayerRecordDialog::pickTaxpayer()
{
    // Nothing comes back when the list was empty or closed without a choice, and the fields then
    // stay as they were.
    const std::optional<QString> afm = openTaxpayerList(this, m_dialogs, m_store);
    if (!afm)
        return;
    m_afmEdit->setText(*afm);
    // The chosen record is loaded at once instead of waiting for the AFM field to be left.
    loadRecord();
}

bool TaxpayerRecordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; other events go to the base filter.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Keypad Enter carries KeypadModifier, and masking it lets that key count as plain Enter. A
    // key with exactly Ctrl held passes through untouched, so Ctrl shortcuts keep working in the
    // fields.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier)
        return false;
    switch (key->key()) {
    // Returning true keeps Enter and the arrows from reaching the control, so the focus only
    // moves.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    // Rejecting also releases the record file through the finished handler set up in the
    // constructor.
    case Qt::Key_Escape:
        reject();
        return true;
    // F3 opens the list only from the surname field but is swallowed in every filtered control.
    case Qt::Key_F3:
        if (watched == m_surnameEdit)
            pickTaxpayer();
        return true;
    default:
        // Every other key reaches the control as usual.
        return false;
    }
}
