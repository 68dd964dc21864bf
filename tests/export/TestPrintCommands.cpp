#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "export/print/WorksheetPdf.h"
#include "export/ui/PrintCommands.h"
#include "support/ModalCloser.h"
#include "support/PdfPages.h"
#include "support/QueuedDialogs.h"
#include "support/WorksheetGridFixture.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The worksheet window's print commands: the preview of every page, and the PDF
// whose name comes through the file question, its folder remembered.
class TestPrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        // The user's settings stay untouched.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
    }

    void init()
    {
        m_previous = QDir::currentPath();
        QFile::remove(m_settingsDir.filePath(QStringLiteral("Kerovan/Kerovan26.ini")));
        m_dir.reset(new QTemporaryDir);
        // No taxpayer records where the window looks for them.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_dialogs.reset(new QueuedDialogs);
        m_context.reset(new AppContext(*m_dialogs));
        m_window.reset(new WorksheetWindow(*m_context));
        attachWorksheetCommands(*m_window);
        m_window->setYearTag(QStringLiteral("2026"));
        fillEmptyWorksheet(m_window->worksheet().grid(), 2000);
        m_window->worksheet().grid().setCell(1, 3, QStringLiteral("1.000,00"));
        field("afmEdit")->setText(QStringLiteral("123456789"));
        field("surnameEdit")->setText(QStringLiteral("ΠΑΠΑΣ ΙΩΑΝΝΗΣ"));
    }

    void cleanup()
    {
        m_window.reset();
        QDir::setCurrent(m_previous);
    }

    void pdfGoesWhereTheUserSaysAndItsFolderIsOfferedNextTime()
    {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("clients")));
        const QString chosen = m_dir->filePath(QStringLiteral("clients/papas.pdf"));
        m_dialogs->queueFileName(chosen);
        button("savePdfButton")->click();
        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        QCOMPARE(m_dialogs->fileQuestions.size(), 1);
        const QStringList first = m_dialogs->fileQuestions.first();
        QCOMPARE(first.at(0), QStringLiteral("Αποθήκευση ως PDF"));
        QCOMPARE(QFileInfo(first.at(1)).fileName(), QStringLiteral("123456789_2026.pdf"));
        QCOMPARE(first.at(2), QStringLiteral("PDF (*.pdf)"));

        PdfPages pdf;
        QString error;
        QVERIFY2(pdf.load(chosen, &error), qPrintable(error));
        QVERIFY(pdf.count() >= 5);
        QVERIFY(pdf.texts.first().contains(QStringLiteral("Ανάλυση κάλυψης δαπανών (ανάλωση κεφαλαίου)")));
        QVERIFY(pdf.texts.last().contains(QStringLiteral("ΠΑΠΑΣ ΙΩΑΝΝΗΣ — Α.Φ.Μ. 123456789")));
        QVERIFY(pdf.texts.join(QString()).contains(QStringLiteral("1.000,00")));
        // Said in the status line, with the file's place.
        QCOMPARE(m_window->statusLine()->text(), PrintCommands::pdfWrittenMessage(chosen));
        QVERIFY(m_window->statusLine()->text().contains(QDir::toNativeSeparators(chosen)));

        // Cancelled: the remembered folder is offered, nothing is written or said.
        m_window->showStatus(QString());
        m_dialogs->queueFileName(QString());
        button("savePdfButton")->click();
        QCOMPARE(m_dialogs->fileQuestions.size(), 2);
        QCOMPARE(m_dialogs->fileQuestions.last().at(1),
            QDir(m_dir->filePath(QStringLiteral("clients"))).filePath(QStringLiteral("123456789_2026.pdf")));
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("clients"))).entryList(QDir::Files),
            QStringList { QStringLiteral("papas.pdf") });
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(m_window->statusLine()->text().isEmpty());
    }

    void thePreparerIsAskedRememberedAndOffered()
    {
        // The window's kept values make the appendix.
        m_window->keptValues().keep(2016,
            KeptE1Year { KeptE1Values::AssessmentReportSource, QDateTime(QDate(2024, 3, 12), QTime(10, 22), Qt::UTC),
                { { 3, 18250.40 } }, {} });
        m_dialogs->queueText(QStringLiteral("  Γιάννης Λογιστής "));
        m_dialogs->queueFileName(m_dir->filePath(QStringLiteral("first.pdf")));
        button("savePdfButton")->click();
        QCOMPARE(m_dialogs->textQuestions,
            QStringList {
                QStringLiteral("Ανάλυση κάλυψης δαπανών (ανάλωση κεφαλαίου) | Συντάχθηκε από (ονοματεπώνυμο): | ") });
        PdfPages pdf;
        QString error;
        QVERIFY2(pdf.load(m_dir->filePath(QStringLiteral("first.pdf")), &error), qPrintable(error));
        QVERIFY(pdf.texts.first().contains(QStringLiteral("Γιάννης Λογιστής")));
        QVERIFY(pdf.texts.join(QString()).contains(QStringLiteral("Προέλευση ποσών")));
        QVERIFY(pdf.texts.join(QString()).contains(QStringLiteral("18.250,40")));

        // Offered the next time; a cancel writes nothing and asks for no file.
        m_dialogs->queueText(std::nullopt);
        button("savePdfButton")->click();
        QCOMPARE(m_dialogs->textQuestions.last(),
            QStringLiteral(
                "Ανάλυση κάλυψης δαπανών (ανάλωση κεφαλαίου) | Συντάχθηκε από (ονοματεπώνυμο): | Γιάννης Λογιστής"));
        QCOMPARE(m_dialogs->fileQuestions.size(), 1);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("first.pdf") });
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void aNameWithoutExtensionGetsPdf()
    {
        m_dialogs->queueFileName(m_dir->filePath(QStringLiteral("papas")));
        button("savePdfButton")->click();
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("papas.pdf") });
    }

    void failureIsShownAndTheFolderNotRemembered()
    {
        m_dialogs->queueFileName(m_dir->filePath(QStringLiteral("gone/papas.pdf")));
        button("savePdfButton")->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages.first().startsWith(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου")),
            qPrintable(m_dialogs->messages.first()));
        // Nothing written is said to be.
        QVERIFY(m_window->statusLine()->text().isEmpty());
        m_dialogs->queueFileName(QString());
        button("savePdfButton")->click();
        QVERIFY(!m_dialogs->fileQuestions.last().at(1).contains(QStringLiteral("gone")));
    }

    void anAfmThatIsNoFileNameIsLeftOut()
    {
        field("afmEdit")->setText(QStringLiteral("../1"));
        m_dialogs->queueFileName(QString());
        button("savePdfButton")->click();
        QCOMPARE(QFileInfo(m_dialogs->fileQuestions.first().at(1)).fileName(), QStringLiteral("_2026.pdf"));
        QVERIFY(!m_dialogs->fileQuestions.first().at(1).contains(QStringLiteral("..")));
    }

    void ctrlPShowsAGreekPreviewOfEveryPage()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        int pages = -1;
        QString title;
        QStringList actions;
        ModalCloser closer([&](QWidget *modal) {
            if (auto *preview = modal->findChild<QPrintPreviewWidget *>())
                pages = preview->pageCount();
            title = modal->windowTitle();
            for (QAction *action : modal->findChildren<QAction *>())
                if (!action->text().isEmpty())
                    actions.append(action->text());
            modal->close();
        });
        QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(closer.seen(), 1);
        // The pages of the PDF.
        ReportDetails details;
        details.taxpayer = ExportHeader { QStringLiteral("ΠΑΠΑΣ ΙΩΑΝΝΗΣ"), QStringLiteral("123456789") };
        const QString pdfName = m_dir->filePath(QStringLiteral("same.pdf"));
        QVERIFY(WorksheetPdf::save(m_window->worksheet().grid(), details, pdfName));
        PdfPages pdf;
        QString error;
        QVERIFY2(pdf.load(pdfName, &error), qPrintable(error));
        QCOMPARE(pages, pdf.count());
        QVERIFY2(title.startsWith(QStringLiteral("Προεπισκόπηση εκτύπωσης")), qPrintable(title));
        QVERIFY2(actions.contains(QStringLiteral("Εκτύπωση...")), qPrintable(actions.join(QLatin1Char('|'))));
        QVERIFY2(!actions.contains(QStringLiteral("Print")), qPrintable(actions.join(QLatin1Char('|'))));
        QVERIFY(m_dialogs->messages.isEmpty());

        // The picture button opens the same preview.
        button("printButton")->click();
        QCOMPARE(closer.seen(), 2);
    }

private:
    QLineEdit *field(const char *name) const { return m_window->findChild<QLineEdit *>(QLatin1String(name)); }
    QToolButton *button(const char *name) const { return m_window->findChild<QToolButton *>(QLatin1String(name)); }

    QString m_previous;
    QTemporaryDir m_settingsDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QueuedDialogs> m_dialogs;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<WorksheetWindow> m_window;
};

QTEST_MAIN(TestPrintCommands)
#include "TestPrintCommands.moc"
