/*
 * Runs each added write on a worker thread started in the constructor, one at a time in the order
 * added. A job passes from `queued` to `running` to `done` under `mutex`, then to `delivering` on
 * the owner's thread, where handOver runs its returned function. Jobs leave `done` in the order
 * they ended. The Observer lets the lock code record taken locks in the running job, report waits
 * through `setWaiting`, and give a wait up on closing or cancel.
 */
#include "store/storeWriteQueue.h"

#include "store/storeWriter.h"

#include <QThread>

namespace {
// The write that runs on this thread, for isCancelled.
thread_local const std::atomic<bool> *currentCancel = nullptr;
}

// What the queue's thread tells of its locks.
class StoreWriteQueue::Observer : public StoreWriter::LockObserver
{
public:
    explicit Observer(StoreWriteQueue &queue) : queue(queue) {}

    void locking(const QString &welderName) override
    {
        QMutexLocker lock(&queue.mutex);
        // Only the running job records locks, each machine once, so isWriting can name it until
        // the job's outcome is handed over.
        if (queue.running && !queue.running->locked.contains(welderName))
            queue.running->locked.append(welderName);
    }

    void waiting(const QString &welderName, bool waits) override
    {
        queue.setWaiting(waits ? welderName : QString());
    }

    bool givesUp() const override
    {
        QMutexLocker lock(&queue.mutex);
        // Closing also gives waits up, so on destruction each write still queued gives up its lock
        // wait as soon as it runs.
        return queue.closing || (queue.running && queue.running->cancelled);
    }

private:
    StoreWriteQueue &queue;
};

StoreWriteQueue::StoreWriteQueue(QObject *parent) : QObject(parent)
{
    thread = QThread::create([this] { run(); });
    thread->start();
}

StoreWriteQueue::~StoreWriteQueue()
{
    {
        QMutexLocker lock(&mutex);
        closing = true;
        changed.wakeAll();
    }
    // run leaves its loop only once `queued` is empty, so writes still queued run before this
    // returns.
    thread->wait();
    delete thread;
}

quint64 StoreWriteQueue::add(Write write)
{
    auto job = std::make_shared<Job>();
    job->write = std::move(write);
    QMutexLocker lock(&mutex);
    // Numbering starts at 1 (added begins at 0), so 0 never names a write.
    job->number = ++added;
    queued.push_back(job);
    changed.wakeAll();
    return job->number;
}

void StoreWriteQueue::cancel(quint64 write)
{
    QMutexLocker lock(&mutex);
    // A number that has already ended, or was never given out, matches nothing and is ignored.
    if (running && running->number == write)
        running->cancelled = true;
    for (const std::shared_ptr<Job> &job : queued) {
        if (job->number == write)
            job->cancelled = true;
    }
}

void StoreWriteQueue::cancelCurrent()
{
    QMutexLocker lock(&mutex);
    if (running)
        running->cancelled = true;
}

bool StoreWriteQueue::isCancelled()
{
    // Null outside a write run by this queue, so any other thread reads false.
    return currentCancel && *currentCancel;
}

QString StoreWriteQueue::waitingFor() const
{
    QMutexLocker lock(&mutex);
    return waiting;
}

bool StoreWriteQueue::isWriting(const QString &welderName) const
{
    QMutexLocker lock(&mutex);
    if (running && running->locked.contains(welderName))
        return true;
    if (delivering && delivering->locked.contains(welderName))
        return true;
    for (const std::shared_ptr<Job> &job : done) {
        if (job->locked.contains(welderName))
            return true;
    }
    return false;
}

bool StoreWriteQueue::isIdle() const
{
    QMutexLocker lock(&mutex);
    return !running && !delivering && queued.empty() && done.empty();
}

void StoreWriteQueue::finish()
{
    for (;;) {
        {
            QMutexLocker lock(&mutex);
            // After the worker is idle, outcomes are delivered here on the calling thread. The
            // loop repeats because a delivery may add new writes.
            while (running || !queued.empty())
                changed.wait(&mutex);
        }
        handOver();
        if (isIdle())
            return;
    }
}

void StoreWriteQueue::run()
{
    Observer observer(*this);
    StoreWriter::observeLocks(&observer);
    for (;;) {
        std::shared_ptr<Job> job;
        {
            QMutexLocker lock(&mutex);
            while (queued.empty() && !closing)
                changed.wait(&mutex);
            if (queued.empty())
                break;
            job = queued.front();
            queued.pop_front();
            running = job;
        }
        // Thread-local, so isCancelled inside `write` reads this job's flag.
        currentCancel = &job->cancelled;
        std::function<void()> deliver = job->write();
        currentCancel = nullptr;
        {
            QMutexLocker lock(&mutex);
            job->deliver = std::move(deliver);
            running.reset();
            done.push_back(job);
            changed.wakeAll();
        }
        // Each ended write posts one call. The first call drains all of `done`, and later calls
        // find it empty.
        QMetaObject::invokeMethod(this, [this] { handOver(); }, Qt::QueuedConnection);
    }
    StoreWriter::observeLocks(nullptr);
}

// The outcomes of the writes that have ended, in their order. A write's
// machines count as written until its outcome has been handed over. (A
// delivery that runs an event loop leaves the next ones to this loop.)
void StoreWriteQueue::handOver()
{
    if (handing)
        return;
    handing = true;
    for (;;) {
        {
            QMutexLocker lock(&mutex);
            // Cleared at each pass, so isWriting stops counting a job once its delivery has
            // returned.
            delivering.reset();
            if (done.empty())
                break;
            delivering = done.front();
            done.pop_front();
        }
        if (delivering->deliver)
            delivering->deliver();
    }
    handing = false;
}

void StoreWriteQueue::setWaiting(const QString &welderName)
{
    {
        QMutexLocker lock(&mutex);
        // The signal is emitted only when the name really changes, so the lock wait's begin and
        // end give at most one emit each.
        if (waiting == welderName)
            return;
        waiting = welderName;
    }
    emit waitingChanged();
}
