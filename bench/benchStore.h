#pragma once

// The large store the store benchmarks share, and the floor of reading it.

#include "device/welderText.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace Bench {

// Writes a generated machine into `folder` under its welder name.
inline void writeMachine(const QString &folder, const WelderTextGenerator::Options &o)
{
    const QString text = WelderTextGenerator::generate(o);
    WelderFile::writeTextFile(folder + u'/' + WelderText::welderName(text), text, WelderFile::plainExtension());
}

// Writes `machines` generated machines of `welds` welds x `samples` samples
// into `folder`: the four welder types in turn, every third machine with
// triples; with a `project`, the machines share its four construction sites.
inline void makeStore(const QString &folder, int machines, int welds, int samples, quint32 project = 0)
{
    const QStringList types = {"BZW", "ZEVe", "ZEVp", "ZEVx"};
    QDir().mkpath(folder);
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
        o.project = project;
        writeMachine(folder, o);
    }
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The floor of a load: reading the bytes, decoding them and splitting them
// into lines and fields (as references, no string per field), nothing else.
// Returns the number of fields.
// With `kept`, every decoded text is kept there, as a loaded store keeps it.
inline qint64 floorSplit(const QStringList &paths, QStringList *kept = nullptr)
{
    qint64 fields = 0;
    for (const QString &path : paths) {
        const QString text = QString::fromUtf8(readAll(path));
        if (kept)
            kept->append(text);
        for (const QStringRef &line : text.splitRef(u'\n')) {
            for (const QStringRef &section : line.split(QChar(WelderText::RecordSeparator)))
                fields += section.split(u'\t').size();
        }
    }
    return fields;
}

// The machine files of the welder folder.
inline QStringList storePaths(qint64 *bytes = nullptr)
{
    QStringList paths;
    for (const QFileInfo &file : WelderStore::listFiles(WelderStore::welderFolder())) {
        paths.append(file.filePath());
        if (bytes)
            *bytes += file.size();
    }
    return paths;
}

} // namespace Bench
