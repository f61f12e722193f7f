// The commands that read the store: list and welds.

#include "cli/checkCommands.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/machines.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/siteCommands.h"
#include "cli/weldJson.h"
#include "model/weldTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Cli {

namespace {

// Summarises every machine in the store, sorted by name. With --json the output is an array of
// WeldTable::machineSummary objects; otherwise it is a tab-separated table under one header line.
int listCommand(const QCommandLineParser &parser)
{
    // Each machine is summed up as it is read and let go.
    QList<QJsonObject> summaries;
    readStore([&summaries](const MachinePtr &machine) { summaries.append(WeldTable::machineSummary(*machine)); });
    // stable_sort keeps machines of equal name in the order readStore handed them over. QString's
    // operator< compares UTF-16 code units, so the order is not the locale's.
    std::stable_sort(summaries.begin(), summaries.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QLatin1String("name")).toString() < b.value(QLatin1String("name")).toString();
    });
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray array;
        for (const QJsonObject &summary : qAsConst(summaries))
            array.append(summary);
        Console::out(QJsonDocument(array).toJson());
        return Success;
    }
    QString text = QStringList{dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Machine")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Type")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Welds")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "First weld")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Last weld")),
                               dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Errors"))}.join(u'\t')
                   + u'\n';
    // Missing keys read as empty text, or as 0 for the counts through toInt. Only the name and
    // type go through Console::shown.
    for (const QJsonObject &s : qAsConst(summaries)) {
        text += QStringList{Console::shown(s.value(QLatin1String("name")).toString()),
                            Console::shown(s.value(QLatin1String("welderType")).toString()),
                            QString::number(s.value(QLatin1String("welds")).toInt()),
                            s.value(QLatin1String("firstWeld")).toString(),
                            s.value(QLatin1String("lastWeld")).toString(),
                            QString::number(s.value(QLatin1String("errors")).toInt())}.join(u'\t')
                + u'\n';
    }
    Console::out(text.toUtf8());
    return Success;
}

// --site is checked first and is given the whole parser, so siteWelds alone decides what a NAME
// beside it means. The filter is read before the machine is looked up: bad filter options give
// BadUsage even for an unknown machine, which would otherwise give Failed.
int weldsCommand(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("site")))
        return siteWelds(parser);
    if (parser.positionalArguments().isEmpty()) {
        Console::errLine(tr("Name one machine"));
        return BadUsage;
    }
    WeldFilter::Criteria criteria;
    if (!readFilter(parser, criteria))
        return BadUsage;
    const QString name = parser.positionalArguments().constFirst();
    const MachinePtr machine = findMachine(name);
    if (!machine) {
        Console::errLine(unknownMachine(name));
        return Failed;
    }
    // These are positions in the machine's weld list that pass the criteria, in list order. With
    // none, the output is still a complete JSON document or a table of captions only.
    const QVector<int> welds = filteredWelds(*machine, criteria);
    Output output{QString()};
    // Everything appended here goes into Output's own buffer, which flushIfFull may write out. A
    // false from it ends the command with Success and no closing bytes.
    QByteArray &out = output.buffer();
    if (parser.isSet(QStringLiteral("json"))) {
        // The check must outlive the writer, which is given only its raw pointer through data().
        const auto check = machine->check(checkSetup());
        WeldJson::Writer writer(*machine);
        writer.setCheck(check.data(), dataInPolish());
        // begin opens the machine object and its welds array, each appendWeld adds one weld, and
        // end closes both.
        out += writer.begin();
        for (const int weld : welds) {
            writer.appendWeld(out, weld);
            if (!output.flushIfFull())
                return Success; // the reader has gone: what it took was written
        }
        out += WeldJson::Writer::end();
        output.finish();
        return Success;
    }
    // A table as the welder page shows it, values as the machine wrote them.
    const bool polish = dataInPolish();
    // Unlike --json, no check is worked out for the table.
    out += Console::tableLine(WeldTable::captions(polish));
    for (const int weld : welds) {
        out += Console::tableLine(WeldTable::cells(rowValues(*machine, weld), machine->welderType(), polish));
        if (!output.flushIfFull())
            return Success;
    }
    output.finish();
    return Success;
}

} // namespace

// Builds the `list` and `welds` entries, in that order. `run` points at the handlers above, and
// `options` adds each command's switches to a parser.
QVector<Command> storeCommands()
{
    Command list;
    list.name = "list";
    list.arguments = "";
    list.description = QT_TRANSLATE_NOOP("Cli", "List the machines of the store: name, type, welds, first and "
                                                "last weld, errors.");
    list.options = [](QCommandLineParser &p) { addJsonOption(p); };
    list.run = listCommand;

    Command welds;
    welds.name = "welds";
    welds.arguments = "NAME";
    welds.description = QT_TRANSLATE_NOOP("Cli", "List a machine's welds (or with --site a construction site's), "
                                                 "filtered as on the welder page.");
    // One machine, or none with --site.
    welds.maxArguments = 1;
    // --site is registered on welds, which is why weldsCommand can read it and pass the parser on.
    welds.options = [](QCommandLineParser &p) {
        addFilterOptions(p);
        addSiteOption(p);
        addJsonOption(p);
    };
    welds.run = weldsCommand;
    return {list, welds};
}

} // namespace Cli
