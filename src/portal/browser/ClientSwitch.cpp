#include "portal/browser/ClientSwitch.h"

#include "portal/browser/BrowserDocument.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/PageWaits.h"
#include "portal/browser/WebBrowser.h"

const QString ClientSwitch::RefusedMessage
    = QStringLiteral("Η πύλη δεν δέχτηκε τον Α.Φ.Μ. %1 (δεν υπάρχει εξουσιοδότηση για τον πελάτη).");
const QString ClientSwitch::NoClientPageMessage = QStringLiteral("Η σελίδα επιλογής πελάτη δεν άνοιξε.");
const QString ClientSwitch::NoAnswerMessage = QStringLiteral("Η πύλη δεν απάντησε στην επιλογή του πελάτη %1.");

namespace {

const QString ApplicationButton = QStringLiteral("PB_EKKATH_PDF_SYZ");
const QString ClientButton = QStringLiteral("PBIn");
const QString ClientField = QStringLiteral("username");
// The client's application opens on the year chooser, with its year select.
const QString YearSelect = QStringLiteral("YEAR");

} // namespace

ClientSwitch::ClientSwitch(BrowserDriver &driver, std::function<void()> checkpoint)
    : m_driver(driver)
    , m_checkpoint(std::move(checkpoint))
{ }

ClientSwitch::Result ClientSwitch::enter(const QString &afm)
{
    const PortalAddresses &addresses = m_driver.addresses();
    const QString application = addresses.portal(QStringLiteral("/webtax/incomefp/"));

    // The application's own window: a print or report window of the last client is no
    // place to go on from.
    BrowserWindow *window = m_driver.currentBrowser();
    if (!window || window->isClosed() || window->isPopup())
        window = m_driver.browser().instance();
    if (!window)
        return { Outcome::Failed, NoClientPageMessage };
    PageWaits::markPages(m_driver);
    // The application's first button opens the client page, as after the login. A
    // window that shows no application page (a print page that replaced the year page)
    // goes back to the application's entry page first.
    std::optional<BrowserElement> menuButton;
    if (window->locationUrl().contains(application))
        menuButton = BrowserDocument(window, window->locationUrl())
                         .findByAttribute(PageScope::Itself, QStringLiteral("Name"), ApplicationButton);
    if (menuButton) {
        menuButton->click();
    } else {
        window->navigate(addresses.portal(QStringLiteral("/webtax/incomefp/index.jsp")), true);
        std::optional<BrowserDocument> entry;
        bool ended = false;
        m_driver.poll(PageLimit, [&] {
            checkpoint();
            entry = PageWaits::freshPage(m_driver, application, ApplicationButton);
            ended = !entry && PageWaits::loginFormShowing(m_driver);
            return entry.has_value() || ended;
        });
        checkpoint();
        if (ended)
            return { Outcome::SessionEnded, QString() };
        if (entry)
            menuButton = m_driver.findElementByName(*entry, ApplicationButton);
        if (!menuButton)
            return { Outcome::Failed, NoClientPageMessage };
        PageWaits::markPages(m_driver);
        menuButton->click();
    }

    // The client page: the last fresh page of the application with the client field
    // and its button.
    std::optional<BrowserDocument> page;
    bool ended = false;
    m_driver.poll(PageLimit, [&] {
        checkpoint();
        page = PageWaits::freshPage(m_driver, application, ClientButton);
        if (page && !m_driver.findElementByName(*page, ClientField))
            page.reset();
        ended = !page && PageWaits::loginFormShowing(m_driver);
        return page.has_value() || ended;
    });
    checkpoint();
    if (ended)
        return { Outcome::SessionEnded, QString() };
    if (!page)
        return { Outcome::Failed, NoClientPageMessage };

    std::optional<BrowserElement> field = m_driver.findElementByName(*page, ClientField);
    std::optional<BrowserElement> button = m_driver.findElementByName(*page, ClientButton);
    if (!field || !button)
        return { Outcome::Failed, NoClientPageMessage };
    field->setValue(afm);
    m_driver.setCurrentBrowser(page->window());
    PageWaits::markPages(m_driver);
    button->click();

    // The answer: the client's year chooser, the client page once more (refused), or
    // the login form.
    Outcome outcome = Outcome::Failed;
    m_driver.poll(PageLimit, [&] {
        checkpoint();
        if (const auto chooser = PageWaits::freshPage(m_driver, application, YearSelect)) {
            m_driver.setCurrentBrowser(chooser->window());
            outcome = Outcome::Entered;
        } else if (PageWaits::freshPage(m_driver, application, ClientButton)) {
            outcome = Outcome::Refused;
        } else if (PageWaits::loginFormShowing(m_driver)) {
            outcome = Outcome::SessionEnded;
        }
        return outcome != Outcome::Failed;
    });
    checkpoint();
    switch (outcome) {
    case Outcome::Entered:
    case Outcome::SessionEnded:
        return { outcome, QString() };
    case Outcome::Refused:
        return { outcome, RefusedMessage.arg(afm) };
    case Outcome::Failed:
        break;
    }
    return { Outcome::Failed, NoAnswerMessage.arg(afm) };
}
