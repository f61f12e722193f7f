// Reading a machine over the serial port, end to end: fusora-sim (or a
// pseudo-terminal of the test's own) plays the machine, QSerialPort reads the
// other side, and the receive loop stores the machine in the welder folder
// and the welder list.

#include "app/mainContent.h"
#include "device/welderText.h"
#include "model/records.h"
#include "welderSimulator.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QProcess>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

constexpr int Timeout = 30000;

const QString SimulatorPath = QStringLiteral(FUSORA_BINARY_DIR "/tools/simulator/fusora-sim");

// A machine that the tests know by name.
WelderTextGenerator::Options machine(int welds, int first = 1, const QString &type = QStringLiteral("BZW"))
{
    WelderTextGenerator::Options o;
    o.welderType = type;
    o.welds = welds;
    o.firstWeldNr = first;
    o.samples = 12;
    o.seed = 5;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    return o;
}

const QString MachineName = QStringLiteral("ZZ 315_1234_7");

QStringList generatorArguments(const WelderTextGenerator::Options &o)
{
    return {QStringLiteral("--type"), o.welderType, QStringLiteral("--welds"), QString::number(o.welds),
            QStringLiteral("--first"), QString::number(o.firstWeldNr), QStringLiteral("--samples"),
            QString::number(o.samples), QStringLiteral("--seed"), QString::number(o.seed),
            QStringLiteral("--machine-type"), o.machineType, QStringLiteral("--machine-nr"), o.machineNr,
            QStringLiteral("--config-nr"), o.configNr};
}

// fusora-sim in a child process; its messages go to the test's log.
class Simulator
{
public:
    explicit Simulator(const QStringList &arguments)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(SimulatorPath, arguments);
    }
    ~Simulator()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10000))
                process.kill();
            process.waitForFinished(10000);
        }
    }

    // The port path the simulator prints first.
    QString port()
    {
        while (!process.canReadLine() && process.waitForReadyRead(Timeout)) {
        }
        const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
        return line.startsWith(QLatin1String("Port: ")) ? line.mid(6) : QString();
    }

    // Whether the simulator has ended (it ends when the reader closes the
    // port) with exit code 0.
    bool endedWell()
    {
        if (process.state() != QProcess::NotRunning)
            process.waitForFinished(Timeout);
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

    QProcess process;
};

QString welderFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Welders");
}

QStringList storedFiles()
{
    return QDir(welderFolder()).entryList(QDir::Files);
}

QVariantMap listedMachine(const MainContent &content, const QString &name)
{
    for (const QVariant &entry : content.getWelderList()) {
        if (WelderModel::welderMapName(entry.toMap()) == name)
            return entry.toMap();
    }
    return {};
}

QList<int> listedWeldNumbers(const MainContent &content, const QString &name)
{
    QList<int> numbers;
    for (const QVariant &weld : listedMachine(content, name).value(QStringLiteral("Welds")).toList())
        numbers.append(weld.toMap().value(QStringLiteral("nr")).toInt());
    return numbers;
}

QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int i = first; i <= last; ++i)
        numbers.append(i);
    return numbers;
}

} // namespace

class TestSerial : public QObject
{
    Q_OBJECT

    // Lists `port` through FUSORA_EXTRA_SERIAL_PORTS and connects to it.
    static bool connectTo(MainContent &content, const QString &port)
    {
        qputenv("FUSORA_EXTRA_SERIAL_PORTS", port.toLocal8Bit());
        content.onSerialSearchButtonClicked();
        const QString entry = port + QStringLiteral(" Extra port");
        if (!content.getSerialDevices().contains(entry)) {
            qWarning() << "not listed:" << entry << content.getSerialDevices();
            return false;
        }
        content.onSerialConnectButtonClicked(entry);
        return content.getIsSerialOpened() && content.getReadDataLogMessage() == QLatin1String("Serial port opened");
    }

