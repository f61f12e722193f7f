/*
 * Parses one welder text into a welder map. The first line is the header; each later line that
 * holds a record separator is a weld, with its fields before the separator and its samples after
 * it. parseWelderText feeds the lines in order to a WelderRecord, which picks a weld layout from
 * the header's welder type, so the header must be parsed before any weld line. Configuration words
 * become maps of on/off switches, and the name filter lists are built once all welds are in.
 * Samples are not kept in the weld maps: weldMeasurements parses them on demand from the stored
 * raw line.
 */
#include "model/records.h"

#include "device/welderText.h"

#include <QObject>
#include <QVector>

#include <limits>

namespace RecordKeys {

const QStringList &header()
{
    // The field order of the header line. config1 and config2 first hold the words as text and are
    // replaced by switch maps in parseHeader.
    static const QStringList keys = {
        "welderType", "machineType", "machineNr", "configNr", "producer", "version",
        "compDate", "globalCount", "timeMultip", "config1", "config2"};
    return keys;
}

const QStringList &buttWeld()
{
    static const QStringList keys = {
        "nr", "date", "time", "investor", "contractor", "operatorr", "construction",
        "material", "diameter", "SDR", "calcWall", "angle", "temp", "ruller", "unitP",
        "dragP", "reqHeatPlateT", "heatPlateT", "millP", "reqAlignP", "alignP", "alignTime",
        "heatUpP", "reqHeatUpTime", "heatUpTime", "maxChangeoverTime", "changeoverTime",
        "maxJoinTime", "joinTime", "reqCoolP", "coolP", "reqCoolTime", "coolTime", "weldConf",
        "errorNr", "GPSLat", "GPSLatType", "GPSLong", "GPSLongType", "posOpen", "posClose",
        "posPrePlan", "posPostPlan", "posClosePostPlan", "posPreSpout", "posPostSpout",
        "posCoolEnd"};
    return keys;
}

const QStringList &electrWeld()
{
    static const QStringList keys = {
        "nr", "date", "time", "investor", "contractor", "operatorr", "construction",
        "fitProducer", "fitType", "diameter", "fitResist", "voltage", "temp", "setTime",
        "corTime", "errorNr", "barcode", "reqCoolTime", "coolTime", "GPSLat", "GPSLatType",
        "GPSLong", "GPSLongType"};
    return keys;
}

const QStringList &preInsWeld()
{
    static const QStringList keys = {
        "nr", "date", "time", "investor", "contractor", "operatorr", "construction", "docNr",
        "program", "diameter", "measResist", "corResist", "current", "voltage", "temp",
        "phase1Time", "totalTime", "errorNr", "reqCoolTime", "coolTime", "GPSLat",
        "GPSLatType", "GPSLong", "GPSLongType", "TWR"};
    return keys;
}

const QStringList &measurement()
{
    static const QStringList keys = {"buttPressElectrU", "buttTempElectrI", "meas3"};
    return keys;
}

const QStringList &welderTypes()
{
    static const QStringList types = {"BZW", "ZEVe", "ZEVp", "ZEVx"};
    return types;
}

} // namespace RecordKeys

namespace {

const QChar Tab(u'\t');
const QChar Lf(u'\n');
const QChar Rs(WelderText::RecordSeparator);

// `number` must lie in 1..32, because the keys are built once for exactly 32 switches.
const QString &settingsKey(int number)
{
    static const QStringList keys = [] {
        QStringList list;
        for (int i = 1; i <= 32; ++i)
            list.append(QStringLiteral("setting%1").arg(i));
        return list;
    }();
    return keys.at(number - 1);
}

// Empty or non-numeric text gives 0, so every switch of that word reads off.
qint64 toWord(const QVariant &value)
{
    bool ok = false;
    const qint64 word = value.toString().toLongLong(&ok);
    return ok ? word : 0;
}

} // namespace

SettingsRecord::SettingsRecord(int switchCount)
{
    for (int k = 1; k <= switchCount; ++k)
        keys.append(settingsKey(k));
}

void SettingsRecord::parse(qint64 word)
{
    // Switch K is bit K-1 of the word narrowed to 32 bits; bits above the
    // last switch are not read.
    const quint32 bits = quint32(qint32(word));
    // Switches are stored as the texts "1" and "0", not as booleans; usesTriples reads them back
    // with toInt.
    static const QString on = QStringLiteral("1");
    static const QString off = QStringLiteral("0");
    for (int i = 0; i < keys.size(); ++i)
        settings.insert(keys.at(i), (bits >> i) & 1u ? on : off);
}

MeasurementRecord::MeasurementRecord() : keys(RecordKeys::measurement()) {}

void MeasurementRecord::setPair(const QString &a, const QString &b)
{
    sample.insert(keys.at(0), a.simplified());
    sample.insert(keys.at(1), b.simplified());
}

void MeasurementRecord::setTriple(const QString &a, const QString &b, const QString &c)
{
    setPair(a, b);
    sample.insert(keys.at(2), c.simplified());
}

WeldRecord::WeldRecord(const QStringList &layoutKeys) : keys(layoutKeys) {}

