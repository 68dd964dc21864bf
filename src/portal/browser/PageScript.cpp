/*
 * Turns one operation name and its JSON arguments into a single script for the page window to
 * evaluate, then turns the script's JSON answer back into a value or a BrowserError. The embedded
 * helper keeps its state on the window, with one token per document. Each element it finds is
 * registered once in a list and handed out as a token and an index. Later element operations look
 * the element up again and fail with "stale" when the document has changed. Searches visit only
 * HTML-namespace elements, in document order. A "walk" scope with two or more frames reads the
 * frames' documents, and finds nothing until every frame is parsed.
 */
#include "portal/browser/PageScript.h"

#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Element references are indexes into a list kept on the page's window object, with
// a token that changes with every new document, so that a reference to an element of
// an earlier page fails instead of touching the wrong element.
const char helper[] = R"JS(
(function () {
  var K = window.__kerovan;
  if (!K || K.doc !== document) {
    K = window.__kerovan = {
      doc: document,
      token: String(Date.now()) + '-' + String(Math.random()).slice(2),
      list: [],
      ids: new Map()
    };
  }
  function register(el) {
    var id = K.ids.get(el);
    if (id === undefined) {
      id = K.list.length;
      K.list.push(el);
      K.ids.set(el, id);
    }
    return id;
  }
  function isHtml(el) {
    return el.namespaceURI === 'http://www.w3.org/1999/xhtml';
  }
  // A frame counts once its own page is parsed: not while it still shows the empty
  // document it starts with, nor while its page is being read.
  function frameReady(win, doc) {
    if (doc.readyState === 'loading')
      return false;
    var holder = win.frameElement;
    var src = holder ? holder.getAttribute('src') : null;
    return !(src && src !== 'about:blank' && doc.URL === 'about:blank');
  }
  function documents(scope) {
    if (scope === 'walk' && window.frames.length >= 2) {
      var docs = [];
      for (var i = 0; i < window.frames.length; ++i) {
        var doc = window.frames[i].document;
        if (!doc)
          throw new Error('frame ' + i + ' has no document');
        // A walk sees all frames or none, so that a search never reads half a page.
        if (!frameReady(window.frames[i], doc))
          return [];
        docs.push(doc);
      }
      return docs;
    }
    return [document];
  }
  function each(scope, visit) {
    var docs = documents(scope);
    for (var d = 0; d < docs.length; ++d) {
      var all = docs[d].getElementsByTagName('*');
      for (var i = 0; i < all.length; ++i) {
        if (isHtml(all[i]) && visit(all[i]))
          return true;
      }
    }
    return false;
  }
  function element(token, index) {
    if (token !== K.token || index < 0 || index >= K.list.length)
      throw new Error('stale');
    return K.list[index];
  }
  function options(el) {
    if (!el.options || el.tagName.toLowerCase() !== 'select')
      throw new Error('not a select element');
    return el.options;
  }
  function pageText(doc) {
    var body = doc.body;
    if (body && body.tagName.toLowerCase() === 'frameset') {
      var parts = [];
      var frames = doc.defaultView.frames;
      for (var i = 0; i < frames.length; ++i)
        parts.push(pageText(frames[i].document));
      return parts.join('\n');
    }
    var root = body || doc.documentElement;
    return root ? root.innerText : '';
  }
  var ops = {
    info: function () {
      return { readyState: document.readyState, title: document.title, url: document.URL,
               frames: window.frames.length, contentType: document.contentType };
    },
    frameCount: function () { return window.frames.length; },
    title: function () { return document.title; },
    text: function () { return pageText(document); },
    findByAttribute: function (scope, name, value) {
      var found = null;
      each(scope, function (el) {
        if (el.getAttribute(name) === value) { found = el; return true; }
        return false;
      });
      return found === null ? null : { token: K.token, index: register(found) };
    },
    findById: function (scope, id) {
      var found = null;
      each(scope, function (el) {
        if (el.id === id) { found = el; return true; }
        return false;
      });
      return found === null ? null : { token: K.token, index: register(found) };
    },
    list: function (scope, names) {
      var items = [];
      each(scope, function (el) {
        var attrs = {};
        for (var i = 0; i < names.length; ++i) {
          var v = el.getAttribute(names[i]);
          if (v !== null)
            attrs[names[i].toLowerCase()] = v;
        }
        items.push([register(el), el.id, !!el.checked, attrs]);
        return false;
      });
      return { token: K.token, items: items };
    },
    element: function (token, index, op, args) {
      var el = element(token, index);
      switch (op) {
      case 'getAttribute': return el.getAttribute(args[0]);
      case 'id': return el.id;
      case 'tagName': return el.tagName;
      case 'value': return el.value === undefined || el.value === null ? '' : String(el.value);
      case 'setValue': el.value = args[0]; return null;
      case 'checked': return !!el.checked;
      case 'setChecked': el.checked = !!args[0]; return null;
      case 'click': el.click(); return null;
      case 'optionCount': return options(el).length;
      case 'optionText': return options(el)[args[0]].text;
      case 'selectedIndex': options(el); return el.selectedIndex;
      case 'setSelectedIndex': options(el); el.selectedIndex = args[0]; return null;
      case 'fireEvent':
        var type = String(args[0]).replace(/^on/, '');
        el.dispatchEvent(new Event(type, { bubbles: true, cancelable: true }));
        return null;
      }
      throw new Error('unknown element operation ' + op);
    }
  };
  return ops;
})()
)JS";

} // namespace

