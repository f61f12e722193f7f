/*
 * Writes welds to a file on a thread of its own. start() runs run() there, which streams the
 * export into a save file in chunks; finished carries written and error back once the thread ends.
 */
#include "app/weldExportJob.h"

#include <QSaveFile>

namespace {

constexpr int ChunkBytes = 256 * 1024;

} // namespace

WeldExportJob::WeldExportJob(const Welds &welds, const WeldExport::Options &options, const QString &path,
                             QObject *parent)
    : QObject(parent), welds(welds), options(options), target(path)
{
}

WeldExportJob::~WeldExportJob()
{
    if (thread) {
        thread->wait();
        delete thread;
    }
}

void WeldExportJob::start()
{
    thread = QThread::create([this] { run(); });
    // written and error are read only after the thread has finished, so run() sets them without a
    // lock.
    connect(thread, &QThread::finished, this, [this] { emit finished(written, error); });
    thread->start();
}

void WeldExportJob::run()
{
    QSaveFile file(target);
    // Unbuffered: a write that fails only at the commit's flush (a full
    // disk) would still put a cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return;
    }
    QByteArray out;
    out.reserve(ChunkBytes + 64 * 1024);
    bool failed = false;
    const auto writeOut = [&] {
        if (!failed && !out.isEmpty())
            failed = file.write(out) != out.size();
        out.resize(0);
        return !failed;
    };
    // Lets the exporter go on while less than 256 KiB is buffered. Past that, it writes the buffer
    // out, and it returns false once a write has fallen short.
    const auto more = [&] { return out.size() < ChunkBytes || writeOut(); };
    if (welds.machine)
        WeldExport::machineWelds(out, *welds.machine, welds.machineWelds, options, more);
    else
        WeldExport::siteWelds(out, welds.site, welds.siteWelds, options, more);
    if (!writeOut() || !file.commit()) {
        error = file.errorString();
        file.cancelWriting();
        return;
    }
    written = true;
}
