#pragma once

#include "portal/browser/BrowserElement.h"

#include <QString>

#include <functional>
#include <optional>

class BrowserDriver;

// What the login types into the portal: the taxpayer's own credentials, or the
// accountant's with the client's tax number.
struct PortalCredentials
{
    QString afm;
    QString userName;
    QString password;
    bool accountant = false;
};

// The first stage of every year fetch: opens the income tax application, logs in
// (unless the application is already open) and, for an accountant, switches to the
// client. Reports only success or failure; it shows nothing itself.
class PortalLogin
{
public:
    static constexpr int StateLimit = 20;
    static constexpr int ApplicationLimit = 20;
    static constexpr int ClientPageLimit = 20;

    explicit PortalLogin(BrowserDriver &driver);

    // Called at every pass of the login's polls; it may throw to abandon the login.
    void setCheckpoint(std::function<void()> checkpoint) { m_checkpoint = std::move(checkpoint); }

    // Creates the browser instance when there is none, places it (placeBrowser may be
    // empty), navigates it to the application's index page and logs in.
    bool openPortal(const PortalCredentials &credentials, const std::function<void()> &placeBrowser);

    bool loginTaxpayer(const QString &afm, const QString &userName, const QString &password);
    bool loginAccountant(const QString &afm, const QString &userName, const QString &password);

    // An accountant already logged in: presses the application's first button on the
    // page the portal's window shows, then enters the client's tax number on the client
    // page, as the login does. The client page that shows after a refusal takes the
    // tax number at once; a window that shows no page of the application's menu is
    // sent to the application's entry page first.
    bool switchClient(const QString &afm);

    // What the last login that failed saw, in the user's words ("η φόρμα σύνδεσης
    // εμφανίζεται ακόμη", ...); empty after a login that succeeded.
    const QString &failureReason() const { return m_failureReason; }

private:
    // Steps shared by both logins: recognise the login form or the open application,
    // fill and submit the form. Gives the application's first button when one was found.
    std::optional<BrowserElement> reachApplication(const QString &userName, const QString &password);
    std::optional<BrowserElement> applicationButtonAfterLogin();
    // The application's first button on any of its pages, within ApplicationLimit;
    // untilLoginForm: none as soon as the portal shows its login form (a session that
    // ended while an accountant went from client to client).
    std::optional<BrowserElement> waitForApplicationButton(bool untilLoginForm = false);
    // Whether a window of the application shows a page with the named element now.
    bool showsApplicationPageWith(const QString &elementName) const;
    // The client page after the application's first button: the tax number typed in,
    // the button pressed. untilLoginForm as above.
    bool enterClient(const QString &afm, bool untilLoginForm = false);

    void checkpoint() const
    {
        if (m_checkpoint)
            m_checkpoint();
    }

    bool fail(const QString &reason)
    {
        m_failureReason = reason;
        return false;
    }

    BrowserDriver &m_driver;
    std::function<void()> m_checkpoint;
    QString m_failureReason;
};
