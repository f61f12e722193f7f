#pragma once

// Starting and stopping the project's local servers (tools/*.py) in tests:
// each prints "listening on http://127.0.0.1:<port>" once it accepts
// connections.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace LocalServer {

// Starts python3 with `arguments` and waits (generously: CI machines are
// loaded) for its first line; the port it listens on, or 0.
inline int start(QProcess &process, const QStringList &arguments)
{
    process.start(QStringLiteral("python3"), arguments);
    if (!process.waitForStarted(10000))
        return 0;
    QElapsedTimer clock;
    clock.start();
    while (!process.canReadLine() && clock.elapsed() < 30000)
        process.waitForReadyRead(500);
    const QString line = QString::fromUtf8(process.readLine()).trimmed();
    const QString prefix = QStringLiteral("listening on http://127.0.0.1:");
    return line.startsWith(prefix) ? qMax(0, line.mid(prefix.size()).toInt()) : 0;
}

inline void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace LocalServer
