// The weld check of single welds: hand-made weld lines of every type against
// the findings each check id must give (limits at, just inside and just
// outside; the guideline's interpolation and ambient bands; PE against PP;
// values that cannot be read), the issue's welds 7, 8 and 9, and the
// pressure curve's phases on curves of known phases.

#include "checkFixture.h"
#include "model/checkProfiles.h"
#include "model/machine.h"
#include "model/machineCheck.h"
#include "model/records.h"
#include "model/weldCheck.h"
#include "model/weldCurve.h"
#include "welderTextGenerator.h"

#include <QtTest>

using namespace WeldCheck;
using namespace CheckFixture;

// The "curve" column of curveAgainstRecord_data holds a std::vector<double>, which QTest can only
// carry and QFETCH once it is a declared metatype.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Parses one weld line of the given type and judges it. An empty profile picks the built-in
// profile for the weld's material; otherwise the name is looked up with find, which accepts an id
// or a full name. If no profile is found the result is empty.
QVector<Finding> check(int type, const QString &weldLine, const QString &profile = QString(), int timeMultip = 1)
{
    std::string storage;
    // The storage buffer handed to fromLine lives until checkWeld has returned.
    const Weld weld = Weld::fromLine(weldLine, type, false, timeMultip, storage);
    const ProfileSet &set = ProfileSet::builtIn();
    const Profile *chosen = profile.isEmpty() ? &set.forMaterial(materialOf(weld)) : set.find(profile);
    return chosen ? checkWeld(weld, *chosen) : QVector<Finding>();
}

// "id:severity" of each finding, the curve's own left out unless asked.
QStringList summary(const QVector<Finding> &findings, bool withCurve = false)
{
    // The ids keep the order in which checkWeld reports them, so each row's expected list must
    // follow that order too. Every curve check id starts with "curve" (curve, curveCoolTime, …),
    // which is how they are dropped.
    QStringList list;
    for (const Finding &finding : findings) {
        const QString id = QString::fromLatin1(checkId(finding.check));
        if (!withCurve && id.startsWith(QLatin1String("curve")))
            continue;
        list.append(id + u':' + QString::fromLatin1(severityName(finding.severity)));
    }
    return list;
}

// Returns the first finding of that check, or nullptr. The pointer points into the vector, so
// callers keep the findings in a named local while they use it.
const Finding *findingOf(const QVector<Finding> &findings, Check check)
{
    for (const Finding &finding : findings) {
        if (finding.check == check)
            return &finding;
    }
    return nullptr;
}

// A gauge curve of known phases (counts of samples): the alignment plateau
// at drag + align, the heat soak at drag + soak, the gap at 0, a linear
// build-up to drag + cool, the cooling there, then the pressure let off.
std::vector<double> phases(double drag, double align, double soak, double cool, int a, int h, int g, int b, int c,
                       int off)
{
    // One sample at half the drag comes before the plateau, so the alignment phase starts at index
    // 1. The total length is 1 + a + h + g + b + c + off.
    std::vector<double> p;
    p.push_back(0.5 * drag); // on the way up
    for (int i = 0; i < a; ++i)
        p.push_back(drag + align);
    for (int i = 0; i < h; ++i)
        p.push_back(drag + soak);
    for (int i = 0; i < g; ++i)
        p.push_back(0);
    // The ramp starts at i = 1, so its first sample is already above zero and its last equals drag
    // + cool. For b = 2, drag 6.4, cool 3.1 it gives 4.75, then 9.5.
    for (int i = 1; i <= b; ++i)
        p.push_back((drag + cool) * i / b);
    for (int i = 0; i < c; ++i)
        p.push_back(drag + cool);
    for (int i = 0; i < off; ++i)
        p.push_back(0);
    return p;
}

QString samplesOf(const std::vector<double> &pressures)
{
    QStringList values;
    // Each pressure gets two decimals and is paired with a fixed second value "221", so the
    // tab-joined text holds one pair per sample; only the first value of each pair is the
    // pressure.
    for (const double p : pressures)
        values << QString::number(p, 'f', 2) << QStringLiteral("221");
    return values.join(u'\t');
}

} // namespace

// Each slot has a _data companion where it is table-driven. The helpers above build lines from the
// CheckFixture defaults and turn findings into comparable strings.
class TstWeldCheck : public QObject
{
    Q_OBJECT

private slots:
    void buttWelds_data();
    void buttWelds();
    void issueWelds();
    void electroWelds_data();
    void electroWelds();
    void preInsulatedWelds_data();
    void preInsulatedWelds();
    void findingsCarryValueLimitRuleAndSource();
    void guidelineTables();
    void profileFiles();
    void curvePhases();
    void curveAgainstRecord_data();
    void curveAgainstRecord();
    void curveChart();
    void acrossMachineWelds();
    void machineCheckKeptPerSetup();
    void generatedMachinesConform_data();
    void generatedMachinesConform();
    void generatedDeviationsAndGaps();
};

