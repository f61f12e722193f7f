// The checks of electrofusion and pre-insulated welds: cooling, the
// working range, the time correction and the fitting's barcode, the
// resistance correction and hand mode.

#include "model/weldCheckJudge.h"

namespace WeldCheck::Detail {

namespace {

using Reading::TimeUnit;
using Reading::Value;

// The fields of layout 1 (electrofusion), looked up by key once, when checkElectro first builds
// its static copy.
struct ElectroFields {
    Field diameter = fieldOf(1, "diameter"), voltage = fieldOf(1, "voltage"), temp = fieldOf(1, "temp"),
          setTime = fieldOf(1, "setTime"), corTime = fieldOf(1, "corTime"), barcode = fieldOf(1, "barcode"),
          reqCoolTime = fieldOf(1, "reqCoolTime"), coolTime = fieldOf(1, "coolTime");
};

// The fields of layout 2 (pre-insulated). TWR doubles as the hand-mode marker.
struct PreInsFields {
    Field measResist = fieldOf(2, "measResist"), corResist = fieldOf(2, "corResist"), temp = fieldOf(2, "temp"),
          phase1Time = fieldOf(2, "phase1Time"), totalTime = fieldOf(2, "totalTime"),
          reqCoolTime = fieldOf(2, "reqCoolTime"), coolTime = fieldOf(2, "coolTime"), twr = fieldOf(2, "TWR");
};

QString num(double value)
{
    return numberText(value);
}

// Shared by both layouts, with the fields passed in: cooling is read in minutes, and ending before
// the required time is Critical.
void coolTime(Judge &j, const Field &actualField, const Field &requiredField)
{
    const Check c = Check::CoolTime;
    Value actual, required;
    if (!j.needTime(c, actualField, TimeUnit::Minutes, actual)
        || !j.needTime(c, requiredField, TimeUnit::Minutes, required))
        return;
    if (Reading::below(actual.value, required.value))
        j.add(c, Severity::Critical, actual.value, required.value, qQNaN(), "min",
              QT_TRANSLATE_NOOP("WeldCheck", "The cooling (coolTime) lasts at least the required %1 min"),
              {num(required.value)}, QString());
}

// The corrected welding time: longer than the set time when colder than
// 20 °C, shorter when warmer, by no more than the profile allows per kelvin.
void timeCorrection(Judge &j, const ElectroFields &F)
{
    const Profile &p = j.profile;
    const Check c = Check::TimeCorrection;
    Value set, corrected, ambient;
    if (!j.needTime(c, F.setTime, TimeUnit::Seconds, set) || !j.needTime(c, F.corTime, TimeUnit::Seconds, corrected)
        || !j.need(c, F.temp, ambient) || !j.positive(c, F.setTime, set)
        || !j.figures(c, {{&p.timeCorrectionBase, "timeCorrectionBase"},
                          {&p.timeCorrectionPerKelvin, "timeCorrectionPerKelvin"}}))
        return;
    // The band starts at ±base around the set time. The side the temperature points to widens by
    // perKelvin times its distance from 20 °C.
    const double base = p.timeCorrectionBase.value;
    // fabs keeps the widening non-negative on either side of 20 °C.
    const double range = p.timeCorrectionPerKelvin.value * std::fabs(20 - ambient.value);
    // At 20 °C the range is zero and both branches give ±base. Set 100 s, base 0.02 and perKelvin
    // 0.01 give 98 … 112 s at 10 °C and 88 … 102 s at 30 °C.
    const double lowShare = ambient.value <= 20 ? -base : -(base + range);
    const double highShare = ambient.value <= 20 ? base + range : base;
    const double low = set.value * (1 + lowShare), high = set.value * (1 + highShare);
    if (Judge::outside(corrected.value, low, high))
        j.add(c, Severity::Advisory, corrected.value, low, high, "s",
              QT_TRANSLATE_NOOP("WeldCheck", "The corrected welding time (corTime) lies within %1 … %2 s: the set "
                                             "%3 s corrected for %4 °C (longer when colder than 20 °C, shorter when "
                                             "warmer)"),
              {num(low), num(high), num(set.value), num(ambient.value)}, p.timeCorrectionPerKelvin.source);
}

// Digits [at, at + count) of a 24-digit code (positions from 1).
int digits(std::string_view code, int at, int count)
{
    // Reads `count` characters starting at 1-based position `at`, with no bounds or digit checks.
    // barcode() calls it only after proving the code is 24 ASCII digits. Positions 9–11 holding
    // '1','1','0' give 110.
    int number = 0;
    for (int i = at - 1; i < at - 1 + count; ++i)
        number = number * 10 + (code[size_t(i)] - '0');
    return number;
}

// The fusion code of ISO 13950 (24 digits): only the positions public
// summaries agree on are read, 9–11 the fitting's diameter, 12–13 the
// fusion voltage, 19–21 the fusion time. Its check digit is not known and
// not claimed. Any other barcode is "barcode format not known".
void barcode(Judge &j, const ElectroFields &F)
{
    const Profile &p = j.profile;
    const std::string_view code = Reading::trimmed(j.weld.field(F.barcode.index));
    // True only for exactly 24 characters that are all '0'–'9'. Once false, the AND keeps it
    // false.
    bool fusionCode = code.size() == 24;
    for (const char c : code)
        fusionCode = fusionCode && c >= '0' && c <= '9';
    // Emptiness is tested before the format, so an absent barcode reports the field as missing
    // rather than as an unknown format.
    if (code.empty()) {
        j.unknown(Check::Barcode, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: %1 is missing"), {F.barcode.key});
        return;
    }
    if (!fusionCode) {
        // The trimmed barcode goes along as the finding's written text.
        j.unknown(Check::Barcode, QT_TRANSLATE_NOOP("WeldCheck", "barcode format not known"), {},
                  QString::fromUtf8(code.data(), int(code.size())));
        return;
    }
    // One source text shared by all three barcode findings.
    static const QString source = QStringLiteral("ISO 13950 fusion code (digits 9–11, 12–13, 19–21)");

    // The diameter, voltage and time checks are independent: a field that fails to read makes only
    // its own check Unknown.
    Value diameter;
    if (j.need(Check::BarcodeDiameter, F.diameter, diameter)
        && j.figures(Check::BarcodeDiameter, {{&p.barcodeDiameter, "barcodeDiameter"}})) {
        // The diameter tolerance is absolute, in mm, around the fitting's three-digit diameter.
        const double fitting = digits(code, 9, 3), tolerance = p.barcodeDiameter.value;
        if (Judge::outside(diameter.value, fitting - tolerance, fitting + tolerance))
            j.add(Check::BarcodeDiameter, Severity::Advisory, diameter.value, fitting - tolerance, fitting + tolerance,
                  "mm", QT_TRANSLATE_NOOP("WeldCheck", "The pipe diameter (diameter) is the fitting's %1 mm of its "
                                                       "barcode"),
                  {num(fitting)}, source);
    }

    Value voltage;
    const double codeVoltage = digits(code, 12, 2);
    if (j.need(Check::BarcodeVoltage, F.voltage, voltage)
        && j.figures(Check::BarcodeVoltage, {{&p.barcodeVoltageAdvisory, "barcodeVoltageAdvisory"},
                                             {&p.barcodeVoltageCritical, "barcodeVoltageCritical"}})) {
        // Two zero digits give a voltage of 0, which cannot be judged, so the check is Unknown.
        if (codeVoltage <= 0) {
            j.unknown(Check::BarcodeVoltage, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the barcode gives no %1"),
                      {F.voltage.key});
        } else {
            const char *rule = QT_TRANSLATE_NOOP("WeldCheck", "The welding voltage (voltage) keeps within ±%1 % of "
                                                              "the fitting's %2 V of its barcode; beyond ±%3 % it "
                                                              "is critical");
            // Critical before advisory, and break after the first band breached. A code voltage of
            // 40 with an advisory 0.1 accepts 36 … 44 V.
            for (const auto &[figure, severity] :
                 {std::make_pair(&p.barcodeVoltageCritical, Severity::Critical),
                  std::make_pair(&p.barcodeVoltageAdvisory, Severity::Advisory)}) {
                const double low = codeVoltage * (1 - figure->value), high = codeVoltage * (1 + figure->value);
                if (Judge::outside(voltage.value, low, high)) {
                    j.add(Check::BarcodeVoltage, severity, voltage.value, low, high, "V", rule,
                          {num(p.barcodeVoltageAdvisory.value * 100), num(codeVoltage),
                           num(p.barcodeVoltageCritical.value * 100)},
                          source);
                    break;
                }
            }
        }
    }

    Value set;
    const double codeTime = digits(code, 19, 3);
    if (j.needTime(Check::BarcodeTime, F.setTime, TimeUnit::Seconds, set)
        && j.figures(Check::BarcodeTime, {{&p.barcodeTime, "barcodeTime"}})) {
        if (codeTime <= 0) {
            j.unknown(Check::BarcodeTime, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the barcode gives no %1"),
                      {F.setTime.key});
        } else {
            // A share band around the barcode's time; a set time outside it is Critical.
            const double low = codeTime * (1 - p.barcodeTime.value), high = codeTime * (1 + p.barcodeTime.value);
            if (Judge::outside(set.value, low, high))
                j.add(Check::BarcodeTime, Severity::Critical, set.value, low, high, "s",
                      QT_TRANSLATE_NOOP("WeldCheck", "The set welding time (setTime) keeps within ±%1 % of the "
                                                     "fitting's %2 s of its barcode"),
                      {num(p.barcodeTime.value * 100), num(codeTime)}, source);
        }
    }
}

// The corrected resistance is the measured one brought to 20 °C with the
// wire's temperature coefficient (TWR, in the machine's units: ten times
// the field per million per kelvin).
void resistance(Judge &j, const PreInsFields &F)
{
    const Profile &p = j.profile;
    const Check c = Check::Resistance;
    // A TWR of "-" marks hand mode. The check is Unknown before TWR is read as a number, and
    // checkPreInsulated adds the hand-mode finding for the same text.
    if (Reading::trimmed(j.weld.field(F.twr.index)) == "-") {
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the weld was made in hand mode, without TWR"), {});
        return;
    }
    Value measured, corrected, ambient, twr;
    if (!j.need(c, F.measResist, measured) || !j.need(c, F.corResist, corrected) || !j.need(c, F.temp, ambient)
        || !j.need(c, F.twr, twr) || !j.positive(c, F.measResist, measured)
        || !j.figures(c, {{&p.resistanceShare, "resistanceShare"}, {&p.resistanceAbsolute, "resistanceAbsolute"}}))
        return;
    // TWR × 10 / 1e6 is the coefficient per kelvin. TWR 390 gives 0.0039/K, so at 30 °C the factor
    // is 1.039, and a measured 1039 mΩ expects 1000 mΩ.
    const double factor = 1 + twr.value * 10 / 1e6 * (ambient.value - 20);
    // Written as !(factor > 0) so that a NaN factor is also refused, along with zero and negative
    // ones, before it divides.
    if (!(factor > 0)) {
        j.unknown(c, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: %1 is not above zero"),
                  {QStringLiteral("1 + TWR × (temp − 20)")});
        return;
    }
    const double expected = measured.value / factor;
    // The tolerance is a share of the expected resistance plus a fixed part in mΩ.
    const double tolerance = p.resistanceShare.value * expected + p.resistanceAbsolute.value;
    if (Judge::outside(corrected.value, expected - tolerance, expected + tolerance))
        j.add(c, Severity::Advisory, corrected.value, expected - tolerance, expected + tolerance, "mΩ",
              QT_TRANSLATE_NOOP("WeldCheck", "The corrected resistance (corResist) is the measured %1 mΩ brought "
                                             "from %2 °C to 20 °C with TWR %3: %4 mΩ within ±%5 mΩ"),
              {num(measured.value), num(ambient.value), num(twr.value), num(expected), num(tolerance)},
              p.resistanceShare.source);
}

} // namespace

void checkElectro(Judge &j)
{
    // Built on the first call only, so the key lookups are shared by every later weld of this
    // layout.
    static const ElectroFields F;
    const Profile &p = j.profile;
    coolTime(j, F.coolTime, F.reqCoolTime);
    checkAmbient(j, F.temp, {&p.electroAmbientMin, "electroAmbientMin"}, {&p.electroAmbientMax, "electroAmbientMax"});
    timeCorrection(j, F);
    barcode(j, F);
}

void checkPreInsulated(Judge &j)
{
    // Built on the first call only, as in checkElectro.
    static const PreInsFields F;
    const Profile &p = j.profile;
    coolTime(j, F.coolTime, F.reqCoolTime);
    checkAmbient(j, F.temp, {&p.electroAmbientMin, "electroAmbientMin"}, {&p.electroAmbientMax, "electroAmbientMax"});
    Value phase1, total;
    // The total time is compared only when both times read. An unreadable one makes TotalTime
    // Unknown, and a total shorter than phase 1 is Critical.
    if (j.needTime(Check::TotalTime, F.phase1Time, TimeUnit::Seconds, phase1)
        && j.needTime(Check::TotalTime, F.totalTime, TimeUnit::Seconds, total)
        && Reading::below(total.value, phase1.value))
        j.add(Check::TotalTime, Severity::Critical, total.value, phase1.value, qQNaN(), "s",
              QT_TRANSLATE_NOOP("WeldCheck", "The total time (totalTime) is at least the time of phase 1, %1 s"),
              {num(phase1.value)}, QString());
    resistance(j, F);
    // The same hand-mode test as in resistance(), so such a weld gets both the Unknown resistance
    // check and this Advisory.
    if (Reading::trimmed(j.weld.field(F.twr.index)) == "-") {
        j.add(Check::HandMode, Severity::Advisory, qQNaN(), qQNaN(), qQNaN(), "",
              QT_TRANSLATE_NOOP("WeldCheck", "The weld runs under resistance control (TWR \"-\": made in hand mode)"),
              {}, QString());
        // Sets the written text of the finding just added here, which has no value of its own, to
        // the "-" read from the record.
        j.findings.last().written = QStringLiteral("-");
    }
}

} // namespace WeldCheck::Detail
