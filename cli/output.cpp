#include "cli/output.h"

#include "cli/command.h"
#include "cli/console.h"
#include "cli/options.h"

namespace Cli {

namespace {

constexpr int ChunkBytes = 256 * 1024;

} // namespace

void Output::cannotWrite() const
{
    Console::errLine(QCoreApplication::translate("Cli", "Cannot write %1: %2")
                             .arg(Console::shown(target), file->errorString()));
}

Output::Output(const QString &path) : target(path)
{
    if (!Cli::isStandardOutput(path))
        file = std::make_unique<QSaveFile>(path);
    // One buffer for the whole output, emptied after each write.
    pending.reserve(ChunkBytes + 64 * 1024);
}

Output::~Output() = default;

bool Output::open()
{
    // Unbuffered: a buffered write that fails only at the commit's flush (a
    // full disk) would still put an empty file in place.
    if (!file || file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    cannotWrite();
    failed = true;
    return false;
}

bool Output::write()
{
    if (failed)
        return false;
    if (pending.isEmpty())
        return true;
    const bool written = file ? file->write(pending) == pending.size() : Console::out(pending);
    pending.resize(0); // keeps its room (reserved)
    failed = !written;
    return written;
}

bool Output::flushIfFull()
{
    return pending.size() < ChunkBytes ? !failed : write();
}

bool Output::finish()
{
    if (!write()) {
        if (file) {
            cannotWrite();
            file->cancelWriting();
            file->commit();
        }
        return false;
    }
    if (file && !file->commit()) {
        cannotWrite();
        return false;
    }
    return true;
}

} // namespace Cli
