/*
 * Turns a butt weld's pressure samples into a measured curve and judges that curve against the
 * weld's record. curvePressures reads the first value of each complete sample. measureCurve then
 * walks those pressures once, front to back, and cuts them into alignment, heat soak, changeover
 * gap, build-up and cooling, using thresholds derived from drag and the required pressures.
 * checkCurve compares each phase's mean pressure and duration with required limits, which give
 * critical findings, and with the recorded values, which give advisory ones. curveChart repeats
 * the reading and measuring without a Judge, so a chart gets the levels, the phases and the
 * stretches outside tolerance; ButtLevels names the fields both of them read.
 */
#include "model/weldCurve.h"

#include "model/weldCheckJudge.h"

#include <QVariantList>

#include <cstring>

namespace WeldCheck {

namespace {

using Reading::TimeUnit;
using Reading::Value;

// The phase's mean, its first and last sample left out when it is long
// enough (they lie on the way into and out of it).
void meanOf(const std::vector<double> &p, CurvePhase &phase)
{
    // Example: a phase over samples 5..9 averages samples 6..8. A phase of one or two samples
    // keeps all of them, so the divisor is never zero.
    int first = phase.first, last = phase.last;
    if (last - first >= 2) {
        ++first;
        --last;
    }
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += p[size_t(i)];
    phase.mean = sum / (last - first + 1);
}

void setPhase(const std::vector<double> &p, CurvePhase &phase, int first, int last)
{
    // An empty run leaves the phase at first = -1 (not found) with its mean untouched.
    if (last < first)
        return;
    phase.first = first;
    phase.last = last;
    meanOf(p, phase);
}

struct ButtLevels {
    Detail::Field drag = Detail::fieldOf(0, "dragP"), reqAlignP = Detail::fieldOf(0, "reqAlignP"),
                  reqCoolP = Detail::fieldOf(0, "reqCoolP"), unitP = Detail::fieldOf(0, "unitP"),
                  alignP = Detail::fieldOf(0, "alignP"), heatUpP = Detail::fieldOf(0, "heatUpP"),
                  reqHeatUpTime = Detail::fieldOf(0, "reqHeatUpTime"), heatUpTime = Detail::fieldOf(0, "heatUpTime"),
                  maxChangeover = Detail::fieldOf(0, "maxChangeoverTime"),
                  changeover = Detail::fieldOf(0, "changeoverTime"), maxJoin = Detail::fieldOf(0, "maxJoinTime"),
                  join = Detail::fieldOf(0, "joinTime"), coolP = Detail::fieldOf(0, "coolP"),
                  reqCoolTime = Detail::fieldOf(0, "reqCoolTime"), coolTime = Detail::fieldOf(0, "coolTime");
};

const ButtLevels &levelFields()
{
    // Built once, on first use, and shared by checkCurve and curveChart so both read the same
    // fields.
    static const ButtLevels f;
    return f;
}

Value quiet(const Weld &weld, const Detail::Field &field, TimeUnit unit, bool isTime)
{
    // Reads straight from the weld, with no Judge, so a missing value yields no finding; the unit
    // only matters for times.
    return isTime ? Reading::time(weld.field(field.index), unit) : Reading::number(weld.field(field.index));
}

// A value the record's own checks read already (and reported when they could not).
Value quiet(Detail::Judge &j, const Detail::Field &field, TimeUnit unit, bool isTime)
{
    return j.value(field, isTime, unit);
}

QString num(double value)
{
    return numberText(value);
}

} // namespace

bool curvePressures(const Weld &weld, std::vector<double> &pressures)
{
    pressures.clear();
    // Only a capacity hint; push_back still grows past it.
    pressures.reserve(weld.samples.size() / 6);
    // At least two values per sample, so the field read (index 0) and the field that completes the
    // sample (index per - 1) are always different fields.
    const int per = qMax(2, weld.valuesPerSample);
    const std::string_view samples = Reading::trimmed(weld.samples);
    if (samples.empty())
        return true;
    // The TABs of the section, sixteen bytes at a time; a sample's first
    // value read, its others passed over. The usual forms ("7.2", "12.4",
    // "0") are read directly.
    static constexpr double scales[] = {1, 1e1, 1e2, 1e3};
    int index = 0; // within the sample
    double pending = 0;
    bool ok = true;
    Reading::forEachField(samples.data(), samples.size(), [&](const char *begin, const char *end) __attribute__((always_inline)) {
        if (index == 0) {
            const auto digit = [](char c) { return unsigned(c - '0'); };
            const long length = end - begin;
            // The d.d fast path: "7.2" gives (7 × 10 + 2) / 10 = 7.2. The dd.d branch below works
            // the same way, so "12.4" gives 124 / 10.
            if (length == 3 && begin[1] == '.' && digit(begin[0]) < 10 && digit(begin[2]) < 10) {
                pending = double(digit(begin[0]) * 10 + digit(begin[2])) / scales[1];
            } else if (length == 4 && begin[2] == '.' && digit(begin[0]) < 10 && digit(begin[1]) < 10
                       && digit(begin[3]) < 10) {
                pending = double(digit(begin[0]) * 100 + digit(begin[1]) * 10 + digit(begin[3])) / scales[1];
            } else {
                // Every other form goes to the general parser, retried with blanks trimmed. One
                // failure clears ok for good, but the scan still goes on.
                const std::string_view value(begin, size_t(length));
                ok = (Reading::parseDecimal(value, pending) || Reading::parseDecimal(Reading::trimmed(value), pending))
                     && ok;
            }
        } else if (index == per - 1) {
            // Stored only when the sample's last field arrives, so a trailing incomplete sample
            // adds nothing.
            pressures.push_back(pending); // a sample counts once it is complete
        }
        index = index == per - 1 ? 0 : index + 1;
        return true;
    });
    return ok;
}

Curve measureCurve(const std::vector<double> &p, double step, double drag, double reqAlignP, double reqCoolP)
{
    Curve curve;
    curve.step = step;
    curve.samples = int(p.size());
    curve.drag = drag;
    curve.alignLevel = drag + reqAlignP;
    curve.coolLevel = drag + reqCoolP;
    const int n = int(p.size());
    // On the alignment plateau: well above a heat soak near drag.
    const double alignOn = drag + 0.75 * reqAlignP;
    const double coolOn = drag + 0.5 * reqCoolP;   // under joining pressure
    // The pressure let off: well below drag (a drag too small to tell the
    // gap from the heat soak shows no gap).
    const double gapLevel = drag >= 0.1 ? 0.5 * drag : -1;

    // One forward pass: each phase starts where the previous one stopped. Example with drag 2,
    // reqAlignP 10, reqCoolP 8: alignOn = 9.5, coolOn = 6, gapLevel = 1.
    int i = 0;
    while (i < n && p[size_t(i)] < alignOn)
        ++i;
    // No sample reaches alignOn, so every phase stays not found; checkCurve reports that as phases
    // that cannot be told apart.
    if (i == n)
        return curve;
    const int alignFirst = i;
    while (i < n && p[size_t(i)] >= alignOn)
        ++i;
    setPhase(p, curve.alignment, alignFirst, i - 1);

    const int soakFirst = i;
    // The soak ends at the first sample at or below gapLevel, or at or above coolOn.
    while (i < n && p[size_t(i)] > gapLevel && p[size_t(i)] < coolOn)
        ++i;
    setPhase(p, curve.heatSoak, soakFirst, i - 1);
    bool gap = false;
    // A gap is only looked for right after the soak. A soak that rises straight to coolOn gives no
    // changeover and no build-up.
    if (i < n && p[size_t(i)] <= gapLevel) {
        const int gapFirst = i;
        while (i < n && p[size_t(i)] <= gapLevel)
            ++i;
        setPhase(p, curve.changeover, gapFirst, i - 1);
        gap = true;
    }
    // The cooling plateau: the run under joining pressure after the gap.
    // Joining pressure counts as reached at 90 % of the plateau's level
    // above drag, whatever that level is.
    int plateauFirst = i;
    // Scans from the gap's end (or the soak's end) to the first sample at coolOn. If there is
    // none, build-up and cooling stay not found.
    while (plateauFirst < n && p[size_t(plateauFirst)] < coolOn)
        ++plateauFirst;
    if (plateauFirst == n)
        return curve;
    int plateauEnd = plateauFirst;
    while (plateauEnd < n && p[size_t(plateauEnd)] >= coolOn)
        ++plateauEnd;
    double level = 0;
    // The level is the mean of the plateau's second half, which leaves out the rise at its start.
    // Example: level 11 and drag 2 give joined = 2 + 0.9 × 9 = 10.1.
    const int half = plateauFirst + (plateauEnd - plateauFirst) / 2;
    for (int k = half; k < plateauEnd; ++k)
        level += p[size_t(k)];
    level /= plateauEnd - half;
    const double joined = drag + 0.9 * (level - drag);
    int reached = i;
    // reached starts at the gap's end, not at plateauFirst, so samples between coolOn and joined
    // count toward the build-up.
    while (reached < plateauEnd && p[size_t(reached)] < joined)
        ++reached;
    if (gap) {
        // The build-up ends with the sample that reaches joining pressure.
        setPhase(p, curve.buildUp, i, reached);
        // The build-up keeps the sample that reaches joined, so cooling starts after it. If that
        // was the plateau's last sample, cooling comes out empty and stays not found.
        ++reached;
    }
    setPhase(p, curve.cooling, reached, plateauEnd - 1);
    // False when the plateau runs to the last sample.
    curve.coolingEnds = plateauEnd < n;
    return curve;
}

namespace Detail {

namespace {

// The curve's value against a limit it must not cross (critical), then
// against the record's own value (advisory): one finding at most.
void compare(Judge &j, Check c, double measured, const char *unit, double low, double high, const char *criticalRule,
             std::initializer_list<double> criticalArguments, const QString &criticalSource, const Value &recorded,
             double tolerance, const char *advisoryRule, const QString &advisorySource)
{
    if (Judge::outside(measured, low, high)) {
        // The numbers fill the rule's placeholders in order, formatted by numberText.
        QStringList arguments;
        for (const double argument : criticalArguments)
            arguments.append(num(argument));
        j.add(c, Severity::Critical, measured, low, high, unit, criticalRule, arguments, criticalSource);
        return;
    }
    // The advisory band is recorded ± tolerance; with no readable recorded value there is no
    // comparison.
    if (recorded.ok() && Judge::outside(measured, recorded.value - tolerance, recorded.value + tolerance))
        j.add(c, Severity::Advisory, measured, recorded.value - tolerance, recorded.value + tolerance, unit,
              advisoryRule, {num(recorded.value), num(tolerance)}, advisorySource);
}

void notShown(Judge &j, Check c, const char *rule)
{
    j.unknown(c, rule, {});
}

} // namespace

void checkCurve(Judge &j)
{
    const ButtLevels &F = levelFields();
    const Profile &p = j.profile;
    const Check c = Check::Curve;
    const Weld &weld = j.weld;
    // Checked first, so a weld without samples stops here before any of its fields is asked for.
    if (Reading::trimmed(weld.samples).empty()) {
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the weld has no pressure samples"), {});
        return;
    }
    Value drag, align, cool, unit;
    // A chain of guards: the first one that fails ends the check.
    if (!j.need(c, F.drag, drag) || !j.need(c, F.reqAlignP, align) || !j.need(c, F.reqCoolP, cool)
        || !j.need(c, F.unitP, unit) || !j.positive(c, F.reqAlignP, align) || !j.positive(c, F.reqCoolP, cool)
        || !j.positive(c, F.unitP, unit)
        || !j.figures(c, {{&p.curvePressure, "curvePressure"}, {&p.curveTimeSteps, "curveTimeSteps"},
                          {&p.curveTimeShare, "curveTimeShare"}, {&p.pressureAdvisory, "pressureAdvisory"},
                          {&p.pressureCritical, "pressureCritical"}}))
        return;
    // One buffer per thread, reused from weld to weld; curvePressures clears it first.
    thread_local std::vector<double> pressures;
    if (!curvePressures(weld, pressures)) {
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: a pressure sample is not a number"), {});
        return;
    }
    // Example: a timeMultip of 0.5 with 2 values per sample puts samples 1 s apart.
    const double step = double(weld.timeMultip) * weld.valuesPerSample;
    // Text holding only incomplete samples reads without error but yields no pressures.
    if (pressures.empty()) {
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the weld has no pressure samples"), {});
        return;
    }
    if (!(step > 0)) {
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: %1 is not above zero"),
                  {QStringLiteral("timeMultip")}, QString::number(weld.timeMultip));
        return;
    }
    const Curve curve = measureCurve(pressures, step, drag.value, align.value, cool.value);
    // Every later phase is searched for only after an alignment is found, so without one nothing
    // else exists.
    if (!curve.alignment.found()) {
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the pressure curve's phases cannot be told apart"),
                  {});
        return;
    }
    const double resolution = p.curvePressure.value;
    // Pressure tolerances scale with the required pressure over unitP, plus the gauge resolution.
    // Example: pressureCritical 0.1, reqAlignP 10, unitP 1 and resolution 0.2 give 0.1 × 10 / 1 +
    // 0.2 = 1.2 bar.
    const double alignAdvisory = p.pressureAdvisory.value * align.value / unit.value + resolution;
    const double alignCritical = p.pressureCritical.value * align.value / unit.value + resolution;
    const double coolAdvisory = p.pressureAdvisory.value * cool.value / unit.value + resolution;
    const double coolCritical = p.pressureCritical.value * cool.value / unit.value + resolution;
    const double steps = p.curveTimeSteps.value * step;
    // The spacing allowance converted to the phase's unit, plus a share of the recorded value.
    // Example: steps 1 s, share 0.05, recorded 60 s gives 1 + 3 = 4 s; without a recorded value
    // only the spacing part is left.
    const auto timeTolerance = [&](const Value &recorded, double inSeconds) {
        return steps / inSeconds + p.curveTimeShare.value * (recorded.ok() ? recorded.value : 0);
    };
    const QString pressureSource = p.curvePressure.source, timeSource = p.curveTimeSteps.source;

