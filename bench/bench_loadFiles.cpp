// The first loadFiles on a store of 20 generated machines x 2,000 welds x
// 200 samples, all four welder types, pairs and triples: time, peak memory
// and memory per weld; beside the floor of reading the same bytes and
// splitting them into lines and fields with no model.
//
// The store is made in a temporary folder (XDG_DATA_HOME points there) by
// this program; the measuring runs in a child process of its own, so that
// making the texts does not count in its memory.
//   bench_loadFiles [machines] [welds] [samples]

#include "app/mainContent.h"
#include "benchUtil.h"
#include "device/welderText.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

qint64 maxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reading the bytes and splitting them into lines and fields, nothing else.
qint64 floorSplit(const QStringList &paths)
{
    qint64 fields = 0;
    for (const QString &path : paths) {
        const QString text = QString::fromUtf8(readAll(path));
        for (const QStringRef &line : text.splitRef(u'\n')) {
            for (const QStringRef &section : line.split(QChar(WelderText::RecordSeparator)))
                fields += section.split(u'\t').size();
        }
    }
    return fields;
}

int measure(int expectedMachines, int expectedWelds)
{
    QStringList paths;
    qint64 bytes = 0;
    for (const QFileInfo &file : WelderStore::listFiles(WelderStore::welderFolder())) {
        paths.append(file.filePath());
        bytes += file.size();
    }
    if (paths.size() != expectedMachines)
        return 1;

    floorSplit(paths); // the same warm file cache for both
    qint64 fields = 0;
    QElapsedTimer floorWall;
    floorWall.start();
    const double floorCpu = Bench::bestCpuMs(1, [&] { fields = floorSplit(paths); });
    const double floorWallMs = floorWall.nsecsElapsed() / 1e6;
    const qint64 floorPeakKb = Bench::statusKb("VmHWM");

    MainContent content;
    const qint64 rssBeforeKb = Bench::statusKb("VmRSS");
    QElapsedTimer loadWall;
    loadWall.start();
    const double loadCpu = Bench::bestCpuMs(1, [&] { content.loadFiles(); });
    const double loadWallMs = loadWall.nsecsElapsed() / 1e6;
    const qint64 rssAfterKb = Bench::statusKb("VmRSS");
    const qint64 peakKb = Bench::statusKb("VmHWM");

    int welds = 0;
    for (const QVariant &welder : content.getWelderList())
        welds += welder.toMap().value(QStringLiteral("Welds")).toList().size();
    if (content.getWelderList().size() != expectedMachines || welds != expectedMachines * expectedWelds
            || fields == 0)
        return 1;

    std::printf("store: %d machines, %d welds, %.1f MB of files\n\n", expectedMachines, welds,
                bytes / 1048576.0);
    std::printf("%-34s %10s %10s %12s %14s\n", "", "wall ms", "CPU ms", "peak MB", "KB per weld");
    std::printf("%-34s %10.0f %10.0f %12.0f %14s\n", "floor: read, split lines+fields", floorWallMs,
                floorCpu, floorPeakKb / 1024.0, "-");
    std::printf("%-34s %10.0f %10.0f %12.0f %14.2f\n", "first loadFiles", loadWallMs, loadCpu,
                peakKb / 1024.0, double(rssAfterKb - rssBeforeKb) / welds);
    std::printf("\nloadFiles / floor (CPU): %.1f x; RSS %0.f MB before, %.0f MB after the load; "
                "ru_maxrss %.0f MB\n", loadCpu / floorCpu, rssBeforeKb / 1024.0, rssAfterKb / 1024.0,
                maxRssKb() / 1024.0);
    return 0;
}

void makeStore(int machines, int welds, int samples)
{
    const QStringList types = {"BZW", "ZEVe", "ZEVp", "ZEVx"};
    QDir().mkpath(WelderStore::welderFolder());
    for (int i = 0; i < machines; ++i) {
        WelderTextGenerator::Options o;
        o.welderType = types.at(i % types.size());
        o.welds = welds;
        o.samples = samples;
        o.seed = quint32(1000 + i);
        o.triples = i % 3 == 2;
        o.machineType = QStringLiteral("BENCH %1").arg(i);
        o.machineNr = QString::number(100 + i);
        o.configNr = QStringLiteral("1");
        const QString text = WelderTextGenerator::generate(o);
        WelderFile::writeTextFile(WelderStore::welderFolder() + u'/' + WelderText::welderName(text), text,
                                  WelderFile::plainExtension());
    }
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
    makeStore(machines, welds, samples);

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
