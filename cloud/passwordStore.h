#pragma once

#include <QObject>
#include <QString>

namespace QKeychain { class Job; }

// A machine's remembered cloud password, kept in the platform's protected
// credential store (Secret Service on Linux, the credential vault on
// Windows, the keychain on macOS) and nowhere else: there is no fallback to
// a plain file when no store is available.
//
// Entries belong to the service named after the application and are named
// after the welder name followed by "_PW". Every operation is asynchronous
// and ends with exactly one of the three signals, carrying the welder name
// it was started for and a `Result`:
//   Done         read: the password was found; write, remove: done
//   NotFound     no entry of that name (read, and remove where the
//                platform tells)
//   Unavailable  no credential store, or it is locked or refused access;
//                the caller asks the user for the password instead
class PasswordStore : public QObject
{
    Q_OBJECT

public:
    enum Result { Done, NotFound, Unavailable };
    Q_ENUM(Result)

    // `service` defaults to the application name.
    explicit PasswordStore(QObject *parent = nullptr, const QString &service = QString());

    QString service() const { return serviceName; }
    static QString entryName(const QString &welderName) { return welderName + QStringLiteral("_PW"); }

public slots:
    void readPassword(const QString &welderName);
    void writePassword(const QString &welderName, const QString &password);
    void removePassword(const QString &welderName);

signals:
    // `password` is empty unless `result` is Done.
    void passwordRead(const QString &welderName, PasswordStore::Result result, const QString &password);
    void passwordWritten(const QString &welderName, PasswordStore::Result result);
    void passwordRemoved(const QString &welderName, PasswordStore::Result result);

private:
    static Result resultOf(const QKeychain::Job *job);
    void start(QKeychain::Job *job, const QString &welderName);
    void confirmNotFound(const QString &welderName);

    QString serviceName;
};
