#pragma once

#include <QString>

// Removing a machine from the store keeps its file: it moves to the folder
// "Removed" beside the welder folder, from which it can be put back. The
// folder is not read by the store's load, so a removed machine is no longer
// listed. Both moves run under the machine's lock (StoreWriter::MachineLock),
// like every other write of the store.
namespace RemovedMachines {

// The folder "Removed" beside the welder folder `welderFolder`.
QString folderBeside(const QString &welderFolder);

// Moves "<welderName>.txt" of the welder folder into the Removed folder
// (created when missing), under its own name or, when a file of that name
// is there already, "<welderName> (2).txt", "(3)" ... so that nothing
// removed earlier is lost. The file is checked first, without changing it,
// to be writable, as a removal needs. Returns the removed file's new path;
// empty when nothing was moved (`failed` tells whether that is a failure:
// false when the store had no such file).
QString moveToRemoved(const QString &welderFolder, const QString &welderName, bool *failed = nullptr);

// What putting a removed file back did.
enum class Restore {
    Restored,
    // The welder folder holds a file of that name again (another program
    // stored the machine since): the store's machine is never overwritten
    // by an older copy; the removed copy can be merged into it instead.
    StoredAgain,
    Failed,
};

// Puts a removed file back into the welder folder as "<welderName>.txt".
Restore restore(const QString &removedPath, const QString &welderFolder, const QString &welderName);

} // namespace RemovedMachines
