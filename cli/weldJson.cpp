#include "cli/weldJson.h"

#include "cli/checkJson.h"
#include "device/welderBytes.h"
#include "model/coordinates.h"
#include "model/records.h"
#include "model/weldFilter.h"

#include <QDate>
#include <QTime>

#include <charconv>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Cli::WeldJson {

// The longest key of a weld layout, and more.
constexpr size_t KeyRoom = 32;

// The end of a QByteArray, written through a pointer: room is made
// (`reserve`), written, and the end moved past what was written (`commit`).
// Bytes beyond the end are cut off when the sink goes.
class Sink
{
public:
    explicit Sink(QByteArray &out) : out(out)
    {
        const int used = out.size();
        begin = out.data();
        end = limit = begin + used;
    }
    ~Sink() { out.resize(int(end - begin)); }
    char *reserve(qint64 most)
    {
        if (limit - end < most)
            grow(most);
        return end;
    }
    void commit(char *to) { end = to; }
    // What was written (before the sink goes).
    std::string_view written() const { return {begin, size_t(end - begin)}; }
    void put(const char *bytes, size_t size)
    {
        std::memcpy(reserve(qint64(size)), bytes, size);
        end += size;
    }
    void put(const char *text) { put(text, std::strlen(text)); }
    void put(std::string_view bytes) { put(bytes.data(), bytes.size()); }
    void put(char c) { *reserve(1) = c; ++end; }
    // `bytes` from a text with KeyRoom bytes readable at its start.
    void putShort(std::string_view bytes)
    {
        if (bytes.size() > KeyRoom)
            return put(bytes);
        std::memcpy(reserve(KeyRoom), bytes.data(), KeyRoom);
        end += bytes.size();
    }

private:
    void grow(qint64 most)
    {
        const qint64 used = end - begin;
        // (A text larger than a QByteArray can hold is no output.)
        if (most > std::numeric_limits<int>::max() - 64 * 1024 - used)
            qBadAlloc();
        out.resize(int(used + qMax<qint64>(most, 64 * 1024)));
        begin = out.data();
        end = begin + used;
        limit = begin + out.size();
    }

    QByteArray &out;
    char *begin;
    char *end;   // of what was written
    char *limit; // of the room made
};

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

// How a byte of a field's UTF-8 stands for simplifying and escaping.
enum ByteClass : uchar {
    Plain,   // kept as it is
    Space,   // ' '
    Special, // another blank or the first byte of one, or a control character
    Quoted,  // '"' or '\\', escaped in JSON
};

constexpr ByteClass classOf(uchar c)
{
    if (c == ' ')
        return Space;
    // Only these bytes begin a blank (see WelderBytes::utf8BlankAt).
    if (c < ' ' || c == 0xC2 || (c >= 0xE1 && c <= 0xE3))
        return Special;
    return c == '"' || c == '\\' ? Quoted : Plain;
}

struct ByteClasses {
    ByteClass of[256];
    constexpr ByteClasses() : of()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = classOf(uchar(c));
    }
};
constexpr ByteClasses byteClasses;

// Reads a field from `p` up to the next TAB or `end`, leaving `p` there:
// what simplifying and escaping do to it.
Shape scanField(const uchar *&at, const uchar *const end)
{
    const uchar *const start = at;
    Shape shape = Shape::Copy;
    // What a byte other than a plain one does; true for the TAB that ends
    // the field.
    const auto look = [start, end, &shape](const uchar *p) {
        const ByteClass type = byteClasses.of[*p];
        if (type == Space) {
            // One space between two characters stays as it is.
            if (p == start || p + 1 == end || byteClasses.of[p[1]] == Space || byteClasses.of[p[1]] == Special)
                shape = Shape::Simplify;
        } else if (type == Special) {
            if (*p == '\t')
                return true;
            shape = Shape::Simplify;
        } else if (type == Quoted && shape == Shape::Copy) {
            shape = Shape::Escape;
        }
        return false;
    };
    const uchar *p = start;
#ifdef __SSE2__
    // Sixteen bytes at a time: those up to the space (controls, TAB,
    // space), the quote, the backslash, 0xC2 and 0xE1 to 0xE3 (which begin
    // the other blanks) are looked at one by one, in order.
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i c2 = _mm_set1_epi8(char(0xC2));
    const __m128i e1 = _mm_set1_epi8(char(0xE1));
    const __m128i two = _mm_set1_epi8(2);
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(block, space), space);
        const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash));
        const __m128i lead = _mm_or_si128(_mm_cmpeq_epi8(block, c2),
                                          _mm_cmpeq_epi8(_mm_max_epu8(_mm_sub_epi8(block, e1), two), two));
        for (unsigned others = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(low, marks), lead))); others;
             others &= others - 1) {
            const uchar *const other = p + __builtin_ctz(others);
            if (look(other)) {
                at = other;
                return shape;
            }
        }
    }
