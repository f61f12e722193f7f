#include "store/storeWriter.h"

#include "device/welderBytes.h"
#include "device/welderText.h"
#include "store/storeLog.h"
#include "store/welderFile.h"
#include "store/welderStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <cerrno>

namespace StoreWriter {

namespace {

const QLatin1String LockSuffix(".txt.lock");

// A lock older than this is taken over even when its holder seems alive
// (a writer on another computer of a shared folder that died): no write
// holds a lock nearly that long.
constexpr int StaleLockMs = 10 * 60 * 1000;

QString notSaved()
{
    return QCoreApplication::translate("MainContent", "The data could not be saved");
}

QString busy()
{
    return QCoreApplication::translate("MainContent", "Another Fusora window or fusora-cli is saving this machine; "
                                                      "nothing was stored. Try again");
}

QString machinePath(const QString &folder, const QString &welderName)
{
    return folder + u'/' + welderName + WelderFile::plainExtension();
}

// The machine's file as the merge base: its text (empty when there is no
// file of this machine) and the stamp it was read with.
struct Base
{
    WelderBytes::Text text;
    QString header;
    int welds = 0;
    MachinePtr held;        // the process's copy, when that is the base
    Machine::Source stamp;
    KeptAside kept;         // a file moved aside
    QString failure;        // why the file stops the write (then no base)
};

// Moves a file aside under `name` (in its folder), or `name` with "-2",
// "-3" ... before its extension when that is taken: never over another
// file. The new path; empty when it could not be moved.
QString moveAside(const QString &path, const QString &name)
{
    const QFileInfo file(path);
    const QString extension = name.endsWith(WelderFile::plainExtension()) ? WelderFile::plainExtension() : QString();
    const QString stem = name.left(name.size() - extension.size());
    for (int copy = 1; copy < 100; ++copy) {
        const QString target = file.dir().filePath(copy == 1 ? name
                                                             : stem + QStringLiteral("-%1").arg(copy) + extension);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (QFile::rename(path, target))
            return target;
        if (!QFileInfo::exists(target))
            break; // not a name taken in between: the rename itself failed
    }
    return QString();
}

void takeHeld(Base &base, const MachinePtr &held)
{
    base.held = held;
    base.text = held->bytes();
    base.header = held->headerValue(QStringLiteral("Header"));
    base.welds = held->weldCount();
}

// The file as it is now, as the base of a merge into machine `name`. A file
// that does not read as this machine is moved aside, never overwritten; the
// machine as this process last saw it is then the base (its welds would
// otherwise be in no file at all).
Base currentBase(const QString &path, const QString &name, const MachinePtr &held)
{
    Base base;
    base.stamp = WelderStore::stampOf(path);
    if (held && held->source() == base.stamp) {
        takeHeld(base, held);
        return base;
    }
    // A link is never read nor written through (the write refuses it).
    const QFileInfo file(path);
    if (file.isSymLink())
        return base;
    if (!file.exists()) {
        // Read from a file of another name (put into the folder by hand):
        // its welds go into the machine's own file. (Read from this one,
        // the machine was removed since.)
        if (held && held->name() == name && held->source().path != file.absoluteFilePath())
            takeHeld(base, held);
        return base;
    }
    if (!file.isFile())
        return base;
    WelderBytes::Text text;
    WelderFile::ReadFailure unread;
    WelderFile::readMachineBytes(path, text, nullptr, &unread);
    // A file that cannot be read (no permission, an I/O error, too large)
    // may hold the machine's welds: it is never kept aside nor replaced.
    if (unread.isReadError()) {
        // (The read has said why, in the debug log's language.)
        qCDebug(lcStore) << "The machine's file cannot be read, not stored:" << path;
        base.failure = QCoreApplication::translate("MainContent", "%1 cannot be read (%2); nothing was stored")
                               .arg(file.fileName(), WelderFile::readFailureReason(unread));
        return base;
    }
    const QString status = WelderBytes::validate(text);
    const QString header = WelderBytes::headerLine(text);
    const bool isMachine = WelderText::isSuccess(status);
    if (isMachine && WelderText::welderName(header) == name) {
        base.text = std::move(text);
        base.header = header;
        base.welds = WelderBytes::weldCount(base.text);
        return base;
    }
    // Another machine's file keeps a name that lists it; one that reads as
    // no machine, a name that does not.
    const QDateTime now = QDateTime::currentDateTime();
    const QString kept = moveAside(path, isMachine ? WelderFile::keptAsideName(file.fileName(), now)
                                                   : WelderFile::unreadableKeptName(file.fileName(), now));
    if (kept.isEmpty()) {
        qCDebug(lcStore) << "A file could not be kept aside; nothing stored:" << path;
        base.failure = notSaved();
        return base;
    }
    base.kept = {path, kept, isMachine ? WelderText::welderName(header) : QString(), isMachine ? QString() : status};
    qCDebug(lcStore).noquote() << "Kept the file" << path << "aside as" << kept << "-"
                               << (isMachine ? QStringLiteral("a file of another machine: ") + base.kept.machine
                                             : status);
    base.stamp = Machine::Source();
    if (held && held->name() == name)
        takeHeld(base, held);
    return base;
}

// The machine a file holds after `text` was written to it (under the lock,
// so nobody else has changed it since): the text as a read of its bytes
// gives it (a CR before a line end, for one, does not survive reading),
// which for clean bytes is the text itself.
MachinePtr writtenMachine(const QString &path, const WelderBytes::Text &text)
{
    return MachinePtr::create(text.clean ? text : WelderFile::machineBytes(text.bytes, false),
                              WelderStore::stampOf(path));
}

// Writes a machine's file; the translated reason when that failed.
QString write(const QString &folder, const QString &name, const QByteArray &utf8)
{
    WelderFile::WriteFailure failure = WelderFile::WriteFailure::None;
    if (WelderFile::writeUtf8File(folder + u'/' + name, utf8, WelderFile::plainExtension(), &failure))
        return QString();
    return WelderFile::writeFailureText(failure, notSaved());
}

// The lock of a machine, whose name must serve as a file name in the
// folder; the reason when it could not be had. (On a full disk not even the
// lock file can be written; a name too long for the file system is too long
// for its lock file first.)
QString takeLock(MachineLock &lock, const QString &folder, const QString &name)
{
    if (!WelderText::isUsableWelderName(name)) {
        qCDebug(lcStore) << "Unusable file name:" << name;
        return notSaved();
    }
    if (lock.lock(lockTimeout()))
        return QString();
    qCDebug(lcStore) << "Could not lock the machine:" << name;
    if (lock.isBusy())
        return busy();
    // The lock file's own error first (no room to make it, or to write the
    // writer's name into it), then the free room.
    WelderFile::WriteFailure failure = WelderFile::failureOf(lock.systemError());
    if (failure == WelderFile::WriteFailure::Other && WelderFile::isDiskFull(machinePath(folder, name), 4096))
        failure = WelderFile::WriteFailure::NoSpace;
    // (A folder or a link of the lock's name is no reason about the
    // machine's file.)
    if (failure == WelderFile::WriteFailure::IsFolder || failure == WelderFile::WriteFailure::LinkLoop)
        failure = WelderFile::WriteFailure::Other;
    return WelderFile::writeFailureText(failure, notSaved());
}

// A merged text that would make the machine's file larger than the store
// reads: the reason, before anything is written.
QString tooLarge(const QString &name, qint64 bytes)
{
    if (bytes <= WelderFile::maxFileSize())
        return QString();
    qCDebug(lcStore) << "The machine's file would grow too large, not stored:" << name << bytes;
    return QCoreApplication::translate("MainContent",
                                       "%1 would grow to %2, past the %3 a machine file may hold; nothing was stored")
            .arg(name, WelderFile::sizeText(bytes), WelderFile::sizeText(WelderFile::maxFileSize()));
}

} // namespace

int lockTimeout()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("FUSORA_STORE_LOCK_TIMEOUT_MS", &ok);
    return ok && value >= 0 ? value : 30000;
}

