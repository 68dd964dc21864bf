// What the many-clients window shows and saves: the clients to tick with the quick
// filter, the years asked of each client, the progress lines, «πελάτης k από n», the
// time left, and the summary as text and CSV.
#include "export/ClientRunReport.h"
#include "records/ClientRunProgress.h"
#include "records/ClientSelection.h"
#include "records/ClientYearChoice.h"
#include "records/Codepage1253.h"
#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"

#include <QTest>

namespace {

// Four clients in a fixed order; every ticked list the tests expect comes back in this order,
// whatever order the ticks were made in. All four names hold ΟΥ, and only the first holds ΠΑΠΑ.
ClientSelection sampleSelection()
{
    ClientSelection selection;
    selection.add(QStringLiteral("045812347"), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ"));
    selection.add(QStringLiteral("098765430"), QStringLiteral("ΙΩΑΝΝΙΔΟΥ ΜΑΡΙΑ"));
    selection.add(QStringLiteral("111222336"), QStringLiteral("ΚΩΝΣΤΑΝΤΙΝΟΥ ΝΙΚΟΛΑΟΣ"));
    selection.add(QStringLiteral("123456783"), QStringLiteral("ΔΗΜΗΤΡΙΟΥ ΑΝΝΑ"));
    return selection;
}

// A run over the first three clients of the sample, keyed by that AFM list and the year choice
// "last". The fourth client stays out, so the counter reads «από 3» and the report has three
// client lines.
ClientRunState threeClients()
{
    const QStringList afms { QStringLiteral("045812347"), QStringLiteral("098765430"), QStringLiteral("111222336") };
    return ClientRunState::start(ClientRunState::choiceKey(afms, QStringLiteral("last")), afms);
}

} // namespace

class TestClientRunProgress : public QObject
{
    Q_OBJECT

private slots:
    // All, none and invert work on the clients the filter shows; the filter matches
    // the AFM or the name, without regard to case or accents.
    void tickingWithTheFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("ticked");
        // With no filter all four clients are shown, so tickAll ticks every one of them.
        QTest::newRow("all") << QString() << QStringLiteral("all")
                             << QStringList { QStringLiteral("045812347"), QStringLiteral("098765430"),
                                    QStringLiteral("111222336"), QStringLiteral("123456783") };
        // Each row starts with the first client ticked, so invert with nothing filtered clears it
        // and ticks the other three.
        QTest::newRow("invert from the first")
            << QString() << QStringLiteral("invert")
            << QStringList { QStringLiteral("098765430"), QStringLiteral("111222336"), QStringLiteral("123456783") };
        // «παπα» shows only the first client, the one already ticked; none clears it and leaves
        // nothing ticked.
        QTest::newRow("none of those shown") << QStringLiteral("παπα") << QStringLiteral("none") << QStringList {};
        // The lower case, accented «ού» still matches the capital ΟΥ in all four names, so all
        // four are ticked.
        QTest::newRow("all whose name holds ΟΥ, lower case, accented")
            << QStringLiteral("ού") << QStringLiteral("all")
            << QStringList { QStringLiteral("045812347"), QStringLiteral("098765430"), QStringLiteral("111222336"),
                   QStringLiteral("123456783") };
        // «0987» matches only the second AFM. tickAll ticks it, and the first client stays ticked
        // even though the filter hides it.
        QTest::newRow("by AFM") << QStringLiteral("0987") << QStringLiteral("all")
                                << QStringList { QStringLiteral("045812347"), QStringLiteral("098765430") };
        // «ΙΩΑΝ» shows only the second client, so invert ticks just it. The hidden first client
        // keeps its tick.
        QTest::newRow("invert of those shown")
            << QStringLiteral("ΙΩΑΝ") << QStringLiteral("invert")
            << QStringList { QStringLiteral("045812347"), QStringLiteral("098765430") };
    }

