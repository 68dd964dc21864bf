#pragma once

#include <QObject>

#include <functional>
#include <map>

class QWidget;

// Keys and leaving of the taxpayer fields at the top of the worksheet window (AFM,
// name, portal user name and password): Enter and Down go to the next control in tab
// order, Up to the previous one, and Enter never types or beeps. A field can have a
// handler that runs when the focus leaves it for another control of the window.
class TaxpayerFieldKeys : public QObject
{
    Q_OBJECT

public:
    explicit TaxpayerFieldKeys(QObject *parent = nullptr);

    void watch(QWidget *field);
    void onExit(QWidget *field, std::function<void()> handler);

    // The control that Tab (next) or Shift+Tab would reach from the given one:
    // visible, enabled and taking the focus by Tab. Null when there is none.
    static QWidget *neighbourInTabOrder(QWidget *from, bool next);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::map<QObject *, std::function<void()>> m_exitHandlers;
};
