// The checks of a butt weld's record: its actual values against its own
// required values, and (under a guideline's profile) its required values
// against the guideline's figures for its wall thickness and ambient
// temperature. Pressures are those of the machine's gauge in bar, above
// drag; a tolerance in N/mm² is turned into bar by the record's own ratio
// of required pressure to unit pressure (reqAlignP / unitP: what 1 N/mm²
// at the pipe's face reads on this machine for this pipe).

#include "model/weldCheckJudge.h"

namespace WeldCheck::Detail {

namespace {

using Reading::TimeUnit;
using Reading::Value;

// The fields of layout 0 (butt welds), each looked up once by key through fieldOf; the checks
// below reach the weld's values through these positions instead of looking keys up again.
struct ButtFields {
    Field diameter = fieldOf(0, "diameter"), sdr = fieldOf(0, "SDR"), wall = fieldOf(0, "calcWall"),
          temp = fieldOf(0, "temp"), unitP = fieldOf(0, "unitP"), reqHeat = fieldOf(0, "reqHeatPlateT"),
          heat = fieldOf(0, "heatPlateT"), reqAlignP = fieldOf(0, "reqAlignP"), alignP = fieldOf(0, "alignP"),
          heatUpP = fieldOf(0, "heatUpP"), reqHeatUpTime = fieldOf(0, "reqHeatUpTime"),
          heatUpTime = fieldOf(0, "heatUpTime"), maxChangeover = fieldOf(0, "maxChangeoverTime"),
          changeover = fieldOf(0, "changeoverTime"), maxJoin = fieldOf(0, "maxJoinTime"),
          join = fieldOf(0, "joinTime"), reqCoolP = fieldOf(0, "reqCoolP"), coolP = fieldOf(0, "coolP"),
          reqCoolTime = fieldOf(0, "reqCoolTime"), coolTime = fieldOf(0, "coolTime");
};

// A function-local static: the table is built on the first call only, so every butt check shares
// one set of key lookups, and C++ makes that first construction happen once even when called from
// several threads.
const ButtFields &fields()
{
    static const ButtFields f;
    return f;
}

QString num(double value)
{
    return numberText(value);
}

void wallThickness(Judge &j)
{
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    const Check c = Check::WallThickness;
    Value d, sdr, e;
    // The chain stops at the first step that fails, so SDR is proven above zero before it divides.
    // The profile's figures are asked for only once all three values read.
    if (!j.need(c, F.diameter, d) || !j.need(c, F.sdr, sdr) || !j.need(c, F.wall, e) || !j.positive(c, F.sdr, sdr)
        || !j.figures(c, {{&p.wallAbsolute, "wallAbsolute"}, {&p.wallShare, "wallShare"}}))
        return;
    const double expected = d.value / sdr.value;
    const double tolerance = p.wallAbsolute.value + p.wallShare.value * expected;
    // Judge::outside lets a value on either limit pass. The finding cites wallShare's source for
    // the whole tolerance.
    if (Judge::outside(e.value, expected - tolerance, expected + tolerance))
        j.add(c, Severity::Advisory, e.value, expected - tolerance, expected + tolerance, "mm",
              QT_TRANSLATE_NOOP("WeldCheck", "The wall thickness (calcWall) agrees with diameter / SDR = %1 mm "
                                             "within ±%2 mm"),
              {num(expected), num(tolerance)}, p.wallShare.source);
}

// The heating plate against its own required temperature, with two bands: the profile's advisory
// and critical figures, each in °C around the required value.
void heaterTemperature(Judge &j)
{
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    const Check c = Check::HeaterTemperature;
    Value actual, required;
    if (!j.need(c, F.heat, actual) || !j.need(c, F.reqHeat, required)
        || !j.figures(c, {{&p.heaterAdvisory, "heaterAdvisory"}, {&p.heaterCritical, "heaterCritical"}}))
        return;
    const char *rule = QT_TRANSLATE_NOOP("WeldCheck", "The heating plate temperature (heatPlateT) keeps within "
                                                      "±%1 °C of the required %2 °C; beyond ±%3 °C it is critical");
    // The critical band is tried first, and the first band breached adds its finding and returns.
    // So one weld gets at most one finding here. With required 220, advisory 10 and critical 15, a
    // plate at 232 is Advisory and one at 240 is Critical.
    for (const auto &[figure, severity] : {std::make_pair(&p.heaterCritical, Severity::Critical),
                                          std::make_pair(&p.heaterAdvisory, Severity::Advisory)}) {
        const double low = required.value - figure->value, high = required.value + figure->value;
        if (Judge::outside(actual.value, low, high)) {
            // The arguments are the same whichever band failed, filling %1 … %3 of the rule. Only
            // the source follows the figure breached.
            j.add(c, severity, actual.value, low, high, "°C", rule,
                  {num(p.heaterAdvisory.value), num(required.value), num(p.heaterCritical.value)}, figure->source);
            return;
        }
    }
}

// An actual pressure against its required one, the tolerances in N/mm²
// scaled to the gauge by the required pressure over the unit pressure.
void pressure(Judge &j, Check c, const Field &actualField, const Field &requiredField, const char *rule)
{
    // Shared by the alignment and the cooling pressure.
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    Value actual, required, unit;
    // The required pressure and the unit pressure must read and be above zero, since their ratio
    // scales both tolerances and unitP is its divisor.
    if (!j.need(c, actualField, actual) || !j.need(c, requiredField, required) || !j.need(c, F.unitP, unit)
        || !j.positive(c, requiredField, required) || !j.positive(c, F.unitP, unit)
        || !j.figures(c, {{&p.pressureAdvisory, "pressureAdvisory"}, {&p.pressureCritical, "pressureCritical"}}))
        return;
    // Bar on the gauge per N/mm² at the face. For example, reqAlignP 30 bar over unitP 0.15 N/mm²
    // gives 200 bar per N/mm², so an advisory figure of 0.01 N/mm² becomes ±2 bar.
    const double barPerUnit = required.value / unit.value;
    const double advisory = p.pressureAdvisory.value * barPerUnit, critical = p.pressureCritical.value * barPerUnit;
    // Built only when a finding is added. Its order (advisory bar, required bar, advisory N/mm²,
    // unit pressure, critical bar) matches %1 … %5 of the rules checkButt passes in.
    const auto arguments = [&] {
        return QStringList{num(advisory), num(required.value), num(p.pressureAdvisory.value), num(unit.value),
                           num(critical)};
    };
    // Critical is tested before advisory, and the else keeps a reading beyond both bands to a
    // single Critical finding.
    if (Judge::outside(actual.value, required.value - critical, required.value + critical))
        j.add(c, Severity::Critical, actual.value, required.value - critical, required.value + critical, "bar", rule,
              arguments(), p.pressureCritical.source);
    else if (Judge::outside(actual.value, required.value - advisory, required.value + advisory))
        j.add(c, Severity::Advisory, actual.value, required.value - advisory, required.value + advisory, "bar", rule,
              arguments(), p.pressureAdvisory.source);
}

// The required cooling pressure should equal the required alignment pressure. Only the advisory
// figure is needed, and a breach is never critical.
void requiredPressures(Judge &j)
{
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    const Check c = Check::RequiredPressures;
    Value align, cool, unit;
    // reqCoolP is read first, yet the tolerance is built on reqAlignP, so only reqAlignP and unitP
    // must be above zero.
    if (!j.need(c, F.reqCoolP, cool) || !j.need(c, F.reqAlignP, align) || !j.need(c, F.unitP, unit)
        || !j.positive(c, F.reqAlignP, align) || !j.positive(c, F.unitP, unit)
        || !j.figures(c, {{&p.pressureAdvisory, "pressureAdvisory"}}))
        return;
    // The same scaling as pressure(). reqAlignP 30 bar at unitP 0.15 with an advisory 0.01 N/mm²
    // allows 28 … 32 bar, so a reqCoolP of 33 bar is Advisory.
    const double tolerance = p.pressureAdvisory.value * align.value / unit.value;
    if (Judge::outside(cool.value, align.value - tolerance, align.value + tolerance))
        j.add(c, Severity::Advisory, cool.value, align.value - tolerance, align.value + tolerance, "bar",
              QT_TRANSLATE_NOOP("WeldCheck", "The required cooling pressure (reqCoolP) equals the required "
                                             "alignment pressure %1 bar within ±%2 bar"),
              {num(align.value), num(tolerance)}, p.pressureAdvisory.source);
}

// An actual time against the longest the record allows.
void atMost(Judge &j, Check c, const Field &actualField, const Field &limitField, const char *rule)
{
    Value actual, limit;
    if (!j.needTime(c, actualField, TimeUnit::Seconds, actual) || !j.needTime(c, limitField, TimeUnit::Seconds, limit))
        return;
    if (Reading::above(actual.value, limit.value))
        j.add(c, Severity::Critical, actual.value, qQNaN(), limit.value, "s", rule, {num(limit.value)}, QString());
}

void heatUpTime(Judge &j)
{
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    const Check c = Check::HeatUpTime;
    Value actual, required;
    if (!j.needTime(c, F.heatUpTime, TimeUnit::Seconds, actual)
        || !j.needTime(c, F.reqHeatUpTime, TimeUnit::Seconds, required)
        || !j.figures(c, {{&p.heatUpLonger, "heatUpLonger"}}))
        return;
    // The longest heat-up the profile tolerates. Required 120 s with heatUpLonger 0.1 gives 132 s.
    const double longest = required.value * (1 + p.heatUpLonger.value);
    // Too short is Critical and is tested first. Too long is only Advisory, and anything from the
    // required time up to `longest` passes.
    if (Reading::below(actual.value, required.value))
        j.add(c, Severity::Critical, actual.value, required.value, qQNaN(), "s",
              QT_TRANSLATE_NOOP("WeldCheck", "The heating-up (heatUpTime) lasts at least the required %1 s"),
              {num(required.value)}, QString());
    else if (Reading::above(actual.value, longest))
        j.add(c, Severity::Advisory, actual.value, qQNaN(), longest, "s",
              QT_TRANSLATE_NOOP("WeldCheck", "The heating-up (heatUpTime) lasts at most %1 % longer than the "
                                             "required %2 s"),
              {num(p.heatUpLonger.value * 100), num(required.value)}, p.heatUpLonger.source);
}

// Cooling has only a lower limit, in minutes. Ending before the required time is Critical.
void coolTime(Judge &j)
{
    const ButtFields &F = fields();
    const Check c = Check::CoolTime;
    Value actual, required;
    if (!j.needTime(c, F.coolTime, TimeUnit::Minutes, actual)
        || !j.needTime(c, F.reqCoolTime, TimeUnit::Minutes, required))
        return;
    if (Reading::below(actual.value, required.value))
        j.add(c, Severity::Critical, actual.value, required.value, qQNaN(), "min",
              QT_TRANSLATE_NOOP("WeldCheck", "The cooling (coolTime) lasts at least the required %1 min"),
              {num(required.value)}, QString());
}

// The required values against the guideline.

void requiredHeater(Judge &j)
{
    // This and the checks below compare the record's required values with the guideline, and
    // checkButt runs them only under a guideline profile.
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    const Check c = Check::RequiredHeater;
    Value required;
    if (!j.need(c, F.reqHeat, required) || !j.figures(c, {{&p.heaterMin, "heaterMin"}, {&p.heaterMax, "heaterMax"}}))
        return;
    // On a breach the finding cites the source of heaterMin for both limits.
    if (Judge::outside(required.value, p.heaterMin.value, p.heaterMax.value))
        j.add(c, Severity::Advisory, required.value, p.heaterMin.value, p.heaterMax.value, "°C",
              QT_TRANSLATE_NOOP("WeldCheck", "The required heating plate temperature (reqHeatPlateT) lies within "
                                             "the guideline's %1 … %2 °C"),
              {num(p.heaterMin.value), num(p.heaterMax.value)}, p.heaterMin.source);
}

void unitPressure(Judge &j)
{
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    const Check c = Check::UnitPressure;
    Value unit;
    if (!j.need(c, F.unitP, unit)
        || !j.figures(c, {{&p.interfacialPressure, "interfacialPressure"},
                          {&p.interfacialTolerance, "interfacialTolerance"}}))
        return;
    // A band around the guideline's interfacial pressure. For example, 0.15 ± 0.01 N/mm² lets
    // unitP lie within 0.14 … 0.16.
    const double low = p.interfacialPressure.value - p.interfacialTolerance.value;
    const double high = p.interfacialPressure.value + p.interfacialTolerance.value;
    if (Judge::outside(unit.value, low, high))
        j.add(c, Severity::Advisory, unit.value, low, high, "N/mm²",
              QT_TRANSLATE_NOOP("WeldCheck", "The unit pressure (unitP) is the guideline's %1 ± %2 N/mm²"),
              {num(p.interfacialPressure.value), num(p.interfacialTolerance.value)}, p.interfacialPressure.source);
}

void heatSoakPressure(Judge &j)
{
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    const Check c = Check::HeatSoakPressure;
    Value soak, align, unit;
    if (!j.need(c, F.heatUpP, soak) || !j.need(c, F.reqAlignP, align) || !j.need(c, F.unitP, unit)
        || !j.positive(c, F.reqAlignP, align) || !j.positive(c, F.unitP, unit)
        || !j.figures(c, {{&p.heatSoakPressure, "heatSoakPressure"}}))
        return;
    // The heat-soak pressure is measured above drag, so the band is symmetric around zero. With
    // heatSoakPressure 0.01 N/mm², reqAlignP 30 bar and unitP 0.15, heatUpP may lie within ±2 bar.
    const double most = p.heatSoakPressure.value * align.value / unit.value;
    if (Judge::outside(soak.value, -most, most))
        j.add(c, Severity::Advisory, soak.value, -most, most, "bar",
              QT_TRANSLATE_NOOP("WeldCheck", "The heat-soak pressure (heatUpP) stays near drag: within ±%1 bar "
                                             "(%2 N/mm²)"),
              {num(most), num(p.heatSoakPressure.value)}, p.heatSoakPressure.source);
}

// The guideline's value of a table at the record's wall thickness; Unknown
// when the wall cannot be read or lies beyond the table.
bool guideline(Judge &j, Check c, const Table &table, double &value, double &wall)
{
    // The wall must read and be above zero before the table is consulted. On failure `value` and
    // `wall` are left as the caller set them.
    Value e;
    if (!j.need(c, fields().wall, e) || !j.positive(c, fields().wall, e))
        return false;
    wall = e.value;
    value = table.at(e.value);
    // True only when the table gave a number: a NaN compares unequal to itself.
    if (value == value)
        return true;
    // A NaN from a table that has entries means the wall lies past its last row. An empty table is
    // reported with the profile's name instead.
    if (!table.has())
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the profile %1 has no table for it"),
                  {j.profile.name});
    else
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: a %1 mm wall lies beyond the guideline's "
                                                    "table (up to %2 mm)"),
                  {num(e.value), num(table.lastWall())});
    return false;
}

