/*
 * Turns the parsed options into a Selection and decides where each machine's file goes. select
 * reads the filter and machines and chooses folder mode, makeFolder creates the folder, targetOf
 * names each machine's file, and finishFile puts it in place.
 */
#include "cli/selection.h"

#include "cli/command.h"
#include "cli/console.h"
#include "cli/machines.h"
#include "cli/options.h"
#include "cli/output.h"
#include "device/welderText.h"

#include <QDir>

namespace Cli {

int select(const QCommandLineParser &parser, Selection &selection, bool folder)
{
    selection.out = parser.value(QStringLiteral("out"));
    if (!readFilter(parser, selection.criteria))
        return BadUsage;
    // --all or more than one name means several files, which standard output cannot take; for
    // example, `a b --out -` is BadUsage.
    const bool batch = parser.isSet(QStringLiteral("all")) || parser.positionalArguments().size() > 1;
    if (batch && isStandardOutput(selection.out)) {
        Console::errLine(tr("Several machines need --out DIR"));
        return BadUsage;
    }
    const int status = selectMachines(parser, selection.machines);
    if (status == BadUsage)
        return status;
    // A single machine still gets folder mode when namesFolder accepts the --out path.
    selection.folder = batch || namesFolder(selection.out);
    if (folder && !makeFolder(selection))
        return Failed;
    return status;
}

bool makeFolder(Selection &selection)
{
    if (!selection.folder || QDir().mkpath(selection.out))
        return true;
    Console::errLine(tr("Cannot create the folder %1").arg(Console::shown(selection.out)));
    selection.machines.clear();
    return false;
}

bool targetOf(const Selection &selection, const Machine &machine, const QString &suffix, QString &path)
{
    path = selection.out;
    if (!selection.folder)
        return true;
    if (!WelderText::isUsableWelderName(machine.name())) {
        Console::errLine(tr("%1: not usable as a file name").arg(Console::shown(machine.name())));
        return false;
    }
    path = QDir(selection.out).filePath(machine.name() + suffix);
    return true;
}

bool finishFile(Output &output)
{
    // A failed finish counts as success only for standard output, whose reader may have gone.
    if (!output.finish())
        return output.isStandardOutput();
    if (!output.isStandardOutput())
        Console::outLine(output.path());
    return true;
}

} // namespace Cli
