/*
 * Loads the welder folder on worker threads and hands machines over in folder order on the
 * loader's own thread. Each read() claims indices from the atomic counter and posts a queued
 * handOver(). handOver() delivers the unbroken run of read files through list(), which keeps one
 * file per machine name. wait() and the destructor join the threads; stopping makes them quit
 * after their current file.
 */
#include "store/storeLoader.h"

#include "store/storeLog.h"
#include "store/storeWriter.h"
#include "store/welderStore.h"

#include <QFileInfo>
#include <QMutexLocker>

StoreLoader::StoreLoader(QObject *parent) : QObject(parent)
{
    // Registered so that a MachinePtr can travel through queued signal connections.
    qRegisterMetaType<MachinePtr>();
}

StoreLoader::~StoreLoader()
{
    stopping = true;
    joinThreads();
}

void StoreLoader::joinThreads()
{
    for (QThread *thread : qAsConst(threads)) {
        thread->wait();
        delete thread;
    }
    threads.clear();
}

void StoreLoader::start(const QString &folder, int threadCount)
{
    if (running)
        return;
    joinThreads();
    running = true;
    stopping = false;
    next = 0;
    delivered = 0;
    // What killed saves left behind goes first.
    StoreWriter::removeLeftovers(folder);
    files = WelderStore::listFiles(folder);
    baseNames.clear();
    for (const QFileInfo &file : qAsConst(files))
        baseNames.insert(file.completeBaseName());
    listed.clear();
    deferred.clear();
    m_duplicates.clear();
    machines = QVector<MachinePtr>(files.size());
    isRead = QVector<bool>(files.size(), false);
    if (threadCount <= 0)
        threadCount = qBound(1, QThread::idealThreadCount(), 4);
    // At most one thread per file: the default of 4 with 3 files starts 3 threads, and no files
    // start none.
    threadCount = qMax(1, qMin(threadCount, files.size()));
    for (int i = 0; i < threadCount && !files.isEmpty(); ++i) {
        threads.append(QThread::create([this] { read(); }));
        threads.last()->start();
    }
    // An empty folder ends the load at the next turn of the event loop, as
    // a read folder would.
    if (files.isEmpty())
        QMetaObject::invokeMethod(this, &StoreLoader::handOver, Qt::QueuedConnection);
}

void StoreLoader::read()
{
    // next++ on the atomic gives each index to exactly one thread, so no file is read twice.
    for (int i = next++; i < files.size() && !stopping; i = next++) {
        const MachinePtr machine = WelderStore::loadMachine(files.at(i).filePath());
        if (machine) {
            // The home list's summary and the weld check, worked out here and
            // not on the list's thread.
            machine->errorCount();
            machine->check(checkSetup);
        }
        {
            QMutexLocker lock(&mutex);
            machines[i] = machine;
            isRead[i] = true;
        }
        QMetaObject::invokeMethod(this, &StoreLoader::handOver, Qt::QueuedConnection);
    }
}

void StoreLoader::handOver()
{
    if (!running)
        return;
    QVector<MachinePtr> ready;
    {
        QMutexLocker lock(&mutex);
        // Only a gap-free run from delivered on is taken: with files 0 and 2 read and 1 not, only
        // 0 goes out and 2 waits.
        for (int i = delivered + ready.size(); i < isRead.size() && isRead.at(i); ++i) {
            ready.append(machines.at(i));
            machines[i].reset();
        }
    }
    // Nothing new returns here, unless every file is delivered, as with an empty folder at its
    // first call.
    if (ready.isEmpty() && delivered < files.size())
        return;
    for (const MachinePtr &machine : qAsConst(ready)) {
        ++delivered;
        if (!machine)
            continue;
        // Read from a file of another name while the file named after it
        // is still to come: that one is listed first, if it holds it.
        const bool ownFile = QFileInfo(machine->source().path).completeBaseName() == machine->name();
        if (!ownFile && !listed.contains(machine->name()) && baseNames.contains(machine->name()))
            deferred.append(machine);
        else
            list(machine);
    }
    // Deferred machines go out last; list() records them as duplicates when their own file was
    // listed.
    if (delivered == files.size()) {
        for (const MachinePtr &machine : qAsConst(deferred))
            list(machine);
        deferred.clear();
    }
    emit progress(delivered, files.size());
    if (delivered == files.size()) {
        running = false;
        emit finished();
    }
}

bool StoreLoader::list(const MachinePtr &machine)
{
    const auto first = listed.constFind(machine->name());
    if (first != listed.cend()) {
        qCDebug(lcStore) << "Skipped the file" << QFileInfo(machine->source().path).fileName()
                         << "- the same machine as in" << QFileInfo(*first).fileName();
        m_duplicates.append({machine->source().path, machine->name(), *first});
        return false;
    }
    listed.insert(machine->name(), machine->source().path);
    emit machineLoaded(machine);
    return true;
}

void StoreLoader::wait()
{
    if (!running)
        return;
    joinThreads();
    // Called directly so the signals go out before returning; queued calls still pending then find
    // running false.
    handOver();
}
