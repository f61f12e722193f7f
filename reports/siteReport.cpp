/*
 * Turns a site weld list model into a site report and lays its pages out through a ReportWriter.
 * SiteReport::of copies the model's shown welds, each with its machine's name, its welder type and
 * its row values, together with the model's figures and the given error map. metadata and fileName
 * derive the PDF's title, subject and file name from the site and the days of its first and last
 * weld. SiteReportLayout then runs title, summary, figures, map overview, weld list and failed
 * welds in that order, each moving the writer's shared y position, and ends with the signature
 * block. Drawing calls are skipped while the writer is only counting, but y still advances the
 * same way.
 */
#include "reports/siteReport.h"

#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/siteWeldListModel.h"
#include "reports/reportFrame.h"
#include "reports/reportWriter.h"
#include "reports/siteCharts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

// Only the shown welds are copied, so welds.size() can be smaller than siteWelds; the values of
// row i come from shownValues(i), which must index the same rows as shownWelds().
SiteReport SiteReport::of(const SiteWeldListModel &model, const QVariantMap &errorMap)
{
    SiteReport report;
    report.site = model.siteName();
    report.siteWelds = model.totalCount();
    const QVector<SiteWeld> welds = model.shownWelds();
    report.welds.reserve(welds.size());
    for (int i = 0; i < welds.size(); ++i)
        report.welds.append({welds.at(i).machine->name(), welds.at(i).machine->welderType(), model.shownValues(i)});
    report.figures = model.figures();
    report.errorMap = errorMap;
    return report;
}

namespace {

// "first–last" day of the welds of the figures, or one day.
QString dayRange(const QVariantMap &figures)
{
    // Keeps at most the first ten characters of each timestamp, the day part when the value starts
    // with one; a missing key gives an empty string.
    const QString first = figures.value(QStringLiteral("firstWeld")).toString().left(10);
    const QString last = figures.value(QStringLiteral("lastWeld")).toString().left(10);
    // When both keys are missing, first equals last and the result is empty, which metadata and
    // fileName test before appending it; otherwise the two days are joined with an en dash
    // (U+2013).
    return first == last ? first : first + QChar(0x2013) + last;
}

} // namespace

ReportWriter::Metadata SiteReport::metadata() const
{
    // The subject counts the reported welds, not siteWelds, and carries the day range only when it
    // is not empty.
    const QString days = dayRange(figures);
    ReportWriter::Metadata m;
    m.title = QCoreApplication::translate("MainContent", "Site report") + QStringLiteral(": ") + site;
    m.author = site;
    m.subject = QCoreApplication::translate("MainContent", "Welds") + QStringLiteral(": ")
                + QString::number(welds.size()) + (days.isEmpty() ? QString() : QStringLiteral(", ") + days);
    return m;
}

QString SiteReport::fileName() const
{
    const QString days = dayRange(figures);
    // The site and day range go through safeFileName first and ".pdf" is appended afterwards, so
    // the extension is never passed through it.
    return ReportFrame::safeFileName(site + (days.isEmpty() ? QString() : QLatin1Char(' ') + days))
           + QStringLiteral(".pdf");
}

namespace {

// A missing key gives an invalid QVariant, whose text is empty, so callers get "" rather than a
// failure.
QString value(const QVariantMap &values, const char *key)
{
    return values.value(QLatin1String(key)).toString();
}

// Builds the map the writer's table call reads: the rows, the width of each column, the stacking
// flag of each column and the division count.
QVariantMap layoutOf(const QVariantList &rows, const QVariantList &widths, const QVariantList &division,
                     int divisionCount)
{
    return {{QStringLiteral("valuesList"), rows},
            {QStringLiteral("widthList"), widths},
            {QStringLiteral("divisionList"), division},
            {QStringLiteral("divisionCount"), divisionCount}};
}

// A table's columns: the width of each cell in units and whether it is one
// of two stacked in a column.
struct Columns {
    QVariantList widths;
    QVariantList division;
    // Each pair is a width in units and a stacking flag; with a unit of 40, the cell {18, false}
    // becomes width 720, not stacked.
    Columns(std::initializer_list<std::pair<int, bool>> cells, int unit)
    {
        for (const auto &cell : cells) {
            widths.append(cell.first * unit);
            division.append(cell.second);
        }
    }
    // Always a division count of 2, since these tables stack their flagged cells in pairs such as
    // date over time.
    QVariantMap layout(const QVariantList &rows) const { return layoutOf(rows, widths, division, 2); }
};

QString percent(int part, int whole)
{
    // For 3 failed of 40 welds this gives "7.5 %"; a whole of 0 or less gives "-" instead of
    // dividing by zero.
    return whole > 0 ? QString::number(100.0 * part / whole, 'f', 1) + QStringLiteral(" %") : QStringLiteral("-");
}

} // namespace