// Every butt check, each limit at, just inside and just outside. The
// curve's own checks are left out here (these lines carry no samples).
void TstWeldCheck::buttWelds_data()
{
    // "changes" overrides fields of the buttWeld() fixture. An empty "profile" means judging by
    // material. "expected" is the ordered summary() without the curve findings.
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("expected");
    // The profile comes last with a default, so most rows are judged by material.
    const auto row = [](const char *name, const QVariantMap &changes, const QStringList &expected,
                        const QString &profile = QString()) {
        QTest::newRow(name) << changes << profile << expected;
    };
    row("meets every limit", {}, {});
    row("meets every limit, required values only", {}, {}, "required");

    // Wall: 90 / 17 = 5.294 mm, ±(0.1 + 3 %) = ±0.259.
    row("wall just inside", {{"calcWall", "5.55"}}, {"requiredHeatUpTime:advisory"});
    row("wall beyond", {{"calcWall", "5.56"}}, {"wallThickness:advisory", "requiredHeatUpTime:advisory"});
    row("wall beyond, required values only", {{"calcWall", "5.56"}}, {"wallThickness:advisory"}, "required");

    // Heater: ±5 °C advisory, ±10 °C critical around the required 220 °C.
    row("heater at advisory limit", {{"heatPlateT", "225"}}, {});
    row("heater just inside", {{"heatPlateT", "224.9"}}, {});
    row("heater just beyond advisory", {{"heatPlateT", "225.1"}}, {"heaterTemperature:advisory"});
    row("heater at critical limit", {{"heatPlateT", "210"}}, {"heaterTemperature:advisory"});
    row("heater just beyond critical", {{"heatPlateT", "209.9"}}, {"heaterTemperature:critical"});
    row("required heater above the guideline", {{"reqHeatPlateT", "221"}, {"heatPlateT", "221"}},
        {"requiredHeater:advisory"});
    row("required heater, required values only", {{"reqHeatPlateT", "240"}, {"heatPlateT", "240"}}, {}, "required");

    // Pressures: ±0.01 N/mm² at 0.15 N/mm² is ±0.2 bar of 3.0 bar; ±0.4 critical.
    const QVariantMap three{{"reqAlignP", "3.0"}, {"reqCoolP", "3.0"}, {"alignP", "3.0"}, {"coolP", "3.0"}};
    row("align at advisory limit", with(three, {{"alignP", "3.2"}}), {});
    row("align just beyond", with(three, {{"alignP", "3.21"}}), {"alignPressure:advisory"});
    row("align at critical limit", with(three, {{"alignP", "2.6"}}), {"alignPressure:advisory"});
    row("align just beyond critical", with(three, {{"alignP", "2.59"}}), {"alignPressure:critical"});
    // "3,41" is read with a decimal comma as 3.41. That is 0.41 above 3.0, past the 0.4 critical
    // band.
    row("cool with a decimal comma", with(three, {{"coolP", "3,41"}}), {"coolPressure:critical"});
    row("required pressures differ", with(three, {{"reqCoolP", "3.3"}, {"coolP", "3.3"}}),
        {"requiredPressures:advisory"});
    row("heat soak near drag at the limit", with(three, {{"heatUpP", "-0.4"}}), {});
    // The rows show a 0.4 bound: −0.4 passes and 0.41 is flagged.
    row("heat soak above drag", with(three, {{"heatUpP", "0.41"}}), {"heatSoakPressure:advisory"});
    row("unit pressure beyond the guideline", {{"unitP", "0.17"}}, {"unitPressure:advisory"});

    // Times: heat-up at least the required 53 s and at most 10 % longer;
    // changeover and build-up at most their maximum; cooling at least 8:01.
    row("heat-up just short", {{"heatUpTime", "52"}}, {"heatUpTime:critical"});
    // The upper end is 53 × 1.1 = 58.3, inclusive. 59 goes past it and is advisory; a short time
    // is critical.
    row("heat-up at 10 % longer", {{"heatUpTime", "58.3"}}, {});
    row("heat-up beyond 10 % longer", {{"heatUpTime", "59"}}, {"heatUpTime:advisory"});
    // m:ss is accepted: "0:53" reads as 53 s.
    row("heat-up as m:ss", {{"heatUpTime", "0:53"}}, {});
    row("changeover at its maximum", {{"changeoverTime", "5"}}, {});
    row("changeover beyond", {{"changeoverTime", "6"}}, {"changeoverTime:critical"});
    row("build-up beyond", {{"joinTime", "5.5"}}, {"joinTime:critical"});
    // Cooling is in minutes: 8.0167 ≈ 8 + 1/60, that is 8:01. "8:00" as m:ss falls a second short,
    // and "8,5" is 8.5 min with a decimal comma.
    row("cooling a little longer", {{"coolTime", "8.0167"}}, {});
    row("cooling just short", {{"coolTime", "8:00"}}, {"coolTime:critical"});
    row("cooling longer, decimal comma", {{"coolTime", "8,5"}}, {});

    // The ambient working range +5 … +45 °C.
    row("ambient at the lower end", {{"temp", "5"}, {"reqCoolTime", "6"}, {"coolTime", "6"}}, {});
    // The range is inclusive and "+45" with a sign is read. Leaving it gives only an advisory.
    row("ambient below", {{"temp", "4"}}, {"ambient:advisory"});
    row("ambient at the upper end", {{"temp", "+45"}}, {});
    row("ambient above", {{"temp", "+46"}}, {"ambient:advisory"});

    // The machine's required values against the guideline at e 5.3 mm:
    // heat soak 53 s, changeover 5.32 s, build-up 5.32 s, cooling 5.8 min at 21 °C.
    row("required heat soak short", {{"reqHeatUpTime", "52"}, {"heatUpTime", "52"}}, {"requiredHeatUpTime:advisory"});
    row("required heat soak 10 % longer", {{"reqHeatUpTime", "58.3"}, {"heatUpTime", "58.3"}}, {});
    row("required changeover above", {{"maxChangeoverTime", "6"}}, {"requiredChangeoverTime:advisory"});
    row("required build-up above", {{"maxJoinTime", "6"}}, {"requiredJoinTime:advisory"});
    row("required cooling at the guideline", {{"reqCoolTime", "5.8"}, {"coolTime", "5.8"}}, {});
    row("required cooling short", {{"reqCoolTime", "5.7"}, {"coolTime", "5.7"}}, {"requiredCoolTime:advisory"});

    // PP: 0.10 N/mm², heat soak 69.8 s, changeover 5.6 s, cooling 9.6 min at e 6.
    const QVariantMap pp{{"material", "PP-H"}, {"diameter", "102"}, {"calcWall", "6"}, {"unitP", "0.10"},
                         {"reqHeatUpTime", "70"}, {"heatUpTime", "70"}, {"reqCoolTime", "9.6"}, {"coolTime", "9.6"}};
    row("PP meets every limit", pp, {});
    // Naming a profile overrides the material: judged by the other guideline, PP and PE both fail
    // on unit pressure and heat soak.
    row("PP judged as PE", pp, {"unitPressure:advisory", "requiredHeatUpTime:advisory"}, "dvs2207-1");
    row("PE judged as PP", {}, {"unitPressure:advisory", "requiredHeatUpTime:advisory"}, "dvs2207-11");
    // A wall of 55 mm lies beyond the PP table, where lookups give NaN, so all four required-time
    // checks become unknown.
    row("PP wall beyond the table", with(pp, {{"diameter", "935"}, {"calcWall", "55"}}),
        {"requiredHeatUpTime:unknown", "requiredChangeoverTime:unknown", "requiredJoinTime:unknown",
         "requiredCoolTime:unknown"});
    // PVDF has no guideline and falls back to "Required values", which raises nothing here.
    row("no guideline for the material", {{"material", "PVDF"}}, {});

    // Values that cannot be read: each check that needs one cannot judge.
    row("heater no number", {{"heatPlateT", "abc"}}, {"heaterTemperature:unknown"});
    // "8:75" has more than 59 seconds and is not read as m:ss.
    row("cooling time no number", {{"coolTime", "8:75"}}, {"coolTime:unknown"});
    // The cooling band depends on the ambient, so without it both ambient and requiredCoolTime
    // cannot judge.
    row("ambient missing", {{"temp", ""}}, {"ambient:unknown", "requiredCoolTime:unknown"});
    // The pressure tolerances are scaled from the unit pressure, so a zero makes every pressure
    // check unknown, while the unit pressure itself is flagged as off the guideline.
    row("unit pressure zero", {{"unitP", "0"}},
        {"alignPressure:unknown", "coolPressure:unknown", "requiredPressures:unknown", "unitPressure:advisory",
         "heatSoakPressure:unknown"});
    // With SDR 0 the wall (diameter / SDR) cannot be worked out.
    row("SDR zero", {{"SDR", "0"}}, {"wallThickness:unknown"});
    // Only the first 31 layout fields are written, so the cooling time and everything after it are
    // missing.
    row("line cut short", {{"cut", 31}}, {"coolTime:unknown", "requiredCoolTime:unknown"});
}

