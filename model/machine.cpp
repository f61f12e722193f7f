/*
 * A Machine keeps one welder's export text and records only the byte span of each weld line,
 * cutting fields from those spans on demand. The constructor reads the header line once and fixes
 * the welder type, its index into RecordKeys::welderTypes() and the name. That index picks the key
 * list that maps field names to TAB positions. The summary is computed lazily once, and the check
 * result is cached per setup behind a mutex.
 */
#include "model/machine.h"

#include "device/welderText.h"
#include "model/errorCatalogue.h"
#include "model/machineCheck.h"
#include "model/records.h"
#include "model/weldFilter.h"

#include <QSet>

#include <cstring>

namespace {

// Indices 2 and 3 share the pre-insulated keys. Any other index gives an empty list, so
// fieldIndex() returns -1 and every field reads as a null string.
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

} // namespace

Machine::Machine(const QString &text, const Source &source) : Machine(WelderBytes::Text::fromString(text), source)
{
}

Machine::Machine(const WelderBytes::Text &text, const Source &source) : m_text(text), m_source(source)
{
    // The lines of the trimmed text, as the welder map is parsed from it:
    // line 0 is the header, every later line that holds an RS is a weld.
    WelderBytes::Lines lines(m_text);
    WelderBytes::Line line;
    lines.next(line);
    // An empty first line leaves the machine without header, type or welds.
    if (line.isEmpty())
        return;
    WelderRecord header;
    header.parseHeader(m_text.decode(line.begin, line.end));
    m_header = header.welder;
    m_welderType = headerValue(QStringLiteral("welderType"));
    m_typeIndex = RecordKeys::welderTypes().indexOf(m_welderType);
    m_name = WelderModel::welderMapName(m_header);
    // A type missing from the list keeps the header and name but records no welds, so every weld
    // index is out of range.
    if (m_typeIndex < 0)
        return;

    const char *data = m_text.bytes.constData();
    while (lines.next(line)) {
        // Lines without an RS are skipped, so weld indices count weld lines only.
        if (std::memchr(data + line.begin, WelderText::RecordSeparator, size_t(line.size())))
            m_welds.append({line.begin, line.size()});
    }
    m_welds.squeeze();
}

const Machine::Summary &Machine::summary() const
{
    // call_once makes concurrent first callers wait for one computation. m_summary is written only
    // inside it, so the returned reference is stable afterwards.
    std::call_once(m_summarized, [this] {
        const QVector<int> fields = {1, 2, fieldIndex(QStringLiteral("errorNr"))}; // date, time, result
        for (int weld = 0; weld < m_welds.size(); ++weld) {
            const QVector<QString> values = weldFields(weld, fields);
            // A missing result field reads as a null string, which verdict() gives as Unknown, so
            // the weld counts as an error.
            if (!ErrorCatalogue::isWeldCorrect(values.at(2), m_welderType))
                ++m_summary.errorCount;
            const qint64 key = WeldFilter::dateKey(values.at(0), values.at(1));
            // A weld whose date and time give a negative key still counts toward errors, but not
            // toward the date range.
            if (key < 0)
                continue;
            // On equal times the first weld in text order counts.
            if (m_summary.firstKey < 0 || key < m_summary.firstKey)
                m_summary.firstKey = key;
            // Strictly greater, so on equal times lastWeld keeps the first weld's date and time. A
            // firstKey below zero means that no key has been seen yet.
            if (key > m_summary.lastKey) {
                m_summary.lastKey = key;
                m_summary.lastWeld = values.at(0) + u' ' + values.at(1);
            }
        }
    });
    return m_summary;
}

QString Machine::weldLine(int weld) const
{
    // The whole line, untrimmed and with every section.
    if (weld < 0 || weld >= m_welds.size())
        return QString();
    const Span &span = m_welds.at(weld);
    return m_text.decode(span.start, span.start + span.length);
}

