#pragma once

#include <QLineEdit>

#include <optional>

// The integer edit box: only digits, the minus sign and Backspace are typed (every
// other character, Enter included, is swallowed), and value() follows the text. A
// text that the keys let through but that is no integer ("2-5") keeps the previous
// value and is reported through conversionFailed.
class IntegerEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Value 0.
    explicit IntegerEdit(QWidget *parent = nullptr);
    // Value read from the starting text, so that a box showing "10" counts 10.
    explicit IntegerEdit(const QString &text, QWidget *parent = nullptr);

    // The text read as a whole number; 0 for an empty text or a lone "-".
    int value() const { return m_value; }

    static QString conversionMessage(const QString &text);

signals:
    // value() has been brought up to date with the text.
    void valueChanged(int value);
    void conversionFailed(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onTextChanged(const QString &text);
    // The value of a text; nothing for a text that is no integer.
    std::optional<int> valueOf(const QString &text) const;

    int m_value = 0;
};
