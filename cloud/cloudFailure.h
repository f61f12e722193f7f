#pragma once

#include "cloud/firebase.h"

#include <QByteArray>
#include <QString>

// Why a cloud exchange failed, beyond its status text. The window shows the
// status alone ("Connection error", "Invalid header data received"); the
// command line adds the cause after it and gives its parts to scripts.
namespace CloudExchange {

struct Failure
{
    enum Kind {
        None,         // no failure, or one its status text tells whole
        NoConnection, // the server could not be reached, or closed the connection unanswered
        TimedOut,     // no whole answer within the time limit
        Cut,          // the answer ended after `received` bytes of its body
        HttpStatus,   // the server refused: `httpStatus`, and its error code in `serverCode`
        NoNode,       // the cloud holds no data for this machine
        Unreadable,   // an answer that is not what the service answers
        OtherMachine, // the cloud's data under this machine's name are another machine's
        Offline,      // the network went away during the exchange
    };
    Kind kind = None;
    int httpStatus = 0;
    QString serverCode;  // the service's error code ("INVALID_PASSWORD", "Permission denied"), may be empty
    qint64 received = 0; // Cut
    int timeLimit = 0;   // TimedOut: seconds

    // The translated cause ("HTTP 401, Permission denied", "the answer was
    // cut after 512 bytes"); empty for None.
    QString cause() const;
    // The kind as scripts see it ("httpStatus", "noNode", ...); empty for None.
    QString name() const;
};

// The failure of a request, from its client's account of it and the body
// that came (an error answer names its code there).
Failure requestFailure(const Firebase::Reply &reply, const QByteArray &body, int timeLimitMs);

// The error code an answer carries: the "error" member's text (the
// database), or its "message" up to " : " (the sign-in service); empty when
// there is none.
QString serverCode(const QByteArray &body);

} // namespace CloudExchange