void TstWeldCheck::buttWelds()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QString, profile);
    QFETCH(QStringList, expected);
    const QVariantMap values = with(buttWeld(), changes);
    QString text = line(0, values);
    // For "cut" the line is rebuilt from just the first n layout fields, tab-joined and closed
    // with Rs like a full line.
    if (values.contains("cut")) { // a line that ends after so many fields
        QStringList fields;
        for (const QString &key : layout(0).mid(0, values.value("cut").toInt()))
            fields.append(values.value(key).toString());
        text = fields.join(u'\t') + Rs;
    }
    const QVector<Finding> findings = check(0, text, profile);
    QCOMPARE(summary(findings), expected);
    // Every butt row also checks that a Curve finding exists, and QVERIFY guards the dereference
    // on the next line.
    QVERIFY(findingOf(findings, Check::Curve)); // no samples: the curve cannot be judged
    QCOMPARE(findingOf(findings, Check::Curve)->severity, Severity::Unknown);
}

// The welds an inspector found marked "Weld correct" by the machine.
void TstWeldCheck::issueWelds()
{
    // Collects only the critical findings' ids, in report order, for one of the fixture's issue
    // welds.
    const auto critical = [](const QVariantMap &changes) {
        QStringList ids;
        for (const Finding &f : check(0, line(0, with(buttWeld(), changes)))) {
            if (f.severity == Severity::Critical)
                ids.append(QString::fromLatin1(checkId(f.check)));
        }
        return ids;
    };
    QCOMPARE(critical(issueWeld(7)), QStringList{"heaterTemperature"});
    QCOMPARE(critical(issueWeld(8)), QStringList({"changeoverTime", "joinTime"}));
    QCOMPARE(critical(issueWeld(9)), QStringList({"coolPressure", "heatUpTime", "coolTime"}));
}

void TstWeldCheck::electroWelds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QStringList>("expected");
    const auto row = [](const char *name, const QVariantMap &changes, const QStringList &expected) {
        // Every row is type 1, judged against the electroWeld() fixture.
        QTest::newRow(name) << 1 << changes << expected;
    };
    row("meets every limit", {}, {});
    row("cooling just short", {{"coolTime", "15:59"}}, {"coolTime:critical"});
    // The corrected time is changed along with the ambient, so that at −10 °C or +41 °C only the
    // ambient itself is flagged.
    row("ambient at -10", {{"temp", "-10"}, {"corTime", "124"}}, {});
    row("ambient below -10", {{"temp", "-11"}, {"corTime", "124"}}, {"ambient:advisory"});
    row("ambient above 40", {{"temp", "+41"}, {"corTime", "110"}}, {"ambient:advisory"});
    // At 21 °C the corrected time lies within 110.01 … 116.28 s of the set 114 s.
    row("time correction at its limit", {{"corTime", "116.28"}}, {});
    row("time correction beyond", {{"corTime", "117"}}, {"timeCorrection:advisory"});
    // At 0 °C the corrected time should lie above the set 114 s; 110 falls below it and is
    // advisory.
    row("time corrected the wrong way", {{"temp", "0"}, {"corTime", "110"}}, {"timeCorrection:advisory"});
    row("barcode format not known", {{"barcode", "220125161"}}, {"barcode:unknown"});
    row("barcode missing", {{"barcode", ""}}, {"barcode:unknown"});
    // The barcode is well formed but encodes another diameter than the weld's.
    row("barcode of another diameter", {{"barcode", "123456781254012345114123"}}, {"barcodeDiameter:advisory"});
    row("barcode voltage beyond advisory", {{"voltage", "38.9"}}, {"barcodeVoltage:advisory"});
    row("barcode voltage beyond critical", {{"voltage", "37.9"}}, {"barcodeVoltage:critical"});
    row("barcode time beyond", {{"setTime", "117"}, {"corTime", "116"}}, {"barcodeTime:critical"});
    // The set time feeds both the correction and the barcode time check, so both become unknown.
    row("set time no number", {{"setTime", "x"}}, {"timeCorrection:unknown", "barcodeTime:unknown"});
}

