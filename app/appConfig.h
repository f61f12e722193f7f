#pragma once

#include <QString>

// Values that come with the program's configuration instead of the code:
// the cloud project, the sign-in service and the maker's domain.
//
// They are read, each overriding the one before, from the configuration
// shipped inside the program (":/config/fusora.conf"), from "fusora.conf"
// in the user's configuration folder (QStandardPaths::AppConfigLocation),
// and from the environment variables FUSORA_CLOUD_URL, FUSORA_CLOUD_KEY,
// FUSORA_SIGNIN_ENDPOINT, FUSORA_ACCOUNT_DOMAIN and FUSORA_ORGANIZATION_DOMAIN.
struct AppConfig
{
    QString cloudProjectUrl;     // base address of the realtime database, no trailing "/"
    QString cloudProjectKey;     // the project's web API key
    QString signInEndpoint;      // base address of the identity service
    QString accountEmailDomain;  // domain of the machine accounts' e-mail addresses
    QString organizationDomain;  // the maker's web domain
    QString mapTileServer;       // base address of a server of <z>/<x>/<y>.png tiles; empty: the map plugin's own

    // The configuration as it stands; call after the application's
    // organisation and application names are set.
    static AppConfig load();
};
