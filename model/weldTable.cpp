#include "model/weldTable.h"

#include "model/errorCatalogue.h"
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

QString formulaSafe(const QString &text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && starts.contains(text.at(0)))
        return u'\'' + text;
    return text;
}

} // namespace

QString isoDateTime(const QVariantMap &weld)
{
    const qint64 key = weldDateKey(weld);
    if (key < 0)
        return (value(weld, "date") + u' ' + value(weld, "time")).trimmed();
    // yyyyMMddhhmm
    const QString digits = QStringLiteral("%1").arg(key, 12, 10, QLatin1Char('0'));
    return digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2) + u'T' + digits.mid(8, 2) + u':'
           + digits.mid(10, 2);
}

QJsonObject machineSummary(const QVariantMap &welder)
{
    const QString type = value(welder, "welderType");
    const QVariantList welds = welder.value(QStringLiteral("Welds")).toList();
    int errors = 0;
    qint64 first = -1;
    qint64 last = -1;
    QString firstText;
    QString lastText;
    for (const QVariant &entry : welds) {
        const QVariantMap weld = entry.toMap();
        if (!ErrorCatalogue::isWeldCorrect(value(weld, "errorNr"), type))
            ++errors;
        const qint64 when = weldDateKey(weld);
        if (when < 0)
            continue;
        // Strict comparisons: on equal times the first weld in list order wins.
        if (first < 0 || when < first) {
            first = when;
            firstText = isoDateTime(weld);
        }
        if (when > last) {
            last = when;
            lastText = isoDateTime(weld);
        }
    }
    return QJsonObject{
        {QStringLiteral("name"), WelderModel::welderMapName(welder)},
        {QStringLiteral("welderType"), type},
        {QStringLiteral("welds"), welds.size()},
        {QStringLiteral("firstWeld"), firstText},
        {QStringLiteral("lastWeld"), lastText},
        {QStringLiteral("errors"), errors},
    };
}

QStringList csvCaptions()
{
    static const char *const captions[] = {
        QT_TRANSLATE_NOOP("WelderPage", "Weld nr"),    QT_TRANSLATE_NOOP("WelderPage", "Date"),
        QT_TRANSLATE_NOOP("WelderPage", "Weld result"), QT_TRANSLATE_NOOP("WelderPage", "Error"),
        QT_TRANSLATE_NOOP("WelderPage", "Investor"),   QT_TRANSLATE_NOOP("WelderPage", "Contractor"),
        QT_TRANSLATE_NOOP("WelderPage", "Operator"),   QT_TRANSLATE_NOOP("WelderPage", "Construction"),
    };
    QStringList list;
    for (const char *caption : captions)
        list.append(QCoreApplication::translate("WelderPage", caption));
    return list;
}

QStringList csvCells(const QVariantMap &weld, const QString &welderType)
{
    const QString errorNr = value(weld, "errorNr");
    return {
        formulaSafe(value(weld, "nr")),
        formulaSafe(isoDateTime(weld)),
        formulaSafe(ErrorCatalogue::verdictText(errorNr, welderType)),
        formulaSafe(errorNr),
        formulaSafe(value(weld, "investor")),
        formulaSafe(value(weld, "contractor")),
        formulaSafe(value(weld, "operatorr")),
        formulaSafe(value(weld, "construction")),
    };
}

QString csvField(const QString &value, QChar separator)
{
    if (!value.contains(separator) && !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray csv(const QVariantList &welds, const QString &welderType, QChar separator)
{
    QString text;
    const auto appendRow = [&text, separator](const QStringList &cells) {
        for (int i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += separator;
            text += csvField(cells.at(i), separator);
        }
        text += QLatin1String("\r\n");
    };
    appendRow(csvCaptions());
    for (const QVariant &weld : welds)
        appendRow(csvCells(weld.toMap(), welderType));
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QJsonArray json(const QVariantList &welds, const QString &welderType)
{
    QJsonArray array;
    for (const QVariant &entry : welds) {
        QVariantMap weld = entry.toMap();
        weld.remove(QStringLiteral("WeldData"));
        weld.remove(QStringLiteral("Measurements"));
        weld.insert(QStringLiteral("verdict"), ErrorCatalogue::verdictName(
                                                   ErrorCatalogue::verdict(value(weld, "errorNr"), welderType)));
        array.append(QJsonObject::fromVariantMap(weld));
    }
    return array;
}

} // namespace WeldTable