void TstWeldCheck::electroWelds()
{
    QFETCH(int, type);
    QFETCH(QVariantMap, changes);
    QFETCH(QStringList, expected);
    QCOMPARE(summary(check(type, line(type, with(electroWeld(), changes)))), expected);
}

void TstWeldCheck::preInsulatedWelds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QStringList>("expected");
    // The same rows run for types 2 and 3. addRow puts ZEVp or ZEVx in front of each name to keep
    // the row names unique.
    for (const int type : {2, 3}) {
        const auto row = [type](const char *name, const QVariantMap &changes, const QStringList &expected) {
            QTest::addRow("%s %s", type == 2 ? "ZEVp" : "ZEVx", name) << type << changes << expected;
        };
        row("meets every limit", {}, {});
        row("cooling short", {{"coolTime", "19"}}, {"coolTime:critical"});
        row("total time at phase 1", {{"totalTime", "500"}}, {});
        row("total time short of phase 1", {{"totalTime", "499"}}, {"totalTime:critical"});
        // 151.4 mΩ expected, ±(3 % + 1 mΩ) = ±5.54.
        row("resistance at the edge", {{"corResist", "156.9"}}, {});
        row("resistance beyond", {{"corResist", "157"}}, {"resistance:advisory"});
        // In hand mode ("-") the resistance cannot be judged, and the mode itself is flagged.
        row("hand mode", {{"TWR", "-"}}, {"resistance:unknown", "handMode:advisory"});
        row("ambient above", {{"temp", "+41"}, {"corResist", "121"}}, {"ambient:advisory"});
    }
}

void TstWeldCheck::preInsulatedWelds()
{
    QFETCH(int, type);
    QFETCH(QVariantMap, changes);
    QFETCH(QStringList, expected);
    // The line is always laid out as type 2; only the type handed to check differs between the
    // ZEVp and ZEVx rows.
    QCOMPARE(summary(check(type, line(2, with(preInsWeld(), changes)))), expected);
}

void TstWeldCheck::findingsCarryValueLimitRuleAndSource()
{
    const QVector<Finding> heater = check(0, line(0, with(buttWeld(), {{"heatPlateT", "260"}})));
    const Finding *f = findingOf(heater, Check::HeaterTemperature);
    QVERIFY(f);
    QCOMPARE(valueText(*f), QStringLiteral("260"));
    // The limit shown is the critical band, 220 ± 10.
    QCOMPARE(limitText(*f), QStringLiteral("210 … 230"));
    QCOMPARE(QString::fromUtf8(f->unit), QStringLiteral("°C"));
    QCOMPARE(ruleText(*f, false), QStringLiteral("The heating plate temperature (heatPlateT) keeps within ±5 °C of "
                                                 "the required 220 °C; beyond ±10 °C it is critical"));
    QVERIFY(f->source.startsWith(QLatin1String("DVS 2207-1")));

    // The changeover limit comes from the record's own maximum, so its source is the record rather
    // than a guideline.
    const QVector<Finding> changeover = check(0, line(0, with(buttWeld(), {{"changeoverTime", "12"}})));
    f = findingOf(changeover, Check::ChangeoverTime);
    QCOMPARE(limitText(*f), QStringLiteral("≤ 5"));
    QCOMPARE(sourceText(*f, false), QStringLiteral("Required value of the record"));

    const QVector<Finding> unreadable = check(0, line(0, with(buttWeld(), {{"heatPlateT", "2x0"}})));
    f = findingOf(unreadable, Check::HeaterTemperature);
    QCOMPARE(f->severity, Severity::Unknown);
    QCOMPARE(valueText(*f), QStringLiteral("2x0"));
    QCOMPARE(ruleText(*f, false), QStringLiteral("Cannot judge: heatPlateT is not a number"));
    // An unreadable value keeps its raw text but has no limit.
    QVERIFY(!f->hasLimit());

    // An advisory heater (226) together with a critical cooling time gives Critical as the worst.
    QCOMPARE(worstOf(check(0, line(0, with(buttWeld(), {{"heatPlateT", "226"}, {"coolTime", "1"}})))),
             Severity::Critical);
    // Every check below Count must turn into its id and back into the same check.
    for (int i = 0; i < int(Check::Count); ++i) {
        Check back;
        QVERIFY(checkFromId(QString::fromLatin1(checkId(Check(i))), back) && back == Check(i));
    }
}

void TstWeldCheck::guidelineTables()
{
    const ProfileSet &set = ProfileSet::builtIn();
    // find accepts both a profile's full name and its id.
    const Profile *pe = set.find("DVS 2207-1 (PE 80 / PE 100)");
    const Profile *pp = set.find("dvs2207-11");
    QVERIFY(pe && pp);
    // Materials are matched loosely: "pe 100" finds the PE guideline, " PP-R" the PP one, and an
    // unknown material such as PVDF falls back to "Required values".
    QCOMPARE(pe, &set.forMaterial("pe 100"));
    QCOMPARE(pp, &set.forMaterial(" PP-R"));
    QCOMPARE(&set.required(), &set.forMaterial("PVDF"));
    QCOMPARE(set.required().name, QStringLiteral("Required values"));
    QVERIFY(!set.required().isGuideline() && pe->isGuideline());

    // Linear between rows, the first row's value below it, nothing beyond the last.
    QCOMPARE(pe->heatSoak.at(3), 45.0);
    QCOMPARE(pe->heatSoak.at(6), 60.0);
    QCOMPARE(pe->maxChangeover.at(6), 5.6);
    QCOMPARE(pe->maxBuildUp.at(15.5), 9.5);
    QVERIFY(qIsNaN(pe->heatSoak.at(130.1)));
    QCOMPARE(pp->heatSoak.at(6), 69.8);
    // Cooling by ambient band; a temperature at a band's upper end belongs to it.
    QCOMPARE(pe->coolingAt(10)->at(6), 5.2);
    QCOMPARE(pe->coolingAt(15)->at(6), 5.2);
    QCOMPARE(pe->coolingAt(15.1)->at(6), 6.5);
    QCOMPARE(pe->coolingAt(25)->at(6), 6.5);
    QCOMPARE(pe->coolingAt(30)->at(6), 8.3);
    // 60 °C still maps to the last band, which has no upper cut-off here.
    QCOMPARE(pe->coolingAt(60)->at(6), 8.3);
    QCOMPARE(pp->coolingAt(30)->at(6), 9.6);
    // The guideline profiles take the record's tolerances of "Required values".
    QCOMPARE(pe->heaterCritical.value, 10.0);
    // heaterAdvisory is marked as default, while heaterCritical has its own 10.
    QVERIFY(pe->heaterAdvisory.isDefault && !pe->heaterCritical.isDefault);
}

