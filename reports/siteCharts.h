#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QVector>

class QPainter;

// The figures of a construction site as charts, drawn with a painter on the
// site's page and in its report alike. The charts read a SiteFigures map.
namespace SiteCharts {

struct Style {
    QFont font;         // every label, with its pixel size set
    double line = 1;    // width of axes, frames and grid lines
    QString correctText; // the legend's names of the two kinds of weld
    QString failedText;
};

QColor correctColour();
QColor failedColour();

// Welds per day (or week, as "period" says): a bar per day from the first
// weld to the last, the correct welds below the failed ones; the count
// axis on the left, dates below, the legend above.
void drawBars(QPainter &painter, const QRectF &area, const QVariantMap &figures, const Style &style);

// Results by error code: a row per result with its label, a bar as long as
// its count and the count. codesHeight: the height the rows need.
double codesHeight(const QVariantMap &figures, const Style &style, const QPaintDevice *device);
void drawCodes(QPainter &painter, const QRectF &area, const QVariantMap &figures, const Style &style);

// Where the welds are, as a web map projects them (north up, distances
// true to scale near the site), fitted into the area: a dot of one size per
// weld, the failed welds on top, a legend with how many of each kind, a
// scale bar and the north.
struct Position {
    double latitude = 0;
    double longitude = 0;
    bool failed = false;
};
void drawPositions(QPainter &painter, const QRectF &area, const QVector<Position> &positions, const Style &style);

} // namespace SiteCharts
