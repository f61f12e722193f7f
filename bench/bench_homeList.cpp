// The program's start up to the home list, as app/main.cpp starts it: the
// application, MainContent, the interface loaded from qrc:/main.qml,
// offscreen, and loadFiles() (the store read on its own threads) after the
// first frame.
// Measured from the start of the process: the first frame drawn at all, and
// the first frame with the page stack shown (the load has ended) and the
// home list's table holding every stored machine as a row, with the CPU
// time of the whole process up to that frame.
//  - the large store: 20 machines x 2,000 welds x 200 samples, all four
//    welder types, pairs and triples (the store of bench_loadFiles);
//  - the empty start: an empty store, its first frame with the page stack;
//  - the load's floor: reading the large store's bytes (kept) and splitting
//    them into lines and fields.
// Each run in a fresh process, the three in turn; min and median of each.
//   bench_homeList [pairs] [machines] [welds] [samples]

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
// <CPU ms of the process>" at the frame listing the machines, and the ms
// since process start of the first frame.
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
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("mainContent"), &mainContent);
    Startup::loadInterface(engine, QUrl(QStringLiteral("qrc:/main.qml")));
    Startup::afterFirstFrame(engine, &mainContent, [&mainContent] { mainContent.loadFiles(); });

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
    double mainMs = -1, processMs = -1, cpuMs = -1, firstFrameMs = -1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        note("frame");
        if (firstFrameMs < 0)
            firstFrameMs = msSinceProcessStart();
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
    std::printf("%.3f %.3f %.3f %.3f\n", mainMs, processMs, cpuMs, firstFrameMs);
    return 0;
}

// The load's floor over the store's files, as bench_loadFiles has it:
// prints its CPU ms.
int measureFloor()
{
    const QStringList paths = Bench::storePaths();
    const double start = Bench::processCpuMs();
    QList<QByteArray> kept;
    qint64 fields = 0;
    for (const QString &path : paths) {
        kept.append(Bench::readAll(path));
        fields += Bench::splitFields(kept.last());
    }
    if (fields == 0)
        return 1;
    std::printf("0 0 %.3f 0\n", Bench::processCpuMs() - start);
    return 0;
}

// Runs this program as `mode` with `dataHome` as the data folder; false when
// the child failed.
bool runChild(const QString &mode, const QString &dataHome, int machines, QVector<Bench::Series> &figures)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(variable), dataHome);
    const QVector<double> values = Bench::runSelf({mode, QString::number(machines)}, environment);
    if (values.size() != 4)
        return false;
    figures.resize(4);
    for (int i = 0; i < 4; ++i)
        figures[i].values << values.at(i);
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

    QTemporaryDir large, emptyHome;
    qputenv("XDG_DATA_HOME", large.path().toLocal8Bit());
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    const QStringList args = application.arguments().mid(1);
    const int pairs = args.value(0, QStringLiteral("7")).toInt();
    const int machines = args.value(1, QStringLiteral("20")).toInt();
    const int welds = args.value(2, QStringLiteral("2000")).toInt();
    const int samples = args.value(3, QStringLiteral("200")).toInt();
    Bench::makeStore(WelderStore::welderFolder(), machines, welds, samples);
    qint64 bytes = 0;
    Bench::storePaths(&bytes);

    // Figures: ms from main, ms from the process start, CPU ms, first frame.
    QVector<Bench::Series> store, empty, floor;
    for (int i = 0; i < pairs; ++i) {
        if (!runChild(QStringLiteral("--start"), large.path(), machines, store)
                || !runChild(QStringLiteral("--start"), emptyHome.path(), 0, empty)
                || !runChild(QStringLiteral("--floor"), large.path(), machines, floor))
            return 1;
    }

    Bench::Series yardstick;
    for (int i = 0; i < pairs; ++i)
        yardstick.values << empty.at(2).values.at(i) + floor.at(2).values.at(i);
    std::printf("store: %d machines x %d welds x %d samples, %.1f MB of files; %d fresh starts of each, in turn; "
                "min / median\n\n", machines, welds, samples, bytes / 1048576.0, pairs);
    std::printf("%-44s %22s %22s %18s\n", "", "listing frame, ms from", "CPU ms at that frame",
                "first frame, ms");
    std::printf("%-44s %22s %22s %18s\n", "", "process start", "", "from process start");
    std::printf("%-44s %22s %22s %18s\n", "empty store", Bench::minMedian(empty.at(1)).constData(),
                Bench::minMedian(empty.at(2)).constData(), Bench::minMedian(empty.at(3)).constData());
    std::printf("%-44s %22s %22s\n", "load's floor: read (kept) + split the bytes", "",
                Bench::minMedian(floor.at(2)).constData());
    std::printf("%-44s %22s %22s %18s\n", "large store", Bench::minMedian(store.at(1)).constData(),
                Bench::minMedian(store.at(2)).constData(), Bench::minMedian(store.at(3)).constData());
    std::printf("\nCPU: large store / (empty start + floor) = %s (min / median; goal <= 1.5)\n",
                Bench::ratio(store.at(2), yardstick).constData());
    std::printf("listing frame from the process start: median %.0f ms (goal <= 1000 ms)\n", store.at(1).median());
    std::printf("first frame: large store / empty store = %s (goal: within 1.10)\n",
                Bench::ratio(store.at(3), empty.at(3)).constData());
    return 0;
}
