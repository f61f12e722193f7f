#include "cli/cli.h"

#include "app/mainContent.h"
#include "app/startup.h"
#include "cli/console.h"
#include "cli/rememberedPassword.h"
#include "device/deviceEntries.h"
#include "device/welderText.h"
#include "model/errorCatalogue.h"
#include "model/machineListModel.h"
#include "model/records.h"
#include "model/weldFilter.h"
#include "model/weldTable.h"
#include "reports/reportWriter.h"
#include "store/welderFile.h"
#include "store/welderStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>

namespace Cli {

namespace {

// The command line's own texts, in the catalogue context "Cli".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

QString tr(const char *text)
{
    return Texts::tr(text);
}

bool isPolish = false; // the language the texts are shown in

// Qt's and the units' diagnostics are for developers: shown with --verbose only.
bool verbose = false;
void messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (verbose || type == QtCriticalMsg || type == QtFatalMsg)
        Console::errLine(message);
}

// Work that blocks the program for about a second or more on a common
// computer: its progress line is shown before it starts.
constexpr int LongReportWelds = 500;
constexpr qint64 LongFileBytes = 1024 * 1024;

// Options ---------------------------------------------------------------------

void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("store"), tr("Use the machine files of DIR instead of the program's store."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("lang"), tr("Language of texts and captions: en or pl (default: the window's "
                                                 "language setting)."),
                      QStringLiteral("en|pl")});
    parser.addOption({QStringLiteral("verbose"), tr("Also show the program's diagnostic messages.")});
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help.")});
}

void addJsonOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("json"), tr("Write JSON instead of text.")});
}

void addFilterOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("from"),
                      tr("Only welds made at or after this time: YYYY-MM-DD or \"YYYY-MM-DD HH:MM\"."),
                      QStringLiteral("date")});
    parser.addOption({QStringLiteral("to"),
                      tr("Only welds made at or before this time: YYYY-MM-DD (the whole day) or "
                         "\"YYYY-MM-DD HH:MM\"."),
                      QStringLiteral("date")});
    parser.addOption({QStringLiteral("investor"), tr("Only welds of this investor (exact name)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("contractor"), tr("Only welds of this contractor (exact name)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("operator"), tr("Only welds of this operator (exact name)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("construction"), tr("Only welds of this construction site (exact name)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("result"), tr("Only correct welds or only welds with an error."),
                      QStringLiteral("correct|error")});
    parser.addOption({QStringLiteral("nr"), tr("Only welds numbered from A to B (A-B, A-, -B or A)."),
                      QStringLiteral("A-B")});
}

void addBatchOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("all"), tr("Every machine of the store.")});
}

