/*
 * Builds the time charts of a weld report and draws them on a paged device. buildChartSeries turns
 * a weld's measurement samples into a series map: the arguments (each sample's time), the values,
 * and a min and max. drawChart takes a Chart of such curves. It derives a left and a right scale
 * from the measured curves, and a constant level joins a scale unless it is too far off. It then
 * narrows the plot to make room for the tick labels, draws each curve through drawChartSeries and
 * the axes through drawChartAxes, and adds the notes, the caption and the legend. chartBottom
 * repeats the legend layout with the same font, a hundredth of the page height, so a caller can
 * know where the chart ends before drawing it.
 */
#include "reports/reportCharts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include "reports/reportFrame.h"

#include <cmath>

namespace ReportCharts {

namespace {

// The keys of the series map that buildChartSeries writes and that drawChartSeries, drawable,
// axisValues and isOffScale read.
const QString ArgumentsKey = QStringLiteral("arguments");
const QString ValuesKey = QStringLiteral("values");
const QString MinKey = QStringLiteral("min");
const QString MaxKey = QStringLiteral("max");

// Record values are text; what is not a finite number reads as 0.
double number(const QVariant &value)
{
    // The text is trimmed before parsing, so " 12.5 " gives 12.5; text that does not parse, or
    // parses to a non-finite number, gives 0.
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// The same rule for whole numbers: "1.5" fails toInt and reads as 0.
int wholeNumber(const QVariant &value)
{
    bool ok = false;
    const int i = value.toString().trimmed().toInt(&ok);
    return ok ? i : 0;
}

double finiteOrZero(double d)
{
    return std::isfinite(d) ? d : 0.0;
}

// The smallest step of 1, 2 or 5 times a power of ten that is at least
// `raw`; 0 when there is nothing to divide.
double niceStep(double raw)
{
    if (!std::isfinite(raw) || raw <= 0)
        return 0;
    // The power of ten at or below raw. For raw 0.03 the power is 0.01; 1 and 2 times it fall
    // short, so 0.05 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        // The tolerance keeps 20 from becoming 50 when 200 / 10 is a hair above 20.
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    }
    return 10 * power;
}

// No chart draws more grid lines than this, whatever the scales it is given.
const int MaxTicks = 1000;

// Whole ticks along a length: a tick that lands on the end of the axis (200
// s in steps of 20 s) counts, also when the division comes out a hair short
// of the whole number.
int tickCount(double length, double spacing)
{
    if (!std::isfinite(spacing) || spacing <= 0 || !std::isfinite(length) || length <= 0)
        return 0;
    const double ticks = length / spacing;
    // For length 200 and spacing 20 this gives 10. A quotient of 9.9999999999 still floors to 10
    // thanks to the tolerance, and the result never exceeds MaxTicks.
    return int(qMin<double>(std::floor(ticks + 1e-9 * qMax(1.0, ticks)), MaxTicks));
}

QPoint at(double x, double y)
{
    // Truncates toward zero rather than rounding, so 12.9 becomes 12.
    return QPoint(int(x), int(y));
}

} // namespace

// The wire's temperature from how far its resistance r has moved from r0, plus 20. With no
// current, r is r0 and the result is exactly 20. Otherwise r is u / i * 1000. Example: r0 1000 and
// alpha 4000 give a denominator of 0.004; r 1100 gives (100 / 1000) / 0.004 = 25, so the result is
// 45.
double wireTemperature(double u, int i, double r0, double alpha)
{
    double r;
    if (i == 0)
        r = r0;
    else if (u == 0)
        r = i;
    else
        r = u / i * 1000;
    // A missing corResist or TWR reads as 0 through number(), which makes this 0. The curve then
    // stays flat at 0 instead of becoming infinite.
    const double denominator = (r0 / 1000) * alpha / 1000000;
    if (denominator == 0 || !std::isfinite(denominator))
        return 0;
    return finiteOrZero(((r - r0) / 1000) / denominator + 20);
}

QVariantMap buildChartSeries(const QString &welderType, const QVariantMap &weld, const QVariantList &samples,
                             int mode, int step)
{
    static const QString channelKeys[] = {QStringLiteral("buttPressElectrU"), QStringLiteral("buttTempElectrI"),
                                          QStringLiteral("meas3")};
    QVariantList arguments, values;
    double min = 0;
    double max = 0;
    // Temperature is offered only for the two pre-insulated types, and pressure only for BZW,
    // where it is the first channel.
    const bool preInsulated = welderType == QLatin1String("ZEVp") || welderType == QLatin1String("ZEVx");
    const bool pressure = welderType == QLatin1String("BZW") && mode == PressureMode;
    const bool temperature = preInsulated && mode == TemperatureMode;
    int channel = -1;
    if (pressure || mode == FirstChannelMode)
        channel = 0;
    else if (mode == SecondChannelMode)
        channel = 1;
    else if (mode == ThirdChannelMode)
        channel = 2;
    // When no mode matches the type, the series keeps empty lists and a min and max of 0.
    if (!welderType.isEmpty() && (temperature || (channel >= 0 && mode != PressureMode) || pressure)) {
        const double r0 = number(weld.value(QStringLiteral("corResist")));
        const double alpha = number(weld.value(QStringLiteral("TWR")));
        arguments.reserve(samples.size());
        values.reserve(samples.size());
        for (int i = 0; i < samples.size(); ++i) {
            const QVariantMap sample = samples.at(i).toMap();
            const double value =
                temperature ? wireTemperature(number(sample.value(channelKeys[0])),
                                              wholeNumber(sample.value(channelKeys[1])), r0, alpha)
                            : number(sample.value(channelKeys[channel]));
            // A sample's time is its index times step, computed in 64 bits and then cut to int.
            arguments.append(int(qint64(i) * step));
            values.append(value);
            // min and max start at 0, so the range always includes 0. Values from 5 to 8 give min
            // 0 and max 8 × 1.1 = 8.8.
            min = qMin(min, value);
            max = qMax(max, value);
        }
    }
    // Both bounds are scaled by 1.1, so a negative min moves further down and a positive max
    // further up.
    return {{ArgumentsKey, arguments}, {ValuesKey, values}, {MinKey, min * 1.1}, {MaxKey, max * 1.1}};
}

QVariantMap buildChartSeries(const QString &welderType, const QVariantMap &weld, int mode, int step)
{
    return buildChartSeries(welderType, weld, weld.value(QStringLiteral("Measurements")).toList(), mode, step);
}

void drawChartSeries(QPainter &painter, double x0, double y0, int step, const QVariantMap &series, double cw,
                     double ch, const Scale &scale, const QString &colour, int lineStyle, int penWidth)
{
    const QVariantList arguments = series.value(ArgumentsKey).toList();
    // The series spans one step per sample, so sample i lands at cw × i / n. The last sample is
    // therefore a step short of the right edge.
    const double span = double(step) * arguments.size();
    if (arguments.isEmpty() || span <= 0 || !scale.isValid() || !std::isfinite(scale.max - scale.min))
        return;
    const QVariantList values = series.value(ValuesKey).toList();
    const double kx = cw / span;
    const double ky = ch / (scale.max - scale.min);
    // The path starts at x0 on the 0 level, clamped into the scale. For a scale of -5..10 that is
    // the zero line; for 2..10 it is the bottom.
    QPainterPath path(QPointF(x0, y0 - (qBound(scale.min, 0.0, scale.max) - scale.min) * ky));
    bool outside = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const double x = arguments.at(i).toDouble() * kx + x0;
        const double value = finiteOrZero(values.value(i).toDouble());
        outside |= value < scale.min || value > scale.max;
        path.lineTo(x, y0 - (value - scale.min) * ky);
    }
    QPen pen{QColor(colour)};
    pen.setWidth(penWidth);
    // lineStyle 1 is dashed and 2 is dotted; any other value draws a solid line.
    pen.setStyle(lineStyle == 1 ? Qt::DashLine : lineStyle == 2 ? Qt::DotLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A value outside the scale stays inside the plot.
    if (outside) {
        painter.save();
        painter.setClipRect(QRectF(x0, y0 - ch, cw, ch));
        painter.drawPath(path);
        painter.restore();
    } else {
        painter.drawPath(path);
    }
    // The painter is left with a 1-wide black pen for the caller's next text.
    painter.setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine));
}

