/*
 * Gives the HTML page of a browser window a query interface. Each call first checks, through
 * htmlWindow, that the window is open and shows HTML. It then runs a named page function with
 * PageScript::call and turns the JSON answer into text, a count or element handles. A handle
 * carries the window together with a token and an index from the answer, which is how later calls
 * reach the same element.
 */
#include "portal/browser/BrowserDocument.h"

#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/PageScript.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The page script gets the scope as "walk" or "itself"; any scope other than Walk goes as
// "itself".
QString scopeName(PageScope scope)
{
    return scope == PageScope::Walk ? QStringLiteral("walk") : QStringLiteral("itself");
}

} // namespace

BrowserDocument::BrowserDocument(BrowserWindow *window, const QString &url)
    : m_window(window)
    , m_url(url)
{ }

// Checked on every call rather than once, because the window may close or leave its page between
// calls. A page that is not HTML throws with the window's current address.
static const BrowserWindow &htmlWindow(const QPointer<BrowserWindow> &window)
{
    if (window.isNull() || window->isClosed())
        throw BrowserError(QStringLiteral("Το παράθυρο του φυλλομετρητή έχει κλείσει."));
    if (window->documentKind() == BrowserWindow::DocumentKind::Other)
        throw BrowserError(QStringLiteral("Το παράθυρο «%1» δεν δείχνει σελίδα HTML.").arg(window->locationUrl()));
    return *window;
}

QString BrowserDocument::title() const
{
    return PageScript::call(htmlWindow(m_window), QStringLiteral("title"), {}).toString();
}

int BrowserDocument::frameCount() const
{
    return PageScript::call(htmlWindow(m_window), QStringLiteral("frameCount"), {}).toInt();
}

std::optional<BrowserElement> BrowserDocument::findByAttribute(
    PageScope scope, const QString &attribute, const QString &value) const
{
    const BrowserWindow &window = htmlWindow(m_window);
    const QJsonValue found
        = PageScript::call(window, QStringLiteral("findByAttribute"), { scopeName(scope), attribute, value });
    // Any answer that is not an object gives no element.
    if (!found.isObject())
        return std::nullopt;
    const QJsonObject object = found.toObject();
    return BrowserElement(
        m_window, object.value(QLatin1String("token")).toString(), object.value(QLatin1String("index")).toInt());
}

std::optional<BrowserElement> BrowserDocument::findById(PageScope scope, const QString &id) const
{
    const BrowserWindow &window = htmlWindow(m_window);
    const QJsonValue found = PageScript::call(window, QStringLiteral("findById"), { scopeName(scope), id });
    if (!found.isObject())
        return std::nullopt;
    const QJsonObject object = found.toObject();
    return BrowserElement(
        m_window, object.value(QLatin1String("token")).toString(), object.value(QLatin1String("index")).toInt());
}

QList<ElementSnapshot> BrowserDocument::elements(PageScope scope, const QStringList &attributes) const
{
    const BrowserWindow &window = htmlWindow(m_window);
    // One call lists the whole scope, and the answer holds one token that every item shares.
    const QJsonObject answer
        = PageScript::call(window, QStringLiteral("list"), { scopeName(scope), QJsonArray::fromStringList(attributes) })
              .toObject();
    const QString token = answer.value(QLatin1String("token")).toString();
    const QJsonArray items = answer.value(QLatin1String("items")).toArray();
    QList<ElementSnapshot> snapshots;
    snapshots.reserve(items.size());
    for (const QJsonValue &item : items) {
        // Each item is an array of four entries: index, id, checked state, then an object of the
        // attributes asked for.
        const QJsonArray fields = item.toArray();
        ElementSnapshot snapshot;
        snapshot.element = BrowserElement(m_window, token, fields.at(0).toInt());
        snapshot.id = fields.at(1).toString();
        snapshot.checked = fields.at(2).toBool();
        const QJsonObject attrs = fields.at(3).toObject();
        // Attribute values are taken with toString, so a value that is not a JSON string becomes
        // empty.
        for (auto it = attrs.begin(); it != attrs.end(); ++it)
            snapshot.attributes.insert(it.key(), it.value().toString());
        snapshots.append(snapshot);
    }
    return snapshots;
}

QString BrowserDocument::text() const
{
    return PageScript::call(htmlWindow(m_window), QStringLiteral("text"), {}).toString();
}
