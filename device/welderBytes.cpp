#include "device/welderBytes.h"

#include "device/welderText.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace WelderBytes {

namespace {

const char Tab = '\t';
const char Lf = '\n';
const char Rs = char(WelderText::RecordSeparator);

inline uchar at(const QByteArray &bytes, int i)
{
    return uchar(bytes.constData()[i]);
}

inline bool isAsciiBlank(uchar c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// The length of the blank that begins at `at`, 0 when none. In
// Windows-1250 the one blank outside ASCII is the no-break space 0xA0.
int blankAt(const QByteArray &bytes, int at, int end, bool foreign)
{
    if (foreign) {
        const uchar c = uchar(bytes.constData()[at]);
        return isAsciiBlank(c) || c == 0xA0 ? 1 : 0;
    }
    return utf8BlankAt(bytes.constData() + at, bytes.constData() + end);
}

// The length of the blank that ends just before `end`, 0 when none.
int blankBefore(const QByteArray &bytes, int begin, int end, bool foreign)
{
    if (foreign) {
        const uchar last = at(bytes, end - 1);
        return isAsciiBlank(last) || last == 0xA0 ? 1 : 0;
    }
    return utf8BlankBefore(bytes.constData() + begin, bytes.constData() + end);
}

} // namespace

int utf8BlankAt(const char *at, const char *end)
{
    const auto *p = reinterpret_cast<const uchar *>(at);
    if (isAsciiBlank(p[0]))
        return 1;
    const qsizetype left = end - at;
    if (p[0] == 0xC2 && left >= 2)
        return p[1] == 0x85 || p[1] == 0xA0 ? 2 : 0;
    if (left < 3)
        return 0;
    if (p[0] == 0xE1)
        return p[1] == 0x9A && p[2] == 0x80 ? 3 : 0; // U+1680
    if (p[0] == 0xE2 && p[1] == 0x80)                 // U+2000..U+200A, U+2028, U+2029, U+202F
        return p[2] <= 0x8A || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF ? 3 : 0;
    if (p[0] == 0xE2 && p[1] == 0x81)
        return p[2] == 0x9F ? 3 : 0; // U+205F
    if (p[0] == 0xE3)
        return p[1] == 0x80 && p[2] == 0x80 ? 3 : 0; // U+3000
    return 0;
}

int utf8BlankBefore(const char *begin, const char *end)
{
    if (end <= begin)
        return 0;
    const uchar last = uchar(end[-1]);
    if (last < 0x80)
        return isAsciiBlank(last) ? 1 : 0;
    for (int length = 2; length <= 3 && end - length >= begin; ++length) {
        if (utf8BlankAt(end - length, end) == length)
            return length;
    }
    return 0;
}

bool Text::isForeignAt(int position) const
{
    if (foreign.isEmpty())
        return false;
    const auto after = std::upper_bound(foreign.cbegin(), foreign.cend(), position);
    if (after == foreign.cbegin())
        return false;
    const int start = *(after - 1);
    return !std::memchr(bytes.constData() + start, Lf, size_t(position - start));
}

QString Text::decode(int begin, int end) const
{
    if (end <= begin)
        return QString();
    if (isForeignAt(begin))
        return decodeForeign(bytes.constData() + begin, end - begin);
    return fromUtf8(bytes.constData() + begin, end - begin);
}

QString Text::toString() const
{
    if (foreign.isEmpty())
        return fromUtf8(bytes.constData(), bytes.size());
    QString text;
    text.reserve(bytes.size());
    int pos = 0;
    for (const int start : foreign) {
        text += fromUtf8(bytes.constData() + pos, start - pos);
        const void *lf = std::memchr(bytes.constData() + start, Lf, size_t(bytes.size() - start));
        pos = lf ? int(static_cast<const char *>(lf) - bytes.constData()) : bytes.size();
        text += decodeForeign(bytes.constData() + start, pos - start);
    }
    text += fromUtf8(bytes.constData() + pos, bytes.size() - pos);
    return text;
}

Text Text::fromString(const QString &text)
{
    if (QStringView(text).isValidUtf16())
        return {text.toUtf8(), {}};
    QString whole = text;
    WelderText::replaceLoneSurrogates(whole);
    return {whole.toUtf8(), {}};
}

QString fromUtf8(const char *data, int size)
{
    int marks = 0;
    while (size - 3 * marks >= 3 && std::memcmp(data + 3 * marks, "\xEF\xBB\xBF", 3) == 0)
        ++marks;
    if (!marks)
        return QString::fromUtf8(data, size);
    QString text(marks, QChar(0xFEFF));
    text += QString::fromUtf8(data + 3 * marks, size - 3 * marks);
    return text;
}

QString decodeForeign(const char *data, int size)
{
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1250");
    QString text = codec->toUnicode(data, size);
    WelderText::repairDegreeSigns(text);
    return text;
}

bool isValidUtf8(const char *data, int size)
{
    const auto *p = reinterpret_cast<const uchar *>(data);
    const uchar *end = p + size;
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (!(word & 0x8080808080808080ULL)) {
                p += 8;
                continue;
            }
        }
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        uchar low = 0x80, high = 0xBF; // bounds of the second byte
        if (c < 0xC2)
            return false;
        if (c < 0xE0) {
            more = 1;
        } else if (c < 0xF0) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0; // overlong
            else if (c == 0xED)
                high = 0x9F; // surrogates
        } else if (c < 0xF5) {
            more = 3;
            if (c == 0xF0)
                low = 0x90; // overlong
            else if (c == 0xF4)
                high = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

Lines::Lines(const Text &text) : m_text(text)
{
    const QByteArray &bytes = text.bytes;
    const int size = bytes.size();
    // Blanks and blank lines before the header.
    int begin = 0;
    bool foreign = text.isForeignAt(0);
    while (begin < size) {
        const int blank = blankAt(bytes, begin, size, foreign);
        if (!blank)
            break;
        if (at(bytes, begin) == uchar(Lf))
            foreign = text.isForeignAt(begin + 1);
        begin += blank;
    }
    // And after the last line.
    int end = size;
    foreign = size > 0 && text.isForeignAt(size - 1);
    while (end > begin) {
        const int blank = blankBefore(bytes, begin, end, foreign);
        if (!blank)
            break;
        end -= blank;
        if (at(bytes, end) == uchar(Lf) && end > 0)
            foreign = text.isForeignAt(end - 1);
    }
    m_begin = m_pos = begin;
    m_end = end;
}

bool Lines::next(Line &line)
{
    if (m_done)
        return false;
    const char *data = m_text.bytes.constData();
    const void *lf = std::memchr(data + m_pos, Lf, size_t(m_end - m_pos));
    line.begin = m_pos;
    line.end = lf ? int(static_cast<const char *>(lf) - data) : m_end;
    if (m_pos == m_begin) {
        line.foreign = m_text.isForeignAt(m_pos);
    } else {
        const QVector<int> &foreign = m_text.foreign;
        while (m_foreign < foreign.size() && foreign.at(m_foreign) < m_pos)
            ++m_foreign;
        line.foreign = m_foreign < foreign.size() && foreign.at(m_foreign) == m_pos;
    }
    if (lf)
        m_pos = line.end + 1;
    else
        m_done = true;
    return true;
}

Line trimmed(const Text &text, Line line)
{
    while (line.begin < line.end) {
        const int blank = blankAt(text.bytes, line.begin, line.end, line.foreign);
        if (!blank)
            break;
        line.begin += blank;
    }
    while (line.end > line.begin) {
        const int blank = blankBefore(text.bytes, line.begin, line.end, line.foreign);
        if (!blank)
            break;
        line.end -= blank;
    }
    return line;
}

Line firstSection(const Text &text, const Line &line)
{
    const char *data = text.bytes.constData();
    const void *rs = std::memchr(data + line.begin, Rs, size_t(line.size()));
    Line section = line;
    if (rs)
        section.end = int(static_cast<const char *>(rs) - data);
    return trimmed(text, section);
}

Line field(const Text &text, const Line &section, int index)
{
    const char *data = text.bytes.constData();
    Line result = section;
    for (int i = 0;; ++i) {
        const void *tab = std::memchr(data + result.begin, Tab, size_t(section.end - result.begin));
        result.end = tab ? int(static_cast<const char *>(tab) - data) : section.end;
        if (i == index)
            return result;
        if (!tab) {
            result.begin = result.end = section.end;
            return result;
        }
        result.begin = result.end + 1;
    }
}

QString headerLine(const Text &text)
{
    Lines lines(text);
    Line header;
    lines.next(header);
    return text.decode(header.begin, header.end);
}

namespace {

int countTabs(const QByteArray &bytes, const Line &line)
{
    const char *data = bytes.constData();
    int count = 0;
    int i = line.begin;
#ifdef __SSE2__
    // Sixteen bytes at a time: each lane counts its TABs (up to 255), and
    // the lanes are summed when full and at the end.
    const __m128i tab = _mm_set1_epi8(Tab);
    const __m128i zero = _mm_setzero_si128();
    while (line.end - i >= 16) {
        __m128i lanes = zero;
        for (int blocks = 0; blocks < 255 && line.end - i >= 16; ++blocks, i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, tab));
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; i < line.end; ++i)
        count += data[i] == Tab;
    return count;
}

QString invalidHeader()
{
    return QCoreApplication::translate("MainContent", "Invalid header data received");
}

} // namespace

