/*
 * Drives the portal's login through the shared browser. openPortal makes sure a window exists,
 * sends it to the application's index, and then reachApplication polls every lookup window for
 * either the login form (found by its password id) or the application's first button on the year
 * pages. When the form shows, the fields are filled by id, the submit button is pressed, and the
 * application button is waited for. An accountant then goes through enterClient, which fills the
 * client's tax number and presses the continue button without reading the portal's answer. Every
 * failure goes through fail(), which records a reason for failureReason(). Each poll pass calls
 * the checkpoint, which may throw.
 */
#include "portal/browser/PortalLogin.h"

#include "portal/PortalRoutes.h"
#include "portal/browser/BrowserDocument.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/PageWaits.h"
#include "portal/browser/WebBrowser.h"

namespace {

using PortalRoutes::ApplicationButton;
using PortalRoutes::LoginButton;

BrowserDocument pageOf(BrowserWindow *window)
{
    return BrowserDocument(window, window->locationUrl());
}

bool isSubmit(const std::optional<QString> &type)
{
    // Only these two spellings count, so "Submit" does not; a missing attribute is never a submit.
    return type && (*type == QLatin1String("SUBMIT") || *type == QLatin1String("submit"));
}

} // namespace

PortalLogin::PortalLogin(BrowserDriver &driver)
    : m_driver(driver)
{ }

bool PortalLogin::openPortal(const PortalCredentials &credentials, const std::function<void()> &placeBrowser)
{
    m_failureReason.clear();
    WebBrowser &browser = m_driver.browser();
    // An existing instance is reused, which keeps its session; a new one is created only when
    // there is none.
    BrowserWindow *instance = browser.instance();
    if (!instance)
        instance = browser.createInstance();
    if (placeBrowser)
        placeBrowser();
    instance->navigate(m_driver.addresses().portal(PortalRoutes::ApplicationIndex));
    if (credentials.accountant)
        return loginAccountant(credentials.afm, credentials.userName, credentials.password);
    return loginTaxpayer(credentials.afm, credentials.userName, credentials.password);
}

// The tax number is not used for a taxpayer, since the login itself selects the account.
bool PortalLogin::loginTaxpayer(const QString &, const QString &userName, const QString &password)
{
    const std::optional<BrowserElement> application = reachApplication(userName, password);
    if (!application)
        return false;
    // True means only that the button was pressed; the page it leads to is awaited by the caller.
    application->click();
    return true;
}

bool PortalLogin::loginAccountant(const QString &afm, const QString &userName, const QString &password)
{
    const std::optional<BrowserElement> application = reachApplication(userName, password);
    if (!application)
        return false;
    application->click();
    return enterClient(afm);
}

bool PortalLogin::switchClient(const QString &afm)
{
    m_failureReason.clear();
    // After a client the portal refused, the client page itself shows: the next tax
    // number goes there.
    if (showsApplicationPageWith(PortalRoutes::ClientButton))
        return enterClient(afm);
    // The client-button test comes first because the refused-client page lies under the same
    // application address. If it did not, that page would be navigated away from.
    if (!showsApplicationPageWith(ApplicationButton)) {
        // No page of the application's menu shows (a page that replaced it): the
        // application's entry page leads back to it.
        BrowserWindow *window = m_driver.currentBrowser();
        // The window chosen falls back in order: the current window if open and not a pop-up, then
        // the browser's instance, then a new instance.
        if (!window || window->isClosed() || window->isPopup())
            window = m_driver.browser().instance();
        if (!window)
            window = m_driver.browser().createInstance();
        window->navigate(m_driver.addresses().portal(PortalRoutes::ApplicationIndex), true);
    }
    const std::optional<BrowserElement> application = waitForApplicationButton(true);
    if (!application)
        return fail(QStringLiteral("δεν εμφανίστηκε το κουμπί της εφαρμογής"));
    application->click();
    return enterClient(afm, true);
}

