/*
 * Decides which welds a list shows. Weld::of turns a row's values, taken in keys() order, into a
 * Weld with an integer date key and its number read as a double. criteriaFromMap turns a filter
 * map into Criteria. matches tests one weld against every criterion that is set, and matchingRows
 * and filterWelds apply it to a list in row order. Dates on both sides go through dateKey, so
 * plain integer comparison orders them.
 */
#include "model/weldFilter.h"

#include "model/errorCatalogue.h"

#include <QStringRef>

namespace WeldFilter {

namespace {

// The whole number at the start of a text (blanks before it skipped), or -1
// when the text does not start with a digit.
int leadingNumber(const QStringRef &text)
{
    // Example: " 42x" gives 42, while "x" and "" give -1.
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    qint64 value = -1;
    // Only ASCII digits count, because isDigit also accepts digits from other scripts.
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        value = (value < 0 ? 0 : value * 10) + (text.at(i).unicode() - '0');
        // Past 1000000 the text is rejected, which keeps later arithmetic far from overflow.
        if (value > 1000000)
            return -1;
    }
    return int(value);
}

// The leading numbers of the first `count` parts of a text cut at
// `separator`; false when there are fewer parts or one does not start with
// a number.
bool parts(const QString &text, QChar separator, int count, int *out)
{
    int from = 0;
    for (int i = 0; i < count; ++i) {
        // from passes size only after a part that ended at the text's end: "12-3" read as three
        // parts fails here on the third.
        if (from > text.size())
            return false;
        int to = text.indexOf(separator, from);
        if (to < 0)
            to = text.size();
        // Only the leading number of a part is read, so "4 extra" reads as 4.
        out[i] = leadingNumber(QStringRef(&text, from, to - from));
        if (out[i] < 0)
            return false;
        from = to + 1;
    }
    return true;
}

bool readNumber(const QString &value, double *out)
{
    bool ok = false;
    *out = value.trimmed().toDouble(&ok);
    return ok;
}

bool readNumber(const QVariant &value, double *out)
{
    return readNumber(value.toString(), out);
}

} // namespace

qint64 dateKey(const QString &date, const QString &time)
{
    int d[3];
    int t[2];
    if (!parts(date, QLatin1Char('-'), 3, d) || !parts(time, QLatin1Char(':'), 2, t))
        return -1;
    // Every field after the first must fit in two digits; a larger one would spill into its
    // neighbour's digits and break the ordering.
    if (d[1] > 99 || d[2] > 99 || t[0] > 99 || t[1] > 99)
        return -1;
    // Example: 12-3-4 with 5:6 gives 1203040506. Keys compare in the same order as their fields
    // read from left to right.
    return ((((qint64(d[0]) * 100 + d[1]) * 100 + d[2]) * 100 + t[0]) * 100) + t[1];
}

qint64 dateKey(const QString &dateTime)
{
    const QString text = dateTime.trimmed();
    // Splits at the first blank; parts reads only two time fields, so any later ones, such as
    // seconds, are ignored.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return -1;
    return dateKey(text.left(blank), text.mid(blank + 1));
}

const QStringList &Weld::keys()
{
    static const QStringList keys = {
        QStringLiteral("nr"), QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("errorNr"),
        QStringLiteral("investor"), QStringLiteral("contractor"), QStringLiteral("operatorr"),
        QStringLiteral("construction")};
    return keys;
}

Weld Weld::of(const QVector<QString> &values)
{
    Weld weld;
    // Must stay in keys() order, because Weld::of(QVariantMap) builds its values in that order.
    QString *members[] = {&weld.nr, &weld.date, &weld.time, &weld.errorNr, &weld.investor, &weld.contractor,
                          &weld.operatorr, &weld.construction};
    // Values beyond the eighth are ignored. Missing ones leave members empty, which makes when -1
    // and hasNr false.
    for (int i = 0; i < 8 && i < values.size(); ++i)
        *members[i] = values.at(i);
    weld.when = dateKey(weld.date, weld.time);
    weld.hasNr = readNumber(weld.nr, &weld.number);
    return weld;
}

Weld Weld::of(const QVariantMap &map)
{
    QVector<QString> values;
    values.reserve(keys().size());
    for (const QString &key : keys())
        values.append(map.value(key).toString());
    return of(values);
}

