#pragma once

#include "cloud/cloudNode.h"
#include "device/welderBytes.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVector>

// The pieces of a cloud exchange that need no network: addresses, the
// sign-in request and answer, the database's answers, and (cloudNode.h) the
// translation between a welder text and a machine's database node
// ("Welders"/welder name/{"Header", "Weld nr " + number}).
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
// the wire; a member sent as null, to remove it, may also be left out),
// means the cloud took the upload; another JSON object (such as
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

// The text with the TABs at the end of its header line removed. A merge
// with a text that is a header alone takes that header for a weld line and
// gives it a weld line's closing TAB; a header has none.
QString withPlainHeader(QString welderText);

} // namespace CloudExchange
