// The Bluetooth logic without an adapter: the slots are driven the way the
// discovery agent's and the socket's signals drive them.

#include "app/mainContent.h"
#include "device/deviceEntries.h"
#include "welderSimulator.h"

#include <QBluetoothAddress>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a discovery report with the given name and address and a class of device of zero. The
// default address is the one that every expected entry in these tests ends with.
QBluetoothDeviceInfo device(const QString &name, const QString &address = QStringLiteral("00:11:22:33:44:55"))
{
    return QBluetoothDeviceInfo(QBluetoothAddress(address), name, 0);
}

} // namespace

class TestBluetooth : public QObject
{
    Q_OBJECT

private slots:
    // Every QSettings built with the default constructor takes these two names, so any such
    // settings in the code under test are read from the store named by them.
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
        QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    }

    // Only names of the welder-name form are listed, blanks simplified.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        // These rows accept only names with exactly two underscores: one (ZZ315_1234) or three
        // (A_B_C_D) leave the list empty. An accepted name is simplified, then the address is
        // appended after one blank.
        QTest::newRow("welder name") << "ZZ 315_1234_7" << "ZZ 315_1234_7 00:11:22:33:44:55";
        QTest::newRow("runs of blanks") << "  ZZ   315_1234_7 " << "ZZ 315_1234_7 00:11:22:33:44:55";
        QTest::newRow("one underscore") << "ZZ315_1234" << QString();
        QTest::newRow("three underscores") << "A_B_C_D" << QString();
        QTest::newRow("empty name") << "" << QString();
        QTest::newRow("headphones") << "JBL Tune 510BT" << QString();
    }

    void nameFilter()
    {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        // A fresh page for each row, so entries and signal counts from earlier rows cannot leak
        // in.
        MainContent content;
        QSignalSpy captured(&content, &MainContent::bluetoothDeviceCaptured);
        // A known message is set first, so a refused name can be seen to leave the log untouched.
        content.setReadDataLogMessage(QStringLiteral("before"));
        content.captureBluetoothDeviceProperties(device(name));
        // The page is busy after a capture whether the name was accepted or refused.
        QVERIFY(content.getIsBusy());
        if (entry.isEmpty()) {
            QVERIFY(content.getBluetoothDevices().isEmpty());
            QCOMPARE(captured.count(), 0);
            QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("before"));
        } else {
            QCOMPARE(content.getBluetoothDevices(), QStringList{entry});
            QCOMPARE(captured.count(), 1);
            QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Found a device named: ZZ 315_1234_7"));
        }
    }

    // A machine reported twice is listed once; another machine of the same
    // name at another address is another entry.
    void duplicates()
    {
        MainContent content;
        QSignalSpy captured(&content, &MainContent::bluetoothDeviceCaptured);
        // Reports one and two are identical, and report three differs only by a double blank that
        // simplifies away. All three therefore make one entry and one signal; report four's other
        // address makes the second of each.
        content.captureBluetoothDeviceProperties(device("ZZ 315_1234_7"));
        content.captureBluetoothDeviceProperties(device("ZZ 315_1234_7"));
        content.captureBluetoothDeviceProperties(device("ZZ  315_1234_7"));
        content.captureBluetoothDeviceProperties(device("ZZ 315_1234_7", "00:11:22:33:44:66"));
        QCOMPARE(content.getBluetoothDevices(),
                 QStringList({"ZZ 315_1234_7 00:11:22:33:44:55", "ZZ 315_1234_7 00:11:22:33:44:66"}));
        QCOMPARE(captured.count(), 2);
    }

    // The connect slot takes the address after the last blank.
    void entrySplit()
    {
        // The name itself holds blanks, so the split must take the address after the last blank.
        // Splitting at the first blank would leave only ZZ as the name.
        const DeviceEntries::BluetoothTarget target =
            DeviceEntries::splitBluetoothEntry(QStringLiteral("ZZ 315 X_1234_7 00:11:22:33:44:55"));
        QCOMPARE(target.name, QStringLiteral("ZZ 315 X_1234_7"));
        QCOMPARE(target.address, QStringLiteral("00:11:22:33:44:55"));
    }

    // Finished, canceled and failed searches.
    void searchEnds()
    {
        MainContent content;
        QSignalSpy completed(&content, &MainContent::onSearchCompleted);
        // Busy and searching are raised by hand, so the test can see each end report lower them.
        content.setIsBusy(true);
        content.setIsBluetoothSearching(true);
        content.bluetoothSearchingFinished();
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Search completed"));
        // Nothing was captured before this finish, so the empty-list flag comes up.
        QVERIFY(content.getIsDeviceListEmpty());
        QVERIFY(!content.getIsBusy());
        QVERIFY(!content.getIsBluetoothSearching());
        QCOMPARE(completed.count(), 1);

        // One accepted capture comes before the cancel, so the list is not empty afterwards. A
        // cancel does not emit onSearchCompleted, so the count stays at 1.
        content.captureBluetoothDeviceProperties(device("ZZ 315_1234_7"));
        content.setIsBluetoothSearching(true);
        content.bluetoothSearchingCanceled();
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Search canceled"));
        QVERIFY(!content.getIsDeviceListEmpty());
        QVERIFY(!content.getIsBusy());
        QVERIFY(!content.getIsBluetoothSearching());
        QCOMPARE(completed.count(), 1);

        // Busy is raised again because the cancel above lowered it.
        content.setIsBusy(true);
        content.bluetoothSearchingErrorOccurred(QBluetoothDeviceDiscoveryAgent::InputOutputError);
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Searching error"));
        QVERIFY(content.getIsSearchingError());
        QVERIFY(!content.getIsBusy());
        QVERIFY(content.getIsGPSOn()); // only the location-service report turns it off
    }

    // Without an adapter a search clears the list and the flags and starts
    // nothing; a connect request with an empty list does nothing either.
    void nothingStartsWithoutAdapter()
    {
        MainContent content;
        // Every list and flag is set first, so the search button can be seen to clear each one.
        // The message staying "before" shows that no log line was written.
        content.setBluetoothDevices({"ZZ 315_1234_7 00:11:22:33:44:55"});
        content.setIsSearchingError(true);
        content.setIsConnectionError(true);
        content.setIsDeviceListEmpty(true);
        content.setReadDataLogMessage(QStringLiteral("before"));
        content.onBluetoothSearchButtonClicked();
        QVERIFY(content.getBluetoothDevices().isEmpty());
        QVERIFY(!content.getIsBluetoothValid());
        QVERIFY(!content.getIsSearchingError());
        QVERIFY(!content.getIsConnectionError());
        QVERIFY(!content.getIsDeviceListEmpty());
        QVERIFY(!content.getIsBluetoothSearching());
        QVERIFY(!content.getIsBusy());
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("before"));

        // The search above cleared the empty-list flag; it is raised again so that the connect
        // request meets an empty list.
        content.setIsDeviceListEmpty(true);
        content.onBluetoothConnectButtonClicked(QStringLiteral("ZZ 315_1234_7 00:11:22:33:44:55"));
        QVERIFY(!content.getIsBluetoothConnecting());
        QVERIFY(!content.getIsBusy());
        QVERIFY(!content.getIsConnectionError());
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("before"));
    }

    // The socket's reports move the link's flags and status.
    void linkReports()
    {
        MainContent content;
        content.setIsBusy(true);
        // Busy and connecting are raised by hand, so the established report can be seen to lower
        // both.
        content.setIsBluetoothConnecting(true);
        content.bluetoothConnectionEstablished();
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Connection established"));
        QVERIFY(content.getIsBluetoothConnected());
        QVERIFY(!content.getIsBluetoothConnecting());
        QVERIFY(!content.getIsBusy());
        // The page tells the user to start the machine's data output.
        QCOMPARE(content.getTransferProgress(), QStringLiteral("Start the data output on the machine"));

        // Busy is raised again to check that the interrupt lowers it. The progress line is checked
        // only after the disconnect below.
        content.setIsBusy(true);
        content.bluetoothConnectionInterrupted();
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Connection interrupted"));
        QVERIFY(!content.getIsBluetoothConnected());
        QVERIFY(!content.getIsBusy());

        // A disconnect after the link was already interrupted still writes its message and empties
        // the progress line.
        content.bluetoothDisconnect();
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Bluetooth connection is not established"));
        QCOMPARE(content.getTransferProgress(), QString());
    }

    // A socket error in mid-transfer drops the half-received text (the
    // buffer both links share, filled here through a serial port).
    void socketErrorClearsPartialText()
    {
        MainContent content;
        // The pseudo-terminal gives the test the machine's side of a serial line. Its path reaches
        // the serial search through FUSORA_EXTRA_SERIAL_PORTS, which must be set before the search
        // button is clicked.
        WelderSimulator::PseudoTerminal machinePort;
        QVERIFY(machinePort.open());
        qputenv("FUSORA_EXTRA_SERIAL_PORTS", machinePort.path().toLocal8Bit());
        content.onSerialSearchButtonClicked();
        // The connect entry is the port's path, then a blank and a label.
        content.onSerialConnectButtonClicked(machinePort.path() + QStringLiteral(" Extra port"));
        QVERIFY(content.getIsSerialOpened());
        machinePort.writeSome("BZW\tZZ", 6);
        // Six bytes with no weld line finished, so progress reads 6 bytes and 0 welds. The first
        // wait allows 30 s for the port to deliver.
        QTRY_COMPARE_WITH_TIMEOUT(content.getReceivedText(), QStringLiteral("BZW\tZZ"), 30000);
        QTRY_COMPARE(content.getTransferProgress(), QStringLiteral("Bytes received: 6, welds: 0"));

        // Connected is raised by hand so the error report has a link to drop. The text received
        // over serial must still be emptied, because both links share the buffer.
        content.setIsBluetoothConnected(true);
        content.bluetoothConnectionErrorOccurred(QBluetoothSocket::RemoteHostClosedError);
        QVERIFY(content.getReceivedText().isEmpty());
        QVERIFY(content.getIsConnectionError());
        QVERIFY(!content.getIsBluetoothConnected());
        QVERIFY(!content.getIsBluetoothConnecting());
        QVERIFY(!content.getIsBusy());
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Connection error"));
        QCOMPARE(content.getTransferProgress(), QString());
    }
};

QTEST_GUILESS_MAIN(TestBluetooth)
#include "tst_bluetooth.moc"
