// The command that draws the store's welds as PDF reports: report, of
// machines or with --site of a construction site.

#include "cli/command.h"
#include "cli/console.h"
#include "cli/machines.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/selection.h"
#include "cli/siteCommands.h"
#include "device/welderText.h"
#include "model/errorCatalogue.h"
#include "model/siteWeldListModel.h"
#include "reports/reportWriter.h"
#include "reports/siteReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace Cli {

namespace {

// Work that blocks the program for about a second or more on a common
// computer: its progress line is shown before it starts.
constexpr int LongReportWelds = 500;

// The machine's welds with that number ("7" and "007" are both nr 7).
QVector<int> weldsNumbered(const Machine &machine, qint64 nr)
{
    QVector<int> welds;
    for (int i = 0; i < machine.weldCount(); ++i) {
        if (WelderText::weldNumber(machine.weldLine(i)) == nr)
            welds.append(i);
    }
    return welds;
}

// The weld that --weld names; -1, with a message, when the machine has no
// weld of that number, or several ("7" and "007"): then the candidates are
// listed, each as the machine wrote its number, with its date and time.
int namedWeld(const Machine &machine, qint64 nr)
{
    const QVector<int> welds = weldsNumbered(machine, nr);
    if (welds.size() == 1)
        return welds.first();
    if (welds.isEmpty()) {
        Console::errLine(tr("%1: no weld nr %2").arg(Console::shown(machine.name())).arg(nr));
        return -1;
    }
    const QVector<int> fields{machine.fieldIndex(QStringLiteral("nr")), machine.fieldIndex(QStringLiteral("date")),
                              machine.fieldIndex(QStringLiteral("time"))};
    QStringList candidates;
    for (const int weld : welds) {
        const QVector<QString> values = machine.weldFields(weld, fields);
        candidates << tr("%1 (%2 %3)").arg(Console::shown(values.at(0)), Console::shown(values.at(1)),
                                           Console::shown(values.at(2)));
    }
    Console::errLine(tr("%1: weld nr %2 is ambiguous: the machine holds %3")
                             .arg(Console::shown(machine.name()))
                             .arg(nr)
                             .arg(candidates.join(QStringLiteral(", "))));
    return -1;
}

// The machine as the table report reads it: its header values, and its
// weld count in "Welds" (the report counts that list; the welds themselves
// are not needed for it).
QVariantMap reportWelder(const Machine &machine)
{
    QVariantMap welder = machine.headerMap();
    QVariantList count;
    count.reserve(machine.weldCount());
    for (int i = 0; i < machine.weldCount(); ++i)
        count.append(QVariant());
    welder.insert(QStringLiteral("Welds"), count);
    return welder;
}

bool writeReport(const QString &path, const Machine &machine, const QVector<int> &welds, bool detailed,
                 int weld)
{
    if (weld >= 0) {
        ReportWriter::WeldReport report;
        report.weld = machine.weldMap(weld);
        report.samples = ReportWriter::weldSamples(report.weld, machine.headerMap());
        report.welderName = machine.name();
        report.welderType = machine.welderType();
        report.timeMultip = machine.headerValue(QStringLiteral("timeMultip")).toInt();
        // No map picture: the report gives the position as coordinates.
        report.mapImage = ReportWriter::hasPosition(report.weld) ? QVariant() : QVariant(QStringLiteral("noData"));
        report.errorMap = ErrorCatalogue::build();
        return ReportWriter::writeWeldReport(path, report);
    }
    ReportWriter::WelderReport report;
    report.welder = reportWelder(machine);
    report.welds = machine.weldMaps(welds);
    report.extended = detailed;
    report.errorMap = ErrorCatalogue::build();
    return ReportWriter::writeWelderTableReport(path, report);
}

// `report --site NAME --out PATH`: the site report of its welds that pass
// the filter.
int siteReport(const QCommandLineParser &parser)
{
    for (const char *other : {"general", "detailed", "weld"}) {
        if (parser.isSet(QLatin1String(other))) {
            Console::errLine(tr("--site makes the site report; --general, --detailed and --weld are for machines"));
            return BadUsage;
        }
    }
    WeldFilter::Criteria criteria;
    if (!readFilter(parser, criteria))
        return BadUsage;
    if (!parser.isSet(QStringLiteral("out"))) {
        Console::errLine(tr("Name the report file with --out FILE.pdf (or --out DIR, --out - for standard output)"));
        return BadUsage;
    }
    // The site's name comes from the machines: it never names a file.
    QString path = parser.value(QStringLiteral("out"));
    if (!isStandardOutput(path) && namesFolder(path)) {
        if (!QDir().mkpath(path)) {
            Console::errLine(tr("Cannot create the folder %1").arg(Console::shown(path)));
            return Failed;
        }
        path = QDir(path).filePath(QStringLiteral("SiteReport.pdf"));
    }
    Sites sites;
    SiteSummary site;
    if (const int status = findSite(parser, sites, site))
        return status;
    const QVariantMap errorMap = ErrorCatalogue::build();
    SiteWeldListModel model(site.name, sites.index.siteWelds(site.name), errorMap);
    model.applyFilter(criteria, QString());
    Console::Progress progress;
    progress.show(tr("Report of the site %1").arg(Console::shown(site.name)), model.rowCount() > 500);
    // Drawn into a file of its own, the PDF goes out whole.
    QTemporaryDir scratch;
    const QString drawn = scratch.filePath(QStringLiteral("report.pdf"));
    QFile pdf(drawn);
    Output output(path);
    if (!scratch.isValid() || !ReportWriter::writeSiteReport(drawn, SiteReport::of(model, errorMap))
        || !pdf.open(QIODevice::ReadOnly)) {
        Console::errLine(tr("Cannot write %1").arg(Console::shown(isStandardOutput(path) ? QStringLiteral("-") : path)));
        return Failed;
    }
    progress.done();
    if (!output.open())
        return Failed;
    output.buffer() = pdf.readAll();
    return finishFile(output) ? Success : Failed;
}

int reportCommand(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("site")))
        return siteReport(parser);
    const bool detailed = parser.isSet(QStringLiteral("detailed"));
    const bool single = parser.isSet(QStringLiteral("weld"));
    if (int(detailed) + int(single) + int(parser.isSet(QStringLiteral("general"))) > 1) {
        Console::errLine(tr("Choose one of --general, --detailed and --weld"));
        return BadUsage;
    }
    qint64 weldNr = 0;
    if (single) {
        bool ok = false;
        weldNr = parser.value(QStringLiteral("weld")).toLongLong(&ok);
        if (!ok || weldNr < 0) {
            Console::errLine(tr("--weld: expected a weld number, not %1")
                                     .arg(Console::shown(parser.value(QStringLiteral("weld")))));
            return BadUsage;
        }
    }
    if (!parser.isSet(QStringLiteral("out"))) {
        Console::errLine(tr("Name the report file with --out FILE.pdf (or --out DIR for several machines, "
                            "--out - for standard output)"));
        return BadUsage;
    }
    Selection selection;
    int status = select(parser, selection);
    if (status == BadUsage)
        return status;
    QTemporaryDir scratch;
    Console::Progress progress;
    for (int i = 0; i < selection.machines.size() && !Console::isOutClosed(); ++i) {
        const Machine &machine = *selection.machines.at(i);
        const QString suffix = single ? QStringLiteral("_weld_%1.pdf").arg(weldNr) : QStringLiteral(".pdf");
        QString path;
        if (!targetOf(selection, machine, suffix, path)) {
            status = Failed;
            continue;
        }
        const int weld = single ? namedWeld(machine, weldNr) : -1;
        if (single && weld < 0) {
            status = Failed;
            continue;
        }
        const QVector<int> welds = single ? QVector<int>() : filteredWelds(machine, selection.criteria);
        progress.show(tr("Report %1 (%2 of %3)").arg(Console::shown(machine.name())).arg(i + 1)
                              .arg(selection.machines.size()),
                      welds.size() > LongReportWelds);
        // The PDF is drawn into a file of its own and goes out whole: into
        // place when it is complete, or onto standard output.
        const QString drawn = scratch.filePath(QStringLiteral("report.pdf"));
        QFile pdf(drawn);
        Output output(path);
        if (!scratch.isValid() || !writeReport(drawn, machine, welds, detailed, weld) || !pdf.open(QIODevice::ReadOnly)) {
            Console::errLine(tr("Cannot write %1").arg(Console::shown(isStandardOutput(path) ? QStringLiteral("-")
                                                                                               : path)));
            status = Failed;
            continue;
        }
        if (!output.open()) {
            status = Failed;
            continue;
        }
        output.buffer() = pdf.readAll();
        if (!finishFile(output))
            status = Failed;
    }
    return status;
}

} // namespace

QVector<Command> reportCommands()
{
    Command report;
    report.name = "report";
    report.arguments = "NAME...";
    report.description = QT_TRANSLATE_NOOP("Cli", "Write the PDF report of the filtered welds, or of one weld, or "
                                                  "with --site the report of a construction site. Never opens a "
                                                  "viewer.");
    report.maxArguments = -1;
    report.options = [](QCommandLineParser &p) {
        addFilterOptions(p);
        addBatchOptions(p);
        addSiteOption(p);
        p.addOption({QStringLiteral("general"), tr("The general table report (default).")});
        p.addOption({QStringLiteral("detailed"), tr("The detailed table report.")});
        p.addOption({QStringLiteral("weld"), tr("The weld report of weld nr N."), QStringLiteral("N")});
        p.addOption({QStringLiteral("out"), tr("The PDF file to write, or the folder for one file per machine (a "
                                               "path ending in /); -: standard output."),
                     QStringLiteral("PATH")});
    };
    report.run = reportCommand;
    return {report};
}

} // namespace Cli