bool PortalLogin::showsApplicationPageWith(const QString &elementName) const
{
    // True as soon as any open window under the application address holds an element whose "Name"
    // is elementName. A BrowserError from a page is not caught here and reaches the caller.
    for (BrowserWindow *window : m_driver.windowsAt(m_driver.addresses().portal(PortalRoutes::Application))) {
        if (window && !window->isClosed()
            && pageOf(window).findByAttribute(PageScope::Itself, QStringLiteral("Name"), elementName))
            return true;
    }
    return false;
}

bool PortalLogin::enterClient(const QString &afm, bool untilLoginForm)
{
    // The client page: the client's tax number goes into its "username" field, then
    // its "PBIn" button is pressed. Field and button are taken from one page, the last
    // one that holds both, so that a field of one window and a button of another are
    // never mixed.
    const QString applicationAddress = m_driver.addresses().portal(PortalRoutes::Application);
    QList<BrowserElement> clientFields;
    std::optional<BrowserElement> clientButton;
    bool fieldSeen = false;
    // Each pass rescans every window. The field list and the button persist from earlier passes
    // and are overwritten by the last window, in windowsAt order, that holds both. fieldSeen
    // accumulates across passes, so a field seen once still selects the "no continue button"
    // message even if it vanished later.
    m_driver.poll(ClientPageLimit, [&] {
        checkpoint();
        BrowserWindow *clientWindow = nullptr;
        BrowserWindow *lastMatch = nullptr;
        for (BrowserWindow *window : m_driver.windowsAt(applicationAddress)) {
            if (!window || window->isClosed())
                continue;
            lastMatch = window;
            QList<BrowserElement> fields;
            std::optional<BrowserElement> button;
            const QList<ElementSnapshot> elements
                = pageOf(window).elements(PageScope::Itself, { QStringLiteral("Name") });
            for (const ElementSnapshot &element : elements) {
                const std::optional<QString> name = element.attribute(QStringLiteral("Name"));
                if (name == PortalRoutes::ClientField)
                    fields.append(element.element);
                else if (name == PortalRoutes::ClientButton)
                    button = element.element;
            }
            fieldSeen = fieldSeen || !fields.isEmpty();
            if (!fields.isEmpty() && button) {
                clientWindow = window;
                clientFields = fields;
                clientButton = button;
            }
        }
        // The current browser follows the client window, or else the last open window under the
        // address, so later steps act on the same page.
        if (BrowserWindow *current = clientWindow ? clientWindow : lastMatch)
            m_driver.setCurrentBrowser(current);
        // With untilLoginForm the wait also ends on the login form; the empty field list then
        // makes the failure below.
        return clientWindow != nullptr || (untilLoginForm && PageWaits::loginFormShowing(m_driver));
    });
    if (clientFields.isEmpty() || !clientButton)
        return fail(fieldSeen ? QStringLiteral("η σελίδα επιλογής πελάτη δεν έχει κουμπί συνέχειας")
                              : QStringLiteral("η σελίδα επιλογής πελάτη δεν έχει πεδίο για τον Α.Φ.Μ."));
    // Every element named as the client field gets the tax number, because one page may hold more
    // than one.
    for (const BrowserElement &field : std::as_const(clientFields))
        field.setValue(afm);
    // The answer is a page loaded after the button: the client page itself, shown
    // again when the portal refuses the tax number, must not pass for it.
    PageWaits::markPages(m_driver);
    clientButton->click();
    return true;
}

