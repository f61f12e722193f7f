#include "model/machine.h"

#include "device/welderText.h"
#include "model/errorCatalogue.h"
#include "model/records.h"
#include "model/weldFilter.h"

#include <cstring>

namespace {

const QChar Tab(u'\t');
const QChar Lf(u'\n');
const QChar Rs(WelderText::RecordSeparator);

const QStringList &weldKeys(int typeIndex)
{
    static const QStringList none;
    switch (typeIndex) {
    case 0: return RecordKeys::buttWeld();
    case 1: return RecordKeys::electrWeld();
    case 2:
    case 3: return RecordKeys::preInsWeld();
    default: return none;
    }
}

// The first section of a weld line, trimmed as the weld map's fields are
// read from it.
QStringRef sectionOf(const QStringRef &line)
{
    const QStringRef trimmed = line.trimmed();
    const int rs = trimmed.indexOf(Rs);
    return (rs < 0 ? trimmed : trimmed.left(rs)).trimmed();
}

// The position of the next LF in the bytes from `from`, -1 when none.
int nextLf(const QByteArray &bytes, int from)
{
    if (from >= bytes.size())
        return -1;
    const void *lf = std::memchr(bytes.constData() + from, '\n', size_t(bytes.size() - from));
    return lf ? int(static_cast<const char *>(lf) - bytes.constData()) : -1;
}

} // namespace

Machine::Machine(const QString &text, const Source &source, const QByteArray &utf8)
    : m_utf8(utf8.isNull() ? text.toUtf8() : utf8), m_source(source)
{
    // The lines of the trimmed text, as the welder map is parsed from it:
    // line 0 is the header, every later line that is not empty may be a weld.
    const WelderText::Utf8Text bounds = WelderText::Utf8Text::of(text, m_utf8);
    m_trimmedBegin = bounds.begin;
    m_trimmedEnd = bounds.end;
    const QStringRef all = QStringRef(&text).trimmed();
    if (all.isEmpty())
        return;
    const int end = all.position() + all.size();
    int pos = all.position();
    const int firstLf = text.indexOf(Lf, pos);
    const int headerEnd = firstLf < 0 || firstLf > end ? end : firstLf;
    WelderRecord header;
    header.parseHeader(text.mid(pos, headerEnd - pos));
    m_header = header.welder;
    m_welderType = headerValue(QStringLiteral("welderType"));
    m_typeIndex = RecordKeys::welderTypes().indexOf(m_welderType);
    m_name = WelderModel::welderMapName(m_header);

    // Every LF of the text is an LF of its UTF-8, in the same order: the
    // byte position of a line is found by counting LFs.
    int byteLf = -1;
    for (int lfs = text.leftRef(headerEnd).count(Lf); lfs >= 0 && headerEnd < end; --lfs)
        byteLf = nextLf(m_utf8, byteLf + 1);

    const int dateField = 1;
    const int timeField = 2;
    const int errorField = weldKeys(m_typeIndex).indexOf(QStringLiteral("errorNr"));
    qint64 latest = -1;
    pos = headerEnd + 1;
    while (pos <= end) {
        int lf = text.indexOf(Lf, pos);
        if (lf < 0 || lf > end)
            lf = end;
        const QStringRef line = text.midRef(pos, lf - pos);
        const int byteStart = byteLf + 1;
        // The last line may end at the trimmed end, short of an LF.
        const bool atLf = lf < text.size() && text.at(lf) == Lf;
        byteLf = atLf ? nextLf(m_utf8, byteStart) : byteStart + line.toUtf8().size();
        if (!line.isEmpty() && WelderModel::isWeldLine(line, m_typeIndex)) {
            m_welds.append({byteStart, byteLf - byteStart});
            const QVector<QStringRef> fields = sectionOf(line).split(Tab);
            const auto field = [&fields](int i) {
                return i >= 0 && i < fields.size() ? fields.at(i).toString().simplified() : QString();
            };
            if (!ErrorCatalogue::isWeldCorrect(field(errorField), m_welderType))
                ++m_errorCount;
            const QString date = field(dateField);
            const QString time = field(timeField);
            const qint64 key = WeldFilter::dateKey(date, time);
            if (key > latest) {
                latest = key;
                m_lastWeld = date + u' ' + time;
            }
        }
        pos = lf + 1;
    }
    m_welds.squeeze();
}

QString Machine::weldLine(int weld) const
{
    if (weld < 0 || weld >= m_welds.size())
        return QString();
    const Span &span = m_welds.at(weld);
    return QString::fromUtf8(m_utf8.constData() + span.start, span.length);
}

// Only the bytes up to the line's first RS are decoded: the trimmed line's
// first section ends there.
QString Machine::firstSection(int weld) const
{
    const Span &span = m_welds.at(weld);
    const char *start = m_utf8.constData() + span.start;
    const void *rs = std::memchr(start, WelderText::RecordSeparator, size_t(span.length));
    const int length = rs ? int(static_cast<const char *>(rs) - start) : span.length;
    return QString::fromUtf8(start, length).trimmed();
}

QVariantMap Machine::weldMap(int weld) const
{
    if (weld < 0 || weld >= m_welds.size())
        return QVariantMap();
    return WelderModel::weldMap(weldLine(weld), m_typeIndex);
}

QVariantMap Machine::weldValues(int weld, const QStringList &keys) const
{
    QVariantMap values;
    if (weld < 0 || weld >= m_welds.size())
        return values;
    const QString section = firstSection(weld);
    const QVector<QStringRef> fields = section.splitRef(Tab);
    const QStringList &layout = weldKeys(m_typeIndex);
    for (const QString &key : keys) {
        const int field = layout.indexOf(key);
        if (field >= 0 && field < fields.size())
            values.insert(key, fields.at(field).toString().simplified());
    }
    return values;
}

QVariantList Machine::weldMaps(const QVector<int> &welds) const
{
    QVariantList maps;
    maps.reserve(welds.size());
    for (const int weld : welds)
        maps.append(weldMap(weld));
    return maps;
}

QVariantMap Machine::pageMap() const
{
    static const QStringList names = {QStringLiteral("investor"), QStringLiteral("contractor"),
                                      QStringLiteral("operatorr"), QStringLiteral("construction")};
    QVariantList welds;
    welds.reserve(m_welds.size());
    for (int i = 0; i < m_welds.size(); ++i)
        welds.append(weldValues(i, names));
    QVariantMap map = m_header;
    map.insert(QStringLiteral("filtrationLists"), WelderModel::filtrationLists(welds));
    return map;
}

QVariantMap Machine::welderMap() const
{
    return WelderModel::parseWelderText(text());
}
