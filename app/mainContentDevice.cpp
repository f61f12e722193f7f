#include "app/mainContent.h"

#include "device/deviceEntries.h"
#include "device/deviceLog.h"
#include "device/receiver.h"
#include "device/transferProgress.h"
#include "device/welderText.h"
#include "store/importReport.h"
#include "store/storeWriter.h"

#include <QBluetoothAddress>
#include <QBluetoothUuid>
#include <QSerialPortInfo>
#include <QSettings>

// Bluetooth and serial links and the receive loop.

namespace {

// The Serial Port Profile, which the machines' Bluetooth modules offer.
const QString SerialPortProfileUuid = QStringLiteral("00001101-0000-1000-8000-00805F9B34FB");

// The discovery agent's report when the platform's location services are off.
const QString LocationServiceOffText = QStringLiteral("Location service turned off. Search is not possible.");

} // namespace

// Bluetooth ------------------------------------------------------------------

void MainContent::checkBluetoothAvailability()
{
    localDevice = new QBluetoothLocalDevice(this);
    setIsBluetoothValid(localDevice->isValid());
}

void MainContent::checkBluetoothActivation()
{
    localDevice = new QBluetoothLocalDevice(this);
    setIsBluetoothOn(localDevice->hostMode() != QBluetoothLocalDevice::HostPoweredOff);
}

void MainContent::bluetoothTurnOff()
{
    localDevice = new QBluetoothLocalDevice(this);
    localDevice->setHostMode(QBluetoothLocalDevice::HostPoweredOff);
}

void MainContent::onBluetoothSearchButtonClicked()
{
    bluetoothDevices.clear();
    emit bluetoothDeviceCaptured();
    qCDebug(lcDevice).noquote() << QStringLiteral("Bluetooth search timeout: %1").arg(discoveryAgent->lowEnergyDiscoveryTimeout());

    checkBluetoothAvailability();
    checkBluetoothActivation();
    checkGPSAvailability();
    setIsSearchingError(false);
    setIsConnectionError(false);
    setIsDeviceListEmpty(false);
    setIsGPSOn(true);

    if (!(isBluetoothValid && isBluetoothOn && isGPSValid && isGPSOn))
        return; // the page shows the reason from the flags
    discoveryAgent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    // An agent that fails at once has already run the error slot.
    if (!isSearchingError) {
        setIsBluetoothSearching(true);
        setReadDataLogMessage(tr("Searching for available devices..."));
        setIsBusy(true);
    }
}

void MainContent::captureBluetoothDeviceProperties(QBluetoothDeviceInfo device)
{
    setIsBusy(true);
    const QString name = device.name();
    if (!DeviceEntries::isWelderDeviceName(name))
        return;
    const QString entry = DeviceEntries::bluetoothEntry(name, device.address().toString());
    if (bluetoothDevices.contains(entry))
        return;
    bluetoothDevices.append(entry);
    setReadDataLogMessage(tr("Found a device named") + QStringLiteral(": ") + name.simplified());
    emit bluetoothDeviceCaptured();
}

void MainContent::bluetoothSearchingFinished()
{
    setReadDataLogMessage(tr("Search completed"));
    setIsBusy(false);
    setIsBluetoothSearching(false);
    setIsDeviceListEmpty(bluetoothDevices.isEmpty());
    emit onSearchCompleted();
}

void MainContent::bluetoothSearchingCanceled()
{
    setReadDataLogMessage(tr("Search canceled"));
    setIsBusy(false);
    setIsBluetoothSearching(false);
    setIsDeviceListEmpty(bluetoothDevices.isEmpty());
}

void MainContent::bluetoothSearchingErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error)
{
    setIsSearchingError(true);
    if (error == QBluetoothDeviceDiscoveryAgent::UnknownError
        && discoveryAgent->errorString() == LocationServiceOffText)
        setIsGPSOn(false);
    discoveryAgent->stop();
    setIsBusy(false);
    setReadDataLogMessage(tr("Searching error"));
}

void MainContent::bluetoothStopSearching()
{
    if (discoveryAgent->isActive()) {
        discoveryAgent->stop();
        setIsBluetoothSearching(false);
    }
}

void MainContent::onBluetoothConnectButtonClicked(QString bluetoothDeviceInfo)
{
    const DeviceEntries::BluetoothTarget target = DeviceEntries::splitBluetoothEntry(bluetoothDeviceInfo);

    checkBluetoothAvailability();
    checkBluetoothActivation();
    checkGPSAvailability();
    setIsConnectionError(false);
    if (isDeviceListEmpty || !(isBluetoothValid && isBluetoothOn && isGPSValid && isGPSOn))
        return;

    bluetoothSocket->connectToService(QBluetoothAddress(target.address), QBluetoothUuid(SerialPortProfileUuid),
                                      QIODevice::ReadWrite);
    setIsBluetoothConnecting(true);
    // A socket that fails at once has already run the error slot.
    if (!isConnectionError) {
        setReadDataLogMessage(tr("Started connecting to the device named: %1").arg(target.name));
        setIsBusy(true);
    }
}