void requiredHeatUpTime(Judge &j)
{
    const Profile &p = j.profile;
    const Check c = Check::RequiredHeatUpTime;
    Value required;
    double soak = 0, wall = 0;
    // reqHeatUpTime is read before the wall, so a missing required time is the reason reported
    // even when the wall would also fail.
    if (!j.needTime(c, fields().reqHeatUpTime, TimeUnit::Seconds, required) || !guideline(j, c, p.heatSoak, soak, wall)
        || !j.figures(c, {{&p.requiredHeatUpLonger, "requiredHeatUpLonger"}}))
        return;
    // The accepted range runs from the guideline's heat-soak time up to that time lengthened by
    // the share. Soak 100 s with requiredHeatUpLonger 0.2 allows 100 … 120 s, and a shorter
    // required time is also Advisory.
    const double longest = soak * (1 + p.requiredHeatUpLonger.value);
    if (Judge::outside(required.value, soak, longest))
        j.add(c, Severity::Advisory, required.value, soak, longest, "s",
              QT_TRANSLATE_NOOP("WeldCheck", "The required heating-up (reqHeatUpTime) is the guideline's %1 s for a "
                                             "%2 mm wall, at most %3 % longer"),
              {num(soak), num(wall), num(p.requiredHeatUpLonger.value * 100)}, p.heatSoak.source);
}

