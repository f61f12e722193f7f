#pragma once

#include "model/machine.h"

#include <QDate>
#include <QFileInfoList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

// The welder folder: one plain file "<welder name>.txt" per machine, under
// the program's local application data folder. These functions hold the
// folder work of the store; MainContent adds its flags, status texts and
// signals around them.
namespace WelderStore {

// The program's local application data folder (AppLocalDataLocation).
QString baseFolder();
// baseFolder() + "/Welders", unless another folder was set.
QString welderFolder();
// Points the store at another folder (the command line's --store); an empty
// path goes back to the default.
void setWelderFolder(const QString &folder);

// The files of a folder, in the order the file system returns them (no
// sorting); hidden files count, folders, temporary files of unfinished saves,
// writers' locks and unreadable files kept aside do not. A missing folder gives an empty
// list.
QFileInfoList listFiles(const QString &folder);

// Whether a file of the folder has `welderName` as its base name (the file
// name up to its last dot), compared exactly.
bool contains(const QString &folder, const QString &welderName);

// Reads the folder into `welderList`: on the first load every file (after
// removing what killed saves left behind, StoreWriter::removeLeftovers),
// later only the files whose base name is in `changed`. Files that are not valid
// welder texts are skipped, with a debug line that says why.
void load(QVariantList &welderList, const QString &folder, bool isFirstLoad, const QStringList &changed);

// The machine of one file of the folder; null when the file does not read as
// a valid welder text (with a debug line that says why). Safe to call from
// any thread.
MachinePtr loadMachine(const QString &path);

// A file's path, size, modification time and file number as they are now
// (a null stamp when it is no regular file).
Machine::Source stampOf(const QString &path);

// The header line (with its LF) of a machine created by hand.
QString emptyMachineHeader(const QString &welderType, const QString &machineType,
                           const QString &machineNr, const QString &configNr, const QDate &date);

// Removes "<welderName>.txt" from the folder after checking, without
// changing it, that the file can be opened for writing. 1 when the file is
// gone (also when there was none), 0 when the name could leave the folder,
// the check fails or the removal fails.
int removeFile(const QString &folder, const QString &welderName);

// Removes the first entry of that name (machineType_machineNr_configNr) from
// the list; true when one was removed.
bool removeFromList(QVariantList &welderList, const QString &welderName);

// The local path of a file or folder handed in by the interface: a local
// file URL, or a path from which the interface removed "file:///" (on
// systems with absolute paths beginning with "/" that removal also takes the
// leading slash, which is put back when that names an existing file).
QString localPath(const QString &pathOrUrl);
QString localPath(const QUrl &url);

} // namespace WelderStore