void TstWeldCheck::profileFiles()
{
    // The wall table rows start with the wall and the heat soak. That gives at(5.75) = 45 + (5.75
    // − 4.5) / (7 − 4.5) × (70 − 45) = 57.5.
    const QByteArray base = R"({"format": 1, "profiles": [
        {"id": "required", "name": "Required values",
         "figures": {"heaterAdvisory": {"value": 5}, "heaterCritical": {"value": 10}}},
        {"id": "pe", "name": "PE", "materials": ["PE"], "figures": {"heaterMin": {"value": 200}},
         "wallTable": {"rows": [[4.5, 45, 5, 5], [7, 70, 6, 6]]}}]})";
    // An amendment changes one figure and adds a profile; the rest stays.
    const QByteArray amendment = R"({"profiles": [
        {"id": "required", "figures": {"heaterAdvisory": {"value": 3, "source": "QA office"}}},
        {"id": "pvc", "name": "PVC site rule", "materials": ["PVC"]}]})";
    QString error;
    // The amendment merges by id: the required profile takes heaterAdvisory 3 with its source and
    // keeps heaterCritical 10, and pvc is added, making three profiles.
    const ProfileSet set = ProfileSet::fromJson(base, amendment, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(set.profiles().size(), 3);
    QCOMPARE(set.required().heaterAdvisory.value, 3.0);
    QCOMPARE(set.required().heaterAdvisory.source, QStringLiteral("QA office"));
    QCOMPARE(set.required().heaterCritical.value, 10.0);
    // pe sets no heaterAdvisory, so it takes the amended value from "Required values".
    QCOMPARE(set.find("pe")->heaterAdvisory.value, 3.0); // inherited
    QCOMPARE(set.find("pe")->heatSoak.at(5.75), 57.5);
    // "PVC-U" is matched to the profile listing "PVC".
    QCOMPARE(set.forMaterial("PVC-U").name, QStringLiteral("PVC site rule"));

    // A file that does not read leaves the base as it is, and says why.
    const ProfileSet broken = ProfileSet::fromJson(base, "{\"profiles\": [", &error);
    QVERIFY(!error.isEmpty());
    QCOMPARE(broken.required().heaterAdvisory.value, 5.0);
    // No profiles at all: "Required values" without figures cannot judge.
    const ProfileSet none = ProfileSet::fromJson("[]", QByteArray(), &error);
    // Even from "[]" a "Required values" profile exists, so the set is never empty.
    QCOMPARE(none.profiles().size(), 1);
    std::string storage;
    const QVector<Finding> findings = checkWeld(Weld::fromLine(line(0, buttWeld()), 0, false, 1, storage),
                                                none.required());
    QCOMPARE(findingOf(findings, Check::HeaterTemperature)->severity, Severity::Unknown);
    // The changeover check compares with the record's own maximum and so needs no figure; with
    // none in the record it is not reported.
    QVERIFY(!findingOf(findings, Check::ChangeoverTime)); // needs no figure
}

// Curves of known phases, measured back.
void TstWeldCheck::curvePhases()
{
    const std::vector<double> p = phases(6.4, 3.1, -0.1, 3.1, 10, 27, 3, 2, 40, 5);
    // The second argument is the sample step in seconds: 27 soak samples × 2 = 54 s. The alignment
    // mean is 6.4 + 3.1 = 9.5 and the soak mean 6.4 − 0.1 = 6.3.
    const Curve curve = measureCurve(p, 2, 6.4, 3.1, 3.1);
    QCOMPARE(curve.alignment.first, 1);
    QCOMPARE(curve.alignment.count(), 10);
    QCOMPARE(curve.alignment.mean, 9.5);
    QCOMPARE(curve.heatSoak.count(), 27);
    QCOMPARE(curve.seconds(curve.heatSoak), 54.0);
    QCOMPARE(curve.heatSoak.mean, 6.3);
    QCOMPARE(curve.changeover.count(), 3);
    QCOMPARE(curve.buildUp.count(), 2);
    QCOMPARE(curve.cooling.count(), 40);
    QVERIFY(curve.coolingEnds);

    // The samples end while still cooling.
    const Curve cut = measureCurve(phases(1.2, 2.0, 0, 2.0, 5, 10, 1, 3, 12, 0), 4, 1.2, 2.0, 2.0);
    QCOMPARE(cut.changeover.count(), 1);
    QCOMPARE(cut.buildUp.count(), 3);
    QCOMPARE(cut.cooling.count(), 12);
    QVERIFY(!cut.coolingEnds);

    // No gap between two samples: no changeover, no build-up, still a cooling.
    const std::vector<double> noGap = phases(1.2, 2.0, 0, 2.0, 5, 10, 0, 1, 12, 2);
    const Curve gapless = measureCurve(noGap, 4, 1.2, 2.0, 2.0);
    QVERIFY(!gapless.changeover.found() && !gapless.buildUp.found());
    QCOMPARE(gapless.cooling.count(), 13);

    // Nothing reaches the alignment level: no phase at all.
    const Curve flat = measureCurve(std::vector<double>(50, 1.0), 2, 1.2, 2.0, 2.0);
    QVERIFY(!flat.alignment.found() && !flat.cooling.found());

    // From a weld's samples: the first value of each complete sample.
    std::string storage;
    // The trailing "0" starts an incomplete pair and is dropped, leaving three pressures.
    Weld weld = Weld::fromLine(line(0, buttWeld(), "9.5\t220\t9.4\t221\t6.3\t222\t0"), 0, false, 1, storage);
    std::vector<double> pressures;
    QVERIFY(curvePressures(weld, pressures));
    QVERIFY(pressures == std::vector<double>({9.5, 9.4, 6.3}));
    // With true as the fourth argument and an "x" among the samples, curvePressures reports
    // failure.
    weld = Weld::fromLine(line(0, buttWeld(), "9.5\t220\t1\tx\t220\t1"), 0, true, 1, storage);
    QVERIFY(!curvePressures(weld, pressures));
}

