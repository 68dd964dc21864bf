#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QWebEngineView;

// The promo window: the maker's promo page in an embedded browser, and the box that
// stops it coming at start-up ("editorial26.ini" is deleted on "Έξοδος" or Esc).
class TfiPro : public QDialog
{
    Q_OBJECT

public:
    explicit TfiPro(const QUrl &promoPage, QWidget *parent = nullptr);

    QWebEngineView *browser() const { return m_iwb; }
    QCheckBox *cbNot() const { return m_cbNot; }
    QPushButton *button2() const { return m_button2; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void button2Click();

    QWebEngineView *m_iwb = nullptr;
    QCheckBox *m_cbNot = nullptr;
    QPushButton *m_button2 = nullptr;
};
