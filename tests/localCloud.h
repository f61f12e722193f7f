#pragma once

// The local cloud server (tools/cloud_server.py) as a test fixture: started
// on a free loopback port with its own data file and its test controls
// (which take the token it prints at start), driven through its control
// endpoints, and read back through its dump and its request log.

#include "localServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>
#include <QUrl>

class LocalCloud
{
public:
    static QString defaultKey() { return QStringLiteral("AIzaSyLocal-Fusora-Development-Key-0001"); }
    static QString domain() { return QStringLiteral("welders.fusora.local"); }

    ~LocalCloud() { stop(); }

    // Starts the server on `port` (0: any free port); false when it did not
    // come up.
    bool start(const QString &dataFile, int port = 0)
    {
        data = dataFile;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        serverPort = LocalServer::start(process, {QStringLiteral(FUSORA_SOURCE_DIR "/tools/cloud_server.py"),
                                                  QStringLiteral("serve"), QStringLiteral("--data"), dataFile,
                                                  QStringLiteral("--port"), QString::number(port),
                                                  QStringLiteral("--test-controls")});
        // The line after "listening on ..." carries the control token.
        QElapsedTimer clock;
        clock.start();
        while (serverPort > 0 && !process.canReadLine() && clock.elapsed() < 30000)
            process.waitForReadyRead(500);
        const QByteArray line = process.readLine().trimmed();
        const QByteArray prefix("control token: ");
        controlToken = line.startsWith(prefix) ? line.mid(prefix.size()) : QByteArray();
        return serverPort > 0 && !controlToken.isEmpty();
    }

    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        LocalServer::stop(process);
        serverLog += QString::fromUtf8(process.readAllStandardError());
    }

    // Stops the server and starts it again on the same port and data file.
    bool restart()
    {
        stop();
        return start(data, serverPort);
    }

    bool running() const { return process.state() == QProcess::Running; }
    int port() const { return serverPort; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort); }

    // Every request the server logged so far: "METHOD /raw/path STATUS"
    // lines (queries are not logged).
    QString log()
    {
        serverLog += QString::fromUtf8(process.readAllStandardError());
        return serverLog;
    }

    // A place in the log, and the log from there on.
    int mark() { return log().size(); }
    QString logSince(int mark) { return log().mid(mark); }

    // Waits until the log after `mark` holds `count` lines with `text`.
    bool waitForLog(int mark, const QString &text, int count = 1, int milliseconds = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (logSince(mark).count(text) < count) {
            if (clock.elapsed() > milliseconds)
                return false;
            process.waitForReadyRead(100);
        }
        return true;
    }

    // One HTTP request to the server; returns the body, sets `status`.
    QByteArray request(const QByteArray &verb, const QString &pathAndQuery, const QByteArray &body = QByteArray(),
                       int *status = nullptr)
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl::fromEncoded((baseUrl() + pathAndQuery).toUtf8()));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (pathAndQuery.startsWith(QLatin1String("/__control/")))
            request.setRawHeader("X-Control-Token", controlToken);
        QNetworkReply *reply = manager.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        delete reply;
        return answer;
    }

    QJsonObject control(const QString &name, const QJsonObject &arguments = QJsonObject())
    {
        return QJsonDocument::fromJson(request("POST", QStringLiteral("/__control/") + name,
                                               QJsonDocument(arguments).toJson(QJsonDocument::Compact)))
            .object();
    }

    // The password is hashed with the fewest rounds the server allows:
    // tests sign in hundreds of times.
    void addAccount(const QString &welder, const QString &password, bool disabled = false)
    {
        control(QStringLiteral("account"),
                {{"welder", welder}, {"password", password}, {"disabled", disabled}, {"iterations", 1000}});
    }

    // A fault for the next `count` requests (0: all) whose "METHOD /raw/path"
    // contains `match`; see the server's help for the modes.
    void setFault(const QString &mode, int count = 0, double seconds = 0, const QString &match = QString())
    {
        QJsonObject fault{{"mode", mode}, {"seconds", seconds}, {"match", match}};
        if (count > 0)
            fault.insert(QStringLiteral("count"), count);
        control(QStringLiteral("fault"), fault);
    }

    // The database tree.
    QJsonObject database() { return control(QStringLiteral("dump")).value(QStringLiteral("database")).toObject(); }
    QJsonObject node(const QString &welder)
    {
        return database().value(QStringLiteral("Welders")).toObject().value(welder).toObject();
    }

    // Signs in directly; returns the ID token (empty on failure).
    QString signIn(const QString &welder, const QString &password)
    {
        QString email = welder;
        email.replace(u' ', u'_');
        const QJsonObject body{{"email", email.toLower() + u'@' + domain()},
                               {"password", password},
                               {"returnSecureToken", "true"}};
        const QByteArray answer = request("POST", "/v1/accounts:signInWithPassword?key=" + defaultKey(),
                                          QJsonDocument(body).toJson(QJsonDocument::Compact));
        return QJsonDocument::fromJson(answer).object().value(QStringLiteral("idToken")).toString();
    }

    static QString segment(const QString &welder) { return QString::fromLatin1(QUrl::toPercentEncoding(welder)); }

    // Writes members into a machine's node (as that machine's account), or
    // removes the node with an empty object.
    bool setNode(const QString &welder, const QString &password, const QJsonObject &members)
    {
        const QString token = signIn(welder, password);
        int status = 0;
        if (members.isEmpty())
            request("DELETE", "/Welders/" + segment(welder) + ".json?auth=" + token, QByteArray(), &status);
        else
            request("PATCH", "/Welders/" + segment(welder) + ".json?auth=" + token,
                    QJsonDocument(members).toJson(QJsonDocument::Compact), &status);
        return status == 200;
    }

private:
    QProcess process;
    QString data;
    QString serverLog;
    QByteArray controlToken;
    int serverPort = 0;
};
