#include "reports/reportWriter.h"

#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/records.h"
#include "reports/reportCharts.h"
#include "reports/reportFrame.h"
#include "reports/tableLayout.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

const QString Measurements = QStringLiteral("Measurements");

QVariantList repeated(int count, const QVariant &value)
{
    QVariantList list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(value);
    return list;
}

bool isPreInsulated(const QString &type)
{
    return type == QLatin1String("ZEVp") || type == QLatin1String("ZEVx");
}

// The footnotes of a report page: the stars of "Location" and of the
// stage table's titles point at them.
QStringList footnotes(const QString &type)
{
    const QString gpsNote = QCoreApplication::translate("MainContent", "GPS data in DD format (if available)");
    if (type == QLatin1String("BZW"))
        return {gpsNote, QCoreApplication::translate("MainContent", "maximum in changeover and joining"),
                QCoreApplication::translate("MainContent", "cooling in [min]")};
    if (type == QLatin1String("ZEVe") || isPreInsulated(type))
        return {gpsNote};
    return {};
}

QString field(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

QPen blackPen()
{
    return QPen(QBrush(Qt::black), 1.0);
}

} // namespace

ReportWriter::ReportWriter(QPagedPaintDevice &writer, QPainter &painter)
    : writer(writer), painter(painter), W(writer.width()), H(writer.height())
{
}

// Helpers --------------------------------------------------------------------

QVariantList ReportWriter::weldSamples(const QVariantMap &weld, const QVariantMap &welder)
{
    if (weld.contains(Measurements))
        return weld.value(Measurements).toList();
    if (welder.isEmpty())
        return {};
    return WelderModel::weldMeasurements(welder, weld);
}

int ReportWriter::sampleStep(int timeMultip, const QVariantList &samples)
{
    if (samples.isEmpty())
        return 0;
    return timeMultip * samples.first().toMap().size();
}

QString ReportWriter::shortenCoordinate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return text;
    return parts.first() + QLatin1Char('.') + parts.last().left(6);
}

QString ReportWriter::coordinateText(const QVariant &degrees)
{
    // Enough decimals to cut six from, and never an exponent.
    return shortenCoordinate(QString::number(double(degrees.toFloat()), 'f', 8));
}

bool ReportWriter::hasPosition(const QVariantMap &weld)
{
    const QString lat = field(weld, "GPSLat");
    const QString lon = field(weld, "GPSLong");
    const QString dash = QStringLiteral("-");
    if (lat == QLatin1String("0") && lon == QLatin1String("M"))
        return false;
    if (lat.isEmpty() || lon.isEmpty())
        return false;
    return lat != dash && lon != dash && field(weld, "GPSLatType") != dash && field(weld, "GPSLongType") != dash;
}

void ReportWriter::setFont(int k, bool bold)
{
    ReportFrame::setReportFont(painter, H, k, bold);
}

int ReportWriter::lh() const
{
    return painter.fontMetrics().height();
}

int ReportWriter::adv(const QString &text) const
{
    return painter.fontMetrics().horizontalAdvance(text);
}

void ReportWriter::text(double x, double baseline, const QString &text)
{
    ReportFrame::drawText(painter, QPoint(int(x), int(baseline)), text);
}

void ReportWriter::centred(double baseline, const QString &text)
{
    ReportFrame::drawText(painter, QPoint(W / 2 - adv(text) / 2, int(baseline)), text);
}

void ReportWriter::table(const QVariantMap &layout, int right, const QString &correctSign, bool markResult,
                         const QVariantMap &headerA, const QVariantMap &headerB)
{
    QPointF pos(300, y);
    ReportFrame::drawReportTable(painter, writer, pos, 300, right, layout, correctSign, markResult, headerA,
                                 headerB, welderType, [this] { return newPage(); });
    y = pos.y();
}

// The header line of the current page, in the painter's own state.
void ReportWriter::startPage()
{
    if (counting)
        return;
    painter.save();
    painter.setFont(ReportFrame::reportFont(H, 100));
    painter.setPen(blackPen());
    const double baseline = ReportFrame::headerBaseline(writer);
    // A long machine name is cut before it reaches the date.
    const int room = W / 2 - adv(madeText) / 2 - 300 - adv(QStringLiteral("00"));
    text(300, baseline, painter.fontMetrics().elidedText(headerText, Qt::ElideRight, room));
    centred(baseline, madeText);
    const QString pages = QCoreApplication::translate("MainContent", "Page %1 of %2")
                              .arg(page)
                              .arg(pageCount > 0 ? QString::number(pageCount) : QStringLiteral("?"));
    text(W - 300 - adv(pages), baseline, pages);
    const int rule = int(baseline + painter.fontMetrics().descent() + 30);
    painter.setPen(QPen(QBrush(Qt::gray), 5.0));
    painter.drawLine(QPoint(300, rule), QPoint(W - 300, rule));
    painter.restore();
}