int weldCount(const Text &text)
{
    Lines lines(text);
    Line line;
    lines.next(line);
    int count = 0;
    while (lines.next(line))
        count += !trimmed(text, line).isEmpty();
    return count;
}

QString validate(const Text &text)
{
    if (text.isEmpty())
        return QCoreApplication::translate("MainContent", "No data");
    Lines lines(text);
    Line line;
    lines.next(line);
    // The header: 11 fields, and a name that stays inside the welder folder.
    const QString header = text.decode(line.begin, line.end).trimmed();
    if (header.count(QLatin1Char(Tab)) + 1 != WelderText::HeaderFieldCount
            || !WelderText::isUsableWelderName(WelderText::welderName(header)))
        return invalidHeader();
    const int expected = WelderText::weldFieldCount(header.left(header.indexOf(QLatin1Char(Tab))));
    for (int i = 1; lines.next(line); ++i) {
        if (expected < 0)
            return invalidHeader();
        if (countTabs(text.bytes, firstSection(text, trimmed(text, line))) + 1 != expected)
            return QCoreApplication::translate("MainContent", "Invalid welds data received (weld nr")
                    + QLatin1String(": ") + QString::number(i) + u')';
    }
    return WelderText::successText();
}

namespace {

// A line of a text being merged: its bytes, and what it is compared by
// (the UTF-8 of its text: for a line in UTF-8 its bytes again).
struct MergeLine {
    const char *data = nullptr;
    int size = 0;
    bool foreign = false;
    const char *key = nullptr;
    int keySize = 0;
    bool operator==(const MergeLine &other) const
    {
        return keySize == other.keySize && std::memcmp(key, other.key, size_t(keySize)) == 0;
    }
};

// By its start and length: weld lines differ in their first fields (the
// number, date and time come first), and hashing every sample would cost as
// much as reading them.
uint qHash(const MergeLine &line, uint seed = 0)
{
    return qHashBits(line.key, size_t(qMin(line.keySize, 96)), seed) ^ uint(line.keySize);
}

// A text's lines for merging: views into its bytes, the trimmed text split
// at LF, with the TAB that trimming took from the last line put back. Only
// lines in Windows-1250 and a last line without a TAB after it need bytes
// of their own. With `asUtf8` a line in Windows-1250 is merged as its
// UTF-8 (new lines enter the store in UTF-8; stored lines keep their bytes).
struct MergeLines {
    QVector<MergeLine> lines;
    QList<QByteArray> own; // keeps those bytes
    bool asUtf8 = false;

