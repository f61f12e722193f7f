// The command that writes the store's welds as files: export.

#include "cli/checkCommands.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/machines.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/selection.h"
#include "cli/weldExport.h"
#include "model/records.h"
#include "store/welderFile.h"

namespace Cli {

namespace {

// The JSON name of a weld field (the record names, "operator" for
// "operatorr").
QString fieldName(const QString &key)
{
    // The record key spelled "operatorr" appears as "operator"; every other key passes unchanged.
    return key == QLatin1String("operatorr") ? QStringLiteral("operator") : key;
}

// Where an exchange file cannot carry the welds: "weld nr 3 (investor,
// operator), weld nr 7 (measurements)".
QString unfitPlaces(const Machine &machine, const QVector<int> &welds, const QString &plain)
{
    // Field names follow the machine's welder type: the butt-weld keys for BZW, the electro-weld
    // keys for ZEVe, the pre-insulated keys for any other type.
    const QStringList keys = machine.welderType() == QLatin1String("BZW")    ? RecordKeys::buttWeld()
                             : machine.welderType() == QLatin1String("ZEVe") ? RecordKeys::electrWeld()
                                                                             : RecordKeys::preInsWeld();
    QStringList places;
    QStringList fields;
    int line = -1;
    const auto flush = [&] {
        if (line < 0)
            return;
        const QString where = line == 0 ? tr("the header")
                                        : tr("weld nr %1").arg(Console::shown(
                                                  machine.weldLine(welds.at(line - 1)).section(u'\t', 0, 0).trimmed()));
        places << (fields.isEmpty() ? where : where + QStringLiteral(" (") + fields.join(QStringLiteral(", ")) + u')');
        fields.clear();
    };
    for (const WelderFile::UnfitPlace &place : WelderFile::unfitForExchange(plain)) {
        if (place.line != line) {
            flush();
            line = place.line;
        }
        // Section 1 is reported as the measurements. A field with no key in the list is named by
        // its 1-based number: field 11 shows "12".
        if (place.section == 1)
            fields << tr("measurements");
        else if (place.line == 0 && place.field >= 0)
            fields << RecordKeys::header().value(place.field, QString::number(place.field + 1));
        else if (place.field >= 0)
            fields << fieldName(keys.value(place.field, QString::number(place.field + 1)));
    }
    flush();
    return places.join(QStringLiteral(", "));
}

// The machine's welds as an exchange file, as the welder page's Save writes
// it. False, with where it fails, when the file would not read back as these
// welds (scrambling can turn some rare characters into ones the file cannot
// carry).
bool exchangeFile(const Machine &machine, const QVector<int> &welds, QByteArray &bytes, QString &unfit)
{
    QVariantList lines;
    lines.reserve(welds.size());
    for (const int weld : welds)
        lines.append(QVariantMap{{QStringLiteral("WeldData"), machine.weldLine(weld)}});
    const QString plain = WelderFile::exportText(machine.headerValue(QStringLiteral("Header")), lines);
    bytes = WelderFile::scrambledContent(plain).toUtf8();
    // The scrambled bytes must read back to exactly the plain text; otherwise the places that
    // failed are gathered for the message.
    if (WelderFile::fileText(bytes, true) == plain)
        return true;
    unfit = unfitPlaces(machine, welds, plain);
    return false;
}

int exportCommand(const QCommandLineParser &parser)
{
    const QString format = parser.isSet(QStringLiteral("format")) ? parser.value(QStringLiteral("format"))
                                                                   : QStringLiteral("fsd");
    if (format != QLatin1String("fsd") && format != QLatin1String("csv") && format != QLatin1String("json")) {
        Console::errLine(tr("--format: expected fsd, csv or json, not %1").arg(Console::shown(format)));
        return BadUsage;
    }
    QChar separator;
    if (!readSeparator(parser, separator))
        return BadUsage;
    Selection selection;
    // Only BadUsage stops here. Any other status is kept and returned at the end, and later
    // failures can only turn it into Failed.
    int status = select(parser, selection, false);
    if (status == BadUsage)
        return status;
    // A selection that matches no weld writes nothing: no file of no welds,
    // no folder.
    QVector<QVector<int>> matched;
    // All matches are counted first, so a selection matching no weld fails before any folder or
    // file is made.
    int count = 0;
    for (const MachinePtr &machine : qAsConst(selection.machines)) {
        matched.append(filteredWelds(*machine, selection.criteria));
        count += matched.last().size();
    }
    if (count == 0) {
        Console::errLine(tr("No weld matches the selection"));
        return Failed;
    }
    if (!makeFolder(selection))
        return Failed;
    const bool polish = dataInPolish();
    WeldCheck::SetupPtr setup; // for JSON
    Console::Progress progress;
    // No further machine is started once standard output has gone.
    for (int i = 0; i < selection.machines.size() && !Console::isOutClosed(); ++i) {
        const Machine &machine = *selection.machines.at(i);
        progress.show(tr("Exporting %1 (%2 of %3)").arg(Console::shown(machine.name())).arg(i + 1)
                              .arg(selection.machines.size()));
        QString path;
        // A machine whose target path cannot be had is marked Failed and skipped; the others are
        // still exported.
        if (!targetOf(selection, machine, u'.' + format, path)) {
            status = Failed;
            continue;
        }
        const QVector<int> &welds = matched.at(i);
        Output output(path);
        if (!output.open()) {
            status = Failed;
            continue;
        }
        QByteArray &out = output.buffer();
        if (format != QLatin1String("fsd")) {
            WeldExport::Options options;
            options.format = format == QLatin1String("csv") ? WeldExport::Format::Csv : WeldExport::Format::Json;
            options.separator = separator;
            options.translated = polish;
            if (options.format == WeldExport::Format::Json) {
                // The check setup is built on the first JSON machine and shared by the rest.
                if (!setup)
                    setup = checkSetup();
                options.check = setup;
            }
            // The callback lets the writer flush the output buffer whenever it is full, instead of
            // holding all welds in memory.
            WeldExport::machineWelds(out, machine, welds, options, [&output] { return output.flushIfFull(); });
        } else if (QString unfit; !exchangeFile(machine, welds, out, unfit)) {
            Console::errLine(tr("%1: an exchange file cannot carry some characters of %2; nothing was written "
                                "(--format json carries them)")
                                     .arg(Console::shown(machine.name()), unfit));
            status = Failed;
            continue;
        }
        // A file that cannot be finished marks the command Failed but does not stop the machines
        // after it.
        if (!finishFile(output))
            status = Failed;
    }
    return status;
}

} // namespace

QVector<Command> exportCommands()
{
    Command exportFile;
    exportFile.name = "export";
    exportFile.arguments = "NAME...";
    exportFile.description = QT_TRANSLATE_NOOP("Cli", "Write the filtered welds as a scrambled exchange file (as "
                                                      "the welder page's Save), CSV or JSON.");
    // The -1 allows any number of names and minArguments stays 0, so zero names pass parsing and
    // `select` decides.
    exportFile.maxArguments = -1;
    exportFile.options = [](QCommandLineParser &p) {
        addFilterOptions(p);
        addBatchOptions(p);
        p.addOption({QStringLiteral("format"), tr("fsd (default), csv or json."), QStringLiteral("fsd|csv|json")});
        addSeparatorOption(p);
        p.addOption({QStringLiteral("out"), tr("The file to write, or the folder for one file per machine (a "
                                               "path ending in /); - or none: standard output."),
                     QStringLiteral("PATH")});
    };
    exportFile.run = exportCommand;

    return {exportFile};
}

} // namespace Cli
