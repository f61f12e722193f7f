// The program's start up to the home list, as app/main.cpp starts it: the
// application, MainContent, loadFiles() (the store read on its own thread),
// then the interface loaded from qrc:/main.qml, offscreen. Measured: the
// time from the start of main() and from the start of the process to the
// first frame drawn with the page stack shown (the load has ended) and the
// home list's table holding every stored machine as a row.
//  - the large store: 20 machines x 2,000 welds x 200 samples, all four
//    welder types, pairs and triples (the store of bench_loadFiles);
//  - the baseline: an empty store, its first frame with the page stack shown;
//  - the load's floor: reading and splitting the large store's bytes.
// Every start runs in a fresh child process, in turn, a few times; the best
// of each is shown.
//   bench_homeList [runs] [machines] [welds] [samples]

#include "app/mainContent.h"
#include "app/startup.h"
#include "benchStore.h"
#include "benchUtil.h"
#include "model/machineListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLocale>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <time.h>
#include <unistd.h>

namespace {

// Milliseconds since this process was started (the kernel's start time, in
// clock ticks since boot).
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name (which may hold blanks) start at 3.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startS = fields.value(22 - 3).toDouble() / sysconf(_SC_CLK_TCK);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - startS) * 1e3;
}

// One start of the program; prints "<ms since main> <ms since process start>
// <CPU ms of the process>" at the frame.
int measureStart(QElapsedTimer &sinceMain, int argc, char **argv, int machines)
{
    // As app/main.cpp.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QIcon::setThemeName(QStringLiteral("fusora"));

    QSettings settings;
    QTranslator programTranslator, qtBaseTranslator, quickControlsTranslator, quickControls2Translator,
            qtTranslator;
    const QString language = settings.value(QStringLiteral("language"), QString()).toString();
    Startup::installCatalogues(Startup::chooseCatalogues(language, QLocale::system().name()),
                               {&programTranslator, &qtBaseTranslator, &quickControlsTranslator,
                                &quickControls2Translator, &qtTranslator});

    MainContent mainContent;
    mainContent.loadFiles();
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("mainContent"), &mainContent);
    Startup::loadInterface(engine, QUrl(QStringLiteral("qrc:/main.qml")));

    // BENCH_VERBOSE=1: when the steps happen, on stderr.
    const bool verbose = qEnvironmentVariableIsSet("BENCH_VERBOSE");
    const auto note = [&](const char *step) {
        if (verbose)
            std::fprintf(stderr, "%8.1f ms  CPU %7.1f ms (this thread %7.1f)  %s\n", sinceMain.nsecsElapsed() / 1e6,
                         Bench::processCpuMs(), Bench::threadCpuMs(), step);
    };
    note("interface loaded");
    QObject::connect(&mainContent, &MainContent::isInitialLoadingFilesChanged, [&] { note("load ended"); });
    auto *list = qobject_cast<MachineListModel *>(mainContent.getMachineList());
    QObject::connect(list, &MachineListModel::countChanged, [&] {
        if (list->totalCount() == 1 || list->totalCount() == machines)
            note("a machine listed (the first or the last)");
    });
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    auto *stack = window ? window->findChild<QQuickItem *>(QStringLiteral("pageStack")) : nullptr;
    auto *table = window ? window->findChild<QQuickItem *>(QStringLiteral("welderTable")) : nullptr;
    if (!stack || !table)
        return 1;
    double mainMs = -1, processMs = -1, cpuMs = -1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        note("frame");
        if (mainMs < 0 && stack->isVisible() && table->property("rows").toInt() == machines) {
            mainMs = sinceMain.nsecsElapsed() / 1e6;
            processMs = msSinceProcessStart();
            cpuMs = Bench::processCpuMs();
            QCoreApplication::quit();
        }
    }, Qt::DirectConnection);
    QTimer::singleShot(120000, &application, [] { QCoreApplication::exit(2); });
    const int status = application.exec();
    if (status != 0 || mainMs < 0)
        return status ? status : 1;
    std::printf("%.3f %.3f %.3f\n", mainMs, processMs, cpuMs);
    return 0;
}

