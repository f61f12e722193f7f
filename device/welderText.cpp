#include "device/welderText.h"

#include <QCoreApplication>
#include <QSet>
#include <QVariantMap>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace WelderText {

namespace {

const QChar Tab(u'\t');
const QChar Lf(u'\n');
const QChar Rs(RecordSeparator);

// The first line of the trimmed text, without its line end.
QStringRef firstLine(const QString &text)
{
    const QStringRef trimmed = QStringRef(&text).trimmed();
    const int lf = trimmed.indexOf(Lf);
    return lf < 0 ? trimmed : trimmed.left(lf);
}

QString nameFromHeaderFields(const QVector<QStringRef> &fields)
{
    const auto field = [&fields](int i) {
        return i < fields.size() ? fields.at(i).toString().simplified() : QString();
    };
    return field(1) + u'_' + field(2) + u'_' + field(3);
}

} // namespace

int weldFieldCount(const QString &welderType)
{
    if (welderType == QLatin1String("BZW"))
        return 47;
    if (welderType == QLatin1String("ZEVe"))
        return 23;
    if (welderType == QLatin1String("ZEVp") || welderType == QLatin1String("ZEVx"))
        return 25;
    return -1;
}

void unescape(QString &text)
{
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    else if (text.size() == 1 && text == QLatin1String("\""))
        text.clear(); // one quote both begins and ends the text
    // The escapes all begin with a backslash, and no step adds one: a text
    // without backslashes (as stored files are) skips those passes.
    const bool escaped = text.contains(u'\\');
    if (escaped) {
        text.replace(QLatin1String("\\t"), QString(Tab));
        text.replace(QLatin1String("\\r\\n"), QString(Lf));
        text.replace(QLatin1String("\\n"), QString(Lf));
    }
    text.replace(QLatin1String("\r\n"), QString(Lf));
    if (escaped) {
        text.replace(QLatin1String("\\u001E"), QString(Rs));
        text.replace(QString(u'\\') + Rs, QString(Rs));
    }
    const QString degree(QChar(0x00B0));
    text.replace(QString(QChar(0x00C2)) + QChar(0x00B0), degree);
    text.replace(QChar(0x013F), degree);
    text.replace(QChar(0x02D9), degree);
}

QString successText()
{
    return QCoreApplication::translate("MainContent", "Data transfer completed");
}

bool isSuccess(const QString &status)
{
    return status == successText();
}

QString validate(const QString &text)
{
    if (text.isEmpty())
        return QCoreApplication::translate("MainContent", "No data");

    const QVector<QStringRef> lines = QStringRef(&text).trimmed().split(Lf);

    const QStringRef header = lines.first().trimmed();
    const QVector<QStringRef> headerFields = header.split(Tab);
    if (headerFields.size() != HeaderFieldCount)
        return QCoreApplication::translate("MainContent", "Invalid header data received");
    // The welder name becomes a file name and a cloud path: refuse a header
    // whose name could leave the welder folder.
    if (!isUsableWelderName(nameFromHeaderFields(headerFields)))
        return QCoreApplication::translate("MainContent", "Invalid header data received");

    if (lines.size() < 2)
        return successText();

    const int expected = weldFieldCount(headerFields.first().toString());
    for (int i = 1; i < lines.size(); ++i) {
        if (expected < 0)
            return QCoreApplication::translate("MainContent", "Invalid header data received");
        const QStringRef line = lines.at(i).trimmed();
        const int rs = line.indexOf(Rs);
        const QStringRef section = (rs < 0 ? line : line.left(rs)).trimmed();
        if (section.count(Tab) + 1 != expected)
            return QCoreApplication::translate("MainContent", "Invalid welds data received (weld nr") + QLatin1String(": ")
                    + QString::number(i) + u')';
    }
    return successText();
}

QString welderName(const QString &text)
{
    const QStringRef line = firstLine(text);
    if (line.isEmpty() || line == QLatin1String("null"))
        return QString();
    return nameFromHeaderFields(line.trimmed().split(Tab));
}

