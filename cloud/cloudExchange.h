#pragma once

#include "device/welderBytes.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVector>

// The pieces of a cloud exchange that need no network: addresses, the
// sign-in request and answer, and the translation between a welder text and
// a machine's database node ("Welders"/welder name/{"Header", "Weld nr N"}).
// MainContent's cloud slots put them together (app/mainContentCloud.cpp).
namespace CloudExchange {

// Path of the sign-in service, below its endpoint.
QString signInPath();

// Whether the welder name can be a key of the cloud database: 1 to 768
// bytes of UTF-8 and none of ". $ # [ ] /" or a control character. Other
// names never reach a request: no node can hold them, and "." or ".."
// would name another node on the way.
bool isCloudName(const QString &welderName);

// The welder name as one path segment: every byte outside the unreserved
// characters percent-encoded (blank %20, "%" %25, "+" %2B, "/" %2F, ...),
// so that no name can reach another machine's node or the "Welders" node.
// The unreserved characters stay as they are: the URL layer would decode
// them on the wire anyway.
QString pathSegment(const QString &welderName);
QString nodePath(const QString &welderName);   // "Welders/<name>.json"
QString headerPath(const QString &welderName); // "Welders/<name>/Header.json"
QString patchPath(const QString &welderName);  // "Welders/<name>/.json"

// The machine account's e-mail: the welder name with every blank replaced
// by "_", in lower case, "@" and the account domain.
QString accountEmail(const QString &welderName, const QString &domain);

// The sign-in body: "email", "password" and "returnSecureToken" as the
// string "true".
QJsonDocument signInBody(const QString &email, const QString &password);

struct SignInAnswer
{
    enum Kind { NoAnswer, Token, Error };
    Kind kind = NoAnswer;
    QString token; // Token: the ID token (may be empty)
    QString code;  // Error: the code, without the explanation after " : "
};

// Reads the sign-in service's answer: no JSON object at all is NoAnswer,
// an object whose first key is "error" is Error, anything else Token.
SignInAnswer readSignInAnswer(const QByteArray &body);

// The translated status text for a sign-in error code; "Connection error"
// for a code the program does not know.
QString signInErrorText(const QString &code);

// For a database answer that carries an "error" member: the translated
// status text ("Permission denied" gets its own text, anything else
// "Connection error"); empty for any other answer.
QString databaseErrorText(const QByteArray &body);

// What the answer to a PATCH says. The database answers a write with the
// data it wrote, so only the object sent, member for member (as it went on
// the wire), means the cloud took the upload; another JSON object (such as
// {"status":"failed"}) means it did not; anything else is no answer.
enum class PatchAnswer { NoObject, Differs, Stored };
PatchAnswer readPatchAnswer(const QByteArray &body, const QJsonObject &sent);

// The answer to the header check: a JSON string (the header, decoded and
// unescaped) or null (the machine has no node yet); anything else is no
// header answer.
struct HeaderAnswer
{
    enum Kind { Invalid, Missing, Header };
    Kind kind = Invalid;
    QString text; // Header: the header text
};
HeaderAnswer readHeaderAnswer(const QByteArray &body);

// The text of an answer that should be a JSON string (the "Header" member):
// decoded as JSON when it is one, else the body as it came (up to a first
// zero byte); then unescaped like any welder text.
QString answerText(const QByteArray &body);

// Why a welder text cannot go up whole: the node holds one member per weld
// number (WelderText::weldNumber), so two different weld lines of one number
// would leave one of them out, and a weld line without a number has no
// member at all. Lines of one number that differ only in the blanks at their
// ends are the same weld and no clash.
struct KeyClash
{
    QVector<qint64> shared;  // weld numbers held by different weld lines, ascending
    QVector<int> unnumbered; // weld lines without a weld number (1 = the first weld line)
    bool isEmpty() const { return shared.isEmpty() && unnumbered.isEmpty(); }
};

// The node to upload for a welder text: "Header" = line 1 + LF, and
// "Weld nr " + weld number (written as a decimal number) = the weld line +
// LF for every further line; the last line, which lost its TAB when the
// text was trimmed, gets TAB + LF. A text whose welds clash on a member
// gives no node at all (an empty object) and the clash in `clash`: an
// upload sends all of a machine's welds or nothing.
QJsonObject uploadObject(const QString &welderText, KeyClash *clash = nullptr);

// The translated status text of an upload refused for a clash.
QString keyClashText(const KeyClash &clash);

// The text an upload sends: the stored text merged with the cloud's header
// (`cloud`; the stored text itself when the cloud has none), the header
// with the higher global count, checked as the store checks what it saves.
// Merged on the bytes as the store merges, so that the lines the store
// holds in Windows-1250 keep their bytes when the merged text is saved
// after the cloud took it. `refusal` is the translated reason when the
// texts cannot be merged (another welder type, a result that would not
// load, welds that clash on a member); `merged` is then empty.
struct UploadText
{
    WelderBytes::Text merged;
    QString refusal;
};
UploadText mergedForUpload(const WelderBytes::Text &stored, const WelderBytes::Text &cloud);

// The "Weld nr N" members of a machine's node, from a shallow or a full
// read of it: 0 for null (no node), -1 for an answer that is no node.
int nodeWeldCount(const QByteArray &body);

// The welder text of a downloaded node: its "Header" member, then the
// other members' texts in key order, empty ones left out, unescaped. A body
// that is no JSON object with members stands for itself, as the text of a
// single member.
QString downloadedText(const QByteArray &body);

// The text with the TABs at the end of its header line removed. A merge
// with a text that is a header alone takes that header for a weld line and
// gives it a weld line's closing TAB; a header has none.
QString withPlainHeader(QString welderText);

} // namespace CloudExchange