// Shared by the machine's maximum changeover and build-up times. The guideline's value at the
// record's wall is an upper limit only, with the wall shown as the rule's %2.
void requiredMaximum(Judge &j, Check c, const Field &field, const Table &table, const char *rule)
{
    Value required;
    double most = 0, wall = 0;
    if (!j.needTime(c, field, TimeUnit::Seconds, required) || !guideline(j, c, table, most, wall))
        return;
    if (Reading::above(required.value, most))
        j.add(c, Severity::Advisory, required.value, qQNaN(), most, "s", rule, {num(most), num(wall)}, table.source);
}

void requiredCoolTime(Judge &j)
{
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    const Check c = Check::RequiredCoolTime;
    Value required, ambient;
    if (!j.needTime(c, F.reqCoolTime, TimeUnit::Minutes, required) || !j.need(c, F.temp, ambient))
        return;
    // The cooling table is chosen by the ambient temperature. A null answer means the profile has
    // none for it, and the check is Unknown.
    const Table *table = p.coolingAt(ambient.value);
    double least = 0, wall = 0;
    if (!table) {
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the profile %1 has no table for it"), {p.name});
        return;
    }
    if (!guideline(j, c, *table, least, wall))
        return;
    // Only a lower limit: a required cooling shorter than the guideline's is Advisory.
    if (Reading::below(required.value, least))
        j.add(c, Severity::Advisory, required.value, least, qQNaN(), "min",
              QT_TRANSLATE_NOOP("WeldCheck", "The required cooling (reqCoolTime) is at least the guideline's %1 min "
                                             "for a %2 mm wall at %3 °C"),
              {num(least), num(wall), num(ambient.value)}, p.coolingSource);
}

} // namespace

