// kerovan26-testportal: the local test portal on its own, for the demo and for trying
// the program by hand. It prints the three base addresses and serves until stopped.
#include "records/TaxpayerStore.h"
#include "testportal/LocalPortal.h"
#include "testportal/SampleTaxpayers.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// Flushes after every line because main then blocks in the event loop: a process reading the pipe
// gets the base addresses at once instead of when the buffer fills.
void print(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Writes without a flush, since stderr is not fully buffered in standard C.
void printError(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// Prints the usage to stderr and returns 2, which main passes on as the exit code for any
// malformed option.
int usage()
{
    printError(QStringLiteral(
        "Χρήση: kerovan26-testportal [--portal-port N] [--login-port N] [--newlogin-port N]\n"
        "                            [--bases-file FILE] [--fault NAME]... [--slow TEXT=MS]...\n"
        "                            [--logout-after PAGES] [--clients N]\n"
        "                            [--print-page named-window|new-window|same-window]\n"
        "                            [--write-records TABLES] [--list-taxpayers] [--list-faults]\n"
        "Θύρα 0 (η προεπιλογή): μια ελεύθερη θύρα. --bases-file γράφει PORTAL_BASE=, LOGIN_BASE=,\n"
        "NEWLOGIN_BASE= και UPDATE_BASE= (οι σελίδες του κατασκευαστή, από την πύλη) μόλις η πύλη ακούει. --slow: οι "
        "σελίδες που περιέχουν το TEXT\n"
        "απαντούν μετά από MS χιλιοστά του δευτερολέπτου. --write-records: γράφει στον φάκελο\n"
        "TABLES τις καρτέλες των δοκιμαστικών φορολογουμένων, με το όνομα χρήστη τους και\n"
        "χωρίς κωδικό (τον δείχνει το --list-taxpayers).\n"
        "--logout-after: κάθε σύνδεση λήγει αφού εξυπηρετήσει τόσες σελίδες της εφαρμογής.\n"
        "--clients: ο λογιστής έχει N πελάτες (οι δοκιμαστικοί και επιπλέον πλασματικοί).\n"
        "--print-page: πού ανοίγει η εκτύπωση του Ε1 (έως το 2013): σε παράθυρο με όνομα (η προεπιλογή),\n"
        "σε νέο παράθυρο κάθε φορά, ή στο ίδιο παράθυρο στη θέση της σελίδας του έτους."));
    return 2;
}

// The first arg call fills %1 to %4 with the four strings and the later calls fill %5, %6 and %7;
// firstKey and lastKey need each taxpayer to have at least one return.
void listTaxpayers(const QList<SampleTaxpayer> &taxpayers, const SampleAccountant &a)
{
    print(QStringLiteral("Φορολογούμενοι (ΑΦΜ, όνομα χρήστη, κωδικός, έτη):"));
    for (const SampleTaxpayer &t : taxpayers) {
        print(QStringLiteral("  %1  %2  %3  %4  %5-%6%7")
                  .arg(t.afm, t.username, t.password, t.fullName())
                  .arg(t.returns.firstKey())
                  .arg(t.returns.lastKey())
                  .arg(t.married ? QStringLiteral("  έγγαμος") : QString()));
    }
    print(QStringLiteral("Λογιστής: %1  %2  %3  πελάτες %4")
              .arg(a.username, a.password, a.name, a.clientAfms.join(QLatin1Char(' '))));
}

// The sample taxpayers as the program's taxpayer records, so that the demo's worksheet
// window can pick one and fetch. The records carry no password and no credential store
// is asked: the demo never waits on the user's store nor writes into it; the passwords
// are listed by --list-taxpayers and typed in the window.
bool writeRecords(const QString &folder, const QList<SampleTaxpayer> &taxpayers)
{
    const TaxpayerStore store(folder, PasswordStore::none());
    for (const SampleTaxpayer &t : taxpayers) {
        TaxpayerRecord record;
        record.afm = t.afm;
        record.surname = t.surname;
        record.firstName = t.firstName;
        record.userName = t.username;
        // Stops at the first record that fails to save and reports its message; records saved
        // before it stay in the folder.
        if (const Status saved = store.save(record); !saved) {
            printError(saved.message());
            return false;
        }
    }
    return true;
}

} // namespace

// Reads every option first, then writes the records, configures and starts the portal, prints its
// bases and serves. Exit codes: 0 after --list-faults, 2 for bad options, 1 when writing records,
// starting the portal or writing the bases file fails.
int main(int argc, char *argv[])
{
    // The report PDFs need fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed after the environment variable is set, because the platform plugin is chosen
    // when the application object is built.
    QGuiApplication app(argc, argv);

    QStringList arguments = app.arguments();
    // Drops the program's own name so that only options remain.
    arguments.removeFirst();
    // In the order portal, login, newer login, as start() takes them; 0 asks for a free port.
    quint16 ports[3] = { 0, 0, 0 };
    QString basesFile;
    QList<PortalFault> faults;
    QList<std::pair<QString, int>> slowPages;
    int sessionPages = 0;
    // 0 means --clients was not given, which selects the plain sample set further down.
    int clients = 0;
    QString recordsFolder;
    PrintPageWindow printWindow = PrintPageWindow::Named;
    bool list = false;
    // Options without a value are handled first; every other option takes the next argument as its
    // value.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        if (option == QLatin1String("--list-taxpayers")) {
            list = true;
            continue;
        }
        // Exits at once without starting the portal, so options after it are never read and
        // options before it have no effect.
        if (option == QLatin1String("--list-faults")) {
            for (const PortalFault fault : PortalFaults::all())
                print(PortalFaults::name(fault));
            // The print page's window is a choice of three rather than a fault.
            for (const PrintPageWindow window : PrintPageWindows::all())
                print(QStringLiteral("--print-page ") + PrintPageWindows::name(window));
            return 0;
        }
        // An option with a value that comes last on the line has nothing to read, so it is
        // rejected.
        if (i + 1 >= arguments.size())
            return usage();
        const QString value = arguments.at(++i);
        // Starts true so that options which parse no number pass the check after the chain.
        bool ok = true;
        if (option == QLatin1String("--portal-port"))
            ports[0] = value.toUShort(&ok);
        else if (option == QLatin1String("--login-port"))
            ports[1] = value.toUShort(&ok);
        else if (option == QLatin1String("--newlogin-port"))
            ports[2] = value.toUShort(&ok);
        else if (option == QLatin1String("--bases-file"))
            basesFile = value;
        else if (option == QLatin1String("--write-records"))
            recordsFolder = value;
        else if (option == QLatin1String("--clients")) {
            clients = value.toInt(&ok);
            // Accepts only 1 to 100000, so "--clients 0" is refused even though 0 is the internal
            // default.
            ok = ok && clients > 0 && clients <= 100000;
        } else if (option == QLatin1String("--fault")) {
            const auto fault = PortalFaults::fromName(value);
            if (!fault) {
                // An unknown fault exits with its own message and code 2 rather than printing the
                // usage; the same fault given twice is appended twice.
                printError(QStringLiteral("Άγνωστη δυσλειτουργία: %1 (δείτε --list-faults)").arg(value));
                return 2;
            }
            faults.append(*fault);
        } else if (option == QLatin1String("--print-page")) {
            const auto window = PrintPageWindows::fromName(value);
            if (!window)
                return usage();
            printWindow = *window;
        } else if (option == QLatin1String("--logout-after")) {
            sessionPages = value.toInt(&ok);
            // Only a positive page count is accepted.
            ok = ok && sessionPages > 0;
        } else if (option == QLatin1String("--slow")) {
            const qsizetype equals = value.lastIndexOf(QLatin1Char('='));
            // Splits at the last '=', so the text may contain '=': "a=b=250" slows pages
            // containing "a=b" by 250 ms. With no '=' at all, ms is -1, which leads to usage.
            const int ms = equals < 0 ? -1 : value.mid(equals + 1).toInt(&ok);
            if (!ok || ms < 0)
                return usage();
            slowPages.append({ value.left(equals), ms });
        } else {
            // An unknown option is refused only after its following argument has been consumed as
            // a value.
            return usage();
        }
        if (!ok)
            return usage();
    }

    // The accountant is built from the same count as the taxpayer list, so the accountant's
    // clients and the served taxpayers come from one setting.
    const QList<SampleTaxpayer> taxpayers = clients > 0 ? SampleTaxpayers::withOffice(clients) : SampleTaxpayers::all();
    const SampleAccountant accountant
        = clients > 0 ? SampleTaxpayers::officeAccountant(clients) : SampleTaxpayers::accountant();
    // Records are written before the portal starts; if they fail, the program exits with 1 without
    // serving.
    if (!recordsFolder.isEmpty() && !writeRecords(recordsFolder, taxpayers))
        return 1;

    // All faults, slow pages and limits are applied to the portal before start() is called.
    LocalPortal portal;
    portal.state().setTaxpayers(taxpayers);
    portal.state().setAccountant(accountant);
    for (const PortalFault fault : faults)
        portal.setFault(fault);
    for (const auto &[text, ms] : slowPages)
        portal.setSlowPage(text, ms);
    portal.state().setSessionPageLimit(sessionPages);
    portal.state().setPrintPageWindow(printWindow);
    QString error;
    // On failure start() fills error, which is printed before exiting with 1.
    if (!portal.start(ports[0], ports[1], ports[2], &error)) {
        printError(error);
        return 1;
    }

    print(QStringLiteral("portal-base=%1").arg(portal.portalBase()));
    print(QStringLiteral("login-base=%1").arg(portal.loginBase()));
    print(QStringLiteral("newlogin-base=%1").arg(portal.newLoginBase()));
    // The update base is the portal's own base, since the portal serves those pages.
    print(QStringLiteral("update-base=%1").arg(portal.portalBase()));
    // The taxpayer list comes after the four base lines, so a reader can take the bases from the
    // first lines of output.
    if (list)
        listTaxpayers(taxpayers, accountant);

    if (!basesFile.isEmpty()) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a reader
        // waiting for the file never sees it half written. The file is written only after the
        // portal listens.
        QSaveFile file(basesFile);
        const QByteArray text = "PORTAL_BASE=" + portal.portalBase().toLatin1()
            + "\nLOGIN_BASE=" + portal.loginBase().toLatin1() + "\nNEWLOGIN_BASE=" + portal.newLoginBase().toLatin1()
            + "\nUPDATE_BASE=" + portal.portalBase().toLatin1() + '\n';
        // A failed open, a short write or a failed commit all end the program with 1.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            printError(QStringLiteral("Δεν γράφτηκε το αρχείο %1: %2").arg(basesFile, file.errorString()));
            return 1;
        }
    }
    // Serves until the application is told to quit and returns its exit code.
    return app.exec();
}
