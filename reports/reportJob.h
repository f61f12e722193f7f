#pragma once

#include "reports/reportWriter.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// A report written on a thread of its own, so that the window goes on
// answering while a long report is drawn. It is drawn into a scratch file
// beside its place, which becomes the report only when it is whole and was
// not cancelled: a cancelled or failed report leaves no file, and the
// report of the same name made before stays as it was.
class ReportJob : public QObject
{
    Q_OBJECT

public:
    // Writes the report into the file at a path (ReportWriter::write*),
    // telling its progress; false when it could not be written or stopped.
    using Write = std::function<bool(const QString &path, const ReportWriter::Progress &progress)>;

    ReportJob(const QString &path, Write write, QObject *parent = nullptr);
    // Cancels a report still being drawn and waits for its thread.
    ~ReportJob() override;

    void start();
    // From now on the report stops at its next page and leaves no file;
    // also when it is already drawn but not yet in place.
    void cancel();
    bool isCancelled() const { return *cancelled; }
    QString path() const { return target; }

signals:
    // Pages done of how many (0 of 0 while they are being counted).
    void progressed(int done, int count);
    // The report is in place (written), or there is none (cancelled, or it
    // could not be written).
    void finished(bool written, bool cancelled);

private:
    void drawn(bool written);

    QString target;
    QString scratch;
    Write write;
    QThread *thread = nullptr;
    std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
};
