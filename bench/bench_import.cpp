// Importing a welder text file into a stored machine
// (MainContent::saveWeldersFromFiles, after the first load has ended): a
// file of n welds into a stored "BZW" machine of n welds, the two sharing
// half (the same machine and seed, weld numbers 1..n stored and n/2+1..3n/2
// imported, so the shared welds are the same lines byte for byte).
//  - the floor: reading the import file, decoding it and splitting it into
//    lines, and writing the merged text once with the same atomic save
//    (WelderFile::writeTextFile, flushed to disk);
//  - the import, wall and CPU time (every thread of the process);
//  - the peak resident size the import adds, against the merged machine's
//    text as the program holds it (UTF-16).
// n runs 2,500, 5,000, 10,000 and 20,000 (the goal's figure is 10,000); each
// import and each floor runs in a fresh child process, a few times, and the
// best of each is shown with the growth between doublings.
//   bench_import [runs] [samples]

#include "app/mainContent.h"
#include "benchStore.h"
#include "benchUtil.h"
#include "model/machineListModel.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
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

struct Figures {
    double floorWallMs = 1e300;
    double floorCpuMs = 1e300;
    double importWallMs = 1e300;
    double importCpuMs = 1e300;
    double peakMb = 1e300;   // resident size added at the import's peak
    double textMb = 0;       // the merged text in memory (UTF-16)
    double fileMb = 0;       // the merged file on disk
};

// One import of n welds into n, in this process; prints the figures.
int measure(int welds, int samples, const QString &work)
{
    const QString importPath = work + QStringLiteral("/import.txt");
    QDir().mkpath(WelderStore::welderFolder());
    Bench::writeMachine(WelderStore::welderFolder(), machine(welds, samples, 1));
    WelderFile::writeTextFile(work + QStringLiteral("/import"),
                              WelderTextGenerator::generate(machine(welds, samples, welds / 2 + 1)),
                              WelderFile::plainExtension());

    MainContent content;
    content.loadFiles();
    content.waitForLoad();
    auto *list = qobject_cast<MachineListModel *>(content.getMachineList());
    if (list->totalCount() != 1 || list->machines().first()->weldCount() != welds)
        return 1;
    const QString name = list->machines().first()->name();

    malloc_trim(0);
    const qint64 rssBeforeKb = Bench::statusKb("VmRSS");
    Bench::resetPeak();
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = Bench::processCpuMs();
    content.saveWeldersFromFiles({QUrl::fromLocalFile(importPath)});
    Figures f;
    f.importCpuMs = Bench::processCpuMs() - cpuStart;
    f.importWallMs = wall.nsecsElapsed() / 1e6;
    f.peakMb = (Bench::statusKb("VmHWM") - rssBeforeKb) / 1024.0;

    const MachinePtr merged = list->find(name);
    if (!merged || merged->weldCount() != welds + welds / 2) {
        std::fprintf(stderr, "the import gave %d welds, not %d\n", merged ? merged->weldCount() : -1,
                     welds + welds / 2);
        return 1;
    }
    f.textMb = merged->text().size() * 2 / 1048576.0;
    f.fileMb = QFileInfo(WelderStore::welderFolder() + u'/' + name + WelderFile::plainExtension()).size()
            / 1048576.0;
    std::printf("%f %f %f %f %f\n", f.importWallMs, f.importCpuMs, f.peakMb, f.textMb, f.fileMb);
    return 0;
}

