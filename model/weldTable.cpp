/*
 * Turns welds into text for other programs: a summary object per machine, ISO date text and CSV.
 * csv writes the captions as the first row, then each weld's cells; every cell goes through
 * formulaSafe before csvField quotes it, so the apostrophe ends up inside any quotes. Dates go
 * through WeldFilter::dateKey, and its yyyyMMddhhmm number is the common form for both the
 * summary's first and last weld and the ISO text.
 */
#include "model/weldTable.h"

#include "model/errorCatalogue.h"
#include "model/machine.h"
#include "model/records.h"
#include "model/weldFilter.h"

#include <QCoreApplication>
#include <QJsonValue>


namespace WeldTable {

namespace {

QString value(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

qint64 weldDateKey(const QVariantMap &weld)
{
    return WeldFilter::dateKey(value(weld, "date"), value(weld, "time"));
}

// The "WelderPage" context matches the QT_TRANSLATE_NOOP marks in captions, so the lookup finds
// the same entries; untranslated gives the source as it stands.
QString text(bool translated, const char *source)
{
    return translated ? QCoreApplication::translate("WelderPage", source) : QString::fromUtf8(source);
}

// "yyyy-MM-ddTHH:mm" of a date key; empty for none.
QString isoOfKey(qint64 key)
{
    if (key < 0)
        return QString();
    // yyyyMMddhhmm
    const QString digits = QStringLiteral("%1").arg(key, 12, 10, QLatin1Char('0'));
    return digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2) + u'T' + digits.mid(8, 2) + u':'
           + digits.mid(10, 2);
}

QJsonObject summaryObject(const QString &name, const QString &type, int count, const QString &first,
                          const QString &last, int errors)
{
    return QJsonObject{
        {QStringLiteral("name"), name},
        {QStringLiteral("welderType"), type},
        {QStringLiteral("welds"), count},
        {QStringLiteral("firstWeld"), first},
        {QStringLiteral("lastWeld"), last},
        {QStringLiteral("errors"), errors},
    };
}

} // namespace

QString formulaSafe(const QString &cell)
{
    // Only the first character is checked, and an empty cell comes back unchanged; "-5" becomes
    // "'-5".
    static const QString starts = QStringLiteral("=+-@\t\r");
    if (!cell.isEmpty() && starts.contains(cell.at(0)))
        return u'\'' + cell;
    return cell;
}

QString isoDateTime(const QVariantMap &weld)
{
    const qint64 key = weldDateKey(weld);
    if (key < 0)
        return (value(weld, "date") + u' ' + value(weld, "time")).trimmed();
    return isoOfKey(key);
}

QJsonObject machineSummary(const QVariantMap &welder)
{
    const QString type = value(welder, "welderType");
    const QVariantList welds = welder.value(QStringLiteral("Welds")).toList();
    // Every weld counts toward the total and toward errors when isWeldCorrect says no; only welds
    // with a readable date move the first and last keys, so without any both come out empty.
    int errors = 0;
    qint64 first = -1;
    qint64 last = -1;
    for (const QVariant &entry : welds) {
        const QVariantMap weld = entry.toMap();
        if (!ErrorCatalogue::isWeldCorrect(value(weld, "errorNr"), type))
            ++errors;
        const qint64 when = weldDateKey(weld);
        if (when < 0)
            continue;
        if (first < 0 || when < first)
            first = when;
        // `last` starts at -1, so the first readable key always replaces it.
        last = qMax(last, when);
    }
    return summaryObject(WelderModel::welderMapName(welder), type, welds.size(), isoOfKey(first), isoOfKey(last),
                         errors);
}

QJsonObject machineSummary(const Machine &machine)
{
    // The machine works its summary out once (the store loader does it on
    // its threads).
    return summaryObject(machine.name(), machine.welderType(), machine.weldCount(),
                         isoOfKey(machine.firstWeldKey()), isoOfKey(machine.lastWeldKey()), machine.errorCount());
}

QStringList captions(bool translated)
{
    // The order of these captions must match the order of the values in cells.
    static const char *const sources[] = {
        QT_TRANSLATE_NOOP("WelderPage", "Weld nr"),    QT_TRANSLATE_NOOP("WelderPage", "Date"),
        QT_TRANSLATE_NOOP("WelderPage", "Weld result"), QT_TRANSLATE_NOOP("WelderPage", "Error"),
        QT_TRANSLATE_NOOP("WelderPage", "Investor"),   QT_TRANSLATE_NOOP("WelderPage", "Contractor"),
        QT_TRANSLATE_NOOP("WelderPage", "Operator"),   QT_TRANSLATE_NOOP("WelderPage", "Construction"),
    };
    QStringList list;
    for (const char *source : sources)
        list.append(text(translated, source));
    return list;
}

QStringList cells(const QVariantMap &weld, const QString &welderType, bool translated)
{
    const QString errorNr = value(weld, "errorNr");
    QString verdict;
    // A fault after which the machine judged the weld correct still shows as "Correct"; these
    // words use the same translation context as the captions.
    switch (ErrorCatalogue::verdict(errorNr, welderType)) {
    case ErrorCatalogue::Verdict::Correct:
    case ErrorCatalogue::Verdict::CorrectWithNote: verdict = text(translated, "Correct"); break;
    case ErrorCatalogue::Verdict::Error: verdict = text(translated, "Error"); break;
    case ErrorCatalogue::Verdict::Unknown: verdict = text(translated, "Unknown code"); break;
    }
    return {value(weld, "nr"),        isoDateTime(weld),           verdict,
            errorNr,                  value(weld, "investor"),     value(weld, "contractor"),
            value(weld, "operatorr"), value(weld, "construction")};
}

QString csvField(const QString &value, QChar separator)
{
    // Quoting happens only when needed, and inner quotes are doubled: a"b becomes "a""b". Leading
    // or trailing spaces alone do not cause quoting.
    if (!value.contains(separator) && !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QString csvRow(const QStringList &cells, QChar separator)
{
    QString row;
    for (int i = 0; i < cells.size(); ++i) {
        // The separator goes only between cells, never after the last.
        if (i > 0)
            row += separator;
        row += csvField(formulaSafe(cells.at(i)), separator);
    }
    return row + QLatin1String("\r\n");
}

QByteArray csvStart()
{
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

QByteArray csv(const QVariantList &welds, const QString &welderType, QChar separator, bool translated)
{
    // The whole text is built as a QString and encoded once, with the byte-order mark in front.
    QString text = csvRow(captions(translated), separator);
    for (const QVariant &weld : welds)
        text += csvRow(cells(weld.toMap(), welderType, translated), separator);
    return csvStart() + text.toUtf8();
}

} // namespace WeldTable
