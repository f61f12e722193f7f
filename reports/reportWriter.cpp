#include "reports/reportWriter.h"

#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/records.h"
#include "reports/columnWidths.h"
#include "reports/reportCharts.h"
#include "reports/reportFrame.h"
#include "reports/siteReport.h"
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

bool ReportWriter::hasSamples(const QVariantMap &weld, const QVariantMap &welder)
{
    if (weld.contains(Measurements))
        return !weld.value(Measurements).toList().isEmpty();
    if (welder.isEmpty())
        return false;
    const QString data = weld.value(QStringLiteral("WeldData")).toString();
    for (int i = data.indexOf(QChar(0x1e)) + 1; i > 0 && i < data.size(); ++i) {
        if (!data.at(i).isSpace())
            return true;
    }
    return false;
}

// An electrofusion weld has its chart where it has samples; a pre-insulated
// joint always (a message in place of the curves without them).
bool ReportWriter::chartBelowTable(const QString &type, bool samples)
{
    return isPreInsulated(type) || (type == QLatin1String("ZEVe") && samples);
}

int ReportWriter::sampleStep(int timeMultip, const QVariantList &samples)
{
    if (samples.isEmpty())
        return 0;
    return timeMultip * samples.first().toMap().size();
}

QString ReportWriter::coordinateText(const QVariant &degrees)
{
    char text[Coordinates::DegreesTextSize];
    return QString::fromLatin1(text, Coordinates::degreesText(degrees.toFloat(), text));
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

QString ReportWriter::verdictMessage(const QVariantMap &errorMap, const QString &errorNr, const QString &welderType)
{
    const QString message = ErrorCatalogue::errorText(errorMap, errorNr, welderType);
    if (ErrorCatalogue::verdict(errorNr, welderType) == ErrorCatalogue::Verdict::Unknown || message.isEmpty())
        return ErrorCatalogue::verdictText(errorNr, welderType);
    return message;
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

void ReportWriter::table(const QVariantMap &layout, int right, bool markResult, const QVariantMap &headerA,
                         const QVariantMap &headerB)
{
    QPointF pos(300, y);
    ReportFrame::drawReportTable(painter, writer, pos, 300, right, layout, markResult, headerA, headerB, welderType,
                                 [this] { return newPage(); });
    y = pos.y();
}

// A title line, centred; a text wider than the page is set smaller and
// then on more lines, never cut.
void ReportWriter::title(double &baseline, int k, const QString &text)
{
    setFont(k);
    const ReportFrame::CellText fit = ReportFrame::fitCellText(painter.font(), painter.device(), text, W - 600);
    QFont font = painter.font();
    font.setPixelSize(fit.pixelSize);
    painter.setFont(font);
    for (int i = 0; i < fit.lines.size(); ++i) {
        if (i > 0)
            baseline += lh();
        centred(baseline, fit.lines.at(i));
    }
    setFont(k);
}

namespace {

QString pagesText(const QString &page, const QString &count)
{
    return QCoreApplication::translate("MainContent", "Page %1 of %2").arg(page, count);
}

} // namespace

// The header of every page: what the report is about on the left, whole
// (set smaller and on more lines as a table's cell is, when it is long),
// the date the report was made and the page number on the right. It
// tells where the content of a page below it starts.
void ReportWriter::setHeader(const QString &identity)
{
    const QFont font = ReportFrame::reportFont(H, 100);
    const QFontMetrics fm(font, painter.device());
    // The page number's room does not depend on the page.
    const QString right = madeText + QStringLiteral("    ") + pagesText(QStringLiteral("0000"), QStringLiteral("0000"));
    const int room = W - 600 - fm.horizontalAdvance(right) - fm.horizontalAdvance(QStringLiteral("0000"));
    // Only a name longer than any machine or site has is cut, after four lines.
    header = ReportFrame::fitCellText(font, painter.device(), identity, room, 4);
    QFont set = font;
    set.setPixelSize(header.pixelSize);
    const double baseline = ReportFrame::headerBaseline(writer);
    const double last = baseline + (header.lines.size() - 1) * QFontMetrics(set, painter.device()).height();
    headerRule = last + fm.descent() + 30;
    // The gap below the rule of a header of one line.
    const double gap = ReportFrame::pageTop(writer) - (baseline + fm.descent() + 30);
    headerTop = qMax(ReportFrame::pageTop(writer), headerRule + gap);
}

// How much lower than usual a page's content starts below a header of
// several lines.
double ReportWriter::headerShift() const
{
    return headerTop - ReportFrame::pageTop(writer);
}

// The header of the current page, in the painter's own state.
void ReportWriter::startPage()
{
    if (counting)
        return;
    painter.save();
    painter.setPen(blackPen());
    QFont font = ReportFrame::reportFont(H, 100);
    font.setPixelSize(header.pixelSize);
    painter.setFont(font);
    const double baseline = ReportFrame::headerBaseline(writer);
    for (int i = 0; i < header.lines.size(); ++i)
        text(300, baseline + i * lh(), header.lines.at(i));
    painter.setFont(ReportFrame::reportFont(H, 100));
    const QString right = madeText + QStringLiteral("    ")
                          + pagesText(QString::number(page),
                                      pageCount > 0 ? QString::number(pageCount) : QStringLiteral("?"));
    text(W - 300 - adv(right), baseline, right);
    painter.setPen(QPen(QBrush(Qt::gray), 5.0));
    painter.drawLine(QPoint(300, int(headerRule)), QPoint(W - 300, int(headerRule)));
    painter.restore();
}

// A new page, once the page done is told and the report is still wanted;
// else -1, and nothing more is drawn on a new page.
double ReportWriter::newPage()
{
    if (!stopped && progress && !progress(counting ? 0 : page, counting ? 0 : pageCount))
        stopped = true;
    if (stopped)
        return -1;
    writer.newPage();
    ++page;
    startPage();
    return headerTop;
}

// The lowest y of the current page's content: above the notes on their page.
double ReportWriter::limit() const
{
    return ReportFrame::bottomLimit(writer) - (page == notesPage ? notesHeight : 0);
}

// From the end of what precedes it to the baseline of the signature
// fields, and the half line below them that must stay on the page.
double ReportWriter::signatureHeight() const
{
    return 2.5 * QFontMetrics(ReportFrame::reportFont(H, 75), painter.device()).height();
}

// Where the inspector signs: name, date and signature at the end of a
// report.
void ReportWriter::signatureBlock()
{
    setFont(75);
    const int line = lh();
    if (y + signatureHeight() > limit())
        y = newPage();
    y += 2 * line;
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
    layout.madeText = madeText;
    layout.progress = progress;
    (layout.*layOut)(report);
    countingPainter.end();
    if (layout.stopped) {
        stopped = true;
        return;
    }
    pageCount = counter.pages();
    exampleBottom = layout.exampleBottom;
    recordWidths = layout.recordWidths;
    page = 1;
    (this->*layOut)(report);
    if (!stopped && progress && !progress(pageCount, pageCount))
        stopped = true;
}

void ReportWriter::setProgress(const Progress &report)
{
    progress = report;
}

void ReportWriter::drawWeldReport(const WeldReport &report)
{
    drawCounted(report, &ReportWriter::layOutWeldReport);
}

void ReportWriter::drawWelderTableReport(const WelderReport &report)
{
    drawCounted(report, &ReportWriter::layOutWelderTableReport);
}

void ReportWriter::drawSiteReport(const SiteReport &report)
{
    drawCounted(report, &ReportWriter::layOutSiteReport);
}

// The widths of every record table of the report, in the painter's font:
// the short columns as wide as the report's values need, the rest for the
// names, so that a name is seldom on more than one line.
void ReportWriter::fitRecordColumns(const QString &type, int unit, const QVariantList &welds, bool example)
{
    using namespace TableLayout;
    const QVariantMap titles = buildTableLayout({}, type, 0, TitlesRow, unit, 2);
    QList<QStringList> rows;
    QList<int> kinds{UnitsRow, DataRows};
    if (example)
        kinds.append(ExampleRow);
    for (int kind : kinds) {
        for (const QVariant &row : buildTableLayout(welds, type, 0, kind, unit, 2).value(QStringLiteral("valuesList")).toList()) {
            QStringList cells = row.toStringList();
            // The result cell says the verdict.
            if (kind == DataRows && !cells.isEmpty())
                cells.last() = ReportFrame::resultMark(cells.last(), type).text;
            else if (kind == ExampleRow && !cells.isEmpty())
                cells.last() = QCoreApplication::translate("MainContent", "Correct");
            rows.append(cells);
        }
    }
    QList<int> widths;
    for (const QVariant &w : titles.value(QStringLiteral("widthList")).toList())
        widths.append(w.toInt());
    QList<bool> division;
    for (const QVariant &f : titles.value(QStringLiteral("divisionList")).toList())
        division.append(f.toBool());
    recordWidths.clear();
    for (int w : ReportFrame::fitColumnWidths(painter.font(), painter.device(), W - 600, widths, division, 2,
                                              nameCells(type),
                                              titles.value(QStringLiteral("valuesList")).toList().value(0).toStringList(),
                                              rows))
        recordWidths.append(w);
}

// A record table's layout with the report's widths.
QVariantMap ReportWriter::recordLayout(const QVariantList &welds, const QString &type, int rowKind, int unit) const
{
    QVariantMap layout = TableLayout::buildTableLayout(welds, type, 0, rowKind, unit, 2);
    if (recordWidths.size() == layout.value(QStringLiteral("widthList")).toList().size())
        layout.insert(QStringLiteral("widthList"), recordWidths);
    return layout;
}

// The record table of a type: titles, units, then example or data rows.
void ReportWriter::recordTables(const QString &type, int unit, const QVariantList &welds, int dataKind)
{
    using namespace TableLayout;
    table(recordLayout(welds, type, TitlesRow, unit), W - 300, false);
    table(recordLayout(welds, type, UnitsRow, unit), W - 300, false);
    QVariantMap data = recordLayout(welds, type, dataKind, unit);
    if (dataKind != ExampleRow) {
        table(data, W - 300, true);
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
    table(data, W - 300, false);
}

// The stage table of a butt weld (rowKind: example or data), with its
// headings; they count for the page they are drawn on.
void ReportWriter::stageTables(const QVariantList &welds, int unit, int dataKind)
{
    using namespace TableLayout;
    const QString type = QStringLiteral("BZW");
    table(buildTableLayout(welds, type, 2, TitlesRow, unit, 1), W / 2 - 400, false);
    table(buildTableLayout(welds, type, 2, UnitsRow, unit, 1), W / 2 - 400, false);
    stageHeadingsPage = page;
    table(buildTableLayout(welds, type, 2, dataKind, unit, 1), W / 2 - 400, false);
}

// The chart of a weld: every channel the machine sent, with the drag
// pressure of a butt weld as a level and the wire temperature of a
// pre-insulated joint computed from voltage and current (none in hand
// mode). The example block draws the frame and legend only. Returns where
// the chart ends below (its legend).
ReportCharts::Chart ReportWriter::weldChartOf(double x0, double y0, double cw, double ch, const QString &type,
                                              const QVariantMap &weld, const QVariantList &samples, int step,
                                              bool thirdChannel, bool example) const
{
    using namespace ReportCharts;
    // Names and units as the tables write them.
    const QString bar = QLatin1Char(' ') + QCoreApplication::translate("MainContent", "[bar]");
    const QString celsius = QLatin1Char(' ') + QCoreApplication::translate("MainContent", "[°C]");
    const QString volt = QLatin1Char(' ') + QCoreApplication::translate("MainContent", "[V]");
    const QString ampere = QLatin1Char(' ') + QCoreApplication::translate("MainContent", "[A]");
    // The curves' values are only needed when they are drawn.
    const QVariantList none;
    const QVariantList &values = example ? none : samples;
    const auto series = [&](const QString &seriesType, int mode) {
        return buildChartSeries(seriesType, weld, values, mode, step);
    };

    Chart chart;
    chart.x0 = x0;
    chart.y0 = y0;
    chart.cw = cw;
    chart.ch = ch;
    chart.step = step;
    chart.timeLabel = QCoreApplication::translate("MainContent", "t") + QLatin1Char(' ')
                      + QCoreApplication::translate("MainContent", "[s]");
    chart.legendAlways = example;
    // The value labels stay clear of the stage table beside a butt weld's
    // chart, and inside the page's margin.
    chart.frameLeft = type == QLatin1String("BZW") ? W / 2 - 300 : 300;
    if (example)
        chart.message = QCoreApplication::translate("MainContent", "Place for the chart");
    if (type == QLatin1String("BZW")) {
        chart.leftLabel = QCoreApplication::translate("MainContent", "p") + bar;
        chart.rightLabel = QCoreApplication::translate("MainContent", "T") + celsius;
        const QVariantMap pressure = series(type, PressureMode);
        QVariantMap drag = pressure;
        bool ok = false;
        double dragP = field(weld, "dragP").trimmed().toDouble(&ok);
        if (!ok || !qIsFinite(dragP))
            dragP = 0;
        drag.insert(QStringLiteral("values"),
                    repeated(pressure.value(QStringLiteral("arguments")).toList().size(), dragP));
        const QString blue = QStringLiteral("cornflowerblue");
        chart.curves = {
            {QCoreApplication::translate("MainContent", "Pressure") + bar, blue, 0, 15, false, false, QString(),
             pressure},
            {QCoreApplication::translate("MainContent", "Drag pressure") + bar, blue, 1, 8, false, true,
             QCoreApplication::translate("MainContent", "bar"), drag},
            {QCoreApplication::translate("MainContent", "Plate temperature") + celsius, QStringLiteral("firebrick"),
             0, 8, true, false, QString(), series(type, SecondChannelMode)},
        };
    } else if (isPreInsulated(type)) {
        chart.leftLabel = QCoreApplication::translate("MainContent", "T") + celsius;
        chart.rightLabel = QCoreApplication::translate("MainContent", "U") + volt + QStringLiteral(", ")
                           + QCoreApplication::translate("MainContent", "I") + ampere;
        // Hand mode: the machine measured no coefficient to compute the
        // temperature from, but it still sent voltage and current.
        const bool handMode = weld.value(QStringLiteral("TWR")).toString() == QLatin1String("-");
        if (handMode && !samples.isEmpty() && !example)
            chart.message = QCoreApplication::translate("MainContent", "Hand mode");
        chart.curves = {
            {QCoreApplication::translate("MainContent", "Temperature") + celsius, QStringLiteral("darksalmon"), 0, 15,
             false, false, QString(), series(handMode ? QString() : type, TemperatureMode)},
            {QCoreApplication::translate("MainContent", "Voltage") + volt, QStringLiteral("seagreen"), 0, 8, true,
             false, QString(), series(type, FirstChannelMode)},
            {QCoreApplication::translate("MainContent", "Current") + ampere, QStringLiteral("mediumpurple"), 1, 8,
             true, false, QString(), series(type, SecondChannelMode)},
        };
    } else if (type == QLatin1String("ZEVe")) {
        // The voltage and current the machine sent, and the energy they
        // brought into the fitting.
        chart.leftLabel = QCoreApplication::translate("MainContent", "U") + volt;
        chart.rightLabel = QCoreApplication::translate("MainContent", "I") + ampere;
        chart.curves = {
            {QCoreApplication::translate("MainContent", "Voltage") + volt, QStringLiteral("seagreen"), 0, 15, false,
             false, QString(), series(type, FirstChannelMode)},
            {QCoreApplication::translate("MainContent", "Current") + ampere, QStringLiteral("mediumpurple"), 1, 8, true,
             false, QString(), series(type, SecondChannelMode)},
        };
        if (!values.isEmpty() && step > 0)
            chart.caption = QCoreApplication::translate("MainContent", "Energy ∑U·I·Δt: %1 kJ")
                                .arg(QString::number(ReportCharts::energy(values, step) / 1000, 'f', 1));
    }
    // A third value in every sample: drawn as it came, on the right axis;
    // the machine does not say what it measures.
    if (thirdChannel && !chart.curves.isEmpty())
        chart.curves.append({QCoreApplication::translate("MainContent", "Channel 3"), QStringLiteral("dimgray"), 2, 8,
                             true, false, QString(), series(type, ThirdChannelMode)});
    return chart;
}

double ReportWriter::weldChart(double x0, double y0, double cw, double ch, const QString &type,
                               const QVariantMap &weld, const QVariantList &samples, int step, bool thirdChannel,
                               bool example)
{
    const ReportCharts::Chart chart = weldChartOf(x0, y0, cw, ch, type, weld, samples, step, thirdChannel, example);
    if (counting)
        return ReportCharts::chartBottom(writer, painter, chart);
    return ReportCharts::drawChart(writer, painter, chart);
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

// Beside the position line of a weld's block, from the middle of the page:
// what its result code says, in the verdict's colour, on one line.
void ReportWriter::verdictLine(const QVariantMap &errorMap, const QString &errorNr)
{
    const ReportFrame::CellText fit = ReportFrame::fitCellText(
        painter.font(), painter.device(), verdictMessage(errorMap, errorNr, welderType), W / 2 - 300, 1);
    const QFont previous = painter.font();
    QFont font = previous;
    font.setPixelSize(fit.pixelSize);
    painter.setFont(font);
    painter.setPen(ReportFrame::resultMark(errorNr, welderType).colour);
    text(W / 2, y, fit.lines.value(0));
    painter.setPen(blackPen());
    painter.setFont(previous);
}

// Weld report -------------------------------------------------------------------

void ReportWriter::layOutWeldReport(const WeldReport &report)
{
    const QVariantMap &weld = report.weld;
    const QString &type = report.welderType;
    welderType = type;
    // The weld first: it stays on the header's first line.
    setHeader(QCoreApplication::translate("MainContent", "Weld nr") + QLatin1Char(' ') + field(weld, "nr")
              + QStringLiteral(" – ") + QCoreApplication::translate("MainContent", "Welder") + QStringLiteral(": ")
              + report.welderName);
    startPage();
    const QString errorNr = field(weld, "errorNr");
    const QVariantList welds{weld};
    const int step = sampleStep(report.timeMultip, report.samples);
    const bool thirdChannel = report.samples.value(0).toMap().contains(QStringLiteral("meas3"));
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
    y = 1000 + headerShift();
    title(y, 30, QCoreApplication::translate("MainContent", "Weld nr") + QLatin1Char(' ') + field(weld, "nr"));
    y += lh();
    title(y, 40, QCoreApplication::translate("MainContent", "Welder") + QStringLiteral(": ") + report.welderName);
    y += lh();
    // The verdict: the machine's message, green when the weld is correct
    // (also after a fault that leaves it correct); a code without a
    // message says what it is, as the tables do.
    setFont(60);
    painter.setPen(ReportFrame::resultMark(errorNr, type).colour);
    title(y, 60, verdictMessage(report.errorMap, errorNr, type));
    painter.setPen(blackPen());

    y += 1000;
    setFont(50, true);
    text(300, y, QCoreApplication::translate("MainContent", "Weld info"));
    y += lh();
    setFont(85);
    const int unit = adv(QStringLiteral("0"));
    setFont(100);
    if (recordWidths.isEmpty())
        fitRecordColumns(type, unit, welds, false);
    recordTables(type, unit, welds, TableLayout::DataRows);

    double chartEnd = y;
    if (type == QLatin1String("BZW")) {
        y += 2 * lh();
        stageTables(welds, unit, TableLayout::DataRows);
        const double x0 = W / 2;
        chartEnd = weldChart(x0, y, (W - 300) - x0 - 150, chartH, type, weld, report.samples, step, thirdChannel);
    } else if (chartBelowTable(type, !report.samples.isEmpty())) {
        const double x0 = temperatureChartLeft();
        y = y + chartH + 4 * lh();
        chartEnd = weldChart(x0, y, (W - 300) - x0 - 150, chartH, type, weld, report.samples, step, thirdChannel);
    }
    notesHeight = ReportFrame::drawFootnotes(writer, painter, footnotes(type));
    notesPage = page;

    // Location and the inspector's fields: on this page when they fit above
    // the notes, with the map made smaller down to half its size if need
    // be; else on a new page. The room they need is reckoned with the
    // fonts and steps they are drawn with.
    y = qMax(y + 5 * lh100, chartEnd + 3 * lh100);
    const double lh50 = QFontMetrics(ReportFrame::reportFont(H, 50, true), painter.device()).height();
    const double lh75 = QFontMetrics(ReportFrame::reportFont(H, 75), painter.device()).height();
    const bool coordinates = !noData;
    const auto needed = [&](int mapHeight) {
        return lh50 + 2 * lh75 + (coordinates ? mapHeight + 2 * lh75 : 0) + signatureHeight();
    };
    if (!mapSize.isEmpty() && y + needed(mapSize.height()) > limit()) {
        const double room = limit() - y - needed(0);
        const QSize smaller = ReportFrame::reportImageSize(map.size(), int(W - 0.2 * W), int(room / 0.9));
        if (!smaller.isEmpty() && smaller.height() <= room && smaller.height() * 2 >= mapSize.height())
            mapSize = smaller;
    }
    if (y + needed(mapSize.height()) > limit()) {
        newPage();
        y = 1000 + headerShift();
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

// The height of a weld's block in the detailed form, from the top of its
// table row to its end, in the H/120 font.
double ReportWriter::weldBlockHeight(const QString &type, const QVariantMap &weld, bool samples, int unit,
                                     bool thirdChannel, bool stageHeadings)
{
    using namespace TableLayout;
    const QVariantList one{weld};
    const int line = lh();
    double h = ReportFrame::tableHeight(painter, writer, 300, W - 300, recordLayout(one, type, DataRows, unit), true,
                                        type);
    h += 1.25 * line;
    const double chartH = 7.5 * line - 150;
    if (type == QLatin1String("BZW")) {
        const double stageH = ReportFrame::tableHeight(painter, writer, 300, W / 2 - 400,
                                                       buildTableLayout(one, type, 2, DataRows, unit, 1), false)
                              + (stageHeadings ? 2 * 1.5 * line : 0);
        const double below = ReportCharts::chartBottom(
            writer, painter, weldChartOf(W / 2, 0, (W - 300) - W / 2 - 150, chartH, type, weld, {}, 0, thirdChannel));
        h += 0.75 * line + stageH + below;
    } else if (chartBelowTable(type, samples)) {
        const double x0 = temperatureChartLeft();
        h += chartH + 1.75 * line
             + ReportCharts::chartBottom(writer, painter,
                                         weldChartOf(x0, 0, (W - 300) - x0 - 150, chartH, type, weld, {}, 0,
                                                     thirdChannel));
    }
    return h + 0.5 * line;
}

void ReportWriter::layOutWelderTableReport(const WelderReport &report)
{
    const QVariantMap &welder = report.welder;
    const QString type = field(welder, "welderType");
    const QString welderTitle = QCoreApplication::translate("MainContent", "Welder") + QStringLiteral(": ")
                                + field(welder, "machineType") + QLatin1Char('_') + field(welder, "machineNr")
                                + QLatin1Char('_') + field(welder, "configNr");
    welderType = type;
    setHeader(welderTitle);
    startPage();

    y = 1000 + headerShift();
    title(y, 30, welderTitle);
    y = qMax(2000.0 + headerShift(), y + lh());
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
              W - 300, false);

        widths.insert(5, 12 * u);
        flags = repeated(9, false);
        flags[5] = true;
        flags[6] = true;
        // "Weld count" is the machine's, whatever part of it is reported.
        const int weldCount =
            report.weldCount >= 0 ? report.weldCount : welder.value(QStringLiteral("Welds")).toList().size();
        const QStringList values{type,
                                 field(welder, "machineType"),
                                 field(welder, "machineNr"),
                                 field(welder, "configNr"),
                                 field(welder, "producer"),
                                 field(welder, "version"),
                                 field(welder, "compDate"),
                                 QString::number(weldCount),
                                 field(welder, "globalCount")};
        table({{QStringLiteral("valuesList"), QVariantList{values}},
               {QStringLiteral("widthList"), widths},
               {QStringLiteral("divisionList"), flags},
               {QStringLiteral("divisionCount"), 2}},
              W - 300, false);
    }

    // Every record table of the report in the weld list's font, with
    // the columns fitted to its welds.
    setFont(120);
    if (recordWidths.isEmpty())
        fitRecordColumns(type, u, report.welds, report.extended);

    const QString latitude = QCoreApplication::translate("MainContent", "Latitude");
    const QString longitude = QCoreApplication::translate("MainContent", "Longitude");
    const bool thirdChannel = WelderModel::usesTriples(welder);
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
        recordTables(type, u, QVariantList(), TableLayout::ExampleRow);
        y += 1.25 * lh();
        text(300, y, latitude + QStringLiteral("*: ") + QStringLiteral("50.733093"));
        text(300 + adv(latitude + QStringLiteral(": ")) + 1000, y,
             longitude + QStringLiteral("*: ") + QStringLiteral("16.644475"));
        const double exampleChartH = 10.5 * lh() - 150;
        if (type == QLatin1String("BZW")) {
            y += 0.75 * lh();
            stageTables(QVariantList(), u, TableLayout::ExampleRow);
            const double x0 = W / 2;
            exampleBottom = weldChart(x0, y, (W - 300) - x0 - 150, exampleChartH, type, QVariantMap(), {}, 0,
                                      thirdChannel, true);
        } else if (isPreInsulated(type)) {
            const double x0 = temperatureChartLeft();
            y = y + exampleChartH + 2 * lh();
            exampleBottom = weldChart(x0, y, (W - 300) - x0 - 150, exampleChartH, type, QVariantMap(), {}, 0,
                                      thirdChannel, true);
        } else {
            exampleBottom = y + 0.75 * lh();
        }
        // The weld list's heading follows the example's chart and legend.
        if (type == QLatin1String("BZW") || isPreInsulated(type))
            y = exampleBottom - 0.5 * QFontMetrics(ReportFrame::reportFont(H, 50, true), painter.device()).height();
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
    const QVariantMap titles = recordLayout(report.welds, type, TitlesRow, u);
    const QVariantMap units = recordLayout(report.welds, type, UnitsRow, u);
    table(titles, W - 300, false);
    table(units, W - 300, false);
    if (!report.extended) {
        table(recordLayout(report.welds, type, DataRows, u), W - 300, true, titles, units);
        signatureBlock();
        return;
    }

    const QVariantMap errorMap = report.errorMap.isEmpty() ? ErrorCatalogue::build() : report.errorMap;
    const int timeMultip = field(welder, "timeMultip").trimmed().toInt();
    const int blockLh = lh();
    const double chartH = 7.5 * blockLh - 150;
    const int reserve = type == QLatin1String("ZEVe") ? int(7.5 * blockLh)
                        : type == QLatin1String("BZW") || isPreInsulated(type) ? int(16.5 * blockLh)
                                                                                : int(7.5 * blockLh);
    for (int i = 0; i < report.welds.size() && !stopped; ++i) {
        const QVariantMap weld = report.welds.at(i).toMap();
        const QVariantList one{weld};
        table(recordLayout(one, type, DataRows, u), W - 300, true, titles, units);
        y += 1.25 * lh();
        positionLine(weld);
        verdictLine(errorMap, field(weld, "errorNr"));

        if (type == QLatin1String("BZW")) {
            const QVariantList samples = counting ? QVariantList() : weldSamples(weld, welder);
            y += 0.75 * lh();
            // The stage values have their headings on every page.
            if (stageHeadingsPage != page) {
                table(buildTableLayout(one, type, 2, TitlesRow, u, 1), W / 2 - 400, false);
                table(buildTableLayout(one, type, 2, UnitsRow, u, 1), W / 2 - 400, false);
                stageHeadingsPage = page;
            }
            table(buildTableLayout(one, type, 2, DataRows, u, 1), W / 2 - 400, false);
            const double x0 = W / 2;
            y = weldChart(x0, y, (W - 300) - x0 - 150, chartH, type, weld, samples, sampleStep(timeMultip, samples),
                          thirdChannel);
        } else if (chartBelowTable(type, hasSamples(weld, welder))) {
            const QVariantList samples = counting ? QVariantList() : weldSamples(weld, welder);
            const double x0 = temperatureChartLeft();
            y = y + chartH + 1.75 * lh();
            y = weldChart(x0, y, (W - 300) - x0 - 150, chartH, type, weld, samples, sampleStep(timeMultip, samples),
                          thirdChannel);
        }
        y += 0.5 * lh();

        if (i < report.welds.size() - 1) {
            painter.drawLine(QPoint(250, int(y)), QPoint(W - 250, int(y)));
            double limit = ReportFrame::bottomLimit(writer) - reserve;
            if (i == 0)
                limit -= footnotesH;
            // The next block goes to a new page when the page is nearly
            // full, or when it would not end above its foot.
            const QVariantMap nextWeld = report.welds.at(i + 1).toMap();
            const double next = weldBlockHeight(type, nextWeld, hasSamples(nextWeld, welder), u, thirdChannel, false);
            const double foot = ReportFrame::bottomLimit(writer) - (i == 0 ? footnotesH : 0);
            if (y >= limit - 1.5 * lh() || y + lh() + next > foot) {
                y = newPage();
                table(titles, W - 300, false);
                table(units, W - 300, false);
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
bool writePdf(const QString &path, const ReportWriter::Metadata &metadata, const ReportWriter::Progress &progress,
              Draw draw)
{
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(metadata.title);
        writer.setCreator(ReportFrame::creator());
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        ReportWriter report(writer, painter);
        report.setProgress(progress);
        draw(report);
        ReportFrame::finishReport(painter);
        if (report.wasStopped())
            return false;
    }
    return ReportFrame::writePdfInformation(path, {metadata.title, metadata.author, metadata.subject,
                                                   ReportFrame::creator()});
}

// "2024-02-29" of a weld, when its date reads as one.
QString weldDay(const QVariantMap &weld)
{
    const QDate date = QDate::fromString(field(weld, "date"), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The first and the last day of the welds ("" when none reads as a date).
QPair<QString, QString> weldDays(const QVariantList &welds)
{
    QString first, last;
    for (const QVariant &w : welds) {
        const QString day = weldDay(w.toMap());
        if (day.isEmpty())
            continue;
        if (first.isEmpty() || day < first)
            first = day;
        if (last.isEmpty() || day > last)
            last = day;
    }
    return {first, last};
}

QString dayRange(const QVariantList &welds)
{
    const QPair<QString, QString> days = weldDays(welds);
    if (days.first.isEmpty())
        return QString();
    return days.first == days.second ? days.first : days.first + QChar(0x2013) + days.second;
}

QString machineName(const QVariantMap &welder)
{
    return field(welder, "machineType") + QLatin1Char('_') + field(welder, "machineNr") + QLatin1Char('_')
           + field(welder, "configNr");
}

} // namespace

ReportWriter::Metadata ReportWriter::weldReportMetadata(const WeldReport &report)
{
    const QString nr = field(report.weld, "nr");
    const QString day = weldDay(report.weld);
    Metadata m;
    m.title = QCoreApplication::translate("MainContent", "Weld report") + QStringLiteral(": ") + report.welderName
              + QLatin1Char(' ') + QCoreApplication::translate("MainContent", "Weld nr") + QLatin1Char(' ') + nr;
    m.author = report.welderName;
    m.subject = QCoreApplication::translate("MainContent", "Weld nr") + QLatin1Char(' ') + nr
                + (day.isEmpty() ? QString() : QStringLiteral(", ") + day) + QStringLiteral(": ")
                + ErrorCatalogue::verdictText(field(report.weld, "errorNr"), report.welderType);
    return m;
}

ReportWriter::Metadata ReportWriter::welderReportMetadata(const WelderReport &report)
{
    const QString name = machineName(report.welder);
    const QString days = dayRange(report.welds);
    Metadata m;
    m.title = QCoreApplication::translate("MainContent", "Welder report") + QStringLiteral(": ") + name;
    m.author = name;
    m.subject = (report.extended ? QCoreApplication::translate("MainContent", "Detailed report")
                                 : QCoreApplication::translate("MainContent", "General report"))
                + QStringLiteral(", ")
                + QCoreApplication::translate("MainContent", "Welds") + QStringLiteral(": ")
                + QString::number(report.welds.size())
                + (days.isEmpty() ? QString() : QStringLiteral(", ") + days);
    return m;
}

QString ReportWriter::weldReportFileName(const WeldReport &report)
{
    return ReportFrame::safeFileName(report.welderName + QLatin1Char(' ')
                                     + QCoreApplication::translate("MainContent", "weld") + QLatin1Char(' ')
                                     + field(report.weld, "nr"))
           + QStringLiteral(".pdf");
}

QString ReportWriter::welderReportFileName(const WelderReport &report)
{
    const QString days = dayRange(report.welds);
    return ReportFrame::safeFileName(machineName(report.welder) + (days.isEmpty() ? QString() : QLatin1Char(' ') + days))
           + QStringLiteral(".pdf");
}

bool ReportWriter::writeWeldReport(const QString &path, const WeldReport &report)
{
    return writePdf(path, weldReportMetadata(report), Progress(),
                    [&report](ReportWriter &w) { w.drawWeldReport(report); });
}

bool ReportWriter::writeWelderTableReport(const QString &path, const WelderReport &report, const Progress &progress)
{
    return writePdf(path, welderReportMetadata(report), progress,
                    [&report](ReportWriter &w) { w.drawWelderTableReport(report); });
}

bool ReportWriter::writeSiteReport(const QString &path, const SiteReport &report, const Progress &progress)
{
    return writePdf(path, report.metadata(), progress, [&report](ReportWriter &w) { w.drawSiteReport(report); });
}
