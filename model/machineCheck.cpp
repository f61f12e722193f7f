/*
 * Works out the weld check of one machine under one setup in a single pass over its welds. Each
 * weld's two sections are parsed into a Weld, a profile is picked, and checkWeld's findings are
 * appended to m_own, with m_begin marking where each weld's run starts. The same pass keeps the
 * weld number, a date key and, for butt welds, the implied cylinder area. Later passes sort the
 * welds by number to find duplicates and gaps, walk that order for date findings, and compare
 * areas with their median. Finally, the machine findings are folded into each weld's worst byte
 * and into the weld-sorted (weld, finding) index that forEachFinding searches.
 */
#include "model/machineCheck.h"

#include "model/checkReading.h"
#include "model/machine.h"
#include "model/records.h"
#include "model/weldFilter.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace WeldCheck {

namespace {

using Reading::Value;

// A field's position in the layout of a type index, -1 for none.
int positionOf(int type, const char *key)
{
    // The type index is the machine's position in RecordKeys::welderTypes; types 2 and 3 share the
    // preInsWeld layout, and any other index has no fields.
    switch (type) {
    case 0: return RecordKeys::buttWeld().indexOf(QLatin1String(key));
    case 1: return RecordKeys::electrWeld().indexOf(QLatin1String(key));
    case 2:
    case 3: return RecordKeys::preInsWeld().indexOf(QLatin1String(key));
    default: return -1;
    }
}

QString textOf(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), int(bytes.size()));
}

// The weld number as the merge reads it (WelderText::weldNumber): the
// field's digits, or its simplified text as a decimal integer.
bool readWeldNumber(std::string_view field, qint64 &number)
{
    // Fast path: if the trimmed field is nothing but 1 to 18 digits, the loop's value is the
    // number, e.g. "00123" gives 123. Eighteen digits always fit in a qint64.
    const std::string_view digits = Reading::trimmed(field);
    number = 0;
    size_t i = 0;
    for (; i < digits.size() && i < 18 && digits[i] >= '0' && digits[i] <= '9'; ++i)
        number = number * 10 + (digits[i] - '0');
    if (i > 0 && i == digits.size())
        return true;
    // Otherwise, such as an empty field, a sign, inner spaces or 19 or more digits, Qt parses the
    // simplified text. Failure returns false and leaves `number` as toLongLong sets it.
    bool ok = false;
    number = textOf(field).simplified().toLongLong(&ok);
    return ok;
}

// The date and time as WeldFilter::dateKey gives them ("YYYY-MM-DD" and
// "HH:MM" read directly, any other form through it).
qint64 dateKey(std::string_view date, std::string_view time)
{
    date = Reading::trimmed(date);
    time = Reading::trimmed(time);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Only "YYYY-MM-DD" with "HH:MM" takes the direct path. Its 12 digits are read in order into
    // one yyyyMMddhhmm integer. A non-digit still runs through the loop, but it clears `ok`, so
    // that key is thrown away and the general parser is used.
    if (date.size() == 10 && time.size() == 5 && date[4] == '-' && date[7] == '-' && time[2] == ':') {
        qint64 key = 0;
        bool ok = true;
        for (const char c : {date[0], date[1], date[2], date[3], date[5], date[6], date[8], date[9], time[0], time[1],
                             time[3], time[4]}) {
            ok = ok && digit(c);
            key = key * 10 + (c - '0');
        }
        if (ok)
            return key;
    }
    return WeldFilter::dateKey(textOf(date).simplified(), textOf(time).simplified());
}

// Splits a yyyyMMddhhmm key back up by division: key / 10^8 is the year, then (key / 10^6) % 100
// is the month, and so on down to key % 100 for the minutes.
QString keyText(qint64 key)
{
    return QString::asprintf("%04lld-%02lld-%02lld %02lld:%02lld", key / 100000000, key / 1000000 % 100,
                             key / 10000 % 100, key / 100 % 100, key % 100);
}

