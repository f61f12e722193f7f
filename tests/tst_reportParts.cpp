// The pieces the reports are made of: table layouts, chart series and
// ticks, picture scaling, and what the table, footnote and chart drawers put
// on a page.

#include "recordingDevice.h"
#include "reports/reportCharts.h"
#include "reports/reportFrame.h"
#include "reports/tableLayout.h"

#include <QtTest>

#include <cmath>

using namespace TableLayout;

namespace {

QList<int> ints(const QVariant &list)
{
    QList<int> out;
    for (const QVariant &v : list.toList())
        out.append(v.toInt());
    return out;
}

QList<QStringList> rowsOf(const QVariantMap &layout)
{
    QList<QStringList> out;
    for (const QVariant &v : layout.value("valuesList").toList())
        out.append(v.toStringList());
    return out;
}

QVariantMap layout(const QList<QStringList> &rows, const QList<int> &widths, const QList<bool> &flags, int n)
{
    QVariantList r, w, f;
    for (const QStringList &row : rows)
        r.append(row);
    for (int x : widths)
        w.append(x);
    for (bool b : flags)
        f.append(b);
    return {{"valuesList", r}, {"widthList", w}, {"divisionList", f}, {"divisionCount", n}};
}

QVariantList samples(const QList<QPair<QString, QString>> &values)
{
    QVariantList list;
    for (const auto &v : values)
        list.append(QVariantMap{{"buttPressElectrU", v.first}, {"buttTempElectrI", v.second}});
    return list;
}

// Draws one table on a fresh recording device with the table font H/120.
struct TableRun {
    RecordingDevice device;
    QPainter painter;
    QPointF pos;
    int lh = 0;

    explicit TableRun(int height = 13699) : device(9583, height)
    {
        painter.begin(&device);
        ReportFrame::setReportFont(painter, 13699, 120);
        lh = painter.fontMetrics().height();
    }
};

} // namespace

class TestReportParts : public QObject
{
    Q_OBJECT

private slots:
    // Table layouts -------------------------------------------------------

    void layoutShapes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rowKind");
        QTest::addColumn<int>("cells");   // widths and flags
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");