namespace {

// The labelled ticks of a scale: the multiples of its tick inside it but
// its bottom, which is the corner of the axes (0 of a scale from 0, or a
// label that would sit on the time axis).
QList<double> valueTicks(const Scale &scale)
{
    QList<double> ticks;
    if (!(scale.tick > 0) || !scale.isValid() || !std::isfinite(scale.max - scale.min))
        return ticks;
    // Example: min 0, max 11 and tick 2 give first = 1 and last = 5, so the ticks are 2, 4, 6, 8
    // and 10. With min -3 the first tick is floor(-1.5) + 1 = -1, so -2 and 0 are included.
    const double eps = 1e-9 * qMax(1.0, (scale.max - scale.min) / scale.tick);
    const double first = std::floor(scale.min / scale.tick + eps) + 1;
    const double last = std::floor(scale.max / scale.tick + eps);
    for (double k = first; k <= last && ticks.size() < MaxTicks; ++k)
        ticks.append(k * scale.tick);
    return ticks;
}

QString tickText(double value)
{
    // Rounding residue such as 1e-17 prints as 0. Values keep six significant digits.
    return QString::number(std::abs(value) < 1e-12 ? 0.0 : value, 'g', 6);
}

} // namespace

void drawChartAxes(QPagedPaintDevice &writer, QPainter &painter, double x0, double y0, double cw, double ch,
                   double timeTick, double sx, const QString &timeLabel, const QList<ValueAxis> &axes)
{
    const QPen axisPen(QBrush(Qt::black), 15.0);
    const QPen labelPen(QBrush(Qt::black), 1.0);
    const QPen gridPen(QBrush(QColor(QStringLiteral("gray"))), 0.1);
    const QPen zeroPen(QBrush(QColor(QStringLiteral("gray"))), 6.0);
    const QFont previous = painter.font();
    QFont font = previous;
    // The font is a hundredth of the page height in pixels, at least 1. chartFont uses the same
    // rule, so chartBottom measures with the same font.
    font.setPixelSize(qMax(1, writer.height() / 100));
    painter.setFont(font);
    const QFontMetrics fm = painter.fontMetrics();
    const int lh = fm.height();
    const double halfDigit = fm.horizontalAdvance(QLatin1Char('0')) * 0.5;
    // The value axes rise 150 device units above the plot so their arrowheads and labels clear it.
    const double top = y0 - ch - 150;

    // Value axes, upward; each label beside its arrow, above the plot.
    for (const ValueAxis &axis : axes) {
        const double x = axis.right ? x0 + cw : x0;
        painter.setPen(axisPen);
        painter.drawLine(at(x, y0), at(x, top));
        painter.drawLine(at(x, top), at(x - 30, top + 70));
        painter.drawLine(at(x, top), at(x + 30, top + 70));
        painter.setPen(labelPen);
        // A right axis's label ends 80 units left of the axis; a left axis's label starts 80 units
        // to its right.
        const double labelX = axis.right ? x - 80 - fm.horizontalAdvance(axis.label) : x + 80;
        ReportFrame::drawText(painter, at(labelX, top + lh * 0.5), axis.label);

        const Scale &scale = axis.scale;
        // An invalid scale yields no ticks from valueTicks, so sy is never used at 0.
        const double sy = scale.isValid() ? ch / (scale.max - scale.min) : 0;
        for (double value : valueTicks(scale)) {
            const double y = y0 - (value - scale.min) * sy;
            const QString label = tickText(value);
            painter.setPen(labelPen);
            const double lx = axis.right ? x + halfDigit : x - halfDigit - fm.horizontalAdvance(label);
            ReportFrame::drawText(painter, at(lx, y + lh / 4.0), label);
            // The grid belongs to the left axis; the right one only marks its ticks.
            painter.setPen(value == 0 ? zeroPen : gridPen);
            // The zero line runs across the whole plot from either axis, with the thicker pen.
            if (!axis.right || value == 0)
                painter.drawLine(at(x0, y), at(x0 + cw, y));
            else
                painter.drawLine(at(x - 60, y), at(x, y));
        }
    }

    // Time axis, to the right, its label ending at the arrow below the tick labels.
    const double xr = x0 + cw + 150;
    painter.setPen(axisPen);
    painter.drawLine(at(x0, y0), at(xr, y0));
    painter.drawLine(at(xr, y0), at(xr - 70, y0 + 30));
    painter.drawLine(at(xr, y0), at(xr - 70, y0 - 30));
    painter.setPen(labelPen);
    ReportFrame::drawText(painter, at(xr - fm.horizontalAdvance(timeLabel), y0 + 2 * lh), timeLabel);

    // Tick spacing in device units is timeTick × sx. Example: cw 2000 over 200 s gives sx 10; a
    // tick of 20 s is 200 units apart, so there are 10 ticks labelled 20 to 200. A tick of 0 draws
    // none.
    const int nx = tickCount(cw, finiteOrZero(timeTick * sx));
    for (int k = 1; k <= nx; ++k) {
        const double x = x0 + k * timeTick * sx;
        // Each label is k × timeTick rather than a running sum, so no rounding error accumulates
        // along the axis.
        const QString label = QString::number(k * timeTick, 'g', 6);
        painter.setPen(labelPen);
        ReportFrame::drawText(painter, at(x - fm.horizontalAdvance(label) / 2.0, y0 + lh), label);
        painter.setPen(gridPen);
        painter.drawLine(at(x, y0), at(x, y0 - ch));
    }

    // The caller's font comes back; the pen stays the 1-wide black label pen.
    painter.setFont(previous);
    painter.setPen(labelPen);
}

