/*
 * Lays out and draws the frame of paged reports: fonts sized from the page height, page margins,
 * tables whose cell texts shrink or wrap to fit, footnotes, scaled images, and PDF information
 * appended to a written file. A table row is first set by setRow, which fits each cell through the
 * cached fitCellText, and only then drawn, so its height is known before a page break is decided.
 * tableHeight runs the same setRow to predict a table's height without drawing. PageCounter is a
 * paint device whose engine discards all drawing and whose newPage only counts, and drawText draws
 * nothing on it, so a layout pass can run on it before the real one. safeFileName and
 * reportFilePath turn names into paths in the reports folder.
 */
#include "reports/reportFrame.h"

#include "model/errorCatalogue.h"
#include "reports/reportLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QVector>

#include <cctype>
#include <climits>
#include <cmath>

namespace ReportFrame {

namespace {

QPen defaultPen()
{
    // The pen that table lines use, restored after each coloured cell: one pixel wide, solid
    // black, square caps and bevel joins.
    return QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPoint at(double x, double y)
{
    // Coordinates are truncated toward zero, not rounded: 10.9 becomes 10.
    return QPoint(int(x), int(y));
}

// Each entry of "valuesList" becomes one row of cell texts; a layout without the key gives no
// rows.
QList<QStringList> layoutRows(const QVariantMap &layout)
{
    QList<QStringList> rows;
    const QVariantList values = layout.value(QStringLiteral("valuesList")).toList();
    rows.reserve(values.size());
    for (const QVariant &row : values)
        rows.append(row.toStringList());
    return rows;
}

// The cell widths in pixels from "widthList"; an entry that is not a number becomes 0.
QList<int> layoutWidths(const QVariantMap &layout)
{
    QList<int> widths;
    const QVariantList values = layout.value(QStringLiteral("widthList")).toList();
    widths.reserve(values.size());
    for (const QVariant &w : values)
        widths.append(w.toInt());
    return widths;
}

// One flag per cell from "divisionList": true marks a cell stacked with its neighbours in one
// column split into divisionCount bands.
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

QString reportsFolder()
{
    // The folder is only named here; reportFilePath creates it.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1String("/Reports");
}

QString reportFilePath(const QString &fileName)
{
    const QString dir = reportsFolder();
    // A folder that cannot be created is only reported; the path is still returned, so the failure
    // shows when the file is written.
    if (!QDir().mkpath(dir))
        qCWarning(lcReport).noquote() << "Cannot create the reports folder" << dir;
    return dir + QLatin1Char('/') + fileName;
}

QFont reportFont(int pageHeight, int k, bool bold)
{
    QFont font(fontFamily());
    font.setStyleHint(QFont::SansSerif);
    // The pixel size is the page height divided by k, e.g. 14031 / 100 gives 140 px; k of 0 or
    // less, or a result of 0, gives 1 px.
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
    // Six points in device pixels, rounded up: at 1200 dpi, 6 · 1200 / 72 = 100 px. Cell text
    // never shrinks below this.
    return qMax(1, int(std::ceil(6.0 * device.logicalDpiY() / 72.0)));
}

double bottomLimit(const QPagedPaintDevice &writer)
{
    // Content ends 7 mm above the page's lower edge: at 1200 dpi about 330.7 px.
    return writer.height() - 7.0 / 25.4 * writer.logicalDpiY();
}

double headerBaseline(const QPagedPaintDevice &writer)
{
    return 0.25 / 1.2 * writer.logicalDpiY(); // 250 px at 1200 dpi
}

double pageTop(const QPagedPaintDevice &writer)
{
    // Content starts twice as far down as the header's baseline: 500 px at 1200 dpi; a table
    // continues here after a page break.
    return 0.5 / 1.2 * writer.logicalDpiY();
}

namespace {

// A font at one pixel size, its metrics on the device, and the width of a '0' used as a margin.
struct Measure {
    QFont font;
    QFontMetrics metrics;
    int zeroW;
    // The comma operator sets the size on the copy f before it initialises font; metrics needs
    // font and zeroW needs metrics, which their order of declaration ensures.
    Measure(QFont f, int size, QPaintDevice *device)
        : font((f.setPixelSize(size), f)), metrics(font, device),
          zeroW(metrics.horizontalAdvance(QLatin1Char('0')))
    {
    }
    // Half a '0' is kept free: a cell 1000 px wide with a 60 px '0' leaves 970 px for text.
    double room(double width) const { return width - zeroW * 0.5; }
    bool fits(const QString &text, double width) const { return metrics.horizontalAdvance(text) <= room(width); }
};

// The longest start of a word that fits (at least one character).
int fittingPrefix(const Measure &m, const QString &word, double width)
{
    // A binary search over prefix lengths; best starts at 1, so even a word whose first character
    // does not fit loses one character per call and the loop in wrapWords ends.
    int lo = 1, hi = word.size(), best = 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (m.fits(word.left(mid), width)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// The text broken into lines at blanks, each as full as it fits. A word
// wider than the cell is broken inside only when splitWords allows it;
// otherwise the wrap fails (an empty list).
QStringList wrapWords(const Measure &m, const QStringList &words, double width, bool splitWords)
{
    QStringList lines;
    QString line;
    // The word is a copy, since an oversized one is cut down in place.
    for (QString word : words) {
        // An oversized word closes the line so far, is cut into pieces that fit, and its remainder
        // starts the next line.
        if (!m.fits(word, width)) {
            if (!splitWords)
                return {};
            if (!line.isEmpty())
                lines.append(line);
            line.clear();
            while (!word.isEmpty() && !m.fits(word, width)) {
                const int n = fittingPrefix(m, word, width);
                lines.append(word.left(n));
                word.remove(0, n);
            }
            line = word;
            continue;
        }
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (m.fits(longer, width)) {
            line = longer;
        } else {
            lines.append(line);
            line = word;
        }
    }
    // An empty text still gives one empty line, so every cell counts at least one line.
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

CellText fitUncached(const QFont &font, QPaintDevice *device, const QString &text, double width, int maxLines,
                     bool wrapSmallest)
{
    const int start = font.pixelSize();
    // A font already smaller than six points is never enlarged: least is then the start size.
    const int least = qMin(start, minTextPixelSize(*device));
    const Measure full(font, start, device);
    const int textW = full.metrics.horizontalAdvance(text);
    // The whole text fits at the font's own size on one line.
    if (textW <= full.room(width))
        return {start, {text}};

    // Smaller, on one line: advances grow with the size, so start near the
    // answer instead of trying every size.
    int size = qBound(least, int(start * full.room(width) / qMax(1, textW)), start);
    if (Measure(font, size, device).fits(text, width)) {
        // The estimate fits: grow while the next size still fits, stopping below start, which has
        // already failed.
        while (size + 1 < start && Measure(font, size + 1, device).fits(text, width))
            ++size;
        return {size, {text}};
    }
    // The estimate failed, so the search goes down from the size below it.
    for (--size; size >= least; --size) {
        if (Measure(font, size, device).fits(text, width))
            return {size, {text}};
    }

    // More lines, broken at blanks: as few lines as the smallest size
    // needs, in that size or in the largest that needs no more. A single
    // word wider than the cell even then is broken inside.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const Measure smallest(font, least, device);
    // First without breaking words at the smallest size; an empty list means some word is too wide
    // even there, and only then are words broken.
    QStringList lines = wrapWords(smallest, words, width, false);
    CellText fit{least, lines};
    if (lines.isEmpty()) {
        fit.lines = wrapWords(smallest, words, width, true);
    } else if (!wrapSmallest) {
        for (size = start; size > least; --size) {
            const QStringList larger = wrapWords(Measure(font, size, device), words, width, false);
            if (!larger.isEmpty() && larger.size() <= lines.size()) {
                fit = {size, larger};
                break;
            }
        }
    }

    // Only a text longer than a row can ever be is cut, and says so.
    if (maxLines > 0 && fit.lines.size() > maxLines) {
        const Measure m(font, fit.pixelSize, device);
        fit.lines = fit.lines.mid(0, maxLines);
        fit.lines.last() = m.metrics.elidedText(fit.lines.last() + QStringLiteral(" …"), Qt::ElideRight,
                                                int(m.room(width)));
    }
    return fit;
}

// The key of a fitted text; width is stored in sixteenths of a pixel so that fractional widths
// compare as whole numbers.
struct FitKey {
    QString text;
    QString family;
    int size;
    int weight;
    int width;
    int dpi;
    int maxLines;
    bool wrapSmallest;
    bool operator==(const FitKey &o) const
    {
        return size == o.size && width == o.width && weight == o.weight && dpi == o.dpi && maxLines == o.maxLines
               && wrapSmallest == o.wrapSmallest && text == o.text && family == o.family;
    }
};

// Only text, size, width and wrapSmallest enter the hash; they are part of equality, so equal keys
// hash alike and the other fields are told apart by ==.
uint qHash(const FitKey &k, uint seed = 0)
{
    return ::qHash(k.text, seed) ^ uint(k.size * 131 + k.width * 7919 + (k.wrapSmallest ? 1 : 0));
}

} // namespace

CellText fitCellText(const QFont &font, QPaintDevice *device, const QString &text, double width, int maxLines,
                     bool wrapSmallest)
{
    // Pages repeat the same texts (and a report is laid out twice): keep the
    // answers for the last few thousand, for each thread that draws.
    thread_local QHash<FitKey, CellText> cache;
    const FitKey key{text, font.family(), font.pixelSize(), font.weight(), int(width * 16), device->logicalDpiY(),
                     maxLines, wrapSmallest};
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    // Past 20000 entries the whole cache is dropped at once, bounding each thread's memory.
    if (cache.size() > 20000)
        cache.clear();
    const CellText fit = fitUncached(font, device, text, width, maxLines, wrapSmallest);
    cache.insert(key, fit);
    return fit;
}

// The catalogue's verdict text for the code, green when the weld counts as correct for the welder
// type, else red.
ResultMark resultMark(const QString &code, const QString &welderType)
{
    return {ErrorCatalogue::verdictText(code, welderType),
            QColor(ErrorCatalogue::isWeldCorrect(code, welderType) ? QStringLiteral("green") : QStringLiteral("red"))};
}

void drawText(QPainter &painter, const QPoint &baseline, const QString &text)
{
    // On a PageCounter text is measured elsewhere but never drawn; lines still go to its engine,
    // which discards them.
    if (!dynamic_cast<PageCounter *>(painter.device()))
        painter.drawText(baseline, text);
}

namespace {

// One row's cells as they will be drawn: each cell's text set in its
// width, its colour and line height, the height of each band of stacked
// cells, and the row's height.
struct SetRow {
    QVector<CellText> cells;
    QVector<QColor> colours;
    QVector<int> lineHeights;
    QVector<double> bands;
    double height = 0;
};

// The most lines a cell may take: a row is never higher than half the
// page's content, so that it and the headings repeated above it fit.
int maxCellLines(const QPagedPaintDevice &writer, int lh, int divisionCount)
{
    // Half the content height in lines, shared by the bands: content 12000 px and lh 150 give 40
    // lines, and n = 2 gives int(39.5 / 2) = 19 lines a cell.
    const double rows = (bottomLimit(writer) - pageTop(writer)) / 2 / qMax(1, lh);
    return qMax(1, int((rows - 0.5) / qMax(1, divisionCount)));
}

// A row is as high as its cells need: each band of the stacked cells as
// high as its cell of most lines (a line at least), a full-height cell's
// lines within the whole row, and half a line to spare. A row of one-line
// cells is (n + 0.5) lines high, its bands equal.
SetRow setRow(const QFont &font, QPaintDevice *device, const QStringList &row, int left, int right,
              QList<int> &widths, const QList<bool> &division, int n, int lh, int maxLines, bool markResult,
              const QString &welderType)
{
    SetRow set;
    set.cells.resize(row.size());
    set.colours.fill(QColor(Qt::black), row.size());
    set.lineHeights.fill(lh, row.size());
    // Each band and the full height start at one line, so an empty cell still takes a line.
    QVector<double> content(n, lh);
    double full = lh;
    double x = left;
    int k = 0;
    for (int i = 0; i < row.size(); ++i) {
        QString text = row.at(i);
        // Cells beyond widthList get width 0, except the last.
        double w = i < widths.size() ? widths.at(i) : 0;
        if (i == row.size() - 1) {
            // The last cell reaches the right edge, and its width is written back into the
            // caller's widths, which drawReportTable then reads when drawing.
            w = right - x;
            if (i < widths.size())
                widths[i] = int(w);
            // The last cell's result code is replaced by its verdict text and colour.
            if (markResult) {
                const ResultMark mark = resultMark(text, welderType);
                text = mark.text;
                set.colours[i] = mark.colour;
            }
        }
        // wrapSmallest is true: a cell that must wrap is set in the smallest size.
        const CellText &cell = set.cells[i] = fitCellText(font, device, text, w, maxLines, true);
        if (cell.pixelSize != font.pixelSize()) {
            QFont smaller = font;
            smaller.setPixelSize(cell.pixelSize);
            // A shrunk cell's lines are spaced by the smaller font's height.
            set.lineHeights[i] = QFontMetrics(smaller, device).height();
        }
        const double needed = double(cell.lines.size()) * set.lineHeights.at(i);
        // A stacked cell grows band k; after n stacked cells the column ends, x moves by the last
        // one's width and k restarts. A full-height cell also restarts k.
        if (division.value(i, false)) {
            content[k] = qMax(content.at(k), needed);
            if (++k == n) {
                x += w;
                k = 0;
            }
        } else {
            full = qMax(full, needed);
            x += w;
            k = 0;
        }
    }
    double stacked = 0;
    for (double c : content)
        stacked += c;
    // For n = 2 with one-line stacked cells: stacked = 2 lh, height 2.5 lh, spare 0.25 lh each,
    // bands 1.25 lh.
    set.height = qMax(stacked, full) + 0.5 * lh;
    // What the bands do not need is shared out evenly.
    const double spare = (set.height - stacked) / n;
    set.bands.resize(n);
    for (int b = 0; b < n; ++b)
        set.bands[b] = content.at(b) + spare;
    return set;
}

} // namespace

void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QList<QStringList> &rows, QList<int> &widths, const QList<bool> &division,
                     int divisionCount, bool markResult, const QVariantMap &headerA, const QVariantMap &headerB,
                     const QString &welderType, const PageStarter &newPage)
{
    painter.setPen(defaultPen());
    QFont font = painter.font();
    // A font set in points has pixelSize -1; pinning the real pixel size lets cells compare their
    // fitted size with it.
    const int startSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPixelSize(startSize);
    painter.setFont(font);

    const QFontMetrics metrics(font, painter.device());
    const int lh = metrics.height();
    const int n = qMax(1, divisionCount);
    const double bottom = bottomLimit(writer);
    const double top = pageTop(writer);
    const int maxLines = maxCellLines(writer, lh, n);

    double y = pos.y();
    bool first = true;
    for (const QStringList &row : rows) {
        // Set every cell first: a cell of several lines makes the row higher.
        const SetRow set = setRow(font, painter.device(), row, left, right, widths, division, n, lh, maxLines,
                                  markResult, welderType);
        const double rowH = set.height;

        // A row passing the bottom moves to a new page unless it already starts at the top, so a
        // row taller than the page is drawn rather than looping over blank pages.
        if (y + rowH > bottom && y > top) {
            // The page starter returns the y to continue at; without one the writer starts a page
            // and drawing resumes at pageTop.
            y = newPage ? newPage() : (writer.newPage(), top);
            // A page starter that gives no place to go on ends the table.
            if (y < 0)
                break;
            // The headings are drawn again on the new page as plain tables, without result marks,
            // above the row.
            for (const QVariantMap &header : {headerA, headerB}) {
                if (header.isEmpty())
                    continue;
                QPointF headerPos(left, y);
                drawReportTable(painter, writer, headerPos, left, right, header, false);
                y = headerPos.y();
            }
            // A new page needs a top rule above its first row again.
            first = true;
        }
        if (first) {
            painter.drawLine(at(left, y), at(right, y));
            first = false;
        }

        painter.drawLine(at(left, y), at(left, y + rowH));
        double x = left;
        int k = 0;
        double bandTop = y;
        for (int i = 0; i < row.size(); ++i) {
            const double w = i < widths.size() ? widths.at(i) : 0;
            const CellText &cell = set.cells.at(i);
            const bool stacked = division.value(i, false);
            const double band = stacked ? set.bands.at(k) : rowH;
            // The middle of the cell (or of its band), the lines around it.
            const double middle = stacked ? bandTop + band / 2 : y + rowH / 2;
            if (cell.pixelSize != startSize) {
                font.setPixelSize(cell.pixelSize);
                painter.setFont(font);
            }
            const QFontMetrics m = cell.pixelSize != startSize ? QFontMetrics(font, painter.device()) : metrics;
            const int cellLh = set.lineHeights.at(i);
            const QColor &colour = set.colours.at(i);
            const bool coloured = colour != Qt::black;
            if (coloured)
                painter.setPen(colour);
            for (int j = 0; j < cell.lines.size(); ++j) {
                const QString &line = cell.lines.at(j);
                // Lines are centred on the middle; the quarter line moves the baseline down so the
                // glyphs sit centred. Three lines: the first baseline is middle − lh + lh/4.
                const double baseline = middle + (j - (cell.lines.size() - 1) / 2.0) * cellLh + cellLh / 4.0;
                // Each line is centred horizontally in the cell's width.
                drawText(painter, at(x + w / 2 - m.horizontalAdvance(line) / 2.0, baseline), line);
            }
            if (coloured)
                painter.setPen(defaultPen());
            // A full-height cell draws the row's bottom rule and its right border; a stacked cell
            // draws the rule under its band and its right border down to that band.
            if (!stacked) {
                painter.drawLine(at(x, y + rowH), at(x + w, y + rowH));
                painter.drawLine(at(x + w, y), at(x + w, y + rowH));
                x += w;
                k = 0;
                bandTop = y;
            } else {
                bandTop += band;
                painter.drawLine(at(x, bandTop), at(x + w, bandTop));
                painter.drawLine(at(x + w, y), at(x + w, bandTop));
                if (++k == n) {
                    x += w;
                    k = 0;
                    bandTop = y;
                }
            }
            // The next cell starts from the table's font size again.
            if (cell.pixelSize != startSize) {
                font.setPixelSize(startSize);
                painter.setFont(font);
            }
        }
        y += rowH;
    }
    // An empty table still draws one rule.
    if (first)
        painter.drawLine(at(left, y), at(right, y));
    // The caller continues below the table.
    pos = QPointF(left, y);
}

void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QVariantMap &layout, bool markResult, const QVariantMap &headerA,
                     const QVariantMap &headerB, const QString &welderType, const PageStarter &newPage)
{
    // A copy, since setRow writes the last cell's width into it.
    QList<int> widths = layoutWidths(layout);
    drawReportTable(painter, writer, pos, left, right, layoutRows(layout), widths, layoutDivision(layout),
                    layout.value(QStringLiteral("divisionCount")).toInt(), markResult, headerA, headerB,
                    welderType, newPage);
}

// Sums the rows as setRow sets them for drawing, so the heights agree; page breaks and repeated
// headings are not counted.
double tableHeight(const QPainter &painter, const QPagedPaintDevice &writer, int left, int right,
                   const QVariantMap &layout, bool markResult, const QString &welderType)
{
    QFont font = painter.font();
    font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    const int lh = QFontMetrics(font, painter.device()).height();
    const int n = qMax(1, layout.value(QStringLiteral("divisionCount")).toInt());
    const int maxLines = maxCellLines(writer, lh, n);
    QList<int> widths = layoutWidths(layout);
    const QList<bool> division = layoutDivision(layout);
    double height = 0;
    for (const QStringList &row : layoutRows(layout))
        height += setRow(font, painter.device(), row, left, right, widths, division, n, lh, maxLines, markResult,
                         welderType)
                      .height;
    return height;
}

double drawFootnotes(QPagedPaintDevice &writer, QPainter &painter, const QStringList &notes)
{
    painter.setFont(reportFont(writer.height(), 100));
    painter.setPen(QPen(QBrush(Qt::black), 1.0));
    const int lh = painter.fontMetrics().height();
    // The notes are stacked upward so the last baseline sits the descent above bottomLimit: three
    // notes with lh 150 start 300 px plus the descent above it.
    double y = bottomLimit(writer) - double(notes.size() - 1) * lh - painter.fontMetrics().descent();
    for (int i = 0; i < notes.size(); ++i) {
        // Note i is marked by i + 1 asterisks at x 300, its text at x 600.
        drawText(painter, QPoint(300, int(y)), QString(i + 1, QLatin1Char('*')));
        drawText(painter, QPoint(600, int(y)), notes.at(i));
        y += lh;
    }
    // The height the notes take from the page's bottom content, 0 when there are none.
    return notes.isEmpty() ? 0.0 : double(notes.size()) * lh + painter.fontMetrics().descent();
}

QSize reportImageSize(const QSize &imageSize, int w, int h)
{
    const int imageW = imageSize.width();
    const int imageH = imageSize.height();
    if (imageW <= 0 || imageH <= 0)
        return QSize();
    // A whole-number scale factor, then 10% off: a 200 × 100 image in 1000 × 800 gets k = 5 and
    // becomes 900 × 450. An image larger than the area gets k = 0 and an empty size.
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
    // Only QImage and QPixmap values give an image; any other value gives a null image.
    if (value.canConvert<QImage>() && value.userType() == QMetaType::QImage)
        return value.value<QImage>();
    if (value.userType() == QMetaType::QPixmap)
        return value.value<QPixmap>().toImage();
    return QImage();
}

void finishReport(QPainter &painter)
{
    // Ending a painter that is not active is avoided.
    if (painter.isActive())
        painter.end();
}

namespace {

// A paint engine that accepts every call and draws nothing.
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

// The counter takes the size and resolutions of the device it stands for, so fonts and metrics
// measure alike on both.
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
    // A page break only counts; nothing is started.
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
        // Millimetres are derived from pixels and dots per inch.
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
    // While the environment variable checked here is non-empty, no viewer opens and false is
    // returned.
    if (!qEnvironmentVariableIsEmpty("FUSORA_NO_VIEWER"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString creator()
{
    // A fixed name followed by the version the build defines.
    return QStringLiteral("Fusora " FUSORA_VERSION);
}

namespace {

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray pdfString(const QString &text)
{
    QByteArray bytes("<FEFF");
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return bytes + '>';
}

// The number after the last `key` in the trailer (e.g. "/Size 42").
QByteArray trailerValue(const QByteArray &trailer, const QByteArray &key)
{
    const int at = trailer.lastIndexOf(key);
    if (at < 0)
        return QByteArray();
    int i = at + key.size();
    while (i < trailer.size() && trailer.at(i) == ' ')
        ++i;
    int end = i;
    // Digits, blanks and 'R' are taken, so "/Root 1 0 R" gives "1 0 R" and "/Size 42" gives "42".
    while (end < trailer.size() && (std::isdigit(uchar(trailer.at(end))) || trailer.at(end) == ' '
                                    || trailer.at(end) == 'R'))
        ++end;
    return trailer.mid(i, end - i).trimmed();
}

} // namespace

bool writePdfInformation(const QString &path, const PdfInformation &information)
{
    QFile file(path);
    // ExistingOnly: a missing file is not created.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    // The end of the file holds the trailer and where the last table of
    // objects starts.
    const qint64 size = file.size();
    // Only the last 4096 bytes are read for the trailer.
    const qint64 tailStart = qMax<qint64>(0, size - 4096);
    file.seek(tailStart);
    const QByteArray tail = file.read(size - tailStart);
    const int startxref = tail.lastIndexOf("startxref");
    const int trailerAt = tail.lastIndexOf("trailer");
    // The trailer must come before the last startxref.
    if (startxref < 0 || trailerAt < 0 || trailerAt > startxref)
        return false;
    const QByteArray trailer = tail.mid(trailerAt, startxref - trailerAt);
    // The number after "startxref" (9 characters) is the offset of the existing cross-reference
    // table, kept as /Prev.
    const QByteArray previous = tail.mid(startxref + 9).trimmed().split('\n').value(0).trimmed();
    bool ok = false;
    const int objects = trailerValue(trailer, "/Size").toInt(&ok);
    const QByteArray root = trailerValue(trailer, "/Root");
    if (!ok || objects <= 0 || root.isEmpty() || previous.toLongLong() <= 0)
        return false;

    const QDateTime now = QDateTime::currentDateTime();
    // The offset from UTC in minutes gives the "+HH'mm'" suffix of the date.
    const int offset = now.offsetFromUtc() / 60;
    const QString date = now.toString(QStringLiteral("'D:'yyyyMMddHHmmss"))
                         + QString::asprintf("%c%02d'%02d'", offset < 0 ? '-' : '+', qAbs(offset) / 60,
                                             qAbs(offset) % 60);
    QByteArray update = "\n";
    // The new object starts after the leading newline.
    const qint64 infoAt = size + update.size();
    // /Size counts the objects, so it is the first free object number, given to the new
    // information dictionary.
    update += QByteArray::number(objects) + " 0 obj\n<<\n/Title " + pdfString(information.title)
              + "\n/Author " + pdfString(information.author) + "\n/Subject " + pdfString(information.subject)
              + "\n/Creator " + pdfString(information.creator) + "\n/Producer "
              + pdfString(QStringLiteral("Qt ") + QLatin1String(qVersion())) + "\n/CreationDate ("
              + date.toLatin1() + ")\n>>\nendobj\n";
    const qint64 xrefAt = size + update.size();
    // A one-entry cross-reference section: object number, count 1, a ten-digit offset, generation
    // 00000 and "n"; each entry line is exactly 20 bytes.
    update += "xref\n" + QByteArray::number(objects) + " 1\n"
              + QByteArray::number(infoAt).rightJustified(10, '0') + " 00000 n \n";
    // The new trailer keeps the root, raises /Size by one, names the new dictionary as /Info and
    // links back through /Prev; the existing bytes stay untouched.
    update += "trailer\n<<\n/Size " + QByteArray::number(objects + 1) + "\n/Root " + root + "\n/Info "
              + QByteArray::number(objects) + " 0 R\n/Prev " + previous + "\n>>\nstartxref\n"
              + QByteArray::number(xrefAt) + "\n%%EOF\n";
    file.seek(size);
    // Success needs the whole update written and flushed.
    return file.write(update) == update.size() && file.flush();
}

QString safeFileName(const QString &name)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString safe;
    safe.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A complete surrogate pair is kept; a lone surrogate, a control or format character, or a
        // forbidden character becomes '_'.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            safe += c;
            safe += name.at(++i);
        } else if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                   || forbidden.contains(c)) {
            safe += QLatin1Char('_');
        } else {
            safe += c;
        }
    }
    // Runs of whitespace collapse to one blank and the ends are trimmed.
    safe = safe.simplified();
    // No more than a file system takes, without cutting a character in two.
    while (safe.toUtf8().size() > 180)
        safe.chop(safe.size() >= 2 && safe.at(safe.size() - 1).isLowSurrogate() ? 2 : 1);
    // Leading and trailing dots and blanks are removed one at a time.
    while (!safe.isEmpty() && (safe.startsWith(QLatin1Char('.')) || safe.endsWith(QLatin1Char('.'))
                               || safe.startsWith(QLatin1Char(' ')) || safe.endsWith(QLatin1Char(' ')))) {
        safe = safe.startsWith(QLatin1Char('.')) || safe.startsWith(QLatin1Char(' ')) ? safe.mid(1) : safe.chopped(1);
    }
    // A reserved device name, alone or with an extension, gets a '_' in front: "con.pdf" becomes
    // "_con.pdf".
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(safe).hasMatch())
        safe.prepend(QLatin1Char('_'));
    // A name with nothing left becomes "report".
    return safe.isEmpty() ? QStringLiteral("report") : safe;
}

} // namespace ReportFrame