// The record against its own curve: 2 s a sample (time multiplier 1, pairs).
void TstWeldCheck::curveAgainstRecord_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<std::vector<double>>("curve");
    QTest::addColumn<QStringList>("expected");
    // 53 s of heat soak ≈ 27 samples, 5 s gap ≈ 3, 3 s build-up ≈ 2, 8:01 of cooling = 241.
    const auto matching = [](int gap, int cooling, int off, double cool = 3.1, int soak = 27) {
        return phases(6.4, 3.1, -0.1, cool, 10, soak, gap, 2, cooling, off);
    };
    QTest::newRow("agrees") << QVariantMap() << matching(3, 241, 4) << QStringList();
    // Cooling that has not ended is not held against the record.
    QTest::newRow("samples end while cooling") << QVariantMap() << matching(3, 100, 0) << QStringList();
    // 100 samples are 200 s, longer than the 2 min the record claims, so both the required value
    // and the curve are flagged.
    QTest::newRow("record claims less cooling than the curve shows")
        << QVariantMap{{"reqCoolTime", "2"}, {"coolTime", "2"}} << matching(3, 100, 0)
        << QStringList{"requiredCoolTime:advisory", "curveCoolTime:advisory"};
    // 120 samples are 240 s, well short of the required 8:01 (481 s), and the pressure is let off:
    // critical.
    QTest::newRow("cooling let off early") << QVariantMap() << matching(3, 120, 4)
                                           << QStringList{"curveCoolTime:critical"};
    // 8 gap samples are 16 s. Against a recorded 4 s under a raised maximum of 20 that is
    // advisory, while under the default 5 s maximum it is critical.
    QTest::newRow("gap longer than recorded") << QVariantMap{{"maxChangeoverTime", "20"}, {"changeoverTime", "4"}}
                                              << matching(8, 241, 4)
                                              << QStringList{"requiredChangeoverTime:advisory",
                                                             "curveChangeoverTime:advisory"};
    QTest::newRow("gap beyond the maximum") << QVariantMap() << matching(8, 241, 4)
                                            << QStringList{"curveChangeoverTime:critical"};
    // 6.4 + 2.4 = 8.8 lies 0.7 below the required 9.5, beyond the 0.41 critical band.
    QTest::newRow("cooling pressure low on the curve") << QVariantMap() << matching(3, 241, 4, 2.4)
                                                       << QStringList{"curveCoolPressure:critical"};
    // 20 soak samples are 40 s, under the required 53 s.
    QTest::newRow("heat soak shorter than required") << QVariantMap() << matching(3, 241, 4, 3.1, 20)
                                                     << QStringList{"curveHeatUpTime:critical"};
    QTest::newRow("no phases") << QVariantMap() << std::vector<double>(30, 1.0) << QStringList{"curve:unknown"};
}

void TstWeldCheck::curveAgainstRecord()
{
    QFETCH(QVariantMap, changes);
    QFETCH(std::vector<double>, curve);
    QFETCH(QStringList, expected);
    const QVector<Finding> findings = check(0, line(0, with(buttWeld(), changes), samplesOf(curve)));
    QCOMPARE(summary(findings, true), expected);
}

void TstWeldCheck::curveChart()
{
    std::vector<double> curve = phases(6.4, 3.1, -0.1, 3.1, 10, 27, 3, 2, 241, 4);
    // Indices 5 and 6 lie on the alignment plateau, which spans indices 1 to 10.
    curve[5] = 10.0; // 0.5 bar over the alignment level: beyond ±0.41 critical
    curve[6] = 9.8;  // 0.3 over: beyond ±0.207 advisory
    std::string storage;
    const Weld weld = Weld::fromLine(line(0, buttWeld(), samplesOf(curve)), 0, false, 1, storage);
    const QVariantMap chart = WeldCheck::curveChart(weld, *ProfileSet::builtIn().find("dvs2207-1"));
    QCOMPARE(chart.value("step").toDouble(), 2.0);
    const QVariantList levels = chart.value("levels").toList();
    QCOMPARE(levels.size(), 3);
    QCOMPARE(levels.at(0).toMap().value("key").toString(), QStringLiteral("reqAlignP"));
    // The first level is drag + align, 9.5; the third is the drag alone, 6.4.
    QCOMPARE(levels.at(0).toMap().value("pressure").toDouble(), 9.5);
    QCOMPARE(levels.at(2).toMap().value("pressure").toDouble(), 6.4);
    const QVariantList phaseList = chart.value("phases").toList();
    QCOMPARE(phaseList.size(), 5);
    QCOMPARE(phaseList.at(2).toMap().value("phase").toString(), QStringLiteral("changeover"));
    // The changeover starts at index 1 + 10 + 27 = 38, which is 76 s at 2 s a sample.
    QCOMPARE(phaseList.at(2).toMap().value("from").toDouble(), 38 * 2.0);
    const QVariantList stretches = chart.value("stretches").toList();
    QCOMPARE(stretches.size(), 1);
    const QVariantMap stretch = stretches.first().toMap();
    // The two outlying samples join into one stretch from 5 × 2 = 10 s to 6 × 2 = 12 s, carrying
    // the worse of their severities.
    QCOMPARE(stretch.value("from").toDouble(), 10.0);
    QCOMPARE(stretch.value("to").toDouble(), 12.0);
    QCOMPARE(stretch.value("key").toString(), QStringLiteral("reqAlignP"));
    QCOMPARE(stretch.value("severity").toString(), QStringLiteral("critical"));
}

