#include "reports/reportFrame.h"

#include "model/errorCatalogue.h"

#include <QCoreApplication>
#include <QHash>
#include <QPaintEngine>
#include <QVector>

#include <climits>
#include <cmath>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStandardPaths>
#include <QUrl>

namespace ReportFrame {

namespace {

QPen defaultPen()
{
    return QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPoint at(double x, double y)
{
    return QPoint(int(x), int(y));
}

QList<QStringList> layoutRows(const QVariantMap &layout)
{
    QList<QStringList> rows;
    const QVariantList values = layout.value(QStringLiteral("valuesList")).toList();
    rows.reserve(values.size());
    for (const QVariant &row : values)
        rows.append(row.toStringList());
    return rows;
}

QList<int> layoutWidths(const QVariantMap &layout)
{
    QList<int> widths;
    const QVariantList values = layout.value(QStringLiteral("widthList")).toList();
    widths.reserve(values.size());
    for (const QVariant &w : values)
        widths.append(w.toInt());
    return widths;
}

QList<bool> layoutDivision(const QVariantMap &layout)
{
    QList<bool> flags;
    const QVariantList values = layout.value(QStringLiteral("divisionList")).toList();
    flags.reserve(values.size());
    for (const QVariant &f : values)
        flags.append(f.toBool());
    return flags;
}

} // namespace

QString fontFamily()
{
    return QStringLiteral("Arial");
}

QString reportFilePath(const QString &fileName, const std::function<void(const QString &)> &createDir)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    createDir(dir);
    dir += QLatin1String("/Reports");
    createDir(dir);
    return dir + QLatin1Char('/') + fileName;
}

QFont reportFont(int pageHeight, int k, bool bold)
{
    QFont font(fontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, k > 0 ? pageHeight / k : 1));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont setReportFont(QPainter &painter, int pageHeight, int k, bool bold)
{
    const QFont font = reportFont(pageHeight, k, bold);
    painter.setFont(font);
    return font;
}

int minTextPixelSize(const QPaintDevice &device)
{
    return qMax(1, int(std::ceil(6.0 * device.logicalDpiY() / 72.0)));
}

double bottomLimit(const QPagedPaintDevice &writer)
{
    return writer.height() - 7.0 / 25.4 * writer.logicalDpiY();
}

double headerBaseline(const QPagedPaintDevice &writer)
{
    return 0.25 / 1.2 * writer.logicalDpiY(); // 250 px at 1200 dpi
}

double pageTop(const QPagedPaintDevice &writer)
{
    return 0.5 / 1.2 * writer.logicalDpiY();
}

namespace {

struct Measure {
    QFont font;
    QFontMetrics metrics;
    int zeroW;
    Measure(QFont f, int size, QPaintDevice *device)
        : font((f.setPixelSize(size), f)), metrics(font, device),
          zeroW(metrics.horizontalAdvance(QLatin1Char('0')))
    {
    }
    double room(double width) const { return width - zeroW * 0.5; }
    bool fits(const QString &text, double width) const { return metrics.horizontalAdvance(text) <= room(width); }
};

// The longest start of text that fits, broken after a blank when there is
// one, else anywhere; the rest goes to the second line.
QStringList wrapTwo(const Measure &m, const QString &text, double width)
{
    int lo = 1, hi = text.size() - 1;
    int best = 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (m.fits(text.left(mid), width)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    const int blank = text.lastIndexOf(QLatin1Char(' '), best);
    if (blank > 0 && best < text.size() && text.at(best) != QLatin1Char(' '))
        best = blank;
    return {text.left(best).trimmed(), text.mid(best).trimmed()};
}

CellText fitUncached(const QFont &font, QPaintDevice *device, const QString &text, double width)
{
    const int start = font.pixelSize();
    const int least = qMin(start, minTextPixelSize(*device));
    const Measure full(font, start, device);
    const int textW = full.metrics.horizontalAdvance(text);
    if (textW <= full.room(width))
        return {start, {text}};

    // Smaller, on one line: advances grow with the size, so start near the
    // answer instead of trying every size.
    int size = qBound(least, int(start * full.room(width) / qMax(1, textW)), start);
    if (Measure(font, size, device).fits(text, width)) {
        while (size + 1 < start && Measure(font, size + 1, device).fits(text, width))
            ++size;
        return {size, {text}};
    }
    for (--size; size >= least; --size) {
        if (Measure(font, size, device).fits(text, width))
            return {size, {text}};
    }

    // Two lines, as large as they fit.
    for (size = qMin(start, qMax(least, int(2 * start * full.room(width) / qMax(1, textW)))); size >= least;
         --size) {
        const Measure m(font, size, device);
        const QStringList lines = wrapTwo(m, text, width);
        if (m.fits(lines.last(), width))
            return {size, lines};
    }

    // Cut: the second line ends with "…".
    const Measure m(font, least, device);
    QStringList lines = wrapTwo(m, text, width);
    lines[1] = m.metrics.elidedText(lines.at(1), Qt::ElideRight, int(m.room(width)));
    return {least, lines};
}

struct FitKey {
    QString text;
    QString family;
    int size;
    int weight;
    int width;
    int dpi;
    bool operator==(const FitKey &o) const
    {
        return size == o.size && width == o.width && weight == o.weight && dpi == o.dpi && text == o.text
               && family == o.family;
    }
};

uint qHash(const FitKey &k, uint seed = 0)
{
    return ::qHash(k.text, seed) ^ uint(k.size * 131 + k.width * 7919);
}

} // namespace

CellText fitCellText(const QFont &font, QPaintDevice *device, const QString &text, double width)
{
    // Pages repeat the same texts (and a report is laid out twice): keep the
    // answers for the last few thousand.
    static QHash<FitKey, CellText> cache;
    const FitKey key{text, font.family(), font.pixelSize(), font.weight(), int(width * 16), device->logicalDpiY()};
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    if (cache.size() > 20000)
        cache.clear();
    const CellText fit = fitUncached(font, device, text, width);
    cache.insert(key, fit);
    return fit;
}

ResultMark resultMark(const QString &code, const QString &correctSign, const QString &welderType)
{
    const QColor green(QStringLiteral("green"));
    const QColor red(QStringLiteral("red"));
    const QString withCode = QStringLiteral(" (") + code + QLatin1Char(')');
    const QString correct = QCoreApplication::translate("MainContent", "Correct");
    if (code == correctSign)
        return {correct, green};
    switch (ErrorCatalogue::verdict(code, welderType)) {
    case ErrorCatalogue::Verdict::Correct:
        return {correct, green};
    case ErrorCatalogue::Verdict::CorrectWithNote:
        return {correct + withCode, green};
    case ErrorCatalogue::Verdict::Error:
        return {QCoreApplication::translate("MainContent", "Error") + withCode, red};
    case ErrorCatalogue::Verdict::Unknown:
        break;
    }
    return {QCoreApplication::translate("MainContent", "Unknown code") + withCode, red};
}

void drawText(QPainter &painter, const QPoint &baseline, const QString &text)
{
    if (!dynamic_cast<PageCounter *>(painter.device()))
        painter.drawText(baseline, text);
}

void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QList<QStringList> &rows, QList<int> &widths, const QList<bool> &division,
                     int divisionCount, const QString &correctSign, bool markResult,
                     const QVariantMap &headerA, const QVariantMap &headerB, const QString &welderType,
                     const PageStarter &newPage)
{
    painter.setPen(defaultPen());
    QFont font = painter.font();
    const int startSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPixelSize(startSize);
    painter.setFont(font);

    const QFontMetrics metrics(font, painter.device());
    const int lh = metrics.height();
    const int n = qMax(1, divisionCount);
    const double bottom = bottomLimit(writer);
    const double top = pageTop(writer);

    double y = pos.y();
    bool first = true;
    QVector<CellText> cells;
    QVector<QColor> colours;
    for (const QStringList &row : rows) {
        // Set every cell first: a two-line cell makes the whole row higher.
        cells.resize(row.size());
        colours.fill(QColor(Qt::black), row.size());
        double x = left;
        int k = 0;
        int lines = 1;
        for (int i = 0; i < row.size(); ++i) {
            QString text = row.at(i);
            double w = i < widths.size() ? widths.at(i) : 0;
            if (i == row.size() - 1) {
                w = right - x;
                if (i < widths.size())
                    widths[i] = int(w);
                if (markResult) {
                    const ResultMark mark = resultMark(text, correctSign, welderType);
                    text = mark.text;
                    colours[i] = mark.colour;
                }
            }
            cells[i] = fitCellText(font, painter.device(), text, w);
            lines = qMax(lines, int(cells.at(i).lines.size()));
            if (!division.value(i, false) || ++k == n) {
                x += w;
                k = 0;
            }
        }
        const double rowH = (n * lines + 0.5) * lh;

        if (y + rowH > bottom && y > top) {
            y = newPage ? newPage() : (writer.newPage(), top);
            for (const QVariantMap &header : {headerA, headerB}) {
                if (header.isEmpty())
                    continue;
                QPointF headerPos(left, y);
                drawReportTable(painter, writer, headerPos, left, right, header, correctSign, false);
                y = headerPos.y();
            }
            first = true;
        }
        if (first) {
            painter.drawLine(at(left, y), at(right, y));
            first = false;
        }

        painter.drawLine(at(left, y), at(left, y + rowH));
        x = left;
        k = 0;
        for (int i = 0; i < row.size(); ++i) {
            const double w = i < widths.size() ? widths.at(i) : 0;
            const CellText &cell = cells.at(i);
            const bool stacked = division.value(i, false);
            if (stacked)
                ++k;
            // The middle of the cell (or of its band), the lines around it.
            const double middle = stacked ? y + ((2.0 * k - 1) / (2.0 * n)) * rowH : y + rowH / 2;
            if (cell.pixelSize != startSize) {
                font.setPixelSize(cell.pixelSize);
                painter.setFont(font);
            }
            const QFontMetrics m = cell.pixelSize != startSize ? QFontMetrics(font, painter.device()) : metrics;
            const int cellLh = m.height();
            const bool coloured = colours.at(i) != Qt::black;
            if (coloured)
                painter.setPen(colours.at(i));
            for (int j = 0; j < cell.lines.size(); ++j) {
                const QString &line = cell.lines.at(j);
                const double baseline = middle + (j - (cell.lines.size() - 1) / 2.0) * cellLh + cellLh / 4.0;
                drawText(painter, at(x + w / 2 - m.horizontalAdvance(line) / 2.0, baseline), line);
            }
            if (coloured)
                painter.setPen(defaultPen());
            if (!stacked) {
                painter.drawLine(at(x, y + rowH), at(x + w, y + rowH));
                painter.drawLine(at(x + w, y), at(x + w, y + rowH));
                x += w;
                k = 0;
            } else {
                const double b = k * rowH / n;
                painter.drawLine(at(x, y + b), at(x + w, y + b));
                painter.drawLine(at(x + w, y), at(x + w, y + b));
                if (k == n) {
                    x += w;
                    k = 0;
                }
            }
            if (cell.pixelSize != startSize) {
                font.setPixelSize(startSize);
                painter.setFont(font);
            }
        }
        y += rowH;
    }
    if (first)
        painter.drawLine(at(left, y), at(right, y));
    pos = QPointF(left, y);
}

void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QVariantMap &layout, const QString &correctSign, bool markResult,
                     const QVariantMap &headerA, const QVariantMap &headerB, const QString &welderType,
                     const PageStarter &newPage)
{
    QList<int> widths = layoutWidths(layout);
    drawReportTable(painter, writer, pos, left, right, layoutRows(layout), widths, layoutDivision(layout),
                    layout.value(QStringLiteral("divisionCount")).toInt(), correctSign, markResult,
                    headerA, headerB, welderType, newPage);
}

