#include "store/removedMachines.h"

#include "device/welderText.h"
#include "store/storeLog.h"
#include "store/storeWriter.h"
#include "store/welderFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace RemovedMachines {

QString folderBeside(const QString &welderFolder)
{
    return QFileInfo(welderFolder).absoluteDir().filePath(QStringLiteral("Removed"));
}

QString moveToRemoved(const QString &welderFolder, const QString &welderName, bool *failed)
{
    if (failed)
        *failed = true;
    if (!WelderText::isUsableWelderName(welderName)) {
        qCDebug(lcStore) << "Unusable file name:" << welderName;
        return QString();
    }
    // Under the machine's lock, as every write of the store: no other
    // writer is in the middle of this machine's file.
    StoreWriter::MachineLock lock(welderFolder, welderName);
    if (!lock.lock(StoreWriter::lockTimeout())) {
        qCDebug(lcStore) << "Machine held by another writer, not removed:" << welderName;
        return QString();
    }
    const QString path = welderFolder + u'/' + welderName + WelderFile::plainExtension();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (failed)
            *failed = false; // nothing to remove
        return QString();
    }
    if (info.exists()) {
        // Opening for appending neither truncates nor changes the file.
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite | QIODevice::Append)) {
            qCDebug(lcStore) << "Could not open the file" << path;
            return QString();
        }
    }
    const QString removed = folderBeside(welderFolder);
    if (!QDir().mkpath(removed)) {
        qCDebug(lcStore) << "Could not create the folder" << removed;
        return QString();
    }
    // QFile::rename never replaces an existing file: a name taken since the
    // check is simply tried with the next number.
    for (int copy = 1; copy < 10000; ++copy) {
        const QString target = removed + u'/' + welderName
                               + (copy == 1 ? QString() : QStringLiteral(" (%1)").arg(copy))
                               + WelderFile::plainExtension();
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (QFile::rename(path, target)) {
            if (failed)
                *failed = false;
            return target;
        }
        if (!QFileInfo::exists(target))
            break; // not a name taken in between: the rename itself failed
    }
    qCDebug(lcStore) << "Could not remove the file" << path;
    return QString();
}

Restore restore(const QString &removedPath, const QString &welderFolder, const QString &welderName)
{
    if (!WelderText::isUsableWelderName(welderName) || !QFileInfo(removedPath).isFile())
        return Restore::Failed;
    QDir().mkpath(welderFolder);
    StoreWriter::MachineLock lock(welderFolder, welderName);
    if (!lock.lock(StoreWriter::lockTimeout()))
        return Restore::Failed;
    const QString path = welderFolder + u'/' + welderName + WelderFile::plainExtension();
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        qCDebug(lcStore) << "The machine is in the store again, not restored:" << path;
        return Restore::StoredAgain;
    }
    return QFile::rename(removedPath, path) ? Restore::Restored : Restore::Failed;
}

} // namespace RemovedMachines