double energy(const QVariantList &samples, int step)
{
    double sum = 0;
    for (const QVariant &s : samples) {
        const QVariantMap sample = s.toMap();
        sum += number(sample.value(QStringLiteral("buttPressElectrU")))
               * number(sample.value(QStringLiteral("buttTempElectrI")));
    }
    return finiteOrZero(sum * step);
}

double timeTick(double range)
{
    // Aims at about ten ticks, never finer than a second. A range of 200 gives niceStep(20) = 20;
    // a range of 5 gives 0.5, raised to 1.
    return range > 0 && std::isfinite(range) ? qMax(1.0, niceStep(range / 10)) : 0.0; // whole seconds
}

// Example: min 0, max 11 and maxTicks 10 give raw 1.1 and power 1. The inner loop accepts 10, 5,
// 2.5 and 2, then stops at 1, which is below 1.1, so the tick starts at 2.
double valueTick(double min, double max, int maxTicks)
{
    const double span = max - min;
    if (!(span > 0) || !std::isfinite(span))
        return 0;
    // The steps a reader counts in, from the largest that keeps to maxTicks
    // down until three ticks are labelled.
    const double raw = span / qMax(1, maxTicks);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double multiples[] = {10, 5, 2.5, 2, 1};
    double tick = 0;
    for (double p = power; tick == 0; p /= 10) {
        for (double m : multiples) {
            const double candidate = m * p;
            if (candidate < raw * (1 - 1e-9))
                break;
            tick = candidate;
        }
    }
    // Example: 0..1.1 with maxTicks 3 starts at 0.5, which labels only 0.5 and 1. The next step is
    // 0.25, which labels four ticks, so 0.25 is kept. The guard caps this at 60 refinements.
    for (int guard = 0; guard < 60; ++guard) {
        if (valueTicks({min, max, tick}).size() >= 3)
            break;
        // The next smaller step: 5 -> 2.5 -> 2 -> 1 -> 0.5 ...
        const double p = std::pow(10.0, std::floor(std::log10(tick) + 1e-9));
        const double m = tick / p;
        tick = m > 5.01 ? 5 * p : m > 2.51 ? 2.5 * p : m > 2.01 ? 2 * p : m > 1.01 ? p : 0.5 * p;
    }
    return tick;
}

