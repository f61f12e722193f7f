#include "app/appConfig.h"
#include "cli/cli.h"
#include "cli/program.h"

#include <QCoreApplication>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    Cli::installMessageHandler(arguments);
#ifdef Q_OS_UNIX
    // A reader that closes its end of a pipe early (`| head`) ends the
    // command after the work in hand, with what was done; not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif

    const std::unique_ptr<QCoreApplication> application = Cli::Program::application(argc, argv, arguments);
    // The window's identity: the same store, settings and configuration.
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QCoreApplication::setOrganizationDomain(AppConfig::load().organizationDomain);
    QCoreApplication::setApplicationVersion(QStringLiteral(FUSORA_VERSION));

    return Cli::run(arguments);
}