    // The alignment plateau.
    compare(j, Check::CurveAlignPressure, curve.alignment.mean - drag.value, "bar", align.value - alignCritical,
            align.value + alignCritical,
            QT_TRANSLATE_NOOP("WeldCheck", "The alignment plateau of the pressure curve keeps within ±%1 bar of the "
                                           "required %2 bar above drag"),
            {alignCritical, align.value}, p.pressureCritical.source,
            quiet(j, F.alignP, TimeUnit::Seconds, false), alignAdvisory,
            QT_TRANSLATE_NOOP("WeldCheck", "The alignment plateau of the pressure curve agrees with the recorded "
                                           "alignment pressure (alignP) %1 bar within ±%2 bar"),
            pressureSource);

    // A phase that runs to the last sample lasted at least as long as it
    // shows: the record may say longer, not shorter, and a limit it already
    // crosses is crossed.
    const int last = curve.samples - 1;
    // True only for a found phase, since a phase that is not found keeps last = -1.
    const auto cut = [last](const CurvePhase &phase) { return phase.found() && phase.last == last; };
    const auto timed = [&](Check check, const CurvePhase &phase, double shown, const char *unit,
                           double inSeconds, double low, double high, const char *criticalRule,
                           std::initializer_list<double> criticalArguments, const Value &recorded,
                           const char *advisoryRule, const char *cutRule) {
        const double tolerance = timeTolerance(recorded, inSeconds);
        // An uncut phase gets both bounds and the advisory comparison with the record.
        if (!cut(phase)) {
            compare(j, check, shown, unit, low, high, criticalRule, criticalArguments, timeSource, recorded,
                    tolerance, advisoryRule, timeSource);
            return;
        }
        // high == high is false only for NaN. A cut phase can still prove an upper limit crossed,
        // because its true length is at least what is shown: a gap cut at 12 s already exceeds a
        // 10 s maximum.
        if (high == high && Judge::outside(shown, qQNaN(), high)) {
            // Tolerance 0 and an empty reading take the record's place, so compare is left with
            // the critical bound alone.
            compare(j, check, shown, unit, qQNaN(), high, criticalRule, criticalArguments, timeSource,
                    Reading::number({}), 0, advisoryRule, timeSource);
        } else if (recorded.ok() && Reading::below(recorded.value, shown - tolerance)) {
            // Only a record shorter than the shown duration minus tolerance is flagged; the lower
            // edge of the band passed is NaN.
            j.add(check, Severity::Advisory, shown, qQNaN(), recorded.value + tolerance, unit, cutRule,
                  {num(recorded.value), num(tolerance)}, timeSource);
        }
    };