// The load's floor over the store's files: best wall and CPU time of two runs.
int measureFloor()
{
    const QStringList paths = Bench::storePaths();
    Bench::floorSplit(paths);
    const double ms = Bench::bestMs(2, [&] { Bench::floorSplit(paths); });
    const double cpuMs = Bench::bestCpuMs(2, [&] { Bench::floorSplit(paths); });
    std::printf("%.3f 0 %.3f\n", ms, cpuMs);
    return 0;
}

struct Figure {
    double mainMs = 1e300;
    double processMs = 1e300;
    double cpuMs = 1e300;
};

// Runs this program as `mode` with `dataHome` as the data folder; false when
// the child failed.
bool runChild(const QString &mode, const QString &dataHome, int machines, Figure &best)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(variable), dataHome);
    child.setProcessEnvironment(environment);
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {mode, QString::number(machines)});
    if (!child.waitForFinished(180000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: exit %d\n%s", qPrintable(mode), child.exitCode(),
                     child.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    best.mainMs = std::min(best.mainMs, values.value(0).toDouble());
    best.processMs = std::min(best.processMs, values.value(1).toDouble());
    best.cpuMs = std::min(best.cpuMs, values.value(2).toDouble());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--start" || mode == "--floor") {
        qputenv("FUSORA_NO_VIEWER", "1");
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
        const int machines = argc > 2 ? atoi(argv[2]) : 0;
        if (mode == "--start")
            return measureStart(sinceMain, argc, argv, machines);
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
        QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
        return measureFloor();
    }

    QTemporaryDir large, empty;
    qputenv("XDG_DATA_HOME", large.path().toLocal8Bit());
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    const QStringList args = application.arguments().mid(1);
    const int runs = args.value(0, QStringLiteral("3")).toInt();
    const int machines = args.value(1, QStringLiteral("20")).toInt();
    const int welds = args.value(2, QStringLiteral("2000")).toInt();
    const int samples = args.value(3, QStringLiteral("200")).toInt();
    Bench::makeStore(WelderStore::welderFolder(), machines, welds, samples);
    qint64 bytes = 0;
    Bench::storePaths(&bytes);

    Figure store, baseline, floor;
    for (int i = 0; i < runs; ++i) {
        if (!runChild(QStringLiteral("--start"), large.path(), machines, store)
                || !runChild(QStringLiteral("--start"), empty.path(), 0, baseline)
                || !runChild(QStringLiteral("--floor"), large.path(), machines, floor))
            return 1;
    }

    const double yardstick = baseline.mainMs + floor.mainMs;
    std::printf("store: %d machines x %d welds x %d samples, %.1f MB of files; best of %d fresh starts each\n\n",
                machines, welds, samples, bytes / 1048576.0, runs);
    std::printf("%-46s %14s %16s %12s\n", "first frame listing every machine", "ms from main", "ms from process",
                "CPU ms");
    std::printf("%-46s %14.0f %16.0f %12.0f\n", "empty store (baseline)", baseline.mainMs, baseline.processMs,
                baseline.cpuMs);
    std::printf("%-46s %14.0f %16s %12.0f\n", "load's floor: read + split the bytes", floor.mainMs, "-",
                floor.cpuMs);
    std::printf("%-46s %14.0f %16.0f %12.0f\n", "large store", store.mainMs, store.processMs, store.cpuMs);
    std::printf("\nlarge store from process start: %.0f ms (goal <= 1000 ms)\n", store.processMs);
    std::printf("large store / (empty store + load's floor) = %.0f / %.0f = %.2f x (goal <= 2); in CPU time "
                "%.2f x\n", store.mainMs, yardstick, store.mainMs / yardstick,
                store.cpuMs / (baseline.cpuMs + floor.cpuMs));
    return 0;
}
