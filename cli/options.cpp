/*
 * Declares on a QCommandLineParser the options that several commands share, and reads their values
 * into a WeldFilter::Criteria or a CSV separator. The add functions only declare options.
 * readFilter and readSeparator need a parser that has already processed the command line. Each of
 * them stops at the first value it cannot read and returns false after one message on standard
 * error. Date options become weld keys through WeldFilter::dateKey, so they compare with the keys
 * the filter uses. isStandardOutput and namesFolder decide what --out stands for, from its text
 * and, for a folder, from the file system.
 */
#include "cli/options.h"

#include "cli/command.h"
#include "cli/console.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Cli {

namespace {

// The weld key of a date option: a day alone stands for its first minute
// (--from) or its last minute (--to).
qint64 dateOption(const QString &text, bool endOfDay)
{
    QString value = text.trimmed();
    // The T lets the ISO form, with a T between day and time, read the same as the form with a
    // space.
    value.replace(u'T', u' ');
    // A day alone is tried first. Otherwise the text must be a day with hours and minutes, and
    // seconds do not parse.
    const QDate day = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    QDateTime when;
    if (day.isValid())
        when = QDateTime(day, endOfDay ? QTime(23, 59) : QTime(0, 0));
    else
        when = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!when.isValid())
        return -1;
    // Both forms are written back in one format before dateKey sees them, so "YYYY-MM-DD" with
    // --from and "YYYY-MM-DD 00:00" give the same key.
    return WeldFilter::dateKey(when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

} // namespace

void addJsonOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("json"), tr("Write JSON instead of text.")});
}

void addFilterOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("from"),
                      tr("Only welds made at or after this time: YYYY-MM-DD or \"YYYY-MM-DD HH:MM\"."),
                      QStringLiteral("date")});
    parser.addOption({QStringLiteral("to"),
                      tr("Only welds made at or before this time: YYYY-MM-DD (the whole day) or "
                         "\"YYYY-MM-DD HH:MM\"."),
                      QStringLiteral("date")});
    parser.addOption({QStringLiteral("investor"), tr("Only welds of this investor (exact name)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("contractor"), tr("Only welds of this contractor (exact name)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("operator"), tr("Only welds of this operator (exact name)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("construction"), tr("Only welds of this construction site (exact name)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("result"), tr("Only correct welds or only welds with an error."),
                      QStringLiteral("correct|error")});
    parser.addOption({QStringLiteral("nr"), tr("Only welds numbered from A to B (A-B, A-, -B or A)."),
                      QStringLiteral("A-B")});
}

void addBatchOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("all"), tr("Every machine of the store.")});
}

void addSeparatorOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("separator"),
                      tr("CSV field separator: one character or tab (default \",\")."), QStringLiteral("C")});
}

bool readFilter(const QCommandLineParser &parser, WeldFilter::Criteria &criteria)
{
    // One pass for --from (upper false) and one for --to, sharing the parse and the message. The
    // --to pass asks for the day's last minute, so "--to" with a day keeps that day's welds up to
    // 23:59.
    for (const bool upper : {false, true}) {
        const QString option = upper ? QStringLiteral("to") : QStringLiteral("from");
        if (!parser.isSet(option))
            continue;
        const qint64 key = dateOption(parser.value(option), upper);
        if (key < 0) {
            Console::errLine(tr("--%1: not a date and time: %2").arg(option, Console::shown(parser.value(option))));
            return false;
        }
        (upper ? criteria.dateTo : criteria.dateFrom) = key;
    }
    // A negative key means the bound is unset, so the order is checked only when both bounds are
    // set.
    if (criteria.dateFrom >= 0 && criteria.dateTo >= 0 && criteria.dateFrom > criteria.dateTo) {
        Console::errLine(tr("--from is later than --to"));
        return false;
    }
    // Sets both the flag and the value every time. An option that is not given clears its flag,
    // even if the criteria arrived with it set.
    const auto name = [&parser](const char *option, bool &has, QString &value) {
        has = parser.isSet(QLatin1String(option));
        value = parser.value(QLatin1String(option));
    };
    name("investor", criteria.hasInvestor, criteria.investor);
    name("contractor", criteria.hasContractor, criteria.contractor);
    name("operator", criteria.hasOperator, criteria.operatorr);
    name("construction", criteria.hasConstruction, criteria.construction);
    if (parser.isSet(QStringLiteral("result"))) {
        const QString result = parser.value(QStringLiteral("result"));
        if (result == QLatin1String("correct")) {
            criteria.result = WeldFilter::Result::Correct;
        } else if (result == QLatin1String("error")) {
            criteria.result = WeldFilter::Result::Error;
        } else {
            Console::errLine(tr("--result: expected correct or error, not %1").arg(Console::shown(result)));
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("nr"))) {
        const QString range = parser.value(QStringLiteral("nr")).trimmed();
        // At most nine digits on each side, so toLongLong cannot overflow. Group 2 is the dash
        // with its right side.
        static const QRegularExpression form(QStringLiteral("^(\\d{0,9})(-(\\d{0,9}))?$"));
        const QRegularExpressionMatch match = form.match(range);
        const QString from = match.captured(1);
        // capturedStart(2) tells "5-" (no upper bound) from "5" (both bounds 5). "-9" gives only
        // an upper bound of 9. "-" is refused because both sides are empty, and "9-5" is refused
        // because 9 > 5.
        const QString to = match.capturedStart(2) >= 0 ? match.captured(3) : from;
        if (!match.hasMatch() || (from.isEmpty() && to.isEmpty())
            || (!from.isEmpty() && !to.isEmpty() && from.toLongLong() > to.toLongLong())) {
            Console::errLine(tr("--nr: expected a weld number range A-B, not %1").arg(Console::shown(range)));
            return false;
        }
        criteria.hasNrFrom = !from.isEmpty();
        // An empty side still yields a number here, but its has flag is false, so the filter does
        // not use it.
        criteria.nrFrom = from.toDouble();
        criteria.hasNrTo = !to.isEmpty();
        criteria.nrTo = to.toDouble();
    }
    return true;
}

bool readSeparator(const QCommandLineParser &parser, QChar &separator)
{
    // The default is set before any return, so a refused value still leaves a comma.
    separator = u',';
    if (!parser.isSet(QStringLiteral("separator")))
        return true;
    const QString value = parser.value(QStringLiteral("separator"));
    if (value == QLatin1String("tab")) {
        separator = u'\t';
        return true;
    }
    // A quote and line breaks are refused because CSV uses them to quote fields and to end rows.
    if (value.size() == 1 && value != QLatin1String("\"") && value != QLatin1String("\n")
        && value != QLatin1String("\r")) {
        separator = value.at(0);
        return true;
    }
    Console::errLine(tr("--separator: expected one character or tab, not %1").arg(Console::shown(value)));
    return false;
}

bool isStandardOutput(const QString &out)
{
    return out.isEmpty() || out == QLatin1String("-");
}

bool namesFolder(const QString &out)
{
    // A trailing separator names a folder that need not exist yet. Without one, only an existing
    // directory counts.
    return !isStandardOutput(out)
           && (out.endsWith(u'/') || out.endsWith(QDir::separator()) || QFileInfo(out).isDir());
}

} // namespace Cli
