// fusora-cli-full: every command (see program.h).

#include "cli/command.h"
#include "cli/program.h"

#include <QGuiApplication>

namespace Cli {

QVector<Command> programCommands()
{
    return storeCommands() + siteCommands() + exportCommands() + checkCommands() + reportCommands() + receiveCommands()
           + cloudCommands();
}

namespace Program {

std::unique_ptr<QCoreApplication> application(int &argc, char **argv, const QStringList &arguments)
{
    // Reports are painted, which needs a GUI application, but the command
    // line never shows anything and runs on servers without a display: the
    // off-screen platform serves unless another one was chosen.
    if (arguments.value(1) == QLatin1String("report")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool handsOver(const QStringList &)
{
    return false;
}

int handOver(const QStringList &)
{
    return Failed;
}

} // namespace Program

} // namespace Cli