    // Waits for the end of a transfer and clears the flag, as the page does.
    static bool waitForTransfer(MainContent &content)
    {
        QSignalSpy completed(&content, &MainContent::isDataTransferCompletedChanged);
        if (!content.getIsDataTransferCompleted() && !completed.wait(Timeout))
            return false;
        content.setIsDataTransferCompleted(false);
        return true;
    }

    // One transfer from fusora-sim into `content`; the status it ended with.
    static QString receive(MainContent &content, const QStringList &arguments)
    {
        Simulator simulator(arguments);
        const QString port = simulator.port();
        if (port.isEmpty() || !connectTo(content, port) || !waitForTransfer(content))
            return QStringLiteral("(no transfer)");
        const QString status = content.getReadDataLogMessage();
        content.serialDisconnect();
        if (!simulator.endedWell())
            return QStringLiteral("(simulator failed)");
        return status;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
        QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
        // Every test empties the welder folder: never a real user's.
        if (qEnvironmentVariableIsEmpty("FUSORA_TEST_SCRATCH"))
            QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(QFile::exists(SimulatorPath), qPrintable(SimulatorPath));
    }

    void init()
    {
        QDir(welderFolder()).removeRecursively();
        qunsetenv("FUSORA_EXTRA_SERIAL_PORTS");
    }

    // Plain and scrambled texts of each machine type, at line pace and as
    // fast as possible, in one burst and in many small writes: every way
    // stores exactly the text the machine sent.
    void transfer_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("welds");
        QTest::addColumn<QStringList>("sending");
        QTest::addColumn<bool>("ascii");

