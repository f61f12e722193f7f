#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSerialPortInfo;

// The one-line entries of the Bluetooth and serial device lists, as the
// read data page shows them and hands them back to the connect slots.
namespace DeviceEntries {

// A Bluetooth module of a welding machine advertises the machine's welder
// name: machine type, machine number and configuration number joined by "_".
bool isWelderDeviceName(const QString &name);

// The simplified name, a blank and the address ("ZZ 315_1234_7 00:11:22:33:44:55").
QString bluetoothEntry(const QString &name, const QString &address);

// The address is the part after the last blank; the name is everything before.
struct BluetoothTarget {
    QString name;
    QString address;
};
BluetoothTarget splitBluetoothEntry(const QString &entry);

// The environment variable naming ports the system does not list
// (pseudo-terminals, for example), separated by ":".
inline constexpr char ExtraSerialPortsVariable[] = "FUSORA_EXTRA_SERIAL_PORTS";

// The simplified port name, a blank and the simplified description
// ("COM3 USB Serial Device").
QString serialEntry(const QString &portName, const QString &description);

// Entries for the system's ports in the given order, then one for each
// existing path of `extraPorts` (the value of the variable above) that is not
// listed yet, described by `extraDescription`. Paths with white space are
// left out: the port name of an entry ends at its first blank.
QStringList serialEntries(const QList<QSerialPortInfo> &systemPorts, const QString &extraPorts,
                          const QString &extraDescription);

// The entries of the ports in `answered` (ports a machine was read from,
// the most recent first) first, in that order, then the others in their
// order: a port that never answered, such as a built-in /dev/ttyS0, does
// not stand before the cable's adapter.
QStringList answeredFirst(const QStringList &entries, const QStringList &answered);

// The text before the first blank of an entry.
QString serialPortName(const QString &entry);

} // namespace DeviceEntries
