// The remembered-password store against a real gnome-keyring in a private
// D-Bus session: what is written is what the keyring holds (read back
// through the Secret Service directly), entries are per welder, and a
// missing, stopped or locked store is told apart from a missing entry.

#include "cloud/passwordStore.h"
#include "keyringSession.h"

#include <QSignalSpy>
#include <QtTest>

// Checks PasswordStore's asynchronous read, write and remove calls against a keyring started in a
// private D-Bus session, reading back what it wrote through the Secret Service. Each helper
// attaches a QSignalSpy to the answer signal, makes one call, waits up to the patience and folds
// the signal's arguments into an Outcome. One KeyringSession member is started in initTestCase and
// shared by all slots, which QtTest runs in declaration order, so entries accumulate in one
// keyring. The metatype declaration here, with the registration in initTestCase, lets the spy hold
// Result values.
Q_DECLARE_METATYPE(PasswordStore::Result)

namespace {

// Milliseconds a helper waits; an answer that never comes yields arrived false instead of a stuck
// test.
const int patience = 30000;

// The defaults stand for no answer: a helper that times out returns them untouched.
struct Outcome
{
    PasswordStore::Result result = PasswordStore::Unavailable;
    QString password;
    bool arrived = false;
};

// The spy exists before readPassword, so an answer emitted during the call is still counted;
// arrived needs exactly one signal that repeats the welder, and arguments one and two are the
// Result and the password.
Outcome readFrom(PasswordStore &store, const QString &welder)
{
    QSignalSpy spy(&store, &PasswordStore::passwordRead);
    store.readPassword(welder);
    Outcome outcome;
    if (spy.count() == 0 && !spy.wait(patience))
        return outcome;
    outcome.arrived = spy.count() == 1 && spy.at(0).at(0).toString() == welder;
    // Filled even when arrived is false, so each check of arrived stands on its own.
    outcome.result = spy.at(0).at(1).value<PasswordStore::Result>();
    outcome.password = spy.at(0).at(2).toString();
    return outcome;
}

// Same pattern for the write and remove signals, with the call passed as a lambda so the spy is
// ready first; only the Result is taken, and the welder is not checked.
template <typename Signal>
Outcome finish(PasswordStore &store, Signal signal, const std::function<void()> &call)
{
    QSignalSpy spy(&store, signal);
    call();
    Outcome outcome;
    if (spy.count() == 0 && !spy.wait(patience))
        return outcome;
    outcome.arrived = spy.count() == 1;
    outcome.result = spy.at(0).at(1).value<PasswordStore::Result>();
    return outcome;
}

} // namespace

class PasswordStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // If the keyring cannot start, the failing initTestCase makes QtTest skip every test slot.
    void initTestCase()
    {
        qRegisterMetaType<PasswordStore::Result>();
        QVERIFY2(keyring.start(), "a private D-Bus session with gnome-keyring");
    }

    void writeReadOverwriteRemove()
    {
        PasswordStore store;
        QCOMPARE(store.service(), QCoreApplication::applicationName());
        const QString welder = QStringLiteral("ZEVe_0412_7");
        // A password with characters that a careless encoding would mangle.
        const QString password = QStringLiteral("zażółć \"gęślą\" %20; jaźń");

        // NotFound, not Unavailable: the keyring answered and holds no entry yet.
        QCOMPARE(readFrom(store, welder).result, PasswordStore::NotFound);

        Outcome written = finish(store, &PasswordStore::passwordWritten,
                                 [&] { store.writePassword(welder, password); });
        QVERIFY(written.arrived);
        QCOMPARE(written.result, PasswordStore::Done);
        // Read through the Secret Service by the service and the welder name with "_PW" appended,
        // which pins how the entry is stored.
        QCOMPARE(keyring.secretFor({store.service(), welder + "_PW"}), password);

        Outcome read = readFrom(store, welder);
        QVERIFY(read.arrived);
        QCOMPARE(read.result, PasswordStore::Done);
        QCOMPARE(read.password, password);

        // Another welder's entry is separate; overwriting keeps one entry.
        QVERIFY(finish(store, &PasswordStore::passwordWritten,
                       [&] { store.writePassword(QStringLiteral("BZW_0001_1"), QStringLiteral("other")); })
                    .arrived);
        QVERIFY(finish(store, &PasswordStore::passwordWritten,
                       [&] { store.writePassword(welder, QStringLiteral("second")); })
                    .arrived);
        QCOMPARE(readFrom(store, welder).password, QStringLiteral("second"));
        QCOMPARE(readFrom(store, QStringLiteral("BZW_0001_1")).password, QStringLiteral("other"));
        // One matching item means the second write replaced the entry instead of adding one.
        int entries = 0;
        for (const KeyringSession::Item &item : keyring.items())
            entries += item.attributes.values().contains(welder + "_PW");
        QCOMPARE(entries, 1);

        Outcome removed = finish(store, &PasswordStore::passwordRemoved, [&] { store.removePassword(welder); });
        QVERIFY(removed.arrived);
        QCOMPARE(removed.result, PasswordStore::Done);
        QCOMPARE(readFrom(store, welder).result, PasswordStore::NotFound);
        QCOMPARE(readFrom(store, QStringLiteral("BZW_0001_1")).result, PasswordStore::Done);
    }

    // The service name keeps programs apart: another service does not see
    // the entry.
    void serviceSeparatesEntries()
    {
        PasswordStore ours;
        PasswordStore other(nullptr, QStringLiteral("SomeOtherProgram"));
        QVERIFY(finish(ours, &PasswordStore::passwordWritten,
                       [&] { ours.writePassword(QStringLiteral("ZEVp_9_9"), QStringLiteral("x")); })
                    .arrived);
        QCOMPARE(readFrom(other, QStringLiteral("ZEVp_9_9")).result, PasswordStore::NotFound);
    }

    // A locked keyring and a missing one both answer Unavailable, never
    // NotFound (which would make the caller think nothing is remembered)
    // and never a hang.
    void lockedAndMissingStore()
    {
        PasswordStore store;
        const QString welder = QStringLiteral("ZEVx_77_2");
        QVERIFY(finish(store, &PasswordStore::passwordWritten,
                       [&] { store.writePassword(welder, QStringLiteral("pw")); })
                    .arrived);

        // Locked through the Secret Service, not through the store, on the collection the default
        // alias names.
        QDBusInterface service(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                               QStringLiteral("org.freedesktop.Secret.Service"));
        const QDBusMessage locked = service.call(
            QStringLiteral("Lock"),
            QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/aliases/default")}));
        QCOMPARE(locked.type(), QDBusMessage::ReplyMessage);
        Outcome whileLocked = readFrom(store, welder);
        QVERIFY(whileLocked.arrived);
        QCOMPARE(whileLocked.result, PasswordStore::Unavailable);
        QVERIFY(whileLocked.password.isEmpty());

        // Nothing restarts the keyring, so this slot has to stay the last one declared.
        keyring.stopKeyring();
        Outcome missing = readFrom(store, welder);
        QVERIFY(missing.arrived);
        QCOMPARE(missing.result, PasswordStore::Unavailable);
        Outcome notWritten = finish(store, &PasswordStore::passwordWritten,
                                    [&] { store.writePassword(welder, QStringLiteral("pw2")); });
        QVERIFY(notWritten.arrived);
        QCOMPARE(notWritten.result, PasswordStore::Unavailable);
    }

private:
    KeyringSession keyring;
};

// A hand-written main sets the application name before the test object exists, and a store built
// without arguments takes it as its service.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    PasswordStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_passwordStore.moc"
