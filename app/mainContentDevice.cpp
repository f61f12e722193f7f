#include "app/mainContent.h"

// Bluetooth and serial links and the receive loop.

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

void MainContent::onBluetoothSearchButtonClicked() {}
void MainContent::onBluetoothConnectButtonClicked(QString) {}
void MainContent::captureBluetoothDeviceProperties(QBluetoothDeviceInfo) {}
void MainContent::bluetoothSearchingFinished() {}
void MainContent::bluetoothSearchingErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error) {}
void MainContent::bluetoothStopSearching() {}
void MainContent::bluetoothConnectionEstablished() {}
void MainContent::bluetoothConnectionInterrupted() {}
void MainContent::bluetoothConnectionErrorOccurred(QBluetoothSocket::SocketError) {}
void MainContent::bluetoothSearchingCanceled() {}
void MainContent::bluetoothSocketReadyToRead() {}
void MainContent::bluetoothDisconnect() {}
void MainContent::onSerialSearchButtonClicked() {}
void MainContent::onSerialConnectButtonClicked(QString) {}
void MainContent::serialConnectionErrorOccurred(QSerialPort::SerialPortError) {}
void MainContent::serialPortReadyToRead() {}
void MainContent::serialDisconnect() {}
