/*
 * Runs the fusora-cli command line: it installs the message language first, because the parser's
 * help texts depend on it. It then hands over to Program when that accepts the arguments, answers
 * help and --version itself, and otherwise finds the command, builds a parser of its options plus
 * the common ones, checks the argument count and --store, and runs it. dataPolish, set while the
 * language is installed, is shared with every command through dataInPolish() and dataText(). Each
 * path returns Success, Failed or BadUsage, or the command's own status.
 */
#include "cli/cli.h"

#include "app/catalogues.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/program.h"
#include "store/welderStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QSettings>
#include <QTranslator>

namespace Cli {

namespace {

// Set only in installLanguage, and true only for an explicit --lang pl. A Polish window setting
// makes the messages Polish but leaves the data English.
bool dataPolish = false; // --lang pl: the data a command writes is Polish too

// Qt's and the units' diagnostics are for developers: shown with --verbose only.
bool verbose = false;
// Critical and fatal messages are always shown; the other types are shown only with --verbose.
void messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (verbose || type == QtCriticalMsg || type == QtFatalMsg)
        Console::errLine(message);
}

const QVector<Command> &commands()
{
    // Built on the first call and kept for the run, so findCommand's pointers into it stay valid.
    static const QVector<Command> all = programCommands();
    return all;
}

const Command *findCommand(const QString &name)
{
    for (const Command &command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// prepareParser adds these after the command's own options.
void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("store"), tr("Use the machine files of DIR instead of the program's store."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("lang"), tr("Language of messages and of the data written: en or pl (default: "
                                                 "messages in the window's language, data in English)."),
                      QStringLiteral("en|pl")});
    parser.addOption({QStringLiteral("verbose"), tr("Also show the program's diagnostic messages.")});
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help.")});
}

QString programName()
{
    return QStringLiteral("fusora-cli");
}

QString generalHelp()
{
    QString text = tr("Usage: %1 COMMAND [options]").arg(programName()) + QStringLiteral("\n\n")
                   + tr("The machines, welds, reports and cloud of Fusora from the command line.")
                   + QStringLiteral("\n\n") + tr("Commands:") + u'\n';
    for (const Command &command : commands()) {
        text += QStringLiteral("  %1 %2\n      %3\n")
                        .arg(QLatin1String(command.name), QLatin1String(command.arguments), tr(command.description));
    }
    text += QStringLiteral("  help COMMAND\n      %1\n\n").arg(tr("Show a command's options."));
    text += tr("Options:") + u'\n';
    text += QStringLiteral("  -h, --help\n      %1\n").arg(tr("Show this help."));
    text += QStringLiteral("  --version\n      %1\n\n").arg(tr("Show the program's version."));
    text += tr("Exit status: 0 done, 1 failed, 2 bad usage.") + u'\n';
    return text;
}

// Order matters for the help: the description, then the command's options, then the common ones.
void prepareParser(QCommandLineParser &parser, const Command &command)
{
    parser.setApplicationDescription(tr(command.description));
    command.options(parser);
    addCommonOptions(parser);
}

QString commandHelp(const Command &command)
{
    QCommandLineParser parser;
    prepareParser(parser, command);
    QString text = parser.helpText();
    // The parser names the program only; the synopsis names the command too.
    const int at = text.indexOf(QCoreApplication::arguments().value(0));
    const int end = text.indexOf(u'\n');
    if (at >= 0 && at < end) {
        text.replace(at, end - at,
                     QStringLiteral("%1 %2 %3 [options]")
                             .arg(programName(), QLatin1String(command.name), QLatin1String(command.arguments))
                             .simplified());
    }
    return text;
}

// The value of an option before the parser is built (the language decides
// the texts of the parser's help).
QString earlyValue(const QStringList &arguments, const QString &option)
{
    // Accepts both "--lang pl" and "--lang=pl", skips the program path at index 0 and stops at
    // "--". A trailing --lang with no value gives an empty string.
    const QString name = QStringLiteral("--") + option;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == name && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arguments.at(i).startsWith(name + u'='))
            return arguments.at(i).mid(name.size() + 1);
        if (arguments.at(i) == QLatin1String("--"))
            break;
    }
    return QString();
}

struct Catalogues
{
    // run keeps these on its stack, so the installed translators live until the command returns.
    QTranslator program, qtBase, quickControls, quickControls2, qt;
};

// Messages in the window's language setting, unless --lang names another.
bool installLanguage(const QStringList &arguments, Catalogues &catalogues)
{
    const QString lang = earlyValue(arguments, QStringLiteral("lang"));
    Startup::Catalogues chosen;
    if (lang == QLatin1String("pl")) {
        chosen = Startup::Catalogues::Polish;
    } else if (lang == QLatin1String("en")) {
        chosen = Startup::Catalogues::English;
    } else if (lang.isEmpty()) {
        // Without --lang, the window's saved language and the system locale choose the messages.
        chosen = Startup::chooseCatalogues(QSettings().value(QStringLiteral("language")).toString(),
                                           QLocale::system().name());
    } else {
        Console::errLine(tr("--lang: expected en or pl, not %1").arg(Console::shown(lang)));
        return false;
    }
    Startup::installCatalogues(chosen, {&catalogues.program, &catalogues.qtBase, &catalogues.quickControls,
                                        &catalogues.quickControls2, &catalogues.qt});
    dataPolish = lang == QLatin1String("pl");
    return true;
}

