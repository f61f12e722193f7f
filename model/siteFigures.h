#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

// The figures of a site's welds, as its page shows them and its report
// prints them. A plain map, so that the page's charts and tables and the
// report's read the same values:
//   "welds", "errors"        counts (an error: no correct verdict)
//   "firstWeld", "lastWeld"  "yyyy-MM-dd hh:mm", empty without a readable date
//   "period"                 "day" or "week": what a bar of "bars" counts
//   "bars"                   [{"start": "yyyy-MM-dd", "correct": n, "failed": n}]
//                            every day (week, from Monday) from the first weld
//                            to the last, also those without welds
//   "codes"                  [{"label", "code", "count", "correct": bool}],
//                            the correct welds first, then by count
//   "operators", "machines"  [{"name", "welds", "errors", "rate"}] by name;
//                            rate = errors / welds
namespace SiteFigures {

// One weld: its machine, the machine's type, and its values (at least
// "date", "time", "errorNr", "operatorr").
struct Weld {
    QString machine;
    QString welderType;
    QVariantMap values;
};

// More days than this in one chart are counted by week.
constexpr int MaxDayBars = 120;

// `errorMap`: the error catalogue (ErrorCatalogue::build) for the texts of
// the codes.
QVariantMap figures(const QVector<Weld> &welds, const QVariantMap &errorMap);

} // namespace SiteFigures
