#pragma once

#include <QColor>
#include <QList>
#include <QPagedPaintDevice>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QPainter;
class QFont;

// The frame both PDF reports share: where the file goes, fonts sized from
// the page, the table primitive that also breaks pages, the footnotes, the
// scaling of the map picture and the closing step.
//
// Coordinates are device pixels of the writer (1200 dpi): x to the right,
// y downward, a text position is the left end of its baseline. Positions
// are kept as doubles and truncated when drawn.
namespace ReportFrame {

// Fonts of the reports use this family (Liberation Sans on Linux, which has
// Arial's metrics): its digits are narrow enough for the widest record
// table to stay inside the page.
QString fontFamily();

// The folder the reports are written to: "Reports" in the program's data
// folder (AppLocalDataLocation).
QString reportsFolder();

// The full path of a report file in the reports folder, which is made
// when it is missing.
QString reportFilePath(const QString &fileName);

// A font of the report family with pixel size H / k (whole-number division,
// at least 1) and weight 50, or 75 when bold.
QFont reportFont(int pageHeight, int k, bool bold = false);

// Gives the painter the report font H / k and returns it.
QFont setReportFont(QPainter &painter, int pageHeight, int k, bool bold = false);

// The smallest text of the reports: 6 pt on the device.
int minTextPixelSize(const QPaintDevice &device);

// Nothing is drawn below this line of a page (about 7 mm above the bottom
// of the writer's paint area, which itself ends 10 pt above the paper's
// edge): many printers cannot print the last millimetres of a sheet.
double bottomLimit(const QPagedPaintDevice &writer);

// The page header: its baseline, and where the content of a page that
// follows another starts.
double headerBaseline(const QPagedPaintDevice &writer);
double pageTop(const QPagedPaintDevice &writer);

// How a cell text is set: its pixel size and its lines. A text that does
// not fit its width (with half a digit to spare) is set smaller, down to
// 6 pt; then on as few lines as it needs at 6 pt, broken at blanks: at 6 pt
// with wrapSmallest (a table's row grows least), else in the largest size
// that needs no more lines. A single word wider than the cell even at 6 pt
// is broken inside. Only a text of more than maxLines lines (0: no limit)
// is cut, its last line ending with "…". Results are remembered for the
// texts seen last.
struct CellText {
    int pixelSize = 0;
    QStringList lines;
};
CellText fitCellText(const QFont &font, QPaintDevice *device, const QString &text, double width,
                     int maxLines = 0, bool wrapSmallest = false);

// The text of a table's result cell and its colour: the weld's verdict
// (ErrorCatalogue::verdictText), green when the weld is correct, red
// otherwise.
struct ResultMark {
    QString text;
    QColor colour;
};
ResultMark resultMark(const QString &code, const QString &welderType);

// Starts a new page and returns the y where its content starts; a value
// below 0 when the report stops there (it was cancelled).
using PageStarter = std::function<double()>;

// Draws the rows of a table layout (see TableLayout) between left and right,
// starting with its top border at pos.y(). The last cell of a row always
// reaches `right`, and its listed width in `widths` is updated to that.
// Cells are set by fitCellText; each band of stacked cells is as high as
// its cell of most lines, a full-height cell's lines fit the whole row (a
// row is never higher than half a page). With
// markResult the last cell is the result (resultMark with welderType). A
// row that would end below bottomLimit goes to a new page (from newPage,
// else the writer's next page at pageTop), which starts with the top
// border followed by headerA and headerB (non-empty layout maps) drawn the
// same way; a page starter that gives a y below 0 ends the table there.
// pos ends at the left edge below the last row.
void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QList<QStringList> &rows, QList<int> &widths, const QList<bool> &division,
                     int divisionCount, bool markResult, const QVariantMap &headerA = QVariantMap(),
                     const QVariantMap &headerB = QVariantMap(), const QString &welderType = QString(),
                     const PageStarter &newPage = PageStarter());

// The same for a layout map ("valuesList", "widthList", "divisionList",
// "divisionCount").
void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QVariantMap &layout, bool markResult, const QVariantMap &headerA = QVariantMap(),
                     const QVariantMap &headerB = QVariantMap(), const QString &welderType = QString(),
                     const PageStarter &newPage = PageStarter());

// The height the rows of a layout take when drawn in the painter's font.
double tableHeight(const QPainter &painter, const QPagedPaintDevice &writer, int left, int right,
                   const QVariantMap &layout, bool markResult, const QString &welderType = QString());

// The notes at the foot of the current page, above bottomLimit, note i
// (from 1) marked with i asterisks. Leaves the painter with the note font;
// returns their height.
double drawFootnotes(QPagedPaintDevice &writer, QPainter &painter, const QStringList &notes);

// Draws a text unless the painter works on a PageCounter (which only
// follows the page flow).
void drawText(QPainter &painter, const QPoint &baseline, const QString &text);

// A paged device that draws nothing and counts pages, with the size and
// resolution of another device: a report drawn on it first tells how many
// pages it will have.
class PageCounter : public QPagedPaintDevice
{
public:
    explicit PageCounter(const QPaintDevice &like);
    ~PageCounter() override;
    QPaintEngine *paintEngine() const override;
    bool newPage() override;
    int pages() const { return count; }

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    QPaintEngine *engine;
    int count = 1;
    int w, h, dpiX, dpiY;
};

// The size of a picture in the reports: the picture's size times the
// largest whole factor that fits w x h, less a tenth; empty when the factor
// is 0 or there is no picture.
QSize reportImageSize(const QSize &imageSize, int w, int h);

// The picture scaled by the largest whole factor that fits w x h, then to
// nine tenths of that (aspect ratio ignored, fast transformation). A picture
// larger than the area, or an empty one, gives a null pixmap.
QPixmap scaleReportImage(const QImage &image, int w, int h);

// The picture held by a variant handed over by the interface (QImage or
// QPixmap); a null image for anything else.
QImage variantImage(const QVariant &value);

// Ends painting so that the file is complete and closed.
void finishReport(QPainter &painter);

// Hands the finished file to the desktop's PDF viewer, unless the
// environment variable FUSORA_NO_VIEWER is set to a non-empty value.
// Returns whether a viewer could be started.
bool openReport(const QString &path);

// The program as the creator of its files: "Fusora <version>".
QString creator();

// What a PDF says of itself in its document information.
struct PdfInformation {
    QString title;
    QString author;
    QString subject;
    QString creator;
};

// Writes the document information into a finished PDF, as an update
// appended to the file (the drawing stays as it is). False when the file
// is no PDF of the kind QPdfWriter makes or cannot be written.
bool writePdfInformation(const QString &path, const PdfInformation &information);

// A text made safe as a file name on Linux, Windows and macOS: no folder
// separators, control characters or characters Windows forbids, no dots
// or blanks at the ends, no name Windows reserves, at most 180 bytes of
// UTF-8; "report" when nothing is left.
QString safeFileName(const QString &name);

} // namespace ReportFrame
