/*
 * Finds why a folder of the store cannot take files by trying it. On Unix, writeProblem() makes,
 * fills, syncs and deletes a probe file in the folder or its nearest existing ancestor, then
 * checks the free space. reason() turns an error number into a sentence. Elsewhere only the
 * writable flag is checked.
 */
#include "store/storeAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace StoreAccess {

namespace {

QString reason(int error, const QString &folder)
{
    const QString path = QDir::toNativeSeparators(folder);
    switch (error) {
    case EACCES:
    case EPERM: return QCoreApplication::translate("StoreAccess", "no permission to write in %1").arg(path);
    case EROFS: return QCoreApplication::translate("StoreAccess", "%1 is on a read-only file system").arg(path);
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QCoreApplication::translate("StoreAccess", "the disk holding %1 is full").arg(path);
    default: return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

QString writeProblem(const QString &folder, qint64 bytes)
{
#ifdef Q_OS_UNIX
    // The folder, or the nearest one above it that exists (where it would
    // be made).
    QFileInfo place(QFileInfo(folder).absoluteFilePath());
    // The last test stops at a path whose parent is itself, where climbing no longer moves.
    while (!place.exists() && !place.isRoot() && place.absoluteFilePath() != place.absolutePath())
        place = QFileInfo(place.absolutePath());
    const QString dir = place.absoluteFilePath();
    if (!place.isDir())
        return reason(ENOTDIR, dir);
    QByteArray probe = QFile::encodeName(dir + QStringLiteral("/.fusora-probe-XXXXXX"));
    // mkstemp replaces the six X's with a unique name and opens it, so no existing file is
    // touched.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return reason(errno, dir);
    // A full disk often still takes a new, empty file: a block of data
    // written through to the disk tells.
    const QByteArray block(64 * 1024, '\0');
    int error = 0;
    // A short write that left errno at 0 counts as a full disk.
    if (::write(fd, block.constData(), size_t(block.size())) != ssize_t(block.size()) || ::fsync(fd) != 0)
        error = errno == 0 ? ENOSPC : errno;
    ::close(fd);
    ::unlink(probe.constData());
    if (error != 0)
        return reason(error, dir);
    struct statvfs space {};
    // Free space is f_bavail blocks of f_frsize bytes: 10 blocks of 4096 are 40960 bytes, too
    // little for 100000. A failing statvfs skips this check.
    if (::statvfs(QFile::encodeName(dir).constData(), &space) == 0
        && qint64(space.f_bavail) * qint64(space.f_frsize) < qMax<qint64>(bytes, 1))
        return reason(ENOSPC, dir);
    return QString();
#else
    Q_UNUSED(bytes)
    QDir(folder).mkpath(QStringLiteral("."));
    return QFileInfo(folder).isWritable() ? QString()
                                          : QCoreApplication::translate("StoreAccess", "no permission to write in %1")
                                                    .arg(QDir::toNativeSeparators(folder));
#endif
}

} // namespace StoreAccess