double ReportWriter::newPage()
{
    writer.newPage();
    ++page;
    startPage();
    return ReportFrame::pageTop(writer);
}

// The lowest y of the current page's content: above the notes on their page.
double ReportWriter::limit() const
{
    return ReportFrame::bottomLimit(writer) - (page == notesPage ? notesHeight : 0);
}

// Where the inspector signs: name, date and signature at the end of a
// report.
void ReportWriter::signatureBlock()
{
    setFont(75);
    const int line = lh();
    y += 2 * line;
    if (y + 0.5 * line > limit())
        y = newPage() + 2 * line;
    const QStringList labels{QCoreApplication::translate("MainContent", "Checked by") + QLatin1Char(':'),
                             QCoreApplication::translate("MainContent", "Date") + QLatin1Char(':'),
                             QCoreApplication::translate("MainContent", "Signature") + QLatin1Char(':')};
    // Three fields across the page, the widest for the name.
    const QList<double> starts{300, 300 + (W - 600) * 0.45, 300 + (W - 600) * 0.7};
    for (int i = 0; i < labels.size(); ++i) {
        const double end = i + 1 < starts.size() ? starts.at(i + 1) - 250 : W - 300;
        text(starts.at(i), y, labels.at(i));
        painter.drawLine(QPoint(int(starts.at(i) + adv(labels.at(i)) + 60), int(y)), QPoint(int(end), int(y)));
    }
    y += line;
}

template <typename Report, typename LayOut>
void ReportWriter::drawCounted(const Report &report, LayOut layOut)
{
    const QDateTime made = report.made.isValid() ? report.made : QDateTime::currentDateTime();
    madeText = QCoreApplication::translate("MainContent", "Report made") + QStringLiteral(": ")
               + made.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    ReportFrame::PageCounter counter(writer);
    QPainter countingPainter(&counter);
    countingPainter.setFont(painter.font());
    ReportWriter layout(counter, countingPainter);
    layout.counting = true;
    (layout.*layOut)(report);
    countingPainter.end();
    pageCount = counter.pages();
    exampleBottom = layout.exampleBottom;
    page = 1;
    (this->*layOut)(report);
}

void ReportWriter::drawWeldReport(const WeldReport &report)
{
    drawCounted(report, &ReportWriter::layOutWeldReport);
}

void ReportWriter::drawWelderTableReport(const WelderReport &report)
{
    drawCounted(report, &ReportWriter::layOutWelderTableReport);
}

// The record table of a type: titles, units, then example or data rows.
void ReportWriter::recordTables(const QString &type, int unit, const QVariantList &welds, int dataKind,
                                const QString &correctSign)
{
    using namespace TableLayout;
    table(buildTableLayout(welds, type, 0, TitlesRow, unit, 2), W - 300, correctSign, false);
    table(buildTableLayout(welds, type, 0, UnitsRow, unit, 2), W - 300, correctSign, false);
    QVariantMap data = buildTableLayout(welds, type, 0, dataKind, unit, 2);
    if (dataKind != ExampleRow) {
        table(data, W - 300, correctSign, true);
        return;
    }
    // The example's result reads "Correct" in black: no weld was judged.
    QVariantList rows = data.value(QStringLiteral("valuesList")).toList();
    for (QVariant &row : rows) {
        QStringList cells = row.toStringList();
        if (!cells.isEmpty())
            cells.last() = QCoreApplication::translate("MainContent", "Correct");
        row = cells;
    }
    data.insert(QStringLiteral("valuesList"), rows);
    table(data, W - 300, correctSign, false);
}

void ReportWriter::stageTables(const QVariantList &welds, int unit, int dataKind)
{
    using namespace TableLayout;
    const QString type = QStringLiteral("BZW");
    table(buildTableLayout(welds, type, 2, TitlesRow, unit, 1), W / 2 - 400, QString(), false);
    table(buildTableLayout(welds, type, 2, UnitsRow, unit, 1), W / 2 - 400, QString(), false);
    table(buildTableLayout(welds, type, 2, dataKind, unit, 1), W / 2 - 400, QString(), false);
}

