#pragma once

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QUrl>

class QLocalSocket;

// One window per store. The window listens on a local socket named after
// the user and the store folder; a later start of the program on the same
// store hands its files to that window (app/launchFiles: the hand-over
// message) and ends, and the window imports them as its own. A start that
// finds no window answering becomes the window, also where a killed window
// left its socket behind. Only processes of the same user are listened to,
// and only they are handed files.
class SingleWindow : public QObject
{
    Q_OBJECT

public:
    // The socket's name for a store folder: a path in the user's runtime
    // folder (on Windows, a pipe name).
    static QString serverName(const QString &storeFolder);

    explicit SingleWindow(const QString &storeFolder, QObject *parent = nullptr);
    ~SingleWindow() override;

    enum class Start {
        Window,     // no window answered: this process is the window
        HandedOver, // the running window took the files
        Refused     // the running window answered, but refused the files
    };
    // Hands `files` to the window running on the store; without one, listens
    // as that window. `answerTime`: how long a window that accepted the
    // connection may take to answer (it may be busy with an import).
    Start start(const QList<QUrl> &files, int answerTime = 15000);

    // Listens as the window, replacing a socket that nobody answers on; false
    // when that failed (the program then runs without).
    bool listen();

    // How long a client may take to send its whole message.
    void setClientTime(int milliseconds) { clientTime = milliseconds; }

signals:
    // Files handed over by another start (possibly none: it only wants the
    // window in front).
    void filesReceived(QList<QUrl> files);

private:
    void accept();
    void readFrom(QLocalSocket *socket);
    void answer(QLocalSocket *socket, const QByteArray &line);

    QString name;
    QString lockPath;
    QLocalServer server;
    int clientTime = 5000;
    int clients = 0;
};