// No bounds check, so callers test the index first. Passes the line's isForeignAt flag so that
// trimming and the cut at the first RS follow its encoding.
WelderBytes::Line Machine::section(int weld) const
{
    const Span &span = m_welds.at(weld);
    const WelderBytes::Line line{span.start, span.start + span.length, m_text.isForeignAt(span.start)};
    return WelderBytes::firstSection(m_text, WelderBytes::trimmed(m_text, line));
}

std::string_view Machine::weldSection(int weld, std::string &scratch) const
{
    if (weld < 0 || weld >= m_welds.size())
        return {};
    const WelderBytes::Line bounds = section(weld);
    // A plain line is viewed in place and stays valid while the Machine lives; scratch is left
    // untouched.
    if (!bounds.foreign)
        return {m_text.bytes.constData() + bounds.begin, size_t(bounds.size())};
    // The line's text, cut and trimmed again as UTF-8.
    const QByteArray line = weldLine(weld).toUtf8();
    const WelderBytes::Text text{line, {}};
    const WelderBytes::Line utf8 = WelderBytes::firstSection(text, WelderBytes::trimmed(text, {0, line.size()}));
    scratch.assign(line.constData() + utf8.begin, size_t(utf8.size()));
    // The view points into scratch, so it lasts only until the caller changes scratch.
    return scratch;
}

void Machine::weldSections(int weld, std::string_view &first, std::string_view &second, std::string &scratch) const
{
    first = second = {};
    if (weld < 0 || weld >= m_welds.size())
        return;
    const Span &span = m_welds.at(weld);
    const WelderBytes::Text *text = &m_text;
    WelderBytes::Line line{span.start, span.start + span.length, false};
    WelderBytes::Text converted;
    if (m_text.isForeignAt(span.start)) {
        // The line's text as UTF-8.
        scratch = weldLine(weld).toStdString();
        // fromRawData wraps scratch without copying, so scratch must outlive first and second.
        converted.bytes = QByteArray::fromRawData(scratch.data(), int(scratch.size()));
        text = &converted;
        line = {0, int(scratch.size()), false};
    }
    // The first section: the line up to its first RS, trimmed (as the weld
    // map's fields are read); the second after it.
    const char *data = text->bytes.constData();
    const void *rs = std::memchr(data + line.begin, WelderText::RecordSeparator, size_t(line.size()));
    const int rsAt = rs ? int(static_cast<const char *>(rs) - data) : line.end;
    const WelderBytes::Line bounds = WelderBytes::trimmed(*text, {line.begin, rsAt, false});
    first = {data + bounds.begin, size_t(bounds.size())};
    if (!rs)
        return;
    const char *begin = data + rsAt + 1;
    const char *end = data + line.end;
    // Only these four bytes are stripped from the second section, which keeps any later RS and the
    // fields after it.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (begin < end && blank(*begin))
        ++begin;
    while (end > begin && blank(end[-1]))
        --end;
    second = {begin, size_t(end - begin)};
}

bool Machine::usesTriples() const
{
    return WelderModel::usesTriples(m_header);
}

int Machine::timeMultip() const
{
    return headerValue(QStringLiteral("timeMultip")).toInt();
}

QSharedPointer<const WeldCheck::MachineCheck> Machine::check(const QSharedPointer<const WeldCheck::Setup> &setup) const
{
    if (!setup)
        return {};
    // One machine is checked once at a time; other machines go on meanwhile.
    QMutexLocker lock(&m_checking);
    // The lock is held while MachineCheck::of runs, so a second caller for the same machine waits
    // and then reuses the result. A different setup replaces the cache, while earlier callers keep
    // their check through the shared pointer.
    if (!m_check || !m_check->isFor(*setup))
        m_check = WeldCheck::MachineCheck::of(*this, setup);
    return m_check;
}

bool Machine::hasCheck(const QSharedPointer<const WeldCheck::Setup> &setup) const
{
    QMutexLocker lock(&m_checking);
    // Tells whether check() would return the cached result without computing one.
    return setup && m_check && m_check->isFor(*setup);
}

int Machine::fieldIndex(const QString &key) const
{
    return weldKeys(m_typeIndex).indexOf(key);
}

