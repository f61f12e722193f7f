/*
 * Qt Test suite that checks the public behaviour of MainContent without any hardware or network.
 * Each test slot builds its own MainContent, so no state carries over between tests. The tests
 * check default property values, and whether setters emit their notify signals. They also check
 * the order in which cloud-transfer signals fire and a few helper methods. Further tests pin the
 * order of MainContent's own signals and slots through its meta-object, using the ownMethods
 * helper.
 */
#include "app/mainContent.h"

#include <QMetaMethod>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

class TestMainContent : public QObject
{
    Q_OBJECT

    static QStringList ownMethods(QMetaMethod::MethodType type)
    {
        // Starting at methodOffset skips everything MainContent inherits from QObject, so index 0
        // of the result is the first method MainContent itself declares of the requested type.
        const QMetaObject &meta = MainContent::staticMetaObject;
        QStringList names;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            // Only the requested kind of method is kept, so signals and slots are listed
            // separately, each in meta-object index order.
            if (meta.method(i).methodType() == type)
                names.append(QString::fromLatin1(meta.method(i).methodSignature()));
        }
        return names;
    }

private slots:
    // Checks the values a freshly constructed object exposes before any slot has run.
    void initialState()
    {
        MainContent content;
        QVERIFY(content.getIsInitialLoadingFiles());
        QVERIFY(content.getIsGPSOn());
        QVERIFY(content.getIsFirstLoad());
        // The braced list is evaluated in full before the loop, so a failure reports only the
        // QVERIFY line and not which of the sixteen getters was true.
        for (bool flag : {content.getIsDeviceListEmpty(), content.getIsBusy(), content.getIsWebConnected(),
                          content.getIsBluetoothValid(), content.getIsBluetoothSearching(),
                          content.getIsBluetoothConnecting(), content.getIsBluetoothConnected(),
                          content.getIsGPSValid(), content.getIsSerialOpened(), content.getIsSearchingError(),
                          content.getIsConnectionError(), content.getIsDataTransferCompleted(),
                          content.getIsCloudTransferring(), content.getIsPdfLoading(),
                          content.getGetHeaderStatus(), content.getSendOrGet()})
            QVERIFY(!flag);
        // No adapter on a test machine: the adapter reads as off, and that is
        // what the program remembers to restore at exit.
        QCOMPARE(content.getWasBluetoothOn(), content.getIsBluetoothOn());
        // The cloud outcome is an int rather than a bool; 0 means no outcome yet, and
        // cloudOutcomeEndsTransfer sets it to 2.
        QCOMPARE(content.getIsCloudTransferCompleted(), 0);
        QCOMPARE(content.getWelderTypeStringList(), QStringList({"BZW", "ZEVe", "ZEVp", "ZEVx"}));
        // Weld images start as a one-element list holding an empty string, not as an empty list,
        // unlike welder images below.
        QCOMPARE(content.getWeldImages(), QVariantList{QString()});
        QVERIFY(content.getWelderImages().isEmpty());
        QVERIFY(content.getWelderList().isEmpty());
        QCOMPARE(content.getProgramName(), QStringLiteral("Fusora"));
        QCOMPARE(content.getProgramVersion(), QStringLiteral("1.1.3"));
        // Only the yyyy-mm-dd shape is checked; the actual string is printed if it does not match.
        QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$").match(content.getBuildDate()).hasMatch(),
                 qPrintable(content.getBuildDate()));
        QVERIFY(!content.getCloudProjectUrl().endsWith('/'));
        // ZEVx is in the welder type list but is not a key here, yet facade still expects error
        // text for ZEVx.
        QCOMPARE(content.getErrorMap().keys(), QStringList({"BZW", "ZEVe", "ZEVp"}));
    }

    // Despite the name, this also covers a string setter: two identical calls must produce two
    // signals.
    void boolSettersAlwaysEmit()
    {
        MainContent content;
        QSignalSpy busy(&content, &MainContent::isBusyChanged);
        content.setIsBusy(true);
        content.setIsBusy(true);
        QCOMPARE(busy.count(), 2);

        QSignalSpy log(&content, &MainContent::readDataLogMessageChanged);
        content.setReadDataLogMessage("x");
        content.setReadDataLogMessage("x");
        QCOMPARE(log.count(), 2);
    }

    // Passing back the list the getter returned emits nothing, a new list emits once, and the new
    // list passed back again still emits nothing.
    void listSettersCompareSharedData()
    {
        MainContent content;
        QSignalSpy captured(&content, &MainContent::bluetoothDeviceCaptured);
        content.setBluetoothDevices(content.getBluetoothDevices());
        QCOMPARE(captured.count(), 0);
        content.setBluetoothDevices({"ZZ 315_1234_7 00:11:22:33:44:55"});
        QCOMPARE(captured.count(), 1);
        content.setBluetoothDevices(content.getBluetoothDevices());
        QCOMPARE(captured.count(), 1);

        QSignalSpy files(&content, &MainContent::filesChanged);
        // setWelderList stores the list but must not raise filesChanged.
        content.setWelderList({QVariantMap{{"machineType", "A"}}});
        QCOMPARE(content.getWelderList().size(), 1);
        QCOMPARE(files.count(), 0);
    }

    // Both lambdas capture order by reference, which is safe because content and order live until
    // the test returns.
    void cloudOutcomeEndsTransfer()
    {
        MainContent content;
        content.setIsCloudTransferring(true);
        QStringList order;
        connect(&content, &MainContent::isCloudTransferCompletedChanged, this, [&] { order << "completed"; });
        connect(&content, &MainContent::isCloudTransferringChanged, this, [&] { order << "transferring"; });
        // Setting an outcome must first announce it and then clear the transferring flag, in that
        // order.
        content.setIsCloudTransferCompleted(2);
        QCOMPARE(order, QStringList({"completed", "transferring"}));
        QCOMPARE(content.getIsCloudTransferCompleted(), 2);
        QVERIFY(!content.getIsCloudTransferring());
    }

    // Only the first 24 signals are compared, so appending new signals passes, but reordering or
    // inserting among these fails.
    void signalsInOrder()
    {
        // Signals added later follow the ones listed here.
        QCOMPARE(ownMethods(QMetaMethod::Signal).mid(0, 24), QStringList({
            "onSearchCompleted()", "bluetoothDeviceCaptured()", "serialDeviceCaptured()",
            "readDataLogMessageChanged()", "readCloudLogMessageChanged()", "isInitialLoadingFilesChanged()",
            "isDeviceListEmptyChanged()", "isBusyChanged()", "isBluetoothValidChanged()",
            "isBluetoothOnChanged()", "isBluetoothSearchingChanged()", "isBluetoothConnectingChanged()",
            "isBluetoothConnectedChanged()", "isGPSValidChanged()", "isGPSOnChanged()",
            "isSerialOpenedChanged()", "isSearchingErrorChanged()", "isConnectionErrorChanged()",
            "isWebConnectedChanged()", "isDataTransferCompletedChanged()", "isCloudTransferringChanged()",
            "isCloudTransferCompletedChanged()", "isPdfLoadingChanged()", "filesChanged()"}));
    }

    void slotsInOrder()
    {
        // Overloads such as get() and get(QString,QString) appear as separate entries, each in its
        // fixed position.
        const QStringList slotList = ownMethods(QMetaMethod::Slot);
        const QStringList operations = {
            "patch(QString,QString)", "get()", "get(QString,QString)", "getHeader(QString,QString)",
            "login(QString,QString)", "networkStateChanged(bool)", "onCloudResponseReady(QByteArray)",
            "onCloudResponseLoginReady(QByteArray)", "onBluetoothSearchButtonClicked()",
            "onBluetoothConnectButtonClicked(QString)", "captureBluetoothDeviceProperties(QBluetoothDeviceInfo)",
            "checkInternetConnection()", "checkBluetoothAvailability()", "checkBluetoothActivation()",
            "checkGPSAvailability()", "bluetoothSearchingFinished()",
            "bluetoothSearchingErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error)", "bluetoothStopSearching()",
            "bluetoothConnectionEstablished()", "bluetoothConnectionInterrupted()",
            "bluetoothConnectionErrorOccurred(QBluetoothSocket::SocketError)", "bluetoothSearchingCanceled()",
            "bluetoothSocketReadyToRead()", "bluetoothDisconnect()", "bluetoothTurnOff()",
            "onSerialSearchButtonClicked()", "onSerialConnectButtonClicked(QString)",
            "serialConnectionErrorOccurred(QSerialPort::SerialPortError)", "serialPortReadyToRead()",
            "serialDisconnect()", "loadFiles()", "createDir(QString)",
            "createWelderTableReport(QVariantMap,QVariantList,QString,bool)",
            "createWelderTableReport(QVariantMap,QVariantList,QString)",
            "createWeldReport(QVariantMap,QString,QString,int)", "addWelderImages(QVariant,int)",
            "addWeldImages(QVariant,int)", "createEmptyMachine(QString,QString,QString,QString)",
            "removeWelderFile(QString)", "saveWeldersFromFiles(QList<QUrl>)",
            "saveWelder(QString,QString,QVariantList)", "encryptFile(QString)", "decryptFile(QString)",
            "initErrorMap()", "getCoordinates(QString,QString,QString,QString)"};
        // The listed operations must be the leading slots, in exactly this order.
        QCOMPARE(slotList.mid(0, operations.size()), operations);
        // getErrorText ends the listed slots; slots added later follow it.
        QVERIFY(slotList.indexOf(QStringLiteral("getErrorText(QString,QString)"))
                > slotList.indexOf(QStringLiteral("setBuildDate(QString)")));
        // These accessors only need to be slots somewhere; their position is not checked.
        for (const char *accessor : {"setIsBusy(bool)", "getWelderTypeStringList()", "getWasBluetoothOn()",
                                     "setIsDataTransferCompleted(bool)", "getProgramVersion()", "getBuildDate()",
                                     "setReadDataLogMessage(QString)", "setSendOrGet(bool)"})
            QVERIFY2(slotList.contains(accessor), accessor);
    }

    void facade()
    {
        MainContent content;
        QCOMPARE(content.getErrorText("O.K.", "ZEVx"), QStringLiteral("Weld correct"));
        // Degrees and minutes are converted to decimal degrees: 50 plus 12.3456 divided by 60
        // gives 50.20576. Only latitude is checked, within 1e-4.
        const QVariantMap position = content.getCoordinates("5012.3456", "N", "01905.4321", "E");
        QVERIFY(qAbs(position.value("latitude").toDouble() - 50.20576) < 1e-4);

        // One tab-separated record of eleven fields ending in a newline; the lookup key A_1_2
        // matches its second to fourth fields joined by underscores.
        const QString text = "BZW\tA\t1\t2\tP\tV\tD\t3\t1\t0\t0\n";
        QCOMPARE(content.validateWelderText(text), QStringLiteral("Data transfer completed"));
        content.addWelderToList(text);
        // The stored text must come back unchanged, including the trailing newline.
        QCOMPARE(content.findStoredWelderText("A_1_2"), text);
    }

    // No assertions: the test passes as long as repeated checks return without crashing or
    // aborting.
    void gpsCheckNeverFails()
    {
        MainContent content;
        content.checkGPSAvailability();
        content.checkGPSAvailability();
        content.checkInternetConnection();
    }
};

// Runs the tests under a QCoreApplication, with no GUI. The moc include that follows is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMainContent)
#include "tst_mainContent.moc"
