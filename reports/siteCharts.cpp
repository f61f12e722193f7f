/*
 * Draws a construction site's figures with a QPainter into a given rectangle: stacked bars of
 * correct and failed welds per period, a row per result code, and a map of weld positions. Each
 * drawing function reads its data from the figures map ("bars", "codes") or from a list of
 * Position. Each saves the painter's state on entry and restores it on every return. Text is
 * measured with the font metrics of the painter's own device. The two colours and the legend shape
 * are shared by all three charts, so a correct or failed weld looks the same in each; codesHeight
 * gives the height drawCodes fills so the caller can size its area.
 */
#include "reports/siteCharts.h"

#include "reports/reportCharts.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace SiteCharts {

namespace {

// The mean radius, used to turn projected radians into metres on the ground and back.
constexpr double EarthRadius = 6371000.0; // metres

// Metrics for the painter's device, so measured widths match the drawn text at that device's
// resolution.
QFontMetricsF metrics(const Style &style, const QPaintDevice *device)
{
    return QFontMetricsF(style.font, const_cast<QPaintDevice *>(device));
}

void text(QPainter &painter, double x, double baseline, const QString &text)
{
    painter.drawText(QPointF(x, baseline), text);
}

// Flat caps end a line exactly at its end points, so axes and ticks do not overshoot by half a
// line width.
QPen pen(const QColor &colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// A whole step of 1, 2 or 5 times a power of ten for about `ticks` ticks up to `max`.
int countStep(int max, int ticks)
{
    // The tick count is raised to at least 1 before the call, and the step is rounded up to a
    // whole number and kept at least 1. Counts are integers, and axisMax in drawBars divides by
    // this step.
    return qMax(1, int(std::ceil(ReportCharts::valueTick(0, max, qMax(1, ticks)))));
}

// A legend entry: a square of the colour, then the text; returns its width.
double legendWidth(const QFontMetricsF &fm, const QString &label)
{
    // Must match the layout in legend(): a slot one ascent wide for the square, a space, then the
    // label.
    return fm.ascent() + fm.horizontalAdvance(QLatin1Char(' ')) + fm.horizontalAdvance(label);
}

void legend(QPainter &painter, const QFontMetricsF &fm, double x, double baseline, const QColor &colour,
            const QString &label)
{
    // The square is 0.8 of the ascent and sits on the baseline. The label starts after the full
    // ascent and a space, as legendWidth counts it.
    const double box = fm.ascent() * 0.8;
    painter.fillRect(QRectF(x, baseline - box, box, box), colour);
    painter.setPen(pen(Qt::black, 1));
    text(painter, x + fm.ascent() + fm.horizontalAdvance(QLatin1Char(' ')), baseline, label);
}

} // namespace

// The single colour for correct welds in bars, code rows, map dots and legends.
QColor correctColour()
{
    return QColor(46, 125, 50);
}

QColor failedColour()
{
    return QColor(198, 40, 40);
}

void drawBars(QPainter &painter, const QRectF &area, const QVariantMap &figures, const Style &style)
{
    const QVariantList bars = figures.value(QStringLiteral("bars")).toList();
    painter.save();
    painter.setFont(style.font);
    const QFontMetricsF fm = metrics(style, painter.device());
    const double lh = fm.height();

    // The legend, right-aligned above the plot.
    double x = area.right() - legendWidth(fm, style.failedText);
    legend(painter, fm, x, area.top() + fm.ascent(), failedColour(), style.failedText);
    x -= legendWidth(fm, style.correctText) + 2 * fm.horizontalAdvance(QLatin1Char('0'));
    legend(painter, fm, x, area.top() + fm.ascent(), correctColour(), style.correctText);

    // The tallest stacked bar (correct plus failed) sets the axis range.
    int max = 0;
    for (const QVariant &bar : bars) {
        const QVariantMap b = bar.toMap();
        max = qMax(max, b.value(QStringLiteral("correct")).toInt() + b.value(QStringLiteral("failed")).toInt());
    }
    // Room above for the legend (1.6 lines) and below for the date labels (1.4 lines).
    const double top = area.top() + 1.6 * lh;
    const double bottom = area.bottom() - 1.4 * lh;
    const double plotH = bottom - top;
    // Aims for a grid line about every two text lines. The axis is rounded up to a whole number of
    // steps; for example max 23 with step 5 gives ceil(23/5)*5 = 25. With no welds, max counts as
    // 1, so axisMax is never 0.
    const int step = countStep(qMax(1, max), int(plotH / (2 * lh)));
    const int axisMax = qMax(step, int(std::ceil(double(qMax(1, max)) / step)) * step);
    const double labelW = fm.horizontalAdvance(QString::number(axisMax)) + fm.horizontalAdvance(QLatin1Char('0'));
    const double left = area.left() + labelW;
    const double plotW = area.right() - left;
    // Too small an area leaves only the legend drawn.
    if (plotH <= 0 || plotW <= 0) {
        painter.restore();
        return;
    }

    // Count axis and grid.
    for (int value = 0; value <= axisMax; value += step) {
        const double y = bottom - plotH * value / axisMax;
        painter.setPen(pen(value == 0 ? Qt::black : QColor(210, 210, 210), style.line));
        painter.drawLine(QPointF(left, y), QPointF(area.right(), y));
        painter.setPen(pen(Qt::black, 1));
        const QString label = QString::number(value);
        // Labels are right-aligned half a digit left of the axis. They are lowered by 0.35 ascent
        // so they sit about centred on their grid line.
        text(painter, left - fm.horizontalAdvance(QLatin1Char('0')) * 0.5 - fm.horizontalAdvance(label),
             y + fm.ascent() * 0.35, label);
    }
    painter.setPen(pen(Qt::black, style.line));
    painter.drawLine(QPointF(left, top), QPointF(left, bottom));

    // Without bars the empty axes and grid still show.
    if (bars.isEmpty()) {
        painter.restore();
        return;
    }
    const double barW = plotW / bars.size();
    // Bars get a 15% gap only when wider than four line widths; narrower bars touch so they stay
    // visible.
    const double gap = barW > 4 * style.line ? barW * 0.15 : 0;
    // Dates under every k-th bar, as many as fit side by side.
    const double dateW = fm.horizontalAdvance(QStringLiteral("0000-00-00")) * 1.2;
    // For example, a 60-unit date width over 8-unit bars labels every 8th bar.
    const int every = qMax(1, int(std::ceil(dateW / barW)));
    int shownYear = -1;
    for (int i = 0; i < bars.size(); ++i) {
        const QVariantMap b = bars.at(i).toMap();
        const int correct = b.value(QStringLiteral("correct")).toInt();
        const int failed = b.value(QStringLiteral("failed")).toInt();
        const double x0 = left + i * barW + gap / 2;
        const double hCorrect = plotH * correct / axisMax;
        const double hFailed = plotH * failed / axisMax;
        // Correct welds stand on the base line and failed welds are stacked on top of them. Zero
        // counts draw nothing.
        if (correct > 0)
            painter.fillRect(QRectF(x0, bottom - hCorrect, barW - gap, hCorrect), correctColour());
        if (failed > 0)
            painter.fillRect(QRectF(x0, bottom - hCorrect - hFailed, barW - gap, hFailed), failedColour());
        if (i % every != 0)
            continue;
        // Only labelled bars update shownYear. So the full date appears on the first label and on
        // the first labelled bar of a new year; other labels show month and day only.
        const QDate day = QDate::fromString(b.value(QStringLiteral("start")).toString(), Qt::ISODate);
        // The year where it changes, else month and day.
        const QString label = day.year() != shownYear ? day.toString(QStringLiteral("yyyy-MM-dd"))
                                                      : day.toString(QStringLiteral("MM-dd"));
        shownYear = day.year();
        painter.setPen(pen(Qt::black, 1));
        // Moved left where needed so the last labels do not run past the chart's right edge.
        const double labelX = qMin(x0, area.right() - fm.horizontalAdvance(label));
        text(painter, labelX, bottom + fm.ascent() + 0.2 * lh, label);
        painter.setPen(pen(Qt::black, style.line));
        painter.drawLine(QPointF(x0, bottom), QPointF(x0, bottom + 0.2 * lh));
    }
    painter.restore();
}

double codesHeight(const QVariantMap &figures, const Style &style, const QPaintDevice *device)
{
    // Rows are 1.6 line heights each, the same rowH drawCodes uses; both must change together.
    return figures.value(QStringLiteral("codes")).toList().size() * 1.6 * metrics(style, device).height();
}

void drawCodes(QPainter &painter, const QRectF &area, const QVariantMap &figures, const Style &style)
{
    const QVariantList codes = figures.value(QStringLiteral("codes")).toList();
    painter.save();
    painter.setFont(style.font);
    const QFontMetricsF fm = metrics(style, painter.device());
    const double rowH = 1.6 * fm.height();
    double labelW = 0, countW = 0;
    // Starts at 1, so no codes or all-zero counts never divide by zero below.
    int max = 1;
    for (const QVariant &code : codes) {
        const QVariantMap c = code.toMap();
        labelW = qMax(labelW, fm.horizontalAdvance(c.value(QStringLiteral("label")).toString()));
        countW = qMax(countW, fm.horizontalAdvance(QString::number(c.value(QStringLiteral("count")).toInt())));
        max = qMax(max, c.value(QStringLiteral("count")).toInt());
    }
    const double space = fm.horizontalAdvance(QLatin1Char('0'));
    // Labels take at most 60% of the width and are elided to it; the rest holds the bar, a space
    // and the widest count.
    labelW = qMin(labelW, area.width() * 0.6);
    const double barLeft = area.left() + labelW + space;
    const double barRoom = qMax(0.0, area.right() - barLeft - countW - space);
    // Rows run down from the top with no check against the bottom. An area lower than codesHeight
    // lets them spill past it.
    double y = area.top();
    for (const QVariant &code : codes) {
        const QVariantMap c = code.toMap();
        const int count = c.value(QStringLiteral("count")).toInt();
        const double baseline = y + rowH / 2 + fm.ascent() * 0.35;
        painter.setPen(pen(Qt::black, 1));
        text(painter, area.left(), baseline,
             fm.elidedText(c.value(QStringLiteral("label")).toString(), Qt::ElideRight, labelW));
        // A bar is at least one line width long, so a code with count 0 still shows a mark in its
        // colour.
        const double w = qMax(style.line, barRoom * count / max);
        painter.fillRect(QRectF(barLeft, y + rowH * 0.2, w, rowH * 0.6),
                         c.value(QStringLiteral("correct")).toBool() ? correctColour() : failedColour());
        painter.setPen(pen(Qt::black, 1));
        text(painter, barLeft + w + space * 0.5, baseline, QString::number(count));
        y += rowH;
    }
    painter.restore();
}

void drawPositions(QPainter &painter, const QRectF &area, const QVector<Position> &positions, const Style &style)
{
    painter.save();
    painter.setFont(style.font);
    const QFontMetricsF fm = metrics(style, painter.device());
    // Background and frame are drawn even without positions, leaving an empty map.
    painter.fillRect(area, QColor(246, 247, 243));
    painter.setPen(pen(QColor(150, 150, 150), style.line));
    painter.drawRect(area);
    if (positions.isEmpty()) {
        painter.restore();
        return;
    }

    // Web Mercator: x the longitude, y grows to the north; both in radians.
    const auto project = [](const Position &p) {
        // Latitude is clamped to ±85°, where the projection's y would otherwise grow without bound
        // towards the poles.
        const double lat = qBound(-85.0, p.latitude, 85.0) * M_PI / 180.0;
        return QPointF(p.longitude * M_PI / 180.0, std::log(std::tan(M_PI / 4 + lat / 2)));
    };
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, latSum = 0;
    for (const Position &p : positions) {
        const QPointF m = project(p);
        minX = qMin(minX, m.x());
        maxX = qMax(maxX, m.x());
        minY = qMin(minY, m.y());
        maxY = qMax(maxY, m.y());
        latSum += p.latitude;
    }
    // The mean latitude sets the projection's local scale. A ground distance d is d / (R cos lat)
    // projected units.
    const double latitude = latSum / positions.size() * M_PI / 180.0;
    // At least some 200 m across, so that one weld or a few at one place
    // do not fill the picture.
    const double least = 200.0 / (EarthRadius * std::cos(latitude));
    const double spanX = qMax(maxX - minX, least), spanY = qMax(maxY - minY, least);
    const QRectF inner = area.adjusted(area.width() * 0.05, area.height() * 0.05, -area.width() * 0.05,
                                       -area.height() * 0.05);
    // One scale for both axes keeps shapes true and north up. The smaller fit wins, so the whole
    // span stays inside the 5% margins.
    const double scale = qMin(inner.width() / spanX, inner.height() / spanY); // units per radian
    const QPointF centre((minX + maxX) / 2, (minY + maxY) / 2);
    const auto place = [&](const Position &p) {
        const QPointF m = project(p);
        // Screen y grows downwards, so the projected y is subtracted.
        return QPointF(inner.center().x() + (m.x() - centre.x()) * scale,
                       inner.center().y() - (m.y() - centre.y()) * scale);
    };
    // Every marker of one size, the failed ones drawn last so that none
    // hides under a correct one; a few correct ones hidden under a failed
    // one do not make a site look worse than its counts.
    const double radius = qMax(style.line * 1.5, area.width() / 300);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    int counts[2] = {0, 0};
    // Two passes: all correct dots first, then all failed ones. The same passes count each kind
    // for the legend.
    for (const bool failed : {false, true}) {
        painter.setBrush(failed ? failedColour() : correctColour());
        for (const Position &p : positions) {
            if (p.failed == failed) {
                painter.drawEllipse(place(p), radius, radius);
                ++counts[failed ? 1 : 0];
            }
        }
    }

    // The legend with the counts, top left on a pale ground.
    const QString correctLabel = style.correctText + QStringLiteral(": ") + QString::number(counts[0]);
    const QString failedLabel = style.failedText + QStringLiteral(": ") + QString::number(counts[1]);
    const double gap = 2 * fm.horizontalAdvance(QLatin1Char('0'));
    const QRectF box(area.left() + fm.horizontalAdvance(QLatin1Char('0')) * 0.5, area.top() + fm.height() * 0.3,
                     legendWidth(fm, correctLabel) + gap + legendWidth(fm, failedLabel) + gap, fm.height() * 1.4);
    painter.fillRect(box, QColor(255, 255, 255, 220));
    const double baseline = box.center().y() + fm.ascent() * 0.35;
    // Draws a dot of the map's radius and its label, and returns the x where the next entry
    // starts. The nested call below draws correct, then failed from the returned x.
    const auto marker = [&](double x, const QColor &colour, const QString &label) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(x + fm.ascent() * 0.4, baseline - fm.ascent() * 0.35), radius, radius);
        painter.setPen(pen(Qt::black, 1));
        text(painter, x + fm.ascent() + fm.horizontalAdvance(QLatin1Char(' ')), baseline, label);
        return x + legendWidth(fm, label) + gap;
    };
    marker(marker(box.left() + gap / 2, correctColour(), correctLabel), failedColour(), failedLabel);

    // Scale bar: a round length near a fifth of the width.
    const double metresPerUnit = EarthRadius * std::cos(latitude) / scale;
    const double wanted = area.width() / 5 * metresPerUnit;
    // The largest of 1, 2 or 5 times this power of ten that is not above the wanted length. For
    // example, 370 m gives power 100, then 200 m, since 500 is too long.
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    double length = power;
    for (const double m : {2.0, 5.0}) {
        if (m * power <= wanted)
            length = m * power;
    }
    const double barW = length / metresPerUnit;
    const double x0 = area.left() + fm.horizontalAdvance(QLatin1Char('0'));
    const double y0 = area.bottom() - fm.height() * 0.6;
    painter.setPen(pen(Qt::black, style.line * 2));
    painter.drawLine(QPointF(x0, y0), QPointF(x0 + barW, y0));
    painter.drawLine(QPointF(x0, y0 - fm.ascent() * 0.3), QPointF(x0, y0));
    painter.drawLine(QPointF(x0 + barW, y0 - fm.ascent() * 0.3), QPointF(x0 + barW, y0));
    // Lengths of 1000 m and more are shown in km, for example 2000 as "2 km".
    const QString label = length >= 1000 ? QStringLiteral("%1 km").arg(length / 1000) : QStringLiteral("%1 m").arg(length);
    painter.setPen(pen(Qt::black, 1));
    text(painter, x0 + barW + fm.horizontalAdvance(QLatin1Char(' ')), y0 + fm.ascent() * 0.35, label);

    // North: an arrow in the top right corner.
    const double nx = area.right() - fm.horizontalAdvance(QStringLiteral("NN"));
    const double ny = area.top() + fm.height() * 0.4;
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    const double a = fm.ascent() * 0.5;
    // A filled triangle pointing up, its tip at ny, with the "N" centred under its base.
    painter.drawPolygon(QPolygonF({QPointF(nx, ny), QPointF(nx - a * 0.6, ny + a * 1.6), QPointF(nx + a * 0.6, ny + a * 1.6)}));
    painter.setPen(pen(Qt::black, 1));
    text(painter, nx - fm.horizontalAdvance(QLatin1Char('N')) / 2, ny + a * 1.6 + fm.ascent(), QStringLiteral("N"));
    painter.restore();
}

} // namespace SiteCharts
