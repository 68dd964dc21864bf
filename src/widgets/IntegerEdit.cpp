#include "widgets/IntegerEdit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

IntegerEdit::IntegerEdit(QWidget *parent)
    : IntegerEdit(QString(), parent)
{ }

IntegerEdit::IntegerEdit(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
    // Pasted text obeys the same rule as typed keys.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9]*")), this));
    // Connected first, so every later receiver of textChanged sees the new value.
    connect(this, &QLineEdit::textChanged, this, &IntegerEdit::onTextChanged);
    m_value = valueOf(text).value_or(0);
}

QString IntegerEdit::conversionMessage(const QString &text)
{
    return QStringLiteral("Το «%1» δεν είναι έγκυρος ακέραιος αριθμός.").arg(text);
}

void IntegerEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1) {
        const QChar ch = typed.at(0);
        const bool passes = ch.isDigit() && ch.unicode() < 0x80;
        // Control characters (Backspace, Ctrl+C, ...) keep their editing meaning.
        if (!passes && ch != QLatin1Char('-') && ch.unicode() >= 0x20 && ch.unicode() != 0x7F) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

std::optional<int> IntegerEdit::valueOf(const QString &text) const
{
    // A control freshly placed on a form starts with its own name as text.
    if (text.isEmpty() || text == QLatin1String("-") || (!objectName().isEmpty() && text.contains(objectName())))
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void IntegerEdit::onTextChanged(const QString &text)
{
    const std::optional<int> value = valueOf(text);
    if (!value) {
        emit conversionFailed(conversionMessage(text));
        return;
    }
    m_value = *value;
    emit valueChanged(m_value);
}
