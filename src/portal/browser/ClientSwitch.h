#pragma once

#include <QString>

#include <functional>

class BrowserDriver;

// The accountant's switch from one client to the next within one portal session: the
// client page opened again from the application's window, the client's AFM typed and
// submitted, and the page that follows recognised as the client's application, the
// client page again (the portal refused the AFM) or the login form (the session ended).
class ClientSwitch
{
public:
    static constexpr int PageLimit = 20;
    static const QString RefusedMessage;
    static const QString NoClientPageMessage;
    static const QString NoAnswerMessage;

    enum class Outcome { Entered, Refused, SessionEnded, Failed };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString reason;
    };

    // checkpoint is called at every pass of every wait; it may throw to abandon the switch.
    ClientSwitch(BrowserDriver &driver, std::function<void()> checkpoint);

    Result enter(const QString &afm);

private:
    void checkpoint() const
    {
        if (m_checkpoint)
            m_checkpoint();
    }

    BrowserDriver &m_driver;
    std::function<void()> m_checkpoint;
};
