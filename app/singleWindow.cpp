#include "app/singleWindow.h"

#include "app/launchFiles.h"
#include "app/windowLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

// At most this many other starts are listened to at once.
constexpr int MaxClients = 8;

const QByteArray Accepted = QByteArrayLiteral("OK\n");
const QByteArray Refused = QByteArrayLiteral("ERR\n");

// Whether the process at the other end of the socket runs as this user.
// On Windows the pipe itself admits this user only.
bool isSameUser(const QLocalSocket &socket)
{
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (getpeereid(int(socket.socketDescriptor()), &uid, &gid) != 0)
        return false;
    return uid == geteuid();
#else
    Q_UNUSED(socket)
    return true;
#endif
}

} // namespace

QString SingleWindow::serverName(const QString &storeFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(storeFolder).absoluteFilePath());
    const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
#ifdef Q_OS_UNIX
    // The runtime folder belongs to the user alone. Without one, or where its
    // path is too long for a socket's address, the temporary folder; the
    // name then carries the user, and the peer check keeps other users out.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = runtime + QStringLiteral("/fusora-") + hash;
    if (!runtime.isEmpty() && QFile::encodeName(name).size() < 100)
        return name;
    return QDir::tempPath() + QStringLiteral("/fusora-%1-%2").arg(geteuid()).arg(hash);
#else
    return QStringLiteral("fusora-") + hash;
#endif
}

SingleWindow::SingleWindow(const QString &storeFolder, QObject *parent)
    : QObject(parent), name(serverName(storeFolder))
{
#ifdef Q_OS_UNIX
    lockPath = name + QStringLiteral(".lock");
#else
    lockPath = QDir::tempPath() + u'/' + name + QStringLiteral(".lock");
#endif
    connect(&server, &QLocalServer::newConnection, this, &SingleWindow::accept);
}

SingleWindow::~SingleWindow()
{
    // The clients go before the counters their signals change.
    const QList<QLocalSocket *> sockets = server.findChildren<QLocalSocket *>();
    for (QLocalSocket *socket : sockets) {
        socket->disconnect(this);
        delete socket;
    }
    server.close();
}

SingleWindow::Start SingleWindow::start(const QList<QUrl> &files, int answerTime)
{
    // Two starts at the same moment: the first becomes the window and
    // listens before the second looks for it.
    QLockFile lock(lockPath);
    if (!lock.tryLock(answerTime + 5000))
        qCWarning(lcWindow) << "Another start holds" << lockPath << "- going on without it";

    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(5000)) {
        if (!isSameUser(socket)) {
            qCWarning(lcWindow) << "The socket" << name << "belongs to another user: not used";
            return Start::Window;
        }
        socket.write(LaunchFiles::handOverMessage(files));
        QByteArray reply;
        QElapsedTimer clock;
        clock.start();
        while (!reply.contains('\n') && clock.elapsed() < answerTime) {
            if (socket.bytesAvailable() == 0 && socket.state() != QLocalSocket::ConnectedState)
                break;
            socket.waitForReadyRead(int(qMax<qint64>(1, answerTime - clock.elapsed())));
            reply += socket.read(64);
        }
        if (reply == Accepted)
            return Start::HandedOver;
        if (reply == Refused) {
            qCWarning(lcWindow) << "The running window refused the files";
            return Start::Refused;
        }
        qCWarning(lcWindow) << "The running window did not answer; this start becomes the window";
    }
    listen();
    return Start::Window;
}

bool SingleWindow::listen()
{
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (server.listen(name))
        return true;
    // A socket left behind by a window that was killed.
    if (server.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        if (server.listen(name))
            return true;
    }
    qCWarning(lcWindow) << "Cannot listen for other starts at" << name << "-" << server.errorString();
    return false;
}

void SingleWindow::accept()
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        if (clients >= MaxClients || !isSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++clients;
        socket->setProperty("message", QByteArray());
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this] { --clients; });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // A client that never finishes its message is dropped.
        QTimer::singleShot(clientTime, socket, [socket] { socket->abort(); });
        readFrom(socket);
    }
}

void SingleWindow::readFrom(QLocalSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    QByteArray message = socket->property("message").toByteArray();
    message += socket->read(LaunchFiles::MaxHandOverSize + 1 - message.size());
    socket->setProperty("message", message);
    QList<QUrl> files;
    switch (LaunchFiles::readHandOverMessage(message, files)) {
    case LaunchFiles::HandOver::Incomplete:
        return;
    case LaunchFiles::HandOver::Refused:
        qCWarning(lcWindow) << "Refused a message on" << name;
        answer(socket, Refused);
        return;
    case LaunchFiles::HandOver::Whole:
        qCInfo(lcWindow) << "Another start handed over" << files.size() << "file(s)";
        answer(socket, Accepted);
        emit filesReceived(files);
        return;
    }
}

void SingleWindow::answer(QLocalSocket *socket, const QByteArray &line)
{
    socket->setProperty("answered", true);
    socket->write(line);
    socket->disconnectFromServer();
}
