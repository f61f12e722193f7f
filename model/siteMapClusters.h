#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QVector>

// The markers of a site's map: the positioned welds, grouped where their
// markers would overlap at the map's zoom level. A group is drawn as one
// marker with its number of welds; a weld alone as its own marker.
class SiteMapClusters : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // The whole zoom level the markers are grouped for.
    Q_PROPERTY(int zoomLevel READ zoomLevel WRITE setZoomLevel NOTIFY zoomLevelChanged)
    // The welds with a position, and the box around them ("north", "south",
    // "east", "west" in degrees; empty without any).
    Q_PROPERTY(int positioned READ positioned NOTIFY pointsChanged)
    Q_PROPERTY(QVariantMap bounds READ bounds NOTIFY pointsChanged)

public:
    struct Point {
        double latitude = 0;
        double longitude = 0;
        bool failed = false;
        int row = -1; // of the weld list
    };

    enum Role {
        LatitudeRole = Qt::UserRole + 1,
        LongitudeRole,
        WeldCountRole,
        FailedCountRole,
        RowRole,    // the weld's row when the marker stands for one weld, else -1
        BoundsRole  // the box of its welds, as `bounds`
    };

    // Markers closer than this, in pixels of the map, are grouped.
    static constexpr double CellSize = 44;
    // From this zoom level on every weld has a marker of its own.
    static constexpr int LastGroupedZoom = 17;

    explicit SiteMapClusters(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int zoomLevel() const { return zoom; }
    void setZoomLevel(int level);
    int positioned() const { return points.size(); }
    QVariantMap bounds() const;

    void setPoints(const QVector<Point> &points);

signals:
    void countChanged();
    void zoomLevelChanged();
    void pointsChanged();

private:
    struct Cluster {
        double latitudeSum = 0, longitudeSum = 0;
        double north = -90, south = 90, east = -180, west = 180;
        int welds = 0;
        int failed = 0;
        int row = -1;
    };
    void regroup();
    const QVector<Cluster> &groups() const;
    static QVariantMap box(double north, double south, double east, double west);

    QVector<Point> points;
    mutable QVector<Cluster> clusters; // made by groups() when first read
    mutable bool grouped = false;
    int zoom = 14;
};