namespace {

// The values of the curves on one side: measured curves set the scale;
// a level joins it unless it would squeeze them below a fifth of the plot.
struct AxisValues {
    // lo and hi start at 0, so every scale includes 0.
    double lo = 0;
    double hi = 0;
    // Set once any curve, measured or level, has set the scale; scaleOf returns an empty Scale
    // without it.
    bool any = false;
    QList<QPair<int, QString>> offScale; // the curve, and its note
};

// Only a positive step and a series with at least one argument can be drawn.
bool drawable(const Curve &curve, int step)
{
    return step > 0 && !curve.series.value(ArgumentsKey).toList().isEmpty();
}

AxisValues axisValues(const QList<Curve> &curves, bool right, int step)
{
    AxisValues a;
    for (const Curve &c : curves) {
        // The first pass takes only the measured curves. Levels wait until the measured range is
        // known.
        if (c.right != right || c.level || !drawable(c, step))
            continue;
        for (const QVariant &v : c.series.value(ValuesKey).toList()) {
            const double d = finiteOrZero(v.toDouble());
            a.lo = qMin(a.lo, d);
            a.hi = qMax(a.hi, d);
        }
        a.any = true;
    }
    const double measured = a.hi - a.lo;
    for (int i = 0; i < curves.size(); ++i) {
        const Curve &c = curves.at(i);
        if (c.right != right || !c.level || !drawable(c, step))
            continue;
        // A level's value is the first value of its series.
        const double v = finiteOrZero(c.series.value(ValuesKey).toList().value(0).toDouble());
        const double span = qMax(a.hi, v) - qMin(a.lo, v);
        // Example: measured values from 0 to 10 with a level at 60 span 60 > 50, so the level is
        // only noted. With no measured spread, every level joins the scale.
        if (measured > 0 && span > 5 * measured) {
            a.offScale.append({i, QCoreApplication::translate("MainContent", "off scale: %1")
                                      .arg(tickText(v) + QLatin1Char(' ') + c.unit)});
            continue;
        }
        a.lo = qMin(a.lo, v);
        a.hi = qMax(a.hi, v);
        a.any = true;
    }
    return a;
}

bool isOffScale(const Curve &curve, const AxisValues &axis)
{
    if (!curve.level)
        return false;
    const double v = finiteOrZero(curve.series.value(ValuesKey).toList().value(0).toDouble());
    return v < axis.lo || v > axis.hi;
}

Scale scaleOf(const AxisValues &a, double ch, int lh)
{
    if (!a.any)
        return Scale();
    // Example of the tick count: ch 1000 and lh 40 allow up to 20 ticks, and never fewer than 3
    // are allowed.
    Scale scale{a.lo * 1.1, a.hi * 1.1, 0};
    if (!scale.isValid()) // every value 0: a flat line at the bottom
        scale.max = 1;
    scale.tick = valueTick(scale.min, scale.max, qMax(3, int(ch / (1.2 * lh))));
    return scale;
}

struct LegendItem {
    int curve;
    double x;
    int line;
};

// The legend below the time axis: its first line beside the time label,
// then as many more as the names need.
QList<LegendItem> layOutLegend(const QFontMetrics &fm, const Chart &chart, double right)
{
    QList<LegendItem> items;
    // Each legend item is a line sample three digits wide, a space and the curve's name, followed
    // by a gap two digits wide.
    const double sample = 3.0 * fm.horizontalAdvance(QLatin1Char('0'));
    const double gap = 2.0 * fm.horizontalAdvance(QLatin1Char('0'));
    const double xr = chart.x0 + chart.cw + 150;
    // The first line must end before the time label at the arrow. Later lines run up to `right`.
    double end = xr - fm.horizontalAdvance(chart.timeLabel) - gap;
    double x = chart.x0;
    int line = 0;
    for (int i = 0; i < chart.curves.size(); ++i) {
        const double w = sample + fm.horizontalAdvance(QLatin1Char(' ')) + fm.horizontalAdvance(chart.curves.at(i).name);
        // The `x > chart.x0` test puts an item too wide for any line on a line of its own, instead
        // of moving it down again.
        if (x > chart.x0 && x + w > end) {
            ++line;
            x = chart.x0;
            end = right;
        }
        items.append({i, x, line});
        x += w + gap;
    }
    return items;
}

QFont chartFont(const QPagedPaintDevice &writer, const QPainter &painter)
{
    QFont font = painter.font();
    font.setPixelSize(qMax(1, writer.height() / 100));
    return font;
}

} // namespace