bool isUsableWelderName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString findStored(const QVariantList &welderList, const QString &name)
{
    for (const QVariant &entry : welderList) {
        const QString file = entry.toMap().value(QStringLiteral("file")).toString();
        if (welderName(file) == name)
            return file;
    }
    return QString();
}

QString welderType(const QString &text)
{
    const QStringRef line = firstLine(text);
    const int tab = line.indexOf(Tab);
    return (tab < 0 ? line : line.left(tab)).toString();
}

QString typeConflict(const QString &storedText, const QString &newText)
{
    if (storedText.isEmpty() || newText.isEmpty() || welderType(storedText) == welderType(newText))
        return QString();
    return QCoreApplication::translate("MainContent", "The received data belong to another type of welder");
}

namespace {

qint64 weldNumberOf(const QStringRef &line)
{
    const int tab = line.indexOf(Tab);
    bool ok = false;
    const qint64 number = (tab < 0 ? line : line.left(tab)).toLongLong(&ok);
    return ok ? number : 0;
}

// The positions of the lines in the order of their weld numbers (stable);
// `numbers`, when given, gets the weld number of each line in that order.
template<typename Line>
QVector<int> weldNumberOrder(const QVector<Line> &lines, QVector<qint64> *numbers = nullptr)
{
    QVector<QPair<qint64, int>> order;
    order.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i)
        order.append({weldNumberOf(lines.at(i)), i});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<int> positions;
    positions.reserve(order.size());
    if (numbers)
        numbers->reserve(order.size());
    for (const auto &entry : order) {
        positions.append(entry.second);
        if (numbers)
            numbers->append(entry.first);
    }
    return positions;
}

} // namespace

qint64 weldNumber(const QString &line)
{
    return weldNumberOf(QStringRef(&line));
}

void sortWeldLines(QStringList &lines)
{
    QVector<QStringRef> refs;
    refs.reserve(lines.size());
    for (const QString &line : qAsConst(lines))
        refs.append(QStringRef(&line));
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const int i : weldNumberOrder(refs))
        sorted.append(lines.at(i));
    lines.swap(sorted);
}

int weldCount(const QString &text)
{
    const QVector<QStringRef> lines = QStringRef(&text).trimmed().split(Lf);
    int count = 0;
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines.at(i).trimmed().isEmpty())
            ++count;
    }
    return count;
}

namespace {

// A text's lines for merging: views into the text itself, the trimmed text
// split at LF, with the TAB that trimming took from the last line put back.
// Only that last line may need a copy of its own (when the text holds no
// TAB right after it).
struct MergeLines {
    QVector<QStringRef> lines;
    QString lastLine;

    explicit MergeLines(const QString &text)
    {
        const QStringRef trimmed = QStringRef(&text).trimmed();
        lines = trimmed.split(Lf);
        if (text.isEmpty())
            return;
        QStringRef &last = lines.last();
        const int after = last.position() + last.size();
        if (after < text.size() && text.at(after) == Tab) {
            last = QStringRef(&text, last.position(), last.size() + 1);
        } else {
            lastLine = last.toString() + Tab;
            last = QStringRef(&lastLine);
        }
    }
};

// The same lines of a text held as UTF-8: byte views into it.
struct Utf8Line {
    const char *data = nullptr;
    int size = 0;
    bool operator==(const Utf8Line &other) const
    {
        return size == other.size && std::memcmp(data, other.data, size_t(size)) == 0;
    }
};

uint qHash(const Utf8Line &line, uint seed = 0)
{
    return qHashBits(line.data, size_t(line.size), seed);
}

struct Utf8MergeLines {
    QVector<Utf8Line> lines;
    QByteArray lastLine;