bool isLockFile(const QString &fileName)
{
    return fileName.endsWith(LockSuffix) || fileName.endsWith(LockSuffix + QLatin1String(".rmlock"));
}

namespace {
thread_local LockObserver *lockObserver = nullptr;
}

void observeLocks(LockObserver *observer)
{
    lockObserver = observer;
}

MachineLock::MachineLock(const QString &folder, const QString &welderName)
    : folder(folder), name(welderName), file(folder + u'/' + welderName + LockSuffix)
{
    file.setStaleLockTime(StaleLockMs);
}

bool MachineLock::lock(int timeout)
{
    LockObserver *const observer = lockObserver;
    if (observer)
        observer->locking(name);
    // Short pauses first: most writes take milliseconds.
    const QDeadlineTimer deadline(timeout);
    const QString lockPath = folder + u'/' + name + LockSuffix;
    bool found = QFileInfo::exists(lockPath);
    int pause = 1;
    bool locked = false;
    bool waited = false;
    error = 0;
    for (;;) {
        errno = 0;
        if (file.tryLock(0)) {
            locked = true;
            break;
        }
        // QLockFile keeps only its own kind of error: the system's is read
        // at once (making the file, or writing the writer's name into it).
        error = file.error() == QLockFile::LockFailedError ? 0 : errno;
        if (file.error() != QLockFile::LockFailedError)
            break;
        found = true;
        if (takeOverEmpty()) {
            locked = true;
            break;
        }
        if (deadline.hasExpired() || (observer && observer->givesUp()))
            break;
        if (observer && !waited) {
            observer->waiting(name, true);
            waited = true;
        }
        QThread::msleep(ulong(qBound<qint64>(0, deadline.remainingTime(), pause)));
        pause = qMin(pause * 2, 50);
    }
    if (waited)
        observer->waiting(name, false);
    // Another writer's lock was there: when it was taken over, that writer
    // is gone, and so is any save of its that it left unfinished.
    if (locked && found)
        removeUnfinishedSaves();
    return locked;
}

