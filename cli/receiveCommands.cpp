// The commands that bring machines into the store: import and read.

#include "app/mainContent.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/outcome.h"
#include "cli/options.h"
#include "cli/wait.h"
#include "device/deviceEntries.h"
#include "device/welderText.h"
#include "store/welderFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace Cli {

namespace {

// The size above which an import is long enough for Progress::show to get the long flag: 1024 *
// 1024 = 1,048,576 bytes.
constexpr qint64 LongFileBytes = 1024 * 1024;

// Standard input as a file to import, named as its content asks: a
// scrambled text begins with its marker.
QString standardInputFile(const QTemporaryDir &scratch, QString &refused)
{
    // All of standard input is read in one go, up to WelderFile::maxFileSize(). Input that cannot
    // be read or goes past that size leaves `refused` set and returns an empty path.
    QByteArray bytes;
    if (!Console::readAllInput(bytes, WelderFile::maxFileSize())) {
        refused = tr("Standard input cannot be read or is too large");
        return QString();
    }
    // Only the first byte picks the extension. The scrambled marker gives the scrambled extension;
    // anything else, including empty input, gives the plain one.
    const bool scrambled = bytes.startsWith(char(WelderFile::ScrambledMarker));
    const QString path = scratch.filePath(QStringLiteral("stdin")
                                          + (scrambled ? WelderFile::scrambledExtension()
                                                       : WelderFile::plainExtension()));
    QFile file(path);
    // A failed open, a short write or a failed flush is refused with the same message, so a
    // partial copy is never handed to the import.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        refused = tr("Standard input cannot be read or is too large");
        return QString();
    }
    // The file lives in `scratch`, so the path stays valid only while that folder lives, which
    // here is the whole import loop.
    return path;
}

// Why a named file cannot be imported before it is read; empty when it can.
QString fileProblem(const QString &path)
{
    // The checks run in this order: existence, then folder, then readability. The first one that
    // fails gives the reason.
    const QFileInfo file(path);
    if (!file.exists())
        return tr("No such file");
    if (file.isDir())
        return tr("Is a folder");
    if (!file.isReadable())
        return tr("Permission denied");
    return QString();
}

// Stores the named files one at a time and gathers one Outcome each. It returns Failed when any
// file was not stored, and Success otherwise.
int importCommand(const QCommandLineParser &parser)
{
    const QStringList files = parser.positionalArguments();
    const bool json = parser.isSet(QStringLiteral("json"));
    MainContent content;
    // The store is loaded and the load is waited for before the first file is stored.
    content.loadFiles();
    content.waitForLoad();
    QTemporaryDir scratch;
    QList<Outcome> outcomes;
    int failed = 0;
    Console::Progress progress;
    for (int i = 0; i < files.size(); ++i) {
        const QString &given = files.at(i);
        Outcome outcome;
        outcome.source = given;
        QString path = given;
        // "-" skips the file check; its problem, if any, comes from reading standard input
        // instead.
        QString problem = given == QLatin1String("-") ? QString() : fileProblem(given);
        if (problem.isEmpty() && given == QLatin1String("-"))
            path = standardInputFile(scratch, problem);
        if (problem.isEmpty()) {
            progress.show(tr("Importing %1 of %2").arg(i + 1).arg(files.size()),
                          QFileInfo(path).size() > LongFileBytes);
            // One file at a time, so that each file's outcome can be told.
            content.saveWeldersFromFiles({QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())});
            // The first outcome of the last import. value(0) gives a default outcome with an empty
            // machine when nothing was stored, and that marks the file as not done.
            const ImportReport::Outcome stored = content.getLastImport().value(0);
            outcome.status = content.getReadDataLogMessage();
            outcome.done = !stored.machine.isEmpty();
            if (!outcome.done)
                outcome.status = withStoreProblem(outcome.status, QFileInfo(path).size());
            fillStored(outcome, stored);
        } else {
            outcome.status = problem;
        }
        // Every failure, whether from the file check, standard input or the store, is counted in
        // `failed` and copied into `refused`.
        if (!outcome.done) {
            outcome.refused = outcome.status;
            ++failed;
        }
        outcomes.append(outcome);
        // With --json nothing is printed per file; all outcomes are printed together after the
        // loop.
        if (json)
            continue;
        // A file stored goes to standard output, with what else its write
        // did; one refused goes to standard error with the reason. A reader
        // that has gone ends the import after this file.
        const QStringList lines = QStringList{outcome.line()} + outcome.details;
        if (!outcome.done) {
            for (const QString &line : lines)
                Console::errLine(line);
            continue;
        }
        bool going = true;
        for (const QString &line : lines)
            going = Console::outLine(line) && going;
        // The files after this one are never tried and are counted neither in `outcomes` nor in
        // `failed`. For example, with 5 files and the reader gone after the 2nd, 2 outcomes are
        // kept.
        if (!going)
            break;
    }
    progress.done();
    if (json)
        printJson(outcomes);
    if (failed > 0) {
        // For example, 3 files with 1 refused gives "1 of 3 files were not stored".
        Console::errLine(tr("%1 of %2 files were not stored").arg(failed).arg(outcomes.size()));
        return Failed;
    }
    return Success;
}

