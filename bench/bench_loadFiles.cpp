// The first loadFiles on a store of 20 generated machines x 2,000 welds x
// 200 samples, all four welder types, pairs and triples: started as the
// program starts it (on the loader's thread) and waited for with
// waitForLoad(). Wall time and the CPU time of the whole process (every
// thread), the memory it keeps (resident size after minus before, against
// the bytes on disk) and its peak; beside the floor of reading the same bytes
// and splitting them into lines and fields with no model.
//
// The store is made in a temporary folder (XDG_DATA_HOME points there) by
// this program; the measuring runs in a child process of its own, so that
// making the texts does not count in its memory.
//   bench_loadFiles [machines] [welds] [samples]

#include "app/mainContent.h"
#include "benchStore.h"
#include "benchUtil.h"
#include "model/machineListModel.h"
#include "store/storeLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

namespace {

qint64 minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

int measure(int expectedMachines, int expectedWelds)
{
    qint64 bytes = 0;
    const QStringList paths = Bench::storePaths(&bytes);
    if (paths.size() != expectedMachines)
        return 1;

    Bench::floorSplit(paths); // the same warm file cache for both
    qint64 fields = 0;
    double floorCpu = 1e300, floorWallMs = 1e300;
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer floorWall;
        floorWall.start();
        const double cpuStart = Bench::processCpuMs();
        fields = Bench::floorSplit(paths);
        floorCpu = std::min(floorCpu, Bench::processCpuMs() - cpuStart);
        floorWallMs = std::min(floorWallMs, floorWall.nsecsElapsed() / 1e6);
    }

    // The same, keeping every decoded text: the fresh memory a loaded store
    // has to fill (a reference, not the goal's floor).
    double keptCpu = 0, keptWallMs = 0;
    {
        QStringList kept;
        QElapsedTimer keptWall;
        keptWall.start();
        const double start = Bench::processCpuMs();
        Bench::floorSplit(paths, &kept);
        keptCpu = Bench::processCpuMs() - start;
        keptWallMs = keptWall.nsecsElapsed() / 1e6;
    }

    MainContent content;
    malloc_trim(0);
    const qint64 rssBeforeKb = Bench::statusKb("VmRSS");
    Bench::resetPeak();
    const qint64 faultsBefore = minorFaults();
    QElapsedTimer loadWall;
    loadWall.start();
    const double cpuStart = Bench::processCpuMs();
    content.loadFiles();
    const double startedMs = loadWall.nsecsElapsed() / 1e6;
    content.waitForLoad();
    const double loadCpu = Bench::processCpuMs() - cpuStart;
    const double loadWallMs = loadWall.nsecsElapsed() / 1e6;
    const qint64 faults = minorFaults() - faultsBefore;
    const qint64 rssAfterKb = Bench::statusKb("VmRSS");
    const qint64 peakKb = Bench::statusKb("VmHWM");

    // What was loaded, read from the machines themselves (the welder list
    // would build every weld map and blur the memory figures).
    auto *list = qobject_cast<MachineListModel *>(content.getMachineList());
    int welds = 0;
    for (const MachinePtr &machine : list->machines())
        welds += machine->weldCount();
    if (list->totalCount() != expectedMachines || welds != expectedMachines * expectedWelds || fields == 0
            || content.getIsInitialLoadingFiles()) {
        std::fprintf(stderr, "loaded %d machines, %d welds\n", list->totalCount(), welds);
        return 1;
    }

    // The same files read by one thread alone: the load's own cost without
    // the overhead two threads faulting in memory at once add.
    double oneCpu = 0, oneWallMs = 0;
    {
        StoreLoader loader;
        QElapsedTimer wall;
        wall.start();
        const double start = Bench::processCpuMs();
        loader.start(WelderStore::welderFolder(), 1);
        loader.wait();
        oneCpu = Bench::processCpuMs() - start;
        oneWallMs = wall.nsecsElapsed() / 1e6;
    }

    const double diskMb = bytes / 1048576.0;
    const double keptMb = (rssAfterKb - rssBeforeKb) / 1024.0;
    std::printf("store: %d machines, %d welds, %.1f MB of files\n\n", expectedMachines, welds, diskMb);
    std::printf("%-36s %9s %9s %22s\n", "", "wall ms", "CPU ms", "CPU vs floor (goal)");
    std::printf("%-36s %9.0f %9.0f %22s\n", "floor: read, split lines+fields", floorWallMs, floorCpu, "1.00");
    std::printf("%-36s %9.0f %9.0f %22.2f\n", "  the same, keeping the texts", keptWallMs, keptCpu,
                keptCpu / floorCpu);
    std::printf("%-36s %9.0f %9.0f %15.2f (<= 2)\n", "first loadFiles + waitForLoad", loadWallMs, loadCpu,
                loadCpu / floorCpu);
    std::printf("%-36s %9.1f\n", "  loadFiles() returned after", startedMs);
    std::printf("%-36s %9.0f %9.0f %15.2f (<= 2)\n", "  the same files on one thread", oneWallMs, oneCpu,
                oneCpu / floorCpu);
    std::printf("\nmemory kept by the load (RSS after - before): %.0f MB = %.2f x the %.0f MB on disk "
                "(goal <= 3); %.2f KB per weld\n", keptMb, keptMb / diskMb, diskMb,
                double(rssAfterKb - rssBeforeKb) / welds);
    std::printf("peak RSS during the load: %.0f MB (%.0f MB above the start = %.2f x on disk); "
                "RSS %.0f MB before, %.0f MB after\n", peakKb / 1024.0, (peakKb - rssBeforeKb) / 1024.0,
                (peakKb - rssBeforeKb) / 1024.0 / diskMb, rssBeforeKb / 1024.0, rssAfterKb / 1024.0);
    std::printf("minor page faults during the load: %lld\n", static_cast<long long>(faults));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool child = argc > 1 && qstrcmp(argv[1], "--measure") == 0;
    QTemporaryDir data;
    if (!child)
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QStringList args = app.arguments().mid(1);
    if (child)
        return measure(args.value(1).toInt(), args.value(2).toInt());

    const int machines = args.value(0, QStringLiteral("20")).toInt();
    const int welds = args.value(1, QStringLiteral("2000")).toInt();
    const int samples = args.value(2, QStringLiteral("200")).toInt();
    Bench::makeStore(WelderStore::welderFolder(), machines, welds, samples);

    QProcess measuring;
    measuring.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    measuring.start(app.applicationFilePath(),
                    {QStringLiteral("--measure"), QString::number(machines), QString::number(welds)});
    measuring.waitForFinished(-1);
    if (measuring.exitCode() != 0) {
        std::fprintf(stderr, "the measuring run failed\n");
        return 1;
    }
    return 0;
}
