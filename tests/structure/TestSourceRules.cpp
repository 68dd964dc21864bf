// Rules of the source tree that no compiler checks: the year constants are defined
// once, windows are wired through typed members, and folders depend one way.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString SourceRoot = QStringLiteral(KEROVAN_SOURCE_DIR "/src");

QMap<QString, QString> sourceFiles()
{
    QMap<QString, QString> files;
    QDirIterator it(SourceRoot, { QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.in") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(SourceRoot).relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
    return files;
}

// The code without its comments; a year named in a comment is no second definition.
QString withoutComments(QString text)
{
    static const QRegularExpression block(
        QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("//[^\\n]*"));
    return text.remove(block).remove(line);
}

// The folder a file belongs to for the dependency rule: "portal", "portal/browser", "worksheet/ui".
QString folderOf(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() >= 3 && (parts.at(1) == QLatin1String("ui") || parts.at(1) == QLatin1String("browser")))
        return parts.at(0) + QLatin1Char('/') + parts.at(1);
    return parts.at(0);
}

} // namespace

class TestSourceRules : public QObject
{
    Q_OBJECT

private slots:
    void yearConstantsAreDefinedOnce_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("allowedIn");
        const QString definition = QStringLiteral("base/BuildYear.h");
        QTest::newRow("last tax year") << QStringLiteral("2025") << QStringList { definition };
        QTest::newRow("file year") << QStringLiteral("2026") << QStringList { definition };
        QTest::newRow("earliest first year") << QStringLiteral("1991") << QStringList { definition };
        // The portal's route table by year and the pauses in milliseconds are no year constants.
        QTest::newRow("first fetch year")
            << QStringLiteral("2003") << QStringList { definition, QStringLiteral("portal/PortalRoutes.cpp") };
        QTest::newRow("first selectable year")
            << QStringLiteral("2000")
            << QStringList { definition, QStringLiteral("worksheet/WorksheetLayout.cpp"),
                   QStringLiteral("portal/browser/PortalSession.cpp"),
                   QStringLiteral("portal/browser/BrowserDriver.h") };
    }

    void yearConstantsAreDefinedOnce()
    {
        QFETCH(QString, year);
        QFETCH(QStringList, allowedIn);
        // Tables of the law by year keep their years.
        static const QRegularExpression lawTable(
            QStringLiteral("^worksheet/(\\w*Rules|LawTables|ResidencePresumption|TaxedIncome)\\.cpp$"));
        const QRegularExpression literal(QStringLiteral("(?<![0-9A-Za-z_.])%1(?![0-9])").arg(year));
        QStringList offenders;
        const auto files = sourceFiles();
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (allowedIn.contains(it.key()) || lawTable.match(it.key()).hasMatch())
                continue;
            if (literal.match(withoutComments(it.value())).hasMatch())
                offenders << it.key();
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QStringLiteral(", "))));
    }

    void windowsAreNotWiredByObjectName()
    {
        static const QRegularExpression byName(
            QStringLiteral("findChild(ren)?\\s*<[^>]*>\\s*\\(\\s*(QString|QLatin1|\")"));
        QStringList offenders;
        const auto files = sourceFiles();
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (byName.match(it.value()).hasMatch())
                offenders << it.key();
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QStringLiteral(", "))));
    }

    void foldersDependOneWay()
    {
        static const QRegularExpression include(QStringLiteral("#include \"([a-z]+/[^\"]+)\""));
        QMap<QString, QSet<QString>> uses;
        const auto files = sourceFiles();
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString from = folderOf(it.key());
            auto matches = include.globalMatch(it.value());
            while (matches.hasNext()) {
                const QString to = folderOf(matches.next().captured(1));
                if (to != from)
                    uses[from].insert(to);
            }
        }
        // The base folder includes nothing else of ours.
        QVERIFY2(uses.value(QStringLiteral("base")).isEmpty(),
            qPrintable(QStringList(uses.value(QStringLiteral("base")).values()).join(QStringLiteral(", "))));
        // No folder reaches itself again through the others.
        for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
            QSet<QString> seen;
            QStringList todo(it.value().cbegin(), it.value().cend());
            while (!todo.isEmpty()) {
                const QString next = todo.takeLast();
                QVERIFY2(next != it.key(), qPrintable(QStringLiteral("%1 reaches itself").arg(it.key())));
                if (!seen.contains(next)) {
                    seen.insert(next);
                    for (const QString &more : uses.value(next))
                        todo << more;
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSourceRules)
#include "TestSourceRules.moc"