#endif
    for (; p < end; ++p) {
        if (byteClasses.of[*p] != Plain && look(p))
            break;
    }
    at = p;
    return shape;
}

Shape shapeOf(std::string_view text)
{
    const auto *p = reinterpret_cast<const uchar *>(text.data());
    const auto *const end = p + text.size();
    const Shape shape = scanField(p, end);
    return p == end ? shape : Shape::Simplify; // a TAB is a blank
}

// Hands each byte of a field's text, simplified as the weld map holds it
// (blanks at both ends dropped, each run of blanks inside made one space),
// to `put`.
template <typename Put>
void simplify(std::string_view text, Put put)
{
    const char *c = text.data();
    const char *const end = c + text.size();
    bool started = false;
    bool blank = false; // blanks since the last character handed on
    while (c < end) {
        const uchar u = uchar(*c);
        const ByteClass type = byteClasses.of[u];
        const int blankSize = type == Space || type == Special ? WelderBytes::utf8BlankAt(c, end) : 0;
        if (blankSize) {
            blank = started;
            c += blankSize;
            continue;
        }
        if (blank) {
            put(' ');
            blank = false;
        }
        put(*c++);
        started = true;
    }
}

std::string_view simplified(std::string_view text, Shape shape, std::string &to)
{
    if (shape != Shape::Simplify)
        return text;
    to.clear();
    simplify(text, [&to](char c) { to += c; });
    return to;
}

std::string_view trimmed(std::string_view text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    for (int blank; begin < end && (blank = WelderBytes::utf8BlankAt(begin, end)) != 0;)
        begin += blank;
    for (int blank; end > begin && (blank = WelderBytes::utf8BlankBefore(begin, end)) != 0;)
        end -= blank;
    return {begin, size_t(end - begin)};
}

QString text(std::string_view utf8)
{
    return WelderBytes::fromUtf8(utf8.data(), int(utf8.size()));
}

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

// Writes one byte of a JSON string's text: a quote or a backslash escaped,
// a control character as \u00XX (six bytes at most).
char *escaped(char *out, char c)
{
    static const char hex[] = "0123456789abcdef";
    const uchar u = uchar(c);
    if (u == '"' || u == '\\') {
        *out++ = '\\';
        *out++ = c;
    } else if (u < 0x20) {
        std::memcpy(out, "\\u00", 4);
        out[4] = hex[u >> 4];
        out[5] = hex[u & 15];
        out += 6;
    } else {
        *out++ = c;
    }
    return out;
}

// UTF-8 as a JSON string.
void appendString(Sink &sink, std::string_view value)
{
    char *out = sink.reserve(qint64(value.size()) * 6 + 2);
    *out++ = '"';
    for (const char c : value)
        out = escaped(out, c);
    *out++ = '"';
    sink.commit(out);
}

// A field's text (simplified) as a JSON string, "" when nothing is left: a
// text field is always a string.
void appendText(Sink &sink, std::string_view value, Shape shape)
{
    if (shape == Shape::Copy) {
        char *const start = sink.reserve(qint64(value.size()) + 2);
        *start = '"';
        std::memcpy(start + 1, value.data(), value.size());
        start[value.size() + 1] = '"';
        sink.commit(start + value.size() + 2);
        return;
    }
    char *const start = sink.reserve(qint64(value.size()) * 6 + 2);
    char *out = start;
    *out++ = '"';
    simplify(value, [&out](char c) { out = escaped(out, c); });
    *out++ = '"';
    sink.commit(out);
}