double drawFootnotes(QPagedPaintDevice &writer, QPainter &painter, const QStringList &notes)
{
    painter.setFont(reportFont(writer.height(), 100));
    painter.setPen(QPen(QBrush(Qt::black), 1.0));
    const int lh = painter.fontMetrics().height();
    double y = bottomLimit(writer) - double(notes.size() - 1) * lh - painter.fontMetrics().descent();
    for (int i = 0; i < notes.size(); ++i) {
        drawText(painter, QPoint(300, int(y)), QString(i + 1, QLatin1Char('*')));
        drawText(painter, QPoint(600, int(y)), notes.at(i));
        y += lh;
    }
    return notes.isEmpty() ? 0.0 : double(notes.size()) * lh + painter.fontMetrics().descent();
}

QSize reportImageSize(const QSize &imageSize, int w, int h)
{
    const int imageW = imageSize.width();
    const int imageH = imageSize.height();
    if (imageW <= 0 || imageH <= 0)
        return QSize();
    const int k = qMin(w / imageW, h / imageH);
    if (k <= 0)
        return QSize();
    return QSize(int(imageW * k - imageW * k * 0.1), int(imageH * k - imageH * k * 0.1));
}

QPixmap scaleReportImage(const QImage &image, int w, int h)
{
    const QSize size = reportImageSize(image.size(), w, h);
    if (image.isNull() || size.isEmpty())
        return QPixmap();
    return QPixmap::fromImage(image).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage variantImage(const QVariant &value)
{
    if (value.canConvert<QImage>() && value.userType() == QMetaType::QImage)
        return value.value<QImage>();
    if (value.userType() == QMetaType::QPixmap)
        return value.value<QPixmap>().toImage();
    return QImage();
}

void finishReport(QPainter &painter)
{
    if (painter.isActive())
        painter.end();
}

namespace {

class NullEngine : public QPaintEngine
{
public:
    NullEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawPath(const QPainterPath &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
};

} // namespace

PageCounter::PageCounter(const QPaintDevice &like)
    : engine(new NullEngine), w(like.width()), h(like.height()), dpiX(like.logicalDpiX()),
      dpiY(like.logicalDpiY())
{
}

PageCounter::~PageCounter()
{
    delete engine;
}

QPaintEngine *PageCounter::paintEngine() const
{
    return engine;
}

bool PageCounter::newPage()
{
    ++count;
    return true;
}

int PageCounter::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth:
        return w;
    case PdmHeight:
        return h;
    case PdmWidthMM:
        return int(w * 25.4 / dpiX);
    case PdmHeightMM:
        return int(h * 25.4 / dpiY);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return dpiY;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

bool openReport(const QString &path)
{
    if (!qEnvironmentVariableIsEmpty("FUSORA_NO_VIEWER"))
        return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}

} // namespace ReportFrame