    void tickingWithTheFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, command);
        QFETCH(QStringList, ticked);
        ClientSelection selection = sampleSelection();
        // The tick comes before the filter, so every row also shows what the command leaves on
        // clients the filter hides.
        selection.setTicked(0, true);
        selection.setFilter(filter);
        if (command == QLatin1String("all"))
            selection.tickAll();
        else if (command == QLatin1String("none"))
            selection.tickNone();
        else
            selection.invert();
        QCOMPARE(selection.tickedAfms(), ticked);
    }

    void yearsAskedOfAClient()
    {
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        // A fresh worksheet with the "last year" choice yields the single year 2025.
        QCOMPARE(ClientYearChoice::lastYear().yearsFor(worksheet), (QList<int> { 2025 }));
        // Given years come back newest first and the duplicate 2010 appears once; 2001 is not
        // among the years returned.
        QCOMPARE(ClientYearChoice::years({ 2010, 2001, 2016, 2010 }).yearsFor(worksheet), (QList<int> { 2016, 2010 }));
        // After this call, the "ticked" choice takes the worksheet's ticked years, from 2025 down
        // to 2020.
        worksheet.selectYearsFrom(2020);
        QCOMPARE(ClientYearChoice::ticked().yearsFor(worksheet), (QList<int> { 2025, 2024, 2023, 2022, 2021, 2020 }));
        // text() gives the given years joined by commas with no spaces, or the word "ticked" for
        // that choice.
        QCOMPARE(ClientYearChoice::years({ 2016, 2010 }).text(), QStringLiteral("2016,2010"));
        QCOMPARE(ClientYearChoice::ticked().text(), QStringLiteral("ticked"));
    }

    void progressLinesAndTime()
    {
        ClientRunProgress progress;
        // Before any client has started, the counter already reads client 1 of 3. remainingMs
        // gives -1 while no client has finished, because there is nothing yet to estimate from.
        progress.reset(threeClients());
        QCOMPARE(progress.counterText(), QStringLiteral("πελάτης 1 από 3"));
        QCOMPARE(progress.remainingMs(1000), qint64(-1));
        progress.clientStarted(0);
        // The step text is shown after the year on the running client's line. A client that has
        // not started reads «Σε αναμονή».
        progress.stepChanged(0, 2025, QStringLiteral("Αναμονή του εκκαθαριστικού σημειώματος..."));
        QCOMPARE(progress.statusText(0),
            QStringLiteral("Σε εξέλιξη: έτος 2025 - Αναμονή του εκκαθαριστικού σημειώματος..."));
        QCOMPARE(progress.statusText(1), QStringLiteral("Σε αναμονή"));
        // A finished client is copied out of the state, given its outcome, and handed back through
        // clientFinished.
        ClientRunClient done = progress.state().clients.at(0);
        done.status = ClientRunStatus::Done;
        done.yearsRead = { 2025 };
        progress.clientFinished(0, done);
        QCOMPARE(progress.statusText(0), QStringLiteral("Ολοκληρώθηκε"));
        // The counter follows the index of the started client plus one, so index 1 reads client 2.
        progress.clientStarted(1);
        QCOMPARE(progress.counterText(), QStringLiteral("πελάτης 2 από 3"));
        ClientRunClient failed = progress.state().clients.at(1);
        failed.status = ClientRunStatus::Failed;
        // A failed client's line shows «Απέτυχε:» followed by its reason as given.
        failed.reason = QStringLiteral("Η πύλη δεν δέχτηκε τον Α.Φ.Μ. 098765430.");
        progress.clientFinished(1, failed);
        QCOMPARE(progress.statusText(1), QStringLiteral("Απέτυχε: Η πύλη δεν δέχτηκε τον Α.Φ.Μ. 098765430."));
        // Two clients in 10 s: one left, about 5 s.
        QCOMPARE(progress.remainingMs(10000), qint64(5000));
    }

    // The report: one line per client with the final balance beside the name; a field
    // that holds a semicolon or a quote is quoted; code page 1253, CR LF.
    void reportAsTextAndCsv()
    {
        // The first client is done with two years and a balance, the second has failed with a
        // reason that holds a semicolon and quotes, and the third is left waiting.
        ClientRunState state = threeClients();
        state.clients[0].status = ClientRunStatus::Done;
        state.clients[0].yearsRead = { 2025, 2024 };
        state.clients[0].finalBalance = QStringLiteral("-1.234,56");
        state.clients[1].status = ClientRunStatus::Failed;
        state.clients[1].reason = QStringLiteral("λόγος; με \"εισαγωγικά\"");
        // 75000 ms is shown as 1 minute 15 seconds, that is 75000 / 60000 = 1 with 15000 ms left
        // over.
        state.elapsedMs = 75000;
        // Only the first client has a name, so the third client's name field stays empty in the
        // CSV.
        const ClientRunReport::Names names { { QStringLiteral("045812347"), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ") } };

        const QString summary = ClientRunReport::summary(state);
        QVERIFY(summary.contains(QStringLiteral("Πελάτες που ολοκληρώθηκαν: 1 από 3")));
        QVERIFY(summary.contains(QStringLiteral("Πελάτες που απέτυχαν: 1")));
        // The years read count comes from the one done client's two years, 2025 and 2024.
        QVERIFY(summary.contains(QStringLiteral("Έτη που αντλήθηκαν: 2")));
        QVERIFY(summary.contains(QStringLiteral("Συνολικός χρόνος: 1 λεπ. 15 δευτ.")));

        const QByteArray bytes = ClientRunReport::csv(state, names);
        QVERIFY(bytes.contains("\r\n"));
        // The bytes are decoded back from code page 1253 and split on CR LF. The line at index 1
        // splits into seven fields, and the client lines follow from index 2 in run order.
        const QStringList lines = Codepage1253::decode(bytes).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.at(1).split(QLatin1Char(';')).size(), 7);
        QVERIFY(lines.at(2).startsWith(
            QStringLiteral("045812347;ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ;Ολοκληρώθηκε;2025, 2024;-1.234,56;")));
        // The reason holds a semicolon, so the whole field is quoted and each quote inside it is
        // doubled.
        QVERIFY(lines.at(3).contains(QStringLiteral(";\"λόγος; με \"\"εισαγωγικά\"\"\";")));
        // The third client has no entry in the names, so its name field is empty, and its status
        // stays «Σε αναμονή».
        QVERIFY(lines.at(4).startsWith(QStringLiteral("111222336;;Σε αναμονή;")));
    }
};

QTEST_GUILESS_MAIN(TestClientRunProgress)
#include "TestClientRunProgress.moc"
