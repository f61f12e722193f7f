// The welder text core on large butt-fusion machines: validation, merging
// with a text that shares half its welds, and building the welder map;
// beside the floor of reading the same bytes and splitting them into lines
// and fields. With no arguments it runs itself once per size, so that each
// size's peak memory is its own.

#include "benchUtil.h"
#include "device/welderText.h"
#include "model/records.h"
#include "welderTextGenerator.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <QVector>

#include <cstdio>

namespace {

WelderTextGenerator::Options options(int welds, int first)
{
    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("BZW");
    o.welds = welds;
    o.samples = 200;
    o.firstWeldNr = first;
    o.seed = 7;
    return o;
}

// Reading the bytes and splitting them into lines and fields, nothing else.
qint64 floorSplit(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    qint64 fields = 0;
    for (const QStringRef &line : text.splitRef(u'\n')) {
        for (const QStringRef &section : line.split(QChar(WelderText::RecordSeparator)))
            fields += section.split(u'\t').size();
    }
    return fields;
}

int runSize(int welds)
{
    const QString first = WelderTextGenerator::generate(options(welds, 1));
    const QString second = WelderTextGenerator::generate(options(welds, welds / 2 + 1));
    const QByteArray bytes = first.toUtf8();
    const QString stored = WelderText::merge(QString(), first);

    qint64 fields = 0;
    const double floorMs = Bench::bestCpuMs(3, [&] { fields = floorSplit(bytes); });
    QString status;
    const double validateMs = Bench::bestCpuMs(3, [&] { status = WelderText::validate(first); });
    QString merged;
    const double mergeMs = Bench::bestCpuMs(3, [&] { merged = WelderText::merge(stored, second); });
    QVariantList list;
    const double addMs = Bench::bestCpuMs(3, [&] {
        list.clear();
        WelderModel::addWelderToList(list, merged, false);
    });
    if (!WelderText::isSuccess(status) || merged.count(u'\n') != welds + welds / 2 + 1 || fields == 0)
        return 1;

    // Memory of the welder map as the program keeps it, and as it would be
    // with every weld's samples as maps of their own.
    const qint64 peakKb = Bench::statusKb("VmHWM");
    list.clear();
    const qint64 before = Bench::heapInUse();
    QVariantMap welder = WelderModel::parseWelderText(merged);
    const int weldCount = welder.value(QStringLiteral("Welds")).toList().size();
    const qint64 withoutSamples = Bench::heapInUse() - before;
    QVariantList weldMaps = welder.value(QStringLiteral("Welds")).toList();
    welder.remove(QStringLiteral("Welds"));
    for (QVariant &weld : weldMaps) {
        QVariantMap map = weld.toMap();
        map.insert(QStringLiteral("Measurements"), WelderModel::weldMeasurements(welder, map));
        weld = map;
    }
    const qint64 withSamples = Bench::heapInUse() - before;

    std::printf("%7d %9.1f %9.1f %11.1f %9.1f %12.1f %11.1f %10.1f %10.1f %9lld\n",
                welds, bytes.size() / 1048576.0, floorMs, validateMs, mergeMs, addMs,
                withoutSamples / 1024.0 / weldCount, withSamples / 1024.0 / weldCount,
                bytes.size() / 1024.0 / welds, peakKb / 1024);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty())
        return runSize(args.first().toInt());

    std::printf("Butt-fusion machine, 200 samples per weld; times are the best CPU time of 3 runs.\n"
                "KB/weld map: heap per weld of the welder map as kept (no sample maps);\n"
                "+samples: the same with every sample as a map of its own; KB/w text: UTF-8 text per weld.\n"
                "merge: a second text of the same size sharing half its welds.\n\n");
    std::printf("%7s %9s %9s %11s %9s %12s %11s %10s %10s %9s\n", "welds", "text MB", "floor ms",
                "validate ms", "merge ms", "addWelder ms", "KB/weld map", "+samples", "KB/w text", "peak MB");
    std::fflush(stdout);
    for (int welds : {2500, 5000, 10000}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {QString::number(welds)});
        child.waitForFinished(-1);
        if (child.exitCode() != 0)
            return 1;
    }
    return 0;
}
