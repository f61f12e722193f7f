/*
 * Wraps the platform credential store through qtkeychain. Each public call creates one
 * self-deleting job under this object's service name and the welder's entry name, and the job's
 * finished handler turns its error into a Result and emits the matching signal. A read that finds
 * nothing is confirmed first, on Linux by asking the Secret Service whether the default keyring is
 * locked.
 */
#include "cloud/passwordStore.h"

#include "cloud/cloudLog.h"

#include <QCoreApplication>

#include <qt5keychain/keychain.h>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

PasswordStore::PasswordStore(QObject *parent, const QString &service)
    : QObject(parent), serviceName(service.isEmpty() ? QCoreApplication::applicationName() : service)
{
}

PasswordStore::Result PasswordStore::resultOf(const QKeychain::Job *job)
{
    switch (job->error()) {
    case QKeychain::NoError:
        return Done;
    case QKeychain::EntryNotFound:
        return NotFound;
    // Every other error code maps to Unavailable and is logged.
    default:
        // The message names the store's own failure, never the secret.
        qCDebug(lcCloud) << "Credential store unavailable:" << job->error() << job->errorString();
        return Unavailable;
    }
}

void PasswordStore::start(QKeychain::Job *job, const QString &welderName)
{
    // Auto-delete frees the job once it has finished; the insecure fallback stays off, so a
    // missing store is never replaced by a plain file.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(entryName(welderName));
    job->start();
}

void PasswordStore::readPassword(const QString &welderName)
{
    auto *job = new QKeychain::ReadPasswordJob(serviceName, this);
    connect(job, &QKeychain::Job::finished, this, [this, job, welderName] {
        const Result result = resultOf(job);
        // NotFound is not emitted here: confirmNotFound decides between NotFound and Unavailable
        // and emits later.
        if (result == NotFound)
            confirmNotFound(welderName);
        else
            emit passwordRead(welderName, result, result == Done ? job->textData() : QString());
    });
    start(job, welderName);
}

void PasswordStore::confirmNotFound(const QString &welderName)
{
#ifdef Q_OS_LINUX
    // The Secret Service answers a search in a locked keyring with no
    // items at all, which qtkeychain reports as a missing entry. Ask the
    // keyring whether it is locked, so that a locked store is not taken for
    // "nothing remembered".
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    question << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(question), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, welderName] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        // A failed D-Bus call, such as no Secret Service on the bus, counts as unlocked, so the
        // read reports NotFound as qtkeychain did.
        const bool locked = !reply.isError() && reply.value().variant().toBool();
        if (locked)
            qCDebug(lcCloud) << "Credential store unavailable: the keyring is locked";
        emit passwordRead(welderName, locked ? Unavailable : NotFound, QString());
    });
#else
    // On other platforms a missing entry is taken as reported, and the signal goes out straight
    // from the job's finished handler.
    emit passwordRead(welderName, NotFound, QString());
#endif
}

void PasswordStore::writePassword(const QString &welderName, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(serviceName, this);
    // The secret is set on the job before start() so that it goes out with the write.
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this,
            [this, job, welderName] { emit passwordWritten(welderName, resultOf(job)); });
    start(job, welderName);
}

void PasswordStore::removePassword(const QString &welderName)
{
    auto *job = new QKeychain::DeletePasswordJob(serviceName, this);
    connect(job, &QKeychain::Job::finished, this,
            [this, job, welderName] { emit passwordRemoved(welderName, resultOf(job)); });
    start(job, welderName);
}