void ReportWriter::axes(double x0, double y0, double cw, double ch, const QVariantMap &series, int step,
                        bool pressure)
{
    const double range = double(series.value(QStringLiteral("arguments")).toList().size()) * step;
    const double max = series.value(QStringLiteral("max")).toDouble();
    // As many value ticks as their labels have room for, one and a half lines apart.
    const int labelLh = QFontMetrics(ReportFrame::reportFont(H, 100), painter.device()).height();
    const ReportCharts::Ticks ticks = ReportCharts::chartTicks(
        range, max, pressure ? ReportCharts::PressureRule : ReportCharts::TemperatureRule,
        qMax(2, int(ch / (1.5 * labelLh))));
    const double sx = range != 0 ? cw / range : 0;
    const double sy = max != 0 ? ch / max : 0;
    if (pressure)
        ReportCharts::drawChartAxes(writer, painter, x0, y0, cw, ch, ticks.time, ticks.value,
                                    QCoreApplication::translate("MainContent", "t"),
                                    QCoreApplication::translate("MainContent", "[s]"),
                                    QCoreApplication::translate("MainContent", "p"),
                                    QCoreApplication::translate("MainContent", "[bar]"), sx, sy);
    else
        ReportCharts::drawChartAxes(writer, painter, x0, y0, cw, ch, ticks.time, ticks.value,
                                    QCoreApplication::translate("MainContent", "t"),
                                    QCoreApplication::translate("MainContent", "[s]"),
                                    QCoreApplication::translate("MainContent", "T"),
                                    QCoreApplication::translate("MainContent", "[°C]"), sx, sy);
}

// Pressure over time, and the drag pressure as a dashed level line.
void ReportWriter::pressureChart(double x0, double y0, double cw, double ch, const QVariantMap &weld,
                                 const QVariantList &samples, int step)
{
    if (counting) // charts take no room of their own
        return;
    const QString blue = QStringLiteral("cornflowerblue");
    const QVariantMap series = ReportCharts::buildChartSeries(QStringLiteral("BZW"), weld, samples,
                                                              ReportCharts::PressureMode, step);
    ReportCharts::drawChartSeries(painter, x0, y0, step, series, cw, ch, blue, 0, 15);
    const QVariantList arguments = series.value(QStringLiteral("arguments")).toList();
    if (!arguments.isEmpty()) {
        bool ok = false;
        double dragP = field(weld, "dragP").trimmed().toDouble(&ok);
        if (!ok || !qIsFinite(dragP))
            dragP = 0;
        QVariantMap drag = series;
        drag.insert(QStringLiteral("values"), repeated(arguments.size(), dragP));
        ReportCharts::drawChartSeries(painter, x0, y0, step, drag, cw, ch, blue, 1, 8);
        if (step > 0 && series.value(QStringLiteral("max")).toDouble() > 0) {
            const QString bar = QLatin1Char(' ') + QCoreApplication::translate("MainContent", "[bar]");
            ReportCharts::drawChartLegend(
                writer, painter, x0, y0, cw, ch,
                {{QCoreApplication::translate("MainContent", "Pressure") + bar, blue, 0, 15},
                 {QCoreApplication::translate("MainContent", "Drag pressure") + bar, blue, 1, 8}});
        }
    }
    axes(x0, y0, cw, ch, series, step, true);
}

// Heating-wire temperature over time; a weld made in hand mode has none.
void ReportWriter::temperatureChart(double x0, double y0, double cw, double ch, const QString &type,
                                    const QVariantMap &weld, const QVariantList &samples, int step)
{
    if (counting)
        return;
    QVariantMap series;
    QString emptyText;
    if (weld.value(QStringLiteral("TWR")).toString() == QLatin1String("-") && !samples.isEmpty()) {
        series = ReportCharts::buildChartSeries(QString(), weld, samples, ReportCharts::TemperatureMode, step);
        emptyText = QCoreApplication::translate("MainContent", "Hand mode");
    } else {
        series = ReportCharts::buildChartSeries(type, weld, samples, ReportCharts::TemperatureMode, step);
    }
    const QString salmon = QStringLiteral("darksalmon");
    ReportCharts::drawChartSeries(painter, x0, y0, step, series, cw, ch, salmon, 0, 15, emptyText);
    if (step > 0 && series.value(QStringLiteral("max")).toDouble() > 0
        && !series.value(QStringLiteral("arguments")).toList().isEmpty())
        ReportCharts::drawChartLegend(writer, painter, x0, y0, cw, ch,
                                      {{QCoreApplication::translate("MainContent", "Temperature")
                                            + QLatin1Char(' ') + QCoreApplication::translate("MainContent", "[°C]"),
                                        salmon, 0, 15}});
    axes(x0, y0, cw, ch, series, step, false);
}