void WeldRecord::parseFields(const QString &section)
{
    // Fields are paired with keys by position. Extra fields are dropped, and missing ones leave
    // their keys absent: a section of three fields sets only nr, date and time.
    const QVector<QStringRef> fields = QStringRef(&section).trimmed().split(Tab);
    const int count = qMin(fields.size(), keys.size());
    for (int i = 0; i < count; ++i)
        weld.insert(keys.at(i), fields.at(i).toString().simplified());
}

void WeldRecord::parseMeasurements(const QString &section, bool triples)
{
    // Samples are read in whole groups of two or three, and a partial group at the end is dropped.
    // With triples, five parts give one sample from parts 0–2, and parts 3–4 are ignored.
    const QStringList parts = section.trimmed().split(Tab);
    if (parts.size() < 2)
        return;
    // One record is reused: each set call overwrites its keys, and the map is appended as a value
    // before the next group overwrites it.
    MeasurementRecord record;
    const int group = triples ? 3 : 2;
    for (int i = 0; i + group <= parts.size(); i += group) {
        if (triples)
            record.setTriple(parts.at(i), parts.at(i + 1), parts.at(i + 2));
        else
            record.setPair(parts.at(i), parts.at(i + 1));
        measurements.append(record.sample);
    }
    // "Measurements" is only set when at least one sample was read.
    if (!measurements.isEmpty())
        weld.insert(QStringLiteral("Measurements"), measurements);
}

ButtWeldRecord::ButtWeldRecord() : WeldRecord(RecordKeys::buttWeld()) {}

ElectrWeldRecord::ElectrWeldRecord() : WeldRecord(RecordKeys::electrWeld()) {}

PreInsWeldRecord::PreInsWeldRecord() : WeldRecord(RecordKeys::preInsWeld()) {}

void PreInsWeldRecord::parseFields(const QString &section)
{
    WeldRecord::parseFields(section);
    // TWR is kept as ten times its integer value; "-" marks hand mode.
    const QString key = QStringLiteral("TWR");
    // A missing TWR field reads as empty text, fails the number check and is stored as 0.
    const QString text = weld.value(key).toString();
    if (text == QLatin1String("-"))
        return;
    // The range is checked before the multiplication: ten times a huge field
    // would overflow even a 64-bit integer.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // The bounds are the 32-bit limits divided by ten. For example, 214748364 is stored as
    // 2147483640, while 214748365 fails the check and is stored as 0, as is any non-numeric text.
    const bool fits = ok && value >= std::numeric_limits<qint32>::min() / 10
            && value <= std::numeric_limits<qint32>::max() / 10;
    weld.insert(key, fits ? qint32(value * 10) : qint32(0));
}

WelderRecord::WelderRecord()
    : headerKeys(RecordKeys::header()), welderTypes(RecordKeys::welderTypes())
{
}

void WelderRecord::setFile(const QString &text)
{
    // The whole unparsed text is kept under "file".
    welder.insert(QStringLiteral("file"), text);
}

void WelderRecord::parseHeader(const QString &line)
{
    // The raw line is kept under "Header". The named fields follow, and welderType must be set
    // before expandSettings, because the size of config2 depends on it.
    welder.insert(QStringLiteral("Header"), line);
    const QVector<QStringRef> fields = QStringRef(&line).trimmed().split(Tab);
    const int count = qMin(fields.size(), headerKeys.size());
    for (int i = 0; i < count; ++i)
        welder.insert(headerKeys.at(i), fields.at(i).toString().simplified());
    expandSettings(toWord(welder.value(QStringLiteral("config1"))),
                   toWord(welder.value(QStringLiteral("config2"))));
}

void WelderRecord::expandSettings(qint64 word1, qint64 word2)
{
    // config1 always has 13 switches; setting13 decides whether samples come in triples. config2
    // has 10 switches on the first welder type ("BZW") and 7 on the others.
    SettingsRecord settings1(13);
    settings1.parse(word1);
    welder.insert(QStringLiteral("config1"), settings1.settings);

    const bool butt = welder.value(QStringLiteral("welderType")).toString() == welderTypes.first();
    SettingsRecord settings2(butt ? 10 : 7);
    settings2.parse(word2);
    welder.insert(QStringLiteral("config2"), settings2.settings);
}

void WelderRecord::parseWeldLine(const QString &line)
{
    // The index is -1 when the header gave no known welder type, and isWeldLine then rejects every
    // line.
    const int type = welderTypes.indexOf(welder.value(QStringLiteral("welderType")).toString());
    if (!WelderModel::isWeldLine(QStringRef(&line), type))
        return;
    // Drop the map's share of the list first, so that appending does not
    // copy the whole list for every weld.
    const QString key = QStringLiteral("Welds");
    welder.remove(key);
    welds.append(WelderModel::weldMap(line, type));
    welder.insert(key, welds);
}

void WelderRecord::makeFiltrationLists(const QVariantList &weldList)
{
    filtrationLists = WelderModel::filtrationLists(weldList);
    welder.insert(QStringLiteral("filtrationLists"), filtrationLists);
}