// The floor of the import above, in a fresh process of its own as the
// import had: the merged text (read beforehand) written once.
int measureFloor(int welds, const QString &work)
{
    const QFileInfo stored = WelderStore::listFiles(WelderStore::welderFolder()).value(0);
    const QString mergedText = WelderFile::readMachineText(stored.filePath());
    QElapsedTimer wall;
    wall.start();
    const double start = Bench::processCpuMs();
    QFile file(work + QStringLiteral("/import.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QString text = QString::fromUtf8(file.readAll());
    const int lines = text.splitRef(u'\n', Qt::SkipEmptyParts).size();
    if (lines != welds + 1 || mergedText.isEmpty()
            || !WelderFile::writeTextFile(work + QStringLiteral("/floor"), mergedText, WelderFile::plainExtension()))
        return 1;
    const double cpuMs = Bench::processCpuMs() - start;
    std::printf("%f %f\n", wall.nsecsElapsed() / 1e6, cpuMs);
    return 0;
}

QList<QByteArray> runChild(const QString &mode, int welds, int samples, const QString &home)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(variable), home);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {mode, QString::number(welds), QString::number(samples), home});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s of %d welds failed: exit %d\n%s", qPrintable(mode), welds, child.exitCode(),
                     child.readAllStandardError().constData());
        return {};
    }
    return child.readAllStandardOutput().trimmed().split(' ');
}

// An import in a fresh process, then its floor in another.
bool runImport(int welds, int samples, Figures &best)
{
    QTemporaryDir home;
    const QList<QByteArray> v = runChild(QStringLiteral("--import"), welds, samples, home.path());
    const QList<QByteArray> floor = runChild(QStringLiteral("--floor"), welds, samples, home.path());
    if (v.size() != 5 || floor.size() != 2)
        return false;
    best.importWallMs = std::min(best.importWallMs, v.value(0).toDouble());
    best.importCpuMs = std::min(best.importCpuMs, v.value(1).toDouble());
    best.peakMb = std::min(best.peakMb, v.value(2).toDouble());
    best.textMb = v.value(3).toDouble();
    best.fileMb = v.value(4).toDouble();
    best.floorWallMs = std::min(best.floorWallMs, floor.value(0).toDouble());
    best.floorCpuMs = std::min(best.floorCpuMs, floor.value(1).toDouble());
    return true;
}

} // namespace
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    const QStringList args = application.arguments().mid(1);
    if (args.value(0) == QLatin1String("--import"))
        return measure(args.value(1).toInt(), args.value(2).toInt(), args.value(3));
    if (args.value(0) == QLatin1String("--floor"))
        return measureFloor(args.value(1).toInt(), args.value(3));

    const int runs = args.value(0, QStringLiteral("2")).toInt();
    const int samples = args.value(1, QStringLiteral("200")).toInt();
    const QVector<int> sizes = {2500, 5000, 10000, 20000};
    QVector<Figures> figures(sizes.size());
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < sizes.size(); ++i) {
            if (!runImport(sizes.at(i), samples, figures[i]))
                return 1;
        }
    }

    std::printf("import of n welds into a machine of n, sharing n/2; %d samples per weld; best of %d runs, "
                "each in a fresh process\n\n", samples, runs);
    std::printf("%7s %9s | %9s %9s | %9s %9s | %11s %11s | %9s %9s | %10s %12s\n", "n", "merged MB", "floor ms",
                "floor CPU", "import ms", "CPU ms", "wall/floor", "CPU/floor", "x prev", "CPU x prev", "peak +MB",
                "text copies");
    for (int i = 0; i < sizes.size(); ++i) {
        const Figures &f = figures.at(i);
        char growth[32] = "-", cpuGrowth[32] = "-";
        if (i > 0) {
            std::snprintf(growth, sizeof growth, "%.2f", f.importWallMs / figures.at(i - 1).importWallMs);
            std::snprintf(cpuGrowth, sizeof cpuGrowth, "%.2f", f.importCpuMs / figures.at(i - 1).importCpuMs);
        }
        std::printf("%7d %9.1f | %9.0f %9.0f | %9.0f %9.0f | %11.2f %11.2f | %9s %9s | %10.0f %12.2f\n",
                    sizes.at(i), f.fileMb, f.floorWallMs, f.floorCpuMs, f.importWallMs, f.importCpuMs,
                    f.importWallMs / f.floorWallMs, f.importCpuMs / f.floorCpuMs, growth, cpuGrowth, f.peakMb,
                    f.peakMb / f.textMb);
    }
    std::printf("\ngoals: n = 10,000 within 2 x the floor; about 2 x per doubling of n; the peak at most two "
                "copies of the merged machine's text (\"text copies\": peak added / the text in memory, "
                "UTF-16)\n");
    return 0;
}