void MainContent::bluetoothConnectionEstablished()
{
    setReadDataLogMessage(tr("Connection established"));
    setIsBluetoothConnected(true);
    setIsBusy(false);
    setIsBluetoothConnecting(false);
    showLinkReady();
}

void MainContent::bluetoothConnectionInterrupted()
{
    setReadDataLogMessage(tr("Connection interrupted"));
    setIsBluetoothConnecting(false);
    setIsBluetoothConnected(false);
    setIsBusy(false);
}

void MainContent::bluetoothConnectionErrorOccurred(QBluetoothSocket::SocketError)
{
    setIsConnectionError(true);
    bluetoothDisconnect();
    setIsBusy(false);
    setIsBluetoothConnecting(false);
    setIsBluetoothConnected(false);
    setReadDataLogMessage(tr("Connection error"));
    receivedText.clear();
}

void MainContent::bluetoothDisconnect()
{
    if (bluetoothSocket->isOpen()) {
        bluetoothSocket->disconnectFromService();
        setReadDataLogMessage(tr("Closing Bluetooth connection..."));
    } else {
        setReadDataLogMessage(tr("Bluetooth connection is not established"));
    }
    // A transfer cut off half-way leaves nothing behind.
    receivedText.clear();
    clearTransferView();
}

void MainContent::bluetoothSocketReadyToRead()
{
    receiveFromDevice(bluetoothSocket);
}

// Serial port ----------------------------------------------------------------

void MainContent::onSerialSearchButtonClicked()
{
    serialDevices.clear();
    emit serialDeviceCaptured();
    setIsConnectionError(false);
    setIsDeviceListEmpty(false);

    // Pseudo-terminals and other ports the system does not list can be named
    // in FUSORA_EXTRA_SERIAL_PORTS; they follow the system's ports.
    QStringList entries = DeviceEntries::serialEntries(
        QSerialPortInfo::availablePorts(),
        QString::fromLocal8Bit(qgetenv(DeviceEntries::ExtraSerialPortsVariable)), tr("Extra port"));
    // Ports machines were read from come first; preferredSerialEntry
    // chooses the one used last.
    entries = DeviceEntries::answeredFirst(entries, QSettings().value(QStringLiteral("serial/answeredPorts")).toStringList());
    if (entries.isEmpty()) {
        setIsDeviceListEmpty(true);
    } else {
        setIsDeviceListEmpty(false);
        serialDevices = entries;
        emit serialDeviceCaptured();
    }
    setReadDataLogMessage(tr("Search completed"));
    emit onSearchCompleted();
}

void MainContent::onSerialConnectButtonClicked(QString serialDeviceInfo)
{
    if (serialDevices.isEmpty()) {
        setReadDataLogMessage(tr("No devices detected"));
        return;
    }
    serialPortEntryName = DeviceEntries::serialPortName(serialDeviceInfo);
    serialPort->setPortName(serialPortEntryName);
    if (serialPort->isOpen()) {
        setReadDataLogMessage(tr("The serial port has already been opened"));
        return;
    }
    if (serialPort->open(QIODevice::ReadWrite)) {
        setIsConnectionError(false);
        serialPort->setBaudRate(QSerialPort::Baud57600, QSerialPort::AllDirections);
        serialPort->setDataBits(QSerialPort::Data8);
        serialPort->setParity(QSerialPort::NoParity);
        serialPort->setStopBits(QSerialPort::OneStop);
        serialPort->setFlowControl(QSerialPort::HardwareControl);
        setIsSerialOpened(true);
        setReadDataLogMessage(tr("Serial port opened"));
        showLinkReady();
    } else {
        // The port's own error report has already set isConnectionError.
        setReadDataLogMessage(tr("Serial port cannot be opened"));
    }
}

void MainContent::serialDisconnect()
{
    if (!serialPort->isOpen()) {
        setReadDataLogMessage(tr("The serial port is not open"));
    } else {
        serialPort->close();
        setReadDataLogMessage(tr("Connection interrupted"));
        setIsSerialOpened(false);
        setIsBusy(false);
    }
    receivedText.clear();
    clearTransferView();
}

void MainContent::serialConnectionErrorOccurred(QSerialPort::SerialPortError error)
{
    // NoError is reported when an error is cleared, e.g. by a successful open.
    if (error == QSerialPort::NoError)
        return;
    setIsConnectionError(true);
    serialDisconnect();
    setIsBusy(false);
    setIsSerialOpened(false);
    setReadDataLogMessage(tr("Connection error"));
    receivedText.clear();
}

void MainContent::serialPortReadyToRead()
{
    if (receivedText.isEmpty() && serialPort->bytesAvailable() > 0)
        noteAnsweringPort(serialPortEntryName);
    receiveFromDevice(serialPort);
}