// Half a unit of a number's last written digit: how far the value the
// machine rounded may lie from it.
double halfUnit(std::string_view text)
{
    // Counts the digits after a '.' or ','. "12.34" has 2 decimals and gives 0.005, while "5"
    // gives 0.5. Six or more decimals give 0, which means no rounding margin.
    static constexpr double halves[] = {0.5, 0.05, 0.005, 0.0005, 0.00005, 0.000005};
    const size_t point = text.find_first_of(".,");
    const size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    return decimals < 6 ? halves[decimals] : 0;
}

// The cylinder area a butt weld's record implies, with the range its
// rounded values allow: A = 10 · π · (d − e) · e · unitP / reqAlignP.
struct Area {
    double value = qQNaN(), low = 0, high = 0;
};

// Returns a NaN value when any field is unreadable, or when e ≤ 0, d ≤ e, unitP ≤ 0 or reqAlignP ≤
// 0. Writing each test as !(x > 0) also rejects NaN.
Area areaOf(const Weld &weld, int diameter, int wall, int unitP, int reqAlignP)
{
    const Value d = Reading::number(weld.field(diameter)), e = Reading::number(weld.field(wall));
    const Value u = Reading::number(weld.field(unitP)), r = Reading::number(weld.field(reqAlignP));
    Area area;
    if (!d.ok() || !e.ok() || !u.ok() || !r.ok() || !(e.value > 0) || !(d.value > e.value) || !(u.value > 0)
        || !(r.value > 0))
        return area;
    const auto ring = [&d](double wallValue) { return 3.14159265358979323846 * (d.value - wallValue) * wallValue; };
    const double he = halfUnit(e.text), hr = halfUnit(r.text);
    // Example: d = 110, e = 10, unitP = 2, reqAlignP = 5 gives ring π·100·10 ≈ 3141.6 and an area
    // of 10·3141.6·2/5 ≈ 12566.
    area.value = 10 * ring(e.value) * u.value / r.value;
    // Only the rounding of e and reqAlignP widens the range; d and unitP are taken as written. The
    // low end uses the thinnest wall the text allows, never below 0, and the largest reqAlignP.
    area.low = 10 * ring(qMax(0.0, e.value - he)) * u.value / (r.value + hr);
    // The wall is capped at d/2, where (d − e)·e peaks. If reqAlignP's half unit reaches its
    // value, the divisor could be zero, so the high end is unbounded.
    area.high = r.value > hr ? 10 * ring(qMin(d.value / 2, e.value + he)) * u.value / (r.value - hr) : qInf();
    return area;
}

Finding machineFinding(Check check, Severity severity, const QVector<int> &welds, const char *rule,
                       const QStringList &arguments)
{
    Finding finding;
    finding.check = check;
    finding.severity = severity;
    finding.welds = welds;
    finding.rule = rule;
    finding.arguments = arguments;
    return finding;
}

} // namespace