// The weld key of a date option: a day alone stands for its first minute
// (--from) or its last minute (--to).
qint64 dateOption(const QString &text, bool endOfDay)
{
    QString value = text.trimmed();
    value.replace(u'T', u' ');
    const QDate day = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    QDateTime when;
    if (day.isValid())
        when = QDateTime(day, endOfDay ? QTime(23, 59) : QTime(0, 0));
    else
        when = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!when.isValid())
        return -1;
    return WeldFilter::dateKey(when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// The filter of the welder page from the options; false, with a message on
// standard error, for a value that cannot be read.
bool readFilter(const QCommandLineParser &parser, WeldFilter::Criteria &criteria)
{
    for (const bool upper : {false, true}) {
        const QString option = upper ? QStringLiteral("to") : QStringLiteral("from");
        if (!parser.isSet(option))
            continue;
        const qint64 key = dateOption(parser.value(option), upper);
        if (key < 0) {
            Console::errLine(tr("--%1: not a date and time: %2").arg(option, parser.value(option)));
            return false;
        }
        (upper ? criteria.dateTo : criteria.dateFrom) = key;
    }
    if (criteria.dateFrom >= 0 && criteria.dateTo >= 0 && criteria.dateFrom > criteria.dateTo) {
        Console::errLine(tr("--from is later than --to"));
        return false;
    }
    const auto name = [&parser](const char *option, bool &has, QString &value) {
        has = parser.isSet(QLatin1String(option));
        value = parser.value(QLatin1String(option));
    };
    name("investor", criteria.hasInvestor, criteria.investor);
    name("contractor", criteria.hasContractor, criteria.contractor);
    name("operator", criteria.hasOperator, criteria.operatorr);
    name("construction", criteria.hasConstruction, criteria.construction);
    if (parser.isSet(QStringLiteral("result"))) {
        const QString result = parser.value(QStringLiteral("result"));
        if (result == QLatin1String("correct")) {
            criteria.result = WeldFilter::Result::Correct;
        } else if (result == QLatin1String("error")) {
            criteria.result = WeldFilter::Result::Error;
        } else {
            Console::errLine(tr("--result: expected correct or error, not %1").arg(result));
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("nr"))) {
        const QString range = parser.value(QStringLiteral("nr")).trimmed();
        static const QRegularExpression form(QStringLiteral("^(\\d{0,9})(-(\\d{0,9}))?$"));
        const QRegularExpressionMatch match = form.match(range);
        const QString from = match.captured(1);
        const QString to = match.capturedStart(2) >= 0 ? match.captured(3) : from;
        if (!match.hasMatch() || (from.isEmpty() && to.isEmpty()) || (!from.isEmpty() && !to.isEmpty()
                                                                      && from.toLongLong() > to.toLongLong())) {
            Console::errLine(tr("--nr: expected a weld number range A-B, not %1").arg(range));
            return false;
        }
        criteria.hasNrFrom = !from.isEmpty();
        criteria.nrFrom = from.toDouble();
        criteria.hasNrTo = !to.isEmpty();
        criteria.nrTo = to.toDouble();
    }
    return true;
}

// The store -------------------------------------------------------------------

QVariantList loadStore()
{
    QVariantList welders;
    WelderStore::load(welders, WelderStore::welderFolder(), true, QStringList());
    return welders;
}

QString nameOf(const QVariantMap &welder)
{
    return WelderModel::welderMapName(welder);
}

QVariantMap findMachine(const QVariantList &welders, const QString &name)
{
    for (const QVariant &entry : welders) {
        const QVariantMap welder = entry.toMap();
        if (nameOf(welder) == name)
            return welder;
    }
    return QVariantMap();
}

// One machine of the store. The store names each file after its machine, so
// that file alone is read; the whole folder only when it is not there (a
// file put into the folder under another name).
QVariantMap loadMachine(const QString &name)
{
    QVariantList welders;
    WelderStore::load(welders, WelderStore::welderFolder(), false, {name});
    const QVariantMap welder = findMachine(welders, name);
    return welder.isEmpty() ? findMachine(loadStore(), name) : welder;
}

QString unknownMachine(const QString &name)
{
    return tr("Unknown machine: %1 (fusora-cli list shows the machines of the store)").arg(name);
}

QVariantList filteredWelds(const QVariantMap &welder, WeldFilter::Criteria criteria)
{
    criteria.welderType = welder.value(QStringLiteral("welderType")).toString();
    return WeldFilter::filterWelds(welder.value(QStringLiteral("Welds")).toList(), criteria);
}

// The machines named on the command line, or every machine with --all, in
// the order of the names (by name with --all). Unknown names are reported.
int selectMachines(const QCommandLineParser &parser, QList<QVariantMap> &machines)
{
    const QStringList names = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("all"))) {
        if (!names.isEmpty()) {
            Console::errLine(tr("Give machine names or --all, not both"));
            return BadUsage;
        }
        for (const QVariant &entry : loadStore())
            machines.append(entry.toMap());
        std::stable_sort(machines.begin(), machines.end(),
                         [](const QVariantMap &a, const QVariantMap &b) { return nameOf(a) < nameOf(b); });
        return Success;
    }
    if (names.isEmpty()) {
        Console::errLine(tr("Name a machine (or give --all)"));
        return BadUsage;
    }
    int status = Success;
    for (const QString &name : names) {
        const QVariantMap welder = loadMachine(name);
        if (welder.isEmpty()) {
            Console::errLine(unknownMachine(name));
            status = Failed;
        } else {
            machines.append(welder);
        }
    }
    return status;
}