// Fewer or more positional arguments than the command takes.
bool checkArgumentCount(const Command &command, const QStringList &positional)
{
    // A negative maxArguments means no upper limit. When there are too many arguments the first
    // surplus one is named: with a maximum of 1 and arguments a b, the message names b.
    if (positional.size() < command.minArguments) {
        Console::errLine(tr(command.missingArguments));
        return false;
    }
    if (command.maxArguments >= 0 && positional.size() > command.maxArguments) {
        Console::errLine(tr("Unexpected argument: %1").arg(Console::shown(positional.at(command.maxArguments))));
        return false;
    }
    return true;
}

int unexpected(const QString &argument)
{
    Console::errLine(tr("Unexpected argument: %1").arg(Console::shown(argument)));
    return BadUsage;
}

} // namespace

bool dataInPolish()
{
    return dataPolish;
}

// In English the source text is used untranslated, so sources must be written in English.
QString dataText(const char *context, const char *source)
{
    return dataPolish ? QCoreApplication::translate(context, source) : QString::fromUtf8(source);
}

void installMessageHandler(const QStringList &arguments)
{
    // This is checked on the raw arguments before any parsing, so --verbose anywhere in them
    // counts.
    verbose = arguments.contains(QStringLiteral("--verbose"));
    // The units' debug lines are off by default (their categories, fusora.*).
    if (verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("fusora.*.debug=true"));
    qInstallMessageHandler(messageHandler);
}

int run(const QStringList &arguments)
{
    Catalogues catalogues;
    if (!installLanguage(arguments, catalogues))
        return BadUsage;

    // Only the language is set up before this; arguments that Program::handsOver accepts skip
    // help, --version and the command lookup.
    if (Program::handsOver(arguments))
        return Program::handOver(arguments);
    const QString first = arguments.value(1);
    // With no arguments at all, the general help goes to standard error and the result is bad
    // usage.
    if (first.isEmpty()) {
        Console::errLine(generalHelp());
        return BadUsage;
    }
    // help [COMMAND], with --lang as the only option.
    if (first == QLatin1String("help") || first == QLatin1String("--help") || first == QLatin1String("-h")) {
        QStringList rest;
        // --lang and its value are dropped here, so "help --lang pl check" leaves rest as
        // ["check"].
        for (int i = 2; i < arguments.size(); ++i) {
            if (arguments.at(i) == QLatin1String("--lang"))
                ++i;
            else if (!arguments.at(i).startsWith(QLatin1String("--lang=")))
                rest.append(arguments.at(i));
        }
        if (rest.size() > 1)
            return unexpected(rest.at(1));
        if (rest.isEmpty()) {
            Console::out(generalHelp().toUtf8());
            return Success;
        }
        const Command *command = findCommand(rest.first());
        if (!command) {
            Console::errLine(tr("Unknown command: %1").arg(Console::shown(rest.first())));
            return BadUsage;
        }
        Console::out(commandHelp(*command).toUtf8());
        return Success;
    }
    if (first == QLatin1String("--version")) {
        // --version takes nothing after it.
        if (arguments.size() > 2)
            return unexpected(arguments.at(2));
        Console::outLine(programName() + u' ' + QCoreApplication::applicationVersion());
        return Success;
    }
    const Command *command = findCommand(first);
    if (!command) {
        Console::errLine(tr("Unknown command: %1").arg(Console::shown(first)));
        Console::errLine(tr("%1 help lists the commands").arg(programName()));
        return BadUsage;
    }

    QCommandLineParser parser;
    prepareParser(parser, *command);
    // QCommandLineParser::parse treats the first element as the program name, so the program path
    // is put back in front of the arguments that follow the command name.
    QStringList commandArguments = arguments.mid(2);
    commandArguments.prepend(arguments.value(0));
    if (!parser.parse(commandArguments)) {
        Console::errLine(Console::shown(parser.errorText()));
        Console::errLine(tr("%1 help %2 shows the options").arg(programName(), QLatin1String(command->name)));
        return BadUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        Console::out(commandHelp(*command).toUtf8());
        return Success;
    }
    if (!checkArgumentCount(*command, parser.positionalArguments()))
        return BadUsage;
    if (parser.isSet(QStringLiteral("store"))) {
        // Commands that store something create the folder; the others
        // would only find nothing in a mistyped one.
        const QString folder = parser.value(QStringLiteral("store"));
        // Only these commands may name a folder that does not exist yet.
        const bool stores = QStringList{QStringLiteral("import"), QStringLiteral("read"), QStringLiteral("get")}
                                    .contains(QLatin1String(command->name));
        if (!stores && !QFileInfo(folder).isDir()) {
            Console::errLine(tr("--store: no such folder: %1").arg(Console::shown(folder)));
            return Failed;
        }
        // The folder is stored as an absolute path.
        WelderStore::setWelderFolder(QFileInfo(folder).absoluteFilePath());
    }
    return command->run(parser);
}

} // namespace Cli
