#include "cli/weldJson.h"

#include "device/welderText.h"
#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/records.h"
#include "model/weldFilter.h"
#include "reports/reportWriter.h"

#include <QDate>
#include <QStringRef>
#include <QTime>

namespace Cli::WeldJson {

namespace {

// Fields of the weld layouts that hold numbers; every other field of a
// type's own is text.
const QStringList &numberKeys()
{
    static const QStringList keys = {
        // butt fusion
        "diameter", "SDR", "calcWall", "temp", "ruller", "unitP", "dragP", "reqHeatPlateT", "heatPlateT",
        "millP", "reqAlignP", "alignP", "alignTime", "heatUpP", "reqHeatUpTime", "heatUpTime",
        "maxChangeoverTime", "changeoverTime", "maxJoinTime", "joinTime", "reqCoolP", "coolP", "reqCoolTime",
        "coolTime", "posOpen", "posClose", "posPrePlan", "posPostPlan", "posClosePostPlan", "posPreSpout",
        "posPostSpout", "posCoolEnd",
        // electrofusion
        "fitResist", "voltage", "setTime", "corTime",
        // pre-insulated
        "measResist", "corResist", "current", "phase1Time", "totalTime"};
    return keys;
}

// Fields written among the common ones (or not at all, as "time" goes into
// "date").
const QStringList &commonKeys()
{
    static const QStringList keys = {"nr", "date", "time", "investor", "contractor", "operatorr", "construction",
                                     "errorNr", "GPSLat", "GPSLatType", "GPSLong", "GPSLongType"};
    return keys;
}

const QStringList &layout(const QString &welderType)
{
    static const QStringList none;
    switch (RecordKeys::welderTypes().indexOf(welderType)) {
    case 0: return RecordKeys::buttWeld();
    case 1: return RecordKeys::electrWeld();
    case 2:
    case 3: return RecordKeys::preInsWeld();
    default: return none;
    }
}

// A JSON string of UTF-16 text, written as UTF-8 (a lone surrogate as
// U+FFFD).
void appendString(QByteArray &out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            if (u == '"' || u == '\\') {
                out += '\\';
                out += char(u);
            } else if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += char(u);
            }
            continue;
        }
        char32_t code = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            code = QChar::surrogateToUcs4(u, text.at(++i).unicode());
        else if (QChar::isSurrogate(u))
            code = 0xFFFD;
        if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
        }
        out += char(0x80 | (code & 0x3F));
    }
    out += '"';
}

void appendKey(QByteArray &out, const char *key)
{
    out += ", \"";
    out += key;
    out += "\": ";
}

// A decimal number as the machine writes it (an optional sign, digits, a
// decimal point) as a JSON number; false for any other text.
bool appendNumber(QByteArray &out, QStringView text)
{
    int i = 0;
    const int n = text.size();
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    const int intStart = i;
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9')
        ++i;
    const int intEnd = i;
    int fracStart = i, fracEnd = i;
    if (i < n && text.at(i) == u'.') {
        fracStart = ++i;
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9')
            ++i;
        fracEnd = i;
    }
    if (i != n || (intEnd == intStart && fracEnd == fracStart))
        return false;
    if (negative)
        out += '-';
    int first = intStart;
    while (first + 1 < intEnd && text.at(first) == u'0')
        ++first;
    if (first == intEnd)
        out += '0';
    for (int k = first; k < intEnd; ++k)
        out += char(text.at(k).unicode());
    if (fracEnd > fracStart) {
        out += '.';
        for (int k = fracStart; k < fracEnd; ++k)
            out += char(text.at(k).unicode());
    }
    return true;
}

// "YYYY-MM-DDTHH:MM", or empty when the date or the time is no real one.
// (Read without QDate's parser, which asks the system's time zone each
// time.)
QString isoDateTime(const QString &date, const QString &time)
{
    const qint64 key = WeldFilter::dateKey(date, time); // yyyyMMddhhmm
    if (key < 0)
        return QString();
    const int year = int(key / 100000000), month = int(key / 1000000 % 100), day = int(key / 10000 % 100);
    const int hour = int(key / 100 % 100), minute = int(key % 100);
    if (year < 1000 || year > 9999 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, 0))
        return QString();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d", year, month, day, hour, minute);
}

const char *verdictName(ErrorCatalogue::Verdict verdict)
{
    switch (verdict) {
    case ErrorCatalogue::Verdict::Correct: return "correct";
    case ErrorCatalogue::Verdict::CorrectWithNote: return "correctWithNote";
    case ErrorCatalogue::Verdict::Error: return "error";
    case ErrorCatalogue::Verdict::Unknown: break;
    }
    return "unknown";
}

} // namespace

