// fusora-cli against honest floors, each run a fresh process, in
// interleaved pairs (A B A B ...), min and median of CPU time (user +
// system) and of peak resident memory:
//  1. `welds NAME --json` of every weld of a machine of 10,000 welds
//     against the floor of that work (bench_cliFloor --json: read the
//     machine's file, split lines and fields, write the weld values as
//     escaped JSON strings, padded to as many bytes as the command writes),
//     against the same floor in a Qt process (bench_cliFloorQt), and beside
//     the command's own start (`fusora-cli --version`);
//  2. `list` of the load benchmark's store (20 machines x 2,000 welds x 200
//     samples, all four welder types) against the window's first load of
//     the same store (the store loader reading every file into the
//     machines the window keeps), and its peak memory against the store's
//     bytes on disk.
//   bench_cli [welds] [machines] [machineWelds] [samples] [pairs]
// The program's output goes to /dev/null. Each run is started by the floor
// program, so that its peak memory is its own.

#include "benchStore.h"
#include "store/storeLoader.h"
#include "store/welderStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>


namespace {

struct Run
{
    double cpuMs = 0;
    double peakMb = 0;
};

QString reportFile;

// One fresh process, started by the floor program (see there): its CPU time
// and peak resident size; false when it failed.
bool spawn(const QStringList &arguments, Run &run)
{
    QProcess launcher;
    launcher.start(QStringLiteral(FUSORA_CLI_FLOOR), QStringList{QStringLiteral("--run"), reportFile} + arguments);
    if (!launcher.waitForFinished(-1) || launcher.exitCode() != 0)
        return false;
    QFile report(reportFile);
    if (!report.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> figures = report.readAll().trimmed().split(' ');
    if (figures.size() != 3)
        return false;
    run.cpuMs = figures.at(0).toDouble();
    run.peakMb = figures.at(1).toDouble() / 1024.0; // kB on Linux
    return figures.at(2).toInt() == 0;
}

struct Figures
{
    std::vector<double> cpu, peak;
    static double min(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
};

// `rounds` interleaved runs of each command (A B C A B C ...).
bool interleave(int rounds, const std::vector<std::pair<QStringList, Figures *>> &commands)
{
    bool ok = true;
    for (int i = 0; i < rounds; ++i) {
        for (const auto &[arguments, figures] : commands) {
            Run run;
            ok = spawn(arguments, run) && ok;
            figures->cpu.push_back(run.cpuMs);
            figures->peak.push_back(run.peakMb);
        }
    }
    return ok;
}

// `pairs` interleaved runs of a and b.
bool interleave(int pairs, const QStringList &a, const QStringList &b, Figures &fa, Figures &fb)
{
    return interleave(pairs, {{a, &fa}, {b, &fb}});
}

// The number of bytes a command writes to standard output.
qint64 outputBytes(const QStringList &command)
{
    QProcess process;
    qint64 bytes = 0;
    QObject::connect(&process, &QProcess::readyReadStandardOutput,
                     [&process, &bytes] { bytes += process.readAllStandardOutput().size(); });
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return bytes + process.readAllStandardOutput().size();
}

void print(const char *what, const Figures &f)
{
    std::printf("  %-34s %9.0f %9.0f %9.1f %9.1f\n", what, Figures::min(f.cpu), Figures::median(f.cpu),
                Figures::min(f.peak), Figures::median(f.peak));
}

void ratio(const char *what, const Figures &a, const Figures &b)
{
    std::printf("  %-34s %9.2f %9.2f %9.2f %9.2f\n", what, Figures::min(a.cpu) / Figures::min(b.cpu),
                Figures::median(a.cpu) / Figures::median(b.cpu), Figures::min(a.peak) / Figures::min(b.peak),
                Figures::median(a.peak) / Figures::median(b.peak));
}

void heading(const char *title)
{
    std::printf("\n%s\n  %-34s %9s %9s %9s %9s\n", title, "", "CPU min", "median", "peak MB", "median");
}

// The child of the window's load: every file of the store read into
// machines by the store loader, kept as the window's list keeps them.
int windowLoad(const QString &folder)
{
    QVector<MachinePtr> machines;
    StoreLoader loader;
    QEventLoop loop;
    QObject::connect(&loader, &StoreLoader::machineLoaded, [&machines](const MachinePtr &m) { machines.append(m); });
    QObject::connect(&loader, &StoreLoader::finished, &loop, &QEventLoop::quit);
    loader.start(folder);
    if (loader.isRunning())
        loop.exec();
    std::printf("%d machines\n", machines.size());
    return machines.isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--window-load"))
        return windowLoad(args.value(1));
    const int welds = args.value(0, QStringLiteral("10000")).toInt();
    const int machines = args.value(1, QStringLiteral("20")).toInt();
    const int machineWelds = args.value(2, QStringLiteral("2000")).toInt();
    const int samples = args.value(3, QStringLiteral("200")).toInt();
    const int pairs = qMax(5, args.value(4, QStringLiteral("5")).toInt());
    const QString cli = QStringLiteral(FUSORA_CLI);
    const QString floor = QStringLiteral(FUSORA_CLI_FLOOR);
    QTemporaryDir scratch;
    reportFile = scratch.filePath(QStringLiteral("run.txt"));
    bool ok = true;

    // 1. Every weld of one large machine as JSON.
    const QString big = scratch.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    WelderTextGenerator::Options o;
    o.welds = welds;
    o.samples = 20;
    o.machineType = QStringLiteral("BIG 1");
    o.machineNr = QStringLiteral("1");
    o.configNr = QStringLiteral("1");
    Bench::writeMachine(big, o);
    const QString bigFile = big + QStringLiteral("/BIG 1_1_1.txt");
    const QStringList weldsJson = {cli, QStringLiteral("welds"), QStringLiteral("BIG 1_1_1"), QStringLiteral("--json"),
                                   QStringLiteral("--store"), big};
    const qint64 jsonBytes = outputBytes(weldsJson);
    ok = jsonBytes > 0 && ok;
    const QStringList floorArguments = {QStringLiteral("--json"), QString::number(jsonBytes), bigFile};
    Figures json, jsonFloor, jsonFloorQt, start;
    ok = interleave(pairs, {{weldsJson, &json},
                            {QStringList{floor} + floorArguments, &jsonFloor},
                            {QStringList{QStringLiteral(FUSORA_CLI_FLOOR_QT)} + floorArguments, &jsonFloorQt},
                            {{cli, QStringLiteral("--version")}, &start}})
         && ok;
    std::printf("welds --json, %d welds x 20 samples (%.1f MB, %.1f MB of JSON), %d rounds", welds,
                QFileInfo(bigFile).size() / 1e6, jsonBytes / 1e6, pairs);
    heading("");
    print("fusora-cli welds --json", json);
    print("floor: read, split, write JSON", jsonFloor);
    print("the same floor in a Qt process", jsonFloorQt);
    print("fusora-cli --version (its start)", start);
    ratio("ratio to the floor (goal: CPU <= 2)", json, jsonFloor);
    ratio("ratio to the Qt floor", json, jsonFloorQt);

    // 2. The list of the large store.
    const QString store = scratch.filePath(QStringLiteral("store"));
    Bench::makeStore(store, machines, machineWelds, samples);
    WelderStore::setWelderFolder(store);
    qint64 storeBytes = 0;
    const QStringList paths = Bench::storePaths(&storeBytes);
    Figures list, load, storeFloor;
    ok = interleave(pairs, {cli, QStringLiteral("list"), QStringLiteral("--store"), store},
                    {app.applicationFilePath(), QStringLiteral("--window-load"), store}, list, load)
         && ok;
    Figures unused;
    ok = interleave(pairs, QStringList{floor} + paths, QStringList{floor} + paths, storeFloor, unused) && ok;
    std::printf("\nlist, %d machines x %d welds x %d samples (%.1f MB on disk), %d pairs", machines, machineWelds,
                samples, storeBytes / 1e6, pairs);
    heading("");
    print("fusora-cli list", list);
    print("the window's load (store loader)", load);
    print("floor: read + split every file", storeFloor);
    ratio("list / window's load (goal: CPU <= 2)", list, load);
    ratio("list / floor", list, storeFloor);
    std::printf("  %-34s %9.2f %9.2f   (goal: <= 1.5)\n", "list peak memory / bytes on disk",
                Figures::min(list.peak) * 1024 * 1024 / storeBytes,
                Figures::median(list.peak) * 1024 * 1024 / storeBytes);
    if (!ok) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    return 0;
}
