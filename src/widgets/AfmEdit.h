#pragma once

#include <QFont>
#include <QLineEdit>
#include <QPalette>

// The edit box of a tax registration number (AFM). On leaving it, after the owner's
// exit handler (the exited signal), the number's check digit is tested: a wrong
// number turns the box red with white bold text and a hint; entering it again, or a
// valid number put in from outside (a taxpayer picked from a list), brings back the
// look it had. The box never keeps the focus.
class AfmEdit : public QLineEdit
{
    Q_OBJECT

public:
    static const QString InvalidHint;
    // The longest AFM a record keeps, prefixes such as "EL" included.
    static constexpr int MaxLength = 40;

    explicit AfmEdit(QWidget *parent = nullptr);

    // Whether the box shows the wrong-number look.
    bool showsInvalid() const;
    // The hint as shown: the tooltip when the hint is on.
    QString hint() const { return m_hint; }
    bool hintShown() const { return m_showHint; }
    void setHint(const QString &hint, bool shown);

signals:
    // The box was left (the owner's exit handler); the check runs after it.
    void exited();
    // The box was entered.
    void entered();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Font colour, font style and size, background colour, hint and hint flag.
    struct Look
    {
        QColor text;
        QColor background;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        qreal pointSize = 0;
        QString hint;
        bool showHint = false;
    };

    Look currentLook() const;
    void applyLook(const Look &look);
    void showInvalidLook();

    Look m_saved;
    QString m_hint;
    bool m_showHint = false;
};