    // The heat soak: its pressure and how long it lasts.
    if (curve.heatSoak.found()) {
        // The soak pressure reuses the alignment's advisory tolerance and has no critical limit
        // here.
        const Value soakPressure = quiet(j, F.heatUpP, TimeUnit::Seconds, false);
        if (soakPressure.ok()
            && Judge::outside(curve.heatSoak.mean - drag.value, soakPressure.value - alignAdvisory,
                              soakPressure.value + alignAdvisory))
            j.add(Check::CurveHeatSoakPressure, Severity::Advisory, curve.heatSoak.mean - drag.value,
                  soakPressure.value - alignAdvisory, soakPressure.value + alignAdvisory, "bar",
                  QT_TRANSLATE_NOOP("WeldCheck", "The heat soak of the pressure curve agrees with the recorded "
                                                 "heat-soak pressure (heatUpP) %1 bar within ±%2 bar"),
                  {num(soakPressure.value), num(alignAdvisory)}, pressureSource);
        // A lower bound only: the required time less the spacing allowance, NaN when no
        // requirement can be read.
        const Value required = quiet(j, F.reqHeatUpTime, TimeUnit::Seconds, true);
        timed(Check::CurveHeatUpTime, curve.heatSoak, curve.seconds(curve.heatSoak), "s", 1,
              required.ok() ? required.value - steps : qQNaN(), qQNaN(),
              QT_TRANSLATE_NOOP("WeldCheck", "The heat soak of the pressure curve lasts at least the required %1 s "
                                             "(less %2 s for the samples' spacing)"),
              {required.value, steps}, quiet(j, F.heatUpTime, TimeUnit::Seconds, true),
              QT_TRANSLATE_NOOP("WeldCheck", "The heat soak of the pressure curve agrees with the recorded "
                                             "heating-up (heatUpTime) %1 s within ±%2 s"),
              QT_TRANSLATE_NOOP("WeldCheck", "The recorded heating-up (heatUpTime) %1 s is no shorter than the heat "
                                             "soak the pressure curve shows before its samples end (within %2 s)"));
    }

