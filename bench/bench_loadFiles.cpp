// The first loadFiles on a store of 20 generated machines x 2,000 welds x
// 200 samples, all four welder types, pairs and triples, as the program
// starts it (on the loader's threads) and waited for with waitForLoad():
// CPU time of the whole process (every thread) and wall time, the memory it
// keeps (resident size after minus before) against the bytes on disk.
// Beside it, each in a fresh process as the load is:
//  - the floor: reading every file's bytes into memory that is kept, as the
//    loaded store keeps them, and splitting them into lines and fields;
//  - for reference, the same with one buffer used again for every file
//    (what reading costs when nothing is kept).
// The three run in turn (load, floor, reference, load, ...); min and median
// of each, and the ratios of min to min and median to median.
//   bench_loadFiles [pairs] [machines] [welds] [samples]

#include "app/mainContent.h"
#include "benchStore.h"
#include "benchUtil.h"
#include "model/machineListModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

namespace {

// The load; prints "CPU ms, wall ms, MB kept, MB peak above the start".
int measureLoad(int expectedMachines, int expectedWelds)
{
    MainContent content;
    malloc_trim(0);
    const qint64 rssBeforeKb = Bench::statusKb("VmRSS");
    Bench::resetPeak();
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = Bench::processCpuMs();
    content.loadFiles();
    content.waitForLoad();
    const double cpu = Bench::processCpuMs() - cpuStart;
    const double wallMs = wall.nsecsElapsed() / 1e6;
    const qint64 rssAfterKb = Bench::statusKb("VmRSS");
    const qint64 peakKb = Bench::statusKb("VmHWM");

    auto *list = qobject_cast<MachineListModel *>(content.getMachineList());
    int welds = 0;
    for (const MachinePtr &machine : list->machines())
        welds += machine->weldCount();
    if (list->totalCount() != expectedMachines || welds != expectedMachines * expectedWelds) {
        std::fprintf(stderr, "loaded %d machines, %d welds\n", list->totalCount(), welds);
        return 1;
    }
    std::printf("%f %f %f %f\n", cpu, wallMs, (rssAfterKb - rssBeforeKb) / 1024.0, (peakKb - rssBeforeKb) / 1024.0);
    return 0;
}

// The floor; prints "CPU ms, wall ms".
int measureFloor(bool keep)
{
    const QStringList paths = Bench::storePaths();
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = Bench::processCpuMs();
    QList<QByteArray> kept;
    QByteArray buffer;
    qint64 fields = 0;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        if (keep) {
            kept.append(file.readAll());
            fields += Bench::splitFields(kept.last());
        } else {
            buffer.resize(int(file.size()));
            buffer.resize(int(file.read(buffer.data(), buffer.size())));
            fields += Bench::splitFields(buffer);
        }
    }
    const double cpu = Bench::processCpuMs() - cpuStart;
    if (fields == 0)
        return 1;
    std::printf("%f %f\n", cpu, wall.nsecsElapsed() / 1e6);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const bool child = mode.startsWith("--");
    QTemporaryDir data;
    if (!child)
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    const QStringList args = app.arguments().mid(1);
    if (mode == "--load")
        return measureLoad(args.value(1).toInt(), args.value(2).toInt());
    if (mode == "--floor" || mode == "--reference")
        return measureFloor(mode == "--floor");

    const int pairs = args.value(0, QStringLiteral("7")).toInt();
    const int machines = args.value(1, QStringLiteral("20")).toInt();
    const int welds = args.value(2, QStringLiteral("2000")).toInt();
    const int samples = args.value(3, QStringLiteral("200")).toInt();
    Bench::makeStore(WelderStore::welderFolder(), machines, welds, samples);
    qint64 bytes = 0;
    Bench::storePaths(&bytes);
    const double diskMb = bytes / 1048576.0;

    Bench::Series loadCpu, loadWall, keptMb, peakMb, floorCpu, floorWall, referenceCpu;
    Bench::runSelf({QStringLiteral("--reference")}); // the same file cache for all
    for (int i = 0; i < pairs; ++i) {
        const QVector<double> load = Bench::runSelf(
                {QStringLiteral("--load"), QString::number(machines), QString::number(welds)});
        const QVector<double> floor = Bench::runSelf({QStringLiteral("--floor")});
        const QVector<double> reference = Bench::runSelf({QStringLiteral("--reference")});
        if (load.size() != 4 || floor.size() != 2 || reference.size() != 2)
            return 1;
        loadCpu.values << load.at(0);
        loadWall.values << load.at(1);
        keptMb.values << load.at(2);
        peakMb.values << load.at(3);
        floorCpu.values << floor.at(0);
        floorWall.values << floor.at(1);
        referenceCpu.values << reference.at(0);
    }

    std::printf("store: %d machines x %d welds x %d samples, %.1f MB of files; %d runs of each, in turn, "
                "each in a fresh process\n\n", machines, welds, samples, diskMb, pairs);
    std::printf("%-52s %18s %18s\n", "", "CPU ms min / med", "wall ms min / med");
    std::printf("%-52s %18s %18s\n", "floor: read the bytes (kept), split lines + fields",
                Bench::minMedian(floorCpu).constData(), Bench::minMedian(floorWall).constData());
    std::printf("%-52s %18s\n", "reference: the same into one reused buffer",
                Bench::minMedian(referenceCpu).constData());
    std::printf("%-52s %18s %18s\n", "first loadFiles + waitForLoad", Bench::minMedian(loadCpu).constData(),
                Bench::minMedian(loadWall).constData());
    std::printf("\nload / floor, CPU (min / median): %s (goal <= 2); against the reused buffer: %s\n",
                Bench::ratio(loadCpu, floorCpu).constData(), Bench::ratio(loadCpu, referenceCpu).constData());
    std::printf("memory the load keeps: %.0f MB = %.2f x the files (median; goal <= 1.3); peak %.0f MB above "
                "the start\n", keptMb.median(), keptMb.median() / diskMb, peakMb.median());
    return 0;
}
