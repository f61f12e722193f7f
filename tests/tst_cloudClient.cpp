// The cloud client and the pure pieces of a cloud exchange: addresses,
// e-mail, sign-in request and answer, database answers, the upload node and
// the downloaded text. Wire behaviour is checked against a raw loopback
// socket that records each request as it arrives.

#include "cloud/cloudExchange.h"
#include "cloud/firebase.h"
#include "../tools/generator/welderTextGenerator.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A one-shot HTTP server on loopback: records the raw requests and answers
// each with `answer` (or not at all while `answer` is empty), then closes
// the connection; with `closeSilently` it closes without answering.
class RawServer : public QObject
{
public:
    // Raw bytes written back after a request. When empty, the connection stays open with no
    // answer, which lets a client run into its timeout.
    QByteArray answer;
    // When set, the connection is closed after the request without a single byte of answer.
    bool closeSilently = false;
    // Every complete request as raw bytes (request line, headers and body) in arrival order, over
    // all connections.
    QList<QByteArray> requests;

    // Listening on port 0 lets the system pick a free port, which url() reads back. Each accepted
    // socket reads through read(), and QTcpServer makes it a child of the server, so it lives as
    // long as the server.
    RawServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // The loop drains every pending connection, since one newConnection signal may stand
            // for more than one.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    // Content-Length matches the body and Connection: close is sent, so a client that trusts the
    // length reads exactly the body. Shortening the result with chopped leaves the length
    // promising more than arrives.
    static QByteArray http(const QByteArray &body, const QByteArray &type = "application/json",
                           const QByteArray &status = "200 OK")
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    // Matches the header name in any case and returns the first match. Trimming drops the \r of
    // CRLF lines, and a name not found gives empty bytes. The request line never matches, because
    // the text before its first colon is never a header name.
    static QByteArray header(const QByteArray &request, const QByteArray &name)
    {
        for (const QByteArray &line : request.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }

    // Returns everything after the blank line that ends the headers.
    static QByteArray body(const QByteArray &request) { return request.mid(request.indexOf("\r\n\r\n") + 4); }

private:
    // Gathers bytes per socket until the headers are complete and the body has reached
    // Content-Length. A request without that header counts as complete at the blank line, since
    // toInt on empty bytes gives 0. Example: headers that end at byte 100 with a length of 20 make
    // the request whole at 124 bytes.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = pending[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const int length = header(buffer.left(end), "Content-Length").toInt();
        if (buffer.size() < end + 4 + length)
            return;
        // Recorded only once complete, and then the buffer is dropped.
        requests.append(buffer);
        pending.remove(socket);
        if (closeSilently) {
            socket->disconnectFromHost();
        } else if (!answer.isEmpty()) {
            socket->write(answer);
            socket->disconnectFromHost();
        }
    }

    QTcpServer server;
    // The partial request of each socket; a socket whose request never completes keeps its entry.
    QHash<QTcpSocket *, QByteArray> pending;
};

// Builds a generated machine text with the given number of welds, three samples each, and a fixed
// machine type, number and configuration, so its name is the same in every test.
QString welderText(int welds)
{
    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("ZEVe");
    o.welds = welds;
    o.samples = 3;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    return WelderTextGenerator::generate(o);
}

// A second welder type with two samples; uploadKeys builds its header and weld lines from these
// options.
WelderTextGenerator::Options preInsulated()
{
    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("ZEVp");
    o.samples = 2;
    return o;
}

} // namespace