QVector<QString> Machine::weldFields(int weld, const QVector<int> &fields) const
{
    // Entries start null. An out-of-range weld, a negative index or a field past the section's
    // last TAB leaves its entry null, and weldValues and pageMap rely on that.
    QVector<QString> values(fields.size());
    if (weld < 0 || weld >= m_welds.size())
        return values;
    const WelderBytes::Line all = section(weld);
    // One walk along the section's TABs, whatever order the fields come in.
    int last = -1;
    for (const int field : fields)
        last = qMax(last, field);
    const char *data = m_text.bytes.constData();
    WelderBytes::Line value = all;
    // Example: fields {5, 1} give last = 5. The walk cuts fields 0 to 5 in order, fills entry 1 at
    // index 1 and entry 0 at index 5, and stops early if the TABs run out.
    for (int index = 0; index <= last; ++index) {
        const void *tab = std::memchr(data + value.begin, '\t', size_t(all.end - value.begin));
        value.end = tab ? int(static_cast<const char *>(tab) - data) : all.end;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i) == index)
                values[i] = m_text.decode(value.begin, value.end).simplified();
        }
        if (!tab)
            break;
        value.begin = value.end + 1;
    }
    return values;
}

QVariantMap Machine::weldMap(int weld) const
{
    if (weld < 0 || weld >= m_welds.size())
        return QVariantMap();
    return WelderModel::weldMap(weldLine(weld), m_typeIndex);
}

QVariantMap Machine::weldValues(int weld, const QStringList &keys) const
{
    QVector<int> fields;
    fields.reserve(keys.size());
    for (const QString &key : keys)
        fields.append(fieldIndex(key));
    const QVector<QString> values = weldFields(weld, fields);
    QVariantMap map;
    for (int i = 0; i < keys.size(); ++i) {
        // A key with no field is left out rather than given an empty value.
        if (!values.at(i).isNull())
            map.insert(keys.at(i), values.at(i));
    }
    return map;
}

QVariantList Machine::weldMaps(const QVector<int> &welds) const
{
    QVariantList maps;
    maps.reserve(welds.size());
    // Keeps the given order; an out-of-range index adds an empty map in its place.
    for (const int weld : welds)
        maps.append(weldMap(weld));
    return maps;
}

QVariantMap Machine::pageMap() const
{
    // The four name lists, each name once in weld order.
    static const QStringList keys = {QStringLiteral("investor"), QStringLiteral("contractor"),
                                     QStringLiteral("operatorr"), QStringLiteral("construction")};
    static const QStringList lists = {QStringLiteral("investorList"), QStringLiteral("contractorList"),
                                      QStringLiteral("operatorList"), QStringLiteral("constructionList")};
    QVector<int> fields;
    for (const QString &key : keys)
        fields.append(fieldIndex(key));
    const QString all = QObject::tr("All");
    // Each list starts with the translated "All". Seeding seen with it keeps a weld name equal to
    // it from appearing twice.
    QVector<QStringList> names(keys.size(), QStringList{all});
    QVector<QSet<QString>> seen(keys.size(), QSet<QString>{all});
    for (int weld = 0; weld < m_welds.size(); ++weld) {
        const QVector<QString> values = weldFields(weld, fields);
        for (int i = 0; i < keys.size(); ++i) {
            // A weld without the field counts as the empty name.
            const QString name = values.at(i).isNull() ? QString(QLatin1String("")) : values.at(i);
            if (!seen.at(i).contains(name)) {
                seen[i].insert(name);
                names[i].append(name);
            }
        }
    }
    QVariantMap filtrationLists;
    for (int i = 0; i < keys.size(); ++i)
        filtrationLists.insert(lists.at(i), names.at(i));
    // Any header key named filtrationLists is replaced.
    QVariantMap map = m_header;
    map.insert(QStringLiteral("filtrationLists"), filtrationLists);
    return map;
}

QVariantMap Machine::welderMap() const
{
    // Parses the whole text again on every call; the spans are not used.
    return WelderModel::parseWelderText(text());
}