    explicit Utf8MergeLines(const Utf8Text &text)
    {
        const char *bytes = text.bytes.constData();
        for (int pos = text.begin;;) {
            const void *lf = std::memchr(bytes + pos, '\n', size_t(text.end - pos));
            const int next = lf ? int(static_cast<const char *>(lf) - bytes) : text.end;
            lines.append({bytes + pos, next - pos});
            if (!lf)
                break;
            pos = next + 1;
        }
        if (text.bytes.isEmpty())
            return;
        Utf8Line &last = lines.last();
        if (text.end < text.bytes.size() && bytes[text.end] == '\t') {
            ++last.size;
        } else {
            lastLine = QByteArray(last.data, last.size) + '\t';
            last = {lastLine.constData(), lastLine.size()};
        }
    }
};

qint64 globalCount(const QStringRef &headerLine)
{
    const QVector<QStringRef> fields = headerLine.trimmed().split(Tab);
    if (fields.size() < 8)
        return 0;
    bool ok = false;
    const qint64 count = fields.at(7).toString().simplified().toLongLong(&ok);
    return ok ? count : 0;
}

QString decoded(const Utf8Line &line)
{
    return QString::fromUtf8(line.data, line.size);
}

qint64 globalCount(const Utf8Line &headerLine)
{
    const QString header = decoded(headerLine);
    return globalCount(QStringRef(&header));
}

qint64 weldNumberOf(const Utf8Line &line)
{
    // The number is read before the first TAB, from the decoded text.
    const void *tab = std::memchr(line.data, '\t', size_t(line.size));
    const QString number = decoded({line.data, tab ? int(static_cast<const char *>(tab) - line.data) : line.size});
    return weldNumberOf(QStringRef(&number));
}

void append(QString &text, const QStringRef &line) { text += line; }
void append(QByteArray &text, const Utf8Line &line) { text.append(line.data, line.size); }
int sizeOf(const QStringRef &line) { return line.size(); }
int sizeOf(const Utf8Line &line) { return line.size; }

// The header, LF, the weld lines each ended by LF.
template<typename Text, typename Line>
Text joinMerged(const Line &header, const QVector<Line> &welds)
{
    qsizetype size = sizeOf(header) + 2;
    for (const Line &line : welds)
        size += sizeOf(line) + 1;
    Text result;
    result.reserve(int(size));
    append(result, header);
    result += '\n';
    for (int i = 0; i < welds.size(); ++i) {
        if (i > 0)
            result += '\n';
        append(result, welds.at(i));
    }
    result += '\n';
    return result;
}

// The weld lines in the order of their weld numbers (stable), and the
// weld number of each.
template<typename Line>
QVector<Line> sortedByWeldNumber(const QVector<Line> &welds, QVector<qint64> &numbers)
{
    QVector<Line> sorted;
    sorted.reserve(welds.size());
    for (const int i : weldNumberOrder(welds, &numbers))
        sorted.append(welds.at(i));
    return sorted;
}

// The size of a line without the blanks, TABs and CRs that end it.
template<typename Char>
int contentSize(const Char *data, int size)
{
    while (size > 0 && (data[size - 1] == Char('\t') || data[size - 1] == Char(' ') || data[size - 1] == Char('\r')))
        --size;
    return size;
}
int contentSize(const QStringRef &line) { return contentSize(line.unicode(), line.size()); }
int contentSize(const Utf8Line &line) { return contentSize(line.data, line.size); }

// Whether `line` begins with the first `size` units of `start`.
bool beginsWith(const QStringRef &line, const QStringRef &start, int size)
{
    return line.size() >= size && line.left(size) == start.left(size);
}
bool beginsWith(const Utf8Line &line, const Utf8Line &start, int size)
{
    return line.size >= size && std::memcmp(line.data, start.data, size_t(size)) == 0;
}

// The sorted weld lines without those cut short: of the lines of one weld
// number, a line whose content begins a longer line is left out, and its
// weld number goes to `cut`. Only lines that share their number are
// compared.
template<typename Line>
QVector<Line> withoutCutLines(QVector<Line> sorted, const QVector<qint64> &numbers, QVector<qint64> *cut)
{
    QVector<bool> left;
    for (int first = 0, end = 0; first < sorted.size(); first = end) {
        end = first + 1;
        while (end < sorted.size() && numbers.at(end) == numbers.at(first))
            ++end;
        for (int a = first; a < end && end - first > 1; ++a) {
            const int size = contentSize(sorted.at(a));
            for (int b = first; b < end; ++b) {
                if (b != a && contentSize(sorted.at(b)) > size && beginsWith(sorted.at(b), sorted.at(a), size)) {
                    if (left.isEmpty())
                        left.resize(sorted.size());
                    left[a] = true;
                    if (cut && (cut->isEmpty() || cut->constLast() != numbers.at(a)))
                        cut->append(numbers.at(a));
                    break;
                }
            }
        }
    }
    if (left.isEmpty())
        return sorted;
    QVector<Line> kept;
    kept.reserve(sorted.size());
    for (int i = 0; i < sorted.size(); ++i) {
        if (!left.at(i))
            kept.append(sorted.at(i));
    }
    return kept;
}

template<typename Line>
QVector<Line> orderedWelds(const QVector<Line> &welds, QVector<qint64> *cut)
{
    QVector<qint64> numbers;
    QVector<Line> sorted = sortedByWeldNumber(welds, numbers);
    return withoutCutLines(std::move(sorted), numbers, cut);
}

// The merge itself, on the lines of both texts (no stored text: `stored`
// is null): the weld lines of both, each once and none cut short, ordered
// by weld number; the header with the higher global count.
template<typename Text, typename Lines>
Text mergeLines(const Lines *stored, const Lines &fresh, QVector<qint64> *cut)
{
    using Line = typename std::decay<decltype(fresh.lines.first())>::type;
    if (!stored)
        return joinMerged<Text>(fresh.lines.first(), orderedWelds(fresh.lines.mid(1), cut));
    QVector<Line> welds;
    welds.reserve(stored->lines.size() + fresh.lines.size());
    QSet<Line> seen;
    seen.reserve(stored->lines.size() + fresh.lines.size());
    for (const Lines *source : {stored, &fresh}) {
        for (int i = 1; i < source->lines.size(); ++i) {
            const Line &line = source->lines.at(i);
            if (!seen.contains(line)) {
                seen.insert(line);
                welds.append(line);
            }
        }
    }
    const Line &header = globalCount(fresh.lines.first()) > globalCount(stored->lines.first())
            ? fresh.lines.first() : stored->lines.first();
    return joinMerged<Text>(header, orderedWelds(welds, cut));
}

} // namespace

