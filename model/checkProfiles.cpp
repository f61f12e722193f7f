/*
 * Reads the weld check's profile file into a ProfileSet. readRoot parses the JSON and checks its
 * format, merged lays an amendment over the base, and profilesOf turns each profile entry into a
 * Profile: profileOf reads figures through the figureEntries member pointers and tables through
 * columnsOf. It then drops repeated ids, puts "Required values" first and lets inherit fill
 * missing tolerances from it. Table::at and Profile::coolingAt look values up in the parsed
 * tables, and Setup::profileFor picks the profile that judges a weld.
 */
#include "model/checkProfiles.h"

#include "model/siteIndex.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

#include <cmath>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this file-scope function; it
// registers the "core" resource so the built-in file's path resolves.
static void initCheckResource()
{
    Q_INIT_RESOURCE(core);
}

namespace WeldCheck {

namespace {

// The name of the profile of the record's own required values, translated
// where it is shown.
const char *const requiredName = QT_TRANSLATE_NOOP("WeldCheck", "Required values");

// The figures of a profile by their names in the file.
struct FigureEntry {
    const char *name;
    // A member pointer lets one table drive both reading the figures in profileOf and copying them
    // in inherit.
    Figure Profile::*member;
};

// Each name is the key of a figure inside a profile's "figures" object.
const FigureEntry figureEntries[] = {
    {"heaterAdvisory", &Profile::heaterAdvisory},
    {"heaterCritical", &Profile::heaterCritical},
    {"pressureAdvisory", &Profile::pressureAdvisory},
    {"pressureCritical", &Profile::pressureCritical},
    {"heatUpLonger", &Profile::heatUpLonger},
    {"wallAbsolute", &Profile::wallAbsolute},
    {"wallShare", &Profile::wallShare},
    {"buttAmbientMin", &Profile::buttAmbientMin},
    {"buttAmbientMax", &Profile::buttAmbientMax},
    {"electroAmbientMin", &Profile::electroAmbientMin},
    {"electroAmbientMax", &Profile::electroAmbientMax},
    {"timeCorrectionBase", &Profile::timeCorrectionBase},
    {"timeCorrectionPerKelvin", &Profile::timeCorrectionPerKelvin},
    {"barcodeDiameter", &Profile::barcodeDiameter},
    {"barcodeVoltageAdvisory", &Profile::barcodeVoltageAdvisory},
    {"barcodeVoltageCritical", &Profile::barcodeVoltageCritical},
    {"barcodeTime", &Profile::barcodeTime},
    {"resistanceShare", &Profile::resistanceShare},
    {"resistanceAbsolute", &Profile::resistanceAbsolute},
    {"cylinderArea", &Profile::cylinderArea},
    {"futureHours", &Profile::futureHours},
    {"curveTimeSteps", &Profile::curveTimeSteps},
    {"curveTimeShare", &Profile::curveTimeShare},
    {"curvePressure", &Profile::curvePressure},
    {"heaterMin", &Profile::heaterMin},
    {"heaterMax", &Profile::heaterMax},
    {"interfacialPressure", &Profile::interfacialPressure},
    {"interfacialTolerance", &Profile::interfacialTolerance},
    {"heatSoakPressure", &Profile::heatSoakPressure},
    {"requiredHeatUpLonger", &Profile::requiredHeatUpLonger},
};

// The tolerances of the record's own values: a profile that gives none of
// its own takes those of "Required values".
const char *const inheritedFigures[] = {
    "heaterAdvisory", "heaterCritical", "pressureAdvisory", "pressureCritical", "heatUpLonger",
    "wallAbsolute", "wallShare", "buttAmbientMin", "buttAmbientMax", "electroAmbientMin",
    "electroAmbientMax", "timeCorrectionBase", "timeCorrectionPerKelvin", "barcodeDiameter",
    "barcodeVoltageAdvisory", "barcodeVoltageCritical", "barcodeTime", "resistanceShare",
    "resistanceAbsolute", "cylinderArea", "futureHours", "curveTimeSteps", "curveTimeShare", "curvePressure"};

// `amendment` laid over `base`: members of objects merged member by
// member, everything else replaced; the profiles (an array) matched by id.
QJsonValue merged(const QJsonValue &base, const QJsonValue &amendment);

// Base profiles keep their order; an amending profile merges into the first base entry of the same
// id and is appended otherwise. An amending profile without an id never matches, so it is always
// appended.
QJsonArray mergedProfiles(const QJsonArray &base, const QJsonArray &amendment)
{
    QJsonArray result = base;
    for (const QJsonValue &profile : amendment) {
        const QString id = profile.toObject().value(QLatin1String("id")).toString();
        bool found = false;
        for (int i = 0; i < result.size() && !id.isEmpty(); ++i) {
            if (result.at(i).toObject().value(QLatin1String("id")).toString() == id) {
                result[i] = merged(result.at(i), profile);
                found = true;
                break;
            }
        }
        if (!found)
            result.append(profile);
    }
    return result;
}

// Anything that is not an object on both sides is replaced outright, arrays and null included;
// keys present only in the base survive.
QJsonValue merged(const QJsonValue &base, const QJsonValue &amendment)
{
    if (!base.isObject() || !amendment.isObject())
        return amendment;
    QJsonObject result = base.toObject();
    const QJsonObject over = amendment.toObject();
    for (auto it = over.begin(); it != over.end(); ++it) {
        // Any key named "profiles" is merged by id at whatever depth it appears, provided both
        // sides hold arrays there.
        if (it.key() == QLatin1String("profiles") && it.value().isArray() && result.value(it.key()).isArray())
            result.insert(it.key(), mergedProfiles(result.value(it.key()).toArray(), it.value().toArray()));
        else
            result.insert(it.key(), merged(result.value(it.key()), it.value()));
    }
    return result;
}

// A missing figure, a non-object or a non-finite number leaves value NaN, so has() is false and
// inherit may fill it.
Figure figureOf(const QJsonValue &value)
{
    Figure figure;
    const QJsonObject object = value.toObject();
    const QJsonValue number = object.value(QLatin1String("value"));
    if (number.isDouble() && std::isfinite(number.toDouble()))
        figure.value = number.toDouble();
    figure.source = object.value(QLatin1String("source")).toString();
    figure.isDefault = object.value(QLatin1String("default")).toBool();
    return figure;
}

// The columns of a table's rows after the wall (column 0); a row that is no
// list of numbers, or whose wall does not ascend, ends the table there.
QVector<Table> columnsOf(const QJsonObject &table, int columns)
{
    QVector<Table> result(columns);
    const QString source = table.value(QLatin1String("source")).toString();
    for (Table &column : result)
        column.source = source;
    for (const QJsonValue &rowValue : table.value(QLatin1String("rows")).toArray()) {
        const QJsonArray row = rowValue.toArray();
        // Cells beyond the needed columns are ignored, yet each must still be a finite number for
        // the row to count.
        if (row.size() < columns + 1)
            break;
        bool numbers = true;
        for (const QJsonValue &cell : row)
            numbers = numbers && cell.isDouble() && std::isfinite(cell.toDouble());
        const double wall = row.at(0).toDouble();
        // The wall must rise strictly: rows with walls 4, 10, 8 keep only the first two.
        if (!numbers || (!result.first().wall.isEmpty() && wall <= result.first().wall.last()))
            break;
        for (int c = 0; c < columns; ++c) {
            result[c].wall.append(wall);
            result[c].value.append(row.at(c + 1).toDouble());
        }
    }
    return result;
}

Profile profileOf(const QJsonObject &object)
{
    Profile profile;
    profile.id = object.value(QLatin1String("id")).toString();
    profile.name = object.value(QLatin1String("name")).toString();
    // A profile without a name is shown by its id.
    if (profile.name.isEmpty())
        profile.name = profile.id;
    for (const QJsonValue &material : object.value(QLatin1String("materials")).toArray()) {
        if (!material.toString().trimmed().isEmpty())
            profile.materials.append(material.toString().trimmed());
    }
    const QJsonObject figures = object.value(QLatin1String("figures")).toObject();
    for (const FigureEntry &entry : figureEntries)
        profile.*entry.member = figureOf(figures.value(QLatin1String(entry.name)));
    const QJsonObject wall = object.value(QLatin1String("wallTable")).toObject();
    // A wall table row holds the wall followed by heat soak, maximum changeover and maximum
    // build-up, in that order.
    const QVector<Table> wallColumns = columnsOf(wall, 3);
    profile.heatSoak = wallColumns.at(0);
    profile.maxChangeover = wallColumns.at(1);
    profile.maxBuildUp = wallColumns.at(2);
    const QJsonObject cooling = object.value(QLatin1String("coolingTable")).toObject();
    // Bands are read until the first one that is not a number or does not rise. The table then
    // needs one value per band plus one, so each column becomes the Table of one ambient band;
    // without rows those Tables stay empty.
    if (!cooling.isEmpty()) {
        QVector<double> bands;
        for (const QJsonValue &band : cooling.value(QLatin1String("bands")).toArray()) {
            if (!band.isDouble() || (!bands.isEmpty() && band.toDouble() <= bands.last()))
                break;
            bands.append(band.toDouble());
        }
        profile.coolingBands = bands;
        profile.cooling = columnsOf(cooling, bands.size() + 1);
        profile.coolingSource = cooling.value(QLatin1String("source")).toString();
    }
    return profile;
}

// Only tolerances named in inheritedFigures, and only those the profile lacks, are copied; the
// guideline's own requirements are never inherited.
void inherit(Profile &profile, const Profile &required)
{
    for (const FigureEntry &entry : figureEntries) {
        for (const char *name : inheritedFigures) {
            if (qstrcmp(name, entry.name) == 0 && !(profile.*entry.member).has())
                profile.*entry.member = required.*entry.member;
        }
    }
}

QVector<Profile> profilesOf(const QJsonObject &root)
{
    QVector<Profile> profiles;
    for (const QJsonValue &value : root.value(QLatin1String("profiles")).toArray()) {
        Profile profile = profileOf(value.toObject());
        // Entries without an id are dropped, and of entries sharing an id only the first is kept.
        if (profile.id.isEmpty())
            continue;
        bool known = false;
        for (const Profile &other : qAsConst(profiles))
            known = known || other.id == profile.id;
        if (!known)
            profiles.append(profile);
    }
    // "Required values" first, always there.
    int required = -1;
    for (int i = 0; i < profiles.size(); ++i) {
        if (profiles.at(i).id == QLatin1String("required"))
            required = i;
    }
    if (required < 0) {
        Profile empty;
        empty.id = QStringLiteral("required");
        empty.name = QLatin1String(requiredName);
        // Without a "required" entry in the file, an empty one is created, so required() always
        // has a first element.
        profiles.prepend(empty);
    } else {
        // move keeps the order of the other profiles.
        profiles.move(required, 0);
    }
    // Clearing its materials means forMaterial never picks "Required values" by prefix; it is
    // reached only as the fallback.
    profiles[0].materials.clear();
    // Inheritance runs only once "required" sits at index 0.
    for (int i = 1; i < profiles.size(); ++i)
        inherit(profiles[i], profiles.first());
    return profiles;
}

bool readRoot(const QByteArray &bytes, QJsonObject &root, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parse.error != QJsonParseError::NoError
                             ? QStringLiteral("%1 at byte %2").arg(parse.errorString()).arg(parse.offset)
                             : QStringLiteral("not a JSON object");
        return false;
    }
    root = document.object();
    // A root without "format" reads as format 1 and is accepted.
    if (root.value(QLatin1String("format")).toInt(1) != 1) {
        if (error)
            *error = QStringLiteral("format %1 is not known").arg(root.value(QLatin1String("format")).toInt());
        return false;
    }
    return true;
}

} // namespace

