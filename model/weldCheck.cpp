/*
 * Turns welds into findings and findings into text. A Weld is built from a text line or a weld
 * map: the text is trimmed into caller-owned storage, cut at the record separator into fields and
 * samples, and the fields are split at TAB into string_views that point into that storage.
 * checkWeld picks the layout's judge by type and lets a Detail::Judge append findings to one
 * shared vector, then orders them by Check. The rest maps severities and checks to stable ids and
 * back, and writes a finding's rule, value, limit and source as the pages show them.
 */
#include "model/weldCheck.h"

#include "device/welderText.h"
#include "model/records.h"
#include "model/weldCheckJudge.h"

#include <QCoreApplication>

#include <cmath>

namespace WeldCheck {

namespace {

// Indexed by the Check value, so the order must follow the enum.
const char *const checkIds[] = {
    "wallThickness", "heaterTemperature", "alignPressure", "coolPressure", "requiredPressures", "heatUpTime",
    "changeoverTime", "joinTime", "coolTime", "ambient", "requiredHeater", "unitPressure", "heatSoakPressure",
    "requiredHeatUpTime", "requiredChangeoverTime", "requiredJoinTime", "requiredCoolTime", "curve",
    "curveAlignPressure", "curveHeatSoakPressure", "curveHeatUpTime", "curveChangeoverTime", "curveJoinTime",
    "curveCoolPressure", "curveCoolTime", "timeCorrection", "barcode", "barcodeDiameter", "barcodeVoltage",
    "barcodeTime", "totalTime", "resistance", "handMode", "numberGap", "duplicateNumber", "dateOrder",
    "futureDate", "cylinderArea"};
// Only the count is checked here, not the order.
static_assert(sizeof checkIds / sizeof *checkIds == size_t(Check::Count), "an id for every check");

// Indexed by the Severity value, in the enum's order.
const char *const severityNames[] = {"none", "unknown", "advisory", "critical"};

// Pre-insulated types 2 and 3 share one layout. Any other type gives an empty list, so fieldOf
// yields index -1 and Weld::field(-1) gives an empty view.
const QStringList &layoutKeys(int type)
{
    static const QStringList none;
    switch (type) {
    case 0: return RecordKeys::buttWeld();
    case 1: return RecordKeys::electrWeld();
    case 2:
    case 3: return RecordKeys::preInsWeld();
    default: return none;
    }
}

// The fields of a first section and the values of a second, split at TAB.
void split(Weld &weld, std::string_view first, std::string_view second, int fields)
{
    // Clamped to 0…47, the size of weld.fields. For example, 100 gives 47 and -1 gives 0. The
    // lambda returns false once `count` fields are filled.
    const size_t count = size_t(qBound(0, fields, int(weld.fields.size())));
    size_t index = 0;
    // The lambda writes before it tests, so a count of 0 must not reach it.
    if (count > 0) {
        Reading::forEachField(first.data(), first.size(), [&weld, &index, count](const char *begin, const char *end) {
            weld.fields[index++] = std::string_view(begin, size_t(end - begin));
            return index < count;
        });
    }
    weld.samples = second;
}

} // namespace

const char *severityName(Severity severity)
{
    // A value past Critical reads as "none".
    return severityNames[int(severity) < 4 ? int(severity) : 0];
}

bool severityFromName(const QString &name, Severity &severity)
{
    // The match is exact and case-sensitive. On false, `severity` is left unchanged.
    for (int i = 0; i < 4; ++i) {
        if (name == QLatin1String(severityNames[i])) {
            severity = Severity(i);
            return true;
        }
    }
    return false;
}

QString severityText(Severity severity)
{
    switch (severity) {
    case Severity::Critical: return QCoreApplication::translate("WeldCheck", "Critical");
    case Severity::Advisory: return QCoreApplication::translate("WeldCheck", "Advisory");
    case Severity::Unknown: return QCoreApplication::translate("WeldCheck", "Cannot judge");
    case Severity::None: break;
    }
    // Reached for None and for any value outside the enum.
    return QCoreApplication::translate("WeldCheck", "No finding");
}

const char *checkId(Check check)
{
    // An id past the last check gives an empty string.
    return int(check) < int(Check::Count) ? checkIds[int(check)] : "";
}

bool checkFromId(const QString &id, Check &check)
{
    for (int i = 0; i < int(Check::Count); ++i) {
        if (id == QLatin1String(checkIds[i])) {
            check = Check(i);
            return true;
        }
    }
    return false;
}

QString numberText(double value)
{
    // Only NaN fails to equal itself, so a missing value gives empty text.
    if (!(value == value))
        return QString();
    // Rounded to three decimals with "." as the point, then trailing zeros and a bare point are
    // cut. For example, 3.1 gives "3.100" and then "3.1". 19 gives "19.000", then "19.", then
    // "19". -0.0001 gives "-0.000" and then "-0", which becomes "0".
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString ruleText(const Finding &finding, bool translated)
{
    if (!finding.rule)
        return QString();
    // Each `arg` fills the lowest remaining %n, so `arguments` fill %1, %2, … in order.
    QString text = translated ? QCoreApplication::translate("WeldCheck", finding.rule)
                              : QString::fromUtf8(finding.rule);
    for (const QString &argument : finding.arguments)
        text = text.arg(argument);
    return text;
}

QString valueText(const Finding &finding)
{
    return finding.hasValue() ? numberText(finding.value) : finding.written;
}

QString limitText(const Finding &finding)
{
    // Each side is open when it is NaN.
    const bool low = finding.low == finding.low, high = finding.high == finding.high;
    if (low && high) {
        // Equal sides give one number ("6"). Otherwise the text is a range, such as low 210 and
        // high 230 giving "210 … 230".
        return finding.low == finding.high ? numberText(finding.low)
                                           : numberText(finding.low) + QStringLiteral(" … ") + numberText(finding.high);
    }
    if (high)
        return QStringLiteral("≤ ") + numberText(finding.high);
    if (low)
        return QStringLiteral("≥ ") + numberText(finding.low);
    return QString();
}

QString sourceText(const Finding &finding, bool translated)
{
    // A finding with a source keeps it. An Unknown finding only gets here with an empty source, so
    // it yields empty text.
    if (!finding.source.isEmpty() || finding.severity == Severity::Unknown)
        return finding.source;
    // Relies on the enum putting the checks across a machine's welds last, from NumberGap on.
    const char *own = finding.check >= Check::NumberGap
                          ? QT_TRANSLATE_NOOP("WeldCheck", "The machine's stored welds")
                          : QT_TRANSLATE_NOOP("WeldCheck", "Required value of the record");
    return translated ? QCoreApplication::translate("WeldCheck", own) : QString::fromUtf8(own);
}

Severity worstOf(const QVector<Finding> &findings)
{
    // Severity's order makes qMax pick the worst. An empty list gives None.
    Severity worst = Severity::None;
    for (const Finding &finding : findings)
        worst = qMax(worst, finding.severity);
    return worst;
}

Weld Weld::fromSections(std::string_view first, std::string_view second, int type, bool triples, int timeMultip,
                        int fields)
{
    Weld weld;
    weld.type = type;
    weld.valuesPerSample = triples ? 3 : 2;
    weld.timeMultip = timeMultip;
    split(weld, first, second, fields);
    return weld;
}

int Weld::checkFields(int type)
{
    // Up to the last field a check reads: coolTime, coolTime, TWR.
    static const int counts[] = {Detail::fieldOf(0, "coolTime").index + 1, Detail::fieldOf(1, "coolTime").index + 1,
                                 Detail::fieldOf(2, "TWR").index + 1, Detail::fieldOf(3, "TWR").index + 1};
    // Computed once from the layouts. An unknown type reads all 47 fields.
    return type >= 0 && type < 4 ? counts[type] : 47;
}

Weld Weld::fromLine(const QString &line, int type, bool triples, int timeMultip, std::string &storage)
{
    // The weld's views point into `storage`. Reusing it for another line invalidates the earlier
    // weld.
    storage = line.trimmed().toStdString();
    std::string_view text(storage);
    // Without a separator, the whole text is the first section and there are no samples. A second
    // separator ends the samples.
    const size_t rs = text.find(char(WelderText::RecordSeparator));
    std::string_view first = text.substr(0, rs);
    std::string_view second;
    if (rs != std::string_view::npos) {
        second = text.substr(rs + 1);
        second = second.substr(0, second.find(char(WelderText::RecordSeparator)));
    }
    // Uses the default of 47 fields, so every field of the line is split.
    return fromSections(Reading::trimmed(first), Reading::trimmed(second), type, triples, timeMultip);
}

Weld Weld::fromWeldMap(const QVariantMap &map, int type, bool triples, int timeMultip, std::string &storage)
{
    const QString line = map.value(QStringLiteral("WeldData")).toString();
    if (!line.trimmed().isEmpty())
        return fromLine(line, type, triples, timeMultip, storage);
    // A weld map made by hand: its values by the layout's keys, TWR back as
    // the machine wrote it, and its samples.
    QStringList fields;
    for (const QString &key : layoutKeys(type)) {
        const QVariant value = map.value(key);
        // An integer TWR is divided by ten with truncation, so 2300 becomes "230".
        if (key == QLatin1String("TWR") && value.type() == QVariant::Int)
            fields.append(QString::number(value.toInt() / 10));
        else
            fields.append(value.toString());
    }
    QStringList values;
    // Each measurement adds two or three values in order. A missing key adds an empty value, which
    // keeps the values aligned.
    for (const QVariant &sample : map.value(QStringLiteral("Measurements")).toList()) {
        const QVariantMap s = sample.toMap();
        values << s.value(QStringLiteral("buttPressElectrU")).toString()
               << s.value(QStringLiteral("buttTempElectrI")).toString();
        if (triples)
            values << s.value(QStringLiteral("meas3")).toString();
    }
    // Both paths meet in fromLine, so the hand-made line is trimmed and split the same way.
    return fromLine(fields.join(u'\t') + QChar(WelderText::RecordSeparator) + values.join(u'\t'), type, triples,
                    timeMultip, storage);
}

QString materialOf(const Weld &weld)
{
    // The index is looked up once in the butt layout. Other layouts give no material.
    static const int material = Detail::fieldOf(0, "material").index;
    if (weld.type != 0)
        return QString();
    const std::string_view text = Reading::trimmed(weld.field(material));
    return QString::fromUtf8(text.data(), int(text.size()));
}

QString siteOf(const Weld &weld)
{
    // The site is the same field of every layout.
    static const int construction = Detail::fieldOf(0, "construction").index;
    // `simplified` also collapses inner runs of blanks, so spacing differences do not split a
    // site.
    const std::string_view text = weld.field(construction);
    return QString::fromUtf8(text.data(), int(text.size())).simplified();
}

QVector<Finding> checkWeld(const Weld &weld, const Profile &profile)
{
    QVector<Finding> findings;
    // The judge appends to `findings` by reference.
    Detail::Judge judge(weld, profile, findings);
    switch (weld.type) {
    case 0: Detail::checkButt(judge); break;
    case 1: Detail::checkElectro(judge); break;
    case 2:
    case 3: Detail::checkPreInsulated(judge); break;
    // An unknown type yields no findings.
    default: break;
    }
    // The stable sort keeps the judges' order among findings of the same check.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding &a, const Finding &b) { return a.check < b.check; });
    return findings;
}

namespace Detail {

Field fieldOf(int type, const char *key)
{
    // A key absent from the layout gives index -1.
    return {layoutKeys(type).indexOf(QLatin1String(key)), key};
}

bool Judge::unreadable(Check check, const Field &field, const Reading::Value &value)
{
    // A missing field and a field that is not a number get different reasons. Only an unreadable
    // field carries its text as `written`. The result is always false.
    if (value.state == Reading::State::Missing) {
        unknown(check, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: %1 is missing"), {QLatin1String(field.key)});
    } else {
        unknown(check, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: %1 is not a number"),
                {QLatin1String(field.key)}, QString::fromUtf8(value.text.data(), int(value.text.size())));
    }
    return false;
}

bool Judge::positive(Check check, const Field &field, const Reading::Value &value)
{
    // Zero, negative values and NaN all fail this test.
    if (value.value > 0)
        return true;
    unknown(check, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: %1 is not above zero"), {QLatin1String(field.key)},
            QString::fromUtf8(value.text.data(), int(value.text.size())));
    return false;
}

bool Judge::figures(Check check, std::initializer_list<std::pair<const Figure *, const char *>> wanted)
{
    for (const auto &[figure, name] : wanted) {
        // Stops at the first absent figure, so at most one Unknown finding is added per call.
        if (!figure->has()) {
            unknown(check, QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the profile %1 gives no figure %2"),
                    {profile.name, QLatin1String(name)});
            return false;
        }
    }
    return true;
}

void Judge::add(Check check, Severity severity, double value, double low, double high, const char *unit,
                const char *rule, const QStringList &arguments, const QString &source)
{
    // `written` stays empty and `welds` stays empty here.
    Finding finding;
    finding.check = check;
    finding.severity = severity;
    finding.value = value;
    finding.low = low;
    finding.high = high;
    finding.unit = unit;
    finding.rule = rule;
    finding.arguments = arguments;
    finding.source = source;
    findings.append(finding);
}

void Judge::unknown(Check check, const char *rule, const QStringList &arguments, const QString &written)
{
    // Value, low and high stay NaN, so `hasValue` and `hasLimit` are false.
    Finding finding;
    finding.check = check;
    finding.severity = Severity::Unknown;
    finding.rule = rule;
    finding.arguments = arguments;
    finding.written = written;
    findings.append(finding);
}

} // namespace Detail

} // namespace WeldCheck