// Where the file of one machine goes: into the folder `out`, named after
// the machine, when several machines are written or `out` is a folder; else
// to the file `out`; an empty path is standard output. False (with a
// message) for a machine whose name cannot name a file in the folder.
bool outputPath(const QString &out, bool batch, const QString &welderName, const QString &suffix, QString &path)
{
    path.clear();
    if (out.isEmpty())
        return true;
    if (!batch && !QFileInfo(out).isDir()) {
        path = out;
        return true;
    }
    if (!WelderText::isUsableWelderName(welderName)) {
        Console::errLine(tr("%1: not usable as a file name").arg(welderName));
        return false;
    }
    path = QDir(out).filePath(welderName + suffix);
    return true;
}

bool prepareOutputFolder(const QString &out, bool batch)
{
    if (!batch || out.isEmpty() || QDir().mkpath(out))
        return true;
    Console::errLine(tr("Cannot create the folder %1").arg(out));
    return false;
}

// What export and report work on: the filter, the named machines (or all),
// whether several files go into the folder `out`, and that folder made.
// Failed: some names were unknown (the others are worked on), or the folder
// could not be made (then no machines).
int selectForOutput(const QCommandLineParser &parser, const QString &out, WeldFilter::Criteria &criteria,
                    QList<QVariantMap> &machines, bool &batch)
{
    if (!readFilter(parser, criteria))
        return BadUsage;
    const int status = selectMachines(parser, machines);
    if (status == BadUsage)
        return status;
    batch = parser.isSet(QStringLiteral("all")) || parser.positionalArguments().size() > 1;
    if (batch && out.isEmpty()) {
        Console::errLine(tr("Several machines need --out DIR"));
        return BadUsage;
    }
    if (!prepareOutputFolder(out, batch)) {
        machines.clear();
        return Failed;
    }
    return status;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    Console::errLine(tr("Cannot write %1: %2").arg(path, file.errorString()));
    return false;
}

// Waits in the event loop until `done` holds, checked whenever `object`
// emits one of `changes`, or until `seconds` have passed (0: no limit);
// false on time-out. The progress line shows `progressText` meanwhile.
template <typename Object, typename... Signals>
bool waitFor(Object *object, const std::function<bool()> &done, int seconds, Console::Progress &progress,
             const std::function<QString()> &progressText, Signals... changes)
{
    if (done())
        return true;
    QEventLoop loop;
    bool timedOut = false;
    const auto check = [&loop, &done] {
        if (done())
            loop.quit();
    };
    (QObject::connect(object, changes, &loop, check), ...);
    QTimer limit;
    if (seconds > 0) {
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&loop, &timedOut] {
            timedOut = true;
            loop.quit();
        });
        limit.start(seconds * 1000);
    }
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&progress, &progressText] { progress.show(progressText()); });
    ticker.start(250);
    loop.exec();
    return !timedOut;
}

// Commands --------------------------------------------------------------------

int listCommand(const QCommandLineParser &parser)
{
    QList<QJsonObject> summaries;
    for (const QVariant &entry : loadStore())
        summaries.append(WeldTable::machineSummary(entry.toMap()));
    std::stable_sort(summaries.begin(), summaries.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QLatin1String("name")).toString() < b.value(QLatin1String("name")).toString();
    });
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray array;
        for (const QJsonObject &summary : summaries)
            array.append(summary);
        Console::out(QJsonDocument(array).toJson());
        return Success;
    }
    Console::outLine(QStringList{tr("Machine"), tr("Type"), tr("Welds"), tr("First weld"), tr("Last weld"),
                                 tr("Errors")}.join(u'\t'));
    for (const QJsonObject &s : summaries) {
        Console::outLine(QStringList{s.value(QLatin1String("name")).toString(),
                                     s.value(QLatin1String("welderType")).toString(),
                                     QString::number(s.value(QLatin1String("welds")).toInt()),
                                     s.value(QLatin1String("firstWeld")).toString(),
                                     s.value(QLatin1String("lastWeld")).toString(),
                                     QString::number(s.value(QLatin1String("errors")).toInt())}.join(u'\t'));
    }
    return Success;
}

