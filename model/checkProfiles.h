#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

// The profiles of the weld check: the figures each check judges by, with
// where each comes from, read from the bytes of a profile file (JSON; the
// program's own is resources/config/weld-check.json, described there). The
// model only parses bytes: which file is read, and the user's choice of
// profile per machine and per site, belong to the configuration
// (app/checkConfig).
namespace WeldCheck {

// A number of a profile and where it comes from ("DVS 2207-1, ... ;
// edition ..."); NaN when the profile has none.
struct Figure {
    double value = std::numeric_limits<double>::quiet_NaN();
    QString source;
    bool isDefault = false; // fixed by no public source: the program's default
    bool has() const { return value == value; }
};

// A column of a guideline's table against the wall thickness e (mm),
// interpolated linearly between rows as the guidelines do.
struct Table {
    QVector<double> wall;  // ascending
    QVector<double> value;
    QString source;
    bool has() const { return !wall.isEmpty(); }
    // The value at wall thickness e: the first row's value up to the first
    // row, linear between rows, NaN beyond the last row.
    double at(double e) const;
    double lastWall() const { return wall.isEmpty() ? 0 : wall.last(); }
};

class Profile
{
public:
    QString id;
    QString name;          // as the file gives it; displayName() translates the program's own
    QStringList materials; // prefixes of the record's `material` that choose it by default
    bool isGuideline() const { return heatSoak.has() || maxChangeover.has() || maxBuildUp.has(); }
    QString displayName(bool translated) const;

    // Tolerances of the record's actual values against its required ones.
    Figure heaterAdvisory, heaterCritical;     // °C either side of the required temperature
    Figure pressureAdvisory, pressureCritical; // N/mm² either side, scaled to bar by unitP
    Figure heatUpLonger;                       // share by which the heat-up may run longer
    Figure wallAbsolute, wallShare;            // calcWall against diameter / SDR: mm + share
    Figure buttAmbientMin, buttAmbientMax;     // °C
    Figure electroAmbientMin, electroAmbientMax;
    Figure timeCorrectionBase, timeCorrectionPerKelvin; // corTime / setTime - 1: share + share per K off 20 °C
    Figure barcodeDiameter;                    // mm
    Figure barcodeVoltageAdvisory, barcodeVoltageCritical, barcodeTime; // shares
    Figure resistanceShare, resistanceAbsolute; // corResist against measResist corrected to 20 °C
    Figure cylinderArea;                       // share around the machine's cylinder area
    Figure futureHours;                        // a weld dated later than the check by more than this
    Figure curveTimeSteps, curveTimeShare;     // the curve's phase times: samples + share
    Figure curvePressure;                      // bar: the curve's resolution beside the tolerances

    // The guideline's requirements (empty in "Required values").
    Figure heaterMin, heaterMax;               // °C
    Figure interfacialPressure, interfacialTolerance; // N/mm²
    Figure heatSoakPressure;                   // N/mm² above drag at most
    Figure requiredHeatUpLonger;               // share
    Table heatSoak, maxChangeover, maxBuildUp; // s
    // Minimum cooling (min) by ambient band: coolingBands holds the upper
    // ends of all bands but the last (a temperature at a band's upper end
    // belongs to it); cooling.size() == coolingBands.size() + 1.
    QVector<double> coolingBands;
    QVector<Table> cooling;
    QString coolingSource;

    // The cooling table of an ambient temperature (null without tables).
    const Table *coolingAt(double ambient) const;
};

// The profiles of one profile file.
class ProfileSet
{
public:
    // The profiles of a file's bytes. `amendment`, when not empty, is a
    // file that amends `base` figure by figure (profiles matched by id;
    // new ones added). A file that does not read gives the base alone and
    // its reason in `error`; a base that does not read gives "Required
    // values" with no figures.
    static ProfileSet fromJson(const QByteArray &base, const QByteArray &amendment = QByteArray(),
                               QString *error = nullptr);
    // The program's built-in profile file, and its bytes.
    static const ProfileSet &builtIn();
    static QByteArray builtInBytes();

    const QVector<Profile> &profiles() const { return list; }
    // By id or by name (any letter case, the translated name too); null for none.
    const Profile *find(const QString &idOrName) const;
    // "Required values": always there, the profile of a record whose
    // material names no guideline.
    const Profile &required() const { return list.first(); }
    // The profile a record's `material` chooses: the first whose material
    // prefix it begins with (any letter case), else "Required values".
    const Profile &forMaterial(const QString &material) const;

private:
    QVector<Profile> list;
};

// Which profile judges which weld, beyond the default by material: the
// user's choice per machine and per site (ids), and a profile for every
// weld (the command line's --profile). The first that applies wins: the
// forced one, the site's, the machine's, the material's.
struct ProfileChoice {
    QHash<QString, QString> machines; // welder name -> profile id
    QHash<QString, QString> sites;    // SiteIndex::siteKey of the site -> profile id
    QString forced;
    bool operator==(const ProfileChoice &other) const
    {
        return machines == other.machines && sites == other.sites && forced == other.forced;
    }
};

// What a check runs with: the profiles, the choice, and the time it judges
// dates by. Made once and shared; a machine's findings are kept per setup.
class Setup
{
public:
    Setup(const ProfileSet &profiles, const ProfileChoice &choice, const QDateTime &now);

    const ProfileSet &profiles() const { return set; }
    const ProfileChoice &choice() const { return chosen; }
    const QDateTime &now() const { return when; }
    // The date key (yyyyMMddhhmm, as WeldFilter::dateKey) of `now` plus
    // the profile's futureHours.
    qint64 futureKey(const Profile &profile) const;

    // The profile of a weld of that machine, site and material.
    const Profile &profileFor(const QString &welderName, const QString &site, const QString &material) const;
    // Whether the choice depends on the site (then each weld's site is read).
    bool choosesBySite() const { return chosen.forced.isEmpty() && !chosen.sites.isEmpty(); }

private:
    ProfileSet set;
    ProfileChoice chosen;
    QDateTime when;
};

using SetupPtr = QSharedPointer<const Setup>;

} // namespace WeldCheck
