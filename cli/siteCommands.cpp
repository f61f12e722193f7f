// The commands on construction sites: sites, and the --site form of welds
// (that of report lives with the reports).

#include "cli/siteCommands.h"

#include "cli/checkCommands.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/machines.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/weldExport.h"
#include "model/machineListModel.h"
#include "model/siteIndex.h"
#include "model/siteWeldListModel.h"
#include "model/weldTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Cli {

namespace {

// "yyyy-MM-ddTHH:mm" of a "date time" text, as the weld tables give times.
QString isoTime(const QString &dateTime)
{
    // An empty text gives an empty time instead of being parsed.
    if (dateTime.isEmpty())
        return QString();
    // The text is split at its first space: the part before is the date, and everything after is
    // the time.
    return WeldTable::isoDateTime(
        {{QStringLiteral("date"), dateTime.section(u' ', 0, 0)}, {QStringLiteral("time"), dateTime.section(u' ', 1)}});
}

// Lists every site of the index, with positions counted, as JSON, CSV or an aligned text table on
// the output.
int sitesCommand(const QCommandLineParser &parser)
{
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool csv = parser.isSet(QStringLiteral("csv"));
    QChar separator;
    if (json && csv) {
        Console::errLine(tr("Choose one of --json and --csv"));
        return BadUsage;
    }
    // The separator option is checked in every form, including JSON, before the store is read.
    if (!readSeparator(parser, separator))
        return BadUsage;
    Sites sites;
    const QVector<SiteSummary> &all = sites.index.sites(SiteIndex::WithPositions);
    Output output{QString()};
    // Everything is built in the output's buffer and written out by finish.
    QByteArray &out = output.buffer();
    if (json) {
        QJsonArray array;
        for (const SiteSummary &s : all)
            array.append(QJsonObject{{QStringLiteral("name"), s.name},
                                     {QStringLiteral("machines"), QJsonArray::fromStringList(s.machines)},
                                     {QStringLiteral("welds"), s.welds},
                                     {QStringLiteral("errors"), s.errors},
                                     {QStringLiteral("operators"), QJsonArray::fromStringList(s.operators)},
                                     {QStringLiteral("firstWeld"), isoTime(s.firstWeldText)},
                                     {QStringLiteral("lastWeld"), isoTime(s.lastWeldText)},
                                     {QStringLiteral("positioned"), s.positioned}});
        // The whole JSON array is built first and goes out in one piece.
        out = QJsonDocument(array).toJson();
        output.finish();
        return Success;
    }
    const QStringList captions{dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Site")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Machines")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Welds")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Errors")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Operators")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "First weld")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Last weld")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "With position"))};
    const auto row = [&](const QStringList &cells) {
        // A row becomes either a CSV line, using the chosen separator and encoded as UTF-8, or an
        // aligned table line.
        out += csv ? WeldTable::csvRow(cells, separator).toUtf8() : Console::tableLine(cells);
    };
    // CSV output begins with csvStart, before the caption row.
    if (csv)
        out += WeldTable::csvStart();
    row(captions);
    for (const SiteSummary &s : all)
        row({s.name, QString::number(s.machines.size()), QString::number(s.welds), QString::number(s.errors),
             QString::number(s.operators.size()), isoTime(s.firstWeldText), isoTime(s.lastWeldText),
             QString::number(s.positioned)});
    output.finish();
    // The count of welds without a site goes to standard error, and only when it is nonzero, so
    // the table alone is on the output. The JSON form returns before this and never reports it.
    if (const int unsited = sites.index.weldsWithoutSite())
        Console::errLine(tr("Welds without a construction site: %1").arg(unsited));
    return Success;
}

} // namespace

// Every machine of the store is read into the site's machine list as the object is built.
Sites::Sites()
{
    readStore([this](const MachinePtr &machine) { machines.add(machine, false); });
}

void addSiteOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("site"),
                      tr("Every weld of this construction site, whatever machine made it (any letter case); "
                         "instead of machine names."),
                      QStringLiteral("name")});
}

// Site and machine names exclude each other (BadUsage). An unknown site, which the index gives
// with an empty key, is Failed, not BadUsage.
int findSite(const QCommandLineParser &parser, Sites &sites, SiteSummary &site)
{
    if (!parser.positionalArguments().isEmpty() || parser.isSet(QStringLiteral("all"))) {
        Console::errLine(tr("Give a site or machines, not both"));
        return BadUsage;
    }
    const QString name = parser.value(QStringLiteral("site"));
    site = sites.index.site(name);
    if (site.key.isEmpty()) {
        Console::errLine(
            tr("Unknown site: %1 (fusora-cli sites shows the sites of the store)").arg(Console::shown(name)));
        return Failed;
    }
    return Success;
}

// The --site form of welds: the site's welds pass the same filter model the site report uses, then
// go out as JSON through WeldExport or as a text table with a leading machine column.
int siteWelds(const QCommandLineParser &parser)
{
    WeldFilter::Criteria criteria;
    if (!readFilter(parser, criteria))
        return BadUsage;
    Sites sites;
    SiteSummary site;
    if (const int status = findSite(parser, sites, site))
        return status;
    SiteWeldListModel model(site.name, sites.index.siteWelds(site.name), QVariantMap());
    model.applyFilter(criteria, QString());
    const QVector<SiteWeld> welds = model.shownWelds();
    Output output{QString()};
    QByteArray &out = output.buffer();
    if (parser.isSet(QStringLiteral("json"))) {
        WeldExport::Options options;
        options.format = WeldExport::Format::Json;
        options.translated = dataInPolish(); // the weld check's rules
        options.check = checkSetup();
        // A reader that has gone took what was written.
        if (WeldExport::siteWelds(out, site.name, welds, options, [&output] { return output.flushIfFull(); }))
            output.finish();
        return Success;
    }
    const bool polish = dataInPolish();
    out += Console::tableLine(QStringList{dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Machine"))}
                              + WeldTable::captions(polish));
    for (int i = 0; i < welds.size(); ++i) {
        out += Console::tableLine(QStringList{welds.at(i).machine->name()}
                                  + WeldTable::cells(model.shownValues(i), welds.at(i).machine->welderType(), polish));
        // The buffer is written whenever it fills; when the reader has gone, the listing stops
        // there with Success.
        if (!output.flushIfFull())
            return Success;
    }
    output.finish();
    return Success;
}

QVector<Command> siteCommands()
{
    // sites takes no arguments and offers --json, --csv and the separator option.
    Command sites;
    sites.name = "sites";
    sites.arguments = "";
    sites.description = QT_TRANSLATE_NOOP("Cli", "List the construction sites of the store's welds: machines, "
                                                 "welds, errors, operators, first and last weld.");
    sites.options = [](QCommandLineParser &p) {
        addJsonOption(p);
        p.addOption({QStringLiteral("csv"), tr("Write CSV for spreadsheets instead of text.")});
        addSeparatorOption(p);
    };
    sites.run = sitesCommand;
    return {sites};
}

} // namespace Cli