// The frame of a chart in the example block, without a curve or ticks.
void ReportWriter::emptyChart(double x0, double y0, double cw, double ch, const QString &colour, bool pressure)
{
    const QVariantMap series = ReportCharts::buildChartSeries(QString(), QVariantMap(), QVariantList(), 0, 0);
    ReportCharts::drawChartSeries(painter, x0, y0, 0, series, cw, ch, colour, 0, 15,
                                  QCoreApplication::translate("MainContent", "Place for the chart"));
    axes(x0, y0, cw, ch, series, 0, pressure);
}

// The value axis of a temperature chart: room on its left for tick values of
// up to four digits in the chart's font.
double ReportWriter::temperatureChartLeft() const
{
    const QFontMetrics fm(ReportFrame::reportFont(H, 100), painter.device());
    return 300 + fm.horizontalAdvance(QStringLiteral("0000")) + fm.horizontalAdvance(QLatin1Char('0'));
}

void ReportWriter::positionLine(const QVariantMap &weld)
{
    if (!hasPosition(weld)) {
        text(300, y, QCoreApplication::translate("MainContent", "No GPS data"));
        return;
    }
    const QVariantMap c = Coordinates::toDecimalDegrees(field(weld, "GPSLat"), field(weld, "GPSLatType"),
                                                        field(weld, "GPSLong"), field(weld, "GPSLongType"));
    const QString latitude = QCoreApplication::translate("MainContent", "Latitude");
    const QString longitude = QCoreApplication::translate("MainContent", "Longitude");
    text(300, y, latitude + QStringLiteral(": ") + coordinateText(c.value(QStringLiteral("latitude"))));
    text(adv(latitude + QStringLiteral(": ")) + 1000, y,
         longitude + QStringLiteral(": ") + coordinateText(c.value(QStringLiteral("longitude"))));
}

// Weld report -------------------------------------------------------------------

