/*
 * Finds the slippy-map tile that holds a position, using the Web Mercator projection whose square
 * map ends near latitude 85.05, and builds the address that tile is fetched from.
 */
#include "model/mapTiles.h"

#include <QtMath>

#include <algorithm>

namespace MapTiles {

Tile tileAt(double latitude, double longitude, int zoom)
{
    // 2^zoom tiles per axis. At zoom 0 that is one tile, so `last` is 0 and x and y are both
    // clamped to 0.
    const double tiles = std::pow(2.0, zoom);
    const double limit = 85.0511287798;
    const double lat = qDegreesToRadians(std::max(-limit, std::min(limit, latitude)));
    const double lon = std::max(-180.0, std::min(180.0, longitude));
    const int last = int(tiles) - 1;
    Tile tile;
    tile.zoom = zoom;
    // Longitude 180 gives exactly `tiles` and is clamped to the last column.
    tile.x = std::max(0, std::min(last, int(std::floor((lon + 180.0) / 360.0 * tiles))));
    // The Mercator row. The equator lands halfway down, so at zoom 1 latitude 0 gives floor((1 -
    // 0) / 2 * 2) = row 1.
    tile.y = std::max(0, std::min(last, int(std::floor((1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI)
                                                       / 2.0 * tiles))));
    return tile;
}

QUrl tileUrl(const QString &server, const Tile &tile)
{
    // A trailing slash is added when missing, so that "<z>/<x>/<y>.png" joins onto the server
    // path.
    QString base = server.isEmpty() ? QStringLiteral("https://tile.openstreetmap.org/") : server;
    if (!base.endsWith(u'/'))
        base += u'/';
    return QUrl(base + QStringLiteral("%1/%2/%3.png").arg(tile.zoom).arg(tile.x).arg(tile.y));
}

} // namespace MapTiles