namespace WelderModel {

QVariantMap filtrationLists(const QVariantList &welds)
{
    static const QList<QPair<QString, QString>> lists = {
        {QStringLiteral("investorList"), QStringLiteral("investor")},
        {QStringLiteral("contractorList"), QStringLiteral("contractor")},
        {QStringLiteral("operatorList"), QStringLiteral("operatorr")},
        {QStringLiteral("constructionList"), QStringLiteral("construction")}};

    // "All" is the translated first entry of each list. removeDuplicates keeps first occurrences,
    // so investors A, B, A give "All, A, B". A weld without the key adds an empty name, and a name
    // equal to the "All" text is merged into it.
    const QString all = QObject::tr("All");
    QVariantMap result;
    for (const auto &list : lists) {
        QStringList names{all};
        for (const QVariant &weld : welds)
            names.append(weld.toMap().value(list.second).toString());
        names.removeDuplicates();
        result.insert(list.first, names);
    }
    return result;
}

bool isWeldLine(const QStringRef &line, int typeIndex)
{
    // RS is no blank, so the trimmed line has two sections exactly when the
    // line holds an RS.
    return typeIndex >= 0 && typeIndex < RecordKeys::welderTypes().size() && line.contains(Rs);
}

QVariantMap weldMap(const QString &line, int typeIndex)
{
    ButtWeldRecord butt;
    ElectrWeldRecord electr;
    PreInsWeldRecord preIns;
    // Index 0 is the butt layout and 1 the electrofusion layout; any other index, such as those of
    // "ZEVp" and "ZEVx", uses the pre-insulated layout. All three records are built, and only one
    // is used.
    WeldRecord &record = typeIndex == 0 ? static_cast<WeldRecord &>(butt)
                       : typeIndex == 1 ? static_cast<WeldRecord &>(electr)
                                        : static_cast<WeldRecord &>(preIns);
    const QStringRef trimmed = QStringRef(&line).trimmed();
    // Only the part before the first separator is read as fields; a line without a separator is
    // read whole.
    const int rs = trimmed.indexOf(Rs);
    record.parseFields((rs < 0 ? trimmed : trimmed.left(rs)).toString());
    // The samples stay in WeldData; WelderModel::weldMeasurements builds them
    // where a chart needs them.
    record.weld.insert(QStringLiteral("WeldData"), line);
    return record.weld;
}

QVariantMap parseWelderText(const QString &text)
{
    WelderRecord record;
    record.setFile(text);
    // Lines are split on LF only. A CR left at a line's end stays in "Header", but the field
    // parsing trims it away. Empty lines are skipped, and the header is only ever the first line.
    const QStringList lines = text.trimmed().split(Lf);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        if (i == 0)
            record.parseHeader(line);
        else
            record.parseWeldLine(line);
    }
    // Without any weld, "Welds" is absent, toList gives an empty list, and each filter list holds
    // only "All".
    record.makeFiltrationLists(record.welder.value(QStringLiteral("Welds")).toList());
    return record.welder;
}

QString welderMapName(const QVariantMap &welder)
{
    // Missing values give empty parts; a map with none of the three keys yields "__".
    return welder.value(QStringLiteral("machineType")).toString() + u'_'
            + welder.value(QStringLiteral("machineNr")).toString() + u'_'
            + welder.value(QStringLiteral("configNr")).toString();
}

QString pipeKey(const QString &welderType)
{
    if (welderType == QLatin1String("BZW"))
        return QStringLiteral("SDR");
    if (welderType == QLatin1String("ZEVe"))
        return QStringLiteral("fitType");
    return QString();
}

void addWelderToList(QVariantList &welderList, const QString &text, bool isFirstLoad)
{
    const QVariantMap welder = parseWelderText(text);
    // On the first load every text is appended unchecked, so repeated machines stay. Later loads
    // remove only the first entry whose map name equals the name taken from the text, and the new
    // entry then goes to the end.
    if (!isFirstLoad) {
        const QString name = WelderText::welderName(text);
        for (int i = 0; i < welderList.size(); ++i) {
            if (welderMapName(welderList.at(i).toMap()) == name) {
                welderList.removeAt(i);
                break;
            }
        }
    }
    welderList.append(welder);
}

bool usesTriples(const QVariantMap &welder)
{
    const QVariantMap config1 = welder.value(QStringLiteral("config1")).toMap();
    // A missing config1 or setting13 reads as 0, which means pairs.
    return config1.value(QStringLiteral("setting13")).toString().toInt() != 0;
}

QVariantList weldMeasurements(const QString &weldData, bool triples)
{
    // The samples are the section between the first and second separator; any later sections are
    // ignored.
    const QVector<QStringRef> sections = QStringRef(&weldData).trimmed().split(Rs);
    if (sections.size() < 2)
        return {};
    ButtWeldRecord record; // the sample layout is the same for every weld layout
    record.parseMeasurements(sections.at(1).toString(), triples);
    return record.measurements;
}

QVariantList weldMeasurements(const QVariantMap &welder, const QVariantMap &weld)
{
    return weldMeasurements(weld.value(QStringLiteral("WeldData")).toString(), usesTriples(welder));
}

} // namespace WelderModel
