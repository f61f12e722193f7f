#pragma once

#include "model/checkProfiles.h"
#include "model/machine.h"

#include <QFileInfoList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>

// Reads every machine file of the welder folder on threads of its own, so
// that a large store never blocks the window. The machines are handed over
// on the thread that owns the loader, in the order the folder lists their
// files, each as soon as it and every file before it are read.
class StoreLoader : public QObject
{
    Q_OBJECT

public:
    explicit StoreLoader(QObject *parent = nullptr);
    ~StoreLoader() override; // stops a running load and waits for its threads

    // Starts reading `folder` (after removing what killed saves left in it,
    // StoreWriter::removeLeftovers); does nothing while a load runs. `threads`:
    // how many files are read at once (0: as many as the machine has cores,
    // at most 4).
    void start(const QString &folder, int threads = 0);
    bool isRunning() const { return running; }

    // The weld check each machine is checked under as it is read, on the
    // loader's threads (Machine::check); null (the default): not checked.
    // Set while no load runs.
    void setCheckSetup(const WeldCheck::SetupPtr &setup) { checkSetup = setup; }

    // Blocks until a running load has read every file, then hands over what
    // is still pending (the signals are sent before this returns).
    void wait();

signals:
    // A machine read from the folder; files that are no valid welder text
    // count in the progress but send no machine.
    void machineLoaded(MachinePtr machine);
    // `done` of `total` files handed over.
    void progress(int done, int total);
    void finished();

private:
    void read();
    void handOver();
    void joinThreads();

    QVector<QThread *> threads;
    bool running = false;
    std::atomic<bool> stopping{false};
    std::atomic<int> next{0};
    QFileInfoList files;
    int delivered = 0;        // files handed over (interface thread only)
    QMutex mutex;
    QVector<MachinePtr> machines; // guarded by mutex: the machine of each file read
    QVector<bool> isRead;      // guarded by mutex
    WeldCheck::SetupPtr checkSetup; // set before a load starts
};
