/*
 * Turns a welder text into the cloud node it is uploaded as, and turns a node back into text. A
 * text's first line is its header and each later non-blank line is a weld line. weldMember names
 * each line's member, and keyClash and uploadObject share one scanMembers pass, so a text that
 * passes the check is the text that uploads, and an upload is all or nothing. repeatedMembers
 * compares a read of the existing node with that upload, and differingCopies uses weldLines to
 * tell which weld numbers kept two copies after a download.
 */
#include "cloud/cloudNode.h"

#include "cloud/cloudExchange.h"
#include "device/welderText.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <QStringView>
#include <QVariantMap>

#include <algorithm>

namespace CloudExchange {

namespace {

const QLatin1String WeldPrefix("Weld nr ");
constexpr char16_t Tab = u'\t';
constexpr char16_t Rs = WelderText::RecordSeparator;

// The text up to the first TAB or RS: a weld line's first field.
QStringView firstField(QStringView line)
{
    int end = 0;
    while (end < line.size() && line.at(end) != Tab && line.at(end) != Rs)
        ++end;
    return line.left(end);
}

// Walks the weld lines of a text (split as an upload splits it) with their
// members, and tells which cannot go up whole. `visit(member, index)` sees
// every line that takes a member of its own.
template<typename Visit>
KeyClash scanMembers(const QStringList &lines, Visit visit)
{
    KeyClash found;
    QHash<QString, QStringView> held; // member -> its line without the blanks at its ends
    QSet<QString> shared;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringView content = QStringView(lines.at(i)).trimmed();
        if (content.isEmpty())
            continue;
        const QString member = weldMember(lines.at(i));
        if (member.isEmpty()) {
            found.unnumbered.append(i);
            continue;
        }
        // The first line under a member is the one uploaded. A later line equal to it after
        // trimming is dropped without a clash, and a different one reports the member once,
        // however many lines share it.
        const auto first = held.constFind(member);
        if (first == held.constEnd()) {
            held.insert(member, content);
            visit(member, i);
        } else if (*first != content && !shared.contains(member)) {
            shared.insert(member);
            found.shared.append(member.mid(WeldPrefix.size()));
        }
    }
    return found;
}

// At most the first ten of a list, with "…" for the rest.
QStringList someOf(const QStringList &items)
{
    QStringList shown = items.mid(0, 10);
    if (items.size() > 10)
        shown << QStringLiteral("…");
    return shown;
}

// The weld lines of a text without the blanks at their ends, by weld number;
// with `wanted`, only the numbers it holds.
using LinesByNumber = QHash<qint64, QVector<QStringView>>;
LinesByNumber weldLines(const QString &text, const LinesByNumber *wanted = nullptr)
{
    LinesByNumber lines;
    // The text is trimmed and the loop starts after its first LF, so the header is never read as a
    // weld and a one-line text yields nothing.
    const QStringView all = QStringView(text).trimmed();
    for (int end = all.indexOf(u'\n'); end >= 0;) {
        const int begin = end + 1;
        end = all.indexOf(u'\n', begin);
        // With no further LF, end is -1 and the line runs to the text's end; the views point into
        // `text`, which must outlive the result.
        const QStringView line = all.mid(begin, end < 0 ? all.size() - begin : end - begin).trimmed();
        if (line.isEmpty())
            continue;
        const qint64 number = WelderText::weldNumber(firstField(line).toString());
        if (!wanted || wanted->contains(number))
            lines[number].append(line);
    }
    return lines;
}

} // namespace

QString weldMember(const QString &line)
{
    const int tab = line.indexOf(Tab);
    const QString member = WeldPrefix + (tab < 0 ? line : line.left(tab));
    // Kept when something non-blank follows the prefix and isCloudName accepts it. Otherwise the
    // trimmed line's first field, with inner blanks simplified, is tried, so "\t007\t…" (blank
    // before its TAB) goes up as "Weld nr 007". The result is empty when that fails too.
    if (!QStringView(member).mid(WeldPrefix.size()).trimmed().isEmpty() && isCloudName(member))
        return member;
    const QString field = firstField(QStringView(line).trimmed()).toString().simplified();
    const QString fallback = WeldPrefix + field;
    return !field.isEmpty() && isCloudName(fallback) ? fallback : QString();
}

KeyClash keyClash(const QString &welderText)
{
    return scanMembers(welderText.trimmed().split(u'\n'), [](const QString &, int) {});
}

QJsonObject uploadObject(const QString &welderText, KeyClash *clash)
{
    // An empty text still splits into one empty line, so first() exists and the header is a lone
    // LF.
    const QStringList lines = welderText.trimmed().split(u'\n');
    QJsonObject node;
    node.insert(QStringLiteral("Header"), lines.first() + u'\n');
    const KeyClash found = scanMembers(lines, [&](const QString &member, int i) {
        const QString &line = lines.at(i);
        node.insert(member, i == lines.size() - 1 ? line + QLatin1String("\t\n") : line + u'\n');
    });
    if (clash)
        *clash = found;
    // Any clash drops the node built so far: nothing partial is returned.
    return found.isEmpty() ? node : QJsonObject();
}