// The pages of a site report, drawn through the report writer's frame: its
// page header, its table primitive (whole names, page breaks with the
// headings again, 6 pt at least) and its inspector's fields.
class SiteReportLayout
{
public:
    // Keeps references only, so the writer and the report must outlive the layout.
    SiteReportLayout(ReportWriter &writer, const SiteReport &report) : w(writer), report(report) {}

    void run()
    {
        // Clears any welder type left from earlier drawing, so tables before the weld list are not
        // judged by a type.
        w.welderType.clear();
        w.setHeader(QCoreApplication::translate("MainContent", "Construction site") + QStringLiteral(": ")
                    + report.site);
        w.startPage();
        w.setFont(85);
        // The width of "0" in the size-85 font becomes the unit for every column width below, even
        // after later sections change the font.
        unit = w.adv(QStringLiteral("0"));

        // Section by section, as long as the report is wanted.
        for (void (SiteReportLayout::*section)() :
             {&SiteReportLayout::title, &SiteReportLayout::summary, &SiteReportLayout::figures,
              &SiteReportLayout::overview, &SiteReportLayout::weldList, &SiteReportLayout::failedWelds}) {
            // Checked before each section, so a stop ends the layout early and the signature block
            // is then never drawn.
            if (w.stopped)
                return;
            (this->*section)();
        }
        w.signatureBlock();
    }

private:
    // "Construction site" and the site's whole name.
    void title()
    {
        // The title starts at a fixed 1000 units below the page top, shifted down by whatever room
        // the page header takes.
        w.y = 1000 + w.headerShift();
        w.title(w.y, 40, QCoreApplication::translate("MainContent", "Construction site"));
        w.setFont(30, true);
        w.y += w.lh();
        w.title(w.y, 30, report.site);
        w.y += w.lh();
    }

    // A section's heading, on a new page when less than `keep` below it
    // would fit on this one.
    void heading(const QString &text, double keep)
    {
        w.setFont(50, true);
        w.y += 1.5 * w.lh();
        // With keep 0, as in the summary, a break happens only when the heading itself would pass
        // the limit; after a break the heading sits one line below the new page's top.
        if (w.y + keep > w.limit())
            w.y = w.newPage() + w.lh();
        w.text(300, w.y, text);
        w.y += 0.5 * w.lh();
    }

    void summary()
    {
        heading(QCoreApplication::translate("MainContent", "Site info"), 0);
        const QVariantMap &f = report.figures;
        QVariantList rows;
        // Each row is a two-cell string list, label then text, matching the two-column layout
        // built below.
        const auto row = [&rows](const QString &label, const QString &text) { rows.append(QStringList{label, text}); };
        QStringList investors, contractors, machines, operators;
        for (const SiteFigures::Weld &weld : report.welds) {
            // Collects each distinct investor and contractor in the order first met; an empty
            // value is kept once like any other name.
            for (const auto &[list, key] :
                 {std::pair<QStringList *, const char *>{&investors, "investor"}, {&contractors, "contractor"}}) {
                const QString name = value(weld.values, key);
                if (!list->contains(name))
                    list->append(name);
            }
        }
        // Machine and operator counts come from the figures' lists, not from the welds of the
        // report.
        for (const QVariant &m : f.value(QStringLiteral("machines")).toList())
            machines.append(m.toMap().value(QStringLiteral("name")).toString());
        for (const QVariant &o : f.value(QStringLiteral("operators")).toList())
            operators.append(o.toMap().value(QStringLiteral("name")).toString());
        // One name a row, so that every name is whole.
        for (int i = 0; i < investors.size(); ++i)
            row(i == 0 ? QCoreApplication::translate("MainContent", "Investor") : QString(), investors.at(i));
        for (int i = 0; i < contractors.size(); ++i)
            row(i == 0 ? QCoreApplication::translate("MainContent", "Contractor") : QString(), contractors.at(i));
        row(QCoreApplication::translate("MainContent", "First weld"), value(f, "firstWeld"));
        row(QCoreApplication::translate("MainContent", "Last weld"), value(f, "lastWeld"));
        row(QCoreApplication::translate("MainContent", "Machines"), QString::number(machines.size()));
        row(QCoreApplication::translate("MainContent", "Operators"), QString::number(operators.size()));
        const int welds = f.value(QStringLiteral("welds")).toInt();
        const int errors = f.value(QStringLiteral("errors")).toInt();
        // When the figures count other welds than the site has, both numbers are shown, e.g. 120
        // site welds and 80 matching; otherwise a single "Welds" row.
        if (welds != report.siteWelds) {
            row(QCoreApplication::translate("MainContent", "Welds of the site"), QString::number(report.siteWelds));
            row(QCoreApplication::translate("MainContent", "Number of welds meeting the given criteria"),
                QString::number(welds));
        } else {
            row(QCoreApplication::translate("MainContent", "Welds"), QString::number(welds));
        }
        // The rate uses the figures' weld count, so no welds in the figures shows "-".
        row(QCoreApplication::translate("MainContent", "Failed welds"),
            QString::number(errors) + QStringLiteral(" (") + percent(errors, welds) + QLatin1Char(')'));
        row(QCoreApplication::translate("MainContent", "Welds with a position"), QString::number(positioned()));
        w.setFont(100);
        // Two unstacked columns of 40 and 60 units with a division count of 1.
        const QVariantMap layout = layoutOf(rows, {40 * unit, 60 * unit}, {false, false}, 1);
        w.table(layout, w.W - 300, false);
    }

