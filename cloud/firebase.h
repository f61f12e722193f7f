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
// path; it sends requests there and reports each request once: a good
// reply (HTTP 2xx, its whole body arrived) through `eventResponseReady`
// with the body, any other through `eventResponseFailed`. A failed reply
// never passes for a good one: a refused or reset connection, a time-out,
// a connection closed before the answer or in its middle, a body shorter
// than its Content-Length and an HTTP status of 300 or more all fail.
//
// The path is used as given: callers percent-encode each segment that holds
// user data (see CloudExchange), and the address goes out exactly as built,
// so "%2F" inside a segment never becomes a separator. An address the URL
// layer would send otherwise (it decodes "%2E" to "." and drops "." and
// ".." segments) is not sent at all: the request fails.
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

    // How the request delivered last went, for the signal's receiver.
    struct Reply
    {
        enum Failure {
            None,         // a good reply
            NotSent,      // the address would not go out as built
            NoConnection, // no answer: refused, unreachable, closed before the answer
            TimedOut,     // no whole answer within the time limit
            Cut,          // the answer ended early: `received` body bytes came
            HttpStatus,   // an HTTP status of 300 or more, with its whole body
        };
        Failure failure = None;
        int status = 0;      // the HTTP status, 0 when none came
        qint64 received = 0; // body bytes that came
    };
    Reply lastReply() const { return last; }

signals:
    void eventResponseReady(QByteArray replyData);
    void eventDataChanged(QString changedData);
    // A request that failed. replyData is the whole body of an answer with
    // an HTTP error status (the service's error text is in it), empty when
    // no whole answer arrived or the request was not sent.
    void eventResponseFailed(QByteArray replyData);

private slots:
    void replyFinished(QNetworkReply *reply);
    void eventFinished();
    void eventReadyRead();

private:
    QUrl addressFor(const QString &query) const;
    bool sendsAsBuilt(const QUrl &address) const;
    void failUnsent();
    void watch(QNetworkReply *reply);
    void listenAt(const QUrl &url);

    QString host;
    QString path; // as given, percent-encoded
    QNetworkAccessManager *manager = nullptr;
    int timeout = 0;
    Reply last;
};
