/*
 * Builds the JSON of the weld check by hand as UTF-8 byte arrays: escaped strings, one finding as
 * an object, arrays of findings, and a weld's "check" object. Both findings() and weldCheck() pass
 * each finding through appendFinding. appendFinding keeps, per thread, the written form of
 * findings that carry nothing of their own, so repeated plain findings are encoded once.
 */
#include "cli/checkJson.h"

#include "model/machineCheck.h"

#include <QHash>
#include <QPair>

namespace Cli::CheckJson {

QByteArray string(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        const uchar u = uchar(c);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

QByteArray finding(const WeldCheck::Finding &finding, bool polish)
{
    // A measured number is written bare, text as written becomes a JSON string, and null is used
    // when there is neither.
    QByteArray value = "null";
    if (finding.hasValue())
        value = WeldCheck::numberText(finding.value).toUtf8();
    else if (!finding.written.isEmpty())
        value = string(finding.written);
    const QString limit = WeldCheck::limitText(finding);
    const QString source = WeldCheck::sourceText(finding, polish);
    QByteArray out;
    out.reserve(400);
    out += "{\"check\": \"";
    out += WeldCheck::checkId(finding.check);
    out += "\", \"severity\": \"";
    out += WeldCheck::severityName(finding.severity);
    out += "\", \"value\": ";
    out += value;
    out += ", \"limit\": ";
    out += limit.isEmpty() ? QByteArrayLiteral("null") : string(limit);
    out += ", \"unit\": \"";
    out += finding.unit; // (plain text of the program's own)
    out += "\", \"rule\": ";
    out += string(WeldCheck::ruleText(finding, polish));
    out += ", \"source\": ";
    out += source.isEmpty() ? QByteArrayLiteral("null") : string(source);
    out += '}';
    return out;
}

namespace {

// Appends a finding: one of no value, limit or argument (one that cannot
// judge, as whole machines of welds may have) is written once and kept.
void appendFinding(QByteArray &array, const WeldCheck::Finding &f, bool polish)
{
    // The key is the rule pointer and the language, check and severity packed as polish << 16 |
    // check << 8 | severity. For example, Polish, check 3 and severity 2 give 0x10302. Entries are
    // never removed.
    thread_local QHash<QPair<const char *, int>, QByteArray> plain;
    // A finding with a value, limit, written text, arguments or source of its own is written fresh
    // each time.
    if (!f.rule || f.hasValue() || f.hasLimit() || !f.written.isEmpty() || !f.arguments.isEmpty()
        || !f.source.isEmpty()) {
        array += finding(f, polish);
        return;
    }
    QByteArray &written = plain[qMakePair(f.rule, int(polish) << 16 | int(f.check) << 8 | int(f.severity))];
    // An empty entry means not yet written, because finding() always starts with "{".
    if (written.isEmpty())
        written = finding(f, polish);
    array += written;
}

} // namespace

QByteArray findings(const QVector<WeldCheck::Finding> &findings, bool polish)
{
    QByteArray array = "[";
    for (int i = 0; i < findings.size(); ++i) {
        // The separator goes before every element but the first.
        array += i ? ", " : "";
        appendFinding(array, findings.at(i), polish);
    }
    return array + ']';
}

QByteArray weldCheck(const WeldCheck::MachineCheck &check, int weld, bool polish)
{
    const WeldCheck::Severity worst = check.worst(weld);
    // A weld with no finding gets the constant object, and forEachFinding is not called.
    if (worst == WeldCheck::Severity::None)
        return QByteArrayLiteral("{\"worst\": \"none\", \"findings\": []}");
    QByteArray out = "{\"worst\": \"";
    out += WeldCheck::severityName(worst);
    out += "\", \"findings\": [";
    bool first = true;
    check.forEachFinding(weld, [&out, &first, polish](const WeldCheck::Finding &f) {
        out += first ? "" : ", ";
        first = false;
        appendFinding(out, f, polish);
    });
    out += "]}";
    return out;
}

} // namespace Cli::CheckJson
