// The accountant's many-clients run against the local portal with every page 1 s
// slow, at the fast pace: the time per client-year of five clients of three years each
// beside the single-client batch's time per year of the same three years (goal: within
// 10 %, i.e. the client switch costs less than a page load per client); then fifty
// clients of one year each, with the memory of the program and its browser processes
// after the fifth and after the fiftieth client (goal: within 20 %).
#include "BenchPortal.h"

#include "portal/browser/BatchFetch.h"
#include "portal/browser/ClientsFetch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace FetchFixture;

namespace {

using BenchPortal::portal;
const QList<int> ClientYears { 2016, 2010, 2005 };
double batchPerYearMs = 0;

void resetPortal(int clients)
{
    portal->state().closeAllSessions();
    portal->state().clearLog();
    portal->state().setTaxpayers(SampleTaxpayers::withOffice(clients));
    portal->state().setAccountant(SampleTaxpayers::officeAccountant(clients));
}

// The resident memory of this process and of the browser's helper processes, in kB.
qint64 residentKb()
{
    const auto rssOf = [](const QString &pid) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return qint64(0);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return qint64(0);
    };
    const QString self = QString::number(QCoreApplication::applicationPid());
    qint64 total = rssOf(self);
    // Every process below this one (the browser's zygote and renderers).
    QStringList parents { self };
    for (int depth = 0; depth < 4; ++depth) {
        QStringList children;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!entry.at(0).isDigit() || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && parents.contains(QString::fromLatin1(fields.at(1))))
                children << entry;
        }
        for (const QString &child : children)
            total += rssOf(child);
        parents = children;
    }
    return total;
}

ClientRunRequest requestFor(const QString &tables, const QList<SampleTaxpayer> &clients, const ClientYearChoice &years)
{
    const SampleAccountant accountant = portal->state().accountant();
    ClientRunRequest request;
    request.tablesFolder = tables;
    for (const SampleTaxpayer &client : clients)
        request.afms << client.afm;
    request.years = years;
    request.userName = accountant.username;
    request.password = accountant.password;
    request.extraSeconds = 0;
    return request;
}

void singleClientBatch(benchmark::State &state)
{
    resetPortal(5);
    portal->setSlowPage(QString(), 1000);
    qint64 elapsed = 0;
    for (auto _ : state) {
        portal->state().closeAllSessions();
        Rig rig(*portal, 1.0, 1.0);
        rig.fetch.setPace(FetchPace::Fast);
        BatchFetch batch(rig.fetch);
        FetchRequest request = accountantRequest(SampleTaxpayers::office(1).first().afm, 0);
        request.extraSeconds = 0;
        QElapsedTimer timer;
        timer.start();
        const BatchResult result = batch.run(request, ClientYears);
        elapsed = timer.elapsed();
        if (!result.allRead()) {
            state.SkipWithError(qPrintable(result.summary()));
            return;
        }
    }
    batchPerYearMs = double(elapsed) / double(ClientYears.size());
    state.counters["per_year_ms"] = batchPerYearMs;
}

void fiveClientsRun(benchmark::State &state)
{
    resetPortal(5);
    portal->setSlowPage(QString(), 1000);
    qint64 elapsed = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        ClientsRig rig(*portal, FetchPace::Fast);
        QElapsedTimer timer;
        timer.start();
        const ClientRunOutcome outcome = rig.run.run(requestFor(
            dir.filePath(QStringLiteral("Tables")), SampleTaxpayers::office(5), ClientYearChoice::years(ClientYears)));
        elapsed = timer.elapsed();
        if (!outcome.allRead()) {
            state.SkipWithError("not every client was read");
            return;
        }
    }
    const double perClientYear = double(elapsed) / (5.0 * double(ClientYears.size()));
    state.counters["per_client_year_ms"] = perClientYear;
    state.counters["page_loads"] = BenchPortal::pageLoads();
    if (batchPerYearMs > 0)
        state.counters["ratio_to_batch"] = perClientYear / batchPerYearMs;
}

void fiftyClientsMemory(benchmark::State &state)
{
    resetPortal(50);
    portal->state().clearSlowPages();
    qint64 afterFifth = 0;
    qint64 afterFiftieth = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        ClientsRig rig(*portal, FetchPace::Fast);
        QObject::connect(&rig.run, &ClientsFetch::clientFinished, &rig.run, [&](int index) {
            if (index == 4)
                afterFifth = residentKb();
            if (index == 49)
                afterFiftieth = residentKb();
        });
        const ClientRunOutcome outcome = rig.run.run(requestFor(
            dir.filePath(QStringLiteral("Tables")), SampleTaxpayers::office(50), ClientYearChoice::lastYear()));
        if (!outcome.allRead()) {
            state.SkipWithError("not every client was read");
            return;
        }
    }
    state.counters["rss_after_5_kb"] = double(afterFifth);
    state.counters["rss_after_50_kb"] = double(afterFiftieth);
    if (afterFifth > 0)
        state.counters["growth"] = double(afterFiftieth) / double(afterFifth);
}

} // namespace

BENCHMARK(singleClientBatch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fiveClientsRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fiftyClientsMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char *argv[])
{
    return BenchPortal::runBenchmarks(argc, argv);
}