// Linear interpolation between the neighbouring rows: with walls {4, 10} and values {100, 160}, e
// = 7 gives share 0.5 and 130, e = 3 gives 100, and e = 12 gives NaN. It relies on value running
// in step with wall, as columnsOf builds them.
double Table::at(double e) const
{
    // NaN is the only value for which e == e is false, so a NaN thickness gives NaN.
    if (wall.isEmpty() || !(e == e))
        return std::numeric_limits<double>::quiet_NaN();
    if (e <= wall.first())
        return value.first();
    for (int i = 1; i < wall.size(); ++i) {
        if (e <= wall.at(i)) {
            const double share = (e - wall.at(i - 1)) / (wall.at(i) - wall.at(i - 1));
            return value.at(i - 1) + share * (value.at(i) - value.at(i - 1));
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Only a name equal to the untranslated "Required values" is translated: the one profilesOf
// creates, or a file's profile named exactly so.
QString Profile::displayName(bool translated) const
{
    // The program's own name of the record-only profile is translated.
    if (translated && name == QLatin1String(requiredName))
        return QCoreApplication::translate("WeldCheck", requiredName);
    return name;
}

// The band is the number of upper ends below the ambient temperature: with bands {10, 20}, 10
// gives band 0, 15 gives band 1 and 25 gives band 2.
const Table *Profile::coolingAt(double ambient) const
{
    if (cooling.isEmpty() || !(ambient == ambient))
        return nullptr;
    int band = 0;
    while (band < coolingBands.size() && ambient > coolingBands.at(band))
        ++band;
    return band < cooling.size() ? &cooling.at(band) : nullptr;
}

// A base that does not read leaves an empty root, so the set holds only an empty "Required
// values". An amendment that does not read leaves the base as it is, with its reason in error.
ProfileSet ProfileSet::fromJson(const QByteArray &base, const QByteArray &amendment, QString *error)
{
    QJsonObject root;
    if (!readRoot(base, root, error))
        root = QJsonObject();
    QJsonObject over;
    if (!amendment.isEmpty() && readRoot(amendment, over, error))
        root = merged(root, over).toObject();
    ProfileSet set;
    set.list = profilesOf(root);
    return set;
}

QByteArray ProfileSet::builtInBytes()
{
    initCheckResource();
    return QResource(QStringLiteral(":/config/weld-check.json")).uncompressedData();
}

// The function-local static is parsed once, on the first call, and then shared.
const ProfileSet &ProfileSet::builtIn()
{
    static const ProfileSet set = fromJson(builtInBytes());
    return set;
}

// simplified() trims and collapses inner whitespace. The first profile in list order whose id,
// file name or translated name matches wins.
const Profile *ProfileSet::find(const QString &idOrName) const
{
    const QString wanted = idOrName.simplified();
    for (const Profile &profile : list) {
        if (profile.id.compare(wanted, Qt::CaseInsensitive) == 0
            || profile.name.compare(wanted, Qt::CaseInsensitive) == 0
            || profile.displayName(true).compare(wanted, Qt::CaseInsensitive) == 0)
            return &profile;
    }
    return nullptr;
}

// When prefixes overlap, list order decides; materials hold no blank prefixes, because profileOf
// drops them.
const Profile &ProfileSet::forMaterial(const QString &material) const
{
    const QString text = material.trimmed();
    for (const Profile &profile : list) {
        for (const QString &prefix : profile.materials) {
            if (text.startsWith(prefix, Qt::CaseInsensitive))
                return profile;
        }
    }
    return required();
}

Setup::Setup(const ProfileSet &profiles, const ProfileChoice &choice, const QDateTime &now)
    : set(profiles), chosen(choice), when(now)
{
}

qint64 Setup::futureKey(const Profile &profile) const
{
    // Without a futureHours figure, 24 hours are used; hours are rounded to whole seconds, so 1.5
    // gives 5400 s.
    const double hours = profile.futureHours.has() ? profile.futureHours.value : 24;
    const QDateTime limit = when.addSecs(qint64(std::llround(hours * 3600)));
    const QDate day = limit.date();
    const QTime time = limit.time();
    // The key is year × 10^8 + month × 10^6 + day × 10^4 + hour × 100 + minute, so later times
    // always give larger keys.
    return (((qint64(day.year()) * 100 + day.month()) * 100 + day.day()) * 100 + time.hour()) * 100 + time.minute();
}

// An id that names no profile in the set falls through to the next rule, down to the material's
// profile. Sites are looked up by their siteKey, and only when the weld has a site and some site
// has a choice.
const Profile &Setup::profileFor(const QString &welderName, const QString &site, const QString &material) const
{
    const auto chosenProfile = [this](const QString &id) { return id.isEmpty() ? nullptr : set.find(id); };
    if (const Profile *forced = chosenProfile(chosen.forced))
        return *forced;
    if (!chosen.sites.isEmpty() && !site.isEmpty()) {
        if (const Profile *bySite = chosenProfile(chosen.sites.value(SiteIndex::siteKey(site))))
            return *bySite;
    }
    if (const Profile *byMachine = chosenProfile(chosen.machines.value(welderName)))
        return *byMachine;
    return set.forMaterial(material);
}

} // namespace WeldCheck
