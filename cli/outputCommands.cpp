// The commands that write files of the store's welds: export and report.

#include "cli/command.h"
#include "cli/console.h"
#include "cli/machines.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/siteCommands.h"
#include "cli/weldJson.h"
#include "device/welderText.h"
#include "model/errorCatalogue.h"
#include "model/weldTable.h"
#include "reports/reportWriter.h"
#include "store/welderFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace Cli {

namespace {

// Work that blocks the program for about a second or more on a common
// computer: its progress line is shown before it starts.
constexpr int LongReportWelds = 500;

// What export and report work on: the filter, the machines, and where their
// files go (standard output, one file, or a folder with a file per machine,
// made here).
struct Selection
{
    WeldFilter::Criteria criteria;
    QVector<MachinePtr> machines;
    QString out;
    bool folder = false;
};

// BadUsage, or Failed when some names were unknown (the others are worked
// on) or the folder could not be made (then no machines).
int select(const QCommandLineParser &parser, Selection &selection)
{
    selection.out = parser.value(QStringLiteral("out"));
    if (!readFilter(parser, selection.criteria))
        return BadUsage;
    const bool batch = parser.isSet(QStringLiteral("all")) || parser.positionalArguments().size() > 1;
    if (batch && isStandardOutput(selection.out)) {
        Console::errLine(tr("Several machines need --out DIR"));
        return BadUsage;
    }
    const int status = selectMachines(parser, selection.machines);
    if (status == BadUsage)
        return status;
    selection.folder = batch || namesFolder(selection.out);
    if (selection.folder && !QDir().mkpath(selection.out)) {
        Console::errLine(tr("Cannot create the folder %1").arg(Console::shown(selection.out)));
        selection.machines.clear();
        return Failed;
    }
    return status;
}

// The file of one machine: in the folder, named after the machine; else the
// path given (or standard output). False (with a message) for a machine
// whose name cannot name a file in the folder.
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

// Names a file written (not standard output) on standard output.
void tellWritten(const Output &output)
{
    if (!output.isStandardOutput())
        Console::outLine(output.path());
}

// The machine's welds as an exchange file, as the welder page's Save writes
// it. False when the file would not read back as these welds (scrambling
// can turn some rare characters into ones the file cannot carry).
bool exchangeFile(const Machine &machine, const QVector<int> &welds, QByteArray &bytes)
{
    QVariantList lines;
    lines.reserve(welds.size());
    for (const int weld : welds)
        lines.append(QVariantMap{{QStringLiteral("WeldData"), machine.weldLine(weld)}});
    const QString plain = WelderFile::exportText(machine.headerValue(QStringLiteral("Header")), lines);
    bytes = WelderFile::scrambledContent(plain).toUtf8();
    return WelderFile::fileText(bytes, true) == plain;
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
    int status = select(parser, selection);
    if (status == BadUsage)
        return status;
    const bool polish = dataInPolish();
    Console::Progress progress;
    for (int i = 0; i < selection.machines.size() && !Console::isOutClosed(); ++i) {
        const Machine &machine = *selection.machines.at(i);
        progress.show(tr("Exporting %1 (%2 of %3)").arg(Console::shown(machine.name())).arg(i + 1)
                              .arg(selection.machines.size()));
        QString path;
        if (!targetOf(selection, machine, u'.' + format, path)) {
            status = Failed;
            continue;
        }
        const QVector<int> welds = filteredWelds(machine, selection.criteria);
        Output output(path);
        if (!output.open()) {
            status = Failed;
            continue;
        }
        QByteArray &out = output.buffer();
        bool going = true;
        if (format == QLatin1String("csv")) {
            out += WeldTable::csvStart() + WeldTable::csvRow(WeldTable::captions(polish), separator).toUtf8();
            for (int k = 0; k < welds.size() && going; ++k) {
                out += WeldTable::csvRow(WeldTable::cells(rowValues(machine, welds.at(k)), machine.welderType(),
                                                          polish),
                                         separator).toUtf8();
                going = output.flushIfFull();
            }
        } else if (format == QLatin1String("json")) {
            WeldJson::Writer writer(machine);
            out += writer.begin();
            for (int k = 0; k < welds.size() && going; ++k) {
                writer.appendWeld(out, welds.at(k));
                going = output.flushIfFull();
            }
            out += WeldJson::Writer::end();
        } else if (!exchangeFile(machine, welds, out)) {
            Console::errLine(Console::shown(machine.name()) + QStringLiteral(": ")
                             + QCoreApplication::translate("MainContent",
                                                           "The saved file could not be read back unchanged (some "
                                                           "characters cannot be stored in an exchange file); the "
                                                           "file was not saved"));
            status = Failed;
            continue;
        }
        if (output.finish())
            tellWritten(output);
        else if (!output.isStandardOutput())
            status = Failed;
    }
    return status;
}

// The machine's weld with that number, -1 when it has none.
int weldNumbered(const Machine &machine, qint64 nr)
{
    for (int i = 0; i < machine.weldCount(); ++i) {
        if (WelderText::weldNumber(machine.weldLine(i)) == nr)
            return i;
    }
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
    return ReportWriter::writeWelderTableReport(path, report);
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
        const int weld = single ? weldNumbered(machine, weldNr) : -1;
        if (single && weld < 0) {
            Console::errLine(tr("%1: no weld nr %2").arg(Console::shown(machine.name())).arg(weldNr));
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
        if (output.finish())
            tellWritten(output);
        else if (!output.isStandardOutput())
            status = Failed;
    }
    return status;
}

} // namespace

QVector<Command> outputCommands()
{
    Command exportFile;
    exportFile.name = "export";
    exportFile.arguments = "NAME...";
    exportFile.description = QT_TRANSLATE_NOOP("Cli", "Write the filtered welds as a scrambled exchange file (as "
                                                      "the welder page's Save), CSV or JSON.");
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
    return {exportFile, report};
}

} // namespace Cli
