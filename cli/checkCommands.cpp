// The weld check: the check command, and the check object of the weld JSON.

#include "cli/checkCommands.h"

#include "app/checkConfig.h"
#include "cli/checkJson.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/machines.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/siteCommands.h"
#include "cli/weldJson.h"
#include "model/errorCatalogue.h"
#include "model/machineCheck.h"
#include "model/siteWeldListModel.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace Cli {

namespace {

// What is checked: a machine and the welds of it that pass the filter.
struct Part {
    // The machine these welds belong to; part.machine gives both the name and the field values
    // that are written.
    MachinePtr machine;
    // Weld indices within the machine, not weld numbers. They are passed to the check and to
    // weldNumber and sorted ascending in siteParts.
    QVector<int> welds;
    // Null until checkCommand's first loop sets it; the machine-findings loop reads it only after
    // that loop has finished for every part.
    QSharedPointer<const WeldCheck::MachineCheck> check;
};

// The welds of a site that pass the filter, machine by machine as their
// first weld was made, each machine's in its own order.
QVector<Part> siteParts(const QCommandLineParser &parser, const WeldFilter::Criteria &criteria, int &status)
{
    Sites sites;
    SiteSummary site;
    // findSite reports any failure itself, and its status goes back to the caller with no parts.
    status = findSite(parser, sites, site);
    if (status != Success)
        return {};
    SiteWeldListModel model(site.name, sites.index.siteWelds(site.name), QVariantMap());
    model.applyFilter(criteria, QString());
    QVector<Part> parts;
    // Maps each machine to its slot in parts. A machine not yet seen gets parts.size(), so with
    // shown welds A1, B1, A2 the result is [A: 1,2; B: 1].
    QHash<const Machine *, int> at;
    for (const SiteWeld &weld : model.shownWelds()) {
        const int part = at.value(weld.machine.data(), parts.size());
        if (part == parts.size()) {
            at.insert(weld.machine.data(), part);
            parts.append({weld.machine, {}, {}});
        }
        parts[part].welds.append(weld.weld);
    }
    // Within each machine the welds are put in index order, whatever order the filtered list
    // showed them in.
    for (Part &part : parts)
        std::sort(part.welds.begin(), part.welds.end());
    return parts;
}

// One line of the text table per finding: machine, weld number(s), check,
// severity, value, limit, unit, rule.
QByteArray findingLine(const QString &machine, const QString &nr, const WeldCheck::Finding &finding)
{
    // The severity column is translated only in Polish mode, and the rule text follows the same
    // flag. The check id is always the untranslated id.
    const bool polish = dataInPolish();
    return Console::tableLine(
        {machine, nr, QLatin1String(WeldCheck::checkId(finding.check)),
         polish ? WeldCheck::severityText(finding.severity) : QLatin1String(WeldCheck::severityName(finding.severity)),
         WeldCheck::valueText(finding), WeldCheck::limitText(finding), QString::fromUtf8(finding.unit),
         WeldCheck::ruleText(finding, polish)});
}

// Weld numbers of the given indices, comma-joined (for example "12,15"). Indices without a number
// are left out.
QString numbersOf(const WeldCheck::MachineCheck &check, const QVector<int> &welds)
{
    QStringList numbers;
    for (const int w : welds) {
        qint64 number = 0;
        if (check.weldNumber(w, number))
            numbers.append(QString::number(number));
    }
    return numbers.join(u',');
}

int checkCommand(const QCommandLineParser &parser)
{
    WeldFilter::Criteria criteria;
    if (!readFilter(parser, criteria))
        return BadUsage;
    // None means the findings never change the exit status.
    WeldCheck::Severity failOn = WeldCheck::Severity::None;
    if (parser.isSet(QStringLiteral("fail-on"))) {
        const QString value = parser.value(QStringLiteral("fail-on"));
        if (value == QLatin1String("critical"))
            failOn = WeldCheck::Severity::Critical;
        else if (value == QLatin1String("advisory"))
            failOn = WeldCheck::Severity::Advisory;
        else {
            Console::errLine(tr("--fail-on: expected critical or advisory, not %1").arg(Console::shown(value)));
            return BadUsage;
        }
    }
    // checkSetup has already printed why it returns null.
    const WeldCheck::SetupPtr setup = checkSetup(parser.value(QStringLiteral("profile")));
    if (!setup)
        return BadUsage;

    int status = Success;
    QVector<Part> parts;
    // With --site the welds come from the site's filtered list. Otherwise they come from the
    // selected machines, each filtered on its own.
    if (parser.isSet(QStringLiteral("site"))) {
        parts = siteParts(parser, criteria, status);
        if (status != Success)
            return status;
    } else {
        QVector<MachinePtr> machines;
        status = selectMachines(parser, machines);
        // Only bad usage ends the command here. Any other non-success status is kept and returned
        // at the end unless --fail-on turns it into Failed.
        if (status == BadUsage)
            return status;
        for (const MachinePtr &machine : qAsConst(machines))
            parts.append({machine, filteredWelds(*machine, criteria), {}});
    }

    const bool json = parser.isSet(QStringLiteral("json"));
    Output output{QString()};
    QByteArray &out = output.buffer();
    WeldCheck::MachineCheck::Counts counts;
    WeldCheck::Severity worst = WeldCheck::Severity::None;
    QStringList profiles;
    // JSON opens an object with the "welds" array; the text table starts with a header row,
    // translated only with --lang pl.
    if (json)
        out += "{\"format\": 1, \"welds\": [";
    else
        out += Console::tableLine({dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Machine")),
                                   dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Nr")),
                                   dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Check")),
                                   dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Severity")),
                                   dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Value")),
                                   dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Limit")),
                                   dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Unit")),
                                   dataText("Cli", QT_TRANSLATE_NOOP("Cli", "Rule"))});
    // Tells the first array element, which gets no leading comma.
    bool first = true;
    for (Part &part : parts) {
        // The check is worked out once per machine and kept in the part for the machine-findings
        // loop below.
        part.check = part.machine->check(setup);
        const WeldCheck::MachineCheck &check = *part.check;
        const QString name = part.machine->name();
        // The error-code field is looked up once per machine and used for each weld's JSON
        // "result".
        const int codeField = part.machine->fieldIndex(QStringLiteral("errorNr"));
        for (const int w : qAsConst(part.welds)) {
            const QVector<WeldCheck::Finding> findings = check.findings(w);
            const WeldCheck::Severity weldWorst = check.worst(w);
            // The overall worst severity, compared against failOn at the end.
            worst = qMax(worst, weldWorst);
            // Each weld is counted once, under its worst severity, so the counts add up to the
            // welds checked.
            switch (weldWorst) {
            case WeldCheck::Severity::Critical: ++counts.critical; break;
            case WeldCheck::Severity::Advisory: ++counts.advisory; break;
            case WeldCheck::Severity::Unknown: ++counts.unknown; break;
            case WeldCheck::Severity::None: ++counts.none; break;
            }
            // Distinct profile names in first-seen order, for the summary line.
            const QString profile = check.profile(w).displayName(dataInPolish());
            if (!profiles.contains(profile))
                profiles.append(profile);
            qint64 number = 0;
            // A weld without a number gets null in JSON and an empty Nr column in the table.
            const bool numbered = check.weldNumber(w, number);
            if (json) {
                // The verdict is derived from the weld's error code and the machine's welder type.
                const QString code = part.machine->weldFields(w, {codeField}).value(0);
                out += (first ? "\n{\"machine\": " : ",\n{\"machine\": ") + CheckJson::string(name) + ", \"nr\": "
                       + (numbered ? QByteArray::number(number) : QByteArrayLiteral("null"))
                       + ", \"result\": {\"verdict\": \""
                       + WeldJson::verdictName(ErrorCatalogue::verdict(code, part.machine->welderType())) + "\", \"code\": "
                       + CheckJson::string(code) + "}, \"findings\": " + CheckJson::findings(findings, dataInPolish()) + '}';
                first = false;
            } else {
                const QString nr = numbered ? QString::number(number) : QString();
                // In the table a weld without findings writes no line; only the JSON lists every
                // weld.
                for (const WeldCheck::Finding &finding : findings)
                    out += findingLine(name, nr, finding);
            }
            if (!output.flushIfFull())
                return status; // the reader has gone: what it took was written
        }
    }
    if (json)
        out += "\n], \"machines\": [";
    first = true;
    // Machine findings can raise the worst severity for --fail-on, but they are not in the
    // per-weld counts.
    for (const Part &part : qAsConst(parts)) {
        const QVector<WeldCheck::Finding> &findings = part.check->machineFindings();
        for (const WeldCheck::Finding &finding : findings)
            worst = qMax(worst, finding.severity);
        if (json) {
            out += (first ? "\n{\"machine\": " : ",\n{\"machine\": ") + CheckJson::string(part.machine->name())
                   + ", \"findings\": " + CheckJson::findings(findings, dataInPolish()) + '}';
            first = false;
        } else {
            for (const WeldCheck::Finding &finding : findings)
                out += findingLine(part.machine->name(), numbersOf(*part.check, finding.welds), finding);
        }
    }
    if (json)
        out += "\n]}\n";
    // When the output cannot be finished, the summary is skipped.
    if (!output.finish())
        return status;
    int checked = counts.critical + counts.advisory + counts.unknown + counts.none;
    // The summary goes to standard error, so standard output holds only the table or the JSON.
    Console::errLine(tr("Welds checked: %1 (machines: %2; profiles: %3). Worst finding critical: %4, advisory: "
                        "%5, cannot judge: %6, none: %7")
                         .arg(checked)
                         .arg(parts.size())
                         .arg(profiles.join(QStringLiteral(", ")))
                         .arg(counts.critical)
                         .arg(counts.advisory)
                         .arg(counts.unknown)
                         .arg(counts.none));
    // "This bad or worse", by the Severity order: with --fail-on advisory a critical finding also
    // fails.
    if (failOn != WeldCheck::Severity::None && worst >= failOn)
        return Failed;
    return status;
}

} // namespace