Writer::Writer(const Machine &machine) : machine(machine)
{
    const QStringList &keys = layout(machine.welderType());
    for (const QString &key : keys) {
        if (commonKeys().contains(key))
            kinds.append(Kind::Common);
        else if (key == QLatin1String("TWR"))
            kinds.append(Kind::Twr);
        else
            kinds.append(numberKeys().contains(key) ? Kind::Number : Kind::Text);
    }
    for (const QString &key : keys)
        keyBytes.append(", \"" + key.toLatin1() + "\": ");
    errorField = keys.indexOf(QStringLiteral("errorNr"));
    latField = keys.indexOf(QStringLiteral("GPSLat"));
    latTypeField = keys.indexOf(QStringLiteral("GPSLatType"));
    lonField = keys.indexOf(QStringLiteral("GPSLong"));
    lonTypeField = keys.indexOf(QStringLiteral("GPSLongType"));
}

QByteArray Writer::begin() const
{
    QByteArray out = "{\"format\": 1, \"machine\": ";
    appendString(out, machine.name());
    out += ", \"welderType\": ";
    appendString(out, machine.welderType());
    out += ", \"welds\": [";
    return out;
}

QByteArray Writer::end()
{
    return "\n]}\n";
}

void Writer::appendWeld(QByteArray &out, int weld)
{
    out += firstWeld ? "\n{" : ",\n{";
    firstWeld = false;
    // The fields as the weld map reads them: the trimmed line's first
    // section, trimmed, split at TAB, each field simplified.
    const QString line = machine.weldLine(weld);
    const QChar *text = line.constData();
    int begin = 0;
    int end = line.size();
    while (begin < end && text[begin].isSpace())
        ++begin;
    for (int i = begin; i < end; ++i) {
        if (text[i].unicode() == WelderText::RecordSeparator) {
            end = i;
            break;
        }
    }
    while (end > begin && text[end - 1].isSpace())
        --end;
    fields.clear();
    simplifiedFields.clear();
    for (int start = begin; start <= end && fields.size() < kinds.size();) {
        int stop = start;
        bool blanks = false;
        while (stop < end && text[stop] != u'\t') {
            blanks = blanks || text[stop].isSpace();
            ++stop;
        }
        if (blanks) {
            // Kept aside; its characters stay where they are as the list grows.
            simplifiedFields.append(QStringView(text + start, stop - start).toString().simplified());
            fields.append(simplifiedFields.constLast());
        } else {
            fields.append(QStringView(text + start, stop - start));
        }
        start = stop + 1;
    }
    const auto field = [this](int i) { return i >= 0 && i < fields.size() ? fields.at(i) : QStringView(); };
    const auto appendText = [&out](QStringView value) {
        if (value.isEmpty())
            out += "null";
        else
            appendString(out, value);
    };

    out += "\"nr\": ";
    if (!appendNumber(out, field(0)))
        out += "null";
    out += ", \"date\": ";
    appendText(isoDateTime(field(1).toString(), field(2).toString()));
    const QString code = field(errorField).toString();
    out += ", \"result\": {\"verdict\": \"";
    out += verdictName(ErrorCatalogue::verdict(code, machine.welderType()));
    out += "\", \"code\": ";
    appendText(code);
    out += "}, \"position\": ";
    const QString lat = field(latField).toString(), latType = field(latTypeField).toString();
    const QString lon = field(lonField).toString(), lonType = field(lonTypeField).toString();
    if (Coordinates::isMissing(lat, latType, lon, lonType)) {
        out += "null";
    } else {
        // As the reports give them: six decimals.
        const QVariantMap degrees = Coordinates::toDecimalDegrees(lat, latType, lon, lonType);
        out += "{\"latitude\": ";
        out += ReportWriter::coordinateText(degrees.value(QStringLiteral("latitude"))).toLatin1();
        out += ", \"longitude\": ";
        out += ReportWriter::coordinateText(degrees.value(QStringLiteral("longitude"))).toLatin1();
        out += '}';
    }
    out += ", \"investor\": ";
    appendText(field(3));
    out += ", \"contractor\": ";
    appendText(field(4));
    out += ", \"operator\": ";
    appendText(field(5));
    out += ", \"construction\": ";
    appendText(field(6));

    for (int i = 0; i < kinds.size(); ++i) {
        const Kind kind = kinds.at(i);
        if (kind == Kind::Common)
            continue;
        out += keyBytes.at(i);
        const QStringView value = field(i);
        if (kind == Kind::Text) {
            appendText(value);
        } else if (kind == Kind::Number) {
            if (!appendNumber(out, value))
                out += "null";
        } else {
            // As the weld page shows it: ten times the machine's integer;
            // "-" marks a weld made in hand mode.
            bool ok = false;
            const qint64 twr = value.toString().toLongLong(&ok);
            if (ok && qAbs(twr) <= std::numeric_limits<qint32>::max() / 10)
                out += QByteArray::number(twr * 10);
            else
                out += "null";
            out += ", \"handMode\": ";
            out += value == QLatin1String("-") ? "true" : "false";
        }
    }
    out += '}';
}

QByteArray document(const Machine &machine, const QVector<int> &welds)
{
    Writer writer(machine);
    QByteArray out = writer.begin();
    for (const int weld : welds)
        writer.appendWeld(out, weld);
    out += Writer::end();
    return out;
}

} // namespace Cli::WeldJson
