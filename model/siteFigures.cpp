/*
 * Computes a site's figures in one pass over its welds. Each weld's result code gets a verdict
 * from the error catalogue, which counts the weld as correct or as an error for its operator, its
 * machine and its code bar, and its date adds it to a per-day tally. After the pass, the day
 * tallies are spread into day or week bars from the first dated weld to the last. The code bars
 * are sorted, and everything is returned as one map of plain values.
 */
#include "model/siteFigures.h"

#include "model/errorCatalogue.h"
#include "model/weldFilter.h"

#include <QCoreApplication>
#include <QDate>
#include <QMap>

#include <algorithm>

namespace SiteFigures {

namespace {

struct Tally {
    int welds = 0;
    int errors = 0;
};

QVariantList tallies(const QMap<QString, Tally> &byName)
{
    QVariantList list;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        list.append(QVariantMap{{QStringLiteral("name"), it.key()},
                                {QStringLiteral("welds"), it->welds},
                                {QStringLiteral("errors"), it->errors},
                                {QStringLiteral("rate"), it->welds > 0 ? double(it->errors) / it->welds : 0.0}});
    return list;
}

QDate dayOf(qint64 key)
{
    // The key is a yyyyMMddhhmm number: dividing by 10^8 leaves the year, and the next two digit
    // pairs are the month and day. A negative key gives an invalid date.
    return key < 0 ? QDate() : QDate(int(key / 100000000), int(key / 1000000 % 100), int(key / 10000 % 100));
}

QString keyText(qint64 key)
{
    if (key < 0)
        return QString();
    // The same digit pairs, zero-padded, with hour and minute taken from the last four digits. A
    // negative key, meaning no readable date, gives empty text.
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(key / 100000000, 4, 10, QLatin1Char('0'))
        .arg(key / 1000000 % 100, 2, 10, QLatin1Char('0'))
        .arg(key / 10000 % 100, 2, 10, QLatin1Char('0'))
        .arg(key / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(key % 100, 2, 10, QLatin1Char('0'));
}

// One bar per result: the correct welds of every machine type together,
// any other code per machine family (the codes of butt-fusion machines mean
// other things than those of electrofusion machines).
struct CodeCount {
    QString label;
    QString code;
    int count = 0;
    bool correct = false;
};

} // namespace

QVariantMap figures(const QVector<Weld> &welds, const QVariantMap &errorMap)
{
    // QMap keeps its keys sorted, so tallies() lists operators and machines by name.
    QMap<QString, Tally> operators, machines;
    QMap<QString, CodeCount> codes;
    QMap<qint64, QPair<int, int>> perDay; // yyyyMMdd -> correct, failed
    int errors = 0;
    qint64 first = -1, last = -1;
    const QString correctLabel = QCoreApplication::translate("MainContent", "Correct");
    for (const Weld &weld : welds) {
        const QString code = weld.values.value(QStringLiteral("errorNr")).toString();
        const ErrorCatalogue::Verdict verdict = ErrorCatalogue::verdict(code, weld.welderType);
        // CorrectWithNote counts as correct, but only the plain Correct verdict shares the common
        // correct bar. A correct weld with a note gets its own code bar, flagged correct.
        const bool correct = verdict == ErrorCatalogue::Verdict::Correct
                             || verdict == ErrorCatalogue::Verdict::CorrectWithNote;
        errors += correct ? 0 : 1;
        Tally &op = operators[weld.values.value(QStringLiteral("operatorr")).toString()];
        Tally &machine = machines[weld.machine];
        ++op.welds;
        ++machine.welds;
        op.errors += correct ? 0 : 1;
        machine.errors += correct ? 0 : 1;

        const bool butt = weld.welderType == QLatin1String("BZW");
        const QString codeKey = verdict == ErrorCatalogue::Verdict::Correct
                                    ? QString()
                                    : (butt ? QStringLiteral("b") : QStringLiteral("e")) + code;
        CodeCount &count = codes[codeKey];
        // The post-increment is zero only for the first weld of a key, which alone sets the label
        // and the correct flag.
        if (count.count++ == 0) {
            count.correct = correct;
            if (codeKey.isEmpty()) {
                count.label = correctLabel;
            } else if (code.trimmed().isEmpty()) {
                count.label = QCoreApplication::translate("MainContent", "No result code");
            } else {
                count.code = code;
                QString text = ErrorCatalogue::errorText(errorMap, code, weld.welderType);
                if (verdict == ErrorCatalogue::Verdict::Unknown || text.isEmpty())
                    text = QCoreApplication::translate("MainContent", "Unknown code");
                count.label = code + QStringLiteral(" – ") + text;
            }
        }

        const qint64 when = WeldFilter::dateKey(weld.values.value(QStringLiteral("date")).toString(),
                                                weld.values.value(QStringLiteral("time")).toString());
        // Welds without a readable date still count in the totals, tallies and code bars, but not
        // in the bars or in first and last.
        if (when < 0 || !dayOf(when).isValid())
            continue;
        if (first < 0 || when < first)
            first = when;
        last = qMax(last, when);
        // Dropping the last four digits (hhmm) leaves the yyyyMMdd day key.
        QPair<int, int> &day = perDay[when / 10000];
        (correct ? day.first : day.second) += 1;
    }

    QVariantList bars;
    QString period = QStringLiteral("day");
    if (first >= 0) {
        const QDate from = dayOf(first);
        const QDate to = dayOf(last);
        // The span is counted from the first day to the last, so a difference of 120 days, which
        // is 121 days inclusive, already switches to weeks.
        const bool weekly = from.daysTo(to) >= MaxDayBars;
        if (weekly)
            period = QStringLiteral("week");
        // Weeks start on Monday (dayOfWeek 1). A Wednesday start moves back two days to its
        // Monday.
        const QDate start = weekly ? from.addDays(1 - from.dayOfWeek()) : from;
        const int step = weekly ? 7 : 1;
        for (QDate bar = start; bar <= to; bar = bar.addDays(step)) {
            int correct = 0, failed = 0;
            for (int d = 0; d < step; ++d) {
                const QDate day = bar.addDays(d);
                // The day is rebuilt as a yyyyMMdd number to match the keys of perDay. Days
                // without welds give zero bars.
                const auto found = perDay.constFind(day.year() * 10000LL + day.month() * 100 + day.day());
                if (found != perDay.cend()) {
                    correct += found->first;
                    failed += found->second;
                }
            }
            bars.append(QVariantMap{{QStringLiteral("start"), bar.toString(Qt::ISODate)},
                                    {QStringLiteral("correct"), correct},
                                    {QStringLiteral("failed"), failed}});
        }
    }

    QList<CodeCount> codeList = codes.values();
    // Entries without a code come first: the correct bar and the "No result code" bar. After them
    // the counts run in descending order, and ties keep the key order of the QMap.
    std::stable_sort(codeList.begin(), codeList.end(), [](const CodeCount &a, const CodeCount &b) {
        if (a.code.isEmpty() != b.code.isEmpty())
            return a.code.isEmpty();
        return a.count > b.count;
    });
    QVariantList codeVariants;
    for (const CodeCount &c : codeList)
        codeVariants.append(QVariantMap{{QStringLiteral("label"), c.label},
                                        {QStringLiteral("code"), c.code},
                                        {QStringLiteral("count"), c.count},
                                        {QStringLiteral("correct"), c.correct}});

    // "welds" counts every weld, including those without a readable date; "errors" counts those
    // without a correct verdict.
    return {{QStringLiteral("welds"), welds.size()},
            {QStringLiteral("errors"), errors},
            {QStringLiteral("firstWeld"), keyText(first)},
            {QStringLiteral("lastWeld"), keyText(last)},
            {QStringLiteral("period"), period},
            {QStringLiteral("bars"), bars},
            {QStringLiteral("codes"), codeVariants},
            {QStringLiteral("operators"), tallies(operators)},
            {QStringLiteral("machines"), tallies(machines)}};
}

} // namespace SiteFigures
