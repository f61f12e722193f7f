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
    this->path = path.trimmed();
    host += this->path;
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
            if (reply->isRunning()) {
                reply->setProperty("timedOut", true);
                reply->abort();
            }
        });
    }
}

// The request line carries the URL's path with its unreserved characters
// decoded and its "." and ".." segments resolved; a path that does not come
// out as it was encoded would address another node than the one meant.
bool Firebase::sendsAsBuilt(const QUrl &address) const
{
    const QByteArray sent = address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveQuery
                                              | QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    return address.isValid() && sent.endsWith('/' + path.toUtf8());
}

void Firebase::failUnsent()
{
    // Delivered from the event loop like every other reply.
    QTimer::singleShot(0, this, [this] {
        last = Reply{Reply::NotSent, 0, 0};
        emit eventResponseFailed(QByteArray());
    });
}

void Firebase::sendGet(const QString &query)
{
    const QUrl address = addressFor(query);
    if (!sendsAsBuilt(address)) {
        failUnsent();
        return;
    }
    watch(manager->get(QNetworkRequest(address)));
}

void Firebase::sendWithBody(const QJsonDocument &document, const QString &verb, const QString &query, bool isJson)
{
    const QUrl address = addressFor(query);
    if (!sendsAsBuilt(address)) {
        failUnsent();
        return;
    }
    QNetworkRequest request(address);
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
    reply->deleteLater();
    // An aborted reply is closed: nothing of it is read.
    const QByteArray data = reply->isOpen() ? reply->readAll() : QByteArray();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // Qt gives an HTTP error status an error code of its own (from
    // ContentAccessDenied on); the codes below it and the protocol failures
    // mean that no whole answer arrived.
    const bool transportFailed = (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure;
    // Content-Length is the size of the body as sent; Qt drops the header
    // when it unpacks a compressed body.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool whole = status > 0 && !transportFailed && (!length.isValid() || length.toLongLong() == data.size());
    last = Reply{Reply::None, status, data.size()};
    if (whole && error == QNetworkReply::NoError && status >= 200 && status < 300) {
        emit eventResponseReady(data);
        return;
    }
    last.failure = reply->property("timedOut").toBool() ? Reply::TimedOut
            : whole                                     ? Reply::HttpStatus
            : status > 0                                ? Reply::Cut
                                                        : Reply::NoConnection;
    emit eventResponseFailed(whole ? data : QByteArray());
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