// The checks across a machine's welds: numbering, dates, the cylinder area.
void TstWeldCheck::acrossMachineWelds()
{
    const QString header = QStringLiteral("BZW\tZZ 315\t1234\t7\tTORVALEN\t1.0\t2021-03-09\t9\t1\t0\t0\n");
    // Each weld is the butt fixture with its number and date replaced, plus any extra changes.
    const auto weld = [](const char *nr, const char *date, const QVariantMap &changes = {}) {
        return line(0, with(buttWeld(), with({{"nr", nr}, {"date", date}}, changes))) + u'\n';
    };
    // Numbers 1, 2, 2 (another copy), 5, 007, 9 (9 after 007: the same number
    // as 7 reads), "x"; dates going back at 5, 9 in the future; weld 2's
    // pressure set for another cylinder.
    const QString text = header + weld("1", "2024-05-01") + weld("2", "2024-05-02")
                         + weld("2", "2024-05-02", {{"reqAlignP", "1.6"}, {"alignP", "1.6"}, {"reqCoolP", "1.6"},
                                                    {"coolP", "1.6"}})
                         + weld("5", "2024-04-30") + weld("007", "2024-05-03") + weld("7", "2024-05-03")
                         + weld("9", "2024-05-09") + weld("x", "2024-05-04") + weld("10", "20240505");
    // Nine weld lines follow the header; weld indices below are zero-based in file order.
    const Machine machine(text);
    QCOMPARE(machine.weldCount(), 9);
    // Setting "now" to 2024-05-07 12:00 is what makes the 2024-05-09 weld a future date.
    const auto setup = SetupPtr::create(ProfileSet::builtIn(), ProfileChoice(),
                                        QDateTime(QDate(2024, 5, 7), QTime(12, 0)));
    const QSharedPointer<const MachineCheck> check = MachineCheck::of(machine, setup);
    QStringList found;
    for (const Finding &f : check->machineFindings()) {
        QStringList welds;
        for (const int w : f.welds)
            welds.append(QString::number(w));
        found.append(QStringLiteral("%1:%2:%3").arg(checkId(f.check), severityName(f.severity), welds.join(u',')));
    }
    // The first entry is the number "x" at index 7. Gap entries name no weld. "007" and "7" at
    // indices 4 and 5 read as the same number. The unreadable "20240505" at index 8 gives an
    // unknown date order.
    QCOMPARE(found, QStringList({"numberGap:unknown:7", "duplicateNumber:advisory:1,2", "numberGap:advisory:",
                                 "numberGap:advisory:", "duplicateNumber:advisory:4,5", "numberGap:advisory:",
                                 "dateOrder:advisory:3", "futureDate:advisory:6", "dateOrder:unknown:8",
                                 "cylinderArea:advisory:2"}));
    const QVector<Finding> &all = check->machineFindings();
    QCOMPARE(ruleText(all.at(2), false), QStringLiteral("Weld numbers 3 to 4 are missing between the first and the "
                                                        "last stored weld: 2 records the machine made that the store "
                                                        "lacks"));
    // Numbers 3 and 4 are missing, so the gap's value is 2.
    QCOMPARE(all.at(2).value, 2.0);
    QCOMPARE(ruleText(all.at(3), false).left(14), QStringLiteral("Weld number 6 "));
    QCOMPARE(ruleText(all.at(1), false), QStringLiteral("Weld number 2 is held by 2 welds (dated 2024-05-02 08:10, "
                                                        "2024-05-02 08:10); each number names one weld"));
    QCOMPARE(all.at(6).written, QStringLiteral("2024-04-30 08:10"));
    QVERIFY(qAbs(all.at(9).value - 1322.2) < 1);
    QVERIFY(qAbs((all.at(9).low + all.at(9).high) / 2 - 682.3) < 1); // drag 6.4 bar beside a required 3.1: about 682 mm²

    // Each weld's mark: its own findings and those that name it.
    QCOMPARE(check->worst(0), Severity::Unknown); // no samples: the curve cannot be judged
    QCOMPARE(check->worst(2), Severity::Advisory);
    // Machine findings that name a weld follow the weld's own findings.
    QCOMPARE(check->findings(2).last().check, Check::CylinderArea);
    QCOMPARE(check->weldsNumbered(7), QVector<int>({4, 5}));
    const MachineCheck::Counts counts = check->counts();
    // The advisories are welds 1 to 6, from the duplicates, date order, future date and cylinder
    // area. Weld 0 is unknown only through its curve, and welds 7 and 8 through number and date,
    // so none is clean or critical.
    QCOMPARE(counts.critical + counts.advisory + counts.unknown + counts.none, 9);
    QCOMPARE(counts.advisory, 6);
    QCOMPARE(counts.unknown, 3); // the first weld (its curve), the number "x", the date "20240505"
    QCOMPARE(check->profile(0).id, QStringLiteral("dvs2207-1"));
}

void TstWeldCheck::machineCheckKeptPerSetup()
{
    const QString text = QStringLiteral("BZW\tZZ 315\t1234\t7\tT\t1.0\t2021-03-09\t1\t1\t0\t0\n")
                         + line(0, with(buttWeld(), {{"material", "PP"}}));
    const Machine machine(text);
    const QDateTime now(QDate(2024, 5, 7), QTime(12, 0));
    const auto byMaterial = SetupPtr::create(ProfileSet::builtIn(), ProfileChoice(), now);
    const auto first = machine.check(byMaterial);
    QCOMPARE(first->profile(0).id, QStringLiteral("dvs2207-11"));
    // The same setup pointer returns the same check object rather than a new one.
    QCOMPARE(machine.check(byMaterial), first); // worked out once
    // The machine's choice, then the site's over it, then a forced one.
    ProfileChoice choice;
    choice.machines.insert(machine.name(), "required");
    // Each step overrides the one before it: an entry for the machine's name, then a site entry,
    // then forced, which accepts a full profile name.
    QCOMPARE(machine.check(SetupPtr::create(ProfileSet::builtIn(), choice, now))->profile(0).id,
             QStringLiteral("required"));
    choice.sites.insert(" s ", "dvs2207-1"); // any spelling of the site's name
    choice.sites.insert("s", "dvs2207-1");
    QCOMPARE(machine.check(SetupPtr::create(ProfileSet::builtIn(), choice, now))->profile(0).id,
             QStringLiteral("dvs2207-1"));
    choice.forced = "DVS 2207-11 (PP)";
    QCOMPARE(machine.check(SetupPtr::create(ProfileSet::builtIn(), choice, now))->profile(0).id,
             QStringLiteral("dvs2207-11"));
    // A null setup gives a null check.
    QVERIFY(!machine.check(SetupPtr()));
}

