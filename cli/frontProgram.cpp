// fusora-cli: the commands that only read the store, on Qt Core alone; the
// rest goes to fusora-cli-full (see program.h).

#include "cli/command.h"
#include "cli/console.h"
#include "cli/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#else
#include <QProcess>
#endif

namespace Cli {

QVector<Command> programCommands()
{
    return storeCommands() + siteCommands() + exportCommands() + checkCommands();
}

namespace {

int cannotStart(const QString &reason)
{
    Console::errLine(tr("%1 runs this command but cannot be started: %2 (reinstalling Fusora mends this)")
                             .arg(QStringLiteral(FUSORA_CLI_FULL_NAME), reason));
    return Failed;
}

int notFound()
{
    return cannotStart(tr("not found"));
}

} // namespace

namespace Program {

namespace {

char **programArguments = nullptr; // as main was given them

// fusora-cli-full beside this program (the build, a Windows installation),
// else where the installation keeps the programs it runs itself; empty when
// neither has it.
QString fullProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &folder : {here.path(), here.filePath(QStringLiteral(FUSORA_CLI_FULL_DIR))}) {
        const QFileInfo program(QDir(folder).filePath(QStringLiteral(FUSORA_CLI_FULL_NAME)));
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return QString();
}

} // namespace

std::unique_ptr<QCoreApplication> application(int &argc, char **argv, const QStringList &)
{
    programArguments = argv;
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool handsOver(const QStringList &arguments)
{
    const QString first = arguments.value(1);
    if (first == QLatin1String("--version"))
        return false;
    for (const Command &command : programCommands()) {
        if (first == QLatin1String(command.name))
            return false;
    }
    // Help lists every command, and an unknown one is told apart there.
    return true;
}

int handOver(const QStringList &arguments)
{
    const QString program = fullProgram();
    if (program.isEmpty())
        return notFound();
#ifdef Q_OS_UNIX
    // The same process goes on as the full program: the same arguments,
    // standard streams, terminal and exit status.
    Q_UNUSED(arguments);
    ::execv(QFile::encodeName(program).constData(), programArguments);
    return cannotStart(QString::fromLocal8Bit(std::strerror(errno)));
#else
    QProcess full;
    full.setProcessChannelMode(QProcess::ForwardedChannels);
    full.setInputChannelMode(QProcess::ForwardedInputChannel);
    full.start(program, arguments.mid(1));
    if (!full.waitForStarted(-1))
        return cannotStart(full.errorString());
    full.waitForFinished(-1);
    return full.exitStatus() == QProcess::NormalExit ? full.exitCode() : Failed;
#endif
}

} // namespace Program

} // namespace Cli
