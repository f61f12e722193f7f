// fusora-cli against the same work done in-process, to show what the
// process start and the store load cost:
//  1. `welds NAME --result error --json` on one machine of 10,000 welds;
//  2. `report --all --general --out DIR` on the load benchmark's store
//     (20 machines x 2,000 welds x 200 samples, all four welder types).
// Wall and CPU times, best of the runs (the program's run includes writing
// its output to /dev/null; its CPU time is user + system of the child).
//   bench_cli [welds] [machines] [machineWelds] [samples] [runs]

#include "benchStore.h"
#include "benchUtil.h"
#include "device/welderText.h"
#include "model/records.h"
#include "model/weldFilter.h"
#include "model/weldTable.h"
#include "reports/reportWriter.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

const QString Cli = QStringLiteral(FUSORA_CLI);

// One run of the program, its output thrown away; false when it failed.
bool runCli(const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(Cli, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Wall and CPU time (user + system) of the program, best of the runs.
struct Times
{
    double wall = 1e300;
    double cpu = 1e300;
};

Times cliTimes(int runs, const QStringList &arguments, bool &ok)
{
    Times best;
    for (int i = 0; i < runs; ++i) {
        const double cpu = childrenCpuMs();
        QElapsedTimer timer;
        timer.start();
        ok = runCli(arguments) && ok;
        best.wall = std::min(best.wall, timer.nsecsElapsed() / 1e6);
        best.cpu = std::min(best.cpu, childrenCpuMs() - cpu);
    }
    return best;
}

// The same for work in this process (CPU of this thread).
Times inProcessTimes(int runs, const std::function<void()> &work)
{
    Times best;
    for (int i = 0; i < runs; ++i) {
        const double cpu = Bench::threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        work();
        best.wall = std::min(best.wall, timer.nsecsElapsed() / 1e6);
        best.cpu = std::min(best.cpu, Bench::threadCpuMs() - cpu);
    }
    return best;
}

void row(const char *what, const Times &t)
{
    std::printf("  %-42s %10.0f %10.0f\n", what, t.wall, t.cpu);
}

QVariantList loadStore(const QString &folder)
{
    QVariantList welders;
    WelderStore::load(welders, folder, true, QStringList());
    return welders;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FUSORA_NO_VIEWER", "1");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    const QStringList args = app.arguments().mid(1);
    const int welds = args.value(0, QStringLiteral("10000")).toInt();
    const int machines = args.value(1, QStringLiteral("20")).toInt();
    const int machineWelds = args.value(2, QStringLiteral("2000")).toInt();
    const int samples = args.value(3, QStringLiteral("200")).toInt();
    const int runs = args.value(4, QStringLiteral("3")).toInt();
    QTemporaryDir scratch;
    bool ok = true;

    // 1. The weld list of one large machine, filtered.
    const QString big = scratch.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    WelderTextGenerator::Options o;
    o.welds = welds;
    o.samples = 20;
    o.machineType = QStringLiteral("BIG 1");
    o.machineNr = QStringLiteral("1");
    o.configNr = QStringLiteral("1");
    Bench::writeMachine(big, o);
    const QString name = QStringLiteral("BIG 1_1_1");

    const Times start = cliTimes(runs, {QStringLiteral("--version")}, ok);
    const Times cliWelds = cliTimes(runs, {QStringLiteral("welds"), name, QStringLiteral("--result"),
                                         QStringLiteral("error"), QStringLiteral("--json"), QStringLiteral("--store"),
                                         big},
                                  ok);
    int shown = 0;
    const Times load = inProcessTimes(runs, [&] { loadStore(big); });
    const QVariantList loaded = loadStore(big);
    const auto filterAndWrite = [&] {
        const QVariantMap welder = loaded.first().toMap();
        WeldFilter::Criteria criteria;
        criteria.result = WeldFilter::Result::Error;
        criteria.welderType = welder.value(QStringLiteral("welderType")).toString();
        const QVariantList filtered = WeldFilter::filterWelds(welder.value(QStringLiteral("Welds")).toList(),
                                                              criteria);
        shown = filtered.size();
        QJsonDocument(WeldTable::json(filtered, criteria.welderType)).toJson();
    };
    const Times filter = inProcessTimes(runs, filterAndWrite);
    const Times inProcess = inProcessTimes(runs, [&] {
        loadStore(big);
        filterAndWrite();
    });

    std::printf("welds --result error --json, %d welds (%d shown), best of %d\n", welds, shown, runs);
    std::printf("  %-42s %10s %10s\n", "", "wall ms", "CPU ms");
    row("fusora-cli", cliWelds);
    row("same work in-process", inProcess);
    std::printf("  %-42s %10.2f %10.2f\n", "ratio", cliWelds.wall / inProcess.wall, cliWelds.cpu / inProcess.cpu);
    row("  process start (--version)", start);
    row("  store load (in-process)", load);
    row("  filter + JSON (in-process)", filter);

    // 2. Every machine's general report.
    const QString store = scratch.filePath(QStringLiteral("store"));
    Bench::makeStore(store, machines, machineWelds, samples);
    const int reportRuns = 1;
    const Times guiStart = cliTimes(runs, {QStringLiteral("report"), QStringLiteral("--help")}, ok);
    const Times cliReports = cliTimes(reportRuns, {QStringLiteral("report"), QStringLiteral("--all"),
                                                 QStringLiteral("--general"), QStringLiteral("--store"), store,
                                                 QStringLiteral("--out"), scratch.filePath(QStringLiteral("cli"))},
                                    ok);
    const QString out = scratch.filePath(QStringLiteral("in"));
    QDir().mkpath(out);
    const Times storeLoad = inProcessTimes(reportRuns, [&] { loadStore(store); });
    const QVariantList welders = loadStore(store);
    const auto writeReports = [&] {
        for (const QVariant &entry : welders) {
            const QVariantMap welder = entry.toMap();
            ReportWriter::WelderReport report;
            report.welder = welder;
            report.welds = welder.value(QStringLiteral("Welds")).toList();
            ok = ReportWriter::writeWelderTableReport(out + u'/' + WelderModel::welderMapName(welder) + ".pdf",
                                                      report)
                 && ok;
        }
    };
    const Times reports = inProcessTimes(reportRuns, writeReports);
    const Times reportsInProcess = inProcessTimes(reportRuns, [&] {
        loadStore(store);
        writeReports();
    });

    std::printf("\nreport --all --general, %d machines x %d welds x %d samples, %d run\n", machines, machineWelds,
                samples, reportRuns);
    std::printf("  %-42s %10s %10s\n", "", "wall ms", "CPU ms");
    row("fusora-cli", cliReports);
    row("same work in-process", reportsInProcess);
    std::printf("  %-42s %10.2f %10.2f\n", "ratio", cliReports.wall / reportsInProcess.wall,
                cliReports.cpu / reportsInProcess.cpu);
    row("  process start with GUI (report --help)", guiStart);
    row("  store load (in-process)", storeLoad);
    row("  reports (in-process)", reports);
    if (!ok) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    return 0;
}
