#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

class QThread;

// The window's writes of the store, on a thread of their own: a write may
// wait up to the lock's limit for another window or fusora-cli to finish
// with its machine (StoreWriter::MachineLock), and the window goes on
// drawing and answering meanwhile. One write runs at a time, in the order
// they were added. A write returns what is to happen with its outcome on
// the thread that owns the queue (the outcome travels in that function), so
// the state the window shows changes on its own thread only.
class StoreWriteQueue : public QObject
{
    Q_OBJECT

public:
    // Runs on the queue's thread; must not touch objects of other threads.
    // What it returns runs afterwards on the queue's own thread.
    using Write = std::function<std::function<void()>()>;

    explicit StoreWriteQueue(QObject *parent = nullptr);
    // A write under way ends first: its wait for a lock is given up (a write
    // that holds its lock finishes), and so are those of the writes still
    // queued, which then run. Outcomes not yet handed over are dropped.
    ~StoreWriteQueue() override;

    // Adds a write; its number serves cancel.
    quint64 add(Write write);

    // Cancel: the write gives up. If it waits for a lock it stops waiting;
    // if it has not begun it is told so when it does (isCancelled) and
    // stores nothing; a write that already holds its lock finishes.
    void cancel(quint64 write);
    // The same for the write under way (the one that waits, if any).
    void cancelCurrent();
    // Within a write: whether Cancel has been asked for it.
    static bool isCancelled();

    // The machine whose lock a write waits for, held by another writer;
    // empty while no write waits.
    QString waitingFor() const;
    // Whether a write took this machine's lock and its outcome has not been
    // handed over yet (what the store's watcher sees of it is that write's).
    bool isWriting(const QString &welderName) const;
    bool isIdle() const;

    // Blocks until every write added has run and its outcome was handed
    // over (those are handed over before this returns). Not for a delivery.
    void finish();

signals:
    void waitingChanged();

private:
    struct Job
    {
        Write write;
        std::function<void()> deliver;
        quint64 number = 0;
        std::atomic<bool> cancelled{false};
        QStringList locked; // machines whose lock it took (guarded by mutex)
    };
    class Observer;

    void run();
    void handOver();
    void setWaiting(const QString &welderName);

    mutable QMutex mutex;
    QWaitCondition changed;
    std::deque<std::shared_ptr<Job>> queued;
    std::shared_ptr<Job> running;
    std::deque<std::shared_ptr<Job>> done;
    std::shared_ptr<Job> delivering; // the outcome being handed over
    bool handing = false;            // the owner's thread only
    bool closing = false;
    quint64 added = 0;
    QString waiting;
    QThread *thread = nullptr;
};
