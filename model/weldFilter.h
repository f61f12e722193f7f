#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

// The weld filter of the welder page (and of the command line): a date-and-time
// range, the four names, the result and a weld-number range, applied to a
// machine's weld maps. The shown welds keep the order of the weld list.
namespace WeldFilter {

enum class Result { All, Correct, Error };

// The weld check's worst finding of a weld (WeldCheck::Severity, model/
// weldCheck.h): exactly critical, advisory or cannot-judge at worst, any
// finding at all, or none.
enum class CheckFilter { All, Critical, Advisory, Unknown, Any, None };

// What a weld must satisfy. An open bound and an unset name let every weld
// pass, also a weld whose date or number cannot be read; a set bound keeps
// only the welds whose value can be read and lies within it.
struct Criteria {
    qint64 dateFrom = -1;      // dateKey() of the earliest shown minute, -1: open
    qint64 dateTo = -1;        // dateKey() of the latest shown minute, -1: open
    bool hasInvestor = false, hasContractor = false, hasOperator = false, hasConstruction = false;
    QString investor, contractor, operatorr, construction; // exact, case-sensitive
    Result result = Result::All;   // judged with the machine's type, see welderType
    QString welderType;
    bool hasNrFrom = false, hasNrTo = false;
    double nrFrom = 0, nrTo = 0;   // inclusive
    CheckFilter check = CheckFilter::All;
};

// Whether a weld whose worst check finding is `worst` (a WeldCheck::Severity
// as a number: 0 none, 1 cannot judge, 2 advisory, 3 critical) passes.
bool matchesCheck(int worst, CheckFilter filter);

// A date "year-month-day" and a time "hour:minute" as one comparable number
// (yyyyMMddhhmm), or -1 when either cannot be read.
qint64 dateKey(const QString &date, const QString &time);
// The same for a text "year-month-day hour:minute".
qint64 dateKey(const QString &dateTime);

// The values of one weld that the filter and the weld table read, with its
// date and number read once.
struct Weld {
    QString nr, date, time, errorNr, investor, contractor, operatorr, construction;
    qint64 when = -1;     // dateKey(date, time)
    bool hasNr = false;   // nr holds a number
    double number = 0;
    int worst = 0;        // the weld check's worst finding, as matchesCheck reads it

    // The keys as a weld map holds them, in the order of the members.
    static const QStringList &keys();
    // From the values of keys() in that order (a missing value: null).
    static Weld of(const QVector<QString> &values);
    static Weld of(const QVariantMap &weld);
};

// True when the weld passes every criterion.
bool matches(const Weld &weld, const Criteria &criteria);
bool matches(const QVariantMap &weld, const Criteria &criteria);

// The positions in `welds` of the welds that pass, in list order.
QVector<int> matchingRows(const QVector<Weld> &welds, const Criteria &criteria);

// The positions in `welds` of the welds that pass, in list order.
QVector<int> matchingRows(const QVariantList &welds, const Criteria &criteria);

// The welds that pass, in list order.
QVariantList filterWelds(const QVariantList &welds, const Criteria &criteria);

// Criteria from a map as the interface sends them: "dateFrom"/"dateTo"
// ("yyyy-MM-dd hh:mm"), "investor", "contractor", "operatorr", "construction",
// "result" ("all", "correct", "error"), "nrFrom"/"nrTo", "check" ("all",
// "critical", "advisory", "unknown", "any", "none"); a missing key leaves
// that criterion open. `welderType` decides what a correct weld is.
Criteria criteriaFromMap(const QVariantMap &map, const QString &welderType);

} // namespace WeldFilter