// The merged text is the only copy made: the lines of both texts are views.
QString merge(const QString &storedText, const QString &newText, QVector<qint64> *cut)
{
    const MergeLines fresh(newText);
    if (storedText.isEmpty())
        return mergeLines<QString, MergeLines>(nullptr, fresh, cut);
    const MergeLines stored(storedText);
    return mergeLines<QString>(&stored, fresh, cut);
}

Utf8Text Utf8Text::of(const QString &text, const QByteArray &utf8)
{
    const QStringRef trimmed = QStringRef(&text).trimmed();
    const int trimmedEnd = trimmed.position() + trimmed.size();
    Utf8Text result;
    result.bytes = utf8;
    result.begin = text.isEmpty() ? 0 : text.leftRef(trimmed.position()).toUtf8().size();
    result.end = utf8.size() - text.midRef(trimmedEnd).toUtf8().size();
    if (result.end < result.begin)
        result.end = result.begin;
    return result;
}

QByteArray mergeUtf8(const Utf8Text &storedText, const Utf8Text &newText, QVector<qint64> *cut)
{
    const Utf8MergeLines fresh(newText);
    if (storedText.bytes.isEmpty())
        return mergeLines<QByteArray, Utf8MergeLines>(nullptr, fresh, cut);
    const Utf8MergeLines stored(storedText);
    return mergeLines<QByteArray>(&stored, fresh, cut);
}

} // namespace WelderText
