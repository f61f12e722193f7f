#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <memory>

// The command line comes as two programs. fusora-cli starts on Qt Core
// alone and runs the commands that only read the store (list, welds, sites,
// export), so that a script calling it again and again does not wait each
// time for the window's libraries to load. Any other command line it hands
// over, as it stands, to fusora-cli-full, which runs every command with the
// window's libraries (reports are painted; import, read and the cloud go
// through the window's door). Each program defines these functions.
namespace Cli::Program {

// The application object the command line runs in (`argv` is kept for
// handOver).
std::unique_ptr<QCoreApplication> application(int &argc, char **argv, const QStringList &arguments);

// Whether the other program runs this command line.
bool handsOver(const QStringList &arguments);

// Runs the other program with the same command line in this one's place,
// and returns its exit status; Failed, with a message, when it cannot be
// started.
int handOver(const QStringList &arguments);

} // namespace Cli::Program
