#pragma once

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QPagedPaintDevice;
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

// The full path of a report file in the reports folder
// (AppLocalDataLocation + "/Reports"); `createDir` makes the folders.
QString reportFilePath(const QString &fileName, const std::function<void(const QString &)> &createDir);

// A font of the report family with pixel size H / k (whole-number division,
// at least 1) and weight 50, or 75 when bold.
QFont reportFont(int pageHeight, int k, bool bold = false);

// Gives the painter the report font H / k and returns it.
QFont setReportFont(QPainter &painter, int pageHeight, int k, bool bold = false);

// Draws the rows of a table layout (see TableLayout) between left and right,
// starting with its top border at pos.y(). The last cell of a row always
// reaches `right`, and its listed width in `widths` is updated to that.
// With markResult the last cell reads "Correct" (green) when it equals
// correctSign, else "Error (code)" (red). When a row brings y to the last
// row height of the page, a new page starts with the top border one row
// height from the top, followed by headerA and headerB (non-empty layout
// maps) drawn the same way. pos ends at the left edge below the last row.
void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QList<QStringList> &rows, QList<int> &widths, const QList<bool> &division,
                     int divisionCount, const QString &correctSign, bool markResult,
                     const QVariantMap &headerA = QVariantMap(), const QVariantMap &headerB = QVariantMap());

// The same for a layout map ("valuesList", "widthList", "divisionList",
// "divisionCount").
void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QVariantMap &layout, const QString &correctSign, bool markResult,
                     const QVariantMap &headerA = QVariantMap(), const QVariantMap &headerB = QVariantMap());

// The notes at the foot of the current page, note i (from 1) marked with i
// asterisks. Leaves the painter with the note font; returns their height.
double drawFootnotes(QPagedPaintDevice &writer, QPainter &painter, const QStringList &notes);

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
// Returns whether the viewer was asked.
bool openReport(const QString &path);

} // namespace ReportFrame