void appendText(Sink &sink, std::string_view value)
{
    appendText(sink, value, shapeOf(value));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Writes the decimal number at `c` as machines write it (an optional sign,
// digits, a decimal point and digits) as a JSON number, less a "+" and
// leading zeros and with a "0" before a bare point; null when there are no
// digits. It ends at `stop` or a TAB: where it ended, or nullptr (nothing
// written) when other text comes first.
Q_ALWAYS_INLINE const char *writeNumber(Sink &sink, const char *c, const char *const stop)
{
    char *const start = sink.reserve(qint64(stop - c) + 4);
    char *out = start;
    if (c < stop && (*c == '-' || *c == '+')) {
        if (*c == '-')
            *out++ = '-';
        ++c;
    }
    const char *const digits = c;
    while (c < stop && isDigit(*c))
        ++c;
    const char *const wholeEnd = c;
    const char *fraction = c;
    if (c < stop && *c == '.') {
        fraction = ++c;
        while (c < stop && isDigit(*c))
            ++c;
    }
    if (c < stop && *c != '\t')
        return nullptr;
    if (wholeEnd == digits && c == fraction) {
        std::memcpy(start, "null", 4);
        sink.commit(start + 4);
        return c;
    }
    const char *first = digits;
    while (wholeEnd - first > 1 && *first == '0')
        ++first;
    if (first == wholeEnd)
        *out++ = '0';
    while (first < wholeEnd)
        *out++ = *first++;
    if (c > fraction) {
        *out++ = '.';
        for (const char *digit = fraction; digit < c;)
            *out++ = *digit++;
    }
    sink.commit(out);
    return c;
}

// A field (no TAB in it) as a JSON number, written by writeNumber; null for
// any other text. Blanks around it do not count, as in the weld map (a
// blank of several bytes ends in a byte of no class of its own: any byte
// past ASCII at the end may end one); blanks inside make it no number.
void appendNumber(Sink &sink, std::string_view value)
{
    const char *c = value.data();
    const char *end = c + value.size();
    if (c < end && (byteClasses.of[uchar(*c)] >= Space || byteClasses.of[uchar(end[-1])] >= Space
                    || uchar(end[-1]) >= 0x80)) {
        const std::string_view text = trimmed(value);
        c = text.data();
        end = c + text.size();
    }
    if (!writeNumber(sink, c, end))
        sink.put("null", 4);
}

// appendNumber of the field at `from`, up to the next TAB or `end`; where
// it ends. (Most of a weld's fields are numbers: read as they are written.)
const uchar *appendNumberAt(Sink &sink, const uchar *const from, const uchar *const end)
{
    if (const char *written = writeNumber(sink, reinterpret_cast<const char *>(from),
                                          reinterpret_cast<const char *>(end)))
        return reinterpret_cast<const uchar *>(written);
    // Blanks or other text: the field read whole.
    const uchar *field = from;
    while (field < end && *field != '\t')
        ++field;
    appendNumber(sink, {reinterpret_cast<const char *>(from), size_t(field - from)});
    return field;
}

// The number of `size` digits at `at`; false when they are not all digits.
bool digitsAt(std::string_view text, size_t at, size_t size, int &number)
{
    number = 0;
    for (size_t i = at; i < at + size; ++i) {
        if (!isDigit(text[i]))
            return false;
        number = number * 10 + (text[i] - '0');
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

// The weld's date and time (each simplified) as "date": a date and time as
// machines write them ("YYYY-MM-DD", "HH:MM") go out as they stand when
// they are real ones; any other form is read as isoDateTime reads it.
void appendDate(Sink &sink, std::string_view date, std::string_view time)
{
    int year, month, day, hour, minute;
    if (date.size() == 10 && time.size() == 5 && date[4] == '-' && date[7] == '-' && time[2] == ':'
        && digitsAt(date, 0, 4, year) && digitsAt(date, 5, 2, month) && digitsAt(date, 8, 2, day)
        && digitsAt(time, 0, 2, hour) && digitsAt(time, 3, 2, minute)) {
        if (year >= 1000 && QDate::isValid(year, month, day) && QTime::isValid(hour, minute, 0)) {
            char *const start = sink.reserve(18);
            start[0] = '"';
            std::memcpy(start + 1, date.data(), 10);
            start[11] = 'T';
            std::memcpy(start + 12, time.data(), 5);
            start[17] = '"';
            sink.commit(start + 18);
        } else {
            sink.put("null", 4);
        }
        return;
    }
    const QString iso = isoDateTime(text(date), text(time));
    if (iso.isEmpty())
        sink.put("null", 4);
    else
        appendString(sink, view(iso.toUtf8()));
}

// QString::toLongLong of a simplified field.
bool readInteger(std::string_view value, qint64 &number)
{
    // Digits with a sign or none, as machines write them, are read here.
    size_t i = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
    if (value.size() > i && value.size() - i <= 18) {
        const auto [end, error] = std::from_chars(value.data() + i, value.data() + value.size(), number);
        if (error == std::errc() && end == value.data() + value.size() && isDigit(value[i])) {
            if (value[0] == '-')
                number = -number;
            return true;
        }
    }
    bool ok = false;
    number = text(value).toLongLong(&ok);
    return ok;
}

} // namespace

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

Writer::Writer(const Machine &machine) : machine(machine)
{
    const QStringList &keys = layout(machine.welderType());
    std::vector<size_t> keyEnds;
    for (const QString &key : keys) {
        if (commonKeys().contains(key))
            kinds.push_back(Kind::Common);
        else if (key == QLatin1String("TWR"))
            kinds.push_back(Kind::Twr);
        else
            kinds.push_back(numberKeys().contains(key) ? Kind::Number : Kind::Text);
        keyText += ", \"" + key.toStdString() + "\": ";
        keyEnds.push_back(keyText.size());
    }
    // Room after the last key, for Sink::putShort.
    keyText.append(KeyRoom, ' ');
    for (size_t i = 0, start = 0; i < keyEnds.size(); start = keyEnds[i++])
        this->keys.emplace_back(keyText.data() + start, keyEnds[i] - start);
    errorField = keys.indexOf(QStringLiteral("errorNr"));
    latField = keys.indexOf(QStringLiteral("GPSLat"));
    latTypeField = keys.indexOf(QStringLiteral("GPSLatType"));
    lonField = keys.indexOf(QStringLiteral("GPSLong"));
    lonTypeField = keys.indexOf(QStringLiteral("GPSLongType"));
    fields.resize(kinds.size());
    shapes.resize(kinds.size(), Shape::Copy);
}

QByteArray Writer::begin() const
{
    QByteArray out;
    {
        Sink sink(out);
        sink.put("{\"format\": 1, \"machine\": ");
        appendString(sink, view(WelderBytes::Text::fromString(machine.name()).bytes));
        sink.put(", \"welderType\": ");
        appendString(sink, view(WelderBytes::Text::fromString(machine.welderType()).bytes));
        sink.put(", \"welds\": [");
    }
    return out;
}

QByteArray Writer::end()
{
    return "\n]}\n";
}

std::string_view Writer::field(int index) const
{
    return index >= 0 && size_t(index) < fields.size() ? fields[size_t(index)] : std::string_view();
}

Shape Writer::shape(int index) const
{
    return index >= 0 && size_t(index) < fields.size() ? shapes[size_t(index)] : Shape::Copy;
}

std::string_view Writer::value(Value which, int index)
{
    return simplified(field(index), shape(index), values[which]);
}

ErrorCatalogue::Verdict Writer::verdictOf(std::string_view code)
{
    for (const auto &[known, verdict] : verdicts) {
        if (known == code)
            return verdict;
    }
    const ErrorCatalogue::Verdict verdict = ErrorCatalogue::verdict(text(code), machine.welderType());
    if (verdicts.size() < 64)
        verdicts.emplace_back(code, verdict);
    return verdict;
}

void Writer::appendOwn(Sink &sink, size_t index, std::string_view field, Shape shape)
{
    sink.putShort(keys[index]);
    if (kinds[index] == Kind::Text) {
        appendText(sink, field, shape);
        return;
    }
    if (kinds[index] == Kind::Number) {
        appendNumber(sink, field);
        return;
    }
    // TWR as the weld page shows it: ten times the machine's integer; "-"
    // marks a weld made in hand mode.
    const std::string_view twr = simplified(field, shape, values[Twr]);
    qint64 number = 0;
    if (readInteger(twr, number) && qAbs(number) <= std::numeric_limits<qint32>::max() / 10) {
        char digits[24];
        sink.put(digits, size_t(std::to_chars(digits, digits + sizeof digits, number * 10).ptr - digits));
    } else {
        sink.put("null");
    }
    sink.put(", \"handMode\": ");
    sink.put(twr == "-" ? "true" : "false");
}

void Writer::appendWeld(QByteArray &out, int weld)
{
    // The fields as the weld map reads them: the weld's first section,
    // split at TAB (each field simplified as it is written). The type's own
    // fields are written as they are read, into `own`: they follow the
    // common ones, which are kept for the start of the weld's object.
    const std::string_view line = machine.weldSection(weld, section);
    const auto *p = reinterpret_cast<const uchar *>(line.data());
    const auto *const end = p + line.size();
    const size_t count = kinds.size();
    own.resize(0);
    Sink ownSink(own);
    size_t i = 0;
    for (; i < count; ++i) {
        const uchar *const start = p;
        if (kinds[i] == Kind::Number) {
            ownSink.putShort(keys[i]);
            p = appendNumberAt(ownSink, p, end);
        } else {
            const Shape shape = scanField(p, end);
            const std::string_view field(reinterpret_cast<const char *>(start), size_t(p - start));
            if (kinds[i] == Kind::Common) {
                fields[i] = field;
                shapes[i] = shape;
            } else {
                appendOwn(ownSink, i, field, shape);
            }
        }
        if (p == end)
            break;
        ++p;
    }
    // Fields the line lacks are empty.
    for (++i; i < count; ++i) {
        fields[i] = {};
        shapes[i] = Shape::Copy;
        if (kinds[i] != Kind::Common)
            appendOwn(ownSink, i, {}, Shape::Copy);
    }
    const std::string_view ownFields = ownSink.written();

    Sink sink(out);
    sink.put(firstWeld ? "\n{" : ",\n{");
    firstWeld = false;
    sink.put("\"nr\": ");
    appendNumber(sink, field(0));
    sink.put(", \"date\": ");
    appendDate(sink, value(Date, 1), value(Time, 2));
    const std::string_view code = value(Code, errorField);
    sink.put(", \"result\": {\"verdict\": \"");
    sink.put(verdictName(verdictOf(code)));
    sink.put("\", \"code\": ");
    appendText(sink, code);
    sink.put("}, \"position\": ");
    float lat = 0, lon = 0;
    if (Coordinates::readPosition(value(Lat, latField), value(LatType, latTypeField), value(Lon, lonField),
                                  value(LonType, lonTypeField), lat, lon)) {
        // As the reports give them: six decimals.
        char degrees[Coordinates::DegreesTextSize];
        sink.put("{\"latitude\": ");
        sink.put(degrees, size_t(Coordinates::degreesText(lat, degrees)));
        sink.put(", \"longitude\": ");
        sink.put(degrees, size_t(Coordinates::degreesText(lon, degrees)));
        sink.put('}');
    } else {
        sink.put("null");
    }
    sink.put(", \"investor\": ");
    appendText(sink, field(3), shape(3));
    sink.put(", \"contractor\": ");
    appendText(sink, field(4), shape(4));
    sink.put(", \"operator\": ");
    appendText(sink, field(5), shape(5));
    sink.put(", \"construction\": ");
    appendText(sink, field(6), shape(6));
    sink.put(ownFields);
    if (check) {
        sink.put(", \"check\": ");
        const QByteArray checked = CheckJson::weldCheck(*check, weld, checkInPolish);
        sink.put(checked.constData(), size_t(checked.size()));
    }
    sink.put('}');
}

} // namespace Cli::WeldJson
