#pragma once

// Shared pieces of the libFuzzer targets: quiet logging, a check that ends
// the run with a message (libFuzzer then keeps the input), and the pipeline
// every received, imported or downloaded welder text goes through.

#include "cloud/cloudNode.h"
#include "device/welderBytes.h"
#include "device/welderText.h"
#include "model/machine.h"
#include "model/records.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

// The program's debug lines would only slow the run down.
inline void quiet()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)

// The input cut at zero bytes into at most `count` parts (the last part
// keeps any further zero bytes); missing parts are empty.
inline QList<QByteArray> parts(const uint8_t *data, size_t size, int count)
{
    const QByteArray all(reinterpret_cast<const char *>(data), int(qMin(size, size_t(1) << 24)));
    QList<QByteArray> result;
    int pos = 0;
    for (int i = 0; i < count - 1; ++i) {
        const int zero = all.indexOf('\0', pos);
        if (zero < 0)
            break;
        result.append(all.mid(pos, zero - pos));
        pos = zero + 1;
    }
    result.append(all.mid(pos));
    while (result.size() < count)
        result.append(QByteArray());
    return result;
}

inline QString headerField(const QString &text, int index)
{
    const QString trimmed = text.trimmed();
    return trimmed.left(trimmed.indexOf(u'\n')).trimmed().section(u'\t', index, index).simplified();
}

// The weld lines of a text, each trimmed, as a set.
inline QSet<QString> weldLines(const QString &text)
{
    QStringList lines = text.trimmed().split(u'\n');
    lines.removeFirst();
    QSet<QString> result;
    for (const QString &line : lines)
        result.insert(line.trimmed());
    return result;
}

// The weld lines of a text, each trimmed, under the key `keyOf(line,
// position)` gives them; blank lines hold no weld.
template<typename KeyOf>
QHash<QString, QSet<QString>> weldsBy(const QString &text, KeyOf keyOf)
{
    QStringList lines = text.trimmed().split(u'\n');
    QHash<QString, QSet<QString>> result;
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines.at(i).trimmed().isEmpty())
            result[keyOf(lines.at(i), i)].insert(lines.at(i).trimmed());
    }
    return result;
}

// By weld number; the lines without a weld number under "?".
inline QHash<QString, QSet<QString>> weldsByNumber(const QString &text)
{
    return weldsBy(text, [](const QString &line, int) {
        bool usable = false;
        const qint64 number = WelderText::weldNumber(line, &usable);
        return usable ? QString::number(number) : QStringLiteral("?");
    });
}

// By the member a line goes up under; a line without one under "?" and its
// position.
inline QHash<QString, QSet<QString>> weldsByMember(const QString &text)
{
    return weldsBy(text, [](const QString &line, int i) {
        const QString member = CloudExchange::weldMember(line);
        return member.isEmpty() ? u'?' + QString::number(i) : member;
    });
}

// A text that passed validation, merged with what the store holds for the
// same machine (`stored`, empty or itself valid), as the transfer, the
// import and the download do. The result must be a text the store can load
// again, must keep every weld of both, and must parse into a welder map of
// the same machine. Returns the merged text.
inline QString mergeAndCheck(const QString &stored, const QString &text)
{
    const QString name = WelderText::welderName(text);
    FUZZ_CHECK(WelderText::isUsableWelderName(name));
    QVector<qint64> cut;
    const QString merged = WelderText::merge(stored, text, &cut);
    // The store checks on the bytes; it must say what the text says.
    FUZZ_CHECK(WelderBytes::validate(WelderBytes::Text::fromString(merged)) == WelderText::validate(merged));
    // A text of another welder type under the same name is a matter of the
    // merge rule, not of this check.
    if (stored.isEmpty() || headerField(stored, 0) == headerField(text, 0)) {
        FUZZ_CHECK(WelderText::isSuccess(WelderText::validate(merged)));
        FUZZ_CHECK(WelderText::welderName(merged) == name);
        // Every weld line of both, except one cut short: the beginning of a
        // longer line of the same weld that is kept.
        const QSet<QString> kept = weldLines(merged);
        for (const QString *source : {&text, &stored}) {
            for (const QString &line : weldLines(*source)) {
                if (kept.contains(line))
                    continue;
                FUZZ_CHECK(cut.contains(WelderText::weldNumber(line)));
                FUZZ_CHECK(std::any_of(kept.cbegin(), kept.cend(), [&line](const QString &longer) {
                    return longer.size() > line.size() && longer.startsWith(line)
                            && WelderText::weldNumber(longer) == WelderText::weldNumber(line);
                }));
            }
        }
    }
    const QVariantMap welder = WelderModel::parseWelderText(merged);
    FUZZ_CHECK(WelderModel::welderMapName(welder) == name);
    QVariantList list;
    WelderModel::addWelderToList(list, merged, false);
    WelderModel::addWelderToList(list, merged, false);
    FUZZ_CHECK(list.size() == 1);
    FUZZ_CHECK(WelderText::findStored(list, name) == merged);

    // The store's machine of that text gives what the welder map holds.
    const Machine machine(merged);
    const QVariantList welds = welder.value(QStringLiteral("Welds")).toList();
    FUZZ_CHECK(machine.name() == name);
    FUZZ_CHECK(machine.weldCount() == welds.size());
    for (int i = 0; i < welds.size(); ++i)
        FUZZ_CHECK(machine.weldMap(i) == welds.at(i).toMap());
    QVariantMap page = welder;
    page.remove(QStringLiteral("Welds"));
    page.remove(QStringLiteral("file"));
    FUZZ_CHECK(machine.pageMap() == page);
    return merged;
}

} // namespace Fuzz
