#pragma once

#include <QDialog>
#include <QSize>

class QCheckBox;
class QPushButton;
class QWebEngineView;

// The promo window: the maker's promo page in an embedded browser, and the box that
// stops it coming at start-up ("editorial26.ini" is deleted on "Έξοδος" or Esc).
class PromoDialog : public QDialog
{
    Q_OBJECT

public:
    // The size the window opens at, as far as the screen allows.
    static constexpr QSize ReadableSize { 760, 560 };

    explicit PromoDialog(const QUrl &promoPage, QWidget *parent = nullptr);

    QWebEngineView *browser() const { return m_webView; }
    QCheckBox *dontShowAgain() const { return m_dontShowAgain; }
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void button2Click();

    QWebEngineView *m_webView = nullptr;
    QCheckBox *m_dontShowAgain = nullptr;
    QPushButton *m_closeButton = nullptr;
};