double chartBottom(const QPagedPaintDevice &writer, const QPainter &painter, const Chart &chart)
{
    const QFontMetrics fm(chartFont(writer, painter), painter.device());
    const QList<LegendItem> items = layOutLegend(fm, chart, chart.x0 + chart.cw + 150);
    const int lines = items.isEmpty() ? 1 : items.last().line + 1;
    // Time tick labels sit at y0 + lh and legend line k at y0 + (2 + k) × lh. For one legend line,
    // this is y0 + 2 lh plus the font's descent.
    return chart.y0 + (1 + lines) * fm.height() + fm.descent();
}

double drawChart(QPagedPaintDevice &writer, QPainter &painter, const Chart &chart)
{
    const QFont previous = painter.font();
    const QFont font = chartFont(writer, painter);
    const QFontMetrics fm(font, painter.device());
    const int lh = fm.height();
    const bool twoAxes = !chart.rightLabel.isEmpty();

    bool anyCurve = false;
    for (const Curve &c : chart.curves)
        anyCurve |= drawable(c, chart.step);
    const AxisValues left = axisValues(chart.curves, false, chart.step);
    const AxisValues right = axisValues(chart.curves, true, chart.step);
    const Scale leftScale = scaleOf(left, chart.ch, lh);
    const Scale rightScale = scaleOf(right, chart.ch, lh);

    // The right axis' tick labels stand inside the chart's width; the left
    // one's inside its frame, the plot moving right for wide ones.
    double cw = chart.cw;
    if (twoAxes) {
        // Right tick labels are at least two digits wide and sit in a digit's margin. The plot
        // shrinks so they stay within chart.cw.
        double widest = fm.horizontalAdvance(QStringLiteral("00"));
        for (double v : valueTicks(rightScale))
            widest = qMax<double>(widest, fm.horizontalAdvance(tickText(v)));
        cw -= widest + fm.horizontalAdvance(QLatin1Char('0'));
    }
    double x0 = chart.x0;
    if (chart.frameLeft >= 0) {
        double widest = 0;
        for (double v : valueTicks(leftScale))
            widest = qMax<double>(widest, fm.horizontalAdvance(tickText(v)));
        // A non-negative frameLeft moves the plot right so its left tick labels start at the
        // frame. The shift applies only when it is positive and smaller than the width left.
        const double shift = chart.frameLeft + widest + fm.horizontalAdvance(QLatin1Char('0')) * 0.5 - x0;
        if (shift > 0 && shift < cw) {
            x0 += shift;
            cw -= shift;
        }
    }

    // The longest drawn curve sets the time range. Off-scale levels do not count.
    int samples = 0;
    for (const Curve &c : chart.curves) {
        if (!drawable(c, chart.step) || isOffScale(c, c.right ? right : left))
            continue;
        samples = qMax(samples, c.series.value(ArgumentsKey).toList().size());
        drawChartSeries(painter, x0, chart.y0, chart.step, c.series, cw, chart.ch,
                        c.right ? rightScale : leftScale, c.colour, c.lineStyle, c.penWidth);
    }

    QList<ValueAxis> axes{{chart.leftLabel, leftScale, false}};
    if (twoAxes)
        axes.append({chart.rightLabel, rightScale, true});
    const double range = double(samples) * chart.step;
    const double tick = anyCurve ? timeTick(range) : 0;
    // sx is device units per second of the time axis; it is 0 when no range exists.
    drawChartAxes(writer, painter, x0, chart.y0, cw, chart.ch, tick, range > 0 ? cw / range : 0, chart.timeLabel,
                  axes);

    painter.setFont(font);
    painter.setPen(QPen(QBrush(Qt::black), 1.0));
    // The message in the middle of the plot.
    const QString message = !chart.message.isEmpty() ? chart.message
                            : anyCurve              ? QString()
                                                    : QCoreApplication::translate("MainContent", "No data available");
    if (!message.isEmpty()) {
        painter.setFont(previous);
        const int w = painter.fontMetrics().horizontalAdvance(message);
        ReportFrame::drawText(painter, at(x0 + cw * 0.5 - w * 0.5, chart.y0 - chart.ch * 0.5), message);
        painter.setFont(font);
    }

    // A curve's name or note after a piece of its line.
    const double sample = 3.0 * fm.horizontalAdvance(QLatin1Char('0'));
    const double space = fm.horizontalAdvance(QLatin1Char(' '));
    const auto named = [&](const Curve &c, double x, double baseline, const QString &text, const QColor &ink) {
        QPen pen{QColor(c.colour)};
        pen.setWidth(c.penWidth);
        pen.setStyle(c.lineStyle == 1 ? Qt::DashLine : c.lineStyle == 2 ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        const double mid = baseline - fm.ascent() * 0.35;
        painter.drawLine(at(x, mid), at(x + sample, mid));
        painter.setPen(QPen(QBrush(ink), 1.0));
        ReportFrame::drawText(painter, at(x + sample + space, baseline), text);
    };

    // Values off scale and the caption, named above the plot between the
    // axis labels.
    const QList<QPair<int, QString>> offScale = left.offScale + right.offScale;
    if (!offScale.isEmpty() || !chart.caption.isEmpty()) {
        // This is the baseline of the axis labels (their arrow top plus half a line), so the notes
        // line up with them.
        const double baseline = chart.y0 - chart.ch - 150 + lh * 0.5;
        double width = chart.caption.isEmpty() ? 0 : fm.horizontalAdvance(chart.caption);
        for (const auto &note : offScale)
            width += sample + space + fm.horizontalAdvance(note.second + QStringLiteral("  "));
        double x = x0 + cw * 0.5 - width * 0.5;
        for (const auto &note : offScale) {
            named(chart.curves.at(note.first), x, baseline, note.second, QColor(QStringLiteral("firebrick")));
            x += sample + space + fm.horizontalAdvance(note.second + QStringLiteral("  "));
        }
        painter.setPen(QPen(QBrush(Qt::black), 1.0));
        ReportFrame::drawText(painter, at(x, baseline), chart.caption);
    }

    // The legend.
    if (anyCurve || chart.legendAlways) {
        // The legend is laid out from chart.x0 and chart.cw, not the shifted plot, so it matches
        // what chartBottom measured.
        for (const LegendItem &item : layOutLegend(fm, chart, chart.x0 + chart.cw + 150)) {
            const Curve &c = chart.curves.at(item.curve);
            named(c, item.x, chart.y0 + (2 + item.line) * lh, c.name, Qt::black);
        }
    }
    painter.setFont(previous);
    painter.setPen(QPen(QBrush(Qt::black), 1.0));
    return chartBottom(writer, painter, chart);
}

} // namespace ReportCharts
