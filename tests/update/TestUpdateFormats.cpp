/*
 * Tests the update pieces that work without a network: version text comparison, file-list size
 * parsing, progress counting and display text, installer signature checks, service and page
 * addresses, default settings, and the marker file that turns the start-up check off. Each test
 * slot calls static helpers or one UpdateProgress directly and compares the results. The
 * data-driven slots list edge cases as rows, such as empty, truncated, negative and overflowing
 * input. The marker tests change the working folder, because the marker file lives there.
 */
#include "support/InstallerFixtures.h"
#include "update/AutoCheckMarker.h"
#include "update/FileList.h"
#include "update/InstallerSignature.h"
#include "update/MakerPages.h"
#include "update/UpdateProgress.h"
#include "update/UpdateService.h"
#include "update/UpdateSettings.h"
#include "update/VersionCompare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Lets QTest data columns hold an optional 64-bit size, where an empty optional means the list was
// refused.
Q_DECLARE_METATYPE(std::optional<qint64>)

// The update check's pieces that need no network: version comparison, the file
// list, the progress display, signatures, addresses and the auto-check marker.
class TestUpdateFormats : public QObject
{
    Q_OBJECT

private slots:
    // The rows fit an unsigned byte-by-byte comparison in which the answer must sort above the
    // program's own text. A longer answer that starts with the same text is newer, a shorter
    // prefix is not, an empty answer is not, and '<' sorts above '2', so an HTML error page counts
    // as newer.
    void versionComparison_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same version") << QByteArray("2026 (ver 01.01)") << false;
        QTest::newRow("higher version") << QByteArray("2026 (ver 01.02)") << true;
        QTest::newRow("higher year") << QByteArray("2027 (ver 01.01)") << true;
        QTest::newRow("previous year, higher version") << QByteArray("2025 (ver 09.12)") << false;
        QTest::newRow("own text and a line break") << QByteArray("2026 (ver 01.01)\r\n") << true;
        QTest::newRow("prefix of own text") << QByteArray("2026 (ver 01.0") << false;
        QTest::newRow("empty answer") << QByteArray() << false;
        // Byte 0xE9 read as unsigned sorts above '1'; read as signed it would sort below it.
        QTest::newRow("high byte counts unsigned") << QByteArray("2026 (ver 01.0\xe9)") << true;
        QTest::newRow("page of an error") << QByteArray("<html>") << true;
    }

    void versionComparison()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, newer);
        // The second argument is the program's own version text.
        QCOMPARE(VersionCompare::isNewer(answer, QByteArray("2026 (ver 01.01)")), newer);
    }

    // The list holds a count, then that many name and size pairs, separated by <br/>. The result
    // is the sum of the sizes, or empty when the text cannot be trusted.
    void fileList_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<std::optional<qint64>>("size");
        QTest::newRow("two files") << QByteArray("2<br/>Setup.exe<br/>1500<br/>data.txt<br/>2500<br/>")
                                   << std::optional<qint64>(4000);
        QTest::newRow("no separator after the last size")
            << QByteArray("2<br/>a<br/>1500<br/>b<br/>2500") << std::optional<qint64>(4000);
        QTest::newRow("empty list") << QByteArray("0<br/>") << std::optional<qint64>(0);
        QTest::newRow("count alone") << QByteArray("0") << std::optional<qint64>(0);
        // Only the counted pairs are read; whatever follows them is not parsed.
        QTest::newRow("items after the counted ones ignored")
            << QByteArray("1<br/>a<br/>10<br/>b<br/>x<br/>") << std::optional<qint64>(10);
        // Spaces and CR LF around a number are accepted.
        QTest::newRow("spaces and line ends around numbers")
            << QByteArray(" 1 <br/>a<br/> 7\r\n") << std::optional<qint64>(7);
        // Sizes and their sum are 64-bit: 3000000000 + 3000000000 = 6000000000.
        QTest::newRow("beyond 32 bits") << QByteArray("2<br/>a<br/>3000000000<br/>b<br/>3000000000<br/>")
                                        << std::optional<qint64>(6000000000);
        QTest::newRow("first item not a number")
            << QByteArray("two<br/>a<br/>1<br/>b<br/>2<br/>") << std::optional<qint64>();
        QTest::newRow("empty answer") << QByteArray() << std::optional<qint64>();
        QTest::newRow("size not a number") << QByteArray("1<br/>a<br/>big<br/>") << std::optional<qint64>();
        // The count says 3 but only two pairs follow, so the list is refused.
        QTest::newRow("list cut short") << QByteArray("3<br/>a<br/>1<br/>b<br/>2<br/>") << std::optional<qint64>();
        QTest::newRow("huge count, few items") << QByteArray("2000000000<br/>a<br/>1<br/>") << std::optional<qint64>();
        QTest::newRow("negative count") << QByteArray("-1<br/>") << std::optional<qint64>();
        QTest::newRow("negative size") << QByteArray("2<br/>a<br/>5000<br/>b<br/>-4000<br/>")
                                       << std::optional<qint64>();
        // A sum that would not fit in 64 bits is refused rather than wrapped.
        QTest::newRow("sum beyond 64 bits")
            << QByteArray("2<br/>a<br/>9223372036854775807<br/>b<br/>1<br/>") << std::optional<qint64>();
        // The largest accepted total is 92233720368547758, the largest 64-bit value divided by 100
        // and rounded down; the next row goes one past it and is refused.
        QTest::newRow("sum at the largest size")
            << QByteArray("2<br/>a<br/>92233720368547757<br/>b<br/>1<br/>") << std::optional<qint64>(92233720368547758);
        QTest::newRow("sum beyond the largest size")
            << QByteArray("2<br/>a<br/>92233720368547757<br/>b<br/>2<br/>") << std::optional<qint64>();
    }

    void fileList()
    {
        QFETCH(QByteArray, list);
        QFETCH(std::optional<qint64>, size);
        QCOMPARE(FileList::expectedDownloadSize(list), size);
    }

    // Percentages round halves to even, as 0.5 to 0, 1.5 to 2 and 2.5 to 2, and stop at 100 when
    // more than expected arrives.
    void percent_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<int>("value");
        QTest::newRow("nothing yet") << qint64(0) << qint64(4000) << 0;
        QTest::newRow("a quarter") << qint64(1000) << qint64(4000) << 25;
        QTest::newRow("half rounds to even, down") << qint64(1) << qint64(200) << 0; // 0.5
        QTest::newRow("half rounds to even, up") << qint64(3) << qint64(200) << 2; // 1.5
        QTest::newRow("half rounds to even, 2.5") << qint64(5) << qint64(200) << 2; // 2.5
        QTest::newRow("above half rounds up") << qint64(2) << qint64(3) << 67; // 66.67
        QTest::newRow("below half rounds down") << qint64(1) << qint64(3) << 33; // 33.33
        QTest::newRow("all of it") << qint64(4000) << qint64(4000) << 100;
        QTest::newRow("more than expected holds at 100") << qint64(9000) << qint64(4000) << 100;
        // 3000000000 over 6000000000 gives 50 without overflowing.
        QTest::newRow("large download") << qint64(3000000000) << qint64(6000000000) << 50;
    }

    void percent()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, expected);
        QFETCH(int, value);
        QCOMPARE(UpdateProgress::percent(received, expected), value);
    }

    // Counts are grouped in threes with dots, as in 1.234.567.
    void byteCountsHaveGreekThousandsSeparators()
    {
        QCOMPARE(UpdateProgress::formatBytes(0), QStringLiteral("0"));
        QCOMPARE(UpdateProgress::formatBytes(999), QStringLiteral("999"));
        QCOMPARE(UpdateProgress::formatBytes(4000), QStringLiteral("4.000"));
        QCOMPARE(UpdateProgress::formatBytes(1234567), QStringLiteral("1.234.567"));
    }

    // Each workEnded() adds the last work count to the received total and returns a display.
    // Panels are cleared whenever the total exceeds the expected size, and the bar has a value
    // only once an expected size is set.
    void progressDisplayFollowsTheCounters()
    {
        UpdateProgress progress;
        progress.setLastWorkCount(2);
        ProgressDisplay display = progress.workEnded();
        // Nothing expected yet: 2 > 0, so the panels are emptied and the bars never move.
        QVERIFY(display.clearPanels);
        QVERIFY(!display.barValue);

        progress.setExpectedSize(4000);
        // 2 + 998 = 1000 received out of 4000 expected, which gives 25 %.
        progress.setLastWorkCount(998);
        display = progress.workEnded();
        QCOMPARE(progress.received(), qint64(1000));
        QVERIFY(!display.clearPanels);
        QCOMPARE(display.receivedText, QStringLiteral("Παραλήφθησαν 1.000 Bytes"));
        QCOMPARE(display.totalText, QStringLiteral("από σύνολο 4.000 Bytes"));
        QCOMPARE(display.barValue, std::optional<int>(25));

        // 1000 + 3001 = 4001 is more than 4000, so the panels are cleared and the bar stops at
        // 100.
        progress.setLastWorkCount(3001);
        display = progress.workEnded();
        QCOMPARE(progress.received(), qint64(4001));
        QVERIFY(display.clearPanels);
        QCOMPARE(display.barValue, std::optional<int>(100));
    }

    // With an expected size of 0, the bar never gets a value, yet the received text is still
    // written.
    void emptyListNeverMovesTheBars()
    {
        UpdateProgress progress;
        progress.setExpectedSize(*FileList::expectedDownloadSize("0<br/>"));
        for (int request = 0; request < 3; ++request) {
            progress.setLastWorkCount(0);
            const ProgressDisplay display = progress.workEnded();
            QVERIFY(!display.barValue);
            QCOMPARE(display.receivedText, QStringLiteral("Παραλήφθησαν 0 Bytes"));
        }
    }

    void signatures_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<bool>("valid");
        QTest::newRow("as signed") << QString() << true;
        QTest::newRow("one byte of the installer changed") << QStringLiteral("data") << false;
        QTest::newRow("installer cut short") << QStringLiteral("cut") << false;
        QTest::newRow("signature of another key") << QStringLiteral("key") << false;
        QTest::newRow("signature changed") << QStringLiteral("signature") << false;
        QTest::newRow("signature too short") << QStringLiteral("short") << false;
        QTest::newRow("signature missing") << QStringLiteral("missing") << false;
        QTest::newRow("no key built in") << QStringLiteral("nokey") << false;
    }

    // Signs 5000 bytes, one of which differs from the rest, then changes one thing per row before
    // verifying.
    void signatures()
    {
        QFETCH(QString, tamper);
        QFETCH(bool, valid);
        const TestSigningKey key;
        QByteArray data(5000, 'x');
        data[100] = 'y';
        QByteArray signature = key.sign(data);
        QByteArray publicKey = key.publicKey();
        if (tamper == QLatin1String("data"))
            data[4000] = 'z';
        else if (tamper == QLatin1String("cut"))
            data.chop(1);
        else if (tamper == QLatin1String("key"))
            signature = TestSigningKey().sign(data);
        else if (tamper == QLatin1String("signature"))
            signature[10] = char(signature[10] ^ 1);
        else if (tamper == QLatin1String("short"))
            signature.chop(1);
        else if (tamper == QLatin1String("missing"))
            signature.clear();
        else if (tamper == QLatin1String("nokey"))
            publicKey.clear();
        // Any change to the data, the signature or the key makes verification fail.
        QCOMPARE(InstallerSignature::verify(data, signature, publicKey), valid);
    }

    void publicKeyFromHex()
    {
        const QByteArray key = TestSigningKey().publicKey();
        // Hex text is read in either letter case, and a trailing newline is accepted.
        QCOMPARE(InstallerSignature::publicKeyFromHex(key.toHex()), key);
        QCOMPARE(InstallerSignature::publicKeyFromHex(key.toHex().toUpper() + "\n"), key);
        // One byte too few, non-hex digits or empty input each give an empty key.
        QVERIFY(InstallerSignature::publicKeyFromHex(key.toHex().chopped(2)).isEmpty());
        QVERIFY(InstallerSignature::publicKeyFromHex(QByteArray(64, 'g')).isEmpty());
        QVERIFY(InstallerSignature::publicKeyFromHex(QByteArray()).isEmpty());
    }

    void addresses()
    {
        const QString base = QStringLiteral("http://127.0.0.1:8080");
        QCOMPARE(UpdateService::enabledCheck(base).toString(),
            base + QStringLiteral("/versions/KEROVAN2026/enableinternetcheck.php"));
        QCOMPARE(UpdateService::latestVersion(base).toString(),
            base + QStringLiteral("/versions/KEROVAN2026/getkerovanver.php"));
        QCOMPARE(UpdateService::fileList(base).toString(),
            base + QStringLiteral("/versions/KEROVAN2026/httpfilelist.php?cp=*.txt"));
        QCOMPARE(
            UpdateService::installer(base).toString(), base + QStringLiteral("/versions/KEROVAN2026/httpdnld.php"));
        // A trailing slash on the base address does not produce a double slash.
        QCOMPARE(UpdateService::installerSignature(base + QLatin1Char('/')).toString(),
            base + QStringLiteral("/versions/KEROVAN2026/httpdnld.sig"));
        QCOMPARE(MakerPages::promoPage(base).toString(), base + QStringLiteral("/versions/KEROVAN2026/editorial.html"));
        // The help page sits under a different top folder from the versions pages.
        QCOMPARE(MakerPages::helpPage(base).toString(), base + QStringLiteral("/apps_extras/KEROVAN2026/dt_help.html"));
        // The home page is the base address followed by a single slash.
        QCOMPARE(MakerPages::homePage(base).toString(), base + QStringLiteral("/"));
    }

    void defaultTimeoutsAreTenSeconds()
    {
        // forProgram keeps the given address as it is and sets both limits to 10000 ms.
        const UpdateSettings settings = UpdateSettings::forProgram(QStringLiteral("http://127.0.0.1:1"));
        QCOMPARE(settings.timeouts.connectMs, 10000);
        QCOMPARE(settings.timeouts.readMs, 10000);
        QCOMPARE(settings.baseAddress, QStringLiteral("http://127.0.0.1:1"));
    }

    void autoCheckMarkerBothWays()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(!AutoCheckMarker::exists());

        // Turning the start-up check off writes Autocheck26.ini in the working folder.
        QVERIFY(AutoCheckMarker::setStartupCheck(false).ok());
        QVERIFY(AutoCheckMarker::exists());
        QFile marker(QStringLiteral("Autocheck26.ini"));
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QCOMPARE(marker.readAll(), QByteArray("Not OK\r\n"));
        marker.close();

        // Writing again replaces the file.
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("something else");
        marker.close();
        // Writing again replaces whatever the file held with the same fixed text.
        QVERIFY(AutoCheckMarker::setStartupCheck(false).ok());
        QVERIFY(marker.open(QIODevice::ReadOnly));
        QCOMPARE(marker.readAll(), QByteArray("Not OK\r\n"));
        marker.close();

        QVERIFY(AutoCheckMarker::setStartupCheck(true).ok());
        QVERIFY(!AutoCheckMarker::exists());
        // Turning the check on removes the file, and doing so when it is already gone still
        // succeeds.
        QVERIFY(AutoCheckMarker::setStartupCheck(true).ok());
        QVERIFY(!AutoCheckMarker::exists());
        // Goes back to the previous working folder before the temporary folder is removed.
        QVERIFY(QDir::setCurrent(previous));
    }

    void autoCheckMarkerThatCannotBeWritten()
    {
        // A working folder that has gone away refuses the file, even to root.
        const QString previous = QDir::currentPath();
        {
            QTemporaryDir dir;
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("gone")));
            QVERIFY(QDir::setCurrent(dir.filePath(QStringLiteral("gone"))));
            // Removes the folder that is still the working folder, so no file can be created
            // there.
            QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("gone")));
            const Status status = AutoCheckMarker::setStartupCheck(false);
            QVERIFY(!status.ok());
            // The failure message names the marker file, and it is printed if the check fails.
            QVERIFY2(status.message().contains(QStringLiteral("Autocheck26.ini")), qPrintable(status.message()));
            QVERIFY(!AutoCheckMarker::exists());
            // Restores the working folder inside the block, before the temporary folder is
            // deleted.
            QVERIFY(QDir::setCurrent(previous));
        }
    }
};

// Builds a test program with no GUI application object.
QTEST_GUILESS_MAIN(TestUpdateFormats)
#include "TestUpdateFormats.moc"
