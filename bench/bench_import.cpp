// Importing a welder text file into a stored machine
// (MainContent::saveWeldersFromFiles, after the first load has ended): a
// file of n welds into a stored "BZW" machine of n welds, the two sharing
// half (the same machine and seed, weld numbers 1..n stored and n/2+1..3n/2
// imported, so the shared welds are the same lines byte for byte).
//  - the import: CPU time of the process (every thread) and wall time, and
//    the peak resident size it adds against the merged file;
//  - the floor: reading the import file's bytes and splitting them into
//    lines and fields, and writing the merged machine's bytes (made
//    beforehand) once with the same atomic save, flushed to the disk.
// Both run in fresh processes, in turn (import, floor, import, ...), for n
// from 2,500 to 40,000; min and median of each, their ratios, and how the
// import's median grows from one n to the next.
//   bench_import [pairs] [samples]

#include "app/mainContent.h"
#include "benchStore.h"
#include "benchUtil.h"
#include "device/welderBytes.h"
#include "model/machineListModel.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <malloc.h>

namespace {

WelderTextGenerator::Options machine(int welds, int samples, int firstWeldNr)
{
    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("BZW");
    o.welds = welds;
    o.samples = samples;
    o.seed = 77;
    o.firstWeldNr = firstWeldNr;
    o.machineType = QStringLiteral("IMPORT 1");
    o.machineNr = QStringLiteral("500");
    o.configNr = QStringLiteral("1");
    return o;
}

QString storedName()
{
    return WelderText::welderName(WelderTextGenerator::generate(machine(0, 0, 1)));
}

// One import of n welds into n, in this process (its store a copy of
// work/stored.txt); prints "CPU ms, wall ms, peak MB added, merged file MB".
int measureImport(int welds, const QString &work)
{
    const QString folder = WelderStore::welderFolder();
    QDir().mkpath(folder);
    const QString storedFile = folder + u'/' + storedName() + WelderFile::plainExtension();
    QFile::remove(storedFile);
    if (!QFile::copy(work + QStringLiteral("/stored.txt"), storedFile))
        return 1;

    MainContent content;
    content.loadFiles();
    content.waitForLoad();
    auto *list = qobject_cast<MachineListModel *>(content.getMachineList());
    if (list->totalCount() != 1 || list->machines().first()->weldCount() != welds)
        return 1;

    malloc_trim(0);
    const qint64 rssBeforeKb = Bench::statusKb("VmRSS");
    Bench::resetPeak();
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = Bench::processCpuMs();
    content.saveWeldersFromFiles({QUrl::fromLocalFile(work + QStringLiteral("/import.txt"))});
    const double cpu = Bench::processCpuMs() - cpuStart;
    const double wallMs = wall.nsecsElapsed() / 1e6;
    const double peakMb = (Bench::statusKb("VmHWM") - rssBeforeKb) / 1024.0;

    const MachinePtr merged = list->find(storedName());
    if (!merged || merged->weldCount() != welds + welds / 2) {
        std::fprintf(stderr, "the import gave %d welds, not %d\n", merged ? merged->weldCount() : -1,
                     welds + welds / 2);
        return 1;
    }
    std::printf("%f %f %f %f\n", cpu, wallMs, peakMb, QFileInfo(storedFile).size() / 1048576.0);
    return 0;
}

// The floor of that import; prints "CPU ms, wall ms".
int measureFloor(const QString &work)
{
    const QByteArray merged = Bench::readAll(work + QStringLiteral("/merged.txt"));
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = Bench::processCpuMs();
    const QByteArray imported = Bench::readAll(work + QStringLiteral("/import.txt"));
    const qint64 fields = Bench::splitFields(imported);
    QSaveFile file(work + QStringLiteral("/floor.txt"));
    if (fields == 0 || merged.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(merged) != merged.size()
            || !file.commit())
        return 1;
    std::printf("%f %f\n", Bench::processCpuMs() - cpuStart, wall.nsecsElapsed() / 1e6);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    const QStringList args = application.arguments().mid(1);
    if (args.value(0) == QLatin1String("--import"))
        return measureImport(args.value(1).toInt(), args.value(2));
    if (args.value(0) == QLatin1String("--floor"))
        return measureFloor(args.value(2));

    const int pairs = args.value(0, QStringLiteral("5")).toInt();
    const int samples = args.value(1, QStringLiteral("200")).toInt();
    const QVector<int> sizes = {2500, 5000, 10000, 20000, 40000};

    std::printf("import of n welds into a machine of n, sharing n/2; %d samples per weld; %d runs of each, in "
                "turn, each in a fresh process\n\n", samples, pairs);
    std::printf("%6s %9s | %17s | %17s %17s | %11s | %17s %9s\n", "n", "merged MB", "floor CPU ms", "import CPU ms",
                "import wall ms", "x previous", "CPU / floor", "peak +MB");
    Bench::Series previous;
    for (const int n : sizes) {
        QTemporaryDir work, home;
        const QString stored = WelderTextGenerator::generate(machine(n, samples, 1));
        const QString imported = WelderTextGenerator::generate(machine(n, samples, n / 2 + 1));
        WelderFile::writeTextFile(work.filePath(QStringLiteral("stored")), stored, WelderFile::plainExtension());
        WelderFile::writeTextFile(work.filePath(QStringLiteral("import")), imported, WelderFile::plainExtension());
        WelderBytes::Text merged = WelderBytes::merge(WelderBytes::Text::fromString(stored),
                                                      WelderBytes::Text::fromString(imported));
        WelderBytes::removeHeaderTabs(merged);
        WelderFile::writeUtf8File(work.filePath(QStringLiteral("merged")), merged.bytes, WelderFile::plainExtension());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QString::fromLatin1(variable), home.path());
        const QStringList importArgs = {QStringLiteral("--import"), QString::number(n), work.path()};
        const QStringList floorArgs = {QStringLiteral("--floor"), QString::number(n), work.path()};
        Bench::Series importCpu, importWall, floorCpu, peak;
        double fileMb = 0;
        for (int i = 0; i < pairs; ++i) {
            const QVector<double> a = Bench::runSelf(importArgs, environment);
            const QVector<double> b = Bench::runSelf(floorArgs, environment);
            if (a.size() != 4 || b.size() != 2)
                return 1;
            importCpu.values << a.at(0);
            importWall.values << a.at(1);
            peak.values << a.at(2);
            fileMb = a.at(3);
            floorCpu.values << b.at(0);
        }
        const QByteArray growth = previous.values.isEmpty() ? QByteArray("-")
                : QByteArray::number(importCpu.median() / previous.median(), 'f', 2);
        std::printf("%6d %9.1f | %17s | %17s %17s | %11s | %17s %9.0f\n", n, fileMb,
                    Bench::minMedian(floorCpu).constData(), Bench::minMedian(importCpu).constData(),
                    Bench::minMedian(importWall).constData(), growth.constData(),
                    Bench::ratio(importCpu, floorCpu).constData(), peak.median());
        std::fflush(stdout);
        previous = importCpu;
    }
    std::printf("\nCPU times; \"x previous\": the import's median CPU against that of half the welds; ratios: "
                "min / min and median / median.\ngoals: n = 10,000 within 2.5 x the floor; every doubling "
                "within x 2.3\n");
    return 0;
}
