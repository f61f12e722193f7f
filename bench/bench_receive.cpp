// Receiving a machine's dump over the serial port, beside the line it comes
// over: a 1 MB generated butt-fusion dump is sent by fusora-sim (a separate
// process, so the CPU time measured here is the receiving side's) through a
// pseudo-terminal as fast as it goes, and received
//  - end to end: QSerialPort, the receive loop of MainContent, the check,
//    the merge and the save into the store (a temporary data folder), and the
//    welder list rebuilt;
//  - reading only, as the receive loop reads: a batch per readyRead up to the
//    end byte, busy flag and status once per batch;
//  - reading only, a batch per readyRead, with the progress the read page
//    shows (bytes and welds so far) counted for every batch and its text
//    made a few times a second, or for every batch;
//  - reading only, one byte at a time with the busy flag and the status set
//    for every byte, once with nothing attached to the signals and once with
//    a QML status line and busy item bound to them, as the read data page
//    binds them (no window: the bindings are evaluated, nothing is drawn).
// Figures are the best of three runs; CPU time is this thread's.

#include "app/mainContent.h"
#include "benchUtil.h"
#include "device/receiver.h"
#include "device/transferProgress.h"
#include "welderSimulator.h"
#include "welderTextGenerator.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr double LineBytesPerSecond = 57600.0 / 10.0;      // 8N1: 10 bits a byte
constexpr double LineMicrosecondsPerByte = 1e6 / LineBytesPerSecond; // 173.6
constexpr qint64 DumpBytes = 1024 * 1024;
constexpr int Runs = 3;

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    qint64 bytes = 0;
    QString outcome;
};

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// fusora-sim sending `arguments` as fast as the port takes them.
class Simulator
{
public:
    explicit Simulator(const QStringList &arguments)
    {
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(FUSORA_SIMULATOR), arguments + QStringList{"--fast", "--hold", "reader"});
        while (!process.canReadLine() && process.waitForReadyRead(30000)) {
        }
        port = QString::fromLocal8Bit(process.readLine()).trimmed().mid(6); // "Port: <path>"
    }
    ~Simulator()
    {
        if (!process.waitForFinished(30000))
            process.kill();
    }
    QProcess process;
    QString port;
};

// Runs the event loop until `done` is set (or a minute passes).
void runUntil(const bool &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

Run endToEnd(const QStringList &simulatorArguments)
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
    MainContent content;
    Simulator simulator(simulatorArguments);
    qputenv("FUSORA_EXTRA_SERIAL_PORTS", simulator.port.toLocal8Bit());
    content.onSerialSearchButtonClicked();
    content.onSerialConnectButtonClicked(simulator.port + QStringLiteral(" Extra port"));
    Run run;
    if (!content.getIsSerialOpened()) {
        run.outcome = QStringLiteral("cannot open ") + simulator.port;
        return run;
    }
    bool started = false;
    bool done = false;
    QElapsedTimer wall;
    double cpuStart = 0;
    QObject::connect(&content, &MainContent::readDataLogMessageChanged, &content, [&] {
        if (!started) {
            started = true;
            wall.start();
            cpuStart = Bench::threadCpuMs();
        }
    });
    QObject::connect(&content, &MainContent::isDataTransferCompletedChanged, &content, [&] {
        run.cpuMs = Bench::threadCpuMs() - cpuStart;
        run.wallMs = wall.nsecsElapsed() / 1e6;
        run.outcome = content.getReadDataLogMessage();
        done = true;
    });
    runUntil(done);
    const QVariantList welders = content.getWelderList();
    run.outcome += QStringLiteral(", %1 weld(s) listed")
                       .arg(welders.isEmpty() ? 0 : welders.first().toMap().value("Welds").toList().size());
    content.serialDisconnect();
    return run;
}

// Reads up to the end byte with `read`, called for every readyRead.
Run readingOnly(const QStringList &simulatorArguments,
                const std::function<bool(QSerialPort &, MainContent &, QString &)> &read, bool bound = false)
{
    MainContent content; // the flags and the status line the reading sets
    QQmlEngine engine;
    QScopedPointer<QObject> page;
    if (bound) {
        engine.rootContext()->setContextProperty(QStringLiteral("mainContent"), &content);
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.14\n"
                          "Item {\n"
                          "    Text { text: mainContent.readDataLogMessage; wrapMode: Text.WordWrap; width: 400 }\n"
                          "    Rectangle { visible: mainContent.isBusy; width: 50; height: 50 }\n"
                          "}\n",
                          QUrl());
        page.reset(component.create());
        if (!page) {
            Run failed;
            failed.outcome = component.errorString();
            return failed;
        }
    }
    Simulator simulator(simulatorArguments);
    QSerialPort port;
    port.setPortName(simulator.port);
    port.open(QIODevice::ReadWrite);
    port.setBaudRate(QSerialPort::Baud57600);
    port.setFlowControl(QSerialPort::HardwareControl);

    Run run;
    QString text;
    bool started = false;
    bool done = false;
    QElapsedTimer wall;
    double cpuStart = 0;
    QObject::connect(&port, &QSerialPort::readyRead, &port, [&] {
        if (done)
            return;
        if (!started) {
            started = true;
            wall.start();
            cpuStart = Bench::threadCpuMs();
        }
        if (read(port, content, text)) {
            run.cpuMs = Bench::threadCpuMs() - cpuStart;
            run.wallMs = wall.nsecsElapsed() / 1e6;
            run.outcome = QStringLiteral("%1 characters").arg(text.size());
            done = true;
        }
    });
    runUntil(done);
    port.close();
    return run;
}