int weldsCommand(const QCommandLineParser &parser)
{
    const QStringList names = parser.positionalArguments();
    if (names.size() != 1) {
        Console::errLine(tr("Name one machine"));
        return BadUsage;
    }
    WeldFilter::Criteria criteria;
    if (!readFilter(parser, criteria))
        return BadUsage;
    const QVariantMap welder = loadMachine(names.first());
    if (welder.isEmpty()) {
        Console::errLine(unknownMachine(names.first()));
        return Failed;
    }
    const QVariantList welds = filteredWelds(welder, criteria);
    const QString type = welder.value(QStringLiteral("welderType")).toString();
    if (parser.isSet(QStringLiteral("json"))) {
        Console::out(QJsonDocument(WeldTable::json(welds, type)).toJson());
        return Success;
    }
    QByteArray text = WeldTable::csvCaptions().join(u'\t').toUtf8() + '\n';
    for (const QVariant &weld : welds)
        text += WeldTable::csvCells(weld.toMap(), type).join(u'\t').toUtf8() + '\n';
    Console::out(text);
    return Success;
}

int importCommand(const QCommandLineParser &parser)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        Console::errLine(tr("Name the files to import"));
        return BadUsage;
    }
    MainContent content;
    content.loadFiles();
    const QString stored = QCoreApplication::translate("MainContent", "Receiving data completed");
    int failed = 0;
    Console::Progress progress;
    for (int i = 0; i < files.size(); ++i) {
        progress.show(tr("Importing %1 of %2").arg(i + 1).arg(files.size()),
                      QFileInfo(files.at(i)).size() > LongFileBytes);
        // One file at a time, so that each file's outcome can be told.
        content.saveWeldersFromFiles({QUrl::fromLocalFile(QFileInfo(files.at(i)).absoluteFilePath())});
        const QString status = content.getReadDataLogMessage();
        if (status != stored)
            ++failed;
        Console::outLine(files.at(i) + QStringLiteral(": ") + status);
    }
    progress.done();
    if (failed > 0) {
        Console::errLine(tr("%1 of %2 files were not stored").arg(failed).arg(files.size()));
        return Failed;
    }
    return Success;
}

int readCommand(const QCommandLineParser &parser)
{
    const QStringList ports = parser.positionalArguments();
    if (ports.size() != 1) {
        Console::errLine(tr("Name one serial port"));
        return BadUsage;
    }
    int timeout = 120;
    if (parser.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        timeout = parser.value(QStringLiteral("timeout")).toInt(&ok);
        if (!ok || timeout <= 0) {
            Console::errLine(tr("--timeout: expected a number of seconds, not %1")
                                 .arg(parser.value(QStringLiteral("timeout"))));
            return BadUsage;
        }
    }
    MainContent content;
    content.loadFiles();
    // The read page's road: the port as the one entry of the device list.
    const QString entry = DeviceEntries::serialEntry(ports.first(), QString());
    content.setSerialDevices({entry});
    content.onSerialConnectButtonClicked(entry);
    if (!content.getIsSerialOpened()) {
        Console::errLine(ports.first() + QStringLiteral(": ") + content.getReadDataLogMessage());
        return Failed;
    }
    Console::errLine(tr("Waiting for the machine's data on %1...").arg(ports.first()));
    Console::Progress progress;
    const bool ended = waitFor(
        &content, [&content] { return content.getIsDataTransferCompleted() || content.getIsConnectionError(); },
        timeout, progress, [&content] { return tr("Received %1 bytes").arg(content.getReceivedText().size()); },
        &MainContent::isDataTransferCompletedChanged, &MainContent::isConnectionErrorChanged);
    progress.done();
    if (!ended) {
        content.serialDisconnect();
        Console::errLine(tr("%1: no complete transfer within %2 s").arg(ports.first()).arg(timeout));
        return Failed;
    }
    const QString status = content.getReadDataLogMessage();
    const bool success = content.getIsDataTransferCompleted() && WelderText::isSuccess(status);
    if (content.getIsSerialOpened())
        content.serialDisconnect();
    if (!success) {
        Console::errLine(ports.first() + QStringLiteral(": ") + status);
        return Failed;
    }
    // A machine that was saved stands at the end of the list.
    const auto *machines = qobject_cast<MachineListModel *>(content.getMachineList());
    Console::outLine(machines->machines().constLast()->name() + QStringLiteral(": ") + status);
    return Success;
}

