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

const QString ArgumentsKey = QStringLiteral("arguments");
const QString ValuesKey = QStringLiteral("values");
const QString MinKey = QStringLiteral("min");
const QString MaxKey = QStringLiteral("max");

// Record values are text; what is not a finite number reads as 0.
double number(const QVariant &value)
{
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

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
    return int(qMin<double>(std::floor(ticks + 1e-9 * qMax(1.0, ticks)), MaxTicks));
}

QPoint at(double x, double y)
{
    return QPoint(int(x), int(y));
}

} // namespace

double wireTemperature(double u, int i, double r0, double alpha)
{
    double r;
    if (i == 0)
        r = r0;
    else if (u == 0)
        r = i;
    else
        r = u / i * 1000;
    const double denominator = (r0 / 1000) * alpha / 1000000;
    if (denominator == 0 || !std::isfinite(denominator))
        return 0;
    return finiteOrZero(((r - r0) / 1000) / denominator + 20);
}

QVariantMap buildChartSeries(const QString &welderType, const QVariantMap &weld, const QVariantList &samples,
                             int mode, int step)
{
    QVariantList arguments, values;
    double max = 0;
    const bool pressure = welderType == QLatin1String("BZW") && mode == PressureMode;
    const bool temperature = (welderType == QLatin1String("ZEVp") || welderType == QLatin1String("ZEVx"))
                             && mode == TemperatureMode;
    if (pressure || temperature) {
        const double r0 = number(weld.value(QStringLiteral("corResist")));
        const double alpha = number(weld.value(QStringLiteral("TWR")));
        arguments.reserve(samples.size());
        values.reserve(samples.size());
        for (int i = 0; i < samples.size(); ++i) {
            const QVariantMap sample = samples.at(i).toMap();
            const double u = number(sample.value(QStringLiteral("buttPressElectrU")));
            const double value = pressure
                                     ? u
                                     : wireTemperature(u, wholeNumber(sample.value(QStringLiteral("buttTempElectrI"))),
                                                       r0, alpha);
            arguments.append(int(qint64(i) * step));
            values.append(value);
            max = qMax(max, value);
        }
    }
    return {{ArgumentsKey, arguments}, {ValuesKey, values}, {MinKey, 0.0}, {MaxKey, max * 1.1}};
}

QVariantMap buildChartSeries(const QString &welderType, const QVariantMap &weld, int mode, int step)
{
    return buildChartSeries(welderType, weld, weld.value(QStringLiteral("Measurements")).toList(), mode, step);
}

void drawChartSeries(QPainter &painter, double x0, double y0, int step, const QVariantMap &series, double cw,
                     double ch, const QString &colour, int lineStyle, int penWidth, const QString &emptyText)
{
    const QVariantList arguments = series.value(ArgumentsKey).toList();
    const double max = series.value(MaxKey).toDouble();
    const double span = double(step) * arguments.size();
    // No curve to draw (no samples, no time step or nothing above 0): say so.
    if (arguments.isEmpty() || span <= 0 || !(max > 0) || !std::isfinite(max)) {
        const QString message = emptyText.isEmpty()
                                    ? QCoreApplication::translate("MainContent", "No data available")
                                    : emptyText;
        const int w = painter.fontMetrics().horizontalAdvance(message);
        ReportFrame::drawText(painter, at(x0 + cw * 0.5 - w * 0.5, y0 - ch * 0.5), message);
        return;
    }

    const QVariantList values = series.value(ValuesKey).toList();
    {
        const double kx = cw / span;
        const double ky = ch / max;
        QPainterPath path(QPointF(x0, y0));
        bool outside = false;
        for (int i = 0; i < arguments.size(); ++i) {
            const double x = arguments.at(i).toDouble() * kx + x0;
            const double value = finiteOrZero(values.value(i).toDouble());
            outside |= value < 0 || value > max;
            path.lineTo(x, y0 - value * ky);
        }
        QPen pen{QColor(colour)};
        pen.setWidth(penWidth);
        pen.setStyle(lineStyle == 1 ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Values below 0 or above the scale stay inside the plot.
        if (outside) {
            painter.save();
            painter.setClipRect(QRectF(x0, y0 - ch, cw, ch));
            painter.drawPath(path);
            painter.restore();
        } else {
            painter.drawPath(path);
        }
    }
    painter.setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine));
}

