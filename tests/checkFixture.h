#pragma once

// Hand-made weld records for the weld check's tests: a weld of each layout
// that meets every limit, changed a value or two at a time.

#include "device/welderText.h"
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace CheckFixture {

inline const QString Rs = QString(QChar(WelderText::RecordSeparator));

// A butt weld that meets every limit of the PE guideline: d 90, SDR 17,
// e 5.3, 21 °C, pressures above a drag of 6.4 bar.
inline QVariantMap buttWeld()
{
    return {{"nr", "7"},           {"date", "2024-05-06"},   {"time", "08:10"},       {"investor", "I"},
            {"contractor", "C"},   {"operatorr", "O"},       {"construction", "S"},   {"material", "PE-100"},
            {"diameter", "90"},    {"SDR", "17.0"},          {"calcWall", "5.3"},     {"angle", "0°00'"},
            {"temp", "+21"},       {"ruller", "0"},          {"unitP", "0.15"},       {"dragP", "6.4"},
            {"reqHeatPlateT", "220"}, {"heatPlateT", "220"}, {"millP", "0.1"},        {"reqAlignP", "3.1"},
            {"alignP", "3.1"},     {"alignTime", "21"},      {"heatUpP", "-0.1"},     {"reqHeatUpTime", "53"},
            {"heatUpTime", "53"},  {"maxChangeoverTime", "5"}, {"changeoverTime", "5"}, {"maxJoinTime", "5"},
            {"joinTime", "3"},     {"reqCoolP", "3.1"},      {"coolP", "3.1"},        {"reqCoolTime", "8:01"},
            {"coolTime", "8:01"},  {"weldConf", "0"},        {"errorNr", "0"},        {"GPSLat", "0"},
            {"GPSLatType", "M"},   {"GPSLong", "M"},         {"GPSLongType", "M"},    {"posOpen", "0"},
            {"posClose", "0"},     {"posPrePlan", "0"},      {"posPostPlan", "0"},    {"posClosePostPlan", "0"},
            {"posPreSpout", "0"},  {"posPostSpout", "0"},    {"posCoolEnd", "0"}};
}

// An electrofusion weld: a 110 mm fitting of 40 V and 114 s by its barcode.
inline QVariantMap electroWeld()
{
    return {{"nr", "3"},         {"date", "2024-05-06"}, {"time", "08:10"}, {"construction", "S"},
            {"fitProducer", "GF"}, {"fitType", "Mufa"},  {"diameter", "110"}, {"fitResist", "0.86"},
            {"voltage", "39.5"}, {"temp", "+21"},        {"setTime", "114"}, {"corTime", "113"},
            {"errorNr", "O.K."}, {"barcode", "123456781104012345114123"}, {"reqCoolTime", "16"},
            {"coolTime", "16"},  {"GPSLat", "0"},        {"GPSLatType", "M"}, {"GPSLong", "M"},
            {"GPSLongType", "M"}};
}

// A pre-insulated weld: 135 mΩ measured at 1 °C is 151 mΩ at 20 °C with TWR 570.
inline QVariantMap preInsWeld()
{
    return {{"nr", "2"},          {"date", "2024-05-06"}, {"time", "08:10"},   {"construction", "S"},
            {"docNr", "1/2"},     {"program", "P2"},      {"diameter", "250"}, {"measResist", "135"},
            {"corResist", "151"}, {"current", "75"},      {"voltage", "22.5"}, {"temp", "+1"},
            {"phase1Time", "500"}, {"totalTime", "700"},  {"errorNr", "O.K."}, {"reqCoolTime", "20"},
            {"coolTime", "20"},   {"GPSLat", "0"},        {"GPSLatType", "M"}, {"GPSLong", "M"},
            {"GPSLongType", "M"}, {"TWR", "570"}};
}

inline const QStringList &layout(int type)
{
    return type == 0 ? RecordKeys::buttWeld() : type == 1 ? RecordKeys::electrWeld() : RecordKeys::preInsWeld();
}

inline QString line(int type, const QVariantMap &values, const QString &samples = QString())
{
    QStringList fields;
    for (const QString &key : layout(type))
        fields.append(values.value(key).toString());
    return fields.join(u'\t') + Rs + samples + u'\t';
}

inline QVariantMap with(QVariantMap base, const QVariantMap &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull())
            base.remove(it.key());
        else
            base.insert(it.key(), it.value());
    }
    return base;
}

// The changes that make the butt weld one of those an inspector found
// marked "Weld correct" by their machine: 7 a heating plate of 260 °C, 8 a
// changeover of 12 s and a joining of 15 s against 6 s each, 9 a cooling
// pressure of 9.9 bar against 3.1, cooling of 2 min against 19, heating-up
// of 5 s against 150.
inline QVariantMap issueWeld(int nr)
{
    switch (nr) {
    case 7: return {{"reqHeatPlateT", "220"}, {"heatPlateT", "260"}};
    case 8:
        // (A 119 × 7 pipe: the machine's 682 mm² cylinder reads 5.4 bar for 0.15 N/mm².)
        return {{"calcWall", "7"},         {"diameter", "119"},     {"maxJoinTime", "6"},   {"joinTime", "15"},
                {"maxChangeoverTime", "6"}, {"changeoverTime", "12"}, {"reqHeatUpTime", "70"}, {"heatUpTime", "70"},
                {"reqAlignP", "5.4"},      {"alignP", "5.4"},        {"reqCoolP", "5.4"},    {"coolP", "5.4"}};
    case 9:
        return {{"reqCoolP", "3.1"},       {"coolP", "9.9"},     {"reqCoolTime", "19"},
                {"coolTime", "2"},         {"reqHeatUpTime", "150"}, {"heatUpTime", "5"}};
    default: return {};
    }
}

} // namespace CheckFixture