// Visible outside this file, so the electrofusion layouts share it with their own fields and
// figures. figures() is passed both pairs before either pointer is dereferenced.
void checkAmbient(Judge &j, const Field &temp, const std::pair<const Figure *, const char *> &least,
                  const std::pair<const Figure *, const char *> &most)
{
    const Check c = Check::Ambient;
    Value ambient;
    if (!j.need(c, temp, ambient) || !j.figures(c, {least, most}))
        return;
    const Figure &low = *least.first, &high = *most.first;
    if (Judge::outside(ambient.value, low.value, high.value))
        j.add(c, Severity::Advisory, ambient.value, low.value, high.value, "°C",
              QT_TRANSLATE_NOOP("WeldCheck", "The ambient temperature (temp) lies within the working range %1 … "
                                             "%2 °C"),
              {num(low.value), num(high.value)}, low.source);
}

// Findings are added in the order of these calls. Judge keeps each field's value once read, so
// fields used by several checks, such as unitP or the wall, are parsed only once.
void checkButt(Judge &j)
{
    const ButtFields &F = fields();
    const Profile &p = j.profile;
    wallThickness(j);
    heaterTemperature(j);
    pressure(j, Check::AlignPressure, F.alignP, F.reqAlignP,
             QT_TRANSLATE_NOOP("WeldCheck", "The alignment pressure (alignP) keeps within ±%1 bar of the required "
                                            "%2 bar (±%3 N/mm² at a unit pressure of %4 N/mm²); beyond ±%5 bar it "
                                            "is critical"));
    pressure(j, Check::CoolPressure, F.coolP, F.reqCoolP,
             QT_TRANSLATE_NOOP("WeldCheck", "The cooling pressure (coolP) keeps within ±%1 bar of the required %2 bar "
                                            "(±%3 N/mm² at a unit pressure of %4 N/mm²); beyond ±%5 bar it is "
                                            "critical"));
    requiredPressures(j);
    heatUpTime(j);
    atMost(j, Check::ChangeoverTime, F.changeover, F.maxChangeover,
           QT_TRANSLATE_NOOP("WeldCheck", "The changeover (changeoverTime) lasts at most the machine's maximum %1 s"));
    atMost(j, Check::JoinTime, F.join, F.maxJoin,
           QT_TRANSLATE_NOOP("WeldCheck", "The build-up to joining pressure (joinTime) lasts at most the machine's "
                                          "maximum %1 s"));
    coolTime(j);
    checkAmbient(j, F.temp, {&p.buttAmbientMin, "buttAmbientMin"}, {&p.buttAmbientMax, "buttAmbientMax"});
    // The comparisons with a guideline's tables and figures run only under a guideline profile.
    // The record's own checks above and the curve check below run in every case.
    if (p.isGuideline()) {
        requiredHeater(j);
        unitPressure(j);
        heatSoakPressure(j);
        requiredHeatUpTime(j);
        requiredMaximum(j, Check::RequiredChangeoverTime, F.maxChangeover, p.maxChangeover,
                        QT_TRANSLATE_NOOP("WeldCheck", "The machine's maximum changeover (maxChangeoverTime) is at "
                                                       "most the guideline's %1 s for a %2 mm wall"));
        requiredMaximum(j, Check::RequiredJoinTime, F.maxJoin, p.maxBuildUp,
                        QT_TRANSLATE_NOOP("WeldCheck", "The machine's maximum build-up (maxJoinTime) is at most the "
                                                       "guideline's %1 s for a %2 mm wall"));
        requiredCoolTime(j);
    }
    checkCurve(j);
}

} // namespace WeldCheck::Detail
