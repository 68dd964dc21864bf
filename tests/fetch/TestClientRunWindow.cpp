// «Άντληση για πολλούς πελάτες...» against the local portal: the clients of the
// Tables folder to tick through the filter, the choice checks, a run of two clients
// shown line by line, and the summary saved as CSV and PDF.
#include "support/FetchFixture.h"

#include "base/AppContext.h"
#include "portal/browser/ClientsFetch.h"
#include "portal/ui/ClientRunDialog.h"
#include "records/TaxpayerStore.h"
#include "support/BrowserTestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace FetchFixture;

// Drives ClientRunDialog directly. initTestCase starts the local portal and writes taxpayer
// records into a temporary Tables folder. Each test then builds its own dialog over that folder,
// with QueuedDialogs taking the place of message boxes and file pickers.
class TestClientRunWindow : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;
    // Lives for the whole test case, so the records saved in initTestCase are there for every
    // test.
    QTemporaryDir m_dir;

    QString tables() const { return m_dir.filePath(QStringLiteral("Tables")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_portal.start());
        m_portal.state().setTaxpayers(SampleTaxpayers::withOffice(3));
        m_portal.state().setAccountant(SampleTaxpayers::officeAccountant(3));
        // One store over the Tables folder that every dialog in this class reads its client list
        // from.
        const TaxpayerStore store(tables(), PasswordStore::none());
        // Every sample taxpayer gets a record holding only the AFM and the names; these records
        // are the four rows choosingClientsAndYears counts before filtering.
        for (const SampleTaxpayer &t : SampleTaxpayers::all()) {
            TaxpayerRecord record;
            record.afm = t.afm;
            record.surname = t.surname;
            record.firstName = t.firstName;
            QVERIFY(store.save(record).ok());
        }
    }

    void choosingClientsAndYears()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs, hostsOf(m_portal));
        ClientRunDialog window(context, tables());
        QCOMPARE(window.clientTable()->rowCount(), 4);
        // A lower-case filter matches an upper-case surname, so the filter ignores case.
        window.filterEdit()->setText(QStringLiteral("ιωαν"));
        QCOMPARE(window.clientTable()->rowCount(), 1);
        QCOMPARE(window.clientTable()->item(0, 1)->text(), QStringLiteral("ΙΩΑΝΝΙΔΟΥ ΜΑΡΙΑ"));
        // Column 0 holds the tick box and column 1 the full name.
        window.clientTable()->item(0, 0)->setCheckState(Qt::Checked);
        // The tick made while the row was filtered must survive clearing the filter, as
        // request().afms shows next.
        window.filterEdit()->clear();
        QCOMPARE(window.request().afms, QStringList { QStringLiteral("098765430") });
        QCOMPARE(window.request().years.text(), QStringLiteral("last"));
        window.rangeChoice()->setChecked(true);
        window.rangeFrom()->setValue(2016);
        // From 2016 down to 2014 gives the three years newest first, so the range is counted from
        // From toward To.
        window.rangeTo()->setValue(2014);
        QCOMPARE(window.request().years.text(), QStringLiteral("2016,2015,2014"));
        window.tickedChoice()->setChecked(true);
        QCOMPARE(window.request().years.text(), QStringLiteral("ticked"));

        // No password: said, nothing started.
        window.userEdit()->setText(QStringLiteral("logistis"));
        // The password is still empty, so start shows exactly one message and leaves the start
        // button enabled for another try.
        window.startClicked();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(window.startButton()->isEnabled());
        // tickNone clears the selection and showClients pushes it to the table, so the second
        // start fails for having no clients rather than for the password.
        window.selection().tickNone();
        window.showClients();
        window.passwordEdit()->setText(QStringLiteral("x"));
        window.startClicked();
        QCOMPARE(dialogs.messages.last(), QStringLiteral("Δεν έχετε επιλέξει πελάτες."));
        // Neither refused start reached the portal.
        QCOMPARE(m_portal.state().loginAttempts().size(), 0);
    }

    void runShowsEachClientAndSavesTheSummary()
    {
        QueuedDialogs dialogs;
        AppContext context(dialogs, hostsOf(m_portal));
        // Popup windows are allowed only for the portal's own hosts.
        context.popups = PopupAllowList::forPortal(context.hosts);
        ClientRunDialog window(context, tables());
        // The clock is set before startClicked so the run's pauses go through it.
        window.setClock(WaitClock(0.05, 1.0));
        window.selection().tick({ QStringLiteral("045812347"), QStringLiteral("111222336") });
        window.showClients();
        const SampleAccountant accountant = m_portal.state().accountant();
        window.userEdit()->setText(accountant.username);
        window.passwordEdit()->setText(accountant.password);
        window.fastPace()->setChecked(true);
        // The summary is checked right after this call with no waiting, so startClicked returns
        // only once the run has ended.
        window.startClicked();
        QVERIFY2(window.summaryText()->toPlainText().contains(QStringLiteral("Πελάτες που ολοκληρώθηκαν: 2 από 2")),
            qPrintable(window.summaryText()->toPlainText()));
        // One progress row per ticked client; column 1 holds the name and column 2 the status.
        QCOMPARE(window.progressTable()->rowCount(), 2);
        QCOMPARE(window.progressTable()->item(0, 2)->text(), QStringLiteral("Ολοκληρώθηκε"));
        QCOMPARE(window.progressTable()->item(1, 1)->text(), QStringLiteral("ΚΩΝΣΤΑΝΤΙΝΟΥ ΝΙΚΟΛΑΟΣ"));
        QCOMPARE(window.counterLabel()->text(), QStringLiteral("πελάτης 2 από 2"));
        QVERIFY(!window.stopButton()->isEnabled());

        const QString csv = m_dir.filePath(QStringLiteral("report.csv"));
        const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
        // Each save button takes its file name from the queued dialogs, so a name is queued before
        // each click.
        dialogs.queueSaveFileName(csv);
        window.saveCsvButton()->click();
        dialogs.queueSaveFileName(pdf);
        window.savePdfButton()->click();
        QFile csvFile(csv);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        QVERIFY(csvFile.readAll().contains("045812347"));
        QFile pdfFile(pdf);
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        // A PDF file begins with the bytes "%PDF".
        QVERIFY(pdfFile.read(4) == "%PDF");
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestClientRunWindow)
#include "TestClientRunWindow.moc"
