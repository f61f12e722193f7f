#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Welder files named on the command line, as a file manager passes them
// when the user opens an exported file with Fusora: local paths (absolute,
// or relative to the working folder) and "file:" URLs. The program imports
// them the way the read page imports the files chosen in its file dialog.
namespace LaunchFiles {

// The local-file URLs of the arguments after the program's name, in their
// order. Options (arguments that begin with "-", up to a lone "--") and URLs
// of other schemes or of other hosts are left out, with a warning for the
// latter; a path is taken as written, even when no such file exists (the
// import then reports it). "C:/data/a.fsd" is a path, not a URL.
QList<QUrl> fromArguments(const QStringList &arguments, const QString &workingFolder);

// The message in which a second start hands its files to the running
// window: a first line naming the message, one encoded file URL per line,
// and an empty line at the end. ASCII only.
QByteArray handOverMessage(const QList<QUrl> &files);

// The most a hand-over message may carry, in bytes and in files.
inline constexpr int MaxHandOverSize = 1024 * 1024;
inline constexpr int MaxHandOverFiles = 10000;

// Whether `message` is a whole hand-over message; nothing is taken from a
// message that is not. A message is refused as a whole when it is larger than
// MaxHandOverSize or lists more than MaxHandOverFiles files, holds anything
// but printable ASCII and line breaks, or names anything but absolute local
// files as file URLs that fromArguments would give.
enum class HandOver { Incomplete, Refused, Whole };
HandOver readHandOverMessage(const QByteArray &message, QList<QUrl> &files);

} // namespace LaunchFiles