    int positioned() const
    {
        int count = 0;
        for (const SiteFigures::Weld &weld : report.welds)
            count += hasPosition(weld.values) ? 1 : 0;
        return count;
    }

    static bool hasPosition(const QVariantMap &values)
    {
        // A weld counts as positioned when Coordinates::isMissing returns false for its latitude,
        // longitude and their two type fields.
        return !Coordinates::isMissing(value(values, "GPSLat"), value(values, "GPSLatType"), value(values, "GPSLong"),
                                       value(values, "GPSLongType"));
    }

    SiteCharts::Style chartStyle() const
    {
        SiteCharts::Style style;
        // The chart font is sized from the page height H, so charts scale with the page and not
        // with the unit.
        style.font = ReportFrame::reportFont(w.H, 100);
        style.line = 6;
        style.correctText = QCoreApplication::translate("MainContent", "Correct");
        style.failedText = QCoreApplication::translate("MainContent", "Failed");
        return style;
    }

    // A chart of `height` below the current position.
    template <typename Draw> void chart(const QString &title, double height, Draw draw)
    {
        // Asks for room for the chart plus one line, so a heading is not left at a page's foot
        // apart from its chart.
        heading(title, height + w.lh());
        w.y += 0.5 * w.lh();
        // In the counting pass only y moves, so page breaks come out the same as in the drawing
        // pass.
        if (!w.counting)
            draw(QRectF(300, w.y, w.W - 600, height));
        w.y += height;
    }

    void figures()
    {
        const QVariantMap &f = report.figures;
        // With no welds in the figures, the two charts and both tally tables are all left out.
        if (f.value(QStringLiteral("welds")).toInt() == 0)
            return;
        const SiteCharts::Style style = chartStyle();
        // Only the title depends on the period; drawBars reads the same figures for the bars
        // themselves.
        const bool weekly = f.value(QStringLiteral("period")).toString() == QLatin1String("week");
        chart(weekly ? QCoreApplication::translate("MainContent", "Welds per week")
                     : QCoreApplication::translate("MainContent", "Welds per day"),
              w.H * 0.16, [&](const QRectF &area) { SiteCharts::drawBars(w.painter, area, f, style); });
        chart(QCoreApplication::translate("MainContent", "Results by error code"),
              SiteCharts::codesHeight(f, style, w.painter.device()),
              [&](const QRectF &area) { SiteCharts::drawCodes(w.painter, area, f, style); });
        tallies(QCoreApplication::translate("MainContent", "Operators"),
                QCoreApplication::translate("MainContent", "Operator"), f.value(QStringLiteral("operators")).toList());
        tallies(QCoreApplication::translate("MainContent", "Machines"),
                QCoreApplication::translate("MainContent", "Machine"), f.value(QStringLiteral("machines")).toList());
    }