    MergeLines(const Text &text, bool asUtf8) : asUtf8(asUtf8)
    {
        Lines split(text);
        Line line;
        while (split.next(line))
            lines.append(view(text, line));
        if (text.isEmpty())
            return;
        MergeLine &last = lines.last();
        const int after = split.end();
        if (after < text.bytes.size() && text.bytes.at(after) == Tab) {
            line.end = after + 1;
            last = view(text, line);
        } else {
            own.append(QByteArray(last.data, last.size) + Tab);
            const QByteArray &bytes = own.last();
            last.data = bytes.constData();
            last.size = bytes.size();
            keyed(last);
        }
    }

    MergeLine view(const Text &text, const Line &line)
    {
        MergeLine result{text.bytes.constData() + line.begin, line.size(), line.foreign, nullptr, 0};
        keyed(result);
        return result;
    }

    void keyed(MergeLine &line)
    {
        line.key = line.data;
        line.keySize = line.size;
        if (!line.foreign)
            return;
        own.append(decodeForeign(line.data, line.size).toUtf8());
        line.key = own.last().constData();
        line.keySize = own.last().size();
        if (asUtf8) {
            line.data = line.key;
            line.size = line.keySize;
            line.foreign = false;
        }
    }
};

QString decoded(const MergeLine &line, int size)
{
    return line.foreign ? decodeForeign(line.data, size) : fromUtf8(line.data, size);
}

// WelderText::weldNumber of a line.
qint64 weldNumberOf(const MergeLine &line)
{
    // Digits up to a TAB, as machines write the field, are read as they stand.
    qint64 number = 0;
    int i = 0;
    for (; i < line.size && i < 18 && line.data[i] >= '0' && line.data[i] <= '9'; ++i)
        number = number * 10 + (line.data[i] - '0');
    if (i > 0 && (i == line.size || line.data[i] == Tab))
        return number;
    // Else the rule reads the first section's text (a weld line's fields
    // are few; its samples come after the RS).
    const void *rs = std::memchr(line.data, Rs, size_t(line.size));
    return WelderText::weldNumber(decoded(line, rs ? int(static_cast<const char *>(rs) - line.data) : line.size));
}

// The size of a line's text without the blanks, TABs and CRs that end it.
int contentSize(const MergeLine &line)
{
    int size = line.keySize;
    while (size > 0 && (line.key[size - 1] == Tab || line.key[size - 1] == ' ' || line.key[size - 1] == '\r'))
        --size;
    return size;
}

// The weld lines in the order of their weld numbers (stable), without those
// cut short: of the lines of one weld number, a line whose content begins a
// longer line is left out, and its number goes to `cut` (once).
QVector<MergeLine> orderedWelds(const QVector<MergeLine> &welds, QVector<qint64> *cut)
{
    QVector<QPair<qint64, int>> order;
    order.reserve(welds.size());
    for (int i = 0; i < welds.size(); ++i)
        order.append({weldNumberOf(welds.at(i)), i});
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<MergeLine> kept;
    kept.reserve(welds.size());
    for (int first = 0, end = 0; first < order.size(); first = end) {
        end = first + 1;
        while (end < order.size() && order.at(end).first == order.at(first).first)
            ++end;
        for (int a = first; a < end; ++a) {
            const MergeLine &line = welds.at(order.at(a).second);
            const int size = contentSize(line);
            bool isCut = false;
            for (int b = first; b < end && !isCut; ++b) {
                const MergeLine &other = welds.at(order.at(b).second);
                isCut = b != a && contentSize(other) > size && std::memcmp(other.key, line.key, size_t(size)) == 0;
            }
            if (!isCut) {
                kept.append(line);
            } else if (cut && (cut->isEmpty() || cut->constLast() != order.at(a).first)) {
                cut->append(order.at(a).first);
            }
        }
    }
    return kept;
}

// The header, LF, the weld lines each ended by LF.
Text join(const MergeLine &header, const QVector<MergeLine> &welds)
{
    qsizetype size = header.size + 2;
    for (const MergeLine &line : welds)
        size += line.size + 1;
    Text result;
    result.bytes.reserve(int(size));
    const auto append = [&result](const MergeLine &line) {
        if (line.foreign)
            result.foreign.append(result.bytes.size());
        result.bytes.append(line.data, line.size);
    };
    append(header);
    result.bytes += Lf;
    for (int i = 0; i < welds.size(); ++i) {
        if (i > 0)
            result.bytes += Lf;
        append(welds.at(i));
    }
    result.bytes += Lf;
    return result;
}

} // namespace

