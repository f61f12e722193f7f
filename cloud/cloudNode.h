#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// A machine's node in the cloud database and the welder text it stands
// for: "Header" holds the header line, and every weld line is a member of
// its own, named "Weld nr " + the text before the line's first TAB (so
// "Weld nr 007" for a weld whose number the machine writes as 007), as
// every program that shares these nodes names them.
namespace CloudExchange {

// The member of a weld line. A line whose text before its first TAB is
// blank (a line that begins with a TAB) or holds a mark no key may hold
// would share its member with other welds, or end the upload: it goes up
// under its first field as the weld map reads it. Empty when that is no
// key either.
QString weldMember(const QString &line);

// Why a welder text cannot go up whole: two different weld lines under one
// member would leave one of them out, and a weld line without a member
// cannot go up at all. Lines that differ only in the blanks at their ends
// are the same weld and no clash.
struct KeyClash
{
    QStringList shared;      // the members' numbers (after "Weld nr ") that different weld lines share, in text order
    QVector<int> unnumbered; // weld lines without a member (1 = the first weld line)
    bool isEmpty() const { return shared.isEmpty() && unnumbered.isEmpty(); }
};
KeyClash keyClash(const QString &welderText);

// The node to upload for a welder text: "Header" = line 1 + LF, and each
// weld line's member = the weld line + LF; the last line, which lost its TAB
// when the text was trimmed, gets TAB + LF. A text whose welds clash gives no
// node at all (an empty object) and the clash in `clash`: an upload sends
// all of a machine's welds or nothing.
QJsonObject uploadObject(const QString &welderText, KeyClash *clash = nullptr);

// The translated status text of an upload refused for a clash.
QString keyClashText(const KeyClash &clash);

// The members of the cloud's node that repeat a weld the upload writes
// under another member (the same line apart from the blanks at its ends),
// as an earlier version of the program wrote "Weld nr 7" beside "Weld nr
// 007": the upload sets them to null. Only members named after the weld
// number of an uploaded line are looked at, and a member is removed only
// when its line is written again under the uploaded member: whatever else
// the node holds stays. `node` is a read of the node, whole or shallow (keys
// with `true`); when a member to look at came without its line,
// `needsLines` is set and nothing is listed.
QStringList repeatedMembers(const QJsonObject &node, const QJsonObject &upload, bool *needsLines);

// The "Weld nr " members of a machine's node, from a shallow or a full
// read of it: 0 for null (no node), -1 for an answer that is no node.
int nodeWeldCount(const QByteArray &body);

// The welder text of a downloaded node: its "Header" member, then the
// other members' texts in key order, empty ones left out, and a line that
// came already under another member (apart from the blanks at its ends)
// left out too, unescaped. A body that is no JSON object with members
// stands for itself, as the text of a single member.
QString downloadedText(const QByteArray &body);

// The weld numbers for which a download brought a weld line the store did
// not hold while the store held another line of that number, and both are
// kept (`after`, the machine as saved): numbers ascending.
QVector<qint64> differingCopies(const QString &before, const QString &downloaded, const QString &after);

// The translated lines that name them ("Weld nr 7: the cloud's copy differs
// from the stored one; both are kept"), at most ten.
QString differingCopiesText(const QVector<qint64> &numbers);

} // namespace CloudExchange