class TestCloudClient : public QObject
{
    Q_OBJECT

private slots:
    void address_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("url");
        // Base, path and query are trimmed and joined with one slash and one "?". As the rows
        // show, a trailing slash on the base and a leading "?" on the query are not doubled.
        QTest::newRow("plain") << "http://h:1" << "Welders.json" << "" << "http://h:1/Welders.json";
        QTest::newRow("base ends with /") << "http://h:1/" << "Welders.json" << "" << "http://h:1/Welders.json";
        QTest::newRow("white space around") << "  http://h:1/ " << " Welders.json\n" << "auth=x"
                                            << "http://h:1/Welders.json?auth=x";
        QTest::newRow("query begins with ?") << "http://h:1" << "v1/accounts:signInWithPassword" << "?key=k"
                                             << "http://h:1/v1/accounts:signInWithPassword?key=k";
    }

    void address()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, url);
        Firebase client(base, path);
        // getHost carries no query, so it equals the expected address only on rows without one.
        QCOMPARE(client.urlFor(query), url);
        if (query.isEmpty())
            QCOMPARE(client.getHost(), url);
    }

    // A machine name goes into the path as one segment. "%", "+", "/", "?", "#" and "&" are
    // escaped, so the name can neither add a segment nor start a query or fragment.
    void welderPaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("segment");
        QTest::newRow("blank") << "ZZ 315_1234_7" << "ZZ%20315_1234_7";
        QTest::newRow("percent and plus") << "ZZ 100%+1_2_3" << "ZZ%20100%25%2B1_2_3";
        QTest::newRow("slash") << "A/B_1_2" << "A%2FB_1_2";
        QTest::newRow("query and fragment marks") << "a?b#c&d" << "a%3Fb%23c%26d";
        // The URL layer keeps these escapes as they are and sends "~-_" plain.
        QTest::newRow("other marks") << "a(1)!*',;:@=~-_b" << "a%281%29%21%2A%27%2C%3B%3A%40%3D~-_b";
        // Letters beyond ASCII are escaped byte by byte from their UTF-8 form.
        QTest::newRow("non-ASCII") << QString::fromUtf8("Łódź_1_2") << "%C5%81%C3%B3d%C5%BA_1_2";
    }

    void welderPaths()
    {
        QFETCH(QString, name);
        QFETCH(QString, segment);
        // The node itself, its Header child and the node with a trailing "/.json" used for
        // patching all carry the same escaped segment.
        QCOMPARE(CloudExchange::nodePath(name), "Welders/" + segment + ".json");
        QCOMPARE(CloudExchange::headerPath(name), "Welders/" + segment + "/Header.json");
        QCOMPARE(CloudExchange::patchPath(name), "Welders/" + segment + "/.json");
    }

    void cloudNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("usual") << "ZZ 315_1234_7" << true;
        QTest::newRow("marks and letters") << QString::fromUtf8("Łódź (1)!*%+~-_2_3") << true;
        // 384 letters é take two UTF-8 bytes each, 768 bytes in all, which is still allowed; one
        // more ASCII letter makes 769 bytes and the name is refused.
        QTest::newRow("768 bytes") << QString(384, QChar(0xe9)) << true;
        QTest::newRow("769 bytes") << QString(384, QChar(0xe9)) + u'x' << false;
        QTest::newRow("empty") << "" << false;
        // Each refused mark gets its own row, and the row name carries the mark percent-encoded so
        // that control characters stay printable.
        for (const char *mark : {".", "$", "#", "[", "]", "/", "\x01", "\x1f", "\x7f"})
            QTest::addRow("with %s", QByteArray(mark).toPercentEncoding().constData())
                << QStringLiteral("ZZ 3%1_1_2").arg(QLatin1String(mark)) << false;
        // A lone surrogate has no UTF-8 form.
        QTest::newRow("lone surrogate") << QStringLiteral("ZZ ") + QChar(0xd800) + QStringLiteral("_1_2") << false;
    }

    void cloudNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        QCOMPARE(CloudExchange::isCloudName(name), usable);
    }

    void accountEmail_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        // The address is the name in lower case with each blank turned into an underscore, so two
        // blanks give two underscores, followed by "@" and the given domain.
        QTest::newRow("usual") << "ZZ 315_1234_7" << "zz_315_1234_7@welders.example";
        QTest::newRow("two blanks") << "Ab  C_1_2" << "ab__c_1_2@welders.example";
        QTest::newRow("non-ASCII upper case") << QString::fromUtf8("ŁÓDŹ_1_2")
                                              << QString::fromUtf8("łódź_1_2@welders.example");
    }

    void accountEmail()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QCOMPARE(CloudExchange::accountEmail(name, QStringLiteral("welders.example")), email);
    }

    void signInBodyIsExact()
    {
        const QJsonDocument body = CloudExchange::signInBody(QStringLiteral("zz_315_1234_7@d.example"),
                                                             QStringLiteral("p\"w"));
        // The body is compared as exact compact bytes, so member order, the escaped quote in the
        // password and returnSecureToken as the string "true" all count.
        QCOMPARE(body.toJson(QJsonDocument::Compact),
                 QByteArray("{\"email\":\"zz_315_1234_7@d.example\",\"password\":\"p\\\"w\",\"returnSecureToken\":\"true\"}"));
    }

    void signInAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        using A = CloudExchange::SignInAnswer;
        QTest::newRow("token") << QByteArray("{\"kind\":\"k\",\"idToken\":\"T0k\",\"expiresIn\":\"3600\"}") << int(A::Token)
                               << "T0k";
        // An answer without an error stays a Token answer even when idToken is missing, and the
        // token is then empty.
        QTest::newRow("no token") << QByteArray("{\"kind\":\"k\"}") << int(A::Token) << "";
        QTest::newRow("code") << QByteArray("{\"error\":{\"code\":400,\"message\":\"EMAIL_NOT_FOUND\",\"errors\":[]}}")
                              << int(A::Error) << "EMAIL_NOT_FOUND";
        // Only the code before " : " is kept, so wording added after it does not change which text
        // is shown.
        QTest::newRow("code with explanation")
            << QByteArray("{\"error\":{\"code\":400,\"message\":\"TOO_MANY_ATTEMPTS_TRY_LATER : Some new wording\"}}")
            << int(A::Error) << "TOO_MANY_ATTEMPTS_TRY_LATER";
        // Anything that is not an object with one of these members, including null and an empty
        // object, counts as no answer.
        QTest::newRow("empty") << QByteArray() << int(A::NoAnswer) << "";
        QTest::newRow("html") << QByteArray("<html>garbage") << int(A::NoAnswer) << "";
        QTest::newRow("null") << QByteArray("null") << int(A::NoAnswer) << "";
        QTest::newRow("empty object") << QByteArray("{}") << int(A::NoAnswer) << "";
    }

    void signInAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, value);
        const CloudExchange::SignInAnswer answer = CloudExchange::readSignInAnswer(body);
        QCOMPARE(int(answer.kind), kind);
        // For error rows the code is compared; for the rest, the token.
        QCOMPARE(kind == CloudExchange::SignInAnswer::Error ? answer.code : answer.token, value);
    }

    void signInErrorTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // Two codes share the wrong-password text.
        const QString wrongPassword = QStringLiteral("An incorrect user password has been entered. Try again");
        QTest::newRow("INVALID_EMAIL") << "INVALID_EMAIL"
                                       << "The welding machine was not recognized. Make sure you choose an item";
        QTest::newRow("MISSING_PASSWORD") << "MISSING_PASSWORD" << "The required user password has not been entered";
        QTest::newRow("INVALID_PASSWORD") << "INVALID_PASSWORD" << wrongPassword;
        QTest::newRow("INVALID_LOGIN_CREDENTIALS") << "INVALID_LOGIN_CREDENTIALS" << wrongPassword;
        QTest::newRow("TOO_MANY_ATTEMPTS_TRY_LATER") << "TOO_MANY_ATTEMPTS_TRY_LATER"
                                                     << "Too many bad login attempts. Please try again later";
        QTest::newRow("EMAIL_NOT_FOUND")
            << "EMAIL_NOT_FOUND"
            << "The above welder is not in the database. Make sure you have purchased the cloud transfer option";
        QTest::newRow("USER_DISABLED") << "USER_DISABLED"
                                       << "User disabled. Make sure you have purchased the cloud transfer option";
        // A code not in the list, or one of them written in another case, falls back to
        // "Connection error": matching is exact.
        QTest::newRow("unknown") << "OPERATION_NOT_ALLOWED" << "Connection error";
        QTest::newRow("case differs") << "invalid_password" << "Connection error";
    }

    void signInErrorTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(CloudExchange::signInErrorText(code), text);
    }

    void databaseAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // Only the "Permission denied" string gets its own text; any other error string or error
        // object gives "Connection error".
        QTest::newRow("permission denied")
            << QByteArray("{\"error\" : \"Permission denied\"}")
            << "Permission denied. No access to the data of the given welding machine. Make sure you have purchased "
               "the cloud transfer option";
        QTest::newRow("expired token") << QByteArray("{\"error\" : \"Auth token is expired\"}") << "Connection error";
        QTest::newRow("error object") << QByteArray("{\"error\":{\"code\":400}}") << "Connection error";
        // A node, a bare JSON string (even "error") and null are no error at all, so the text
        // stays empty.
        QTest::newRow("node") << QByteArray("{\"Header\":\"x\\n\"}") << "";
        QTest::newRow("string") << QByteArray("\"error\"") << "";
        QTest::newRow("null") << QByteArray("null") << "";
    }

    void databaseAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QCOMPARE(CloudExchange::databaseErrorText(body), error);
    }

    void answerText_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("JSON string, every escape")
            << QByteArray("\"BZW\\tZZ \\\"315\\\"\\tC:\\\\x\\t\\u0141\\u00f3d\\u017a\\u001e\\u00b0\\n\"")
            << QString::fromUtf8("BZW\tZZ \"315\"\tC:\\x\tŁódź\x1e°\n");
        // Raw UTF-8 inside the string is decoded as UTF-8.
        QTest::newRow("JSON string, raw UTF-8") << QByteArray("\"ZZ \xc5\x81\\t1\\n\"")
                                                << QString::fromUtf8("ZZ Ł\t1\n");
        // null comes back as the text "null".
        QTest::newRow("null") << QByteArray("null") << "null";
        // A body that is not JSON is unescaped as text: the opening quote stays, \t becomes a TAB
        // and \r\n a single line end.
        QTest::newRow("not JSON: unescaped as before") << QByteArray("\"a\\tb\\r\\nc") << "\"a\tb\nc";
        // The body is read only up to the first zero byte, so of the seven bytes only "abc"
        // remains.
        QTest::newRow("zero byte ends it") << QByteArray("abc\0def", 7) << "abc";
    }

    void answerText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QCOMPARE(CloudExchange::answerText(body), text);
    }

    void headerAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using A = CloudExchange::HeaderAnswer;
        // Only a complete JSON string counts as a header, and its text is unescaped.
        QTest::newRow("header") << QByteArray("\"BZW\\tZZ \\\"1\\\"\\t\\u0141\\n\"") << int(A::Header)
                                << QString::fromUtf8("BZW\tZZ \"1\"\tŁ\n");
        // null, with or without surrounding blanks, means the node does not exist.
        QTest::newRow("no node") << QByteArray("null") << int(A::Missing) << "";
        QTest::newRow("no node, blanks") << QByteArray(" null\n") << int(A::Missing) << "";
        // A string cut short, or anything that is not one, is no header.
        QTest::newRow("cut string") << QByteArray("\"BZW\\tZZ 31") << int(A::Invalid) << "";
        QTest::newRow("object") << QByteArray("{\"Header\":\"BZW\"}") << int(A::Invalid) << "";
        QTest::newRow("number") << QByteArray("315") << int(A::Invalid) << "";
        QTest::newRow("html") << QByteArray("<html>garbage") << int(A::Invalid) << "";
        // An empty body is Invalid, not Missing: only null says the node is absent.
        QTest::newRow("empty") << QByteArray() << int(A::Invalid) << "";
    }

    void headerAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const CloudExchange::HeaderAnswer answer = CloudExchange::readHeaderAnswer(body);
        QCOMPARE(int(answer.kind), kind);
        QCOMPARE(answer.text, text);
    }

    void uploadNode()
    {
        const QString text = welderText(3);
        const QStringList lines = text.trimmed().split(u'\n');
        const QJsonObject node = CloudExchange::uploadObject(text);
        // QJsonObject sorts its keys, which for numbers 1 to 3 is also weld order.
        QCOMPARE(node.keys(), QStringList({"Header", "Weld nr 1", "Weld nr 2", "Weld nr 3"}));
        // The header member is the first line plus its line end.
        QCOMPARE(node.value("Header").toString(), lines.at(0) + u'\n');
        // Every weld line keeps its closing TAB; the last one lost it to
        // trimming and gets it back.
        for (int nr = 1; nr <= 3; ++nr) {
            const QString value = node.value(QStringLiteral("Weld nr %1").arg(nr)).toString();
            // The generated lines end with a TAB, which trimmed() removed from the last one.
            QVERIFY(value.endsWith(QLatin1String("\t\n")));
            QCOMPARE(value.trimmed(), lines.at(nr).trimmed());
        }
        // A header alone uploads only its Header member.
        QCOMPARE(CloudExchange::uploadObject(lines.at(0)).keys(), QStringList({"Header"}));
    }

    // Every weld goes up under "Weld nr " and the text before its first TAB,
    // as every program sharing the node names it, or nothing goes up: two
    // different welds under one member, or a weld under none, would be lost
    // in the cloud. A line that begins with a TAB goes up under its first
    // field as the weld map reads it (the text before its TAB would put
    // every such line under "Weld nr ").
    void uploadKeys_data()
    {
        // Rows give the weld lines, the expected weld keys, the numbers shared by different welds,
        // the weld lines without a usable number and the refusal text. A row with reasons expects
        // an empty node.
        QTest::addColumn<QStringList>("welds");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("shared");
        QTest::addColumn<QVector<int>>("unnumbered");
        QTest::addColumn<QString>("reasons"); // the refusal's lines after the first
        // When first is given, the weld's first field (everything before its first TAB) is
        // replaced and the rest of the line is kept.
        const auto weld = [](int nr, const QString &first = QString()) {
            const QString line = WelderTextGenerator::weldLine(preInsulated(), nr);
            return first.isNull() ? line : first + line.mid(line.indexOf(u'\t'));
        };
        // The same weld number, another weld (other samples).
        const auto other = [&weld](int nr, const QString &first) {
            // Cuts the line at the first QChar(0x1E) and puts other values after it, so the weld
            // number stays while the weld itself differs.
            return weld(nr, first).section(QChar(0x1E), 0, 0) + QChar(0x1E) + QStringLiteral("1\t2\t");
        };
        const QStringList none;
        const QChar bom(0xFEFF);
        QTest::newRow("TAB before the numbers") << QStringList{"\t" + weld(2), "\t" + weld(3)}
                                                << QStringList{"Weld nr 2", "Weld nr 3"} << none << QVector<int>()
                                                << QString();
        // Keys keep the number as written, blanks included, so " 2 " becomes "Weld nr  2 ".
        QTest::newRow("padded numbers, as written") << QStringList{weld(2, " 2 "), weld(10, "10  ")}
                                                    << QStringList{"Weld nr  2 ", "Weld nr 10  "} << none
                                                    << QVector<int>() << QString();
        QTest::newRow("leading zeros, as written") << QStringList{weld(7, "007")} << QStringList{"Weld nr 007"}
                                                   << none << QVector<int>() << QString();
        // The same weld written twice, once behind a TAB with a trailing blank and once with its
        // number given again, goes up under one member and is no clash.
        QTest::newRow("one weld twice, blanks apart")
                << QStringList{weld(2), "\t" + weld(2) + " ", weld(3), weld(3, "3")} << QStringList{"Weld nr 2", "Weld nr 3"}
                << none << QVector<int>() << QString();
        // "02" and "+5" differ as text from "2" and "5", so four members go up without a clash.
        // The expected list follows sorted key order: '+' before '0' before '2' before '5'.
        QTest::newRow("one number written two ways")
                << QStringList{weld(2), other(2, "02"), weld(5), other(5, "+5")}
                << QStringList{"Weld nr +5", "Weld nr 02", "Weld nr 2", "Weld nr 5"} << none << QVector<int>() << QString();
        QTest::newRow("byte order mark before a number") << QStringList{weld(1), weld(2, bom + QStringLiteral("2"))}
                                                         << QStringList{"Weld nr 1", QStringLiteral("Weld nr ") + bom + "2"} << none
                                                         << QVector<int>() << QString();
        // Two different welds sit under "2": shared names the number, nothing goes up, and the
        // refusal gives that number.
        QTest::newRow("duplicate numbers") << QStringList{weld(1), weld(2), other(2, "2"), weld(3)} << none
                                           << QStringList{"2"} << QVector<int>()
                                           << "Different welds with the same number: nr 2";
        // The byte order mark keeps weld 10's key distinct, while both TAB-led lines are keyed by
        // their first field, 2, and clash.
        QTest::newRow("TABs before the numbers of two welds")
                << QStringList{weld(10, bom + QStringLiteral("10")), "\t" + weld(2), "\t" + other(2, "2")} << none
                << QStringList{"2"} << QVector<int>() << "Different welds with the same number: nr 2";
        // A "." or "#" may stand in no key, so these lines have no usable weld number and the
        // whole upload is refused.
        QTest::newRow("a mark no key may hold") << QStringList{weld(1), weld(2, "2.5"), "\t" + weld(3, "3#")} << none
                                                << QStringList() << QVector<int>{2, 3}
                                                << "Weld lines without a weld number: 2, 3";
        // Twelve numbers, each with two different welds: the refusal names the first ten and ends
        // with "…".
        QStringList many;
        QStringList numbers;
        for (int nr = 1; nr <= 12; ++nr) {
            many << weld(nr) << other(nr, QString::number(nr));
            numbers << QString::number(nr);
        }
        QTest::newRow("many") << many << none << numbers << QVector<int>()
                              << "Different welds with the same number: nr 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …";
    }

    void uploadKeys()
    {
        QFETCH(QStringList, welds);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, shared);
        QFETCH(QVector<int>, unnumbered);
        QFETCH(QString, reasons);
        // The text is the header line, then the weld lines, each ending with a line end.
        const QString text = WelderTextGenerator::headerLine(preInsulated()) + u'\n' + welds.join(u'\n') + u'\n';
        CloudExchange::KeyClash clash;
        // uploadObject fills clash, and on a clash it returns an empty object rather than a
        // partial upload.
        const QJsonObject node = CloudExchange::uploadObject(text, &clash);
        QCOMPARE(clash.shared, shared);
        QCOMPARE(clash.unnumbered, unnumbered);
        if (reasons.isEmpty()) {
            QCOMPARE(node.keys(), QStringList{"Header"} + keys);
            return;
        }
        QVERIFY(node.isEmpty());
        // keyClashText puts one fixed sentence before the reasons, with a line end between them.
        QCOMPARE(CloudExchange::keyClashText(clash),
                 QStringLiteral("Nothing was sent to the cloud: it keeps one weld per weld number, and some of this "
                                "machine's welds would be lost there\n")
                         + reasons);
    }

    void downloadedText()
    {
        const QString text = welderText(10);
        const QStringList lines = text.trimmed().split(u'\n');
        // Members are inserted out of order, and weld 3's member holds an empty string.
        QJsonObject node;
        node.insert("Weld nr 10", lines.at(10) + u'\n');
        node.insert("Header", lines.at(0) + u'\n');
        node.insert("Weld nr 2", lines.at(2) + u'\n');
        node.insert("Weld nr 1", lines.at(1) + u'\n');
        // An empty member brings down no line.
        node.insert("Weld nr 3", QString());
        // Key order: the header first, then 1, 10, 2 (the merge orders welds).
        QCOMPARE(CloudExchange::downloadedText(QJsonDocument(node).toJson()),
                 lines.at(0) + u'\n' + lines.at(1) + u'\n' + lines.at(10) + u'\n' + lines.at(2) + u'\n');
        // One line under two members comes down once, whatever the blanks
        // at its ends.
        node.insert("Weld nr 01", lines.at(1) + QStringLiteral("\t \n"));
        node.insert("Weld nr 9", lines.at(2) + u'\n');
        QCOMPARE(CloudExchange::downloadedText(QJsonDocument(node).toJson()),
                 lines.at(0) + u'\n' + lines.at(1) + QStringLiteral("\t \n") + lines.at(10) + u'\n' + lines.at(2)
                         + u'\n');
        // An answer that is not an object comes back unchanged.
        QCOMPARE(CloudExchange::downloadedText("null"), QStringLiteral("null"));
        QCOMPARE(CloudExchange::downloadedText("<html>garbage"), QStringLiteral("<html>garbage"));
    }

    // An upload removes the members that repeat one of its lines under a
    // member named after that line's weld number, and nothing else.
    void repeatedMembers()
    {
        const QString text = welderText(3);
        const QStringList lines = text.trimmed().split(u'\n');
        // Replaces the weld number, the first field, and keeps the rest of the line.
        const auto withNumber = [](const QString &line, const QString &number) {
            return number + line.mid(line.indexOf(u'\t'));
        };
        const QString header = lines.at(0) + u'\n';
        // The store writes its welds as 001 .. 003.
        QString padded = header;
        for (int nr = 1; nr <= 3; ++nr)
            padded += withNumber(lines.at(nr), QStringLiteral("00%1").arg(nr)) + u'\n';
        // The upload carries the keys "Weld nr 001" to "Weld nr 003".
        const QJsonObject upload = CloudExchange::uploadObject(padded);
        const QJsonObject node{
                {"Header", header},
                {"Weld nr 001", upload.value("Weld nr 001")},                                   // its own member
                {"Weld nr 1", upload.value("Weld nr 001").toString() + u' '},                   // repeats it
                {"Weld nr 2", withNumber(lines.at(2), "002") + QStringLiteral("changed\t\n")}, // another line
                {"Weld nr 3", upload.value("Weld nr 003")},                                     // repeats it
                {"Weld nr 4", withNumber(lines.at(3), "003") + u'\n'},                          // not weld 4's member
                {"Weld nr x", upload.value("Weld nr 002")}};                                    // no weld number
        // Starts true to show that the call clears it when every member carried its line.
        bool needsLines = true;
        // "Weld nr 1" and "Weld nr 3" hold upload lines (a trailing blank aside) under their
        // weld's number without being the upload's own members. Weld 2's member holds another
        // line, "Weld nr 4" holds weld 3's line under another number, and "x" has no number.
        QCOMPARE(CloudExchange::repeatedMembers(node, upload, &needsLines), QStringList({"Weld nr 1", "Weld nr 3"}));
        QVERIFY(!needsLines);
        // A shallow read names the members without their lines: those that
        // may repeat a weld are read first.
        QJsonObject shallow;
        for (const QString &key : node.keys())
            shallow.insert(key, true);
        // Members holding true carry no line to compare, so nothing is named and needsLines asks
        // for the lines; nullptr is accepted for needsLines.
        QCOMPARE(CloudExchange::repeatedMembers(shallow, upload, &needsLines), QStringList());
        QVERIFY(needsLines);
        QCOMPARE(CloudExchange::repeatedMembers(shallow, upload, nullptr), QStringList());
        // The unpadded upload owns "Weld nr 1" and "Weld nr 3" itself, so they are not counted as
        // repeats.
        QCOMPARE(CloudExchange::repeatedMembers(node, CloudExchange::uploadObject(text), &needsLines), QStringList());
    }

    void plainHeader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // Every TAB at the end of the first line is removed, before its line end if there is one.
        // Weld lines keep their closing TAB, and text without such a TAB comes back unchanged.
        QTest::newRow("header alone") << "a\tb\t\n" << "a\tb\n";
        QTest::newRow("header and welds") << "a\tb\t\t\n1\tx\t\n" << "a\tb\n1\tx\t\n";
        QTest::newRow("no line end") << "a\tb\t" << "a\tb";
        QTest::newRow("nothing to remove") << "a\tb\n1\t\n" << "a\tb\n1\t\n";
    }

    void plainHeader()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(CloudExchange::withPlainHeader(text), plain);
    }

    void requestsOnTheWire()
    {
        RawServer server;
        server.answer = RawServer::http("{\"ok\":true}");

        // A name full of marks checks that the path reaches the server exactly as nodePath escaped
        // it, with "~-_" left plain.
        Firebase get(server.url(), CloudExchange::nodePath(QStringLiteral("ZZ 100%+1/x(2)!*',;:@=~-_2_3")));
        QSignalSpy gotGet(&get, &Firebase::eventResponseReady);
        get.sendGet(QStringLiteral("auth=t0k"));
        QTRY_COMPARE(gotGet.count(), 1);
        QCOMPARE(gotGet.at(0).at(0).toByteArray(), QByteArray("{\"ok\":true}"));
        QVERIFY2(server.requests.at(0).startsWith(
                     "GET /Welders/ZZ%20100%25%2B1%2Fx%282%29%21%2A%27%2C%3B%3A%40%3D~-_2_3.json?auth=t0k HTTP/1.1\r\n"),
                 server.requests.at(0).constData());

        Firebase patch(server.url(), QStringLiteral("Welders/A/.json"));
        QSignalSpy gotPatch(&patch, &Firebase::eventResponseReady);
        // With false as the last argument, the request went out as
        // application/x-www-form-urlencoded; the POST below, with true, went out as
        // application/json.
        patch.sendWithBody(QJsonDocument(QJsonObject{{"Header", "h\t1\n"}}), QStringLiteral("PATCH"),
                           QStringLiteral("auth=t0k"), false);
        QTRY_COMPARE(gotPatch.count(), 1);
        const QByteArray patchRequest = server.requests.at(1);
        QVERIFY(patchRequest.startsWith("PATCH /Welders/A/.json?auth=t0k HTTP/1.1\r\n"));
        QCOMPARE(RawServer::header(patchRequest, "Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The body is the document in compact form.
        QCOMPARE(RawServer::body(patchRequest), QByteArray("{\"Header\":\"h\\t1\\n\"}"));

        Firebase post(server.url(), CloudExchange::signInPath());
        QSignalSpy gotPost(&post, &Firebase::eventResponseReady);
        post.sendWithBody(CloudExchange::signInBody("a@b", "pw"), QStringLiteral("POST"), QStringLiteral("key=K"), true);
        QTRY_COMPARE(gotPost.count(), 1);
        QVERIFY(server.requests.at(2).startsWith("POST /v1/accounts:signInWithPassword?key=K HTTP/1.1\r\n"));
        QCOMPARE(RawServer::header(server.requests.at(2), "Content-Type"), QByteArray("application/json"));

        // Waiting a little longer shows that no request is reported twice.
        QTest::qWait(100);
        QCOMPARE(gotGet.count() + gotPatch.count() + gotPost.count(), 3); // once per request
    }

    // Every failed request is reported once, through eventResponseFailed
    // alone; only an HTTP error answer that arrived whole passes its body on.
    // The client tells how it failed (and how much of a cut answer came).
    void failedReplies_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("received");
        using R = Firebase::Reply;
        const QByteArray node("{\"Header\":\"BZW\\tZZ 315\\t1234\\t7\\n\"}");
        const QByteArray denied("{\"error\" : \"Permission denied\"}");
        // Columns: how the server behaves, its raw answer, the body the failure signal should
        // carry, the failure kind, the HTTP status and the bytes received. HTTP error statuses
        // that arrive whole pass their body on, and a 302 is not followed.
        QTest::newRow("HTTP 500 with a JSON object") << "" << RawServer::http(node, "application/json", "500 Internal")
                                                     << node << int(R::HttpStatus) << 500 << node.size();
        QTest::newRow("HTTP 401 with the refusal") << "" << RawServer::http(denied, "application/json", "401 Unauthorized")
                                                   << denied << int(R::HttpStatus) << 401 << denied.size();
        QTest::newRow("HTTP 302 without following") << "" << RawServer::http(node, "application/json", "302 Found") << node
                                                    << int(R::HttpStatus) << 302 << node.size();
        // Content-Length promises the node's size, but ten bytes never come. The result is a Cut
        // with status 200, the size minus ten bytes received, and no body passed on.
        QTest::newRow("body shorter than its length") << "" << RawServer::http(node).chopped(10) << QByteArray()
                                                      << int(R::Cut) << 200 << node.size() - 10;
        // A failure of -1 accepts either Cut or NoConnection, with no check of status or bytes.
        QTest::newRow("error body shorter than its length")
            << "" << RawServer::http(denied, "application/json", "401 Unauthorized").chopped(5) << QByteArray()
            << -1 << 0 << 0; // a cut, or no answer at all: Qt may drop what came of a 401 cut short
        // The server takes the request and closes without answering.
        QTest::newRow("closed before answering") << "close" << QByteArray() << QByteArray() << int(R::NoConnection) << 0
                                                 << 0;
        QTest::newRow("connection refused") << "refused" << QByteArray() << QByteArray() << int(R::NoConnection) << 0
                                            << 0;
        // The server takes the request and never answers; for this row the client timeout is cut
        // to 300 ms.
        QTest::newRow("no answer in time") << "silent" << QByteArray() << QByteArray() << int(R::TimedOut) << 0 << 0;
    }

    void failedReplies()
    {
        QFETCH(QString, situation);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, body);
        QFETCH(int, failure);
        QFETCH(int, status);
        QFETCH(int, received);
        RawServer server;
        server.answer = answer;
        server.closeSilently = situation == QLatin1String("close");
        QString url = server.url();
        // A port that was listened on and then closed again gives a refused connection.
        if (situation == QLatin1String("refused")) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            url = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
            closed.close(); // nothing listens on the port any more
        }
        // Each situation runs once as a GET and once as a PATCH with a body.
        for (const bool withBody : {false, true}) {
            Firebase client(url, QStringLiteral("Welders/ZZ%20315/Header.json"));
            if (situation == QLatin1String("silent"))
                client.setTimeout(300);
            QSignalSpy ready(&client, &Firebase::eventResponseReady);
            QSignalSpy failed(&client, &Firebase::eventResponseFailed);
            if (withBody)
                client.sendWithBody(QJsonDocument(QJsonObject{{"Header", "h"}}), QStringLiteral("PATCH"),
                                    QStringLiteral("auth=t"), false);
            else
                client.sendGet(QStringLiteral("auth=t"));
            // Allows up to 20 seconds for the failure to arrive.
            QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
            QCOMPARE(failed.at(0).at(0).toByteArray(), body);
            if (failure >= 0) {
                QCOMPARE(int(client.lastReply().failure), failure);
                QCOMPARE(client.lastReply().status, status);
                QCOMPARE(client.lastReply().received, qint64(received));
            } else {
                QVERIFY(client.lastReply().failure == Firebase::Reply::Cut
                        || client.lastReply().failure == Firebase::Reply::NoConnection);
            }
            // 400 ms is past the 300 ms timeout, so a late second report would show here.
            QTest::qWait(400); // still one report
            QCOMPARE(failed.count(), 1);
            QCOMPARE(ready.count(), 0);
        }
    }

    // An address the URL layer would change on the wire ("%2E" decoded,
    // dot segments resolved) is not sent.
    void addressesThatWouldChangeAreNotSent_data()
    {
        QTest::addColumn<QString>("path");
        // The rows cover an escaped dot, dot segments and an escaped plain letter.
        QTest::newRow("encoded dot") << "Welders/ZZ%2E315/Header.json";
        QTest::newRow("dot dot segment") << "Welders/../.json";
        QTest::newRow("dot segment") << "Welders/./x.json";
        QTest::newRow("encoded letter") << "Welders/%41.json";
    }

    void addressesThatWouldChangeAreNotSent()
    {
        QFETCH(QString, path);
        RawServer server;
        server.answer = RawServer::http("{}");
        Firebase client(server.url(), path);
        QSignalSpy ready(&client, &Firebase::eventResponseReady);
        QSignalSpy failed(&client, &Firebase::eventResponseFailed);
        // Both the GET and the PATCH fail with an empty body, so two failures are expected.
        client.sendGet(QStringLiteral("auth=t"));
        client.sendWithBody(QJsonDocument(QJsonObject()), QStringLiteral("PATCH"), QStringLiteral("auth=t"), false);
        QTRY_COMPARE(failed.count(), 2);
        QCOMPARE(failed.at(0).at(0).toByteArray(), QByteArray());
        QCOMPARE(ready.count(), 0);

        // The same server takes a request sent as built.
        Firebase good(server.url(), QStringLiteral("Welders/ZZ%20315.json"));
        QSignalSpy goodReady(&good, &Firebase::eventResponseReady);
        good.sendGet(QStringLiteral("auth=t"));
        QTRY_COMPARE(goodReady.count(), 1);
        // There is one request in all: the refused addresses never reached the server.
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(server.requests.at(0).startsWith("GET /Welders/ZZ%20315.json?auth=t HTTP/1.1\r\n"));
    }

    void listeningDeliversPutEvents()
    {
        RawServer server;
        // The server sends one put event and then closes the connection.
        server.answer = RawServer::http("event: put\ndata: {\"path\":\"/\",\"data\":7}\n\n", "text/event-stream");
        Firebase client(server.url(), QStringLiteral("Welders.json"));
        QSignalSpy changed(&client, &Firebase::eventDataChanged);
        client.startListening(QStringLiteral("auth=t"));
        QTRY_COMPARE(changed.count(), 1);
        // The signal carries the data part of the event, without its event line.
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("data: {\"path\":\"/\",\"data\":7}\n\n"));
        // The client asks for an event stream.
        QCOMPARE(RawServer::header(server.requests.at(0), "Accept"), QByteArray("text/event-stream"));

        // A keep-alive event changes no data.
        server.answer = RawServer::http("event: keep-alive\ndata: null\n\n", "text/event-stream");
        client.startListening(QStringLiteral("auth=t"));
        QTRY_COMPARE(server.requests.size(), 2);
        // The wait after the second request lets any late signal arrive before the count is
        // checked.
        QTest::qWait(100);
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCloudClient)
#include "tst_cloudClient.moc"
