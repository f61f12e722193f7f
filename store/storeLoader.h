#pragma once

#include "model/checkProfiles.h"
#include "model/machine.h"

#include <QFileInfoList>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>

// Reads every machine file of the welder folder on threads of its own, so
// that a large store never blocks the window. The machines are handed over
// on the thread that owns the loader, in the order the folder lists their
// files, each as soon as it and every file before it are read. A machine
// is handed over once: when two files hold it, the one named after it (or
// else the first) is listed, and the other is told among the duplicates.
class StoreLoader : public QObject
{
    Q_OBJECT

public:
    // A file that holds a machine another file holds too.
    struct Duplicate
    {
        QString path;       // the file left out
        QString machine;    // the machine it holds
        QString listedFrom; // the file the machine is listed from
    };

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

    // The files of the last load that were left out for holding a machine
    // another file holds (complete once it has finished).
    const QVector<Duplicate> &duplicates() const { return m_duplicates; }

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
    // Hands a machine over unless another file holds it (false then).
    bool list(const MachinePtr &machine);

    QVector<QThread *> threads;
    bool running = false;
    std::atomic<bool> stopping{false};
    std::atomic<int> next{0};
    QFileInfoList files;
    int delivered = 0;        // files handed over (interface thread only)
    QMutex mutex;
    QVector<MachinePtr> machines; // guarded by mutex: the machine of each file read
    QVector<bool> isRead;      // guarded by mutex
    // Of the interface thread: the base names of the folder's files, the
    // machines handed over (and from which file), the machines read from a
    // file not named after them while such a file is still to come, and
    // the files left out.
    QSet<QString> baseNames;
    QHash<QString, QString> listed;
    QVector<MachinePtr> deferred;
    QVector<Duplicate> m_duplicates;
    WeldCheck::SetupPtr checkSetup; // set before a load starts
};
