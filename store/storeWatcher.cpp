#include "store/storeWatcher.h"

#include "store/storeLog.h"
#include "store/welderStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

StoreWatcher::StoreWatcher(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<MachinePtr>();
    quietTimer.setSingleShot(true);
    connect(&quietTimer, &QTimer::timeout, this, &StoreWatcher::scan);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &StoreWatcher::changed);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &StoreWatcher::changed);
}

StoreWatcher::~StoreWatcher()
{
    if (reader) {
        reader->wait();
        delete reader;
    }
}

void StoreWatcher::start(const QString &welderFolder, const QVector<MachinePtr> &machines)
{
    folder = QFileInfo(welderFolder).absoluteFilePath();
    known.clear();
    for (const MachinePtr &machine : machines) {
        if (machine && !machine->source().path.isEmpty())
            known.insert(machine->source().path, {machine->source(), machine->name()});
    }
    watchFolder();
    // What changed between the load and now.
    changed();
}

void StoreWatcher::noteFile(const Machine::Source &source, const QString &welderName)
{
    if (!source.path.isEmpty())
        known.insert(source.path, {source, welderName});
}

void StoreWatcher::noteRemoved(const QString &path)
{
    known.remove(QFileInfo(path).absoluteFilePath());
}

void StoreWatcher::changed()
{
    if (!burst.isValid())
        burst.start();
    quietTimer.start(burst.elapsed() >= longestDelay ? 0 : quietDelay);
}

// The folder, or while it is missing the nearest folder above it, so that
// its creation is seen.
void StoreWatcher::watchFolder()
{
    QString target = folder;
    while (!QFileInfo(target).isDir() && target != QDir::rootPath() && !target.isEmpty())
        target = QFileInfo(target).path();
    const QStringList watched = watcher.directories();
    if (watched == QStringList{target})
        return;
    if (!watched.isEmpty())
        watcher.removePaths(watched);
    if (!target.isEmpty())
        watcher.addPath(target);
}

void StoreWatcher::scan()
{
    burst.invalidate();
    if (folder.isEmpty())
        return;
    if (reader) {
        scanAgain = true;
        return;
    }
    watchFolder();
    const QStringList watchedList = watcher.files();
    const QSet<QString> watched(watchedList.cbegin(), watchedList.cend());
    QStringList toWatch;
    QStringList toRead;
    QSet<QString> present;
    for (const QFileInfo &file : WelderStore::listFiles(folder)) {
        const QString path = file.absoluteFilePath();
        present.insert(path);
        // Changes written into a file in place, without a rename.
        if (!watched.contains(path))
            toWatch.append(path);
        const Machine::Source stamp = WelderStore::stampOf(path);
        const auto seen = known.constFind(path);
        if (seen == known.cend() || !(seen->stamp == stamp))
            toRead.append(path);
    }
    if (!toWatch.isEmpty())
        watcher.addPaths(toWatch);
    QStringList removed;
    for (auto it = known.begin(); it != known.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        qCDebug(lcStore).noquote() << "File removed by another program:" << it.key();
        if (!it->name.isEmpty())
            removed.append(it->name);
        it = known.erase(it);
    }
    if (toRead.isEmpty()) {
        for (const QString &name : qAsConst(removed)) {
            if (!isHeld(name))
                emit machineRemoved(name);
        }
        return;
    }
    // A file renamed: its machine is read from the new name before the old
    // name's removal counts.
    removedWhileReading = removed;
    readFiles(toRead);
}

void StoreWatcher::readFiles(const QStringList &paths)
{
    reads.clear();
    const WeldCheck::SetupPtr setup = checkSetup;
    reader = QThread::create([this, paths, setup] {
        QVector<Read> done;
        for (const QString &path : paths) {
            // Stamped before reading, as the load does: a file replaced
            // while it is read no longer matches.
            const Machine::Source stamp = WelderStore::stampOf(path);
            const MachinePtr machine = WelderStore::loadMachine(path);
            if (machine) {
                // The list's summary and the weld check, worked out off the list's thread.
                machine->errorCount();
                machine->check(setup);
            }
            done.append({path, stamp, machine});
        }
        reads = done;
        QMetaObject::invokeMethod(this, &StoreWatcher::readFinished, Qt::QueuedConnection);
    });
    reader->start();
}

void StoreWatcher::readFinished()
{
    reader->wait();
    delete reader;
    reader = nullptr;
    const QVector<Read> done = std::exchange(reads, {});
    QSet<QString> delivered;
    for (const Read &read : done) {
        const Machine::Source now = WelderStore::stampOf(read.path);
        if (!(now == read.stamp)) {
            // Changed again while it was read (also by this program: then
            // noteFile knows it already, and the next scan passes it by).
            scanAgain = true;
            continue;
        }
        const auto seen = known.constFind(read.path);
        if (seen != known.cend() && seen->stamp == read.stamp)
            continue; // this program wrote it meanwhile
        const QString name = read.machine ? read.machine->name() : known.value(read.path).name;
        known.insert(read.path, {read.stamp, name});
        if (!read.machine)
            continue; // the file as it is now is no machine; its machine stays as it was
        delivered.insert(name);
        emit machineChanged(read.machine);
    }
    for (const QString &name : std::exchange(removedWhileReading, {})) {
        if (!delivered.contains(name) && !isHeld(name))
            emit machineRemoved(name);
    }
    if (std::exchange(scanAgain, false))
        changed();
}

bool StoreWatcher::isHeld(const QString &welderName) const
{
    for (const Known &file : known) {
        if (file.name == welderName)
            return true;
    }
    return false;
}