    // Welds, errors and error rate per operator or machine.
    void tallies(const QString &title, const QString &nameTitle, const QVariantList &list)
    {
        // Needs six lines below the heading, room for its titles and a few rows.
        heading(title, 6 * w.lh());
        w.setFont(100);
        const QVariantMap titles
            = layoutOf({QStringList{nameTitle, QCoreApplication::translate("MainContent", "Welds"),
                                    QCoreApplication::translate("MainContent", "Failed welds"),
                                    QCoreApplication::translate("MainContent", "Error rate")}},
                       {46 * unit, 18 * unit, 18 * unit, 18 * unit}, {false, false, false, false}, 1);
        QVariantList rows;
        for (const QVariant &entry : list) {
            const QVariantMap t = entry.toMap();
            const int welds = t.value(QStringLiteral("welds")).toInt();
            const int errors = t.value(QStringLiteral("errors")).toInt();
            rows.append(
                QStringList{value(t, "name"), QString::number(welds), QString::number(errors), percent(errors, welds)});
        }
        // data copies the titles' widths, flags and division count and only replaces the rows; the
        // titles are drawn once, then the rows with the titles passed to the table call as well.
        QVariantMap data = titles;
        data.insert(QStringLiteral("valuesList"), rows);
        w.table(titles, w.W - 300, false);
        w.table(data, w.W - 300, false, titles);
    }

    void overview()
    {
        // Only welds with a position are plotted, each flagged failed when the catalogue does not
        // judge its error number correct for its welder type.
        QVector<SiteCharts::Position> positions;
        for (const SiteFigures::Weld &weld : report.welds) {
            if (!hasPosition(weld.values))
                continue;
            const QVariantMap c
                = Coordinates::toDecimalDegrees(value(weld.values, "GPSLat"), value(weld.values, "GPSLatType"),
                                                value(weld.values, "GPSLong"), value(weld.values, "GPSLongType"));
            positions.append({c.value(QStringLiteral("latitude")).toDouble(),
                              c.value(QStringLiteral("longitude")).toDouble(),
                              !ErrorCatalogue::isWeldCorrect(value(weld.values, "errorNr"), weld.welderType)});
        }
        // No positioned weld means no heading and no map at all.
        if (positions.isEmpty())
            return;
        // The map is 0.7 times as tall as it is wide; the kept room adds two lines for the caption
        // and spacing.
        const double height = (w.W - 600) * 0.7;
        heading(QCoreApplication::translate("MainContent", "Map overview"), height + 2 * w.lh());
        w.setFont(100);
        w.y += w.lh();
        // %n takes the plural from all reported welds and %1 the positioned ones, e.g. "Positions
        // of 12 of 40 welds".
        w.text(300, w.y,
               QCoreApplication::translate("MainContent", "Positions of %1 of %n welds, failed welds in red", nullptr,
                                           int(report.welds.size()))
                   .arg(positions.size()));
        w.y += 0.5 * w.lh();
        if (!w.counting)
            SiteCharts::drawPositions(w.painter, QRectF(300, w.y, w.W - 600, height), positions, chartStyle());
        w.y += height;
    }

    // The welds in the general form's style: two heading rows (repeated on
    // every page), a row per weld, its result judged by its machine's type.
    void weldList()
    {
        heading(QCoreApplication::translate("MainContent", "Weld list"), 8 * w.lh());
        w.setFont(75);
        w.y += w.lh();
        // An empty report shows a note and draws no tables.
        if (report.welds.isEmpty()) {
            w.text(600, w.y, QCoreApplication::translate("MainContent", "No welds"));
            return;
        }
        w.text(300, w.y,
               QCoreApplication::translate("MainContent", "Number of welds meeting the given criteria")
                   + QStringLiteral(": ") + QString::number(report.welds.size()));
        w.y += w.lh();
        w.setFont(120);
        // Nine columns; date over time and latitude over longitude are the stacked pairs, matching
        // the division count of 2.
        const Columns columns({{18, false},
                               {6, false},
                               {11, true},
                               {11, true},
                               {20, false},
                               {8, false},
                               {12, true},
                               {12, true},
                               {20, false}},
                              unit);
        const QVariantMap titles = columns.layout({QStringList{
            QCoreApplication::translate("MainContent", "Machine"), QCoreApplication::translate("MainContent", "Nr"),
            QCoreApplication::translate("MainContent", "Date"), QCoreApplication::translate("MainContent", "Time"),
            QCoreApplication::translate("MainContent", "Operator"),
            QCoreApplication::translate("MainContent", "Diameter"),
            QCoreApplication::translate("MainContent", "Latitude"),
            QCoreApplication::translate("MainContent", "Longitude"),
            QCoreApplication::translate("MainContent", "Result")}});
        const QString blank = QStringLiteral(" ");
        const QVariantMap units
            = columns.layout({QStringList{blank, blank, blank, blank, blank,
                                          QCoreApplication::translate("MainContent", "[mm]"), blank, blank, blank}});
        // The two heading rows are drawn once here and then handed to every run's table call.
        w.table(titles, w.W - 300, false);
        w.table(units, w.W - 300, false);
        // One table call per run of welds of one machine type: the result
        // cell is judged by that type.
        QVariantList rows;
        QString runType;
        // The writer judges the result cells by its welderType, so it is set to the run's type
        // just before that run's table; a stop or an empty run draws nothing.
        const auto flush = [&] {
            if (rows.isEmpty() || w.stopped)
                return;
            w.welderType = runType;
            w.table(columns.layout(rows), w.W - 300, true, titles, units);
            rows.clear();
        };
        for (const SiteFigures::Weld &weld : report.welds) {
            // Runs are consecutive only: types A, B, A give three table calls. runType starts
            // empty, so the first weld flushes nothing, and welds with an empty type join that
            // first run.
            if (weld.welderType != runType) {
                flush();
                runType = weld.welderType;
            }
            // Welds without a position show "-" in both coordinate cells.
            QString latitude = QStringLiteral("-"), longitude = QStringLiteral("-");
            if (hasPosition(weld.values)) {
                const QVariantMap c
                    = Coordinates::toDecimalDegrees(value(weld.values, "GPSLat"), value(weld.values, "GPSLatType"),
                                                    value(weld.values, "GPSLong"), value(weld.values, "GPSLongType"));
                latitude = ReportWriter::coordinateText(c.value(QStringLiteral("latitude")));
                longitude = ReportWriter::coordinateText(c.value(QStringLiteral("longitude")));
            }
            rows.append(QStringList{weld.machine, value(weld.values, "nr"), value(weld.values, "date"),
                                    value(weld.values, "time"), value(weld.values, "operatorr"),
                                    value(weld.values, "diameter"), latitude, longitude,
                                    value(weld.values, "errorNr")});
        }
        // Draws the last run, then clears the type so the failed-welds table is not judged by it.
        flush();
        w.welderType.clear();
    }