QString keyClashText(const KeyClash &clash)
{
    QStringList lines{QCoreApplication::translate("MainContent",
                                                  "Nothing was sent to the cloud: it keeps one weld per weld number, "
                                                  "and some of this machine's welds would be lost there")};
    if (!clash.shared.isEmpty())
        lines << QCoreApplication::translate("MainContent", "Different welds with the same number: nr %1")
                         .arg(someOf(clash.shared).join(QStringLiteral(", ")));
    if (!clash.unnumbered.isEmpty()) {
        QStringList numbers;
        for (const int line : clash.unnumbered)
            numbers << QString::number(line);
        lines << QCoreApplication::translate("MainContent", "Weld lines without a weld number: %1")
                         .arg(someOf(numbers).join(QStringLiteral(", ")));
    }
    return lines.join(u'\n');
}

QStringList repeatedMembers(const QJsonObject &node, const QJsonObject &upload, bool *needsLines)
{
    // The lines the upload writes, by weld number.
    QHash<qint64, QSet<QString>> written;
    for (auto it = upload.begin(); it != upload.end(); ++it) {
        if (it.key().startsWith(WeldPrefix)) {
            const QString line = it.value().toString();
            written[WelderText::weldNumber(firstField(QStringView(line).trimmed()).toString())].insert(line.trimmed());
        }
    }
    QStringList repeated;
    bool missing = false;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!it.key().startsWith(WeldPrefix) || upload.contains(it.key()))
            continue;
        bool usable = false;
        // The number comes from the key, so "Weld nr 7" is compared with uploaded lines only when
        // weldNumber reads "7" as the number of their first fields; an unreadable key is skipped.
        const qint64 number = WelderText::weldNumber(it.key().mid(WeldPrefix.size()), &usable);
        const auto lines = written.constFind(number);
        if (!usable || lines == written.constEnd())
            continue;
        // A full read holds the line as a string, while a shallow read holds `true`, which counts
        // only when the caller passed needsLines.
        if (it.value().isString()) {
            if (lines->contains(it.value().toString().trimmed()))
                repeated << it.key();
        } else if (needsLines && it.value().isBool()) {
            missing = true; // a shallow read: the member's line is still to be read
        }
    }
    if (needsLines)
        *needsLines = missing;
    // One member without its line empties the list, so no repeat is reported until every candidate
    // could be compared.
    return missing ? QStringList() : repeated;
}

int nodeWeldCount(const QByteArray &body)
{
    if (body.trimmed() == "null")
        return 0;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return -1;
    int welds = 0;
    const QJsonObject node = document.object();
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key().startsWith(WeldPrefix))
            ++welds;
    }
    return welds;
}

QString downloadedText(const QByteArray &body)
{
    QVariantMap members = QJsonDocument::fromJson(body).object().toVariantMap();
    // A body that does not parse, is no object, or is an empty object has no members and goes to
    // answerText whole.
    if (members.isEmpty())
        return answerText(body);
    QString text = members.take(QStringLiteral("Header")).toString();
    QStringList values;
    values.reserve(members.size());
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        values << it.value().toString();
    members.clear();
    // One weld under two members (as an earlier version wrote "Weld nr 7"
    // beside "Weld nr 007") comes down once.
    QSet<QStringView> seen;
    seen.reserve(values.size());
    // The views in `seen` point into `values`, which stays unchanged through the loop; the first
    // copy wins and its untrimmed text is appended.
    for (const QString &value : qAsConst(values)) {
        const QStringView content = QStringView(value).trimmed();
        if (seen.contains(content))
            continue;
        seen.insert(content);
        text += value;
    }
    WelderText::unescape(text);
    return text;
}

QVector<qint64> differingCopies(const QString &before, const QString &downloaded, const QString &after)
{
    // `before` and `after` are read only for numbers the download holds, since no other weld can
    // differ from the cloud's copy.
    const LinesByNumber got = weldLines(downloaded);
    const LinesByNumber stored = weldLines(before, &got);
    const LinesByNumber kept = weldLines(after, &got);
    QVector<qint64> numbers;
    for (auto it = got.constBegin(); it != got.constEnd(); ++it) {
        const QVector<QStringView> was = stored.value(it.key());
        const QVector<QStringView> now = kept.value(it.key());
        // Needs both a downloaded line the saved machine holds that the store did not, and a
        // stored line that survived. Example: before "7\tA", download "7\tB", after holding both
        // gives 7; if after held only "7\tB", storedKept fails and 7 is left out.
        const bool newKept = std::any_of(it->cbegin(), it->cend(), [&](QStringView line) {
            return now.contains(line) && !was.contains(line);
        });
        const bool storedKept = std::any_of(was.cbegin(), was.cend(), [&](QStringView line) { return now.contains(line); });
        if (newKept && storedKept)
            numbers.append(it.key());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString differingCopiesText(const QVector<qint64> &numbers)
{
    QStringList lines;
    for (int i = 0; i < numbers.size() && i < 10; ++i)
        lines << QCoreApplication::translate("MainContent",
                                             "Weld nr %1: the cloud's copy differs from the stored one; both are kept")
                         .arg(numbers.at(i));
    if (numbers.size() > 10)
        lines << QStringLiteral("…");
    return lines.join(u'\n');
}

} // namespace CloudExchange
