#pragma once

#include "cli/cli.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <functional>

// One command of fusora-cli and the families they come in. Each family
// lives in a file of its own and hands its commands over in a function
// below; each program lists the families it runs (programCommands).
namespace Cli {

struct Command
{
    const char *name;
    const char *arguments;   // the synopsis after the command's name
    const char *description; // in the context "Cli"
    // How many positional arguments the command takes (-1: any number);
    // fewer than `minArguments` prints `missingArguments` (context "Cli").
    int minArguments = 0;
    int maxArguments = 0;
    const char *missingArguments = nullptr;
    std::function<void(QCommandLineParser &)> options;
    std::function<int(const QCommandLineParser &)> run;
};

QVector<Command> storeCommands();   // list, welds
QVector<Command> siteCommands();    // sites (and welds --site)
QVector<Command> exportCommands();  // export
QVector<Command> checkCommands();   // check
QVector<Command> reportCommands();  // report (and report --site)
QVector<Command> receiveCommands(); // import, read
QVector<Command> cloudCommands();   // send, get

// The commands this program runs, family by family in the order the help
// lists them (program.h tells which program runs which).
QVector<Command> programCommands();

// The command line's own texts, in the catalogue context "Cli".
inline QString tr(const char *text)
{
    return QCoreApplication::translate("Cli", text);
}

// The language of the data a command writes (the captions of its tables,
// CSV's captions and verdict words): English unless --lang chose one, so
// that a script's output does not change with the window's language.
// Messages and help follow --lang, else the window's language.
bool dataInPolish();
QString dataText(const char *context, const char *source);

} // namespace Cli