    // Every weld without a correct verdict, with its code and the
    // catalogue's text for it.
    void failedWelds()
    {
        // Rows are gathered before the heading so that the count can be printed and the empty case
        // known.
        QVariantList rows;
        for (const SiteFigures::Weld &weld : report.welds) {
            const QString code = value(weld.values, "errorNr");
            if (ErrorCatalogue::isWeldCorrect(code, weld.welderType))
                continue;
            QString text = ErrorCatalogue::errorText(report.errorMap, code, weld.welderType);
            // A blank code overrides any catalogue text; otherwise an unknown verdict or an empty
            // catalogue text both give "Unknown code".
            if (code.trimmed().isEmpty())
                text = QCoreApplication::translate("MainContent", "No result code");
            else if (ErrorCatalogue::verdict(code, weld.welderType) == ErrorCatalogue::Verdict::Unknown || text.isEmpty())
                text = QCoreApplication::translate("MainContent", "Unknown code");
            rows.append(QStringList{weld.machine, value(weld.values, "nr"), value(weld.values, "date"),
                                    value(weld.values, "time"), value(weld.values, "operatorr"), code, text});
        }
        heading(QCoreApplication::translate("MainContent", "Failed welds"), 8 * w.lh());
        w.setFont(75);
        w.y += w.lh();
        if (rows.isEmpty()) {
            w.text(600, w.y, QCoreApplication::translate("MainContent", "No failed welds"));
            return;
        }
        w.text(300, w.y,
               QCoreApplication::translate("MainContent", "Failed welds") + QStringLiteral(": ")
                   + QString::number(rows.size()));
        w.y += w.lh();
        w.setFont(120);
        // Seven columns with only date over time stacked.
        const Columns columns({{18, false}, {6, false}, {11, true}, {11, true}, {20, false}, {7, false}, {30, false}},
                              unit);
        const QVariantMap titles = columns.layout({QStringList{
            QCoreApplication::translate("MainContent", "Machine"), QCoreApplication::translate("MainContent", "Nr"),
            QCoreApplication::translate("MainContent", "Date"), QCoreApplication::translate("MainContent", "Time"),
            QCoreApplication::translate("MainContent", "Operator"), QCoreApplication::translate("MainContent", "Code"),
            QCoreApplication::translate("MainContent", "Error")}});
        w.table(titles, w.W - 300, false);
        w.table(columns.layout(rows), w.W - 300, false, titles);
    }

    // The writer whose y, font, stopped and counting state every section reads and changes.
    ReportWriter &w;
    const SiteReport &report;
    // Stays 1 until run measures the digit width.
    int unit = 1;
};

void ReportWriter::layOutSiteReport(const SiteReport &report)
{
    // The layout object lives only for this call, which holds it while the report reference is
    // used.
    SiteReportLayout(*this, report).run();
}