Text merge(const Text &stored, const Text &fresh, QVector<qint64> *cut)
{
    // Whole lines of clean texts, joined by LF, read back as they are.
    const MergeLines freshLines(fresh, true);
    if (stored.isEmpty()) {
        Text result = join(freshLines.lines.first(), orderedWelds(freshLines.lines.mid(1), cut));
        result.clean = fresh.clean;
        return result;
    }
    const MergeLines storedLines(stored, false);
    QVector<MergeLine> welds;
    welds.reserve(storedLines.lines.size() + freshLines.lines.size());
    QSet<MergeLine> seen;
    seen.reserve(storedLines.lines.size() + freshLines.lines.size());
    for (const MergeLines *source : {&storedLines, &freshLines}) {
        for (int i = 1; i < source->lines.size(); ++i) {
            const MergeLine &line = source->lines.at(i);
            if (!seen.contains(line)) {
                seen.insert(line);
                welds.append(line);
            }
        }
    }
    const MergeLine &storedHeader = storedLines.lines.first();
    const MergeLine &freshHeader = freshLines.lines.first();
    const bool newer = WelderText::globalCount(decoded(freshHeader, freshHeader.size))
            > WelderText::globalCount(decoded(storedHeader, storedHeader.size));
    Text result = join(newer ? freshHeader : storedHeader, orderedWelds(welds, cut));
    result.clean = stored.clean && fresh.clean;
    return result;
}

void removeHeaderTabs(Text &text)
{
    int end = text.bytes.indexOf(Lf);
    if (end < 0)
        end = text.bytes.size();
    int start = end;
    while (start > 0 && text.bytes.at(start - 1) == Tab)
        --start;
    if (start == end)
        return;
    text.bytes.remove(start, end - start);
    for (int &line : text.foreign) {
        if (line > start)
            line -= end - start;
    }
}

} // namespace WelderBytes
