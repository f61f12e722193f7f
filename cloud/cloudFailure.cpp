/*
 * Turns a cloud request's outcome into a Failure and gives each Failure its translated cause for
 * people and a fixed kind name for scripts. requestFailure maps the client's reply to a kind and
 * fills that kind's detail field. serverCode pulls the error code out of an error body.
 */
#include "cloud/cloudFailure.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace CloudExchange {

QString Failure::cause() const
{
    switch (kind) {
    case None:
        return QString();
    case NoConnection:
        return QCoreApplication::translate("CloudExchange", "the server could not be reached or did not answer");
    case TimedOut:
        // The limit is already whole seconds, rounded up in requestFailure.
        return QCoreApplication::translate("CloudExchange", "no answer within %1 s").arg(timeLimit);
    case Cut:
        return QCoreApplication::translate("CloudExchange", "the answer was cut after %1 bytes").arg(received);
    case HttpStatus:
        // Without a code from the body, only the status number is shown.
        return serverCode.isEmpty() ? QStringLiteral("HTTP %1").arg(httpStatus)
                                    : QStringLiteral("HTTP %1, %2").arg(httpStatus).arg(serverCode);
    case NoNode:
        return QCoreApplication::translate("CloudExchange", "the cloud holds no data for this machine");
    case Unreadable:
        return QCoreApplication::translate("CloudExchange", "the answer is not one the cloud service gives");
    case OtherMachine:
        return QCoreApplication::translate("CloudExchange", "the cloud holds another machine's data under this name");
    case Offline:
        return QCoreApplication::translate("CloudExchange", "the network went offline");
    }
    // Reached only for a kind value outside the enum.
    return QString();
}

QString Failure::name() const
{
    // These names are not translated, so scripts can match them whatever the display language.
    switch (kind) {
    case None:
        return QString();
    case NoConnection:
        return QStringLiteral("noConnection");
    case TimedOut:
        return QStringLiteral("timedOut");
    case Cut:
        return QStringLiteral("cut");
    case HttpStatus:
        return QStringLiteral("httpStatus");
    case NoNode:
        return QStringLiteral("noNode");
    case Unreadable:
        return QStringLiteral("unreadable");
    case OtherMachine:
        return QStringLiteral("otherMachine");
    case Offline:
        return QStringLiteral("offline");
    }
    return QString();
}

QString serverCode(const QByteArray &body)
{
    // A body that is not a JSON object gives an empty code. The database's "error" is a string,
    // while the sign-in service's is an object whose "message" is cut before " : ".
    const QJsonValue error = QJsonDocument::fromJson(body).object().value(QLatin1String("error"));
    QString code = error.isString()
            ? error.toString()
            : error.toObject().value(QLatin1String("message")).toString().section(QLatin1String(" : "), 0, 0);
    // Shown on a terminal: no control characters, and not a page of text.
    for (QChar &c : code) {
        if (!c.isPrint())
            c = u'?';
    }
    // Trimmed before the cut, so the 200 characters are all content.
    return code.trimmed().left(200);
}

Failure requestFailure(const Firebase::Reply &reply, const QByteArray &body, int timeLimitMs)
{
    Failure failure;
    // This sets only the kinds the client reports; the others are never set here.
    switch (reply.failure) {
    case Firebase::Reply::None:
        break;
    case Firebase::Reply::NotSent:
    case Firebase::Reply::NoConnection:
        failure.kind = Failure::NoConnection;
        break;
    case Firebase::Reply::TimedOut:
        failure.kind = Failure::TimedOut;
        // Rounds up to whole seconds: 1500 ms gives 2 s, 30000 ms gives 30 s.
        failure.timeLimit = (timeLimitMs + 999) / 1000;
        break;
    case Firebase::Reply::Cut:
        failure.kind = Failure::Cut;
        failure.received = reply.received;
        break;
    case Firebase::Reply::HttpStatus:
        failure.kind = Failure::HttpStatus;
        failure.httpStatus = reply.status;
        // The body is read only when the server refused with a status.
        failure.serverCode = serverCode(body);
        break;
    }
    return failure;
}

} // namespace CloudExchange