std::optional<BrowserElement> PortalLogin::reachApplication(const QString &userName, const QString &password)
{
    const PortalAddresses &addresses = m_driver.addresses();
    const QString yearPages = addresses.portal(PortalRoutes::YearPages);

    // Step 1: a login form showing, or the application already open.
    BrowserWindow *loginWindow = nullptr;
    std::optional<BrowserElement> application;
    // Both tests run in the same pass over all windows, so a login window and an application
    // button can both be found. The later window of each kind wins.
    m_driver.poll(StateLimit, [&] {
        checkpoint();
        for (BrowserWindow *window : m_driver.lookupWindows()) {
            if (!window || window->isClosed())
                continue;
            const QString address = window->locationUrl();
            if (address.contains(addresses.loginBase())) {
                if (pageOf(window).findById(PageScope::Itself, PortalRoutes::PasswordId)) {
                    loginWindow = window;
                    m_driver.setCurrentBrowser(window);
                }
            } else if (address.contains(yearPages)) {
                if (auto button
                    = pageOf(window).findByAttribute(PageScope::Itself, QStringLiteral("Name"), ApplicationButton)) {
                    application = button;
                    m_driver.setCurrentBrowser(window);
                }
            }
        }
        return loginWindow != nullptr || application.has_value();
    });
    // Only the reason is recorded here; the steps go on, and with neither found nothing is filled
    // and the empty result is returned.
    if (!loginWindow && !application)
        fail(QStringLiteral("δεν εμφανίστηκε ούτε η φόρμα σύνδεσης ούτε η εφαρμογή"));

    // Step 2: fill the form and submit it.
    if (loginWindow && !loginWindow->isClosed()) {
        bool userFilled = false;
        bool passwordFilled = false;
        std::optional<BrowserElement> loginButton;
        // The form is read once, with no wait: the poll above saw its password field already.
        const QList<ElementSnapshot> elements
            = pageOf(loginWindow).elements(PageScope::Itself, { QStringLiteral("Type"), QStringLiteral("name") });
        for (const ElementSnapshot &element : elements) {
            if (element.id == PortalRoutes::UserNameId) {
                element.element.setValue(userName);
                userFilled = true;
            } else if (element.id == PortalRoutes::PasswordId) {
                element.element.setValue(password);
                passwordFilled = true;
            }
            if (isSubmit(element.attribute(QStringLiteral("Type")))
                && element.attribute(QStringLiteral("name")) == LoginButton)
                loginButton = element.element;
        }
        if (userFilled && passwordFilled && loginButton) {
            // The button from step 1 is dropped before the click, so a failed wait after the login
            // returns nothing rather than a button of the earlier page.
            application.reset();
            loginButton->click();
            application = applicationButtonAfterLogin();
        } else {
            // A missing login button is reported in preference to missing fields.
            fail(!loginButton ? QStringLiteral("η φόρμα σύνδεσης δεν έχει κουμπί σύνδεσης")
                              : QStringLiteral("η φόρμα σύνδεσης δεν έχει πεδίο ονόματος χρήστη ή κωδικού"));
        }
    }
    return application;
}

std::optional<BrowserElement> PortalLogin::waitForApplicationButton(bool untilLoginForm)
{
    const QString applicationAddress = m_driver.addresses().portal(PortalRoutes::Application);
    std::optional<BrowserElement> button;
    // The last open window holding the button wins and becomes current. With untilLoginForm a
    // login form ends the wait with no button.
    m_driver.poll(ApplicationLimit, [&] {
        checkpoint();
        for (BrowserWindow *window : m_driver.windowsAt(applicationAddress)) {
            if (!window || window->isClosed())
                continue;
            if (auto found
                = pageOf(window).findByAttribute(PageScope::Itself, QStringLiteral("Name"), ApplicationButton)) {
                button = found;
                m_driver.setCurrentBrowser(window);
            }
        }
        return button.has_value() || (untilLoginForm && PageWaits::loginFormShowing(m_driver));
    });
    return button;
}

std::optional<BrowserElement> PortalLogin::applicationButtonAfterLogin()
{
    // The login form is not a stop condition here, so the full limit passes before the form is
    // checked only to choose the message: the form still showing points to wrong credentials.
    const std::optional<BrowserElement> button = waitForApplicationButton();
    if (!button)
        fail(PageWaits::loginFormShowing(m_driver)
                ? QStringLiteral("η φόρμα σύνδεσης εμφανίζεται ακόμη (λάθος όνομα χρήστη ή κωδικός;)")
                : QStringLiteral("δεν εμφανίστηκε το κουμπί της εφαρμογής"));
    return button;
}
