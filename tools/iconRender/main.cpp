// fusora-render-icon SVG PNG SIZE
//
// Draws an SVG picture into a square PNG of SIZE x SIZE pixels with a
// transparent background, keeping the picture's proportions. The build
// makes the program icon's fixed sizes with it from the one drawing.

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool sizeOk = false;
    const int size = arguments.size() == 4 ? arguments.at(3).toInt(&sizeOk) : 0;
    if (!sizeOk || size < 1 || size > 4096) {
        QTextStream(stderr) << "usage: fusora-render-icon SVG PNG SIZE (1 to 4096)\n";
        return 2;
    }
    QSvgRenderer svg(arguments.at(1));
    if (!svg.isValid()) {
        QTextStream(stderr) << "fusora-render-icon: cannot read " << arguments.at(1) << '\n';
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSizeF picture = svg.defaultSize();
        picture.scale(size, size, Qt::KeepAspectRatio);
        svg.render(&painter, QRectF((size - picture.width()) / 2, (size - picture.height()) / 2,
                                    picture.width(), picture.height()));
    }
    if (!image.save(arguments.at(2), "PNG")) {
        QTextStream(stderr) << "fusora-render-icon: cannot write " << arguments.at(2) << '\n';
        return 1;
    }
    return 0;
}
