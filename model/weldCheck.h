#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <array>
#include <limits>
#include <string>
#include <string_view>

// The weld check: every weld judged from its own record, against the
// required values the record carries and against the welding guideline of
// a profile (model/checkProfiles.h), as a list of findings. It stands beside
// the machine's own verdict (the result code) and never replaces it.
//
// Pure: a weld comes in as its fields and samples, the profile and the time
// of the check as values; nothing here reads a file, a setting or a clock.
// The findings of a whole machine, with the checks across its welds, are
// model/machineCheck.h; the pressure curve's phases model/weldCurve.h.
namespace WeldCheck {

class Profile;

// How bad a finding is. Ordered: a weld's worst finding is the largest.
enum class Severity : quint8 {
    None,     // no finding
    Unknown,  // cannot judge: a value is missing or cannot be read
    Advisory, // outside the advisory limit, or a required value outside the guideline
    Critical, // outside the critical limit
};

// "none", "unknown", "advisory", "critical"; the inverse gives false for
// another text.
const char *severityName(Severity severity);
bool severityFromName(const QString &name, Severity &severity);
// The severity as the pages write it, translated (context "WeldCheck").
QString severityText(Severity severity);

// The checks. Their ids (checkId) are stable: scripts and saved filters
// name them.
enum class Check : quint8 {
    // butt fusion, the record's own values
    WallThickness,
    HeaterTemperature,
    AlignPressure,
    CoolPressure,
    RequiredPressures,
    HeatUpTime,
    ChangeoverTime,
    JoinTime,
    CoolTime, // also electrofusion and pre-insulated
    Ambient,  // also electrofusion and pre-insulated
    // butt fusion, the machine's required values against the guideline
    RequiredHeater,
    UnitPressure,
    HeatSoakPressure,
    RequiredHeatUpTime,
    RequiredChangeoverTime,
    RequiredJoinTime,
    RequiredCoolTime,
    // butt fusion, the record against its own pressure curve
    Curve,
    CurveAlignPressure,
    CurveHeatSoakPressure,
    CurveHeatUpTime,
    CurveChangeoverTime,
    CurveJoinTime,
    CurveCoolPressure,
    CurveCoolTime,
    // electrofusion
    TimeCorrection,
    Barcode,
    BarcodeDiameter,
    BarcodeVoltage,
    BarcodeTime,
    // pre-insulated
    TotalTime,
    Resistance,
    HandMode,
    // across a machine's welds
    NumberGap,
    DuplicateNumber,
    DateOrder,
    FutureDate,
    CylinderArea,
    Count
};

// "wallThickness", "heaterTemperature", ...; the inverse gives false for
// an unknown id.
const char *checkId(Check check);
bool checkFromId(const QString &id, Check &check);

// One finding of the check.
struct Finding {
    Check check = Check::Count;
    Severity severity = Severity::None;
    // The welds a finding across a machine's welds names (their places in
    // the machine's weld list); empty for a finding of one weld's record.
    QVector<int> welds;
    // The measured value in `unit`, NaN when there is none.
    double value = std::numeric_limits<double>::quiet_NaN();
    // The value as the record wrote it when it is no number (a text that
    // cannot be read, a barcode), else empty.
    QString written;
    // The limit that was crossed, in `unit`: the values allowed lie from
    // `low` to `high`; NaN on a side that is open. Both NaN: no limit (a
    // finding that cannot judge).
    double low = std::numeric_limits<double>::quiet_NaN();
    double high = std::numeric_limits<double>::quiet_NaN();
    const char *unit = ""; // "°C", "bar", "N/mm²", "s", "min", "mm", "mm²", "V", "mΩ", ""
    // The rule in words: an English source text of the catalogue context
    // "WeldCheck" with %1, %2, ... taken from `arguments` (numbers and
    // record keys, the same in every language).
    const char *rule = nullptr;
    QStringList arguments;
    // Where the limit comes from: the profile's table or figure and its
    // edition, or the record itself (empty: the weld's own required value).
    QString source;

    bool hasValue() const { return value == value; }
    bool hasLimit() const { return low == low || high == high; }
};

// The rule of a finding in words, translated or in English.
QString ruleText(const Finding &finding, bool translated);
// The value as the pages write it: the number (at most three decimals, a
// "." for the decimal point), else the text as written; empty for none.
QString valueText(const Finding &finding);
// The limit as the pages write it: "≤ 6", "≥ 19", "210 … 230"; empty for none.
QString limitText(const Finding &finding);
// Where the limit comes from as the pages write it: the profile's source,
// or "Required value of the record" for the record's own, "The machine's
// stored welds" for the numbering and the dates (translated); empty for a
// finding that cannot judge.
QString sourceText(const Finding &finding, bool translated);
// A number as the findings write it ("3.1", "19", "0.207").
QString numberText(double value);

// The worst severity of the findings, None for none.
Severity worstOf(const QVector<Finding> &findings);

// One weld as the check reads it: the fields of its first section by the
// positions of its layout (RecordKeys), its samples, and what the
// machine's header says about them.
struct Weld {
    // An index into RecordKeys::welderTypes(): 0 butt fusion, 1
    // electrofusion, 2 and 3 pre-insulated; -1 for no known layout.
    int type = -1;
    // UTF-8, each as the line holds it (blanks around are allowed); a field
    // the line lacks is empty.
    std::array<std::string_view, 47> fields{};
    // The second section: the samples' values, TAB-separated (up to an RS,
    // when one follows).
    std::string_view samples;
    int valuesPerSample = 2; // 3 when the machine writes triples
    int timeMultip = 1;      // the header's time multiplier

    std::string_view field(int index) const
    {
        return index >= 0 && size_t(index) < fields.size() ? fields[size_t(index)] : std::string_view();
    }

    // A weld line (as the text holds it) of a machine of that type index;
    // `storage` keeps its bytes as long as the weld is read.
    static Weld fromLine(const QString &line, int type, bool triples, int timeMultip, std::string &storage);
    // A weld map: its "WeldData" line when it has one, else its values by
    // their keys and its "Measurements".
    static Weld fromWeldMap(const QVariantMap &weld, int type, bool triples, int timeMultip,
                            std::string &storage);
    // The fields and samples of a line's UTF-8 bytes (as Machine's weld
    // sections give them).
    // Only the first `fields` fields are split (the others stay empty):
    // checkFields(type) is what the check reads.
    static Weld fromSections(std::string_view first, std::string_view second, int type, bool triples,
                             int timeMultip, int fields = 47);
    // How many leading fields of a layout the check reads.
    static int checkFields(int type);
};

// What a weld's profile choice reads of it: the pipe's material (butt
// fusion; empty for the other layouts) and the construction site.
QString materialOf(const Weld &weld);
QString siteOf(const Weld &weld);

// The findings of one weld under a profile, in the order of Check. The
// required values of the record are always checked, with the profile's
// tolerances; a guideline profile adds its requirements. A value that is
// missing or cannot be read makes the checks that need it Unknown, with
// the reason; a value exactly at its limit passes.
QVector<Finding> checkWeld(const Weld &weld, const Profile &profile);

} // namespace WeldCheck