int exportCommand(const QCommandLineParser &parser)
{
    const QString format = parser.isSet(QStringLiteral("format")) ? parser.value(QStringLiteral("format"))
                                                                   : QStringLiteral("fsd");
    if (format != QLatin1String("fsd") && format != QLatin1String("csv") && format != QLatin1String("json")) {
        Console::errLine(tr("--format: expected fsd, csv or json, not %1").arg(format));
        return BadUsage;
    }
    QChar separator = isPolish ? u';' : u',';
    if (parser.isSet(QStringLiteral("separator"))) {
        const QString value = parser.value(QStringLiteral("separator"));
        if (value == QLatin1String("tab"))
            separator = u'\t';
        else if (value.size() == 1 && value != QLatin1String("\"") && value != QLatin1String("\n")
                 && value != QLatin1String("\r"))
            separator = value.at(0);
        else {
            Console::errLine(tr("--separator: expected one character or tab, not %1").arg(value));
            return BadUsage;
        }
    }
    const QString out = parser.value(QStringLiteral("out"));
    WeldFilter::Criteria criteria;
    QList<QVariantMap> machines;
    bool batch = false;
    int status = selectForOutput(parser, out, criteria, machines, batch);
    if (status == BadUsage)
        return status;
    Console::Progress progress;
    for (int i = 0; i < machines.size(); ++i) {
        const QVariantMap &welder = machines.at(i);
        const QString name = nameOf(welder);
        progress.show(tr("Exporting %1 (%2 of %3)").arg(name).arg(i + 1).arg(machines.size()));
        const QVariantList welds = filteredWelds(welder, criteria);
        QByteArray bytes;
        if (format == QLatin1String("csv"))
            bytes = WeldTable::csv(welds, welder.value(QStringLiteral("welderType")).toString(), separator);
        else if (format == QLatin1String("json"))
            bytes = QJsonDocument(WeldTable::json(welds, welder.value(QStringLiteral("welderType")).toString()))
                        .toJson();
        else
            bytes = WelderFile::scrambledContent(welder.value(QStringLiteral("Header")).toString(), welds).toUtf8();
        QString path;
        if (!outputPath(out, batch, name, u'.' + format, path)) {
            status = Failed;
        } else if (path.isEmpty()) {
            Console::out(bytes);
        } else if (writeFile(path, bytes)) {
            Console::outLine(path);
        } else {
            status = Failed;
        }
    }
    return status;
}