bool readBatch(QSerialPort &port, MainContent &content, QString &text)
{
    if (port.bytesAvailable() <= 0)
        return false;
    content.setIsBusy(true);
    content.setReadDataLogMessage(QCoreApplication::translate("MainContent", "Receiving data..."));
    return DeviceReceiver::readUntilEnd(port, text);
}

// readBatch with the progress counted; `everyBatch` shows it for every
// batch instead of a few times a second.
bool readBatchWithProgress(QSerialPort &port, MainContent &content, QString &text, bool everyBatch)
{
    static TransferProgress progress;
    static QString shown;
    static qint64 ticks = 0;
    static bool connected = false;
    if (!connected) {
        connected = true;
        QObject::connect(&progress, &TransferProgress::changed, [] {
            shown = QCoreApplication::translate("MainContent", "Bytes received: %1, welds: %2")
                            .arg(progress.bytes())
                            .arg(progress.welds());
        });
    }
    if (everyBatch)
        progress.setClock([] { return ticks += TransferProgress::RefreshInterval; });
    const int known = text.size();
    const bool ended = readBatch(port, content, text);
    progress.received(text, known);
    if (ended)
        progress.finish(0);
    return ended;
}

bool readBatchThrottled(QSerialPort &port, MainContent &content, QString &text)
{
    return readBatchWithProgress(port, content, text, false);
}

bool readBatchEveryRefresh(QSerialPort &port, MainContent &content, QString &text)
{
    return readBatchWithProgress(port, content, text, true);
}

bool readBytes(QSerialPort &port, MainContent &content, QString &text)
{
    static QTextDecoder *decoder = QTextCodec::codecForName("Windows-1250")->makeDecoder();
    while (port.bytesAvailable() > 0) {
        content.setIsBusy(true);
        content.setReadDataLogMessage(QCoreApplication::translate("MainContent", "Receiving data..."));
        char byte = 0;
        port.getChar(&byte);
        if (byte == DeviceReceiver::EndOfTransmission)
            return true;
        text += decoder->toUnicode(&byte, 1);
    }
    return false;
}

Run best(const std::function<Run()> &measure)
{
    Run result;
    for (int i = 0; i < Runs; ++i) {
        const Run run = measure();
        if (i == 0 || run.cpuMs < result.cpuMs)
            result.cpuMs = run.cpuMs, result.outcome = run.outcome;
        if (i == 0 || run.wallMs < result.wallMs)
            result.wallMs = run.wallMs;
    }
    return result;
}

void print(const char *name, const Run &run, qint64 bytes)
{
    const double cpuPerByte = run.cpuMs * 1000.0 / double(bytes);
    const double bytesPerSecond = double(bytes) / (run.wallMs / 1000.0);
    std::printf("%-34s %9.1f %13.0f %9.1f %11.3f %9.0fx %9.0fx   %s\n", name, run.wallMs, bytesPerSecond, run.cpuMs,
                cpuPerByte, bytesPerSecond / LineBytesPerSecond, LineMicrosecondsPerByte / cpuPerByte,
                qPrintable(run.outcome));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir scratch;
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = scratch.filePath(QString::fromLatin1(variable));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, folder.toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    qInstallMessageHandler(quiet);

    // A butt-fusion machine of about 1 MB, 200 samples per weld.
    WelderTextGenerator::Options o;
    o.samples = 200;
    o.seed = 11;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    o.welds = 100;
    const qint64 perHundred = WelderSimulator::transferBytes(WelderTextGenerator::generate(o), false).size();
    o.welds = int((DumpBytes * 100 + perHundred - 1) / perHundred);
    const qint64 bytes = WelderSimulator::transferBytes(WelderTextGenerator::generate(o), false).size();
    const QStringList arguments{"--welds", QString::number(o.welds), "--samples", QString::number(o.samples),
                                "--seed", QString::number(o.seed), "--machine-type", o.machineType,
                                "--machine-nr", o.machineNr, "--config-nr", o.configNr};

    std::printf("Receiving a %lld-byte butt-fusion dump (%d welds) through a pseudo-terminal, best of %d runs.\n",
                bytes, o.welds, Runs);
    std::printf("The line: 57600 baud = %.0f bytes/s, %.1f us per byte; this dump takes %.0f s on it.\n\n",
                LineBytesPerSecond, LineMicrosecondsPerByte, double(bytes) / LineBytesPerSecond);
    std::printf("%-34s %9s %13s %9s %11s %10s %10s   %s\n", "", "wall ms", "bytes/s", "CPU ms", "CPU us/B",
                "vs line", "CPU/line", "outcome");
    print("end to end into the store", best([&] { return endToEnd(arguments); }), bytes);
    print("reading, a batch per readyRead", best([&] { return readingOnly(arguments, readBatch); }), bytes);
    print("reading, a batch, progress", best([&] { return readingOnly(arguments, readBatchThrottled); }), bytes);
    print("reading, a batch, progress always",
          best([&] { return readingOnly(arguments, readBatchEveryRefresh); }), bytes);
    print("reading, byte by byte", best([&] { return readingOnly(arguments, readBytes); }), bytes);
    print("reading, byte by byte, QML bound", best([&] { return readingOnly(arguments, readBytes, true); }), bytes);
    print("reading, a batch, QML bound", best([&] { return readingOnly(arguments, readBatch, true); }), bytes);
    std::printf("\n\"vs line\": wall-clock throughput over the line's 5,760 bytes/s; \"CPU/line\": a byte's line time\n"
                "(173.6 us) over the CPU time spent on it.\n");
    return 0;
}
