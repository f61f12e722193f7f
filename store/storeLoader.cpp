#include "store/storeLoader.h"

#include "store/storeWriter.h"
#include "store/welderStore.h"

#include <QMutexLocker>

StoreLoader::StoreLoader(QObject *parent) : QObject(parent)
{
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
    machines = QVector<MachinePtr>(files.size());
    isRead = QVector<bool>(files.size(), false);
    if (threadCount <= 0)
        threadCount = qBound(1, QThread::idealThreadCount(), 4);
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
        for (int i = delivered + ready.size(); i < isRead.size() && isRead.at(i); ++i) {
            ready.append(machines.at(i));
            machines[i].reset();
        }
    }
    if (ready.isEmpty() && delivered < files.size())
        return;
    for (const MachinePtr &machine : qAsConst(ready)) {
        ++delivered;
        if (machine)
            emit machineLoaded(machine);
    }
    emit progress(delivered, files.size());
    if (delivered == files.size()) {
        running = false;
        emit finished();
    }
}

void StoreLoader::wait()
{
    if (!running)
        return;
    joinThreads();
    handOver();
}
