#include "app/ui/WorksheetWindowCommands.h"
#include "app/AppContext.h"
#include "export/ui/ExportCommands.h"
#include "records/Codepage1253.h"
#include "support/QueuedDialogs.h"
#include "support/XlsxSheetReader.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The window's export buttons run the exports with the window's fields and show
// every failure; files are handed to a recording opener instead of a program.
class TestExportCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_previous = QDir::currentPath();
        m_work.reset(new QTemporaryDir);
        m_temp.reset(new QTemporaryDir);
        QVERIFY(QDir::setCurrent(m_work->path()));
        m_dialogs.reset(new QueuedDialogs);
        m_context.reset(new AppContext(*m_dialogs));
        m_window.reset(new WorksheetWindow(*m_context));
        attachWorksheetCommands(*m_window);
        m_window->setYearTag(QStringLiteral("2026"));
        m_opened.clear();
        auto *commands = m_window->findChild<ExportCommands *>();
        QVERIFY(commands);
        commands->setOpener([this](const QString &path) {
            m_opened.append(path);
            return true;
        });
        commands->setWorkbookFolder(m_temp->path());
        field(QStringLiteral("afmEdit"))->setText(QStringLiteral("123456789"));
        field(QStringLiteral("surnameEdit"))->setText(QStringLiteral("ΠΑΠΑΣ ΙΩΑΝΝΗΣ"));
        m_window->worksheet().grid().setCell(1, 3, QStringLiteral("1.000,00"));
    }

    void cleanup()
    {
        m_window.reset();
        QDir::setCurrent(m_previous);
    }

    void csvButtonWritesTablesFileAndOpensIt()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        button(QStringLiteral("exportCsvButton"))->click();
        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("Tables/123456789_2026.csv"));
        QCOMPARE(m_opened, QStringList{path});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.at(0), Codepage1253::encode(QStringLiteral("Υποχρεος : ΠΑΠΑΣ ΙΩΑΝΝΗΣ;;;;Α.Φ.Μ. : 123456789\r")));
        QVERIFY(lines.at(8).startsWith(Codepage1253::encode(QStringLiteral("Εισοδήματα που φορολογήθηκαν;1.000,00;"))));
    }

    void csvFailuresAreShown_data()
    {
        QTest::addColumn<QString>("afm");
        QTest::addColumn<bool>("tablesFolder");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("no Tables folder") << "123456789" << false << "Δεν ήταν δυνατή η δημιουργία του αρχείου";
        QTest::newRow("AFM with a path") << "../1" << true << "Ο Α.Φ.Μ. «../1» δεν μπορεί";
    }

    void csvFailuresAreShown()
    {
        QFETCH(QString, afm);
        QFETCH(bool, tablesFolder);
        QFETCH(QString, messageStart);
        if (tablesFolder)
            QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        field(QStringLiteral("afmEdit"))->setText(afm);
        button(QStringLiteral("exportCsvButton"))->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages.first().startsWith(messageStart), qPrintable(m_dialogs->messages.first()));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 tablesFolder ? QStringList{QStringLiteral("Tables")} : QStringList());
    }

    void workbookButtonOpensATemporaryWorkbook()
    {
        button(QStringLiteral("exportWorkbookButton"))->click();
        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(QFileInfo(m_opened.first()).absolutePath(), QDir(m_temp->path()).absolutePath());
        XlsxSheetReader sheet;
        QString error;
        QVERIFY2(sheet.load(m_opened.first(), &error), qPrintable(error));
        QCOMPARE(sheet.cell(QStringLiteral("A1")).text, QStringLiteral("Υποχρεος : ΠΑΠΑΣ ΙΩΑΝΝΗΣ"));
        QCOMPARE(sheet.cell(QStringLiteral("E1")).text, QStringLiteral("Α.Φ.Μ. : 123456789"));
        QCOMPARE(sheet.cell(QStringLiteral("B7")).number, 1000.0);
        // Nothing in the working folder.
        QVERIFY(QDir::current().isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void workbookFailureIsShown()
    {
        m_window->findChild<ExportCommands *>()->setWorkbookFolder(m_temp->filePath(QStringLiteral("gone")));
        button(QStringLiteral("exportWorkbookButton"))->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(m_dialogs->messages.first().startsWith(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του βιβλίου εργασίας")));
        QVERIFY(m_opened.isEmpty());
    }

private:
    QLineEdit *field(const QString &name) const { return m_window->findChild<QLineEdit *>(name); }
    QToolButton *button(const QString &name) const { return m_window->findChild<QToolButton *>(name); }

    QString m_previous;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<QueuedDialogs> m_dialogs;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<WorksheetWindow> m_window;
    QStringList m_opened;
};

QTEST_MAIN(TestExportCommands)
#include "TestExportCommands.moc"
