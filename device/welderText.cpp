/*
 * Reads and checks the welder text as a QString, using QStringRef views so lines are not copied
 * while checking. unescape is the path a quoted, escaped transfer text takes before validate.
 * validate checks the header's field count and name with isUsableWelderName, then each weld line
 * against weldFieldCount. weldNumberOf is the single reading of a weld's number behind both
 * weldNumber and sortWeldLines, while merge hands both texts to WelderBytes. No state is shared:
 * every function works only on its arguments.
 */
#include "device/welderText.h"

#include "device/welderBytes.h"

#include <QCoreApplication>
#include <QSet>
#include <QVariantMap>
#include <QVector>

#include <algorithm>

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
    // A header shorter than four fields gives empty parts, so a line holding only a type code
    // yields "__", which isUsableWelderName accepts.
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
        // "\\r\\n" must be replaced before "\\n": in the other order it would leave a literal
        // backslash-r in front of the new LF.
        text.replace(QLatin1String("\\r\\n"), QString(Lf));
        text.replace(QLatin1String("\\n"), QString(Lf));
    }
    // Real CR LF pairs shrink to LF in every text, escaped or not.
    text.replace(QLatin1String("\r\n"), QString(Lf));
    if (escaped) {
        text.replace(QLatin1String("\\u001E"), QString(Rs));
        text.replace(QString(u'\\') + Rs, QString(Rs));
    }
    repairDegreeSigns(text);
    replaceLoneSurrogates(text);
}

void repairDegreeSigns(QString &text)
{
    const QString degree(QChar(0x00B0));
    text.replace(QString(QChar(0x00C2)) + QChar(0x00B0), degree);
    text.replace(QChar(0x013F), degree);
    text.replace(QChar(0x02D9), degree);
}

void replaceLoneSurrogates(QString &text)
{
    // A valid text, the usual case, returns before data() detaches the string for writing.
    if (QStringView(text).isValidUtf16())
        return;
    QChar *data = text.data();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        // A high surrogate followed by a low one is a pair and both units are stepped over. Any
        // other surrogate unit, such as a low one at the start or a high one as the last unit,
        // becomes U+FFFD in place, so the length never changes.
        if (data[i].isHighSurrogate() && i + 1 < size && data[i + 1].isLowSurrogate())
            ++i;
        else if (data[i].isSurrogate())
            data[i] = QChar::ReplacementCharacter;
    }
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

    // The whole text is trimmed before splitting, so blank lines before the header or after the
    // last weld are not weld lines; a blank line between welds is one and fails the field count
    // below.
    const QVector<QStringRef> lines = QStringRef(&text).trimmed().split(Lf);

    const QStringRef header = lines.first().trimmed();
    const QVector<QStringRef> headerFields = header.split(Tab);
    // Exactly HeaderFieldCount fields: a header with 10 or 12 TAB separated fields is refused.
    if (headerFields.size() != HeaderFieldCount)
        return QCoreApplication::translate("MainContent", "Invalid header data received");
    // The welder name becomes a file name and a cloud path: refuse a header
    // whose name could leave the welder folder.
    if (!isUsableWelderName(nameFromHeaderFields(headerFields)))
        return QCoreApplication::translate("MainContent", "Invalid header data received");

    // A header alone is a complete transfer, even with an unknown welder type code.
    if (lines.size() < 2)
        return successText();

    const int expected = weldFieldCount(headerFields.first().toString());
    for (int i = 1; i < lines.size(); ++i) {
        // An unknown type is refused only once there is a weld line to check.
        if (expected < 0)
            return QCoreApplication::translate("MainContent", "Invalid header data received");
        const QStringRef line = lines.at(i).trimmed();
        const int rs = line.indexOf(Rs);
        const QStringRef section = (rs < 0 ? line : line.left(rs)).trimmed();
        // Only the section before the first RS is counted, so a ZEVe line needs exactly 22 TABs
        // there whatever its samples hold. The number in the message is the line's position after
        // the header, starting at 1, not its weld number.
        if (section.count(Tab) + 1 != expected)
            return QCoreApplication::translate("MainContent", "Invalid welds data received (weld nr") + QLatin1String(": ")
                    + QString::number(i) + u')';
    }
    return successText();
}