int reportCommand(const QCommandLineParser &parser)
{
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
            Console::errLine(tr("--weld: expected a weld number, not %1").arg(parser.value(QStringLiteral("weld"))));
            return BadUsage;
        }
    }
    const QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty()) {
        Console::errLine(tr("Name the report file with --out FILE.pdf (or --out DIR for several machines)"));
        return BadUsage;
    }
    WeldFilter::Criteria criteria;
    QList<QVariantMap> machines;
    bool batch = false;
    int status = selectForOutput(parser, out, criteria, machines, batch);
    if (status == BadUsage)
        return status;
    const QVariantMap errorMap = single ? ErrorCatalogue::build() : QVariantMap();
    Console::Progress progress;
    for (int i = 0; i < machines.size(); ++i) {
        const QVariantMap &welder = machines.at(i);
        const QString name = nameOf(welder);
        const QString type = welder.value(QStringLiteral("welderType")).toString();
        const QString suffix = single ? QStringLiteral("_weld_%1.pdf").arg(weldNr) : QStringLiteral(".pdf");
        QString path;
        if (!outputPath(out, batch, name, suffix, path)) {
            status = Failed;
            continue;
        }
        const QVariantList welds = single ? QVariantList() : filteredWelds(welder, criteria);
        progress.show(tr("Report %1 (%2 of %3)").arg(name).arg(i + 1).arg(machines.size()),
                      welds.size() > LongReportWelds);
        bool written = false;
        if (single) {
            QVariantMap weld;
            for (const QVariant &entry : welder.value(QStringLiteral("Welds")).toList()) {
                if (WelderText::weldNumber(entry.toMap().value(QStringLiteral("WeldData")).toString()) == weldNr) {
                    weld = entry.toMap();
                    break;
                }
            }
            if (weld.isEmpty()) {
                Console::errLine(tr("%1: no weld nr %2").arg(name).arg(weldNr));
                status = Failed;
                continue;
            }
            ReportWriter::WeldReport report;
            report.weld = weld;
            report.samples = ReportWriter::weldSamples(weld, welder);
            report.welderName = name;
            report.welderType = type;
            report.timeMultip = welder.value(QStringLiteral("timeMultip")).toInt();
            // No map picture: the report gives the position as coordinates.
            report.mapImage = ReportWriter::hasPosition(weld) ? QVariant() : QVariant(QStringLiteral("noData"));
            report.errorMap = errorMap;
            written = ReportWriter::writeWeldReport(path, report);
        } else {
            ReportWriter::WelderReport report;
            report.welder = welder;
            report.welds = welds;
            report.extended = detailed;
            written = ReportWriter::writeWelderTableReport(path, report);
        }
        if (written) {
            Console::outLine(path);
        } else {
            Console::errLine(tr("Cannot write %1").arg(path));
            status = Failed;
        }
    }
    return status;
}

int cloudCommand(const QCommandLineParser &parser, bool download)
{
    const QStringList names = parser.positionalArguments();
    if (names.size() != 1) {
        Console::errLine(tr("Name one machine"));
        return BadUsage;
    }
    const QString name = names.first();
    if (!WelderText::isUsableWelderName(name)) {
        Console::errLine(unknownMachine(name));
        return Failed;
    }
    MainContent content;
    content.loadFiles();
    if (!download && content.findStoredWelderText(name).isEmpty()) {
        Console::errLine(unknownMachine(name));
        return Failed;
    }
    // A remembered password first, as the window does; else standard input.
    QString password = RememberedPassword::read(name);
    const bool remembered = !password.isEmpty();
    if (!remembered)
        password = Console::readSecretLine(tr("Password of %1: ").arg(name));
    if (password.isEmpty()) {
        Console::errLine(tr("No password: type it or pipe it into standard input"));
        return Failed;
    }
    content.setSendOrGet(download);
    Console::Progress progress;
    content.login(password, name);
    password.fill(u'\0');
    waitFor(
        &content, [&content] { return content.getIsCloudTransferCompleted() != 0; }, 0, progress,
        [] { return QCoreApplication::translate("WelderPage", "Transferring data..."); },
        &MainContent::isCloudTransferCompletedChanged);
    progress.done();
    const QString status = content.getReadCloudLogMessage();
    if (content.getIsCloudTransferCompleted() == 2) {
        Console::outLine(name + QStringLiteral(": ") + status);
        return Success;
    }
    Console::errLine(name + QStringLiteral(": ") + status);
    if (remembered && status == QCoreApplication::translate("MainContent", "An incorrect user password has been "
                                                                           "entered. Try again"))
        RememberedPassword::forget(name);
    return Failed;
}

int sendCommand(const QCommandLineParser &parser)
{
    return cloudCommand(parser, false);
}

int getCommand(const QCommandLineParser &parser)
{
    return cloudCommand(parser, true);
}

// The command table -------------------------------------------------------------

