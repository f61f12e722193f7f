#include "reports/reportFrame.h"

#include <QCoreApplication>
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

void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QList<QStringList> &rows, QList<int> &widths, const QList<bool> &division,
                     int divisionCount, const QString &correctSign, bool markResult,
                     const QVariantMap &headerA, const QVariantMap &headerB)
{
    painter.setPen(defaultPen());
    QFont font = painter.font();
    const int startSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPixelSize(startSize);
    painter.setFont(font);

    QFontMetrics metrics(font, painter.device());
    int zeroW = metrics.horizontalAdvance(QLatin1Char('0'));
    const int n = qMax(1, divisionCount);
    const double rowH = (n + 0.5) * metrics.height();
    const int pageH = writer.height();

    double y = pos.y();
    painter.drawLine(at(left, y), at(right, y));

    for (const QStringList &row : rows) {
        painter.drawLine(at(left, y), at(left, y + rowH));
        double x = left;
        int k = 0;
        for (int i = 0; i < row.size(); ++i) {
            QString text = row.at(i);
            double w = i < widths.size() ? widths.at(i) : 0;

            // The largest size, down from the table's, at which the text
            // fits with half a digit to spare; 1 when none does.
            int size = startSize;
            const int textW = metrics.horizontalAdvance(text);
            if (w - zeroW * 0.5 < textW && size > 1) {
                auto fits = [&](int s) {
                    font.setPixelSize(s);
                    const QFontMetrics m(font, painter.device());
                    return !(w - m.horizontalAdvance(QLatin1Char('0')) * 0.5 < m.horizontalAdvance(text));
                };
                // Advances grow with the size, so start near the answer
                // instead of trying every size of a very long text.
                size = qBound(1, int(startSize * (w - zeroW * 0.5) / textW), startSize - 1);
                if (fits(size)) {
                    while (size + 1 < startSize && fits(size + 1))
                        ++size;
                } else {
                    while (size > 1 && !fits(size - 1))
                        --size;
                    if (size > 1)
                        --size;
                }
                font.setPixelSize(size);
                painter.setFont(font);
                metrics = QFontMetrics(font, painter.device());
                zeroW = metrics.horizontalAdvance(QLatin1Char('0'));
            }

            if (i == row.size() - 1) {
                w = right - x;
                if (i < widths.size())
                    widths[i] = int(w);
                if (markResult) {
                    if (text == correctSign) {
                        text = QCoreApplication::translate("MainContent", "Correct");
                        painter.setPen(QColor(QStringLiteral("green")));
                    } else {
                        text = QCoreApplication::translate("MainContent", "Error")
                               + QStringLiteral(" (") + text + QLatin1Char(')');
                        painter.setPen(QColor(QStringLiteral("red")));
                    }
                }
            }

            const int lh = metrics.height();
            const double textX = x + w / 2 - metrics.horizontalAdvance(text) / 2.0;
            if (!division.value(i, false)) {
                painter.drawText(at(textX, y + rowH / 2 + lh / 4.0), text);
                painter.setPen(defaultPen());
                painter.drawLine(at(x, y + rowH), at(x + w, y + rowH));
                painter.drawLine(at(x + w, y), at(x + w, y + rowH));
                x += w;
                k = 0;
            } else {
                ++k;
                painter.drawText(at(textX, y + ((2.0 * k - 1) / (2.0 * n)) * rowH + lh / 4.0), text);
                painter.setPen(defaultPen());
                const double b = k * rowH / n;
                painter.drawLine(at(x, y + b), at(x + w, y + b));
                painter.drawLine(at(x + w, y), at(x + w, y + b));
                if (k == n) {
                    x += w;
                    k = 0;
                }
            }

            if (size != startSize) {
                font.setPixelSize(startSize);
                painter.setFont(font);
                metrics = QFontMetrics(font, painter.device());
                zeroW = metrics.horizontalAdvance(QLatin1Char('0'));
            }
        }
        y += rowH;

        if (y >= pageH - rowH) {
            y = rowH;
            writer.newPage();
            painter.drawLine(at(left, y), at(right, y));
            for (const QVariantMap &header : {headerA, headerB}) {
                if (header.isEmpty())
                    continue;
                QPointF headerPos(left, y);
                drawReportTable(painter, writer, headerPos, left, right, header, correctSign, false);
                y = headerPos.y();
            }
        }
    }
    pos = QPointF(left, y);
}

void drawReportTable(QPainter &painter, QPagedPaintDevice &writer, QPointF &pos, int left, int right,
                     const QVariantMap &layout, const QString &correctSign, bool markResult,
                     const QVariantMap &headerA, const QVariantMap &headerB)
{
    QList<int> widths = layoutWidths(layout);
    drawReportTable(painter, writer, pos, left, right, layoutRows(layout), widths, layoutDivision(layout),
                    layout.value(QStringLiteral("divisionCount")).toInt(), correctSign, markResult,
                    headerA, headerB);
}

double drawFootnotes(QPagedPaintDevice &writer, QPainter &painter, const QStringList &notes)
{
    const int pageH = writer.height();
    painter.setFont(reportFont(pageH, 100));
    painter.setPen(QPen(QBrush(Qt::black), 1.0));
    const int lh = painter.fontMetrics().height();
    double y = pageH - double(notes.size()) * lh;
    for (int i = 0; i < notes.size(); ++i) {
        painter.drawText(QPoint(300, int(y)), QString(i + 1, QLatin1Char('*')));
        painter.drawText(QPoint(600, int(y)), notes.at(i));
        y += lh;
    }
    return double(notes.size()) * lh;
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

bool openReport(const QString &path)
{
    if (!qEnvironmentVariableIsEmpty("FUSORA_NO_VIEWER"))
        return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}

} // namespace ReportFrame
