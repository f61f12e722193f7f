/*
 * Owns two child processes, a session dbus-daemon and a gnome-keyring-daemon, and queries the
 * keyring over that bus. start launches the bus, reads its address from the daemon's standard
 * output, exports that address, and then calls startKeyring, which waits until the secrets service
 * name appears on the bus. items opens a plain Secret Service session and reads each item of the
 * default collection; secretFor filters those items. stop and the destructor end the keyring first
 * and the bus after it.
 */
#pragma once

// A private D-Bus session with an unlocked gnome-keyring in it, for tests of
// the credential store. `start` must run before anything in the process
// talks to the session bus: it points DBUS_SESSION_BUS_ADDRESS at the new
// bus. `items` reads what the keyring holds straight through the Secret
// Service interface, independently of the program's own store code.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

class KeyringSession
{
public:
    // One keyring item: its attribute map, and its secret decoded from UTF-8.
    struct Item
    {
        QMap<QString, QString> attributes;
        QString secret;
    };

    // end returns at once for a process that is not running, so this also works after a failed or
    // partial start.
    ~KeyringSession() { stop(); }

    bool start()
    {
        // --print-address=1 makes the daemon write its address to standard output, which is read
        // below; --nofork keeps it the child that QProcess can stop.
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!bus.waitForStarted(10000))
            return false;
        QElapsedTimer clock;
        clock.start();
        // Waits up to 20 s, in steps of 500 ms, for a whole line.
        while (!bus.canReadLine() && clock.elapsed() < 20000)
            bus.waitForReadyRead(500);
        const QByteArray address = bus.readLine().trimmed();
        // No line in time gives false; the bus keeps running until stop.
        if (address.isEmpty())
            return false;
        // The keyring daemon started next inherits this variable, and so does this process's own
        // session bus connection.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        return startKeyring();
    }

    // Starts the keyring daemon (again, after `stopKeyring`).
    bool startKeyring()
    {
        keyring.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                       QStringLiteral("--components=secrets")});
        if (!keyring.waitForStarted(10000))
            return false;
        // --unlock reads the password from standard input; closing the channel ends that input.
        keyring.write("keyring-test-password");
        keyring.closeWriteChannel();
        QDBusConnectionInterface *names = QDBusConnection::sessionBus().interface();
        QElapsedTimer clock;
        clock.start();
        // waitForFinished(100) serves as a 100 ms pause that also notices the daemon exiting,
        // which gives false before the 30 s run out.
        while (clock.elapsed() < 30000) {
            if (names && names->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
                return true;
            keyring.waitForFinished(100);
            if (keyring.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }

    void stopKeyring() { end(keyring); }

    void stop()
    {
        end(keyring);
        end(bus);
    }

    // Every item of the default collection with its attributes and secret.
    QList<Item> items() const
    {
        QList<Item> result;
        const QString service = QStringLiteral("org.freedesktop.secrets");
        const QString secretPrefix = QStringLiteral("org.freedesktop.Secret.");
        QDBusConnection connection = QDBusConnection::sessionBus();
        QDBusInterface secrets(service, QStringLiteral("/org/freedesktop/secrets"),
                               secretPrefix + QStringLiteral("Service"), connection);
        // The "plain" algorithm with an empty input; the reply's second argument is the session
        // path, which GetSecret needs below.
        const QDBusMessage opened =
            secrets.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                         QVariant::fromValue(QDBusVariant(QString())));
        // A failed call gives an empty list.
        if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
            return result;
        const QDBusObjectPath session = opened.arguments().at(1).value<QDBusObjectPath>();
        QDBusInterface collection(service, QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                                  secretPrefix + QStringLiteral("Collection"), connection);
        const QVariant itemPaths = collection.property("Items");
        const auto paths = qdbus_cast<QList<QDBusObjectPath>>(itemPaths);
        for (const QDBusObjectPath &path : paths) {
            QDBusInterface item(service, path.path(), secretPrefix + QStringLiteral("Item"), connection);
            QDBusInterface properties(service, path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                      connection);
            Item entry;
            // Properties.Get wraps the value in a variant, which is unwrapped to a QDBusArgument
            // and streamed into the string map.
            const QDBusMessage attributes = properties.call(
                QStringLiteral("Get"), secretPrefix + QStringLiteral("Item"), QStringLiteral("Attributes"));
            if (!attributes.arguments().isEmpty()) {
                const QDBusArgument argument =
                    attributes.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
                argument >> entry.attributes;
            }
            // The reply is a structure of session, parameters, value and content type; in a plain
            // session the value holds the raw secret bytes.
            const QDBusMessage secret = item.call(QStringLiteral("GetSecret"), QVariant::fromValue(session));
            if (!secret.arguments().isEmpty()) {
                const QDBusArgument argument = secret.arguments().at(0).value<QDBusArgument>();
                QDBusObjectPath secretSession;
                QByteArray parameters, value;
                QString contentType;
                argument.beginStructure();
                argument >> secretSession >> parameters >> value >> contentType;
                argument.endStructure();
                entry.secret = QString::fromUtf8(value);
            }
            // An item is appended even when either call failed, with the missing parts left empty.
            result.append(entry);
        }
        return result;
    }

    // The secret of the item whose attributes hold every given value.
    QString secretFor(const QStringList &attributeValues) const
    {
        // Calls items() again on every use and compares values only, whatever their keys: {"a",
        // "b"} matches the attributes {x: a, y: b}, and an empty list matches the first item.
        for (const Item &item : items()) {
            bool all = true;
            for (const QString &value : attributeValues)
                all = all && item.attributes.values().contains(value);
            if (all)
                return item.secret;
        }
        return QString();
    }

private:
    // Terminates, waits 10 s, and if the process is still running kills it and waits up to 5 s
    // more.
    static void end(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QProcess bus;
    QProcess keyring;
};