void ReportWriter::layOutWeldReport(const WeldReport &report)
{
    const QVariantMap &weld = report.weld;
    const QString &type = report.welderType;
    const QString correctSign = ErrorCatalogue::correctSign(type);
    welderType = type;
    headerText = QCoreApplication::translate("MainContent", "Welder") + QStringLiteral(": ") + report.welderName
                 + QStringLiteral("    ") + QCoreApplication::translate("MainContent", "Weld nr")
                 + QLatin1Char(' ') + field(weld, "nr");
    startPage();
    const QString errorNr = field(weld, "errorNr");
    const QVariantList welds{weld};
    const int step = sampleStep(report.timeMultip, report.samples);
    const int lh100 = QFontMetrics(ReportFrame::reportFont(H, 100), painter.device()).height();
    const double chartH = 10.5 * lh100 - 150;

    const bool noData = report.mapImage.userType() == QMetaType::QString
                        && report.mapImage.toString() == QLatin1String("noData");
    // The map is drawn at the size scaleReportImage gives it; the file
    // keeps the picture as it came and the viewer enlarges it, which looks
    // the same and spares a page-sized pixmap.
    QImage map;
    QSize mapSize(0, 0);
    if (!noData && !report.mapImage.isNull()) {
        map = ReportFrame::variantImage(report.mapImage);
        const QSize size = ReportFrame::reportImageSize(map.size(), int(W - 0.2 * W), int(H - 0.2 * H));
        if (!size.isEmpty())
            mapSize = size;
    }

    // Heading: number, machine, verdict.
    setFont(30);
    y = 1000;
    centred(y, QCoreApplication::translate("MainContent", "Weld nr") + QLatin1Char(' ') + field(weld, "nr"));
    y += lh();
    setFont(40);
    centred(y, QCoreApplication::translate("MainContent", "Welder") + QStringLiteral(": ") + report.welderName);
    y += lh();
    // The verdict: the machine's message, green when the weld is correct
    // (also after a fault that leaves it correct).
    setFont(60);
    const ErrorCatalogue::Verdict verdict = ErrorCatalogue::verdict(errorNr, type);
    QString message = ErrorCatalogue::errorText(report.errorMap, errorNr, type);
    if (verdict == ErrorCatalogue::Verdict::Unknown || message.isEmpty())
        message = ErrorCatalogue::isWeldCorrect(errorNr, type)
                      ? QCoreApplication::translate("MainContent", "Weld correct")
                      : ReportFrame::resultMark(errorNr, QString(), type).text;
    painter.setPen(QColor(ErrorCatalogue::isWeldCorrect(errorNr, type) ? QStringLiteral("green")
                                                                        : QStringLiteral("red")));
    centred(y, message);
    painter.setPen(blackPen());

    y += 1000;
    setFont(50, true);
    text(300, y, QCoreApplication::translate("MainContent", "Weld info"));
    y += lh();
    setFont(85);
    const int unit = adv(QStringLiteral("0"));
    setFont(100);
    recordTables(type, unit, welds, TableLayout::DataRows, correctSign);

    if (type == QLatin1String("BZW")) {
        y += 2 * lh();
        stageTables(welds, unit, TableLayout::DataRows);
        const double x0 = W / 2;
        pressureChart(x0, y, (W - 300) - x0 - 150, chartH, weld, report.samples, step);
    } else if (isPreInsulated(type)) {
        const double x0 = temperatureChartLeft();
        y = y + chartH + 4 * lh();
        temperatureChart(x0, y, (W - 300) - x0 - 150, chartH, type, weld, report.samples, step);
    }
    notesHeight = ReportFrame::drawFootnotes(writer, painter, footnotes(type));
    notesPage = page;

    // Location and the inspector's fields: on this page when they fit above
    // the notes, with the map made smaller down to half its size if need
    // be; else on a new page.
    y += 5 * lh100;
    const double signatureH = 2.5 * QFontMetrics(ReportFrame::reportFont(H, 75), painter.device()).height();
    if (!mapSize.isEmpty() && y + 3 * lh100 + mapSize.height() + 500 + signatureH > limit()) {
        const double room = limit() - y - (3 * lh100 + 500 + signatureH);
        const QSize smaller = ReportFrame::reportImageSize(map.size(), int(W - 0.2 * W), int(room / 0.9));
        if (!smaller.isEmpty() && smaller.height() * 2 >= mapSize.height())
            mapSize = smaller;
    }
    if (y >= limit() - (3 * lh100 + mapSize.height() + 500)) {
        newPage();
        y = 1000;
    }
    setFont(50, true);
    text(300, y, QCoreApplication::translate("MainContent", "Location") + QLatin1Char('*'));
    y += lh();
    setFont(75);
    if (noData) {
        text(600, y, QCoreApplication::translate("MainContent", "No GPS data"));
        y += 2 * lh();
    } else {
        const QVariantMap c = Coordinates::toDecimalDegrees(field(weld, "GPSLat"), field(weld, "GPSLatType"),
                                                            field(weld, "GPSLong"), field(weld, "GPSLongType"));
        const QString latitude = QCoreApplication::translate("MainContent", "Latitude") + QStringLiteral("*: ");
        text(600, y, latitude + coordinateText(c.value(QStringLiteral("latitude"))));
        text(adv(latitude) + 2000, y,
             QCoreApplication::translate("MainContent", "Longitude") + QStringLiteral("*: ")
                 + coordinateText(c.value(QStringLiteral("longitude"))));
        y += 2 * lh();
        if (!mapSize.isEmpty())
            painter.drawImage(QRect(QPoint(int(W / 2.0 - mapSize.width() / 2.0), int(y)), mapSize), map);
        else // the page had no map to give (tiles not loaded, offline)
            text(600, y, QCoreApplication::translate("MainContent", "Map not available"));
        y += mapSize.height() + 2 * lh();
    }
    signatureBlock();
}

// Welder table report -------------------------------------------------------------

