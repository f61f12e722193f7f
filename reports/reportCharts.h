#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class QPagedPaintDevice;
class QPainter;

// The line charts of the reports: every channel a machine sent over the
// time of a weld (the pressure and the heating-plate temperature of a butt
// weld; the heating-wire temperature, voltage and current of a
// pre-insulated joint; the third channel of machines that send one).
//
// A chart series is a map: "arguments" (sample times 0, step, 2 step, ...),
// "values" (one number per sample), "min" (1.1 times the lowest value, or 0
// when none is below 0) and "max" (1.1 times the largest value, or 0 when
// none is above 0); both 0 for an empty series.
namespace ReportCharts {

enum SeriesMode {
    PressureMode = 0,      // "BZW": the first channel, the pressure
    SecondChannelMode = 1, // the second channel: plate temperature ("BZW"), current (the others)
    ThirdChannelMode = 2,  // the third channel ("meas3")
    FirstChannelMode = 3,  // the first channel: voltage on the electric machines
    TemperatureMode = 4    // "ZEVp"/"ZEVx": the wire temperature computed from voltage and current
};

// The series of a weld's samples (sample maps with "buttPressElectrU",
// "buttTempElectrI" and "meas3"). PressureMode needs type "BZW",
// TemperatureMode "ZEVp" or "ZEVx" (it reads the weld's "corResist" and
// "TWR"); the channel modes read any type's samples. An empty type, or any
// other combination, gives an empty series.
QVariantMap buildChartSeries(const QString &welderType, const QVariantMap &weld, const QVariantList &samples,
                             int mode, int step);

// The same with the samples taken from the weld's "Measurements".
QVariantMap buildChartSeries(const QString &welderType, const QVariantMap &weld, int mode, int step);

// The wire temperature of one sample: voltage u, current i, the weld's
// corrected resistance r0 and temperature coefficient alpha (1/MK).
double wireTemperature(double u, int i, double r0, double alpha);

// What a value axis spans from the bottom of the plot to its top, and the
// step between its labelled ticks.
struct Scale {
    double min = 0;
    double max = 0;
    double tick = 0;
    bool isValid() const { return max > min; }
};

// Draws the series as a path in the plot area whose bottom-left corner is
// (x0, y0), cw x ch, against the scale, clipped to the plot when a value
// lies outside it; lineStyle 0 solid, 1 dashed, 2 dotted. Nothing is drawn
// without samples, time step or valid scale.
void drawChartSeries(QPainter &painter, double x0, double y0, int step, const QVariantMap &series, double cw,
                     double ch, const Scale &scale, const QString &colour, int lineStyle, int penWidth);

// A value axis: its name and unit ("p [bar]"), its scale, and its side.
struct ValueAxis {
    QString label;
    Scale scale;
    bool right = false;
};

// Draws the time axis (its label, e.g. "t [s]", below the tick labels at
// its end) and the value axes with arrow heads and labels, and for each
// tick a grid line and its label (time ticks every timeTick seconds, sx
// pixels a second). A value axis whose scale reaches below 0 draws its
// zero line darker.
void drawChartAxes(QPagedPaintDevice &writer, QPainter &painter, double x0, double y0, double cw, double ch,
                   double timeTick, double sx, const QString &timeLabel, const QList<ValueAxis> &axes);

// The time step: 1, 2 or 5 times a power of ten, at most ten ticks over
// the range, never under a second; 0 for no range.
double timeTick(double range);

// The value step: 1, 2, 2.5 or 5 times a power of ten, as large as gives at
// most maxTicks ticks between min and max, but small enough for at least
// three labelled ticks; 0 for no valid range.
double valueTick(double min, double max, int maxTicks);

// One curve of a chart: its legend text (what it is, with its unit), pen
// and axis, and its series. A level is a set value (the same at every
// sample): it joins its axis' scale unless that would squeeze the measured
// curves into less than a fifth of the plot; then it is not drawn but
// named above the plot ("off scale: 250 bar", with `unit`).
struct Curve {
    QString name;
    QString colour;
    int lineStyle = 0;
    int penWidth = 15;
    bool right = false;
    bool level = false;
    QString unit;
    QVariantMap series;
};

// A chart: the plot area (bottom-left corner x0, y0; the right axis' tick
// labels take their room from cw), the time step, the axis labels (no
// right axis when its label is empty), the curves, and the message written
// in the middle of the plot: alone when no curve can be drawn ("No data
// available" when empty), else beside the curves (e.g. "Hand mode").
struct Chart {
    double x0 = 0;
    double y0 = 0;
    double cw = 0;
    double ch = 0;
    int step = 0;
    QString timeLabel;
    QString leftLabel;
    QString rightLabel;
    QList<Curve> curves;
    QString message;
    bool legendAlways = false; // name the curves even when none is drawn (an example chart)
    double frameLeft = -1;     // the left axis' labels reach no further left (none below 0): a
                               // plot whose labels need more room starts further right
    QString caption;           // named above the plot (what the curves add up to)
};

// The energy of samples of voltage ("buttPressElectrU") and current
// ("buttTempElectrI") `step` seconds apart: the sum of U·I·Δt, in joules.
double energy(const QVariantList &samples, int step);

// Draws the chart: curves, axes, ticks, the legend below the time axis
// (every curve's name after a piece of its line, as many lines as the
// names need), the notes of values off scale and the caption above the
// plot. The left axis' tick labels
// are measured: when they would reach left of frameLeft, the plot starts
// that much further right and is that much narrower. Returns the y below
// which the chart draws nothing.
double drawChart(QPagedPaintDevice &writer, QPainter &painter, const Chart &chart);

// The same y without drawing: it depends on the curves' names only, not on
// their values.
double chartBottom(const QPagedPaintDevice &writer, const QPainter &painter, const Chart &chart);

} // namespace ReportCharts