void TstWeldCheck::generatedMachinesConform_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("guideline");
    // Each type is generated to the PE guideline, and BZW is also generated to PP.
    for (const char *type : {"BZW", "ZEVe", "ZEVp", "ZEVx"})
        QTest::newRow(type) << QString::fromLatin1(type) << QStringLiteral("pe");
    QTest::newRow("BZW PP") << QStringLiteral("BZW") << QStringLiteral("pp");
}

// Generated machines meet their guideline: with no faults of the machine's
// own, the check finds nothing to flag in any weld or across them; with
// them (the default), only in the welds the machine judged faulty.
void TstWeldCheck::generatedMachinesConform()
{
    QFETCH(QString, type);
    QFETCH(QString, guideline);
    // A late "now" keeps generated dates from counting as future.
    const auto setup = SetupPtr::create(ProfileSet::builtIn(), ProfileChoice(), QDateTime(QDate(2030, 1, 1), QTime()));
    int welds = 0, judged = 0;
    // 20 machines, each generated without and with machine faults, from a fixed seed each, so a
    // failure can be reproduced; every third machine writes triples.
    for (int machine = 0; machine < 20; ++machine) {
        for (const double machineErrors : {0.0, 0.06}) {
            WelderTextGenerator::Options o;
            o.welderType = type;
            o.guideline = guideline;
            o.welds = 60;
            o.samples = 300;
            o.triples = machine % 3 == 2;
            o.seed = quint32(100 + machine);
            o.machineErrors = machineErrors;
            const Machine generated(WelderTextGenerator::generate(o));
            const auto check = MachineCheck::of(generated, setup);
            // Findings across the machine must stay below Advisory even when the machine makes
            // faults of its own.
            for (const Finding &f : check->machineFindings())
                QVERIFY2(f.severity < Severity::Advisory, qPrintable(ruleText(f, false)));
            for (int w = 0; w < generated.weldCount(); ++w) {
                const QString code = generated.weldFields(w, {generated.fieldIndex("errorNr")}).first();
                // Only welds the machine itself marked correct ("0" for BZW, "O.K." otherwise) are
                // held to having no findings.
                if (code != QLatin1String(type == QLatin1String("BZW") ? "0" : "O.K."))
                    continue;
                ++welds;
                for (const Finding &f : check->findings(w)) {
                    QVERIFY2(f.severity < Severity::Advisory,
                             qPrintable(QStringLiteral("seed %1 weld %2: %3 %4 (%5)")
                                            .arg(o.seed).arg(w).arg(checkId(f.check), ruleText(f, false),
                                                                    valueText(f))));
                }
                judged += check->profile(w).isGuideline();
            }
        }
    }
    // At most 20 × 2 × 60 = 2400 welds are generated, so this demands that most of them are marked
    // correct.
    QVERIFY(welds > 2000);
    if (type == QLatin1String("BZW"))
        QCOMPARE(judged, welds); // each against its guideline
}

// Named deviations are the findings an inspector would make; gaps in the
// numbering are records the store lacks.
void TstWeldCheck::generatedDeviationsAndGaps()
{
    const auto setup = SetupPtr::create(ProfileSet::builtIn(), ProfileChoice(), QDateTime(QDate(2030, 1, 1), QTime()));
    for (const char *type : {"BZW", "ZEVe", "ZEVp"}) {
        // Each deviation kind is also a check id, so checkFromId turns it into the check that must
        // fire.
        for (const QString &kind : WelderTextGenerator::deviationKindsOf(QLatin1String(type))) {
            WelderTextGenerator::Options o;
            o.welderType = QLatin1String(type);
            o.welds = 20;
            o.samples = 300;
            o.machineErrors = 0;
            o.deviations = 1;
            o.deviationKinds = QStringList{kind};
            const Machine generated(WelderTextGenerator::generate(o));
            const auto check = MachineCheck::of(generated, setup);
            Check wanted;
            QVERIFY(checkFromId(kind, wanted));
            for (int w = 0; w < generated.weldCount(); ++w) {
                const QVector<Finding> findings = check->findings(w);
                const Finding *f = findingOf(findings, wanted);
                // Every one of the 20 welds must carry that check at advisory or worse.
                QVERIFY2(f && f->severity >= Severity::Advisory, qPrintable(QStringLiteral("%1 %2").arg(type, kind)));
            }
        }
    }
    WelderTextGenerator::Options o;
    o.welds = 200;
    o.samples = 0;
    o.gaps = 0.1;
    // weldNumbers is called with the same options as generate, and the test relies on both giving
    // the same numbering.
    const QVector<int> numbers = WelderTextGenerator::weldNumbers(o);
    const Machine generated(WelderTextGenerator::generate(o));
    QCOMPARE(generated.weldCount(), 200);
    QCOMPARE(generated.headerValue("globalCount").toInt(), numbers.last());
    double missing = 0;
    const auto check = MachineCheck::of(generated, setup);
    for (const Finding &f : check->machineFindings()) {
        if (f.check == Check::NumberGap)
            missing += f.value;
    }
    QVERIFY(missing > 5);
    // The gap values must add up to the span less the 200 stored welds; for numbers running 1 to
    // 222, that is 222 − 1 + 1 − 200 = 22.
    QCOMPARE(missing, double(numbers.last() - numbers.first() + 1 - 200));
}

// Builds main() on a QCoreApplication, since these checks need no widgets.
QTEST_GUILESS_MAIN(TstWeldCheck)
#include "tst_weldCheck.moc"