        QTest::newRow("BZW titles") << "BZW" << 0 << int(TitlesRow) << 20 << 1 << "Nr" << "Result";
        QTest::newRow("BZW units") << "BZW" << 0 << int(UnitsRow) << 20 << 1 << " " << " ";
        QTest::newRow("ZEVe titles") << "ZEVe" << 0 << int(TitlesRow) << 19 << 1 << "Nr" << "Result";
        QTest::newRow("ZEVe mode 2 is the record table") << "ZEVe" << 2 << int(TitlesRow) << 19 << 1 << "Nr"
                                                         << "Result";
        QTest::newRow("ZEVp titles") << "ZEVp" << 0 << int(TitlesRow) << 21 << 1 << "Nr" << "Result";
        QTest::newRow("ZEVx example") << "ZEVx" << 1 << int(ExampleRow) << 21 << 1 << "1" << "O.K.";
        QTest::newRow("BZW stage titles") << "BZW" << 2 << int(TitlesRow) << 5 << 1 << " " << "Time";
        QTest::newRow("BZW stage units") << "BZW" << 1 << int(UnitsRow) << 5 << 1 << " " << "[s]***";
        QTest::newRow("BZW stage example") << "BZW" << 2 << int(ExampleRow) << 5 << 5 << "Alignment" << "21";
        QTest::newRow("BZW mode 3") << "BZW" << 3 << int(TitlesRow) << 0 << 0 << "" << "";
        QTest::newRow("BZW mode -1") << "BZW" << -1 << int(TitlesRow) << 0 << 0 << "" << "";
        QTest::newRow("ZEVe mode 3") << "ZEVe" << 3 << int(TitlesRow) << 19 << 0 << "" << "";
        QTest::newRow("unknown type") << "XYZ" << 0 << int(TitlesRow) << 0 << 0 << "" << "";
        QTest::newRow("unknown row kind") << "BZW" << 0 << 7 << 20 << 0 << "" << "";
        QTest::newRow("data, no welds") << "ZEVe" << 0 << int(DataRows) << 19 << 0 << "" << "";
        QTest::newRow("stage data, no welds") << "BZW" << 2 << int(DataRows) << 5 << 0 << "" << "";
    }

    void layoutShapes()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        QFETCH(int, rowKind);
        QFETCH(int, cells);
        QFETCH(int, rows);
        QFETCH(QString, first);
        QFETCH(QString, last);

        const QVariantMap l = buildTableLayout({}, type, mode, rowKind, 10, 3);
        QCOMPARE(l.keys(), QStringList({"divisionCount", "divisionList", "valuesList", "widthList"}));
        QCOMPARE(l.value("divisionCount").toInt(), 3);
        QCOMPARE(l.value("widthList").toList().size(), cells);
        QCOMPARE(l.value("divisionList").toList().size(), cells);
        const QList<QStringList> r = rowsOf(l);
        QCOMPARE(r.size(), rows);
        if (rows > 0) {
            QCOMPARE(r.first().size(), cells);
            QCOMPARE(r.first().first(), first);
            QCOMPARE(r.first().last(), last);
        }
    }

    void layoutWidthsAndStacks()
    {
        const QVariantMap pre = buildTableLayout({}, "ZEVp", 0, TitlesRow, 50, 2);
        QCOMPARE(ints(pre.value("widthList")).mid(0, 4), QList<int>({250, 550, 550, 600}));
        const QVariantList flags = pre.value("divisionList").toList();
        QVERIFY(!flags.first().toBool());
        QVERIFY(flags.at(1).toBool() && flags.at(18).toBool());
        QVERIFY(!flags.at(19).toBool() && !flags.at(20).toBool()); // TWR and Result are full height

        const QVariantMap butt = buildTableLayout({}, "BZW", 0, TitlesRow, 1, 2);
        QCOMPARE(ints(butt.value("widthList")),
                 QList<int>({5, 11, 11, 12, 12, 12, 12, 9, 9, 9, 9, 7, 7, 9, 9, 9, 9, 8, 8, 10}));
        QCOMPARE(rowsOf(buildTableLayout({}, "BZW", 0, TitlesRow, 1, 2)).first().at(12), QStringLiteral("Ruler"));
        QCOMPARE(rowsOf(buildTableLayout({}, "BZW", 0, UnitsRow, 1, 2)).first().at(14), QStringLiteral("[N/mm²]"));
        // The fitting's 24-digit code gets a wide column, from the dates and names.
        const QVariantMap electr = buildTableLayout({}, "ZEVe", 0, UnitsRow, 1, 2);
        QCOMPARE(ints(electr.value("widthList")),
                 QList<int>({5, 9, 9, 11, 11, 11, 11, 10, 10, 7, 7, 7, 7, 7, 7, 8, 8, 16, 10}));
        QCOMPARE(rowsOf(electr).first().at(11), QStringLiteral("[Ω]"));
        QVERIFY(!electr.value("divisionList").toList().at(17).toBool()); // the barcode
        QCOMPARE(ints(buildTableLayout({}, "BZW", 2, UnitsRow, 2, 1).value("widthList")),
                 QList<int>({24, 18, 18, 18, 18}));
    }

    void layoutDataRows()
    {
        const QVariantMap butt{{"nr", "7"}, {"ruller", "1"}, {"errorNr", "0"}, {"reqAlignP", "3.1"},
                               {"alignTime", "21"}, {"coolTime", "8:01"}};
        QVariantMap other = butt;
        other["ruller"] = "7";
        other["nr"] = "8";
        const QList<QStringList> rows = rowsOf(buildTableLayout({butt, other}, "BZW", 0, DataRows, 10, 2));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(0), QStringLiteral("7"));
        QCOMPARE(rows.at(0).at(12), QStringLiteral("En"));
        QCOMPARE(rows.at(1).at(12), QStringLiteral("7"));
        QCOMPARE(rows.at(0).at(1), QString()); // a missing key is an empty cell
        QCOMPARE(rows.at(0).last(), QStringLiteral("0"));
        QCOMPARE(rowsOf(buildTableLayout({}, "BZW", 0, ExampleRow, 10, 2)).first().at(12), QStringLiteral("No"));

        const QList<QStringList> stages = rowsOf(buildTableLayout({butt, other}, "BZW", 2, DataRows, 10, 1));
        QCOMPARE(stages.size(), 5);
        QCOMPARE(stages.at(0), QStringList({"Alignment", "3.1", "", "-", "21"}));
        QCOMPARE(stages.at(4).last(), QStringLiteral("8:01"));

        // The pre-insulated TWR is an integer in the weld map.
        const QVariantMap pre{{"TWR", 5700}, {"errorNr", "O.K."}};
        const QStringList row = rowsOf(buildTableLayout({pre, QVariant("not a map")}, "ZEVx", 0, DataRows, 10, 2))
                                    .first();
        QCOMPARE(row.at(19), QStringLiteral("5700"));
        QCOMPARE(row.at(20), QStringLiteral("O.K."));
    }

    // Chart series and ticks --------------------------------------------------

    void ticks_data()
    {
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("valueTicks");
        QTest::addColumn<double>("timeTick");
        QTest::addColumn<double>("valueTick");

        // Steps of 1, 2 or 5 x 10^n: at most 10 time ticks, at most
        // valueTicks value ticks, never a time step under a second.
        QTest::newRow("empty series") << 0.0 << 0.0 << 5 << 0.0 << 0.0;
        QTest::newRow("200 s: 20 s") << 200.0 << 9.9 << 5 << 20.0 << 2.0;
        QTest::newRow("152 s: 20 s") << 152.0 << 6.05 << 5 << 20.0 << 2.0;
        QTest::newRow("60 s: 10 s") << 60.0 << 130.0 << 5 << 10.0 << 50.0;
        QTest::newRow("7 s: 1 s") << 7.0 << 270.0 << 6 << 1.0 << 50.0;
        QTest::newRow("1 s: still 1 s") << 1.0 << 0.5 << 5 << 1.0 << 0.1;
        QTest::newRow("just above a step") << 201.0 << 10.1 << 5 << 50.0 << 5.0;
        QTest::newRow("19990 s") << 19990.0 << 3.0 << 3 << 2000.0 << 1.0;
        QTest::newRow("negative and NaN read as none") << -5.0 << qQNaN() << 5 << 0.0 << 0.0;
    }

    void ticks()
    {
        QFETCH(double, range);
        QFETCH(double, max);
        QFETCH(int, valueTicks);
        for (auto rule : {ReportCharts::PressureRule, ReportCharts::TemperatureRule}) {
            const ReportCharts::Ticks t = ReportCharts::chartTicks(range, max, rule, valueTicks);
            QTEST(t.time, "timeTick");
            QTEST(t.value, "valueTick");
        }
    }

    // A range that the step divides gets its last tick, grid line and label
    // at the end of the axis, whatever the plot's width in pixels.
    void wholeTicksReachTheEnd_data()
    {
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("step");
        QTest::newRow("200 s by 20 s") << 200.0 << 20.0;
        QTest::newRow("120 s by 20 s") << 120.0 << 20.0;
        QTest::newRow("0.7 bar by 0.1") << 0.7 << 0.1;
        QTest::newRow("3 bar by 0.5") << 3.0 << 0.5;
    }

    void wholeTicksReachTheEnd()
    {
        QFETCH(double, range);
        QFETCH(double, step);
        const int ticks = int(std::lround(range / step));
        const QString last = QString::number(ticks * step, 'g', 6);
        for (int cw = 1000; cw < 5000; cw += 7) {
            RecordingDevice device;
            QPainter painter(&device);
            ReportCharts::drawChartAxes(device, painter, 1000, 5000, cw, cw, step, step, "t", "[s]", "p", "[bar]",
                                        cw / range, cw / range);
            int grid = 0;
            for (const DrawnLine &l : device.lines())
                grid += l.colour == QColor("gray");
            QVERIFY2(grid == 2 * ticks, qPrintable(QString("width %1: %2 grid lines").arg(cw).arg(grid)));
            QCOMPARE(device.find(last).size(), 2); // on both axes
        }
    }

    void pressureSeries()
    {
        const QVariantMap s = ReportCharts::buildChartSeries("BZW", {}, samples({{"2.0", "210"}, {"5.5", "215"},
                                                                             {"4.0", "220"}}), 0, 3);
        QCOMPARE(s.value("arguments").toList(), QVariantList({0, 3, 6}));
        QCOMPARE(s.value("values").toList(), QVariantList({2.0, 5.5, 4.0}));
        QCOMPARE(s.value("min").toDouble(), 0.0);
        QVERIFY(qFuzzyCompare(s.value("max").toDouble(), 6.05));

        // Negative and non-numeric values: the maximum never drops below 0.
        const QVariantMap low = ReportCharts::buildChartSeries("BZW", {}, samples({{"-1", "0"}, {"x", "0"},
                                                                                {"nan", "0"}}), 0, 2);
        QCOMPARE(low.value("values").toList(), QVariantList({-1.0, 0.0, 0.0}));
        QCOMPARE(low.value("max").toDouble(), 0.0);

        // The samples a weld carries under "Measurements".
        const QVariantMap weld{{"Measurements", samples({{"1", "0"}, {"9.0", "0"}})}};
        QCOMPARE(ReportCharts::buildChartSeries("BZW", weld, 0, 4).value("arguments").toList(),
                 QVariantList({0, 4}));
    }

    void seriesOnlyForChartKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::newRow("BZW pressure") << "BZW" << 0 << 2;
        QTest::newRow("BZW mode 4") << "BZW" << 4 << 0;
        QTest::newRow("ZEVp temperature") << "ZEVp" << 4 << 2;
        QTest::newRow("ZEVx temperature") << "ZEVx" << 4 << 2;
        QTest::newRow("ZEVe") << "ZEVe" << 4 << 0;
        QTest::newRow("no type") << "" << 0 << 0;
    }

    void seriesOnlyForChartKinds()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        const QVariantMap s = ReportCharts::buildChartSeries(type, {{"corResist", "135"}, {"TWR", 5700}},
                                                             samples({{"24.8", "80"}, {"24", "80"}}), mode, 1);
        QTEST(s.value("arguments").toList().size(), "count");
        QTEST(s.value("values").toList().size(), "count");
        if (s.value("arguments").toList().isEmpty())
            QCOMPARE(s.value("max").toDouble(), 0.0);
    }

    void wireTemperature_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("r0");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("t");

        QTest::newRow("R 310") << 24.8 << 80 << 135.0 << 5700.0 << 247.417;
        QTest::newRow("no current: R = R0") << 24.8 << 0 << 135.0 << 5700.0 << 20.0;
        QTest::newRow("no voltage: R = I") << 0.0 << 135 << 135.0 << 5700.0 << 20.0;
        QTest::newRow("R below R0") << 8.0 << 80 << 135.0 << 5700.0 << -25.484;
        QTest::newRow("R0 0 gives no value") << 24.8 << 80 << 0.0 << 5700.0 << 0.0;
        QTest::newRow("TWR 0 gives no value") << 24.8 << 80 << 135.0 << 0.0 << 0.0;
    }

    void wireTemperature()
    {
        QFETCH(double, u);
        QFETCH(int, i);
        QFETCH(double, r0);
        QFETCH(double, alpha);
        QFETCH(double, t);
        QVERIFY2(qAbs(ReportCharts::wireTemperature(u, i, r0, alpha) - t) < 0.01,
                 qPrintable(QString::number(ReportCharts::wireTemperature(u, i, r0, alpha))));
    }

    void temperatureSeriesReadsTheWeld()
    {
        // Current is a whole number; "80.5" does not read as one.
        const QVariantMap s = ReportCharts::buildChartSeries(
            "ZEVp", {{"corResist", "135"}, {"TWR", 5700}}, samples({{"24.8", "80"}, {"24.8", "80.5"}}), 4, 2);
        const QVariantList v = s.value("values").toList();
        QVERIFY(qAbs(v.at(0).toDouble() - 247.417) < 0.01);
        QCOMPARE(v.at(1).toDouble(), 20.0);
        QVERIFY(qAbs(s.value("max").toDouble() - 247.417 * 1.1) < 0.01);
    }

    // Pictures ----------------------------------------------------------------

    void scaleImage_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("result");
        QTest::newRow("factor 19") << QSize(40, 30) << QSize(790, 1120) << QSize(684, 513);
        QTest::newRow("factor 1") << QSize(100, 50) << QSize(100, 199) << QSize(90, 45);
        QTest::newRow("wider than the area") << QSize(800, 10) << QSize(790, 1120) << QSize(0, 0);
        QTest::newRow("higher than the area") << QSize(10, 1200) << QSize(790, 1120) << QSize(0, 0);
        QTest::newRow("no picture") << QSize(0, 0) << QSize(790, 1120) << QSize(0, 0);
    }

    void scaleImage()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, area);
        QImage picture;
        if (!image.isEmpty()) {
            picture = QImage(image, QImage::Format_RGB32);
            picture.fill(Qt::blue);
        }
        const QPixmap p = ReportFrame::scaleReportImage(picture, area.width(), area.height());
        QTEST(p.isNull() ? QSize(0, 0) : p.size(), "result");
    }

    void imagesFromVariants()
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QCOMPARE(ReportFrame::variantImage(image).size(), QSize(4, 3));
        QCOMPARE(ReportFrame::variantImage(QPixmap::fromImage(image)).size(), QSize(4, 3));
        QVERIFY(ReportFrame::variantImage(QStringLiteral("noData")).isNull());
        QVERIFY(ReportFrame::variantImage(QVariant()).isNull());
    }

    // Table drawing ---------------------------------------------------------

    void emptyTableDrawsTheTopBorder()
    {
        TableRun run;
        run.pos = QPointF(300, 5000);
        QList<int> widths{100};
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 9283, {}, widths, {false}, 2, "0", true);
        QCOMPARE(run.device.lines().size(), 1);
        QCOMPARE(run.device.lines().first().line, QLineF(300, 5000, 9283, 5000));
        QVERIFY(run.device.texts().isEmpty());
        QCOMPARE(run.pos, QPointF(300, 5000));
    }

    void cellsStacksAndTheLastColumn()
    {
        TableRun run;
        run.pos = QPointF(300, 1000);
        QList<int> widths{500, 800, 800, 600};
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 5000, {{"1", "A", "B", "Z"}}, widths,
                                     {false, true, true, false}, 2, "0", false);
        const double rowH = 2.5 * run.lh;
        QCOMPARE(run.pos, QPointF(300, 1000 + rowH));
        const QFontMetrics fm = run.painter.fontMetrics();

        const DrawnText a = run.device.find("A").first();
        const DrawnText b = run.device.find("B").first();
        QCOMPARE(a.pos.y(), double(int(1000 + rowH / 4 + run.lh / 4.0)));
        QCOMPARE(b.pos.y(), double(int(1000 + rowH * 3 / 4 + run.lh / 4.0)));
        QCOMPARE(a.pos.x(), double(int(800 + 400 - fm.horizontalAdvance("A") / 2.0))); // one column
        QCOMPARE(b.pos.x(), double(int(800 + 400 - fm.horizontalAdvance("B") / 2.0)));

        // The last cell runs from after the stack to the right edge.
        const DrawnText z = run.device.find("Z").first();
        QCOMPARE(z.pos.x(), double(int(1600 + (5000 - 1600) / 2.0 - fm.horizontalAdvance("Z") / 2.0)));
        QCOMPARE(widths.last(), 5000 - 1600);
        const QList<DrawnLine> &lines = run.device.lines();
        auto hasLine = [&lines](const QLineF &l) {
            for (const DrawnLine &d : lines) {
                if (d.line == l)
                    return true;
            }
            return false;
        };
        QVERIFY(hasLine(QLineF(5000, 1000, 5000, int(1000 + rowH)))); // the right edge
        QVERIFY(hasLine(QLineF(800, int(1000 + rowH / 2), 1600, int(1000 + rowH / 2)))); // between A and B
    }

    // A text too wide for its cell is set smaller, down to 6 pt, then on two
    // lines, then cut with "…"; the cells around it keep the table's size.
    void longTextsShrinkWrapAndCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits") << "Plastór" << 900 << 1 << false;
        QTest::newRow("a little smaller") << "Ciepłownia Łańcut" << 950 << 1 << false;
        QTest::newRow("site name of 30 letters") << "Magistrala ciepłownicza Ślężna" << 1075 << 2 << false;
        QTest::newRow("24 digits, no blank") << "895703634391784584660871" << 800 << 2 << false;
        QTest::newRow("operator of 89 letters")
            << "Przedsiębiorstwo Wodociągów i Kanalizacji Spółka z ograniczoną odpowiedzialnością Oddział"
            << 1000 << 2 << true;
    }

    void longTextsShrinkWrapAndCut()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        TableRun run;
        const int start = run.painter.font().pixelSize();
        const int least = ReportFrame::minTextPixelSize(run.device);
        QCOMPARE(least, 100); // 6 pt at 1200 dpi
        run.pos = QPointF(300, 1000);
        QList<int> widths{width, 500, 500};
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 300 + width + 1000, {{text, "x", "y"}},
                                     widths, {false, false, false}, 2, "0", false);
        QList<DrawnText> cell;
        for (const DrawnText &t : run.device.texts()) {
            if (t.pos.x() < 300 + width)
                cell.append(t);
        }
        QCOMPARE(cell.size(), lines);
        QStringList drawn;
        for (const DrawnText &t : cell) {
            QVERIFY(t.pixelSize >= least && t.pixelSize <= start);
            QFont font = run.painter.font();
            font.setPixelSize(t.pixelSize);
            QVERIFY(QFontMetrics(font, &run.device).horizontalAdvance(t.text) <= width);
            drawn.append(t.text);
        }
        if (lines == 2) // the lines are one below the other
            QVERIFY(cell.at(1).pos.y() > cell.at(0).pos.y());
        QCOMPARE(drawn.last().endsWith(QStringLiteral("…")), cut);
        if (!cut) // nothing lost: the lines make up the text
            QCOMPARE(drawn.join(QString()).remove(' '), QString(text).remove(' '));
        QCOMPARE(run.device.find("x").first().pixelSize, start);
        QCOMPARE(run.painter.font().pixelSize(), start);
        // Two lines make the row twice as high (2 bands x 2 lines + half a line).
        QCOMPARE(run.pos.y(), 1000 + ((lines == 2 ? 4 : 2) + 0.5) * run.lh);
    }

    void resultMarks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("BZW correct") << "0" << "0" << "BZW" << "Correct" << "green";
        QTest::newRow("BZW fault") << "7" << "0" << "BZW" << "Error (7)" << "red";
        QTest::newRow("BZW code 12 is unknown") << "12" << "0" << "BZW" << "Unknown code (12)" << "red";
        QTest::newRow("ZEVe correct") << "O.K." << "O.K." << "ZEVe" << "Correct" << "green";
        QTest::newRow("ZEVe fault 0") << "0" << "O.K." << "ZEVe" << "Error (0)" << "red";
        QTest::newRow("ZEVe 34 leaves it correct") << "34" << "O.K." << "ZEVe" << "Correct (34)" << "green";
        QTest::newRow("ZEVx 51 leaves it correct") << "51" << "O.K." << "ZEVx" << "Correct (51)" << "green";
        QTest::newRow("ZEVp code 20 is unknown") << "20" << "O.K." << "ZEVp" << "Unknown code (20)" << "red";
    }

    void resultMarks()
    {
        QFETCH(QString, code);
        QFETCH(QString, sign);
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        TableRun run;
        run.pos = QPointF(300, 1000);
        QList<int> widths{500, 500};
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 3000, {{"1", code}}, widths,
                                     {false, false}, 2, sign, true, {}, {}, type);
        QCOMPARE(run.device.find(text).size(), 1);
        QCOMPARE(run.device.find(text).first().colour, QColor(colour));
        QCOMPARE(run.device.find("1").first().colour, QColor(Qt::black));
        for (const DrawnLine &l : run.device.lines())
            QCOMPARE(l.colour, QColor(Qt::black));

        // Without the mark the code stays as it is.
        TableRun plain;
        plain.pos = QPointF(300, 1000);
        ReportFrame::drawReportTable(plain.painter, plain.device, plain.pos, 300, 3000, {{"1", code}}, widths,
                                     {false, false}, 2, sign, false, {}, {}, type);
        QCOMPARE(plain.device.find(code).size(), 1);
    }

    void pageBreakRepeatsTheHeadings()
    {
        TableRun run(6000); // a short page
        const double rowH = 2.5 * run.lh;
        const QVariantMap titles = layout({{"Nr", "Name"}}, {500, 500}, {false, false}, 2);
        const QVariantMap units = layout({{" ", "[mm]"}}, {500, 500}, {false, false}, 2);
        QList<QStringList> rows;
        for (int i = 1; i <= 40; ++i)
            rows.append({QString::number(i), QStringLiteral("w%1").arg(i)});
        run.pos = QPointF(300, 1000);
        QList<int> widths{500, 500};
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 3000, rows, widths, {false, false}, 2,
                                     "0", false, titles, units);
        QVERIFY(run.device.pages() >= 3);

        // No row ends below the bottom margin, and each new page starts with
        // the top border below the page header and both heading rows.
        const double top = ReportFrame::pageTop(run.device);
        const double bottom = ReportFrame::bottomLimit(run.device);
        QCOMPARE(bottom, 6000 - 7 / 25.4 * 1200);
        for (const DrawnText &t : run.device.texts())
            QVERIFY(t.pos.y() < bottom);
        for (const DrawnLine &l : run.device.lines())
            QVERIFY(l.line.y2() <= bottom);
        for (int page = 2; page <= run.device.pages(); ++page) {
            QList<DrawnText> texts;
            for (const DrawnText &t : run.device.texts()) {
                if (t.page == page)
                    texts.append(t);
            }
            QVERIFY(texts.size() >= 4);
            QCOMPARE(texts.at(0).text, QStringLiteral("Nr"));
            QCOMPARE(texts.at(2).text, QStringLiteral(" "));
            QCOMPARE(texts.at(3).text, QStringLiteral("[mm]"));
            QVERIFY(texts.at(0).pos.y() > top && texts.at(0).pos.y() < top + rowH);
            bool border = false;
            for (const DrawnLine &l : run.device.lines())
                border |= l.page == page && l.line == QLineF(300, int(top), 3000, int(top));
            QVERIFY(border);
        }
        // Every row was drawn once.
        for (int i = 1; i <= 40; ++i)
            QCOMPARE(run.device.find(QStringLiteral("w%1").arg(i)).size(), 1);
    }

    // Footnotes ---------------------------------------------------------------

    void footnotes()
    {
        RecordingDevice device;
        QPainter painter(&device);
        const double height = ReportFrame::drawFootnotes(device, painter, {"one", "two", "three"});
        const int lh = painter.fontMetrics().height();
        const int descent = painter.fontMetrics().descent();
        QCOMPARE(painter.font().pixelSize(), 13699 / 100);
        QCOMPARE(height, 3.0 * lh + descent);
        // The last note's lowest point is on the bottom margin.
        const double bottom = ReportFrame::bottomLimit(device);
        const QStringList markers{"*", "**", "***"};
        const QStringList notes{"one", "two", "three"};
        for (int i = 0; i < 3; ++i) {
            const DrawnText marker = device.find(markers.at(i)).first();
            const DrawnText note = device.find(notes.at(i)).first();
            QCOMPARE(marker.pos, QPointF(300, int(bottom - (2 - i) * lh - descent)));
            QCOMPARE(note.pos, QPointF(600, int(bottom - (2 - i) * lh - descent)));
        }
        QCOMPARE(ReportFrame::drawFootnotes(device, painter, {}), 0.0);
    }

    // Charts ----------------------------------------------------------------

    void emptySeriesWritesAMessage()
    {
        RecordingDevice device;
        QPainter painter(&device);
        ReportFrame::setReportFont(painter, 13699, 100);
        const QVariantMap empty = ReportCharts::buildChartSeries("", {}, {}, 0, 0);
        ReportCharts::drawChartSeries(painter, 5000, 8000, 0, empty, 3000, 1400, "cornflowerblue", 0, 15);
        ReportCharts::drawChartSeries(painter, 5000, 8000, 0, empty, 3000, 1400, "darksalmon", 0, 15, "Hand mode");
        // Samples but no time step (a time multiplier of 0), or nothing above 0.
        const QVariantMap noStep = ReportCharts::buildChartSeries("BZW", {}, samples({{"2", "0"}}), 0, 0);
        ReportCharts::drawChartSeries(painter, 5000, 8000, 0, noStep, 3000, 1400, "cornflowerblue", 0, 15);
        const QVariantMap zeros = ReportCharts::buildChartSeries("BZW", {}, samples({{"0", "0"}}), 0, 5);
        ReportCharts::drawChartSeries(painter, 5000, 8000, 5, zeros, 3000, 1400, "cornflowerblue", 0, 15);
        QCOMPARE(device.find("No data available").size(), 3);
        const DrawnText message = device.find("No data available").first();
        QCOMPARE(message.pos, QPointF(int(6500 - painter.fontMetrics().horizontalAdvance(message.text) * 0.5),
                                      8000 - 700));
        QCOMPARE(device.find("Hand mode").size(), 1);
        QVERIFY(device.paths().isEmpty());
    }

    void curvePoints()
    {
        RecordingDevice device;
        QPainter painter(&device);
        const QVariantMap s = ReportCharts::buildChartSeries("BZW", {}, samples({{"2", "0"}, {"4", "0"}}), 0, 5);
        ReportCharts::drawChartSeries(painter, 1000, 5000, 5, s, 1000, 440, "cornflowerblue", 1, 8);
        QCOMPARE(device.paths().size(), 1);
        const DrawnPath p = device.paths().first();
        QCOMPARE(p.style, Qt::DashLine);
        QCOMPARE(p.width, 8.0);
        QCOMPARE(p.colour, QColor("cornflowerblue"));
        QCOMPARE(p.path.elementCount(), 3);
        QCOMPARE(QPointF(p.path.elementAt(0)), QPointF(1000, 5000));
        QCOMPARE(QPointF(p.path.elementAt(1)), QPointF(1000, 5000 - 200));   // 2 of max 4.4 over 440 px
        QCOMPARE(QPointF(p.path.elementAt(2)), QPointF(1500, 5000 - 400));   // time 5 of span 10 over 1000 px
        QVERIFY(p.clip.isEmpty()); // every point is inside the plot
        QCOMPARE(painter.pen().style(), Qt::SolidLine);
        QCOMPARE(painter.pen().color(), QColor(Qt::black));
        QCOMPARE(painter.pen().widthF(), 1.0);

        QVERIFY(!painter.hasClipping());

        // Values below 0 or above the scale (a level line over the series'
        // maximum) are cut at the edges of the plot.
        QVariantMap beyond = s;
        beyond["values"] = QVariantList{-1.0, 9.0};
        ReportCharts::drawChartSeries(painter, 1000, 5000, 5, beyond, 1000, 440, "cornflowerblue", 1, 8);
        QCOMPARE(device.paths().size(), 2);
        QCOMPARE(device.paths().last().clip, QRectF(1000, 5000 - 440, 1000, 440));
        QVERIFY(!painter.hasClipping());
        QVERIFY(device.allFinite());
    }

    void axesTicksAndLabels()
    {
        RecordingDevice device;
        QPainter painter(&device);
        ReportFrame::setReportFont(painter, 13699, 120);
        const QFont before = painter.font();
        // Range 152 s over 1520 px, maximum 130 over 1300 px (pressure ticks 10 s and 32).
        ReportCharts::drawChartAxes(device, painter, 1000, 5000, 1520, 1300, 10, 32, "t", "[s]", "p", "[bar]", 10, 10);
        int grid = 0;
        for (const DrawnLine &l : device.lines())
            grid += l.colour == QColor("gray");
        QCOMPARE(grid, 15 + 4); // floor(1520 / 100) time and floor(1300 / 320) value ticks
        QCOMPARE(device.find("140").size(), 1);
        QCOMPARE(device.find("150").size(), 1); // the last ticks are labelled too
        QCOMPARE(device.find("128").size(), 1);
        QCOMPARE(device.find("t [s]").size(), 1);
        QCOMPARE(device.find("p [bar]").size(), 1);
        // The time axis' name sits below the tick labels.
        QVERIFY(device.find("t [s]").first().pos.y() > device.find("150").first().pos.y());
        QCOMPARE(painter.font(), before);

        // Without ticks only the axes, arrows and labels are drawn.
        RecordingDevice bare;
        QPainter p2(&bare);
        ReportCharts::drawChartAxes(bare, p2, 1000, 5000, 1520, 1300, 0, 0, "t", "[s]", "T", "[°C]", 0, 0);
        QCOMPARE(bare.lines().size(), 6);
        QCOMPARE(bare.texts().size(), 2);
        QCOMPARE(bare.lines().first().width, 15.0);
    }
};

QTEST_MAIN(TestReportParts)
#include "tst_reportParts.moc"