struct Command
{
    const char *name;
    const char *arguments;   // the synopsis after the command's name
    const char *description; // in the context "Cli"
    void (*options)(QCommandLineParser &);
    int (*run)(const QCommandLineParser &);
};

const Command commands[] = {
    {"list", "", QT_TRANSLATE_NOOP("Cli", "List the machines of the store: name, type, welds, first and "
                                                  "last weld, errors."),
     [](QCommandLineParser &p) { addJsonOption(p); }, listCommand},
    {"welds", "NAME", QT_TRANSLATE_NOOP("Cli", "List a machine's welds, filtered as on the welder page."),
     [](QCommandLineParser &p) {
         addFilterOptions(p);
         addJsonOption(p);
     },
     weldsCommand},
    {"import", "FILE...", QT_TRANSLATE_NOOP("Cli", "Store plain and scrambled welder files, as \"Read from "
                                                           "files\" does. Fails unless every file was stored."),
     [](QCommandLineParser &) {}, importCommand},
    {"read", "PORT", QT_TRANSLATE_NOOP("Cli", "Receive one transfer from a machine on a serial port and "
                                                      "store it."),
     [](QCommandLineParser &p) {
         p.addOption({QStringLiteral("timeout"), tr("Give up after S seconds without a complete transfer (default "
                                                    "120)."),
                      QStringLiteral("S")});
     },
     readCommand},
    {"export", "NAME...", QT_TRANSLATE_NOOP("Cli", "Write the filtered welds as a scrambled exchange file "
                                                           "(as the welder page's Save), CSV or JSON."),
     [](QCommandLineParser &p) {
         addFilterOptions(p);
         addBatchOptions(p);
         p.addOption({QStringLiteral("format"), tr("fsd (default), csv or json."), QStringLiteral("fsd|csv|json")});
         p.addOption({QStringLiteral("separator"), tr("CSV field separator: one character or tab (default \";\" "
                                                      "in Polish, \",\" otherwise)."),
                      QStringLiteral("C")});
         p.addOption({QStringLiteral("out"), tr("The file to write, or the folder for one file per machine "
                                                "(default: standard output)."),
                      QStringLiteral("PATH")});
     },
     exportCommand},
    {"report", "NAME...", QT_TRANSLATE_NOOP("Cli", "Write the PDF report of the filtered welds, or of one "
                                                           "weld. Never opens a viewer."),
     [](QCommandLineParser &p) {
         addFilterOptions(p);
         addBatchOptions(p);
         p.addOption({QStringLiteral("general"), tr("The general table report (default).")});
         p.addOption({QStringLiteral("detailed"), tr("The detailed table report.")});
         p.addOption({QStringLiteral("weld"), tr("The weld report of weld nr N."), QStringLiteral("N")});
         p.addOption({QStringLiteral("out"), tr("The PDF file to write, or the folder for one file per machine."),
                      QStringLiteral("PATH")});
     },
     reportCommand},
    {"send", "NAME", QT_TRANSLATE_NOOP("Cli", "Upload a machine to the cloud. The password comes from the "
                                                      "credential store if the window remembered it, else from "
                                                      "standard input."),
     [](QCommandLineParser &) {}, sendCommand},
    {"get", "NAME", QT_TRANSLATE_NOOP("Cli", "Download a machine from the cloud into the store. The "
                                                     "password comes from the credential store if the window "
                                                     "remembered it, else from standard input."),
     [](QCommandLineParser &) {}, getCommand},
};

const Command *findCommand(const QString &name)
{
    for (const Command &command : commands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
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
    for (const Command &command : commands) {
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QLatin1String(command.name), QLatin1String(command.arguments),
                         Texts::tr(command.description));
    }
    text += QStringLiteral("  help COMMAND\n      %1\n\n").arg(tr("Show a command's options."));
    text += tr("Exit status: 0 done, 1 failed, 2 bad usage.") + u'\n';
    return text;
}

void prepareParser(QCommandLineParser &parser, const Command &command)
{
    parser.setApplicationDescription(Texts::tr(command.description));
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
                     QStringLiteral("%1 %2 %3 [options]").arg(programName(), QLatin1String(command.name),
                                                              QLatin1String(command.arguments)).simplified());
    }
    return text;
}

