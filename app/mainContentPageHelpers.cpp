#include "app/mainContent.h"

#include "cloud/passwordStore.h"
#include "model/coordinates.h"

#include <QSettings>

// What the weld pages and the welder page's cloud buttons need beyond the
// model: the map's tile settings, the missing-position rule, and the
// remembered cloud passwords.
//
// The cloud password a user chose to remember: a flag per welder in the
// settings (welder name + "_RP", "1" while remembered) and the password in
// the platform's credential store, never in the settings. Without a
// credential store nothing is remembered and the page asks each time.

namespace {

QString rememberedKey(const QString &welderName)
{
    return welderName + QStringLiteral("_RP");
}

} // namespace

QString MainContent::getMapUserAgent() const
{
    QString agent = programName + u'/' + programVersion;
    if (!config.organizationDomain.isEmpty())
        agent += QStringLiteral(" (+https://") + config.organizationDomain + u')';
    return agent;
}

QString MainContent::getMapTileServer() const
{
    // The map plugin appends "<z>/<x>/<y>.png" to the address as it is.
    QString server = config.mapTileServer;
    if (!server.isEmpty() && !server.endsWith(u'/'))
        server += u'/';
    return server;
}

bool MainContent::isGpsDataMissing(QString latitude, QString latitudeType, QString longitude,
                                   QString longitudeType) const
{
    return Coordinates::isMissing(latitude, latitudeType, longitude, longitudeType);
}

bool MainContent::isCloudPasswordRemembered(QString welderName) const
{
    return QSettings().value(rememberedKey(welderName), QStringLiteral("0")).toString() == QLatin1String("1");
}

void MainContent::setRememberedFlag(const QString &welderName, bool remembered)
{
    QSettings settings;
    settings.setValue(rememberedKey(welderName), remembered ? QStringLiteral("1") : QStringLiteral("0"));
    settings.sync();
}

void MainContent::notePasswordStoreResult(int result)
{
    const bool available = result != PasswordStore::Unavailable;
    if (available != isPasswordStoreAvailable) {
        isPasswordStoreAvailable = available;
        emit isPasswordStoreAvailableChanged();
    }
    if (!available && !passwordStoreNoticeSent) {
        passwordStoreNoticeSent = true;
        emit passwordStoreUnavailable();
    }
}

PasswordStore *MainContent::passwords()
{
    if (passwordStore)
        return passwordStore;
    passwordStore = new PasswordStore(this);
    connect(passwordStore, &PasswordStore::passwordRead, this,
            [this](const QString &welderName, PasswordStore::Result result, const QString &password) {
                if (!pendingLogins.removeOne(welderName))
                    return;
                notePasswordStoreResult(result);
                if (result == PasswordStore::Done) {
                    login(password, welderName);
                    return;
                }
                if (result == PasswordStore::NotFound)
                    setRememberedFlag(welderName, false);
                emit rememberedPasswordMissing(welderName);
            });
    connect(passwordStore, &PasswordStore::passwordWritten, this,
            [this](const QString &welderName, PasswordStore::Result result) {
                notePasswordStoreResult(result);
                setRememberedFlag(welderName, result == PasswordStore::Done);
                emit cloudPasswordRemembered(welderName, result == PasswordStore::Done);
            });
    connect(passwordStore, &PasswordStore::passwordRemoved, this,
            [this](const QString &, PasswordStore::Result result) { notePasswordStoreResult(result); });
    return passwordStore;
}

void MainContent::loginWithRememberedPassword(QString welderName)
{
    pendingLogins.append(welderName);
    passwords()->readPassword(welderName);
}

void MainContent::rememberCloudPassword(QString welderName, QString password)
{
    passwords()->writePassword(welderName, password);
}

void MainContent::forgetCloudPassword(QString welderName)
{
    setRememberedFlag(welderName, false);
    passwords()->removePassword(welderName);
}
