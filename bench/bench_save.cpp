// Saving into the store: a generated butt-fusion machine of 2,500 welds x
// 200 samples is stored, then
//  - written again with the bare atomic write (the floor of every save);
//  - written again as a machine file, which first makes sure that the file
//    it replaces still reads as a machine (a file that does not is kept
//    aside);
//  - checked as the merge-and-save road checks a merged text before saving;
//  - imported again with one new weld through the whole import (read, check,
//    merge, check, save, rescan).
// Figures are the best of three runs, CPU time of this thread.
//   bench_save [welds] [samples]

#include "app/mainContent.h"
#include "benchUtil.h"
#include "device/welderText.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    qInstallMessageHandler(quiet);
    const QStringList args = app.arguments();

    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("BZW");
    o.welds = args.size() > 1 ? args.at(1).toInt() : 2500;
    o.samples = args.size() > 2 ? args.at(2).toInt() : 200;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    const QString text = WelderTextGenerator::generate(o);
    WelderTextGenerator::Options next = o;
    next.firstWeldNr = o.welds + 1;
    next.welds = 1;
    const QString incoming = home.filePath(QStringLiteral("next.txt"));
    {
        QFile file(incoming);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(WelderTextGenerator::generate(next).toUtf8());
    }

    MainContent content;
    content.loadFiles();
    if (!content.saveWelderText(text))
        return 1;
    const QString folder = WelderStore::welderFolder();
    const QString name = content.welderNameFromText(text);
    const QString stored = content.findStoredWelderText(name);

    const double bare = Bench::bestCpuMs(3, [&] { WelderFile::writeTextFile(folder + u'/' + name, stored, ".txt"); });
    const double machineFile = Bench::bestCpuMs(3, [&] { WelderStore::writeMachineFile(folder, name, stored.toUtf8()); });
    const double check = Bench::bestCpuMs(3, [&] {
        WelderText::typeConflict(stored, text);
        WelderText::validate(stored);
    });
    // Each run imports the same weld again: the merge finds it stored and
    // the save writes the same text.
    const double import = Bench::bestCpuMs(3, [&] { content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)}); });
    if (content.getReadDataLogMessage() != QLatin1String("Receiving data completed"))
        return 1;

    std::printf("machine: %d welds x %d samples, %.1f MB as UTF-8\n", o.welds, o.samples,
                stored.toUtf8().size() / 1e6);
    std::printf("bare atomic write           %8.1f ms CPU\n", bare);
    std::printf("machine file write          %8.1f ms CPU  (+%.1f ms: the old file read and checked)\n", machineFile,
                machineFile - bare);
    std::printf("check of the merged text    %8.1f ms CPU\n", check);
    std::printf("import of one weld, whole   %8.1f ms CPU  (checks: %.0f %%)\n", import,
                100.0 * (machineFile - bare + check) / import);
    return 0;
}
