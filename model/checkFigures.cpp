/*
 * Counts welds by the worst finding their machine's check reports, overall, per operator and per
 * machine, and counts findings per check for the welds that have any. Welds without a check are
 * skipped entirely, so they appear in no count. Every tally is indexed by `size_t(Severity)`,
 * which relies on that enum running 0 to 3 in the order none, unknown, advisory, critical. The
 * per-check list is ordered by its total of findings, and the per-name lists come out in the name
 * order of their maps.
 */
#include "model/checkFigures.h"

#include "model/machineCheck.h"

#include <QMap>
#include <QVariantList>

#include <algorithm>
#include <array>

namespace CheckFigures {

namespace {

using WeldCheck::Severity;

// Counts by severity: none, unknown, advisory, critical.
using Tally = std::array<int, 4>;

// "welds" is the sum of all four counts: a tally of {5, 1, 2, 3} gives 11 welds, of which 3 are
// critical.
QVariantMap tallyMap(const QString &name, const Tally &tally)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("welds"), tally[0] + tally[1] + tally[2] + tally[3]},
            {QStringLiteral("critical"), tally[3]},
            {QStringLiteral("advisory"), tally[2]},
            {QStringLiteral("unknown"), tally[1]},
            {QStringLiteral("none"), tally[0]}};
}

// QMap iterates in ascending key order, so the list is sorted by name; an empty operator or
// machine name forms its own entry.
QVariantList byName(const QMap<QString, Tally> &tallies)
{
    QVariantList list;
    for (auto it = tallies.begin(); it != tallies.end(); ++it)
        list.append(tallyMap(it.key(), it.value()));
    return list;
}

} // namespace

QVariantMap figures(const QVector<Weld> &welds)
{
    Tally all{};
    QMap<QString, Tally> operators, machines;
    std::array<Tally, size_t(WeldCheck::Check::Count)> checks{};
    for (const Weld &weld : welds) {
        if (!weld.check)
            continue;
        // The worst severity picks the slot in the overall tally and in the weld's operator and
        // machine tallies; operator[] creates a zeroed tally for a name seen for the first time.
        const Severity worst = weld.check->worst(weld.weld);
        ++all[size_t(worst)];
        ++operators[weld.operatorr][size_t(worst)];
        ++machines[weld.machine][size_t(worst)];
        // A weld whose worst is None has no findings to count, so the per-check loop is skipped
        // for it.
        if (worst == Severity::None)
            continue;
        // Each finding adds one to its own check and severity, so a weld with two findings of one
        // check counts twice there.
        for (const WeldCheck::Finding &finding : weld.check->findings(weld.weld))
            ++checks[size_t(finding.check)][size_t(finding.severity)];
    }
    QVector<int> order;
    // Only checks with at least one unknown, advisory or critical finding are listed; the none
    // slot is left out of the total.
    for (int c = 0; c < int(checks.size()); ++c) {
        if (checks[size_t(c)][1] + checks[size_t(c)][2] + checks[size_t(c)][3] > 0)
            order.append(c);
    }
    const auto total = [&checks](int c) { return checks[size_t(c)][1] + checks[size_t(c)][2] + checks[size_t(c)][3]; };
    // stable_sort keeps ties in ascending check index: totals of 2 for check 0, 5 for check 3 and
    // 2 for check 5 give the order 3, 0, 5.
    std::stable_sort(order.begin(), order.end(), [&total](int a, int b) { return total(a) > total(b); });
    QVariantList perCheck;
    for (const int c : qAsConst(order)) {
        perCheck.append(QVariantMap{{QStringLiteral("check"), QLatin1String(WeldCheck::checkId(WeldCheck::Check(c)))},
                                    {QStringLiteral("critical"), checks[size_t(c)][3]},
                                    {QStringLiteral("advisory"), checks[size_t(c)][2]},
                                    {QStringLiteral("unknown"), checks[size_t(c)][1]}});
    }
    return {{QStringLiteral("welds"), all[0] + all[1] + all[2] + all[3]},
            {QStringLiteral("critical"), all[3]},
            {QStringLiteral("advisory"), all[2]},
            {QStringLiteral("unknown"), all[1]},
            {QStringLiteral("none"), all[0]},
            {QStringLiteral("checks"), perCheck},
            {QStringLiteral("operators"), byName(operators)},
            {QStringLiteral("machines"), byName(machines)}};
}

} // namespace CheckFigures