        const QString fast = QStringLiteral("--fast");
        const QString chunk = QStringLiteral("--chunk");
        QTest::newRow("butt fusion at line pace") << "BZW" << 6 << QStringList() << false;
        QTest::newRow("electrofusion in one burst") << "ZEVe" << 40 << QStringList{fast, chunk, "10000000"} << false;
        QTest::newRow("pre-insulated byte by byte") << "ZEVp" << 8 << QStringList{fast, chunk, "1"} << false;
        QTest::newRow("in 7-byte writes at line pace") << "ZEVx" << 3 << QStringList{chunk, "7"} << false;
        QTest::newRow("scrambled") << "BZW" << 6 << QStringList{fast, "--scramble", "--ascii"} << true;
        QTest::newRow("scrambled byte by byte") << "ZEVe" << 5 << QStringList{fast, chunk, "1", "--scramble", "--ascii"}
                                                << true;
    }

    void transfer()
    {
        QFETCH(QString, type);
        QFETCH(int, welds);
        QFETCH(QStringList, sending);
        QFETCH(bool, ascii);

        const WelderTextGenerator::Options o = machine(welds, 1, type);
        MainContent content;
        Simulator simulator(generatorArguments(o) + sending);
        QVERIFY(connectTo(content, simulator.port()));
        QStringList statuses;
        QList<bool> busy;
        connect(&content, &MainContent::readDataLogMessageChanged, &content,
                [&] { statuses.append(content.getReadDataLogMessage()); });
        connect(&content, &MainContent::isBusyChanged, &content, [&] { busy.append(content.getIsBusy()); });
        QVERIFY(waitForTransfer(content));

        // "Receiving data..." and busy while bytes arrive, then the outcome.
        QVERIFY(statuses.size() >= 2);
        QCOMPARE(statuses.takeLast(), QStringLiteral("Data transfer completed"));
        QCOMPARE(statuses.count(QStringLiteral("Receiving data...")), statuses.size());
        QCOMPARE(busy.takeLast(), false);
        QVERIFY(!busy.isEmpty());
        QCOMPARE(busy.count(true), busy.size());

        QString sent = WelderTextGenerator::generate(o);
        if (ascii)
            sent = WelderSimulator::toAscii(sent);
        QCOMPARE(storedFiles(), QStringList{MachineName + QStringLiteral(".txt")});
        QCOMPARE(content.findStoredWelderText(MachineName), WelderText::merge(QString(), sent));
        QCOMPARE(listedWeldNumbers(content, MachineName), range(1, welds));
        QVERIFY(content.getReceivedText().isEmpty());
        content.serialDisconnect();
        QVERIFY(simulator.endedWell());
    }

    // Windows-1250 bytes 0xA3 and 0xB3 are the Polish L and l with stroke.
    void polishLetters()
    {
        // A machine's dump, byte by byte: "#" and "%" stand for 0xA3 and 0xB3.
        QStringList lines = WelderSimulator::toAscii(WelderTextGenerator::generate(machine(2))).split(u'\n');
        QStringList fields = lines.at(1).split(u'\t');
        fields[5] = QStringLiteral("#ukasz Ko%odziej"); // the weld's operator
        lines[1] = fields.join(u'\t');
        QByteArray bytes = lines.join(u'\n').toLatin1();
        QCOMPARE(bytes.count('#') + bytes.count('%'), 2);
        bytes.replace('#', char(0xA3)).replace('%', char(0xB3));

        QTemporaryDir dir;
        QFile dump(dir.filePath(QStringLiteral("dump.bin")));
        QVERIFY(dump.open(QIODevice::WriteOnly));
        dump.write(bytes);
        dump.close();

        MainContent content;
        QCOMPARE(receive(content, {"--file", dump.fileName(), "--encoding", "cp1250", "--fast"}),
                 QStringLiteral("Data transfer completed"));
        const QVariantList welds = listedMachine(content, MachineName).value(QStringLiteral("Welds")).toList();
        QCOMPARE(welds.size(), 2);
        QCOMPARE(welds.at(0).toMap().value(QStringLiteral("operatorr")).toString(),
                 QStringLiteral("Łukasz Kołodziej"));
    }

    // Two transfers in one burst: the first ends at its end byte; the second
    // waits in the port until further bytes arrive, and then ends at its own
    // end byte.
    void backToBack()
    {
        MainContent content;
        WelderSimulator::PseudoTerminal machinePort;
        QVERIFY(machinePort.open());
        QVERIFY(connectTo(content, machinePort.path()));
        QSerialPort *port = content.findChild<QSerialPort *>();
        QVERIFY(port);

        WelderTextGenerator::Options first = machine(1);
        WelderTextGenerator::Options second = machine(1);
        second.machineNr = QStringLiteral("2");
        WelderTextGenerator::Options third = machine(1);
        third.machineNr = QStringLiteral("3");
        for (WelderTextGenerator::Options *o : {&first, &second, &third})
            o->samples = 2;
        const QByteArray secondBytes = WelderSimulator::transferBytes(WelderTextGenerator::generate(second), false);
        const QByteArray burst = WelderSimulator::transferBytes(WelderTextGenerator::generate(first), false)
                                 + secondBytes;
        QVERIFY(burst.size() < 4000); // the terminal hands it over in one piece
        QCOMPARE(machinePort.writeSome(burst.constData(), burst.size()), qint64(burst.size()));

        QVERIFY(waitForTransfer(content));
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Data transfer completed"));
        QVERIFY(!listedMachine(content, MachineName).isEmpty());
        QVERIFY(listedMachine(content, "ZZ 315_2_7").isEmpty());
        QCOMPARE(port->bytesAvailable(), qint64(secondBytes.size()));
        QVERIFY(content.getReceivedText().isEmpty());

        const QByteArray more = WelderSimulator::transferBytes(WelderTextGenerator::generate(third), false);
        QCOMPARE(machinePort.writeSome(more.constData(), more.size()), qint64(more.size()));
        QVERIFY(waitForTransfer(content));
        QCOMPARE(content.findStoredWelderText("ZZ 315_2_7"), WelderText::merge(QString(), WelderTextGenerator::generate(second)));
        QVERIFY(listedMachine(content, "ZZ 315_3_7").isEmpty());

        // Leaving the port drops what was not finished.
        content.serialDisconnect();
        QVERIFY(content.getReceivedText().isEmpty());
        QCOMPARE(storedFiles().size(), 2);
    }

    // Receiving a machine again adds the new welds and keeps each weld once.
    void sameMachineTwice()
    {
        MainContent content;
        const QString done = QStringLiteral("Data transfer completed");
        QCOMPARE(receive(content, generatorArguments(machine(6, 1)) + QStringList{"--fast"}), done);
        QCOMPARE(receive(content, generatorArguments(machine(6, 4)) + QStringList{"--fast"}), done);
        QCOMPARE(listedWeldNumbers(content, MachineName), range(1, 9));
        QCOMPARE(content.findStoredWelderText(MachineName),
                 WelderText::merge(QString(), WelderTextGenerator::generate(machine(9, 1))));
        QCOMPARE(content.getWelderList().size(), 1);
    }

    // A machine of another welder type under a stored machine's name is
    // refused and the stored machine stays as it was.
    void anotherWelderType()
    {
        MainContent content;
        const QString done = QStringLiteral("Data transfer completed");
        QCOMPARE(receive(content, generatorArguments(machine(2, 1)) + QStringList{"--fast"}), done);
        const QString stored = content.findStoredWelderText(MachineName);
        QCOMPARE(receive(content, generatorArguments(machine(1, 3, "ZEVe")) + QStringList{"--fast"}),
                 QStringLiteral("The received data belong to another type of welder"));
        QCOMPARE(content.findStoredWelderText(MachineName), stored);
        QCOMPARE(listedWeldNumbers(content, MachineName), range(1, 2));
        QFile file(welderFolder() + u'/' + MachineName + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), stored);
    }

    // A valid transfer that cannot be saved never claims success.
    void saveFails()
    {
        QVERIFY(QDir().mkpath(welderFolder() + u'/' + MachineName + QStringLiteral(".txt"))); // in the file's way
        MainContent content;
        QStringList statuses;
        connect(&content, &MainContent::readDataLogMessageChanged, &content,
                [&] { statuses.append(content.getReadDataLogMessage()); });
        QCOMPARE(receive(content, generatorArguments(machine(3)) + QStringList{"--fast"}),
                 QStringLiteral("The data could not be saved: a folder has that name"));
        QVERIFY(!statuses.contains(QStringLiteral("Data transfer completed")));
        QVERIFY(listedMachine(content, MachineName).isEmpty());
        QVERIFY(content.getReceivedText().isEmpty());
    }

    // A transfer that fails the checks shows why and stores nothing.
    void invalidTransfer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");

        const QString text = WelderTextGenerator::generate(machine(3));
        QStringList lines = text.split(u'\n');
        QStringList header = lines.at(0).split(u'\t');
        header.removeLast();
        QStringList shortHeader = lines;
        shortHeader[0] = header.join(u'\t');
        QTest::newRow("header of 10 fields") << shortHeader.join(u'\n') << "Invalid header data received";

        QStringList unknownType = lines;
        unknownType[0] = lines.at(0).mid(3).prepend(QStringLiteral("XYZ"));
        QTest::newRow("unknown welder type") << unknownType.join(u'\n') << "Invalid header data received";

        QStringList shortWeld = lines;
        shortWeld[2] = shortWeld.at(2).section(u'\t', 1); // weld 2 loses its first field
        QTest::newRow("weld of 46 fields") << shortWeld.join(u'\n') << "Invalid welds data received (weld nr: 2)";

        QTest::newRow("end byte alone") << QString() << "No data";
    }

    void invalidTransfer()
    {
        QFETCH(QString, text);
        QFETCH(QString, status);

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("machine.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();

        MainContent content;
        Simulator simulator({"--file", file.fileName(), "--fast"});
        QVERIFY(connectTo(content, simulator.port()));
        QVERIFY(waitForTransfer(content));
        QCOMPARE(content.getReadDataLogMessage(), status);
        QVERIFY(!content.getIsBusy());
        QVERIFY(content.getReceivedText().isEmpty());
        QVERIFY(content.getWelderList().isEmpty());
        QVERIFY(storedFiles().isEmpty());
    }

    // The machine goes away in mid-transfer: "Connection error", the port is
    // closed, the partial text is gone, and the next transfer arrives clean.
    void linkCutInMidTransfer()
    {
        const WelderTextGenerator::Options o = machine(5);
        MainContent content;
        {
            Simulator simulator(generatorArguments(o) + QStringList{"--fast", "--cut", "1500", "--hold", "enter"});
            QVERIFY(connectTo(content, simulator.port()));
            QTRY_COMPARE_WITH_TIMEOUT(content.getReceivedText().size(), 1500, Timeout);
            QVERIFY(content.getIsBusy());
            QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data..."));

            simulator.process.write("\n");
            QTRY_VERIFY_WITH_TIMEOUT(content.getIsConnectionError(), Timeout);
            QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Connection error"));
            QVERIFY(!content.getIsSerialOpened());
            QVERIFY(!content.getIsBusy());
            QVERIFY(!content.getIsDataTransferCompleted());
            QVERIFY(content.getReceivedText().isEmpty());
            QVERIFY(simulator.endedWell());
        }
        QVERIFY(storedFiles().isEmpty());
        QVERIFY(content.getWelderList().isEmpty());

        QCOMPARE(receive(content, generatorArguments(o) + QStringList{"--fast"}),
                 QStringLiteral("Data transfer completed"));
        QVERIFY(!content.getIsConnectionError());
        QCOMPARE(content.findStoredWelderText(MachineName),
                 WelderText::merge(QString(), WelderTextGenerator::generate(o)));
    }

    // A machine whose memory ends in a weld line cut short, and a link that
    // drops inside a weld line: the complete weld stored earlier stays, and
    // the result names the weld that came incomplete.
    void cutWeldLineKeepsTheCompleteWeld()
    {
        const WelderTextGenerator::Options o = machine(5);
        MainContent content;
        QCOMPARE(receive(content, generatorArguments(o) + QStringList{"--fast"}),
                 QStringLiteral("Data transfer completed"));
        const QByteArray stored = [] {
            QFile file(welderFolder() + u'/' + MachineName + ".txt");
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        QString cut = WelderTextGenerator::generate(o).trimmed();
        cut.chop(9); // into the samples of weld 5
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("cut.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cut.toUtf8());
        file.close();
        {
            Simulator simulator({"--file", file.fileName(), "--fast"});
            QVERIFY(connectTo(content, simulator.port()));
            QVERIFY(waitForTransfer(content));
            QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Data transfer completed"));
            QCOMPARE(content.getTransferResult(),
                     MachineName + QStringLiteral(": 5 welds, 0 new\nThe machine now holds 5 welds\nIncomplete weld lines left out (the complete "
                                                  "welds are kept): nr 5"));
            content.serialDisconnect();
        }

        const int inWeld5 =
                QTextCodec::codecForName("Windows-1250")->fromUnicode(WelderTextGenerator::generate(o)).size() - 20;
        {
            Simulator simulator(generatorArguments(o) + QStringList{"--fast", "--cut", QString::number(inWeld5)});
            QVERIFY(connectTo(content, simulator.port()));
            QTRY_VERIFY_WITH_TIMEOUT(content.getIsConnectionError(), Timeout);
        }
        QFile after(welderFolder() + u'/' + MachineName + ".txt");
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), stored);
        QCOMPARE(listedWeldNumbers(content, MachineName), range(1, 5));
    }

    // Connecting twice, disconnecting twice, a port that cannot be opened,
    // and connecting with nothing found.
    void linkStates()
    {
        MainContent content;
        content.onSerialConnectButtonClicked(QStringLiteral("/dev/ttyS99 Extra port"));
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("No devices detected"));
        QVERIFY(!content.getIsSerialOpened());

        WelderSimulator::PseudoTerminal machinePort;
        QVERIFY(machinePort.open());
        QVERIFY(connectTo(content, machinePort.path()));
        // A port read from earlier is listed first: find this one's entry.
        const QStringList entries = content.getSerialDevices().filter(QRegularExpression(
                QStringLiteral("^") + QRegularExpression::escape(machinePort.path()) + QStringLiteral(" ")));
        QCOMPARE(entries.size(), 1);
        const QString entry = entries.first();
        content.onSerialConnectButtonClicked(entry);
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("The serial port has already been opened"));
        QVERIFY(content.getIsSerialOpened());

        // An error report of NoError (a cleared error) changes nothing.
        QSignalSpy anything(&content, &MainContent::readDataLogMessageChanged);
        content.serialConnectionErrorOccurred(QSerialPort::NoError);
        QCOMPARE(anything.count(), 0);
        QVERIFY(content.getIsSerialOpened());

        // A half-received text goes with the link.
        machinePort.writeSome("BZW\tZZ 315\t12", 13);
        QTRY_COMPARE_WITH_TIMEOUT(content.getReceivedText(), QStringLiteral("BZW\tZZ 315\t12"), Timeout);
        content.serialDisconnect();
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Connection interrupted"));
        QVERIFY(!content.getIsSerialOpened());
        QVERIFY(!content.getIsBusy());
        QVERIFY(content.getReceivedText().isEmpty());
        content.serialDisconnect();
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("The serial port is not open"));

        // A port that is gone: the port's error report, then the outcome.
        machinePort.close();
        content.onSerialConnectButtonClicked(entry);
        QVERIFY(content.getIsConnectionError());
        QVERIFY(!content.getIsSerialOpened());
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Serial port cannot be opened"));
    }

    // The search lists the system's ports, then existing paths named in
    // FUSORA_EXTRA_SERIAL_PORTS, each once.
    void search()
    {
        QStringList system;
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
            system.append(info.portName() + u' ' + info.description().simplified());

        // No port has answered yet (earlier tests read from some).
        QSettings().remove(QStringLiteral("serial/answeredPorts"));
        MainContent content;
        QSignalSpy completed(&content, &MainContent::onSearchCompleted);
        content.onSerialSearchButtonClicked();
        QCOMPARE(content.getSerialDevices(), system);
        QCOMPARE(content.getIsDeviceListEmpty(), system.isEmpty());
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Search completed"));
        QCOMPARE(completed.count(), 1);

        WelderSimulator::PseudoTerminal first, second;
        QVERIFY(first.open() && second.open());
        QTemporaryDir dir;
        const QString blank = dir.filePath(QStringLiteral("with blank"));
        QFile(blank).open(QIODevice::WriteOnly);
        qputenv("FUSORA_EXTRA_SERIAL_PORTS",
                QStringList{first.path(), "", "/dev/no-such-port", blank, second.path(), first.path()}
                    .join(u':')
                    .toLocal8Bit());
        QSignalSpy captured(&content, &MainContent::serialDeviceCaptured);
        content.onSerialSearchButtonClicked();
        QCOMPARE(content.getSerialDevices(),
                 system + QStringList({first.path() + " Extra port", second.path() + " Extra port"}));
        QVERIFY(!content.getIsDeviceListEmpty());
        QCOMPARE(captured.count(), 2); // cleared, then filled once
        QCOMPARE(completed.count(), 2);
        QCOMPARE(content.preferredSerialEntry(), -1);

        // A port a machine answered on comes first and is the one chosen.
        QSettings().setValue(QStringLiteral("serial/answeredPorts"), QStringList{second.path(), "/dev/gone"});
        content.onSerialSearchButtonClicked();
        QCOMPARE(content.getSerialDevices(),
                 QStringList{second.path() + " Extra port"} + system + QStringList{first.path() + " Extra port"});
        QCOMPARE(content.preferredSerialEntry(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