// The port a machine answered on: the read page offers it first next time.
void MainContent::noteAnsweringPort(const QString &portName)
{
    QSettings settings;
    QStringList answered = settings.value(QStringLiteral("serial/answeredPorts")).toStringList();
    answered.removeAll(portName);
    answered.prepend(portName);
    settings.setValue(QStringLiteral("serial/answeredPorts"), QVariant(answered.mid(0, 10)));
}

int MainContent::preferredSerialEntry() const
{
    const QStringList answered = QSettings().value(QStringLiteral("serial/answeredPorts")).toStringList();
    for (const QString &port : answered) {
        for (int i = 0; i < serialDevices.size(); ++i) {
            if (DeviceEntries::serialPortName(serialDevices.at(i)) == port)
                return i;
        }
    }
    return -1;
}

// Receive loop -----------------------------------------------------------------

// A machine sends its whole protocol memory as Windows-1250 text ended by the
// byte 0x04. Each readyRead takes what has arrived in one batch, up to the
// first end byte (DeviceReceiver::readUntilEnd): busy flag and status are
// set once per batch rather than once per byte, which keeps the interface's
// bindings from re-evaluating for every byte of a long dump, while the user
// sees the same thing: "Receiving data..." and the busy flag for as long as
// bytes arrive. Bytes after an end byte stay in the device and start the next
// transfer at the next readyRead, which the device signals when further bytes
// arrive.
void MainContent::receiveFromDevice(QIODevice *device)
{
    if (device->bytesAvailable() <= 0)
        return;
    setIsBusy(true);
    setReadDataLogMessage(tr("Receiving data..."));
    const int known = receivedText.size();
    if (known == 0)
        setTransferResult(QString());
    const bool ended = DeviceReceiver::readUntilEnd(*device, receivedText);
    meter()->received(receivedText, known);
    setIsTransferUnderway(!receivedText.isEmpty());
    if (ended)
        completeTransfer();
}

// The end byte has arrived: unscramble, check, merge with what is stored for
// the same machine and save. The outcome is announced only after the save, so
// the status never claims success for data that did not reach the disk, and
// the welder list is already rebuilt when the result shows.
void MainContent::completeTransfer()
{
    if (receivedText.startsWith(u's'))
        receivedText = decryptFile(receivedText.mid(1));
    unescapeWelderText(receivedText);
    const QString text = receivedText;
    receivedText.clear();
    setIsTransferUnderway(false);
    const QString status = validateWelderText(text);
    const int welds = WelderText::weldCount(text);
    meter()->finish(welds);
    const auto finish = [this](const QString &outcome, bool stored) {
        setReadDataLogMessage(outcome);
        setIsLastReadStored(stored);
        setIsBusy(false);
        setIsDataTransferCompleted(true);
    };
    if (!WelderText::isSuccess(status)) {
        finish(status, false);
        return;
    }
    // New are the welds the machine's file has gained by the save.
    const QString name = welderNameFromText(text);
    storeWelderText(text, [this, name, welds, status, finish](const StoreWriter::Outcome &stored) {
        if (!stored.failure.isEmpty()) {
            finish(stored.failure, false);
            return;
        }
        const int now = stored.machine ? stored.machine->weldCount() : stored.weldsBefore;
        QString result = ImportReport::storedText(name, welds, now - stored.weldsBefore) + u'\n'
                         + ImportReport::heldText(now);
        // Weld lines cut short, a file of the store kept aside.
        for (const QString &line : ImportReport::detailLines(ImportReport::of(stored, QString(), name)))
            result += u'\n' + line;
        setTransferResult(result);
        finish(status, true);
    });
}

// What the read page shows of a transfer ----------------------------------------

TransferProgress *MainContent::meter()
{
    if (!transferMeter) {
        transferMeter = new TransferProgress(this);
        connect(transferMeter, &TransferProgress::changed, this, [this] {
            setTransferProgress(tr("Bytes received: %1, welds: %2").arg(transferMeter->bytes()).arg(transferMeter->welds()));
        });
    }
    return transferMeter;
}

// The link is up: the machine sends when its data output is started there.
void MainContent::showLinkReady()
{
    clearTransferView();
    setTransferProgress(tr("Start the data output on the machine"));
}

void MainContent::setIsTransferUnderway(bool value)
{
    if (isTransferUnderway == value)
        return;
    isTransferUnderway = value;
    emit isTransferUnderwayChanged();
}

void MainContent::clearTransferView()
{
    setIsTransferUnderway(!receivedText.isEmpty());
    if (transferMeter)
        transferMeter->cancel();
    setTransferResult(QString());
    setTransferProgress(QString());
}

void MainContent::setTransferProgress(const QString &value)
{
    if (transferProgress == value)
        return;
    transferProgress = value;
    emit transferProgressChanged();
}

void MainContent::setTransferResult(const QString &value)
{
    if (transferResult == value)
        return;
    transferResult = value;
    emit transferResultChanged();
}