// The value of an option before the parser is built (the language decides
// the texts of the parser's help).
QString earlyValue(const QStringList &arguments, const QString &option)
{
    const QString name = QStringLiteral("--") + option;
    for (int i = 2; i < arguments.size(); ++i) {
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
    QTranslator program, qtBase, quickControls, quickControls2, qt;
};

// The window's language setting, unless --lang names another.
bool installLanguage(const QStringList &arguments, Catalogues &catalogues)
{
    const QString lang = earlyValue(arguments, QStringLiteral("lang"));
    Startup::Catalogues chosen;
    if (lang == QLatin1String("pl")) {
        chosen = Startup::Catalogues::Polish;
    } else if (lang == QLatin1String("en")) {
        chosen = Startup::Catalogues::English;
    } else if (lang.isEmpty()) {
        chosen = Startup::chooseCatalogues(QSettings().value(QStringLiteral("language")).toString(),
                                           QLocale::system().name());
    } else {
        Console::errLine(tr("--lang: expected en or pl, not %1").arg(lang));
        return false;
    }
    Startup::installCatalogues(chosen, {&catalogues.program, &catalogues.qtBase, &catalogues.quickControls,
                                        &catalogues.quickControls2, &catalogues.qt});
    isPolish = chosen == Startup::Catalogues::Polish;
    return true;
}

} // namespace

bool drawsPages(const QStringList &arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("report");
}

void installMessageHandler(const QStringList &arguments)
{
    verbose = arguments.contains(QStringLiteral("--verbose"));
    qInstallMessageHandler(messageHandler);
}

int run(const QStringList &arguments)
{
    Catalogues catalogues;
    if (!installLanguage(arguments, catalogues))
        return BadUsage;

    const QString first = arguments.value(1);
    if (first.isEmpty()) {
        Console::errLine(generalHelp());
        return BadUsage;
    }
    if (first == QLatin1String("help") || first == QLatin1String("--help") || first == QLatin1String("-h")) {
        const QString topic = arguments.value(2);
        if (topic.isEmpty() || topic.startsWith(u'-')) {
            Console::out(generalHelp().toUtf8());
            return Success;
        }
        const Command *command = findCommand(topic);
        if (!command) {
            Console::errLine(tr("Unknown command: %1").arg(topic));
            return BadUsage;
        }
        Console::out(commandHelp(*command).toUtf8());
        return Success;
    }
    if (first == QLatin1String("--version")) {
        Console::outLine(programName() + u' ' + QCoreApplication::applicationVersion());
        return Success;
    }
    const Command *command = findCommand(first);
    if (!command) {
        Console::errLine(tr("Unknown command: %1").arg(first));
        Console::errLine(tr("%1 help lists the commands").arg(programName()));
        return BadUsage;
    }

    QCommandLineParser parser;
    prepareParser(parser, *command);
    QStringList commandArguments = arguments.mid(2);
    commandArguments.prepend(arguments.value(0));
    if (!parser.parse(commandArguments)) {
        Console::errLine(parser.errorText());
        Console::errLine(tr("%1 help %2 shows the options").arg(programName(), QLatin1String(command->name)));
        return BadUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        Console::out(commandHelp(*command).toUtf8());
        return Success;
    }
    if (parser.isSet(QStringLiteral("store"))) {
        // Commands that store something create the folder; the others
        // would only find nothing in a mistyped one.
        const QString folder = parser.value(QStringLiteral("store"));
        const bool stores = QStringList{QStringLiteral("import"), QStringLiteral("read"), QStringLiteral("get")}
                                .contains(QLatin1String(command->name));
        if (!stores && !QFileInfo(folder).isDir()) {
            Console::errLine(tr("--store: no such folder: %1").arg(folder));
            return Failed;
        }
        WelderStore::setWelderFolder(QFileInfo(folder).absoluteFilePath());
    }
    return command->run(parser);
}

} // namespace Cli
