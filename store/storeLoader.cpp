#include "store/storeLoader.h"

#include "store/welderStore.h"

#include <QFileInfo>
#include <QMutexLocker>

StoreLoader::StoreLoader(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<MachinePtr>();
}

StoreLoader::~StoreLoader()
{
    stopping = true;
    if (thread) {
        thread->wait();
        delete thread;
    }
}

void StoreLoader::start(const QString &folder)
{
    if (running)
        return;
    if (thread) {
        thread->wait();
        delete thread;
    }
    running = true;
    stopping = false;
    thread = QThread::create([this, folder] { read(folder); });
    thread->start();
}

void StoreLoader::read(const QString &folder)
{
    const QFileInfoList files = WelderStore::listFiles(folder);
    const int total = files.size();
    const auto post = [this](const Result &result) {
        {
            QMutexLocker lock(&mutex);
            pending.append(result);
        }
        QMetaObject::invokeMethod(this, &StoreLoader::handOver, Qt::QueuedConnection);
    };
    for (int i = 0; i < total && !stopping; ++i)
        post({WelderStore::loadMachine(files.at(i).filePath()), i + 1, total, false});
    post({MachinePtr(), total, total, true});
}

void StoreLoader::handOver()
{
    QVector<Result> results;
    {
        QMutexLocker lock(&mutex);
        results.swap(pending);
    }
    for (const Result &result : qAsConst(results)) {
        if (result.machine)
            emit machineLoaded(result.machine);
        if (result.last) {
            running = false;
            emit progress(result.done, result.total);
            emit finished();
        }
    }
    if (running && !results.isEmpty())
        emit progress(results.constLast().done, results.constLast().total);
}

void StoreLoader::wait()
{
    if (!running)
        return;
    thread->wait();
    handOver();
}
