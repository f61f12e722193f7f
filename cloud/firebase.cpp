#include "cloud/firebase.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

Firebase::Firebase(const QString &baseUrl, const QString &path, QObject *parent) : QObject(parent)
{
    host = baseUrl.trimmed();
    if (!host.endsWith(u'/'))
        host += u'/';
    host += path.trimmed();
    manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &Firebase::replyFinished);
}

QString Firebase::urlFor(const QString &query) const
{
    if (query.isEmpty())
        return host;
    return query.startsWith(u'?') ? host + query : host + u'?' + query;
}

// The address is taken as encoded text: percent escapes in the path stay
// as they are on the wire.
QUrl Firebase::addressFor(const QString &query) const
{
    return QUrl::fromEncoded(urlFor(query).toUtf8(), QUrl::TolerantMode);
}

void Firebase::watch(QNetworkReply *reply)
{
    if (timeout > 0) {
        // The reply is the timer's context: a reply that finished and was
        // released takes its pending time limit with it.
        QTimer::singleShot(timeout, reply, [reply] {
            if (reply->isRunning())
                reply->abort();
        });
    }
}

void Firebase::sendGet(const QString &query)
{
    watch(manager->get(QNetworkRequest(addressFor(query))));
}

void Firebase::sendWithBody(const QJsonDocument &document, const QString &verb, const QString &query, bool isJson)
{
    QNetworkRequest request(addressFor(query));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      isJson ? QByteArrayLiteral("application/json")
                             : QByteArrayLiteral("application/x-www-form-urlencoded"));
    watch(manager->sendCustomRequest(request, verb.toLatin1(), document.toJson(QJsonDocument::Compact)));
}

void Firebase::startListening(const QString &query)
{
    listenAt(addressFor(query));
}

void Firebase::listenAt(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("text/event-stream"));
    QNetworkReply *reply = manager->get(request);
    connect(reply, &QNetworkReply::readyRead, this, &Firebase::eventReadyRead);
    connect(reply, &QNetworkReply::finished, this, &Firebase::eventFinished);
}

void Firebase::replyFinished(QNetworkReply *reply)
{
    // An aborted reply is closed: it delivers an empty body.
    const QByteArray data = reply->isOpen() ? reply->readAll() : QByteArray();
    reply->deleteLater();
    emit eventResponseReady(data);
}

void Firebase::eventFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    reply->deleteLater();
    if (target.isValid())
        listenAt(reply->url().resolved(target));
}

void Firebase::eventReadyRead()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QByteArray line = reply->readLine().trimmed();
    if (line.isEmpty()) {
        reply->readAll();
        return;
    }
    const int colon = line.indexOf(':');
    const QByteArray event = colon > 0 ? line.mid(colon + 1).trimmed() : QByteArray();
    QByteArray rest = reply->readAll();
    if (event == "put") {
        const int zero = rest.indexOf('\0');
        if (zero >= 0)
            rest.truncate(zero);
        emit eventDataChanged(QString::fromUtf8(rest));
    }
}
