/*
 * Builds and takes apart the one-line entries the device lists show. A Bluetooth entry ends in its
 * address after the last blank, and a serial entry starts with its port name before the first
 * blank; simplified names keep those blanks meaningful.
 */
#include "device/deviceEntries.h"

#include "device/deviceLog.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace DeviceEntries {

bool isWelderDeviceName(const QString &name)
{
    // Counts underscores only: "315_1234_7" passes, while "315_1234" and "a_b_c_d" do not.
    return !name.isEmpty() && name.count(u'_') == 2;
}

QString bluetoothEntry(const QString &name, const QString &address)
{
    return name.simplified() + u' ' + address;
}

BluetoothTarget splitBluetoothEntry(const QString &entry)
{
    // An entry without a blank gives the whole text as the address and an empty name.
    QStringList parts = entry.split(u' ');
    BluetoothTarget target;
    target.address = parts.takeLast();
    target.name = parts.join(u' ');
    return target;
}

QString serialEntry(const QString &portName, const QString &description)
{
    return portName.simplified() + u' ' + description.simplified();
}

QStringList serialEntries(const QList<QSerialPortInfo> &systemPorts, const QString &extraPorts,
                          const QString &extraDescription)
{
    QStringList entries;
    QStringList listed;
    for (const QSerialPortInfo &port : systemPorts) {
        entries.append(serialEntry(port.portName(), port.description()));
        // Both the short name and the full system path are remembered, so an extra "/dev/ttyUSB0"
        // the system already lists is not added twice.
        listed << port.portName() << port.systemLocation();
    }
    const QStringList paths = extraPorts.split(u':', Qt::SkipEmptyParts);
    for (const QString &path : paths) {
        if (listed.contains(path))
            continue;
        if (std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c.isSpace(); })) {
            qCDebug(lcDevice).noquote() << "Serial port path with white space left out:" << path;
            continue;
        }
        if (!QFileInfo::exists(path)) {
            qCDebug(lcDevice).noquote() << "Serial port path does not exist:" << path;
            continue;
        }
        entries.append(serialEntry(path, extraDescription));
        // Extras go into `listed` too, so a path repeated in the variable appears once.
        listed.append(path);
    }
    return entries;
}

QStringList answeredFirst(const QStringList &entries, const QStringList &answered)
{
    QStringList first;
    QStringList rest = entries;
    for (const QString &port : answered) {
        for (int i = 0; i < rest.size(); ++i) {
            if (serialPortName(rest.at(i)) == port) {
                // Only the first matching entry moves, and answered ports with no entry are
                // skipped.
                first.append(rest.takeAt(i));
                break;
            }
        }
    }
    return first + rest;
}

QString serialPortName(const QString &entry)
{
    const int blank = entry.indexOf(u' ');
    return blank < 0 ? entry : entry.left(blank);
}

} // namespace DeviceEntries
