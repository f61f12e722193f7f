/*
 * Builds an AppConfig by layering sources over empty strings: the file in the resources, then the
 * user's file in the configuration folder, then environment variables. A later source overrides a
 * field only when it defines that field. One table maps each field to its INI key and its
 * variable, so every source fills the same fields.
 */
#include "app/appConfig.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this global helper.
static void initConfigResource()
{
    Q_INIT_RESOURCE(core);
}

namespace {

struct Entry
{
    const char *key;
    const char *environment;
    // A pointer to member, so one loop over the table can fill any of the listed fields.
    QString AppConfig::*member;
};

const Entry entries[] = {
    {"cloud/projectUrl", "FUSORA_CLOUD_URL", &AppConfig::cloudProjectUrl},
    {"cloud/projectKey", "FUSORA_CLOUD_KEY", &AppConfig::cloudProjectKey},
    {"cloud/signInEndpoint", "FUSORA_SIGNIN_ENDPOINT", &AppConfig::signInEndpoint},
    {"cloud/accountEmailDomain", "FUSORA_ACCOUNT_DOMAIN", &AppConfig::accountEmailDomain},
    {"app/organizationDomain", "FUSORA_ORGANIZATION_DOMAIN", &AppConfig::organizationDomain},
    {"map/tileServer", "FUSORA_MAP_TILE_SERVER", &AppConfig::mapTileServer},
};

void readFile(AppConfig &config, const QString &path)
{
    if (!QFile::exists(path))
        return;
    QSettings file(path, QSettings::IniFormat);
    for (const Entry &entry : entries) {
        // A key that is present replaces the earlier value even when it is empty after trimming;
        // an absent key keeps the earlier value.
        if (file.contains(QLatin1String(entry.key)))
            config.*entry.member = file.value(QLatin1String(entry.key)).toString().trimmed();
    }
}

} // namespace

AppConfig AppConfig::load()
{
    initConfigResource();
    AppConfig config;
    readFile(config, QStringLiteral(":/config/fusora.conf"));
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!userFolder.isEmpty())
        readFile(config, QDir(userFolder).filePath(QStringLiteral("fusora.conf")));
    for (const Entry &entry : entries) {
        if (qEnvironmentVariableIsSet(entry.environment))
            config.*entry.member = qEnvironmentVariable(entry.environment).trimmed();
    }
    // Strips every trailing slash, so "base//" becomes "base".
    while (config.cloudProjectUrl.endsWith(u'/'))
        config.cloudProjectUrl.chop(1);
    return config;
}