// Opens the port as the read page does and waits for a complete transfer, a connection error or
// the timeout. It then reports what the transfer stored.
int readCommand(const QCommandLineParser &parser)
{
    const QString port = parser.positionalArguments().constFirst();
    // The default is 120 s. --timeout must parse as a positive integer, so "0" or "abc" ends in
    // BadUsage before any port is opened.
    int timeout = 120;
    if (parser.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        timeout = parser.value(QStringLiteral("timeout")).toInt(&ok);
        if (!ok || timeout <= 0) {
            Console::errLine(tr("--timeout: expected a number of seconds, not %1")
                                     .arg(Console::shown(parser.value(QStringLiteral("timeout")))));
            return BadUsage;
        }
    }
    const bool json = parser.isSet(QStringLiteral("json"));
    Outcome outcome;
    outcome.sourceKey = "port";
    outcome.source = port;
    // Records the reason as both status and refusal, prints it as JSON when asked, always writes
    // the line to standard error, and returns Failed.
    const auto fail = [&](const QString &why) {
        outcome.status = outcome.refused = why;
        if (json)
            printJson({outcome});
        Console::errLine(outcome.line());
        return Failed;
    };
    MainContent content;
    content.loadFiles();
    // The read page's road: the port as the one entry of the device list.
    const QString entry = DeviceEntries::serialEntry(port, QString());
    content.setSerialDevices({entry});
    content.onSerialConnectButtonClicked(entry);
    // When the port did not open, the content's log message is the reason given.
    if (!content.getIsSerialOpened())
        return fail(content.getReadDataLogMessage());
    Console::errLine(tr("Waiting for the machine's data on %1...").arg(Console::shown(port)));
    content.waitForLoad();
    Console::Progress progress;
    // waitFor returns false when the timeout passes first. The progress text shows the bytes
    // received so far, and the two change signals are what it waits on.
    const bool ended = waitFor(
            &content, [&content] { return content.getIsDataTransferCompleted() || content.getIsConnectionError(); },
            timeout, progress, [&content] { return tr("Received %1 bytes").arg(content.getReceivedText().size()); },
            &MainContent::isDataTransferCompletedChanged, &MainContent::isConnectionErrorChanged);
    progress.done();
    if (!ended) {
        // The port is closed here only on timeout; after a finished wait it is closed below, if it
        // is still open.
        content.serialDisconnect();
        return fail(tr("No complete transfer within %1 s").arg(timeout));
    }
    const QString status = content.getReadDataLogMessage();
    // Success needs both the completed flag and a status that WelderText accepts. A connection
    // error ends the wait but fails here.
    const bool success = content.getIsDataTransferCompleted() && WelderText::isSuccess(status);
    if (content.getIsSerialOpened())
        content.serialDisconnect();
    if (!success)
        return fail(withStoreProblem(status, content.getReceivedText().size()));
    outcome.done = true;
    outcome.status = status;
    fillStored(outcome, content.getLastStored());
    if (json) {
        printJson({outcome});
    } else {
        Console::outLine(outcome.line());
        for (const QString &line : qAsConst(outcome.details))
            Console::outLine(line);
    }
    return Success;
}

} // namespace

// import takes one or more files; read takes exactly one port and adds --timeout beside --json.
QVector<Command> receiveCommands()
{
    Command import;
    import.name = "import";
    import.arguments = "FILE...";
    import.description = QT_TRANSLATE_NOOP("Cli", "Store plain and scrambled welder files, as \"Read from files\" "
                                                  "does (- reads standard input). Fails unless every file was "
                                                  "stored.");
    import.minArguments = 1;
    import.maxArguments = -1;
    import.missingArguments = QT_TRANSLATE_NOOP("Cli", "Name the files to import");
    import.options = [](QCommandLineParser &p) { addJsonOption(p); };
    import.run = importCommand;

    Command read;
    read.name = "read";
    read.arguments = "PORT";
    read.description = QT_TRANSLATE_NOOP("Cli", "Receive one transfer from a machine on a serial port and store "
                                                "it.");
    read.minArguments = read.maxArguments = 1;
    read.missingArguments = QT_TRANSLATE_NOOP("Cli", "Name one serial port");
    read.options = [](QCommandLineParser &p) {
        p.addOption({QStringLiteral("timeout"),
                     tr("Give up after S seconds without a complete transfer (default 120)."), QStringLiteral("S")});
        addJsonOption(p);
    };
    read.run = readCommand;
    return {import, read};
}

} // namespace Cli
