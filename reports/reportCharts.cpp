#include "reports/reportCharts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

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

// 0 and 1 stay; up to 9 (and above under the pressure rule) the even number
// below; from 10 on a multiple of 10.
double roundTick(double r, ValueRule rule)
{
    if (!std::isfinite(r) || r <= 0)
        return 0;
    if (r < 2)
        return r;
    if (r <= 9 || rule == PressureRule)
        return r - std::fmod(r, 2.0);
    return r - std::fmod(r, 10.0);
}

// No chart draws more grid lines than this, whatever the scales it is given.
const int MaxTicks = 1000;

int tickCount(double length, double spacing)
{
    if (!std::isfinite(spacing) || spacing <= 0 || !std::isfinite(length) || length <= 0)
        return 0;
    return int(qMin<double>(std::floor(length / spacing), MaxTicks));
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
    if (arguments.isEmpty()) {
        const QString message = emptyText.isEmpty()
                                    ? QCoreApplication::translate("MainContent", "No data available")
                                    : emptyText;
        const int w = painter.fontMetrics().horizontalAdvance(message);
        painter.drawText(at(x0 + cw * 0.5 - w * 0.5, y0 - ch * 0.5), message);
        return;
    }

    const QVariantList values = series.value(ValuesKey).toList();
    const double max = series.value(MaxKey).toDouble();
    const double span = double(step) * arguments.size();
    if (span != 0 && max > 0 && std::isfinite(max)) {
        const double kx = cw / span;
        const double ky = ch / max;
        QPainterPath path(QPointF(x0, y0));
        for (int i = 0; i < arguments.size(); ++i) {
            const double x = arguments.at(i).toDouble() * kx + x0;
            const double y = y0 - finiteOrZero(values.value(i).toDouble()) * ky;
            path.lineTo(x, y);
        }
        QPen pen{QColor(colour)};
        pen.setWidth(penWidth);
        pen.setStyle(lineStyle == 1 ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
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
    const int labelW = qMax(fm.horizontalAdvance(valueUnit), fm.horizontalAdvance(valueLabel));
    const int zeroW = fm.horizontalAdvance(QLatin1Char('0'));
    const double cx = x0 - (zeroW + labelW) * 0.5;

    // Value axis, upward, with its label and unit to the left of the top.
    const double top = y0 - ch - 150;
    painter.drawLine(at(x0, y0), at(x0, top));
    painter.drawText(at(cx - fm.horizontalAdvance(valueLabel) * 0.5, top + lh * 0.5), valueLabel);
    painter.drawText(at(cx - fm.horizontalAdvance(valueUnit) * 0.5, top + lh * 1.5), valueUnit);
    painter.drawLine(at(x0, top), at(x0 - 30, top + 70));
    painter.drawLine(at(x0, top), at(x0 + 30, top + 70));

    // Time axis, to the right, its label ending at the arrow.
    const double xr = x0 + cw + 150;
    painter.drawLine(at(x0, y0), at(xr, y0));
    const QString timeText = timeLabel + QLatin1Char(' ') + timeUnit;
    painter.drawText(at(xr - fm.horizontalAdvance(timeText), y0 + lh), timeText);
    painter.drawLine(at(xr, y0), at(xr - 70, y0 + 30));
    painter.drawLine(at(xr, y0), at(xr - 70, y0 - 30));

    const double px = finiteOrZero(timeTick * sx);
    const double py = finiteOrZero(valueTick * sy);
    const int ny = tickCount(ch, py);
    const int nx = tickCount(cw, px);

    for (int k = 1; k <= ny; ++k) {
        const double y = y0 - k * py;
        if (k < ny) {
            const QString label = QString::number(k * valueTick, 'g', 6);
            painter.setPen(labelPen);
            painter.drawText(at(cx - fm.horizontalAdvance(label) / 2.0, y + lh / 4.0), label);
        }
        painter.setPen(gridPen);
        painter.drawLine(at(x0, y), at(x0 + cw, y));
    }
    for (int k = 1; k <= nx; ++k) {
        const double x = x0 + k * px;
        if (k < nx) {
            const QString label = QString::number(k * timeTick, 'g', 6);
            painter.setPen(labelPen);
            painter.drawText(at(x - fm.horizontalAdvance(label) / 2.0, y0 + lh), label);
        }
        painter.setPen(gridPen);
        painter.drawLine(at(x, y0), at(x, y0 - ch));
    }

    painter.setFont(previous);
    painter.setPen(labelPen);
}

Ticks chartTicks(double range, double max, ValueRule rule)
{
    Ticks ticks;
    ticks.time = roundTick(std::ceil(range / 10), TemperatureRule);
    ticks.value = roundTick(std::ceil(max / 4), rule);
    return ticks;
}

} // namespace ReportCharts