QSharedPointer<const MachineCheck> MachineCheck::of(const Machine &machine, const SetupPtr &setup)
{
    auto check = QSharedPointer<MachineCheck>::create();
    MachineCheck &c = *check;
    c.m_setup = setup;
    const int n = machine.weldCount();
    const int type = RecordKeys::welderTypes().indexOf(machine.welderType());
    const bool triples = machine.usesTriples();
    const int timeMultip = machine.timeMultip();
    const QVector<Profile> &profiles = setup->profiles().profiles();
    // Every weld starts at Severity::None. Its profile index is stored in one byte and read back
    // through uchar.
    c.m_worst = QByteArray(n, char(Severity::None));
    c.m_profile = QByteArray(n, 0);
    // Has n + 1 entries, so weld w's own findings are m_own[m_begin[w], m_begin[w + 1]).
    c.m_begin.resize(n + 1);
    c.m_numbers.resize(n);
    c.m_numbered.resize(n);

    const int material = positionOf(type, "material");
    const int date = positionOf(type, "date"), time = positionOf(type, "time");
    const int diameter = positionOf(type, "diameter"), wall = positionOf(type, "calcWall");
    const int unitP = positionOf(type, "unitP"), reqAlignP = positionOf(type, "reqAlignP");
    QVector<qint64> dates(n, -1);
    QVector<QString> dateTexts(n);
    // Only butt welds (type 0) get areas; for any other type the vector stays empty and the area
    // pass below does nothing.
    QVector<Area> areas(type == 0 ? n : 0);
    const int fieldCount = Weld::checkFields(type);
    // `first` and `second` may be views into `scratch`, which the next weld's weldSections
    // overwrites. So each weld is read before the loop moves on.
    std::string scratch, lastMaterial;
    int lastProfile = -1;
    for (int w = 0; w < n; ++w) {
        std::string_view first, second;
        machine.weldSections(w, first, second, scratch);
        const Weld weld = Weld::fromSections(first, second, type, triples, timeMultip, fieldCount);

        // The profile: by material unless a site's choice may apply (a
        // machine's welds mostly share their material).
        int profile;
        // The profile's index is the address of the reference profileFor returns, minus
        // profiles.data(). This needs that reference to point into this same vector.
        if (setup->choosesBySite()) {
            profile = int(&setup->profileFor(machine.name(), siteOf(weld), materialOf(weld)) - profiles.data());
        } else {
            const std::string_view materialText = Reading::trimmed(weld.field(material));
            // Without site choices, a run of welds with the same trimmed material reuses the last
            // lookup; lastProfile < 0 forces the first one.
            if (lastProfile < 0 || materialText != lastMaterial) {
                lastMaterial.assign(materialText);
                const Profile &chosen = setup->profileFor(machine.name(), QString(), textOf(materialText));
                lastProfile = int(&chosen - profiles.data());
            }
            profile = lastProfile;
        }
        c.m_profile[w] = char(profile);

        c.m_begin[w] = c.m_own.size();
        const QVector<Finding> own = checkWeld(weld, profiles.at(profile));
        if (!own.isEmpty()) {
            c.m_own += own;
            c.m_worst[w] = char(worstOf(own));
        }

        // The bit is set only if the number can be read; m_numbers keeps whatever readWeldNumber
        // wrote either way.
        c.m_numbered.setBit(w, readWeldNumber(weld.field(0), c.m_numbers[w]));
        dates[w] = dateKey(weld.field(date), weld.field(time));
        // Raw text is kept only for dates that cannot be read, for use in messages.
        if (dates[w] < 0)
            dateTexts[w] =
                (textOf(weld.field(date)).simplified() + u' ' + textOf(weld.field(time)).simplified()).trimmed();
        if (type == 0)
            areas[w] = areaOf(weld, diameter, wall, unitP, reqAlignP);
    }
    c.m_begin[n] = c.m_own.size();

    // The welds in the order of their numbers (those whose number cannot be
    // read left out), each number's welds in list order.
    QVector<int> order;
    order.reserve(n);
    for (int w = 0; w < n; ++w) {
        if (c.m_numbered.testBit(w)) {
            order.append(w);
        } else {
            // The place is 1-based (w + 1), since the weld has no readable number to name it by.
            c.m_machine.append(machineFinding(Check::NumberGap, Severity::Unknown, {w},
                                              QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the weld number of the "
                                                                             "weld in place %1 is not a number"),
                                              {QString::number(w + 1)}));
        }
    }
    // A stable sort keeps list order among equal numbers, so a duplicate's welds are listed in
    // text order.
    std::stable_sort(order.begin(), order.end(),
                     [&c](int a, int b) { return c.m_numbers.at(a) < c.m_numbers.at(b); });
    const auto nr = [&c](int w) { return QString::number(c.m_numbers.at(w)); };
    const auto when = [&](int w) { return dates.at(w) >= 0 ? keyText(dates.at(w)) : dateTexts.at(w); };

    // Numbers missing between the first and the last stored weld, and numbers
    // held by more than one weld.
    for (int k = 0; k < order.size();) {
        // [k, end) is one run of equal numbers. Example: sorted numbers 5, 5, 8 give a run of two
        // 5s, then a gap from 6 to 8 − 1 = 7, reported as "6 to 7" with 2 records missing.
        int end = k + 1;
        while (end < order.size() && c.m_numbers.at(order.at(end)) == c.m_numbers.at(order.at(k)))
            ++end;
        if (end - k > 1) {
            QVector<int> welds;
            QStringList times;
            for (int i = k; i < end; ++i) {
                welds.append(order.at(i));
                times.append(when(order.at(i)));
            }
            Finding finding = machineFinding(Check::DuplicateNumber, Severity::Advisory, welds,
                                             QT_TRANSLATE_NOOP("WeldCheck", "Weld number %1 is held by %2 welds "
                                                                            "(dated %3); each number names one weld"),
                                             {nr(order.at(k)), QString::number(end - k),
                                              times.join(QStringLiteral(", "))});
            finding.value = double(c.m_numbers.at(order.at(k)));
            c.m_machine.append(finding);
        }
        if (end < order.size()) {
            const qint64 from = c.m_numbers.at(order.at(end - 1)) + 1, to = c.m_numbers.at(order.at(end)) - 1;
            if (to >= from) {
                // A gap finding names no weld, so it never raises a weld's worst severity; it
                // appears only among machineFindings.
                Finding finding = machineFinding(
                    Check::NumberGap, Severity::Advisory, {},
                    from == to ? QT_TRANSLATE_NOOP("WeldCheck", "Weld number %1 is missing between the first and the "
                                                                "last stored weld: a record the machine made that "
                                                                "the store lacks")
                               : QT_TRANSLATE_NOOP("WeldCheck", "Weld numbers %1 to %2 are missing between the first "
                                                                "and the last stored weld: %3 records the machine "
                                                                "made that the store lacks"),
                    from == to ? QStringList{QString::number(from)}
                               : QStringList{QString::number(from), QString::number(to),
                                             QString::number(to - from + 1)});
                finding.value = double(to - from + 1);
                finding.high = 0;
                c.m_machine.append(finding);
            }
        }
        k = end;
    }

    // Dates: each weld no earlier than the weld numbered before it, none in
    // the future.
    QVector<qint64> futureKeys;
    // Indexed like m_profile, so each weld looks up the future limit of its own profile.
    for (const Profile &profile : profiles)
        futureKeys.append(setup->futureKey(profile));
    const QString now = setup->now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    int previous = -1;
    for (const int w : qAsConst(order)) {
        // A weld with an unreadable date is not made `previous`, so the next weld is compared with
        // the last readable date in number order.
        if (dates.at(w) < 0) {
            Finding finding = machineFinding(Check::DateOrder, Severity::Unknown, {w},
                                             QT_TRANSLATE_NOOP("WeldCheck", "Cannot judge: the date of weld %1 "
                                                                            "cannot be read"),
                                             {nr(w)});
            finding.written = dateTexts.at(w);
            c.m_machine.append(finding);
            continue;
        }
        if (previous >= 0 && dates.at(w) < dates.at(previous)) {
            Finding finding = machineFinding(Check::DateOrder, Severity::Advisory, {w},
                                             QT_TRANSLATE_NOOP("WeldCheck", "Weld %1 is dated %2, before weld %3 "
                                                                            "dated %4: the dates go backwards"),
                                             {nr(w), when(w), nr(previous), when(previous)});
            finding.written = when(w);
            c.m_machine.append(finding);
        }
        // `previous` moves on even after a backwards finding. A single weld dated too early flags
        // only itself, not the weld numbered after it.
        previous = w;
        const Profile &profile = profiles.at(int(uchar(c.m_profile.at(w))));
        if (dates.at(w) > futureKeys.at(int(uchar(c.m_profile.at(w))))) {
            const QString date = when(w);
            Finding finding = machineFinding(Check::FutureDate, Severity::Advisory, {w},
                                             QT_TRANSLATE_NOOP("WeldCheck", "Weld %1 is dated %2, more than %3 h "
                                                                            "after the time of the check (%4)"),
                                             {nr(w), date, profile.futureHours.value == 24 ? QStringLiteral("24")
                                                                : numberText(profile.futureHours.value), now});
            finding.written = date;
            finding.source = profile.futureHours.source;
            c.m_machine.append(finding);
        }
    }

    // The cylinder area: the same for every weld of one machine.
    QVector<double> values;
    for (const Area &area : qAsConst(areas)) {
        // A NaN never equals itself, so welds whose area could not be worked out are left out.
        if (area.value == area.value)
            values.append(area.value);
    }
    if (values.size() >= 2) {
        std::sort(values.begin(), values.end());
        const int m = values.size();
        // For an even count, the two middle values are averaged. Example: 100, 102, 130 give 102;
        // 100, 102, 110, 130 give 106.
        const double median = m % 2 ? values.at(m / 2) : (values.at(m / 2 - 1) + values.at(m / 2)) / 2;
        for (int w = 0; w < areas.size(); ++w) {
            const Area &area = areas.at(w);
            const Profile &profile = profiles.at(int(uchar(c.m_profile.at(w))));
            if (!(area.value == area.value) || !profile.cylinderArea.has())
                continue;
            const double share = profile.cylinderArea.value;
            // Skipped unless the median lies below the weld's low end shrunk by the share, or
            // above its high end grown by it. The finding reports the band as median ± share, not
            // the weld's own range.
            if (!Reading::below(median, area.low * (1 - share)) && !Reading::above(median, area.high * (1 + share)))
                continue;
            Finding finding = machineFinding(
                Check::CylinderArea, Severity::Advisory, {w},
                QT_TRANSLATE_NOOP("WeldCheck", "Weld %1: its required alignment pressure (reqAlignP) implies a "
                                               "cylinder area of %2 mm² (10 · π · (d − e) · e · unitP / reqAlignP), "
                                               "the machine's welds %3 mm², within ±%4 %"),
                {nr(w), QString::number(qRound64(area.value)), QString::number(qRound64(median)),
                 numberText(share * 100)});
            finding.value = area.value;
            finding.low = median * (1 - share);
            finding.high = median * (1 + share);
            finding.unit = "mm²";
            finding.source = profile.cylinderArea.source;
            c.m_machine.append(finding);
        }
    }

    for (int f = 0; f < c.m_machine.size(); ++f) {
        const Finding &finding = c.m_machine.at(f);
        for (const int w : finding.welds) {
            // Takes the larger Severity value of the weld's current worst and each machine finding
            // that names it.
            c.m_worst[w] = char(qMax(Severity(c.m_worst.at(w)), finding.severity));
            c.m_named.append({w, f});
        }
    }
    // Sorting by (weld, finding index) lets forEachFinding binary-search from (weld, 0) and visit
    // a weld's machine findings in the order they were made.
    std::sort(c.m_named.begin(), c.m_named.end());
    return check;
}

