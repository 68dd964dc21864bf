#pragma once

#include "portal/browser/BrowserWindow.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

// A reference to one element of a page shown in a browser window. It stays valid
// while that window shows the same document; any call on it afterwards, or once the
// window is closed, throws BrowserError. Every call asks the page itself.
class BrowserElement
{
public:
    BrowserElement() = default;
    BrowserElement(BrowserWindow *window, const QString &documentToken, int index);

    bool isNull() const { return m_window.isNull(); }
    BrowserWindow *window() const { return m_window; }

    // The attribute by name, matched without regard to case; no value when the
    // element does not carry it.
    std::optional<QString> getAttribute(const QString &name) const;
    QString id() const;
    QString tagName() const;

    // Input elements: the current value and check state.
    QString value() const;
    void setValue(const QString &value) const;
    bool isChecked() const;
    void setChecked(bool checked) const;

    void click() const;

    // Select elements: the options' texts, and the selected index (-1 for none).
    int optionCount() const;
    QString optionText(int index) const;
    int selectedIndex() const;
    void setSelectedIndex(int index) const;

    // Fires an event by its handler name ("onchange"): the element's handlers run.
    void fireEvent(const QString &handlerName) const;

    bool operator==(const BrowserElement &other) const;

private:
    QVariant call(const QString &operation, const QVariantList &arguments = {}) const;

    QPointer<BrowserWindow> m_window;
    QString m_documentToken;
    int m_index = -1;
};

// An element as a page walk read it, with the attributes asked for at that moment.
struct ElementSnapshot
{
    BrowserElement element;
    QString id;
    bool checked = false;
    // Asked-for attributes by lower-case name; missing when the element had none.
    QHash<QString, QString> attributes;

    std::optional<QString> attribute(const QString &name) const;
};
