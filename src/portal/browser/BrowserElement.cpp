/*
 * Each BrowserElement method becomes one named operation that PageScript::call sends to the page
 * script, keyed by the element's document token and index, and the JSON answer is turned back into
 * a Qt value. The element holds only a guarded window pointer, the token and the index, so every
 * read or write is a fresh round trip to the page. ElementSnapshot instead keeps attributes read
 * earlier, keyed by lower-case name.
 */
#include "portal/browser/BrowserElement.h"

#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/PageScript.h"

#include <QJsonArray>

BrowserElement::BrowserElement(BrowserWindow *window, const QString &documentToken, int index)
    : m_window(window)
    , m_documentToken(documentToken)
    , m_index(index)
{ }

QVariant BrowserElement::call(const QString &operation, const QVariantList &arguments) const
{
    // A null guard means the window was already deleted; either case fails before anything is
    // sent.
    if (m_window.isNull() || m_window->isClosed())
        throw BrowserError(QStringLiteral("Το παράθυρο του φυλλομετρητή έχει κλείσει."));
    // The arguments go as token, index, operation name, then the operation's own arguments as one
    // array.
    const QJsonValue result = PageScript::call(*m_window, QStringLiteral("element"),
        { m_documentToken, m_index, operation, QJsonArray::fromVariantList(arguments) });
    return result.toVariant();
}

std::optional<QString> BrowserElement::getAttribute(const QString &name) const
{
    const QVariant value = call(QStringLiteral("getAttribute"), { name });
    // A null answer means the element lacks the attribute, which keeps that case apart from an
    // attribute whose value is empty.
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

QString BrowserElement::id() const
{
    return call(QStringLiteral("id")).toString();
}

QString BrowserElement::tagName() const
{
    return call(QStringLiteral("tagName")).toString();
}

QString BrowserElement::value() const
{
    return call(QStringLiteral("value")).toString();
}

void BrowserElement::setValue(const QString &value) const
{
    call(QStringLiteral("setValue"), { value });
}

bool BrowserElement::isChecked() const
{
    return call(QStringLiteral("checked")).toBool();
}

void BrowserElement::setChecked(bool checked) const
{
    call(QStringLiteral("setChecked"), { checked });
}

void BrowserElement::click() const
{
    call(QStringLiteral("click"));
}

int BrowserElement::optionCount() const
{
    return call(QStringLiteral("optionCount")).toInt();
}

QString BrowserElement::optionText(int index) const
{
    return call(QStringLiteral("optionText"), { index }).toString();
}

int BrowserElement::selectedIndex() const
{
    return call(QStringLiteral("selectedIndex")).toInt();
}

void BrowserElement::setSelectedIndex(int index) const
{
    call(QStringLiteral("setSelectedIndex"), { index });
}

void BrowserElement::fireEvent(const QString &handlerName) const
{
    call(QStringLiteral("fireEvent"), { handlerName });
}

bool BrowserElement::operator==(const BrowserElement &other) const
{
    // Identity, not content: same window, token and index; two default elements compare equal.
    return m_window == other.m_window && m_documentToken == other.m_documentToken && m_index == other.m_index;
}

std::optional<QString> ElementSnapshot::attribute(const QString &name) const
{
    // The query is lower-cased, so names match without regard to case as long as the keys were
    // stored in lower case.
    const auto found = attributes.constFind(name.toLower());
    if (found == attributes.constEnd())
        return std::nullopt;
    return *found;
}