QVector<Finding> MachineCheck::findings(int weld) const
{
    QVector<Finding> result;
    forEachFinding(weld, [&result](const Finding &finding) { result.append(finding); });
    return result;
}

const Profile &MachineCheck::profile(int weld) const
{
    const QVector<Profile> &profiles = m_setup->profiles().profiles();
    // Out of range, including when there are no welds, the answer is the setup's first profile.
    return weld >= 0 && weld < m_profile.size() ? profiles.at(int(uchar(m_profile.at(weld)))) : profiles.first();
}

MachineCheck::Counts MachineCheck::counts() const
{
    Counts counts;
    // Each weld is counted once, under its worst severity only.
    for (const char worst : m_worst) {
        switch (Severity(worst)) {
        case Severity::Critical: ++counts.critical; break;
        case Severity::Advisory: ++counts.advisory; break;
        case Severity::Unknown: ++counts.unknown; break;
        case Severity::None: ++counts.none; break;
        }
    }
    return counts;
}

bool MachineCheck::weldNumber(int weld, qint64 &number) const
{
    if (weld < 0 || weld >= m_numbers.size() || !m_numbered.testBit(weld))
        return false;
    number = m_numbers.at(weld);
    return true;
}

QVector<int> MachineCheck::weldsNumbered(qint64 number) const
{
    QVector<int> welds;
    // A linear scan over every weld; welds whose number could not be read never match.
    for (int w = 0; w < m_numbers.size(); ++w) {
        if (m_numbered.testBit(w) && m_numbers.at(w) == number)
            welds.append(w);
    }
    return welds;
}

} // namespace WeldCheck
