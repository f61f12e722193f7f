#pragma once

// The local map tile server (tools/tile_server.py) as a test fixture: started
// on a free loopback port, its address for FUSORA_MAP_TILE_SERVER,
// and the requests it answered ("GET /z/x/y.png 200 <User-Agent>" lines).

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

class LocalTiles
{
public:
    ~LocalTiles() { stop(); }

    bool start()
    {
        process.start(QStringLiteral("python3"),
                      {QStringLiteral(FUSORA_SOURCE_DIR "/tools/tile_server.py"), QStringLiteral("--port"),
                       QStringLiteral("0")});
        if (!process.waitForStarted(10000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (!process.canReadLine() && clock.elapsed() < 30000)
            process.waitForReadyRead(500);
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        const QString prefix = QStringLiteral("listening on http://127.0.0.1:");
        if (!line.startsWith(prefix))
            return false;
        serverPort = line.mid(prefix.size()).toInt();
        return serverPort > 0;
    }

    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(15000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort); }

    QStringList requests()
    {
        log += QString::fromUtf8(process.readAllStandardError());
        return log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess process;
    int serverPort = 0;
    QString log;
};