QString welderName(const QString &text)
{
    const QStringRef line = firstLine(text);
    // An empty text or the literal "null" yields no name rather than "__".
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
        // The name comes from each entry's stored text. The first match wins, and no match gives
        // an empty string.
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
    // A header line without a TAB is the type code as a whole; an empty text gives an empty type.
    return (tab < 0 ? line : line.left(tab)).toString();
}

QString typeConflict(const QString &storedText, const QString &newText)
{
    if (storedText.isEmpty() || newText.isEmpty() || welderType(storedText) == welderType(newText))
        return QString();
    return QCoreApplication::translate("MainContent", "The received data belong to another type of welder");
}

namespace {

qint64 weldNumberOf(const QStringRef &line, bool *usable = nullptr)
{
    const QStringRef trimmed = line.trimmed();
    // Digits up to a TAB, as machines write the field, are read as they stand.
    qint64 number = 0;
    int i = 0;
    // Fast path for at most 18 digits, which always fit in qint64. For example, "007\tx" gives 7
    // and is usable because a TAB ends the digits.
    for (; i < trimmed.size() && i < 18 && trimmed.at(i) >= u'0' && trimmed.at(i) <= u'9'; ++i)
        number = number * 10 + (trimmed.at(i).unicode() - u'0');
    bool ok = i > 0 && (i == trimmed.size() || trimmed.at(i) == Tab || trimmed.at(i) == Rs);
    // Anything else, such as "-3", "12 \tx" or a 19th digit, is read as the whole first field
    // simplified with toLongLong. "12 " gives 12, while a non-number or a value outside qint64
    // gives 0 and is not usable.
    if (!ok) {
        int end = 0;
        while (end < trimmed.size() && trimmed.at(end) != Tab && trimmed.at(end) != Rs)
            ++end;
        number = trimmed.left(end).toString().simplified().toLongLong(&ok);
        if (!ok)
            number = 0;
    }
    if (usable)
        *usable = ok;
    return number;
}

// The positions of the lines in the order of their weld numbers (stable).
template<typename Line>
QVector<int> weldNumberOrder(const QVector<Line> &lines)
{
    QVector<QPair<qint64, int>> order;
    order.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i)
        order.append({weldNumberOf(lines.at(i)), i});
    // Only the number is compared, and stable_sort keeps lines of equal number in their input
    // order, including the unreadable ones counted as 0.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<int> positions;
    positions.reserve(order.size());
    for (const auto &entry : order)
        positions.append(entry.second);
    return positions;
}

} // namespace

qint64 weldNumber(const QString &line, bool *usable)
{
    return weldNumberOf(QStringRef(&line), usable);
}

void sortWeldLines(QStringList &lines)
{
    // The refs point into the list's own strings, which stay untouched until the swap at the end.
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
    // Index 0 is the header; lines holding only blanks are not counted.
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines.at(i).trimmed().isEmpty())
            ++count;
    }
    return count;
}

namespace {

qint64 globalCount(const QStringRef &headerLine)
{
    const QVector<QStringRef> fields = headerLine.trimmed().split(Tab);
    // Field 8 is index 7. A header with fewer fields gives 0, as does a field that is no integer,
    // such as "12a".
    if (fields.size() < 8)
        return 0;
    bool ok = false;
    const qint64 count = fields.at(7).toString().simplified().toLongLong(&ok);
    return ok ? count : 0;
}

} // namespace

QString merge(const QString &storedText, const QString &newText, QVector<qint64> *cut)
{
    // The merge works on the byte form. Both texts are converted to it, and the result is
    // converted back to a QString.
    return WelderBytes::merge(WelderBytes::Text::fromString(storedText), WelderBytes::Text::fromString(newText), cut)
            .toString();
}

qint64 globalCount(const QString &headerLine)
{
    return globalCount(QStringRef(&headerLine));
}

} // namespace WelderText
