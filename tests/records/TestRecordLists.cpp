#include "records/Codepage1253.h"
#include "records/Scrambler.h"
#include "records/TaxpayerList.h"
#include "records/TaxpayerStore.h"
#include "records/WorksheetList.h"
#include "support/ScopedWorkingDirectory.h"
#include "worksheet/TextGrid.h"

#include <QTest>

namespace {

void writeRecord(const QString &fileAfm, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Codepage1253::encode(scrambleText(line)) + "\r\n";
    QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/") + fileAfm + QStringLiteral(".cst"), bytes));
}

QList<QStringList> rows(const TextGrid &grid)
{
    QList<QStringList> result;
    for (int r = 0; r < grid.rowCount(); ++r)
        result.append(grid.rowTexts(r));
    return result;
}

} // namespace

class TestRecordLists : public QObject
{
    Q_OBJECT

private slots:
    void taxpayerListHasOneRowPerRecord()
    {
        ScopedWorkingDirectory dir;
        writeRecord(QStringLiteral("094019245"), { "094019245", "ΒΑΣΙΛΕΙΟΥ", "Μαρία", "Ιωάννης", "user", "secret" });
        writeRecord(QStringLiteral("090000045"), { "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "u", "p" });
        writeRecord(QStringLiteral("100000003"), { "100000003" });
        // Not records: another extension, a folder with the extension.
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/100000003_2026.grd"), "1\r\n1\r\n\r\n"));
        QVERIFY(QDir().mkpath(QStringLiteral("Tables/folder.cst")));

        TextGrid grid;
        QStringList unreadable;
        TaxpayerList::fill(grid, TaxpayerStore(), &unreadable);
        QVERIFY(unreadable.isEmpty());
        QCOMPARE(grid.fixedRows(), 1);
        const QList<QStringList> expected = {
            { "Επώνυμο/ία", "Όνομα", "Πατρώνυμο", "Α.Φ.Μ." },
            { "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "090000045" },
            { "ΒΑΣΙΛΕΙΟΥ", "Μαρία", "Ιωάννης", "094019245" },
            { "", "", "", "100000003" },
        };
        QCOMPARE(rows(grid), expected);
        QCOMPARE(grid.selectedRow(), 1);
    }

    void unreadableRecordIsListedByItsFileAndReported()
    {
#ifndef Q_OS_LINUX
        QSKIP("needs a file that fails to read");
#else
        ScopedWorkingDirectory dir;
        writeRecord(QStringLiteral("090000045"), { "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ" });
        // Opens as a regular file, but reading it fails.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), QStringLiteral("Tables/111111111.cst")));
        // A dangling link is no record.
        QVERIFY(QFile::link(QStringLiteral("/nonexistent"), QStringLiteral("Tables/222222222.cst")));
        TextGrid grid;
        QStringList unreadable;
        TaxpayerList::fill(grid, TaxpayerStore(), &unreadable);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.rowTexts(1), (QStringList { "ΠΑΠΑΔΟΠΟΥΛΟΣ", "", "", "090000045" }));
        QCOMPARE(grid.rowTexts(2), (QStringList { "", "", "", "111111111" }));
        QCOMPARE(unreadable.size(), 1);
        QVERIFY2(unreadable.at(0).contains(QStringLiteral("111111111.cst")), qPrintable(unreadable.at(0)));
#endif
    }

    // A listed name starting with ":" is a file of the folder, never a Qt resource
    // path or a file of the working folder.
    void namesLikeResourcePathsAreReadFromTheFolder()
    {
        ScopedWorkingDirectory dir;
        writeRecord(QStringLiteral(":090000045"), { "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "u", "p" });
        // A decoy of the same name in the working folder.
        QVERIFY(ScopedWorkingDirectory::writeFile(
            QStringLiteral("./:090000045.cst"), Codepage1253::encode(scrambleText(QStringLiteral("ΑΛΛΟΣ"))) + "\r\n"));
        TextGrid grid;
        QStringList unreadable;
        TaxpayerList::fill(grid, TaxpayerStore(), &unreadable);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        QCOMPARE(grid.rowTexts(1), (QStringList { "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "090000045" }));

        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/:111_2026.grd"), "1\r\n1\r\nx\r\n"));
        TextGrid worksheets;
        QCOMPARE(WorksheetList::fill(worksheets, TaxpayerStore(), QStringLiteral("2026")), 1);
        QCOMPARE(worksheets.rowTexts(1), (QStringList { "", "", ":111" }));
    }

    void filesInAFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "Tables"
                               << "090000045.cst"
                               << "Tables/090000045.cst";
        QTest::newRow("name like a resource") << "Tables"
                                              << ":090000045.cst"
                                              << "Tables/:090000045.cst";
        QTest::newRow("folder like a resource") << ":Tables"
                                                << "a.grd"
                                                << "./:Tables/a.grd";
        QTest::newRow("no folder") << ""
                                   << ":a.grd"
                                   << "./:a.grd";
        QTest::newRow("absolute folder") << "/tmp/x/"
                                         << "/a.grd"
                                         << "/tmp/x//a.grd";
    }

    void filesInAFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(TablesFolder::fileIn(folder, name), path);
        QVERIFY(!path.startsWith(u':'));
    }

    void taxpayerListOfAnEmptyOrMissingFolder()
    {
        ScopedWorkingDirectory dir;
        TextGrid grid;
        TaxpayerList::fill(grid, TaxpayerStore());
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.cell(3, 0), QStringLiteral("Α.Φ.Μ."));
    }

    void worksheetListHoldsTheFileYearOnly()
    {
        ScopedWorkingDirectory dir;
        writeRecord(QStringLiteral("090000045"), { "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "Νικόλαος", "u", "p" });
        const QByteArray grid1("1\r\n1\r\nx\r\n");
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2026.grd"), grid1));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2025.grd"), grid1));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/111_2026.grd"), grid1));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/222_x_2026.grd"), grid1));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/333_2026.csv"), grid1));

        TextGrid grid;
        QCOMPARE(WorksheetList::fill(grid, TaxpayerStore(), QStringLiteral("2026")), 3);
        const QList<QStringList> expected = {
            { "Επώνυμο/ία", "Όνομα", "Α.Φ.Μ." },
            { "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος", "090000045" },
            { "", "", "111" },
            { "", "", "222" },
            { "", "", "" },
            { "", "", "" },
            { "", "", "" },
            { "", "", "" },
        };
        QCOMPARE(rows(grid), expected);
        QCOMPARE(grid.selectedRow(), 1);
    }

    void emptyWorksheetListKeepsTwoEmptyRows()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2025.grd"), "1\r\n1\r\nx\r\n"));
        TextGrid grid;
        QCOMPARE(WorksheetList::fill(grid, TaxpayerStore(), QStringLiteral("2026")), 0);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.cell(0, 0), QStringLiteral("Επώνυμο/ία"));
    }

    void namesOfAWorksheetsTaxpayer()
    {
        ScopedWorkingDirectory dir;
        writeRecord(QStringLiteral("090000045"), { "090000045", "ΠΑΠΑΔΟΠΟΥΛΟΣ", "Γιώργος" });
        QString surname = QStringLiteral("old");
        QString firstName = QStringLiteral("old");
        WorksheetList::readTaxpayerNames(TaxpayerStore(), QStringLiteral("090000045"), &surname, &firstName);
        QCOMPARE(surname, QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
        QCOMPARE(firstName, QStringLiteral("Γιώργος"));
        for (const QString &afm : { QString(), QStringLiteral("111"), QStringLiteral("../090000045") }) {
            WorksheetList::readTaxpayerNames(TaxpayerStore(), afm, &surname, &firstName);
            QVERIFY(surname.isEmpty() && firstName.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestRecordLists)
#include "TestRecordLists.moc"