void ReportWriter::layOutWelderTableReport(const WelderReport &report)
{
    const QVariantMap &welder = report.welder;
    const QString type = field(welder, "welderType");
    const QString &correctSign = report.errorSign;
    const QString welderTitle = QCoreApplication::translate("MainContent", "Welder") + QStringLiteral(": ")
                                + field(welder, "machineType") + QLatin1Char('_') + field(welder, "machineNr")
                                + QLatin1Char('_') + field(welder, "configNr");
    welderType = type;
    headerText = welderTitle;
    startPage();

    setFont(30);
    y = 1000;
    centred(y, welderTitle);
    y = 2000;
    setFont(50, true);
    text(300, y, QCoreApplication::translate("MainContent", "Welder info"));
    y += lh();

    // The machine's identity and counters.
    setFont(85);
    const int u = adv(QStringLiteral("0"));
    {
        QVariantList widths;
        for (int w : {12, 12, 12, 12, 12, 12, 12, 15})
            widths.append(w * u);
        const QStringList titles{QCoreApplication::translate("MainContent", "Welder type"),
                                 QCoreApplication::translate("MainContent", "Mach. type"),
                                 QCoreApplication::translate("MainContent", "Mach. nr"),
                                 QCoreApplication::translate("MainContent", "Config. nr"),
                                 QCoreApplication::translate("MainContent", "Producer"),
                                 QCoreApplication::translate("MainContent", "Prog. ver."),
                                 QCoreApplication::translate("MainContent", "Weld count"),
                                 QCoreApplication::translate("MainContent", "Gl. weld count")};
        QVariantList flags = repeated(8, false);
        table({{QStringLiteral("valuesList"), QVariantList{titles}},
               {QStringLiteral("widthList"), widths},
               {QStringLiteral("divisionList"), flags},
               {QStringLiteral("divisionCount"), 2}},
              W - 300, correctSign, false);

        widths.insert(5, 12 * u);
        flags = repeated(9, false);
        flags[5] = true;
        flags[6] = true;
        const QStringList values{type,
                                 field(welder, "machineType"),
                                 field(welder, "machineNr"),
                                 field(welder, "configNr"),
                                 field(welder, "producer"),
                                 field(welder, "version"),
                                 field(welder, "compDate"),
                                 QString::number(welder.value(QStringLiteral("Welds")).toList().size()),
                                 field(welder, "globalCount")};
        table({{QStringLiteral("valuesList"), QVariantList{values}},
               {QStringLiteral("widthList"), widths},
               {QStringLiteral("divisionList"), flags},
               {QStringLiteral("divisionCount"), 2}},
              W - 300, correctSign, false);
    }

    const QString latitude = QCoreApplication::translate("MainContent", "Latitude");
    const QString longitude = QCoreApplication::translate("MainContent", "Longitude");
    double footnotesH = 0;

    // Detailed form: an explained example of the blocks that follow.
    if (report.extended) {
        setFont(75, true);
        y += 2 * lh();
        // The block is shaded and says it is an example, so that nobody
        // takes its values for a weld. Its end is known from the counting
        // pass.
        const double exampleTop = y - lh();
        if (exampleBottom > exampleTop)
            painter.fillRect(QRectF(250, exampleTop, W - 500, exampleBottom - exampleTop), QColor(232, 232, 232));
        text(300, y, QCoreApplication::translate("MainContent", "Weld structure example"));
        {
            const QString label = QCoreApplication::translate("MainContent", "Example only, not a weld of this machine");
            setFont(75);
            painter.setPen(QColor(QStringLiteral("dimgray")));
            text(W - 300 - adv(label), y, label);
            painter.setPen(blackPen());
        }
        y += lh();
        setFont(120);
        recordTables(type, u, QVariantList(), TableLayout::ExampleRow, correctSign);
        y += 1.25 * lh();
        text(300, y, latitude + QStringLiteral("*: ") + QStringLiteral("50.733093"));
        text(300 + adv(latitude + QStringLiteral(": ")) + 1000, y,
             longitude + QStringLiteral("*: ") + QStringLiteral("16.644475"));
        const double exampleChartH = 10.5 * lh() - 150;
        if (type == QLatin1String("BZW")) {
            y += 0.75 * lh();
            stageTables(QVariantList(), u, TableLayout::ExampleRow);
            const double x0 = W / 2;
            emptyChart(x0, y, (W - 300) - x0 - 150, exampleChartH, QStringLiteral("cornflowerblue"), true);
            exampleBottom = y + 2.5 * lh();
        } else if (isPreInsulated(type)) {
            const double x0 = temperatureChartLeft();
            y = y + exampleChartH + 2 * lh();
            emptyChart(x0, y, (W - 300) - x0 - 150, exampleChartH, QStringLiteral("darksalmon"), false);
            exampleBottom = y + 2.5 * lh();
        } else {
            exampleBottom = y + 0.75 * lh();
        }
        footnotesH = ReportFrame::drawFootnotes(writer, painter, footnotes(type));
        notesHeight = footnotesH;
        notesPage = page;
    }

    // The weld list.
    setFont(50, true);
    y += 2 * lh();
    text(300, y, QCoreApplication::translate("MainContent", "Weld list"));
    y += lh();
    if (report.welds.isEmpty()) {
        setFont(75);
        text(600, y, QCoreApplication::translate("MainContent", "No welds"));
        signatureBlock();
        return;
    }
    setFont(75);
    text(300, y, QCoreApplication::translate("MainContent", "Number of welds meeting the given criteria")
                     + QStringLiteral(": ") + QString::number(report.welds.size()));
    y += lh();
    setFont(120);

    using namespace TableLayout;
    // The column headings open the weld list and every page it continues on.
    const QVariantMap titles = buildTableLayout(report.welds, type, 0, TitlesRow, u, 2);
    const QVariantMap units = buildTableLayout(report.welds, type, 0, UnitsRow, u, 2);
    table(titles, W - 300, correctSign, false);
    table(units, W - 300, correctSign, false);
    if (!report.extended) {
        table(buildTableLayout(report.welds, type, 0, DataRows, u, 2), W - 300, correctSign, true, titles, units);
        signatureBlock();
        return;
    }

    const int timeMultip = field(welder, "timeMultip").trimmed().toInt();
    const int blockLh = lh();
    const double chartH = 7.5 * blockLh - 150;
    const int reserve = type == QLatin1String("ZEVe") ? int(7.5 * blockLh)
                        : type == QLatin1String("BZW") || isPreInsulated(type) ? int(16.5 * blockLh)
                                                                                : int(7.5 * blockLh);
    for (int i = 0; i < report.welds.size(); ++i) {
        const QVariantMap weld = report.welds.at(i).toMap();
        const QVariantList one{weld};
        table(buildTableLayout(one, type, 0, DataRows, u, 2), W - 300, correctSign, true, titles, units);
        y += 1.25 * lh();
        positionLine(weld);

        if (type == QLatin1String("BZW")) {
            const QVariantList samples = counting ? QVariantList() : weldSamples(weld, welder);
            y += 0.75 * lh();
            table(buildTableLayout(one, type, 2, DataRows, u, 1), W / 2 - 400, correctSign, false);
            const double x0 = W / 2;
            pressureChart(x0, y, (W - 300) - x0 - 150, chartH, weld, samples, sampleStep(timeMultip, samples));
            y += 2.5 * lh(); // below the time axis' label
        } else if (isPreInsulated(type)) {
            const QVariantList samples = counting ? QVariantList() : weldSamples(weld, welder);
            const double x0 = temperatureChartLeft();
            y = y + chartH + 2 * lh();
            temperatureChart(x0, y, (W - 300) - x0 - 150, chartH, type, weld, samples,
                             sampleStep(timeMultip, samples));
            y += 2.5 * lh();
        }
        y += 0.5 * lh();

        if (i < report.welds.size() - 1) {
            painter.drawLine(QPoint(250, int(y)), QPoint(W - 250, int(y)));
            double limit = ReportFrame::bottomLimit(writer) - reserve;
            if (i == 0)
                limit -= footnotesH;
            if (y >= limit - 1.5 * lh()) {
                y = newPage();
                table(titles, W - 300, correctSign, false);
                table(units, W - 300, correctSign, false);
            } else {
                y += lh();
            }
        }
    }
    signatureBlock();
}

// Files ------------------------------------------------------------------------

namespace {

template <typename Draw>
bool writePdf(const QString &path, Draw draw)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setCreator(QStringLiteral("Fusora"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    ReportWriter report(writer, painter);
    draw(report);
    ReportFrame::finishReport(painter);
    return true;
}

} // namespace

bool ReportWriter::writeWeldReport(const QString &path, const WeldReport &report)
{
    return writePdf(path, [&report](ReportWriter &w) { w.drawWeldReport(report); });
}

bool ReportWriter::writeWelderTableReport(const QString &path, const WelderReport &report)
{
    return writePdf(path, [&report](ReportWriter &w) { w.drawWelderTableReport(report); });
}
