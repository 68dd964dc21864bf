// Filling, sorting and quick-searching the taxpayer list of an office with 10,000
// clients in Tables/. Goals on the development machine: fill < 300 ms, sort < 50 ms,
// one quick-search key < 5 ms.
#include "base/Dialogs.h"
#include "records/LineFile.h"
#include "records/Scrambler.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerList.h"
#include "records/TaxpayerStore.h"
#include "records/ui/TaxpayerListDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int RecordCount = 10'000;

class SilentDialogs : public Dialogs
{
public:
    void showMessage(const QString &) override { }
    bool confirm(const QString &) override { return false; }
    QString askSaveFileName(const QString &, const QString &, const QString &) override { return QString(); }
    SaveChoice askSaveChanges(const QString &) override { return SaveChoice::Cancel; }
};

QString randomWord(QRandomGenerator &random, const QString &letters, int length)
{
    QString word;
    for (int i = 0; i < length; ++i)
        word.append(letters.at(random.bounded(int(letters.size()))));
    return word;
}

// A working folder with Tables/ holding the records, made once for every benchmark.
class Office
{
public:
    Office()
    {
        QDir::setCurrent(m_dir.path());
        QRandomGenerator random(2026);
        const QString capitals = QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ");
        const QString small = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψωάέήίόύώ");
        // Written directly in the record format: the store's safe replace syncs every
        // file to disk, which would make the set-up take a minute.
        QDir().mkpath(QStringLiteral("Tables"));
        for (int i = 0; i < RecordCount; ++i) {
            const QString afm = QString::number(100000000 + random.bounded(899999999));
            const QStringList fields = {
                afm,
                randomWord(random, capitals, 6 + random.bounded(8)),
                randomWord(random, capitals, 1) + randomWord(random, small, 4 + random.bounded(5)),
                randomWord(random, capitals, 1) + randomWord(random, small, 4 + random.bounded(5)),
                randomWord(random, QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 8),
                randomWord(random, QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"), 10),
            };
            QStringList lines;
            for (const QString &field : fields)
                lines.append(scrambleText(field));
            QFile file(TablesFolder::taxpayerFile(TablesFolder::Name, afm));
            file.open(QIODevice::WriteOnly);
            file.write(LineFile::joinLines(lines));
        }
    }

private:
    QTemporaryDir m_dir;
};

// The windows need an application object; made once, before the office.
void ensureApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_taxpayerlist";
    static char *argv[] = { name, nullptr };
    // Never destroyed: it must outlive every window, also at exit.
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application);
}

void ensureOffice()
{
    ensureApplication();
    static Office office;
}

void BM_FillTaxpayerList(benchmark::State &state)
{
    ensureOffice();
    SilentDialogs dialogs;
    for (auto _ : state) {
        TaxpayerListDialog list(dialogs);
        list.fill();
        benchmark::DoNotOptimize(list.entryCount());
    }
}

void BM_SortTaxpayerList(benchmark::State &state)
{
    ensureOffice();
    SilentDialogs dialogs;
    TaxpayerListDialog list(dialogs);
    list.fill();
    list.show();
    QList<QStringList> unsorted;
    for (int r = 0; r < list.grid().rowCount(); ++r)
        unsorted.append(list.grid().rowTexts(r));
    QRadioButton *choice = state.range(0) == 0 ? list.byNameChoice() : list.byAfmChoice();
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 0; r < unsorted.size(); ++r)
            list.grid().setRowTexts(r, unsorted.at(r));
        QApplication::processEvents();
        state.ResumeTiming();
        choice->click();
    }
    state.SetLabel(state.range(0) == 0 ? "by surname" : "by AFM");
}

void BM_QuickSearchKey(benchmark::State &state)
{
    ensureOffice();
    SilentDialogs dialogs;
    TaxpayerListDialog list(dialogs);
    list.fill();
    list.show();
    // Unsorted, and a text that sorts after every surname: every key walks all rows.
    const QString text = QStringLiteral("ΩΩΩΩΩ");
    qsizetype n = 0;
    for (auto _ : state) {
        list.fastEdit()->setText(text.left(1 + n % text.size()));
        ++n;
    }
    state.SetLabel("whole list walked");
}

void BM_FillCoreOnly(benchmark::State &state)
{
    ensureOffice();
    for (auto _ : state) {
        TextGrid grid;
        TaxpayerList::fill(grid, TaxpayerStore());
        benchmark::DoNotOptimize(grid.rowCount());
    }
}

} // namespace

BENCHMARK(BM_FillTaxpayerList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillCoreOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortTaxpayerList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QuickSearchKey)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