void drawChartAxes(QPagedPaintDevice &writer, QPainter &painter, double x0, double y0, double cw, double ch,
                   double timeTick, double valueTick, const QString &timeLabel, const QString &timeUnit,
                   const QString &valueLabel, const QString &valueUnit, double sx, double sy)
{
    const QPen axisPen(QBrush(Qt::black), 15.0);
    const QPen labelPen(QBrush(Qt::black), 1.0);
    const QPen gridPen(QBrush(QColor(QStringLiteral("gray"))), 0.1);
    painter.setPen(axisPen);
    const QFont previous = painter.font();
    QFont font = previous;
    font.setPixelSize(qMax(1, writer.height() / 100));
    painter.setFont(font);
    const QFontMetrics fm = painter.fontMetrics();
    const int lh = fm.height();
    // Tick values end half a digit left of the value axis.
    const double valueLabelsEnd = x0 - fm.horizontalAdvance(QLatin1Char('0')) * 0.5;

    // Value axis, upward; its label and unit beside the arrow, above the plot.
    const double top = y0 - ch - 150;
    painter.drawLine(at(x0, y0), at(x0, top));
    painter.setPen(labelPen);
    ReportFrame::drawText(painter, at(x0 + 80, top + lh * 0.5), valueLabel + QLatin1Char(' ') + valueUnit);
    painter.setPen(axisPen);
    painter.drawLine(at(x0, top), at(x0 - 30, top + 70));
    painter.drawLine(at(x0, top), at(x0 + 30, top + 70));

    // Time axis, to the right, its label ending at the arrow below the tick labels.
    const double xr = x0 + cw + 150;
    painter.drawLine(at(x0, y0), at(xr, y0));
    painter.drawLine(at(xr, y0), at(xr - 70, y0 + 30));
    painter.drawLine(at(xr, y0), at(xr - 70, y0 - 30));
    const QString timeText = timeLabel + QLatin1Char(' ') + timeUnit;
    painter.setPen(labelPen);
    ReportFrame::drawText(painter, at(xr - fm.horizontalAdvance(timeText), y0 + 2 * lh), timeText);

    const double px = finiteOrZero(timeTick * sx);
    const double py = finiteOrZero(valueTick * sy);
    const int ny = tickCount(ch, py);
    const int nx = tickCount(cw, px);

    // Every tick has its grid line and its label, the top one too.
    for (int k = 1; k <= ny; ++k) {
        const double y = y0 - k * py;
        const QString label = QString::number(k * valueTick, 'g', 6);
        painter.setPen(labelPen);
        ReportFrame::drawText(painter, at(valueLabelsEnd - fm.horizontalAdvance(label), y + lh / 4.0), label);
        painter.setPen(gridPen);
        painter.drawLine(at(x0, y), at(x0 + cw, y));
    }
    for (int k = 1; k <= nx; ++k) {
        const double x = x0 + k * px;
        const QString label = QString::number(k * timeTick, 'g', 6);
        painter.setPen(labelPen);
        ReportFrame::drawText(painter, at(x - fm.horizontalAdvance(label) / 2.0, y0 + lh), label);
        painter.setPen(gridPen);
        painter.drawLine(at(x, y0), at(x, y0 - ch));
    }

    painter.setFont(previous);
    painter.setPen(labelPen);
}

Ticks chartTicks(double range, double max, ValueRule rule, int valueTicks)
{
    // At most ten time ticks and valueTicks value ticks, at steps a reader
    // can count in: 1, 2 or 5 times a power of ten. Pressure and temperature
    // follow the same rule.
    Q_UNUSED(rule)
    Ticks ticks;
    ticks.time = range > 0 ? qMax(1.0, niceStep(range / 10)) : 0.0; // whole seconds
    ticks.value = niceStep(max / qMax(1, valueTicks));
    return ticks;
}

} // namespace ReportCharts

namespace ReportCharts {

void drawChartLegend(QPagedPaintDevice &writer, QPainter &painter, double x0, double y0, double cw, double ch,
                     const QList<LegendEntry> &entries)
{
    const QFont previous = painter.font();
    QFont font = previous;
    font.setPixelSize(qMax(1, writer.height() / 100));
    painter.setFont(font);
    const QFontMetrics fm = painter.fontMetrics();
    const double baseline = y0 - ch - 150 + fm.height() * 0.5;
    const int sample = 3 * fm.horizontalAdvance(QLatin1Char('0'));
    // Right-aligned above the plot, the last entry ending at its right edge.
    double x = x0 + cw;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const LegendEntry &e = entries.at(i);
        x -= fm.horizontalAdvance(e.text);
        painter.setPen(QPen(QBrush(Qt::black), 1.0));
        ReportFrame::drawText(painter, at(x, baseline), e.text);
        x -= sample + fm.horizontalAdvance(QLatin1Char(' '));
        QPen pen{QColor(e.colour)};
        pen.setWidth(e.penWidth);
        pen.setStyle(e.lineStyle == 1 ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        const double mid = baseline - fm.ascent() * 0.35;
        painter.drawLine(at(x, mid), at(x + sample, mid));
        x -= 2 * sample;
    }
    painter.setFont(previous);
    painter.setPen(QPen(QBrush(Qt::black), 1.0));
}

} // namespace ReportCharts
