#pragma once

// A paged paint device that keeps what is drawn on it instead of making a
// file: texts with their baseline position, font and pen colour, lines,
// paths and pictures, each with its page number. Its metrics are those of
// the reports' PDF writer (A4 at 1200 dpi with the default margins) unless
// a size is given.

#include <QLineF>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <cmath>

struct DrawnText {
    int page;
    QPointF pos;
    QString text;
    int pixelSize;
    bool bold;
    QColor colour;
};

struct DrawnLine {
    int page;
    QLineF line;
    QColor colour;
    double width;
    Qt::PenStyle style;
};

struct DrawnPath {
    int page;
    QPainterPath path;
    QColor colour;
    double width;
    Qt::PenStyle style;
    QRectF clip; // the painter's clip, empty without one
    QColor fill; // the brush's colour
};

struct DrawnFill {
    int page;
    QRectF rect;
    QColor colour;
};

struct DrawnPixmap {
    int page;
    QRectF rect;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { pixmaps.append({page, r}); }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QFont font = item.font();
        texts.append({page, p, item.text(), font.pixelSize(), font.bold(), painter()->pen().color()});
    }

    void drawLines(const QLineF *l, int count) override
    {
        const QPen pen = painter()->pen();
        for (int i = 0; i < count; ++i)
            lines.append({page, l[i], pen.color(), pen.widthF(), pen.style()});
    }

    void drawLines(const QLine *l, int count) override
    {
        const QPen pen = painter()->pen();
        for (int i = 0; i < count; ++i)
            lines.append({page, QLineF(l[i]), pen.color(), pen.widthF(), pen.style()});
    }

    void drawPath(const QPainterPath &path) override
    {
        const QPen pen = painter()->pen();
        const QRectF clip = painter()->hasClipping() ? painter()->clipBoundingRect() : QRectF();
        paths.append({page, path, pen.color(), pen.widthF(), pen.style(), clip, painter()->brush().color()});
    }

    void drawRects(const QRectF *r, int count) override
    {
        for (int i = 0; i < count; ++i)
            fills.append({page, r[i], painter()->brush().color()});
    }

    void drawRects(const QRect *r, int count) override
    {
        for (int i = 0; i < count; ++i)
            fills.append({page, QRectF(r[i]), painter()->brush().color()});
    }

    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

    int page = 1;
    QList<DrawnText> texts;
    QList<DrawnLine> lines;
    QList<DrawnPath> paths;
    QList<DrawnPixmap> pixmaps;
    QList<DrawnFill> fills;
};

class RecordingDevice : public QPagedPaintDevice
{
public:
    explicit RecordingDevice(int width = 9583, int height = 13699) : w(width), h(height) {}

    QPaintEngine *paintEngine() const override { return &engine; }
    bool newPage() override
    {
        ++engine.page;
        return true;
    }

    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return w;
        case PdmHeight:
            return h;
        case PdmWidthMM:
            return int(w * 25.4 / 1200);
        case PdmHeightMM:
            return int(h * 25.4 / 1200);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1200;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

    int pages() const { return engine.page; }
    const QList<DrawnText> &texts() const { return engine.texts; }
    const QList<DrawnLine> &lines() const { return engine.lines; }
    const QList<DrawnPath> &paths() const { return engine.paths; }
    const QList<DrawnPixmap> &pixmaps() const { return engine.pixmaps; }
    const QList<DrawnFill> &fills() const { return engine.fills; }

    // The texts of one page, in drawing order.
    QList<DrawnText> onPage(int page) const
    {
        QList<DrawnText> found;
        for (const DrawnText &d : engine.texts) {
            if (d.page == page)
                found.append(d);
        }
        return found;
    }

    // The texts that equal t, or that contain it when `part` is true.
    QList<DrawnText> find(const QString &t, bool part = false) const
    {
        QList<DrawnText> found;
        for (const DrawnText &d : engine.texts) {
            if (part ? d.text.contains(t) : d.text == t)
                found.append(d);
        }
        return found;
    }

    QString allText() const
    {
        QStringList all;
        for (const DrawnText &d : engine.texts)
            all.append(d.text);
        return all.join(QLatin1Char('\n'));
    }

    // Whether every drawn coordinate is a finite number.
    bool allFinite() const
    {
        auto ok = [](double v) { return std::isfinite(v); };
        for (const DrawnText &d : engine.texts) {
            if (!ok(d.pos.x()) || !ok(d.pos.y()))
                return false;
        }
        for (const DrawnLine &l : engine.lines) {
            if (!ok(l.line.x1()) || !ok(l.line.y1()) || !ok(l.line.x2()) || !ok(l.line.y2()))
                return false;
        }
        for (const DrawnPath &p : engine.paths) {
            for (int i = 0; i < p.path.elementCount(); ++i) {
                if (!ok(p.path.elementAt(i).x) || !ok(p.path.elementAt(i).y))
                    return false;
            }
        }
        return true;
    }

private:
    mutable RecordingEngine engine;
    int w;
    int h;
};