// Whether the lock is now held, taken over from an empty lock file.
bool MachineLock::takeOverEmpty()
{
    // QLockFile takes over the lock of a writer that is no longer running,
    // and any lock older than its stale time; a lock file that names no
    // writer only by its age. Such a file is never a live writer's once it
    // is EmptyLockStaleMs old: it is taken over as QLockFile takes over a
    // stale lock (one process at a time).
    qint64 pid = 0;
    if (file.getLockInfo(&pid, nullptr, nullptr))
        return false;
    const QFileInfo lockFile(folder + u'/' + name + LockSuffix);
    if (!lockFile.exists()
            || qAbs(lockFile.lastModified().msecsTo(QDateTime::currentDateTimeUtc())) <= EmptyLockStaleMs)
        return false;
    file.setStaleLockTime(EmptyLockStaleMs);
    const bool taken = file.tryLock(0);
    file.setStaleLockTime(StaleLockMs);
    if (taken)
        qCDebug(lcStore) << "Took over an empty lock file:" << lockFile.fileName();
    return taken;
}

void MachineLock::removeUnfinishedSaves() const
{
    const QString prefix = name + WelderFile::plainExtension() + u'.';
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &file : files) {
        if (file.startsWith(prefix) && file.size() == prefix.size() + 6 && WelderFile::isUnfinishedSave(file)
                && QFile::remove(folder + u'/' + file))
            qCDebug(lcStore) << "Removed what an interrupted save left:" << file;
    }
}

Outcome merge(const QString &folder, const QString &text, const MachinePtr &held)
{
    return merge(folder, WelderBytes::Text::fromString(text), held);
}

