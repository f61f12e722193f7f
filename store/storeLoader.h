#pragma once

#include "model/machine.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>

// Reads every machine file of the welder folder on a thread of its own, so
// that a large store never blocks the window. The files are read in the
// order the folder lists them; each machine is handed over on the thread
// that owns the loader, in that order, as soon as it is read.
class StoreLoader : public QObject
{
    Q_OBJECT

public:
    explicit StoreLoader(QObject *parent = nullptr);
    ~StoreLoader() override; // stops a running load and waits for its thread

    // Starts reading `folder`; does nothing while a load runs.
    void start(const QString &folder);
    bool isRunning() const { return running; }

    // Blocks until a running load has read every file, then hands over what
    // is still pending (the signals are sent before this returns).
    void wait();

signals:
    // A machine read from the file that is `done`-th of `total`; files that
    // are no valid welder text are counted but send no machine.
    void machineLoaded(MachinePtr machine);
    void progress(int done, int total);
    void finished();

private:
    struct Result {
        MachinePtr machine; // null for a skipped file
        int done;
        int total;
        bool last;
    };

    void read(const QString &folder);
    void handOver();

    QThread *thread = nullptr;
    bool running = false;
    std::atomic<bool> stopping{false};
    QMutex mutex;
    QVector<Result> pending; // guarded by mutex
};
