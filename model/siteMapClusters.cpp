#include "model/siteMapClusters.h"

#include <QHash>
#include <QPointF>

#include <cmath>

namespace {

// Web Mercator, in pixels of a map of 256 << zoom pixels around the world.
QPointF mapPixel(double latitude, double longitude, int zoom)
{
    const double size = 256.0 * std::pow(2.0, zoom);
    const double lat = qBound(-85.05112878, latitude, 85.05112878) * M_PI / 180.0;
    const double x = (longitude + 180.0) / 360.0 * size;
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * size;
    return QPointF(x, y);
}

} // namespace

SiteMapClusters::SiteMapClusters(QObject *parent) : QAbstractListModel(parent) {}

int SiteMapClusters::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : groups().size();
}

QVariant SiteMapClusters::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= groups().size())
        return QVariant();
    const Cluster &c = groups().at(index.row());
    switch (role) {
    case LatitudeRole: return c.latitudeSum / c.welds;
    case LongitudeRole: return c.longitudeSum / c.welds;
    case WeldCountRole: return c.welds;
    case FailedCountRole: return c.failed;
    case RowRole: return c.welds == 1 ? c.row : -1;
    case BoundsRole: return box(c.north, c.south, c.east, c.west);
    default: return QVariant();
    }
}

QHash<int, QByteArray> SiteMapClusters::roleNames() const
{
    return {{LatitudeRole, "latitude"}, {LongitudeRole, "longitude"}, {WeldCountRole, "weldCount"},
            {FailedCountRole, "failedCount"}, {RowRole, "row"}, {BoundsRole, "bounds"}};
}

void SiteMapClusters::setZoomLevel(int level)
{
    if (level == zoom)
        return;
    zoom = level;
    emit zoomLevelChanged();
    regroup();
}

QVariantMap SiteMapClusters::box(double north, double south, double east, double west)
{
    return {{QStringLiteral("north"), north},
            {QStringLiteral("south"), south},
            {QStringLiteral("east"), east},
            {QStringLiteral("west"), west}};
}

QVariantMap SiteMapClusters::bounds() const
{
    if (points.isEmpty())
        return QVariantMap();
    double north = -90, south = 90, east = -180, west = 180;
    for (const Point &p : points) {
        north = qMax(north, p.latitude);
        south = qMin(south, p.latitude);
        east = qMax(east, p.longitude);
        west = qMin(west, p.longitude);
    }
    return box(north, south, east, west);
}

void SiteMapClusters::setPoints(const QVector<Point> &newPoints)
{
    points = newPoints;
    emit pointsChanged();
    regroup();
}

// The markers change: they are grouped again when they are next read, so
// that no work is done for a map that is not shown.
void SiteMapClusters::regroup()
{
    beginResetModel();
    grouped = false;
    endResetModel();
    emit countChanged();
}

// Each weld joins the first group whose first weld lies closer than
// CellSize pixels at the zoom level (a group is found through the squares of
// that size around the weld), else starts a group of its own there. A
// group is shown where its welds lie on average.
const QVector<SiteMapClusters::Cluster> &SiteMapClusters::groups() const
{
    if (grouped)
        return clusters;
    grouped = true;
    clusters.clear();
    QVector<QPointF> seeds;          // the first weld of each group, in pixels
    QHash<quint64, QVector<int>> groupsIn; // square -> groups whose first weld is in it
    const bool grouping = zoom <= LastGroupedZoom;
    const auto square = [](qint64 x, qint64 y) { return (quint64(quint32(x)) << 32) | quint32(y); };
    for (const Point &p : qAsConst(points)) {
        int at = -1;
        if (grouping) {
            const QPointF pixel = mapPixel(p.latitude, p.longitude, zoom);
            const qint64 cx = qint64(std::floor(pixel.x() / CellSize));
            const qint64 cy = qint64(std::floor(pixel.y() / CellSize));
            for (qint64 dx = -1; dx <= 1 && at < 0; ++dx) {
                for (qint64 dy = -1; dy <= 1 && at < 0; ++dy) {
                    for (const int group : groupsIn.value(square(cx + dx, cy + dy))) {
                        const QPointF d = seeds.at(group) - pixel;
                        if (d.x() * d.x() + d.y() * d.y() < CellSize * CellSize) {
                            at = group;
                            break;
                        }
                    }
                }
            }
            if (at < 0) {
                at = clusters.size();
                groupsIn[square(cx, cy)].append(at);
                seeds.append(pixel);
            }
        }
        if (at < 0 || at == clusters.size()) {
            at = clusters.size();
            clusters.append(Cluster());
        }
        Cluster &c = clusters[at];
        c.latitudeSum += p.latitude;
        c.longitudeSum += p.longitude;
        c.north = qMax(c.north, p.latitude);
        c.south = qMin(c.south, p.latitude);
        c.east = qMax(c.east, p.longitude);
        c.west = qMin(c.west, p.longitude);
        c.failed += p.failed ? 1 : 0;
        if (c.welds++ == 0)
            c.row = p.row;
    }
    return clusters;
}
