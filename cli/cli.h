#pragma once

#include <QStringList>

// fusora-cli: the store, the reports, the exports and the cloud from the
// command line. The work is done by the same units as the window's; this
// layer reads the arguments, picks the machines and writes the results.
namespace Cli {

enum ExitStatus { Success = 0, Failed = 1, BadUsage = 2 };

// Sends Qt's and the units' diagnostics to standard error only with
// --verbose; call before the application object exists, which has its own.
void installMessageHandler(const QStringList &arguments);

// Runs the command line (the program's arguments, the program's path first)
// and returns the exit status.
int run(const QStringList &arguments);

} // namespace Cli
