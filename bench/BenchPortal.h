#pragma once

// What the benchmarks against the local test portal share: the application and the
// portal they run in, and the page loads a run needed.
#include "support/FetchFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace BenchPortal {

// The local portal of the benchmarks of this executable.
inline LocalPortal *portal = nullptr;

// The page loads the portal served since its log was cleared. The three frames of the
// 2005 print page load side by side: they count as one.
inline int pageLoads()
{
    int loads = 0;
    for (const PortalRequest &request : portal->state().requests()) {
        const bool laterFrame
            = request.path.contains(QStringLiteral("_print_part_")) && request.query != QLatin1String("part=1");
        loads += laterFrame ? 0 : 1;
    }
    return loads;
}

// The body of main(): the application with its embedded browser, the local portal
// started, then every benchmark registered.
inline int runBenchmarks(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    LocalPortal localPortal;
    if (!localPortal.start())
        return 1;
    portal = &localPortal;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    portal = nullptr;
    return 0;
}

} // namespace BenchPortal
