#pragma once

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

} // namespace LaunchFiles