WeldCheck::SetupPtr checkSetup(const QString &profile)
{
    QString error;
    // A profile file that cannot be read is only reported; the error text says the built-in
    // profiles are used.
    WeldCheck::ProfileSet profiles = CheckConfig::loadProfiles(&error);
    if (!error.isEmpty())
        Console::errLine(tr("The weld check's profile file could not be read, the built-in profiles are used: %1")
                                 .arg(Console::shown(error)));
    WeldCheck::ProfileChoice choice = CheckConfig::loadChoice();
    if (!profile.isEmpty()) {
        // The value may be an id or a name; the choice then records the profile's id either way.
        const WeldCheck::Profile *forced = profiles.find(profile);
        if (!forced) {
            QStringList known;
            for (const WeldCheck::Profile &p : profiles.profiles())
                known.append(p.id);
            Console::errLine(tr("--profile: no profile %1 (known: %2)")
                                     .arg(Console::shown(profile), known.join(QStringLiteral(", "))));
            return {};
        }
        choice.forced = forced->id;
    }
    // The setup is made with the current time.
    return WeldCheck::SetupPtr::create(profiles, choice, QDateTime::currentDateTime());
}

QVector<Command> checkCommands()
{
    Command check;
    check.name = "check";
    check.arguments = "NAME...";
    check.description = QT_TRANSLATE_NOOP("Cli", "Check the filtered welds against their required values and "
                                                 "their guideline: each finding with its value, limit and rule.");
    // -1 means no upper limit, since checkArgumentCount compares only when maxArguments is zero or
    // more.
    check.maxArguments = -1;
    check.options = [](QCommandLineParser &p) {
        addFilterOptions(p);
        addBatchOptions(p);
        addSiteOption(p);
        p.addOption({QStringLiteral("profile"), tr("Judge every weld by this profile (an id or a name: required, "
                                                   "dvs2207-1, dvs2207-11) instead of its site's, its machine's "
                                                   "or its material's."),
                     QStringLiteral("NAME")});
        p.addOption({QStringLiteral("fail-on"), tr("Exit with status 1 when a finding is this bad or worse."),
                     QStringLiteral("critical|advisory")});
        addJsonOption(p);
    };
    check.run = checkCommand;
    return {check};
}

} // namespace Cli