Outcome merge(const QString &folder, const WelderBytes::Text &text, const MachinePtr &held)
{
    Outcome outcome;
    const QString header = WelderBytes::headerLine(text);
    const QString name = WelderText::welderName(header);
    MachineLock lock(folder, name);
    outcome.failure = takeLock(lock, folder, name);
    if (!outcome.failure.isEmpty())
        return outcome;

    const QString path = machinePath(folder, name);
    Base base = currentBase(path, name, held);
    outcome.keptAside = base.kept;
    outcome.weldsBefore = base.welds;
    if (!base.failure.isEmpty()) {
        outcome.failure = base.failure;
        return outcome;
    }
    const QString conflict = WelderText::typeConflict(base.header, header);
    if (!conflict.isEmpty()) {
        qCDebug(lcStore).noquote() << "Another welder type, not stored:" << name;
        outcome.failure = conflict;
        return outcome;
    }
    // On the bytes of both: every stored line that did not change is
    // written as it was read. A header alone merged with stored welds takes
    // a weld line's closing TAB; a header line carries none.
    WelderBytes::Text merged = WelderBytes::merge(base.text, text, &outcome.cutWelds);
    WelderBytes::removeHeaderTabs(merged);

    // The file already reads as the merged text: nothing to write.
    if (base.kept.isEmpty() && !base.text.isEmpty() && merged.bytes == base.text.bytes) {
        outcome.machine = base.held ? base.held : MachinePtr::create(base.text, base.stamp);
        return outcome;
    }
    const QString status = WelderBytes::validate(merged);
    if (!WelderText::isSuccess(status)) {
        qCDebug(lcStore).noquote() << "Text failed its check, not stored:" << name << "-" << status;
        outcome.failure = status;
    } else {
        outcome.failure = tooLarge(name, merged.bytes.size());
        if (outcome.failure.isEmpty())
            outcome.failure = write(folder, name, merged.bytes);
    }
    if (!outcome.failure.isEmpty()) {
        // The store stays as it was.
        if (!base.kept.isEmpty() && QFile::rename(base.kept.keptAs, path))
            outcome.keptAside = KeptAside();
        return outcome;
    }
    outcome.machine = writtenMachine(path, merged);
    return outcome;
}

Outcome create(const QString &folder, const QString &header)
{
    Outcome outcome;
    const QString name = WelderText::welderName(header);
    MachineLock lock(folder, name);
    outcome.failure = takeLock(lock, folder, name);
    if (!outcome.failure.isEmpty())
        return outcome;
    if (WelderStore::contains(folder, name)) {
        outcome.existed = true;
        return outcome;
    }
    const WelderBytes::Text text = WelderBytes::Text::fromString(header);
    outcome.failure = write(folder, name, text.bytes);
    if (outcome.failure.isEmpty())
        outcome.machine = writtenMachine(machinePath(folder, name), text);
    return outcome;
}

int remove(const QString &folder, const QString &welderName)
{
    MachineLock lock(folder, welderName);
    if (!takeLock(lock, folder, welderName).isEmpty())
        return 0;
    return WelderStore::removeFile(folder, welderName);
}

void removeLeftovers(const QString &folder)
{
    // The machines with a temporary file or a lock in the folder.
    const int tempSuffix = int(WelderFile::plainExtension().size()) + 7; // ".txt" + "." + 6 characters
    QHash<QString, QStringList> temporary;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &file : files) {
        if (WelderFile::isUnfinishedSave(file))
            temporary[file.left(file.size() - tempSuffix)].append(file);
        else if (file.endsWith(LockSuffix))
            temporary[file.left(file.size() - LockSuffix.size())];
    }
    for (auto it = temporary.cbegin(); it != temporary.cend(); ++it) {
        // A lock that can be had at once is held by no live writer: the
        // temporary files of that machine are left over. (Taking a dead
        // writer's lock over and releasing it removes the lock, too.)
        MachineLock lock(folder, it.key());
        if (!lock.lock(0))
            continue;
        for (const QString &file : it.value()) {
            if (QFile::remove(folder + u'/' + file))
                qCDebug(lcStore) << "Removed what an interrupted save left:" << file;
        }
    }
}

} // namespace StoreWriter
