#pragma once

#include "model/checkProfiles.h"

#include <QDateTime>
#include <QString>

// The weld check's configuration: which profile file is read, and the
// user's choice of profile per machine and per site, kept in the program's
// settings (never in a machine's file).
//
// Profiles: the built-in file (resources/config/weld-check.json), amended
// figure by figure by "weld-check.json" in the user's configuration folder
// (~/.config/Torvalen/Fusora/ on Linux) when there is one.
//
// Choice: a weld is judged by the profile of its construction site when
// the user set one, else by that of its machine when the user set one,
// else by its material (PE… DVS 2207-1, PP… DVS 2207-11, anything else
// "Required values"). The site wins: a site names the guideline its joints
// must meet, whichever machine welds there.
namespace CheckConfig {

// The user's profile file (it need not exist).
QString userProfileFile();

// The profiles as configured; `error` (when given) gets why the user's file
// could not be read, empty when it was read or there is none.
WeldCheck::ProfileSet loadProfiles(QString *error = nullptr);

// The user's choice as stored: profile ids by welder name and by site
// (SiteIndex::siteKey).
WeldCheck::ProfileChoice loadChoice();

// The profile id chosen for a machine or a site, empty for none.
QString machineProfile(const QString &welderName);
QString siteProfile(const QString &siteName);
// Stores a choice; an empty id removes it (the weld's material decides again).
void setMachineProfile(const QString &welderName, const QString &profileId);
void setSiteProfile(const QString &siteName, const QString &profileId);

// A setup of the configured profiles and choice, judging dates by `now`.
WeldCheck::SetupPtr setup(const QDateTime &now, QString *error = nullptr);

} // namespace CheckConfig
