// The weld check of every weld of the store of 20 generated machines x
// 2,000 welds x 200 samples (all four welder types, pairs and triples)
// against its first load. Three kinds of fresh processes, run in turn
// (A B C A B C ...):
//  A "--load":    the store loader reads every file as the window's first
//                 load did before the check: CPU of the whole process
//                 (every thread), from the start of the load to its end;
//  B "--checked": the same load with the check worked out on the loader's
//                 threads, each machine right after it is read, as the
//                 window's first load now does;
//  C "--split":   each file read (WelderStore::loadMachine, with the home
//                 list's summary) and then checked, one after the other on
//                 one thread: the CPU of the reading and of the checking
//                 apart, and of the checking by welder type.
// Printed: min and median of each; the check's share of the load, as B
// against A (goal: at most 15 %) and as C's checking against C's reading.
//   bench_check [rounds] [machines] [welds] [samples]

#include "app/checkConfig.h"
#include "benchStore.h"
#include "benchUtil.h"
#include "model/machineCheck.h"
#include "store/storeLoader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The store loader's first load, with or without the check.
int measureLoad(int expectedMachines, bool checked)
{
    const WeldCheck::SetupPtr setup = checked ? CheckConfig::setup(QDateTime::currentDateTime()) : nullptr;
    QVector<MachinePtr> machines;
    const double start = Bench::processCpuMs();
    StoreLoader loader;
    loader.setCheckSetup(setup);
    QEventLoop loop;
    QObject::connect(&loader, &StoreLoader::machineLoaded, [&machines](const MachinePtr &m) { machines.append(m); });
    QObject::connect(&loader, &StoreLoader::finished, &loop, &QEventLoop::quit);
    loader.start(WelderStore::welderFolder());
    if (loader.isRunning())
        loop.exec();
    const double cpu = Bench::processCpuMs() - start;
    if (machines.size() != expectedMachines)
        return 1;
    for (const MachinePtr &machine : qAsConst(machines)) {
        if (checked != machine->hasCheck(setup))
            return 1;
    }
    std::printf("%f\n", cpu);
    return 0;
}

// Each file read, then checked.
int measureSplit(int expectedMachines)
{
    const WeldCheck::SetupPtr setup = CheckConfig::setup(QDateTime::currentDateTime());
    double reading = 0, checking = 0;
    QMap<QString, double> byType;
    int machines = 0, flagged = 0;
    for (const QString &path : Bench::storePaths()) {
        const double start = Bench::threadCpuMs();
        const MachinePtr machine = WelderStore::loadMachine(path);
        if (!machine)
            return 1;
        machine->errorCount();
        const double read = Bench::threadCpuMs();
        const auto check = machine->check(setup);
        const double checked = Bench::threadCpuMs();
        reading += read - start;
        checking += checked - read;
        byType[machine->welderType()] += checked - read;
        flagged += check->counts().critical + check->counts().advisory;
        ++machines;
    }
    if (machines != expectedMachines)
        return 1;
    std::printf("%f %f %f %f %f %f %d\n", reading, checking, byType.value("BZW"), byType.value("ZEVe"),
                byType.value("ZEVp"), byType.value("ZEVx"), flagged);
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
    if (mode == "--load" || mode == "--checked")
        return measureLoad(args.value(1).toInt(), mode == "--checked");
    if (mode == "--split")
        return measureSplit(args.value(1).toInt());

    const int rounds = args.value(0, QStringLiteral("7")).toInt();
    const int machines = args.value(1, QStringLiteral("20")).toInt();
    const int welds = args.value(2, QStringLiteral("2000")).toInt();
    const int samples = args.value(3, QStringLiteral("200")).toInt();
    Bench::makeStore(WelderStore::welderFolder(), machines, welds, samples);
    qint64 bytes = 0;
    Bench::storePaths(&bytes);
    const QString count = QString::number(machines);

    Bench::Series load, checked, share, reading, checking, splitShare;
    Bench::Series byType[4];
    int flagged = 0;
    Bench::runSelf({QStringLiteral("--load"), count}); // the same file cache for all
    for (int i = 0; i < rounds; ++i) {
        const QVector<double> a = Bench::runSelf({QStringLiteral("--load"), count});
        const QVector<double> b = Bench::runSelf({QStringLiteral("--checked"), count});
        const QVector<double> c = Bench::runSelf({QStringLiteral("--split"), count});
        if (a.size() != 1 || b.size() != 1 || c.size() != 7)
            return 1;
        load.values << a.at(0);
        checked.values << b.at(0);
        share.values << 100 * (b.at(0) - a.at(0)) / a.at(0);
        reading.values << c.at(0);
        checking.values << c.at(1);
        splitShare.values << 100 * c.at(1) / c.at(0);
        for (int t = 0; t < 4; ++t)
            byType[t].values << c.at(2 + t);
        flagged = int(c.at(6));
    }
    std::printf("store: %d machines x %d welds x %d samples, %.1f MB of files; %d rounds of three kinds of runs, "
                "in turn, each in a fresh process; welds with a critical or advisory finding: %d\n\n",
                machines, welds, samples, bytes / 1048576.0, rounds, flagged);
    std::printf("%-62s %18s\n", "", "CPU ms min / med");
    std::printf("%-62s %18s\n", "A first load, store loader, without the check", Bench::minMedian(load).constData());
    std::printf("%-62s %18s\n", "B first load, checking each machine on the loader's threads",
                Bench::minMedian(checked).constData());
    std::printf("%-62s %18s\n", "C reading each file (one thread)", Bench::minMedian(reading).constData());
    std::printf("%-62s %18s\n", "C checking it right after (one thread)", Bench::minMedian(checking).constData());
    const char *types[] = {"BZW", "ZEVe", "ZEVp", "ZEVx"};
    for (int t = 0; t < 4; ++t)
        std::printf("  %-60s %18s\n", qPrintable(QStringLiteral("of it %1 (5 machines)").arg(types[t])),
                    Bench::minMedian(byType[t]).constData());
    std::printf("\nB / A, min to min and median to median: %s\n", Bench::ratio(checked, load).constData());
    std::printf("the check's share of the load, (B - A) / A in each round, %% (min / median; goal <= 15): %.1f / %.1f\n",
                share.min(), share.median());
    std::printf("C's checking / C's reading in each run, %% (min / median): %.1f / %.1f\n", splitShare.min(),
                splitShare.median());
    return 0;
}
