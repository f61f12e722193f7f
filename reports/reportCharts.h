#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QPagedPaintDevice;
class QPainter;

// The line charts of the reports: the pressure of a butt weld and the
// heating-wire temperature of a pre-insulated joint over time.
//
// A chart series is a map: "arguments" (sample times 0, step, 2 step, ...),
// "values" (one number per sample), "min" (always 0) and "max" (1.1 times
// the largest value, never below 0; 0 for an empty series).
namespace ReportCharts {

enum SeriesMode { PressureMode = 0, TemperatureMode = 4 };
enum ValueRule { PressureRule, TemperatureRule };

struct Ticks {
    double time = 0;
    double value = 0;
};

// The series of a weld's samples (sample maps with "buttPressElectrU" and
// "buttTempElectrI"). Type "BZW" with PressureMode gives the pressure,
// "ZEVp"/"ZEVx" with TemperatureMode the wire temperature computed from
// voltage, current, the weld's "corResist" and "TWR"; any other
// combination gives an empty series.
QVariantMap buildChartSeries(const QString &welderType, const QVariantMap &weld, const QVariantList &samples,
                             int mode, int step);

// The same with the samples taken from the weld's "Measurements".
QVariantMap buildChartSeries(const QString &welderType, const QVariantMap &weld, int mode, int step);

// The wire temperature of one sample: voltage u, current i, the weld's
// corrected resistance r0 and temperature coefficient alpha (1/MK).
double wireTemperature(double u, int i, double r0, double alpha);

// Draws the series as a path from the origin (x0, y0), the bottom-left
// corner of a plot area cw x ch, clipped to that area; lineStyle 0 solid,
// 1 dashed. When there is no curve to draw (no samples, a time step of 0 or
// no value above 0) it writes emptyText (or "No data available") in the
// middle instead.
void drawChartSeries(QPainter &painter, double x0, double y0, int step, const QVariantMap &series, double cw,
                     double ch, const QString &colour, int lineStyle, int penWidth,
                     const QString &emptyText = QString());

// Draws both axes with arrow heads and labels, and for each tick a grid
// line and its label. sx and sy are pixels per time and per value unit.
void drawChartAxes(QPagedPaintDevice &writer, QPainter &painter, double x0, double y0, double cw, double ch,
                   double timeTick, double valueTick, const QString &timeLabel, const QString &timeUnit,
                   const QString &valueLabel, const QString &valueUnit, double sx, double sy);

// Names the curves of a chart above its plot area, right-aligned, each
// after a short piece of its line.
struct LegendEntry {
    QString text;
    QString colour;
    int lineStyle = 0;
    int penWidth = 15;
};
void drawChartLegend(QPagedPaintDevice &writer, QPainter &painter, double x0, double y0, double cw, double ch,
                     const QList<LegendEntry> &entries);

// Tick steps for a time range and a value maximum: 1, 2 or 5 times a power
// of ten, at most ten over the range and valueTicks up to the maximum.
Ticks chartTicks(double range, double max, ValueRule rule, int valueTicks = 5);

} // namespace ReportCharts