bool matches(const Weld &weld, const Criteria &c)
{
    if (c.dateFrom >= 0 || c.dateTo >= 0) {
        // When any date bound is set, a weld without a readable date is excluded.
        if (weld.when < 0 || (c.dateFrom >= 0 && weld.when < c.dateFrom) || (c.dateTo >= 0 && weld.when > c.dateTo))
            return false;
    }
    if (c.hasInvestor && weld.investor != c.investor)
        return false;
    if (c.hasContractor && weld.contractor != c.contractor)
        return false;
    if (c.hasOperator && weld.operatorr != c.operatorr)
        return false;
    if (c.hasConstruction && weld.construction != c.construction)
        return false;
    if (c.result != Result::All) {
        const bool correct = ErrorCatalogue::isWeldCorrect(weld.errorNr, c.welderType);
        if (correct != (c.result == Result::Correct))
            return false;
    }
    if (c.hasNrFrom || c.hasNrTo) {
        // When any number bound is set, a weld whose nr is not a number is excluded.
        if (!weld.hasNr || (c.hasNrFrom && weld.number < c.nrFrom) || (c.hasNrTo && weld.number > c.nrTo))
            return false;
    }
    return matchesCheck(weld.worst, c.check);
}

bool matchesCheck(int worst, CheckFilter filter)
{
    // Maps worst, from 0 to 3, as the cases show; a filter value outside the cases matches
    // everything.
    switch (filter) {
    case CheckFilter::All: return true;
    case CheckFilter::Critical: return worst == 3;
    case CheckFilter::Advisory: return worst == 2;
    case CheckFilter::Unknown: return worst == 1;
    case CheckFilter::Any: return worst != 0;
    case CheckFilter::None: return worst == 0;
    }
    return true;
}

bool matches(const QVariantMap &weld, const Criteria &criteria)
{
    return matches(Weld::of(weld), criteria);
}

QVector<int> matchingRows(const QVector<Weld> &welds, const Criteria &criteria)
{
    QVector<int> rows;
    rows.reserve(welds.size());
    for (int i = 0; i < welds.size(); ++i) {
        if (matches(welds.at(i), criteria))
            rows.append(i);
    }
    return rows;
}

QVector<int> matchingRows(const QVariantList &welds, const Criteria &criteria)
{
    QVector<int> rows;
    rows.reserve(welds.size());
    for (int i = 0; i < welds.size(); ++i) {
        if (matches(welds.at(i).toMap(), criteria))
            rows.append(i);
    }
    return rows;
}

QVariantList filterWelds(const QVariantList &welds, const Criteria &criteria)
{
    QVariantList shown;
    for (const int row : matchingRows(welds, criteria))
        shown.append(welds.at(row));
    return shown;
}

Criteria criteriaFromMap(const QVariantMap &map, const QString &welderType)
{
    Criteria c;
    c.welderType = welderType;
    // A present but unreadable date gives -1, which matches treats as no bound.
    if (map.contains(QStringLiteral("dateFrom")))
        c.dateFrom = dateKey(map.value(QStringLiteral("dateFrom")).toString());
    if (map.contains(QStringLiteral("dateTo")))
        c.dateTo = dateKey(map.value(QStringLiteral("dateTo")).toString());
    // A key that is present counts as a criterion even with an empty value; it then matches only
    // welds whose field is empty.
    auto name = [&map](const char *key, bool *has, QString *value) {
        const QString k = QLatin1String(key);
        *has = map.contains(k);
        *value = map.value(k).toString();
    };
    name("investor", &c.hasInvestor, &c.investor);
    name("contractor", &c.hasContractor, &c.contractor);
    name("operatorr", &c.hasOperator, &c.operatorr);
    name("construction", &c.hasConstruction, &c.construction);
    const QString result = map.value(QStringLiteral("result")).toString();
    if (result == QLatin1String("correct"))
        c.result = Result::Correct;
    else if (result == QLatin1String("error"))
        c.result = Result::Error;
    // A number that is present but unreadable counts as absent.
    c.hasNrFrom = map.contains(QStringLiteral("nrFrom"))
                  && readNumber(map.value(QStringLiteral("nrFrom")), &c.nrFrom);
    c.hasNrTo = map.contains(QStringLiteral("nrTo")) && readNumber(map.value(QStringLiteral("nrTo")), &c.nrTo);
    static const QStringList checks = {QStringLiteral("all"), QStringLiteral("critical"), QStringLiteral("advisory"),
                                       QStringLiteral("unknown"), QStringLiteral("any"), QStringLiteral("none")};
    // Unknown or missing text gives -1, raised to 0, the same as "all"; the cast relies on this
    // list having CheckFilter's order.
    c.check = CheckFilter(qMax(0, checks.indexOf(map.value(QStringLiteral("check")).toString())));
    return c;
}

} // namespace WeldFilter
