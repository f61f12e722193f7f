#pragma once

// The local map tile server (tools/tile_server.py) as a test fixture: started
// on a free loopback port, its address for FUSORA_MAP_TILE_SERVER,
// and the requests it answered ("GET /z/x/y.png 200 <User-Agent>" lines).

#include "localServer.h"

#include <QProcess>
#include <QString>

class LocalTiles
{
public:
    ~LocalTiles() { stop(); }

    bool start()
    {
        serverPort = LocalServer::start(process, {QStringLiteral(FUSORA_SOURCE_DIR "/tools/tile_server.py"),
                                                  QStringLiteral("--port"), QStringLiteral("0")});
        return serverPort > 0;
    }

    void stop() { LocalServer::stop(process); }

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
