/*
 * Paints a site's chart from the item's properties and keeps it current: each setter stores its
 * value and calls changed(), which refits the height, signals and schedules a repaint. paint()
 * then builds the style from the same values.
 */
#include "app/siteChartItem.h"

#include "reports/siteCharts.h"

#include <QPainter>

SiteChartItem::SiteChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SiteChartItem::paint(QPainter *painter)
{
    SiteCharts::Style style;
    style.font = labelFont;
    style.line = 1;
    style.correctText = correct;
    style.failedText = failed;
    const QRectF area(0, 0, width(), height());
    if (chartKind == QLatin1String("codes"))
        SiteCharts::drawCodes(*painter, area, chartFigures, style);
    else
        SiteCharts::drawBars(*painter, area, chartFigures, style);
}

// For "codes", the implicit height is worked out from the figures and the font, so that a layout
// gives every row room. For "bars", the implicit height is left as it was.
void SiteChartItem::changed()
{
    if (chartKind == QLatin1String("codes")) {
        SiteCharts::Style style;
        style.font = labelFont;
        setImplicitHeight(SiteCharts::codesHeight(chartFigures, style, nullptr));
    }
    emit chartChanged();
    update();
}

// Unlike the other setters, this one treats the figures as changed even when they are equal.
void SiteChartItem::setFigures(const QVariantMap &figures)
{
    chartFigures = figures;
    changed();
}

void SiteChartItem::setKind(const QString &kind)
{
    if (kind == chartKind)
        return;
    chartKind = kind;
    changed();
}

void SiteChartItem::setFont(const QFont &font)
{
    if (font == labelFont)
        return;
    labelFont = font;
    changed();
}

void SiteChartItem::setCorrectText(const QString &text)
{
    if (text == correct)
        return;
    correct = text;
    changed();
}

void SiteChartItem::setFailedText(const QString &text)
{
    if (text == failed)
        return;
    failed = text;
    changed();
}