    // Where the samples end before the cooling, what comes after cannot be
    // judged: one finding says so.
    if (!curve.cooling.found()
        && (cut(curve.alignment) || cut(curve.heatSoak) || cut(curve.changeover) || cut(curve.buildUp))) {
        // One finding covers every later check; the message says whether the cut came before the
        // changeover or after it.
        j.unknown(c, cut(curve.alignment) || cut(curve.heatSoak)
                         ? QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the pressure samples end before the "
                                                          "changeover")
                         : QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the pressure samples end before the "
                                                          "cooling"),
                  {});
    } else if (!curve.heatSoak.found()) {
        // Reached when cooling was found or nothing was cut, so this finding never repeats a cut
        // finding.
        notShown(j, Check::CurveHeatUpTime,
                 QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the pressure curve shows no heat soak"));
    }

    // The changeover gap and the build-up to joining pressure.
    const auto limited = [&](Check check, const CurvePhase &phase, const Detail::Field &limitField,
                             const Detail::Field &recordedField, const char *criticalRule, const char *advisoryRule,
                             const char *cutRule, const char *missing) {
        if (!phase.found()) {
            // A missing gap or build-up is reported only when cooling was found; otherwise a cut
            // finding or the missing-cooling finding covers it.
            if (curve.cooling.found())
                notShown(j, check, missing);
            return;
        }
        const Value limit = quiet(j, limitField, TimeUnit::Seconds, true);
        // An upper bound only: the machine's maximum plus the spacing allowance, NaN when no
        // maximum can be read.
        timed(check, phase, curve.seconds(phase), "s", 1, qQNaN(), limit.ok() ? limit.value + steps : qQNaN(),
              criticalRule, {limit.value, steps}, quiet(j, recordedField, TimeUnit::Seconds, true), advisoryRule,
              cutRule);
    };
    // measureCurve sets a build-up only after a gap, so without a gap both of these checks report
    // missing together.
    limited(Check::CurveChangeoverTime, curve.changeover, F.maxChangeover, F.changeover,
            QT_TRANSLATE_NOOP("WeldCheck", "The changeover gap of the pressure curve lasts at most the machine's "
                                           "maximum %1 s (and %2 s for the samples' spacing)"),
            QT_TRANSLATE_NOOP("WeldCheck", "The changeover gap of the pressure curve agrees with the recorded "
                                           "changeover (changeoverTime) %1 s within ±%2 s"),
            QT_TRANSLATE_NOOP("WeldCheck", "The recorded changeover (changeoverTime) %1 s is no shorter than the gap "
                                           "the pressure curve shows before its samples end (within %2 s)"),
            QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the pressure curve shows no changeover gap"));
    limited(Check::CurveJoinTime, curve.buildUp, F.maxJoin, F.join,
            QT_TRANSLATE_NOOP("WeldCheck", "The build-up of the pressure curve lasts at most the machine's maximum "
                                           "%1 s (and %2 s for the samples' spacing)"),
            QT_TRANSLATE_NOOP("WeldCheck", "The build-up of the pressure curve agrees with the recorded build-up "
                                           "(joinTime) %1 s within ±%2 s"),
            QT_TRANSLATE_NOOP("WeldCheck", "The recorded build-up (joinTime) %1 s is no shorter than the build-up "
                                           "the pressure curve shows before its samples end (within %2 s)"),
            QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the pressure curve shows no build-up to joining "
                                           "pressure"));

    // The cooling: its pressure and how long it lasts.
    if (!curve.cooling.found()) {
        // Nothing was cut, so the curve itself lacks cooling. After a cut, the earlier finding has
        // already said so.
        if (!cut(curve.alignment) && !cut(curve.heatSoak) && !cut(curve.changeover) && !cut(curve.buildUp))
            notShown(j, Check::CurveCoolPressure,
                     QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the pressure curve shows no cooling under joining "
                                                    "pressure"));
        return;
    }
    // Like alignment, cooling is measured above drag, which is why drag is subtracted from the
    // mean.
    compare(j, Check::CurveCoolPressure, curve.cooling.mean - drag.value, "bar", cool.value - coolCritical,
            cool.value + coolCritical,
            QT_TRANSLATE_NOOP("WeldCheck", "The cooling of the pressure curve keeps within ±%1 bar of the required "
                                           "%2 bar above drag"),
            {coolCritical, cool.value}, p.pressureCritical.source, quiet(j, F.coolP, TimeUnit::Seconds, false),
            coolAdvisory,
            QT_TRANSLATE_NOOP("WeldCheck", "The cooling of the pressure curve agrees with the recorded cooling "
                                           "pressure (coolP) %1 bar within ±%2 bar"),
            pressureSource);
    const Value required = quiet(j, F.reqCoolTime, TimeUnit::Minutes, true);
    // Judged in minutes: the seconds are divided by 60 and inSeconds is 60, so the allowance steps
    // / 60 is in minutes too; 1 s steps give about 0.017 min.
    timed(Check::CurveCoolTime, curve.cooling, curve.seconds(curve.cooling) / 60, "min", 60,
          required.ok() ? required.value - steps / 60 : qQNaN(), qQNaN(),
          QT_TRANSLATE_NOOP("WeldCheck", "The cooling of the pressure curve lasts at least the required %1 min "
                                         "(less %2 min for the samples' spacing)"),
          {required.value, steps / 60}, quiet(j, F.coolTime, TimeUnit::Minutes, true),
          QT_TRANSLATE_NOOP("WeldCheck", "The cooling of the pressure curve agrees with the recorded cooling "
                                         "(coolTime) %1 min within ±%2 min"),
          QT_TRANSLATE_NOOP("WeldCheck", "The recorded cooling (coolTime) %1 min is no shorter than the cooling "
                                         "the pressure curve shows before its samples end (within %2 min)"));
}

} // namespace Detail

