/*
 * Reads and clears a machine's remembered cloud password. A settings flag decides whether the
 * credential store is asked at all, and the store's answer, which comes back through a signal, is
 * awaited in a local event loop.
 */
#include "cli/rememberedPassword.h"

#include "cloud/passwordStore.h"

#include <QEventLoop>
#include <QSettings>

namespace RememberedPassword {

QString read(const QString &welderName)
{
    if (QSettings().value(welderName + QStringLiteral("_RP")).toString() != QLatin1String("1"))
        return QString();
    PasswordStore store;
    QString password;
    bool answered = false;
    QEventLoop loop;
    QObject::connect(&store, &PasswordStore::passwordRead, &loop,
                     [&](const QString &, PasswordStore::Result result, const QString &found) {
                         if (result == PasswordStore::Done)
                             password = found;
                         answered = true;
                         loop.quit();
                     });
    store.readPassword(welderName);
    // The answer may come during readPassword itself, so the loop runs only when it has not, and
    // never waits for a signal already sent.
    if (!answered)
        loop.exec();
    return password;
}

void forget(const QString &welderName)
{
    QSettings().setValue(welderName + QStringLiteral("_RP"), QStringLiteral("0"));
}

} // namespace RememberedPassword
