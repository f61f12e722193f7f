#pragma once

#include "model/machine.h"

#include <QLockFile>
#include <QString>
#include <QVector>

// Every change of the welder folder, by the window and by fusora-cli alike.
// Several processes may write one store at the same time (a window, a
// second window, a scheduled fusora-cli), so each machine's read, merge,
// check and write runs under an inter-process lock of that machine (the
// file "<welder name>.txt.lock" beside the machine's file; the lock of a
// writer that was killed is taken over), and the merge is made against the
// file as it is on disk at that moment: the copy a process holds serves
// only while the file's stamp (size, time, file number) is still the one it
// read or wrote.
namespace StoreWriter {

// How long a writer waits for another writer of the same machine before it
// gives up, in milliseconds: FUSORA_STORE_LOCK_TIMEOUT_MS when set, else 30 s.
int lockTimeout();

// Whether a file name of the welder folder is a writer's lock (or the
// short-lived helper file of taking over a stale one); never a machine.
bool isLockFile(const QString &fileName);

// What a thread that writes the store lets others know of its locks
// (store/storeWriteQueue): each machine whose lock it takes, and when the
// lock is held by another writer, so that it waits; and whether to give a
// wait up.
class LockObserver
{
public:
    virtual ~LockObserver() = default;
    virtual void locking(const QString &welderName) = 0;
    // `waits`: the wait for the lock begins (true) or has ended (false).
    virtual void waiting(const QString &welderName, bool waits) = 0;
    virtual bool givesUp() const = 0;
};

// The observer of the locks that the calling thread takes (null: none).
void observeLocks(LockObserver *observer);

// A lock file that holds no writer (a writer killed between making the
// file and writing its name into it, or a power cut) is taken over once it
// is this old (ms): a live writer writes its name at once.
constexpr int EmptyLockStaleMs = 5000;

// The lock of one machine's file. Released when it goes.
class MachineLock
{
public:
    MachineLock(const QString &folder, const QString &welderName);
    // Waits up to `timeout` ms; false when another live writer held the
    // lock all that time (or the thread's observer gave the wait up) or the
    // lock file cannot be made. A lock taken over from a writer that is gone
    // (its lock file held a writer no longer running, or none at all and is
    // EmptyLockStaleMs old) leaves no temporary file of that writer's save
    // behind.
    bool lock(int timeout);
    bool isBusy() const { return file.error() == QLockFile::LockFailedError; }
    // The system's error (errno) when the lock file could not be made or
    // written; 0 otherwise.
    int systemError() const { return error; }

private:
    bool takeOverEmpty();
    void removeUnfinishedSaves() const;

    QString folder;
    QString name;
    QLockFile file;
    int error = 0;
};

// A file of a machine's name that did not read as that machine, kept aside
// by a write instead of being overwritten.
struct KeptAside
{
    QString path;    // its former path
    QString keptAs;  // its path now
    // The machine it holds (it is listed from its new path), empty when it
    // reads as none; then why.
    QString machine;
    QString status;
    bool isEmpty() const { return path.isEmpty(); }
};

// What a write did.
struct Outcome
{
    // Empty when the machine is stored; else the translated reason, and
    // then nothing was written.
    QString failure;
    // The machine as its file holds it now (null after a failure).
    MachinePtr machine;
    // The welds the machine's file held before.
    int weldsBefore = 0;
    // Welds whose line was cut short and left out beside the complete one.
    QVector<qint64> cutWelds;
    // A file of the machine's name that did not read as this machine
    // (invalid, or another machine's) and was kept aside.
    KeptAside keptAside;
    // create(): a file of that name was there already; nothing was written.
    bool existed = false;
    // The write was given up at the user's wish (Cancel) before it stored
    // anything; `failure` says so.
    bool cancelled = false;
};

// Merges a validated welder text into its machine's file in `folder`: the
// weld lines of both, the header with the higher global count, checked
// (same welder type, loads again, no larger than WelderFile::maxFileSize())
// and written atomically. The merge base is `held` (this process's copy of
// the machine, may be null) while the file's stamp is the one `held` was
// read or written with, else the file as it is now. A file of that name
// that cannot be read (no permission, an I/O error, too large) refuses the
// write until it can be. A file that reads as no machine, or as another
// machine, is not overwritten: it is kept aside (an invalid one as
// WelderFile::unreadableKeptName, another machine's as
// WelderFile::keptAsideName, from where that machine is listed), and
// `held` is the base; so it is when there is no such file and `held` was
// read from a file of another name. When the merge leaves the file as it
// is, nothing is written.
Outcome merge(const QString &folder, const QString &text, const MachinePtr &held = MachinePtr());
// The same for a text held as bytes (as a file is read); every stored line
// that did not change is written back with its bytes.
Outcome merge(const QString &folder, const WelderBytes::Text &text, const MachinePtr &held = MachinePtr());

// Writes the file of a machine created by hand from its header, unless the
// folder already has a file of its name (then `existed`).
Outcome create(const QString &folder, const QString &header);

// WelderStore::removeFile under the machine's lock (0 also when the lock
// could not be had).
int remove(const QString &folder, const QString &welderName);

// Removes what killed saves left in the folder: temporary files of a save
// that never finished, and locks of writers that are gone, where no live
// writer holds the machine's lock.
void removeLeftovers(const QString &folder);

} // namespace StoreWriter
