#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Record classes that turn one welder text into the welder map the
// interface and the reports read. Plain value classes; every value is an
// implicitly shared Qt container.

// The keys of the records, in the order of the text's fields.
namespace RecordKeys {
const QStringList &header();
const QStringList &buttWeld();
const QStringList &electrWeld();
const QStringList &preInsWeld();
const QStringList &measurement();
const QStringList &welderTypes();
} // namespace RecordKeys

// One configuration word as a map of N on/off switches "setting1".."settingN".
class SettingsRecord
{
public:
    explicit SettingsRecord(int switchCount);
    void parse(qint64 word);

    QVariantMap settings;
    QStringList keys;
};

// One measurement sample: two or three values.
class MeasurementRecord
{
public:
    MeasurementRecord();
    void setPair(const QString &a, const QString &b);
    void setTriple(const QString &a, const QString &b, const QString &c);

    QVariantMap sample;
    QStringList keys;
};

// The common part of the three weld layouts.
class WeldRecord
{
public:
    virtual ~WeldRecord() = default;
    virtual void parseFields(const QString &section);
    void parseMeasurements(const QString &section, bool triples);

    QVariantMap weld;
    QVariantList measurements;
    QStringList keys;

protected:
    explicit WeldRecord(const QStringList &layoutKeys);
};

class ButtWeldRecord : public WeldRecord
{
public:
    ButtWeldRecord();
};

class ElectrWeldRecord : public WeldRecord
{
public:
    ElectrWeldRecord();
};

class PreInsWeldRecord : public WeldRecord
{
public:
    PreInsWeldRecord();
    void parseFields(const QString &section) override;
};

// One machine while its text is parsed; `welder` is the finished welder map.
class WelderRecord
{
public:
    WelderRecord();
    void setFile(const QString &text);
    void parseHeader(const QString &line);
    void expandSettings(qint64 word1, qint64 word2);
    void parseWeldLine(const QString &line);
    void makeFiltrationLists(const QVariantList &weldList);

    QVariantMap welder;
    QVariantList welds;
    QVariantMap filtrationLists;
    QStringList headerKeys;
    QStringList welderTypes;
};

namespace WelderModel {

// The filter lists of a machine's welds: "investorList", "contractorList",
// "operatorList" and "constructionList", each "All" then every name once,
// in weld order.
QVariantMap filtrationLists(const QVariantList &welds);

// Whether a weld line of a machine of the given type (an index into
// RecordKeys::welderTypes(), -1 for an unknown code) becomes a weld: it
// needs a second section. Other lines are dropped.
bool isWeldLine(const QStringRef &line, int typeIndex);

// The weld map of one weld line (the line as the text holds it, untrimmed).
QVariantMap weldMap(const QString &line, int typeIndex);

// The welder map of a text that passed validation.
QVariantMap parseWelderText(const QString &text);

// Puts the machine of `text` into `welderList`: after the first load an
// entry of the same machine is removed first, and the new one is appended.
void addWelderToList(QVariantList &welderList, const QString &text, bool isFirstLoad);

// The name of a welder map: machineType_machineNr_configNr.
QString welderMapName(const QVariantMap &welder);

// The weld key that names what a weld joined, beside its diameter: the
// pipe's SDR on a butt welder ("BZW"), the fitting's type on an
// electrofusion welder ("ZEVe"); empty for the pre-insulated joints, whose
// records name neither.
QString pipeKey(const QString &welderType);

// Whether a machine's samples come in triples ("setting13" of config1).
bool usesTriples(const QVariantMap &welder);

// The sample maps of one weld, built from its raw weld line. The weld maps
// in the welder list do not keep their samples; charts build them here.
QVariantList weldMeasurements(const QString &weldData, bool triples);
QVariantList weldMeasurements(const QVariantMap &welder, const QVariantMap &weld);

} // namespace WelderModel
