// The weld JSON of fusora-cli (welds --json, export --format json), written
// straight from a machine's bytes, against the weld map the pages read:
// every field of every welder type, with blanks of every kind around and
// inside the values, lines in Windows-1250 and bytes that are no UTF-8.
// Input: a byte choosing the welder type and the line's code page, then
// per field a byte choosing a value (from a list of the forms machines
// write, or the input's own bytes up to a zero byte) and a byte choosing
// blanks around and inside it; as many welds as the input lasts (up to 4).

#include "fuzzSupport.h"

#include "cli/weldJson.h"
#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "store/welderFile.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTime>

#include <cmath>

namespace {

// Values of the forms machines write, and some they should not.
const char *const Values[] = {
    "", "0", "1", "7", "007", "110", "-3", "+07.50", ".5", "5.", "-0", "12.25", "1 2", "d=110", "-", "M", "N",
    "S", "E", "W", "2023-08-07", "2023-02-30", "10:11", "24:00", "O.K.", "12", "5103.2641", "01645.2837",
    "51,237772", "nan", "inf", "1e5", "99999999999999999999", "Zakład", "\xc5\x81ukasz", "\"q\\", "\x01",
    "\xef\xbb\xbf" "A", "\xf0\x9f\x99\x82"};

// Blanks that QChar::isSpace calls one, as UTF-8, and characters that only
// look like them (or begin as they do).
const char *const Blanks[] = {
    " ", "  ", "\xc2\xa0", "\xe3\x80\x80", "\xe2\x80\x83", "\xc2\x85", "\xe1\x9a\x80", "\xe2\x80\xa8",
    "\xe2\x80\xaf", "\xe2\x81\x9f", "\x0b", "\x0c", "\xe2\x80\x8a", "\xc2\xa1", "\xe3\x80\x81", "\xe2\x80\x8b"};

template <typename T, size_t N>
constexpr size_t count(const T (&)[N])
{
    return N;
}

class Input
{
public:
    Input(const uint8_t *data, size_t size) : data(data), size(size) {}
    bool atEnd() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // The input's own bytes up to a zero byte (no TAB, LF or RS: those
    // would change the line's shape), at most 24.
    QByteArray raw()
    {
        QByteArray bytes;
        while (at < size && data[at] != 0 && bytes.size() < 24) {
            const char c = char(data[at++]);
            if (c != '\t' && c != '\n' && c != '\r' && c != 0x1e && c != 0x04 && c != '\\')
                bytes += c;
        }
        ++at;
        return bytes;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t at = 0;
};

QByteArray fieldValue(Input &in)
{
    const uint8_t choice = in.byte();
    const uint8_t blanks = in.byte();
    QByteArray value = choice < 200 ? QByteArray(Values[choice % count(Values)]) : in.raw();
    const QByteArray blank = Blanks[(blanks >> 4) % count(Blanks)];
    switch (blanks & 7) {
    case 0: break;
    case 1: value.append(blank); break;
    case 2: value.prepend(blank); break;
    case 3: value = blank + value + blank; break;
    case 4: value.insert(value.size() / 2, blank); break;
    case 5: value = blank; break;
    case 6: value.append(Blanks[(blanks >> 3) % count(Blanks)]).append(blank); break;
    default: value.insert(qMin(1, value.size()), blank); break;
    }
    return value;
}

const QStringList &layoutOf(int type)
{
    return type == 0 ? RecordKeys::buttWeld() : type == 1 ? RecordKeys::electrWeld() : RecordKeys::preInsWeld();
}

QString show(const QVariant &value)
{
    return QString::fromLatin1(value.toString().toUtf8().toPercentEncoding(" "));
}

void fail(int weld, const QString &key, const QString &what)
{
    std::fprintf(stderr, "weld %d, %s: %s\n", weld, qPrintable(key), qPrintable(what));
    std::abort();
}

// The JSON's value of one field against the weld map's text of it.
void compareField(int weld, const QString &key, const QString &kind, const QJsonValue &value, const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (kind == QLatin1String("s")) {
        // A text is always a string, empty when the machine left it so.
        // (Qt's JSON reader drops U+FEFF at the start of a string.)
        const QString read = value.toString();
        if (!value.isString() || (read != text && read != QString(text).remove(QChar(0xFEFF))))
            fail(weld, key, show(text) + QStringLiteral(" as ") + show(value.toVariant()));
        return;
    }
    const bool isNumber = number.match(text).hasMatch();
    if (isNumber ? !(value.isDouble() && value.toDouble() == text.toDouble()) : !value.isNull())
        fail(weld, key, show(text) + QStringLiteral(" as ") + show(value.toVariant()));
}

void compareWeld(int w, const QJsonObject &weld, const QVariantMap &map, const Machine &machine, int type)
{
    const QStringList &keys = layoutOf(type);
    const QString welderType = machine.welderType();
    static const QStringList numbers = {
        "nr", "diameter", "SDR", "calcWall", "temp", "ruller", "unitP", "dragP", "reqHeatPlateT", "heatPlateT",
        "millP", "reqAlignP", "alignP", "alignTime", "heatUpP", "reqHeatUpTime", "heatUpTime",
        "maxChangeoverTime", "changeoverTime", "maxJoinTime", "joinTime", "reqCoolP", "coolP", "reqCoolTime",
        "coolTime", "posOpen", "posClose", "posPrePlan", "posPostPlan", "posClosePostPlan", "posPreSpout",
        "posPostSpout", "posCoolEnd", "fitResist", "voltage", "setTime", "corTime", "measResist", "corResist",
        "current", "phase1Time", "totalTime"};
    static const QStringList apart = {"date", "time", "errorNr", "GPSLat", "GPSLatType", "GPSLong",
                                      "GPSLongType", "TWR"};
    for (const QString &key : keys) {
        if (apart.contains(key))
            continue;
        const QJsonValue value = weld.value(key == QLatin1String("operatorr") ? QStringLiteral("operator") : key);
        compareField(w, key, numbers.contains(key) ? QStringLiteral("n") : QStringLiteral("s"), value,
                     map.value(key).toString());
    }
    const QDate date = QDate::fromString(map.value("date").toString(), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(map.value("time").toString(), QStringLiteral("hh:mm"));
    const QJsonValue jsonDate = weld.value("date");
    if (date.isValid() && time.isValid() && date.year() >= 1000) {
        if (jsonDate.toString() != QDateTime(date, time).toString(QStringLiteral("yyyy-MM-ddThh:mm")))
            fail(w, "date", show(jsonDate.toVariant()));
    } else if (!jsonDate.isNull() && date.isValid()) {
        fail(w, "date", show(jsonDate.toVariant()));
    }
    const QString code = map.value("errorNr").toString();
    const QJsonObject result = weld.value("result").toObject();
    compareField(w, "errorNr", "s", result.value("code"), code);
    static const char *const verdicts[] = {"correct", "correctWithNote", "error", "unknown"};
    if (result.value("verdict").toString() != QLatin1String(verdicts[int(ErrorCatalogue::verdict(code, welderType))]))
        fail(w, "verdict", result.value("verdict").toString());
    const QString gps[] = {map.value("GPSLat").toString(), map.value("GPSLatType").toString(),
                           map.value("GPSLong").toString(), map.value("GPSLongType").toString()};
    const QJsonValue position = weld.value("position");
    if (Coordinates::isMissing(gps[0], gps[1], gps[2], gps[3])) {
        if (!position.isNull())
            fail(w, "position", "not null");
    } else {
        const QVariantMap degrees = Coordinates::toDecimalDegrees(gps[0], gps[1], gps[2], gps[3]);
        const QJsonObject place = position.toObject();
        // Six decimals, cut.
        if (std::fabs(place.value("latitude").toDouble() - degrees.value("latitude").toDouble()) >= 1.1e-6
            || std::fabs(place.value("longitude").toDouble() - degrees.value("longitude").toDouble()) >= 1.1e-6)
            fail(w, "position", QString::number(place.value("latitude").toDouble()));
    }
    if (keys.contains(QStringLiteral("TWR"))) {
        // Ten times the machine's integer, as the weld page shows it; hand
        // mode ("-") or no integer is null.
        const QString twr = machine.weldFields(w, {machine.fieldIndex(QStringLiteral("TWR"))}).value(0);
        bool ok = false;
        const qint64 read = twr.toLongLong(&ok);
        ok = ok && read >= std::numeric_limits<qint32>::min() / 10 && read <= std::numeric_limits<qint32>::max() / 10;
        const QJsonValue value = weld.value("TWR");
        if (ok ? value.toInt() != read * 10 || !value.isDouble() : !value.isNull())
            fail(w, "TWR", show(twr));
        if (weld.value("handMode").toBool() != (twr == QLatin1String("-")))
            fail(w, "handMode", show(twr));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const uint8_t first = in.byte();
    const int typeIndex = first % 4;
    const int layout = typeIndex == 0 ? 0 : typeIndex == 1 ? 1 : 2;
    const QString welderType = RecordKeys::welderTypes().at(typeIndex);
    const bool windows1250 = first & 0x10;
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1250");

    QByteArray bytes = welderType.toUtf8() + "\tFZ 1\t1\t1\tTORVALEN\t0.0000\t2024-01-01\t0\t0\t0\t0\n";
    const int fields = layoutOf(layout).size();
    for (int weld = 0; weld < 4 && !in.atEnd(); ++weld) {
        QByteArray line;
        for (int f = 0; f < fields; ++f) {
            if (f > 0)
                line += '\t';
            line += fieldValue(in);
        }
        line += "\x1e" "1\t2\t";
        // A line in Windows-1250, as an old machine writes it, where it has
        // every character; read back as such only when it is no UTF-8.
        if (windows1250 && weld % 2 == 1) {
            const QString text = QString::fromUtf8(line);
            if (codec->canEncode(text))
                line = codec->fromUnicode(text);
        }
        bytes += line + '\n';
    }

    const WelderBytes::Text text = WelderFile::machineBytes(bytes, false);
    if (!WelderText::isSuccess(WelderBytes::validate(text)))
        return 0;
    const Machine machine(text);
    Cli::WeldJson::Writer writer(machine);
    QByteArray json = writer.begin();
    for (int w = 0; w < machine.weldCount(); ++w)
        writer.appendWeld(json, w);
    json += Cli::WeldJson::Writer::end();
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(json, &error).object();
    FUZZ_CHECK(error.error == QJsonParseError::NoError);
    const QJsonArray welds = document.value(QStringLiteral("welds")).toArray();
    FUZZ_CHECK(welds.size() == machine.weldCount());
    for (int w = 0; w < machine.weldCount(); ++w)
        compareWeld(w, welds.at(w).toObject(), machine.weldMap(w), machine, layout);
    return 0;
}
