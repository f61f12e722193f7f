// Saving into the store: a generated butt-fusion machine of 2,500 welds x
// 200 samples is stored, then
//  - written again with the bare atomic write (the floor of every save);
//  - the machine's lock taken and released, and the stamp of its file read:
//    what every write adds to make sure no other process's save is lost;
//  - written as the store writes a machine (lock, stamp, merge with one new
//    weld against the copy the process holds, check, write);
//  - checked as the merge-and-save road checks a merged text before saving;
//  - imported with one new weld through the whole import (read, check,
//    merge, check, save); each run imports another new weld, so that every
//    run writes the machine.
// Figures are the best of three runs, CPU time of this thread (the lock and
// the stamp: the mean of 1,000).
//   bench_save [welds] [samples]

#include "app/mainContent.h"
#include "benchUtil.h"
#include "device/welderText.h"
#include "model/machineListModel.h"
#include "store/storeWriter.h"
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
    const auto weld = [&o](int nr) {
        WelderTextGenerator::Options next = o;
        next.firstWeldNr = nr;
        next.welds = 1;
        return WelderTextGenerator::generate(next);
    };
    const QString incoming = home.filePath(QStringLiteral("next.txt"));
    const auto writeIncoming = [&](int nr) {
        QFile file(incoming);
        return file.open(QIODevice::WriteOnly) && file.write(weld(nr).toUtf8()) > 0;
    };

    MainContent content;
    content.loadFiles();
    if (!content.saveWelderText(text))
        return 1;
    const QString folder = WelderStore::welderFolder();
    const QString name = content.welderNameFromText(text);
    const QString stored = content.findStoredWelderText(name);
    const QString path = folder + u'/' + name + WelderFile::plainExtension();

    const double bare = Bench::bestCpuMs(3, [&] { WelderFile::writeTextFile(folder + u'/' + name, stored, ".txt"); });
    const double lockMs = Bench::bestCpuMs(3, [&] {
        for (int i = 0; i < 1000; ++i) {
            StoreWriter::MachineLock lock(folder, name);
            lock.lock(0);
        }
    }) / 1000;
    const double stampMs = Bench::bestCpuMs(3, [&] {
        for (int i = 0; i < 1000; ++i)
            WelderStore::stampOf(path);
    }) / 1000;
    auto *machines = qobject_cast<MachineListModel *>(content.getMachineList());
    int nextWeld = o.welds + 1;
    const double storeWrite = Bench::bestCpuMs(3, [&] {
        const StoreWriter::Outcome outcome = StoreWriter::merge(folder, weld(nextWeld++), machines->find(name));
        machines->add(outcome.machine, true);
    });
    const double check = Bench::bestCpuMs(3, [&] {
        WelderText::typeConflict(stored, text);
        WelderText::validate(stored);
    });
    const double import = Bench::bestCpuMs(3, [&] {
        writeIncoming(nextWeld++);
        content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)});
    });
    if (content.getReadDataLogMessage() != QLatin1String("Receiving data completed")
            || machines->find(name)->weldCount() != nextWeld - 1)
        return 1;

    std::printf("machine: %d welds x %d samples, %.1f MB as UTF-8\n", o.welds, o.samples,
                stored.toUtf8().size() / 1e6);
    std::printf("bare atomic write           %8.1f ms CPU\n", bare);
    std::printf("lock taken and released     %8.3f ms CPU\n", lockMs);
    std::printf("stamp of the file           %8.3f ms CPU\n", stampMs);
    std::printf("store write of one weld     %8.1f ms CPU  (lock and stamp: %.2f %%)\n", storeWrite,
                100.0 * (lockMs + stampMs) / storeWrite);
    std::printf("check of the merged text    %8.1f ms CPU\n", check);
    std::printf("import of one weld, whole   %8.1f ms CPU  (lock and stamp: %.2f %%)\n", import,
                100.0 * (lockMs + stampMs) / import);
    return 0;
}
