#pragma once

#include <QString>
#include <QUrl>

// The map's tiles: which tile of a slippy map holds a position, and where
// that tile is fetched from.
namespace MapTiles {

struct Tile
{
    int zoom = 0;
    int x = 0;
    int y = 0;
};

// The tile at `zoom` that holds the position (decimal degrees; latitudes
// beyond the map's +-85.05 degrees fall on its edge row).
Tile tileAt(double latitude, double longitude, int zoom);

// The tile's address below a server of "<z>/<x>/<y>.png" tiles; without a
// configured server the standard OpenStreetMap tile server.
QUrl tileUrl(const QString &server, const Tile &tile);

} // namespace MapTiles