QVariantMap curveChart(const Weld &weld, const Profile &profile)
{
    if (weld.type != 0)
        return QVariantMap();
    const ButtLevels &F = levelFields();
    // Read without a Judge, so drawing a chart reports nothing; unitP is only needed for the
    // stretches.
    const Value drag = quiet(weld, F.drag, TimeUnit::Seconds, false);
    const Value align = quiet(weld, F.reqAlignP, TimeUnit::Seconds, false);
    const Value cool = quiet(weld, F.reqCoolP, TimeUnit::Seconds, false);
    const Value unit = quiet(weld, F.unitP, TimeUnit::Seconds, false);
    if (!drag.ok() || !align.ok() || !cool.ok())
        return QVariantMap();
    std::vector<double> pressures;
    // The result of reading is not checked, so the chart draws whatever pressures came back.
    curvePressures(weld, pressures);
    const double step = double(weld.timeMultip) * weld.valuesPerSample;
    const Curve curve = measureCurve(pressures, step, drag.value, align.value, cool.value);

    QVariantMap chart;
    chart.insert(QStringLiteral("step"), step);
    chart.insert(QStringLiteral("levels"),
                 QVariantList{QVariantMap{{"key", "reqAlignP"}, {"pressure", curve.alignLevel}},
                              QVariantMap{{"key", "reqCoolP"}, {"pressure", curve.coolLevel}},
                              QVariantMap{{"key", "dragP"}, {"pressure", curve.drag}}});
    QVariantList phases;
    const std::pair<const char *, const CurvePhase *> named[] = {
        {"alignment", &curve.alignment}, {"heatSoak", &curve.heatSoak}, {"changeover", &curve.changeover},
        {"buildUp", &curve.buildUp},     {"cooling", &curve.cooling}};
    for (const auto &[name, phase] : named) {
        // Sample indexes become times: samples 4..9 at 0.5 s give 2 s to 4.5 s.
        if (phase->found())
            phases.append(QVariantMap{{"phase", name},
                                      {"from", phase->first * step},
                                      {"to", phase->last * step},
                                      {"mean", phase->mean}});
    }
    chart.insert(QStringLiteral("phases"), phases);

    // Where the curve leaves a level by more than the tolerance.
    QVariantList stretches;
    const auto outside = [&](const CurvePhase &phase, double level, double advisory, double critical,
                             const char *key) {
        int first = -1;
        Severity worst = Severity::None;
        // Runs one sample past the phase's end, where off is 0, so a stretch still open at the end
        // is closed and appended. Each stretch keeps the worst severity seen within it.
        for (int i = phase.first; phase.found() && i <= phase.last + 1; ++i) {
            const double off = i <= phase.last ? std::fabs(pressures.at(size_t(i)) - level) : 0;
            const Severity severity = Reading::above(off, critical) ? Severity::Critical
                                      : Reading::above(off, advisory) ? Severity::Advisory
                                                                      : Severity::None;
            if (severity != Severity::None) {
                if (first < 0)
                    first = i;
                worst = qMax(worst, severity);
                continue;
            }
            if (first >= 0)
                stretches.append(QVariantMap{{"from", first * step},
                                             {"to", (i - 1) * step},
                                             {"key", key},
                                             {"severity", severityName(worst)}});
            // An in-tolerance sample closes any open stretch and starts the search afresh.
            first = -1;
            worst = Severity::None;
        }
    };
    // Without a positive unitP and both profile tolerances, the stretches list stays empty.
    if (unit.ok() && unit.value > 0 && profile.pressureAdvisory.has() && profile.pressureCritical.has()) {
        outside(curve.alignment, curve.alignLevel, profile.pressureAdvisory.value * align.value / unit.value,
                profile.pressureCritical.value * align.value / unit.value, "reqAlignP");
        if (profile.heatSoakPressure.has()) {
            const double most = profile.heatSoakPressure.value * align.value / unit.value;
            // Measured against drag with an infinite critical bound, so heat-soak stretches are at
            // most advisory.
            outside(curve.heatSoak, curve.drag, most, qInf(), "dragP");
        }
        outside(curve.cooling, curve.coolLevel, profile.pressureAdvisory.value * cool.value / unit.value,
                profile.pressureCritical.value * cool.value / unit.value, "reqCoolP");
    }
    chart.insert(QStringLiteral("stretches"), stretches);
    return chart;
}

} // namespace WeldCheck
