/*
 * Finds the welder folder, lists the machine files in it, reads and validates them, removes them,
 * and turns paths handed in by the interface into local paths. listFiles is the single filter on a
 * folder's entries, and contains and load both go through it. load and loadMachine both read
 * through readChecked, and they keep a file only when WelderText::isSuccess accepts the validation
 * status. The one shared state is the folder override: setWelderFolder writes it and welderFolder
 * reads it. loadMachine takes the file's stamp before it reads the bytes.
 */
#include "store/welderStore.h"

#include "device/welderBytes.h"
#include "device/welderText.h"
#include "model/records.h"
#include "store/storeLog.h"
#include "store/storeWriter.h"
#include "store/welderFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <qplatformdefs.h>

namespace WelderStore {

namespace {

// A machine file's text, unescaped, and its validation status.
WelderBytes::Text readChecked(const QString &path, QString &status)
{
    WelderBytes::Text text;
    WelderFile::readMachineBytes(path, text);
    // Callers decide by this status alone, passing it to WelderText::isSuccess.
    status = WelderBytes::validate(text);
    return text;
}

} // namespace

QString baseFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

namespace {
// A function-local static, made on first use and shared by welderFolder and setWelderFolder; empty
// means no override is set.
QString &welderFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString welderFolder()
{
    if (!welderFolderOverride().isEmpty())
        return welderFolderOverride();
    return baseFolder() + QStringLiteral("/Welders");
}

void setWelderFolder(const QString &folder)
{
    welderFolderOverride() = folder;
}

QFileInfoList listFiles(const QString &folder)
{
    const QDir dir(folder);
    // The empty case is checked apart because a QDir built from an empty path names the current
    // directory.
    if (folder.isEmpty() || !dir.exists())
        return {};
    // Files leaves out folders, Hidden keeps dot-named files, and NoDotAndDotDot drops "." and
    // "..".
    QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Walks backwards so that removeAt(i) never shifts an entry that has not been looked at yet.
    for (int i = files.size() - 1; i >= 0; --i) {
        // Lock files are dropped without a debug line, unlike the two kinds below.
        if (StoreWriter::isLockFile(files.at(i).fileName())) {
            files.removeAt(i);
        } else if (WelderFile::isUnfinishedSave(files.at(i).fileName())) {
            qCDebug(lcStore) << "Skipped a temporary file:" << files.at(i).fileName();
            files.removeAt(i);
        } else if (WelderFile::isKeptUnreadable(files.at(i).fileName())) {
            qCDebug(lcStore) << "Skipped an unreadable file kept aside:" << files.at(i).fileName();
            files.removeAt(i);
        }
    }
    return files;
}

bool contains(const QString &folder, const QString &welderName)
{
    for (const QFileInfo &file : listFiles(folder)) {
        // completeBaseName cuts at the last dot, so "A_1_2.txt" gives "A_1_2"; the comparison is
        // case-sensitive.
        if (file.completeBaseName() == welderName)
            return true;
    }
    return false;
}

void load(QVariantList &welderList, const QString &folder, bool isFirstLoad, const QStringList &changed)
{
    // Runs before listing so that the leftovers are neither listed nor read.
    if (isFirstLoad)
        StoreWriter::removeLeftovers(folder);
    for (const QFileInfo &file : listFiles(folder)) {
        // changed is ignored on the first load; on later loads, files not named in it are passed
        // over.
        if (!isFirstLoad && !changed.contains(file.completeBaseName(), Qt::CaseSensitive))
            continue;
        QString status;
        const WelderBytes::Text text = readChecked(file.filePath(), status);
        if (WelderText::isSuccess(status))
            WelderModel::addWelderToList(welderList, text.toString(), isFirstLoad);
        else
            qCDebug(lcStore).noquote() << "Skipped the file" << file.fileName() << "-" << status;
    }
}

Machine::Source stampOf(const QString &path)
{
    const QFileInfo info(path);
#ifdef Q_OS_LINUX
    // One look at the file: size, time and number of the same file.
    QT_STATBUF status;
    // stat follows symbolic links, so a link to a regular file gets its target's stamp; folders
    // and other non-regular entries give a null Source.
    if (QT_STAT(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return Machine::Source();
    // The modification time is in milliseconds: tv_sec 1000 and tv_nsec 250000000 give 1000 × 1000
    // + 250 = 1000250.
    return {info.absoluteFilePath(), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000, qint64(status.st_ino)};
#else
    // Here existence is the only check, and the stamp carries no file number.
    if (!info.exists())
        return Machine::Source();
    return {info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch()};
#endif
}

MachinePtr loadMachine(const QString &path)
{
    // Stamped before reading: a file replaced while it is read then no
    // longer matches its stamp.
    const Machine::Source source = stampOf(path);
    QString status;
    const WelderBytes::Text text = readChecked(path, status);
    if (!WelderText::isSuccess(status)) {
        qCDebug(lcStore).noquote() << "Skipped the file" << QFileInfo(path).fileName() << "-" << status;
        return MachinePtr();
    }
    // A clean file's bytes are the machine's text as it is kept.
    return MachinePtr::create(text, source);
}

QString emptyMachineHeader(const QString &welderType, const QString &machineType,
                           const QString &machineNr, const QString &configNr, const QDate &date)
{
    // Eleven fields, the date in ISO form, for example 2024-05-06.
    const QStringList fields = {
        welderType, machineType, machineNr, configNr, QStringLiteral("TORVALEN"), QStringLiteral("0.0000"),
        date.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0")};
    return fields.join(u'\t') + u'\n';
}

int removeFile(const QString &folder, const QString &welderName)
{
    // An unusable name returns 0 before anything on disk is touched.
    if (!WelderText::isUsableWelderName(welderName)) {
        qCDebug(lcStore) << "Unusable file name:" << welderName;
        return 0;
    }
    const QString path = folder + u'/' + welderName + WelderFile::plainExtension();
    const QFileInfo info(path);
    // exists() follows links, so a link to nothing has exists() false and isSymLink() true, and it
    // goes on to the removal.
    if (!info.exists() && !info.isSymLink())
        return 1; // nothing to remove
    // A link to nothing is removed without the check, which would create
    // its target.
    if (info.exists()) {
        // Opening for appending neither truncates nor changes the file.
        QFile file(path);
        // A failed open, for example on a read-only file, leaves the file in place and returns 0.
        if (!file.open(QIODevice::ReadWrite | QIODevice::Append)) {
            qCDebug(lcStore) << "Could not open the file" << path;
            return 0;
        }
        file.close();
    }
    if (!QFile::remove(path)) {
        qCDebug(lcStore) << "Could not remove the file" << path;
        return 0;
    }
    return 1;
}

bool removeFromList(QVariantList &welderList, const QString &welderName)
{
    // Only the first match is removed; later entries of the same name stay in the list.
    for (int i = 0; i < welderList.size(); ++i) {
        if (WelderModel::welderMapName(welderList.at(i).toMap()) == welderName) {
            welderList.removeAt(i);
            return true;
        }
    }
    return false;
}

QString localPath(const QString &pathOrUrl)
{
    if (pathOrUrl.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(pathOrUrl).toLocalFile();
    QString path = pathOrUrl;
    // Every "///" anywhere in the text becomes "/".
    path.replace(QLatin1String("///"), QLatin1String("/"));
#ifndef Q_OS_WIN
    // For example, "home/u/a.txt" that is missing relative to the working folder becomes
    // "/home/u/a.txt" when that file exists.
    if (!path.isEmpty() && QDir::isRelativePath(path) && !QFileInfo::exists(path)
            && QFileInfo::exists(u'/' + path))
        path.prepend(u'/');
#endif
    return path;
}

QString localPath(const QUrl &url)
{
    // A URL that is not local goes through its string form to the overload above.
    if (url.isLocalFile())
        return url.toLocalFile();
    return localPath(url.toString());
}

} // namespace WelderStore