namespace PageScript {

// The whole helper is pasted into each script. Its opening reuses the window's state while the
// document is the same, so element references survive from one call to the next. The try/catch
// around the call turns every exception raised inside the page into an answer of the form
// {"error": message}; a success answers {"ok": result}. This leaves call() one shape of JSON text
// to parse.
QString script(const QString &operation, const QJsonArray &arguments)
{
    // A compact JSON array is also a JavaScript array literal, so the arguments become the apply()
    // argument list as they stand: ["id","x"] calls the operation with two arguments.
    const QString args = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    // The name is encoded as a one-element JSON array and indexed with [0] inside the script, so
    // it arrives as a quoted string literal whatever characters it holds: findById becomes
    // ops[["findById"][0]]. An unknown name yields undefined, whose apply() throws inside the try
    // and comes back as an error answer.
    const QString op = QString::fromUtf8(QJsonDocument(QJsonArray { operation }).toJson(QJsonDocument::Compact));
    // An operation that returns undefined is answered as null, because JSON.stringify drops a key
    // whose value is undefined and the answer would lose its "ok" member.
    return QStringLiteral("(function () { try { var ops = ") + QString::fromUtf8(helper) + QStringLiteral("; var a = ")
        + args + QStringLiteral("; var r = ops[") + op
        + QStringLiteral(
            "[0]].apply(null, a); return JSON.stringify({ ok: r === undefined ? null : r }); }"
            " catch (e) { return JSON.stringify({ error: String(e && e.message ? e.message : e) }); } })()");
}

QJsonValue call(const BrowserWindow &window, const QString &operation, const QJsonArray &arguments)
{
    // The script's answer is read as JSON text. A result that is not such a string does not parse
    // into an object and throws just below.
    const QVariant answer = window.evaluate(script(operation, arguments));
    const QJsonDocument document = QJsonDocument::fromJson(answer.toString().toUtf8());
    if (!document.isObject())
        throw BrowserError(QStringLiteral("Η σελίδα «%1» δεν απάντησε στο πρόγραμμα.").arg(window.locationUrl()));
    const QJsonObject object = document.object();
    if (object.contains(QLatin1String("error"))) {
        const QString error = object.value(QLatin1String("error")).toString();
        // "stale" is the helper's message for a reference that carries another document's token or
        // an index outside its list, as happens once the page has been replaced.
        if (error == QLatin1String("stale"))
            throw BrowserError(
                QStringLiteral("Το στοιχείο δεν υπάρχει πια στη σελίδα «%1».").arg(window.locationUrl()));
        throw BrowserError(
            QStringLiteral("Σφάλμα του φυλλομετρητή στη σελίδα «%1»: %2").arg(window.locationUrl(), error));
    }
    // findById and findByAttribute give null here when nothing matched; a found element comes back
    // as an object holding its token and index.
    return object.value(QLatin1String("ok"));
}

} // namespace PageScript
