#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// A client of the cloud's REST interfaces (the realtime database and the
// sign-in service). One object stands for one address, a base URL plus a
// path; it sends requests there and hands each reply's whole body back
// through `eventResponseReady`, once per request, also when the request
// failed (then with whatever body arrived, usually none). HTTP status and
// network errors are left to the receiver, which judges the body.
//
// The path is used as given: callers percent-encode each segment that holds
// user data (see CloudExchange), and the address is sent exactly as built,
// so "%2F" inside a segment never becomes a separator.
class Firebase : public QObject
{
    Q_OBJECT

public:
    Firebase(const QString &baseUrl, const QString &path, QObject *parent = nullptr);

    // GET urlFor(query), no extra headers.
    void sendGet(const QString &query);
    // A request with the given verb ("POST", "PATCH", ...) to urlFor(query);
    // the body is the document in compact form, labelled "application/json"
    // when isJson is set, else "application/x-www-form-urlencoded".
    void sendWithBody(const QJsonDocument &document, const QString &verb, const QString &query, bool isJson);
    // GET urlFor(query) as a server-sent event stream; "put" events arrive
    // through `eventDataChanged`.
    void startListening(const QString &query);

    // The address: host alone for an empty query, else host, "?" (unless
    // the query begins with one) and the query.
    QString urlFor(const QString &query) const;
    QString getHost() const { return host; }

    // A request that has not finished after this many milliseconds is
    // aborted and delivered with what arrived; 0 (the default) waits for
    // ever. Applies to the requests sent after the call.
    void setTimeout(int milliseconds) { timeout = milliseconds; }
    int getTimeout() const { return timeout; }

signals:
    void eventResponseReady(QByteArray replyData);
    void eventDataChanged(QString changedData);

private slots:
    void replyFinished(QNetworkReply *reply);
    void eventFinished();
    void eventReadyRead();

private:
    QUrl addressFor(const QString &query) const;
    void watch(QNetworkReply *reply);
    void listenAt(const QUrl &url);

    QString host;
    QNetworkAccessManager *manager = nullptr;
    int timeout = 0;
};
