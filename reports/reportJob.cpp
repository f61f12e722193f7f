/*
 * Writes a report on a worker thread into a hidden scratch file beside its target, then moves it
 * into place on the job's own thread. start runs the Write function with a progress callback that
 * checks the shared cancel flag and forwards progress as queued signals, then queues drawn. drawn
 * replaces the target only after a successful, uncancelled write; otherwise it deletes the scratch
 * file.
 */
#include "reports/reportJob.h"

#include "reports/reportLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

ReportJob::ReportJob(const QString &path, Write write, QObject *parent)
    : QObject(parent), target(path), write(std::move(write))
{
}

ReportJob::~ReportJob()
{
    if (thread) {
        cancel();
        thread->wait();
        delete thread;
    }
    if (!scratch.isEmpty())
        QFile::remove(scratch);
}

void ReportJob::start()
{
    // The scratch file beside the report, so that it takes the report's
    // place by a rename.
    const QFileInfo info(target);
    QTemporaryFile file(info.dir().filePath(QStringLiteral(".") + info.completeBaseName()
                                            + QStringLiteral("-XXXXXX.part")));
    // Kept after the QTemporaryFile object goes; drawn or the destructor removes it.
    file.setAutoRemove(false);
    if (!file.open()) {
        qCWarning(lcReport).noquote() << "Cannot make a scratch file for the report beside" << target;
        // Queued, so finished comes only after start has returned, as on the normal path.
        QMetaObject::invokeMethod(this, [this] { emit finished(false, *cancelled); }, Qt::QueuedConnection);
        return;
    }
    scratch = file.fileName();
    file.close();

    // The callback holds its own reference to the flag and answers false once cancelled, so the
    // writer stops at its next page.
    const std::shared_ptr<std::atomic_bool> stop = cancelled;
    const ReportWriter::Progress progress = [this, stop](int done, int count) {
        if (*stop)
            return false;
        QMetaObject::invokeMethod(this, [this, done, count] { emit progressed(done, count); }, Qt::QueuedConnection);
        return true;
    };
    thread = QThread::create([this, progress] {
        const bool written = write(scratch, progress);
        QMetaObject::invokeMethod(this, [this, written] { drawn(written); }, Qt::QueuedConnection);
    });
    thread->start();
}

void ReportJob::cancel()
{
    *cancelled = true;
}

// Back on the job's thread: the report takes its place, unless it was
// cancelled meanwhile.
void ReportJob::drawn(bool written)
{
    thread->wait();
    delete thread;
    thread = nullptr;
    if (written && !*cancelled) {
        // QFile::rename does not overwrite an existing file, so the old report goes first.
        QFile::remove(target);
        written = QFile::rename(scratch, target);
        if (!written)
            qCWarning(lcReport).noquote() << "Cannot put the report in place at" << target;
    }
    if (!written || *cancelled)
        QFile::remove(scratch);
    scratch.clear();
    emit finished(written && !*cancelled, *cancelled);
}
