/*
 * Reads the weld check's profiles and the user's per-machine and per-site profile choices, and
 * writes those choices back. The choices live in the default QSettings as two maps from name to
 * profile id, and readMap and store are the only functions that touch them. Site names go through
 * SiteIndex::siteKey on both the read and the write side, so a stored site choice is found again.
 * setup combines a freshly read profile set and choice into a new SetupPtr on each call.
 */
#include "app/checkConfig.h"

#include "model/siteIndex.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

namespace CheckConfig {

namespace {

// The weld check's configuration (the user's profile file), under
// "fusora.check": its warnings show.
const QLoggingCategory &lcCheck()
{
    // Enabled from QtWarningMsg upward, so its warnings print without any logging rule.
    static const QLoggingCategory category("fusora.check", QtWarningMsg);
    return category;
}

const QString machinesKey = QStringLiteral("weldCheck/machineProfiles");
const QString sitesKey = QStringLiteral("weldCheck/siteProfiles");

QHash<QString, QString> readMap(const QString &key)
{
    QHash<QString, QString> result;
    const QVariantMap map = QSettings().value(key).toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        // Entries with an empty id are dropped, so looking one up gives the same empty string as
        // having no choice.
        if (!it.value().toString().isEmpty())
            result.insert(it.key(), it.value().toString());
    }
    return result;
}

void store(const QString &key, const QString &name, const QString &profileId)
{
    // A choice without a name is never stored.
    if (name.isEmpty())
        return;
    QSettings settings;
    QVariantMap map = settings.value(key).toMap();
    if (profileId.isEmpty())
        map.remove(name);
    else
        map.insert(name, profileId);
    // Removing the last choice deletes the key itself instead of leaving an empty map behind.
    if (map.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, map);
}

} // namespace

QString userProfileFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("weld-check.json"));
}

WeldCheck::ProfileSet loadProfiles(QString *error)
{
    if (error)
        error->clear();
    const QString path = userProfileFile();
    // With no configuration folder or no user file, the built-in profiles are used alone and no
    // error is set.
    if (path.isEmpty() || !QFile::exists(path))
        return WeldCheck::ProfileSet::builtIn();
    QFile file(path);
    QByteArray amendment;
    QString reason;
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else
        amendment = file.readAll();
    // An empty or unreadable file falls back to the built-in profiles. Only the unreadable case,
    // or a reason reported by fromJson through &reason, logs a warning and fills `error`.
    WeldCheck::ProfileSet profiles =
        amendment.isEmpty() ? WeldCheck::ProfileSet::builtIn()
                            : WeldCheck::ProfileSet::fromJson(WeldCheck::ProfileSet::builtInBytes(), amendment, &reason);
    if (!reason.isEmpty()) {
        qCWarning(lcCheck).noquote() << "The weld check's profile file was not read:" << path << "-" << reason;
        if (error)
            *error = path + QStringLiteral(": ") + reason;
    }
    return profiles;
}

WeldCheck::ProfileChoice loadChoice()
{
    WeldCheck::ProfileChoice choice;
    choice.machines = readMap(machinesKey);
    choice.sites = readMap(sitesKey);
    return choice;
}

QString machineProfile(const QString &welderName)
{
    return readMap(machinesKey).value(welderName);
}

QString siteProfile(const QString &siteName)
{
    return readMap(sitesKey).value(SiteIndex::siteKey(siteName));
}

void setMachineProfile(const QString &welderName, const QString &profileId)
{
    store(machinesKey, welderName, profileId);
}

void setSiteProfile(const QString &siteName, const QString &profileId)
{
    store(sitesKey, SiteIndex::siteKey(siteName), profileId);
}

WeldCheck::SetupPtr setup(const QDateTime &now, QString *error)
{
    // Profiles and choice are read again here each time, so a setup reflects the settings as they
    // stand at this call.
    return WeldCheck::SetupPtr::create(loadProfiles(error), loadChoice(), now);
}

} // namespace CheckConfig
