// The pieces the reports are made of: table layouts, chart series and
// ticks, picture scaling, and what the table, footnote and chart drawers put
// on a page.

#include "recordingDevice.h"
#include "reports/reportCharts.h"
#include "reports/reportFrame.h"
#include "reports/siteCharts.h"
#include "reports/tableLayout.h"

#include <QPdfWriter>
#include <QtTest>

#include <cmath>

using namespace TableLayout;

namespace {

// Converts a variant list to ints; a variant that is not a list gives an empty result, and an
// element that is not a number becomes 0.
QList<int> ints(const QVariant &list)
{
    QList<int> out;
    for (const QVariant &v : list.toList())
        out.append(v.toInt());
    return out;
}

// The layout's "valuesList" as string rows; a layout without that key gives no rows.
QList<QStringList> rowsOf(const QVariantMap &layout)
{
    QList<QStringList> out;
    for (const QVariant &v : layout.value("valuesList").toList())
        out.append(v.toStringList());
    return out;
}

// Builds a map with the same four keys buildTableLayout returns, so a test can hand
// drawReportTable its own titles and units rows.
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

// Each pair becomes one sample map: the first string under buttPressElectrU, the second under
// buttTempElectrI, the two keys the first and second channel modes read.
QVariantList samples(const QList<QPair<QString, QString>> &values)
{
    QVariantList list;
    for (const auto &v : values)
        list.append(QVariantMap{{"buttPressElectrU", v.first}, {"buttTempElectrI", v.second}});
    return list;
}

// Draws one table on a fresh recording device with the table font H/120.
struct TableRun {
    // Records every line, text and path drawn, with its page, for the checks.
    RecordingDevice device;
    QPainter painter;
    // The table's current top left; drawReportTable moves it down past each row it draws.
    QPointF pos;
    // Line height of the report font set in the constructor; the row and band heights the tests
    // expect are multiples of it.
    int lh = 0;

    // The painter is begun on the device before the font is set and measured, so lh matches what
    // drawReportTable draws with; a smaller height gives a short page for the page-break test.
    explicit TableRun(int height = 13699) : device(9583, height)
    {
        painter.begin(&device);
        ReportFrame::setReportFont(painter, 13699, 120);
        lh = painter.fontMetrics().height();
    }
};

} // namespace

// Each slot builds its own device and painter, so the slots share no state.
class TestReportParts : public QObject
{
    Q_OBJECT

private slots:
    // Table layouts -------------------------------------------------------

    void layoutShapes_data()
    {
        // One row per kind of table: its type name, mode and row kind, then what buildTableLayout
        // should give back.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rowKind");
        QTest::addColumn<int>("cells");   // widths and flags
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");

        // The full butt weld table: 20 columns and one titles row running from "Nr" to "Result".
        QTest::newRow("BZW titles") << "BZW" << 0 << int(TitlesRow) << 20 << 1 << "Nr" << "Result";
        QTest::newRow("BZW units") << "BZW" << 0 << int(UnitsRow) << 20 << 1 << " " << " ";
        QTest::newRow("ZEVe titles") << "ZEVe" << 0 << int(TitlesRow) << 19 << 1 << "Nr" << "Result";
        QTest::newRow("ZEVe mode 2 is the record table") << "ZEVe" << 2 << int(TitlesRow) << 19 << 1 << "Nr"
                                                         << "Result";
        QTest::newRow("ZEVp titles") << "ZEVp" << 0 << int(TitlesRow) << 21 << 1 << "Nr" << "Result";
        QTest::newRow("ZEVx example") << "ZEVx" << 1 << int(ExampleRow) << 21 << 1 << "1" << "O.K.";
        // Modes 1 and 2 of a butt weld give the five-column stage table.
        QTest::newRow("BZW stage titles") << "BZW" << 2 << int(TitlesRow) << 5 << 1 << " " << "Time";
        QTest::newRow("BZW stage units") << "BZW" << 1 << int(UnitsRow) << 5 << 1 << " " << "[s]***";
        // The stage table's example has one row per stage, five of them, starting with
        // "Alignment".
        QTest::newRow("BZW stage example") << "BZW" << 2 << int(ExampleRow) << 5 << 5 << "Alignment" << "21";
        // An unknown mode of a butt weld gives no columns at all, while mode 3 of ZEVe keeps its
        // 19 columns but no rows.
        QTest::newRow("BZW mode 3") << "BZW" << 3 << int(TitlesRow) << 0 << 0 << "" << "";
        QTest::newRow("BZW mode -1") << "BZW" << -1 << int(TitlesRow) << 0 << 0 << "" << "";
        QTest::newRow("ZEVe mode 3") << "ZEVe" << 3 << int(TitlesRow) << 19 << 0 << "" << "";
        QTest::newRow("unknown type") << "XYZ" << 0 << int(TitlesRow) << 0 << 0 << "" << "";
        // An unknown row kind keeps the columns and yields no row.
        QTest::newRow("unknown row kind") << "BZW" << 0 << 7 << 20 << 0 << "" << "";
        // Data rows without welds: columns but no rows, in the weld table as in the stage table.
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

        // divisionCount always echoes the last argument, whatever the type and mode; QVariantMap
        // keys come sorted, so the key comparison also rules out extra keys.
        const QVariantMap l = buildTableLayout({}, type, mode, rowKind, 10, 3);
        QCOMPARE(l.keys(), QStringList({"divisionCount", "divisionList", "valuesList", "widthList"}));
        QCOMPARE(l.value("divisionCount").toInt(), 3);
        QCOMPARE(l.value("widthList").toList().size(), cells);
        QCOMPARE(l.value("divisionList").toList().size(), cells);
        const QList<QStringList> r = rowsOf(l);
        QCOMPARE(r.size(), rows);
        // Cell checks only where a row exists.
        if (rows > 0) {
            QCOMPARE(r.first().size(), cells);
            QCOMPARE(r.first().first(), first);
            QCOMPARE(r.first().last(), last);
        }
    }

    void layoutWidthsAndStacks()
    {
        // Widths come out as multiples of the scale argument: at 50 the first four are 250, 550,
        // 550 and 600, that is 5, 11, 11 and 12 units.
        const QVariantMap pre = buildTableLayout({}, "ZEVp", 0, TitlesRow, 50, 2);
        QCOMPARE(ints(pre.value("widthList")).mid(0, 4), QList<int>({250, 550, 550, 600}));
        const QVariantList flags = pre.value("divisionList").toList();
        // True marks a stacked cell: the number column stands alone, columns 1 to 18 are stacked
        // and the last two are not.
        QVERIFY(!flags.first().toBool());
        QVERIFY(flags.at(1).toBool() && flags.at(18).toBool());
        QVERIFY(!flags.at(19).toBool() && !flags.at(20).toBool()); // TWR and Result are full height

        const QVariantMap butt = buildTableLayout({}, "BZW", 0, TitlesRow, 1, 2);
        // At scale 1 the widths are the raw units, 20 of them summing to 187.
        QCOMPARE(ints(butt.value("widthList")),
                 QList<int>({5, 11, 11, 12, 12, 12, 12, 9, 9, 9, 9, 7, 7, 9, 9, 9, 9, 8, 8, 10}));
        QCOMPARE(rowsOf(buildTableLayout({}, "BZW", 0, TitlesRow, 1, 2)).first().at(12), QStringLiteral("Ruler"));
        QCOMPARE(rowsOf(buildTableLayout({}, "BZW", 0, UnitsRow, 1, 2)).first().at(14), QStringLiteral("[N/mm²]"));
        // The fitting's 24-digit code gets a wide column, from the dates; the names keep theirs.
        const QVariantMap electr = buildTableLayout({}, "ZEVe", 0, UnitsRow, 1, 2);
        QCOMPARE(ints(electr.value("widthList")),
                 QList<int>({5, 9, 9, 12, 12, 12, 12, 10, 10, 7, 7, 7, 7, 7, 7, 8, 8, 16, 10}));
        QCOMPARE(rowsOf(electr).first().at(11), QStringLiteral("[Ω]"));
        QVERIFY(!electr.value("divisionList").toList().at(17).toBool()); // the barcode
        // The stage table at scale 2: 12 and four times 9 units, each doubled.
        QCOMPARE(ints(buildTableLayout({}, "BZW", 2, UnitsRow, 2, 1).value("widthList")),
                 QList<int>({24, 18, 18, 18, 18}));
    }

    void layoutDataRows()
    {
        // Keys are the field names buildTableLayout reads; the fields left out give empty cells.
        const QVariantMap butt{{"nr", "7"}, {"ruller", "1"}, {"errorNr", "0"}, {"reqAlignP", "3.1"},
                               {"alignTime", "21"}, {"coolTime", "8:01"}};
        QVariantMap other = butt;
        other["ruller"] = "7";
        other["nr"] = "8";
        const QList<QStringList> rows = rowsOf(buildTableLayout({butt, other}, "BZW", 0, DataRows, 10, 2));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(0), QStringLiteral("7"));
        // The "ruller" value 1 shows as "En" in column 12, while 7 shows as it is.
        QCOMPARE(rows.at(0).at(12), QStringLiteral("En"));
        QCOMPARE(rows.at(1).at(12), QStringLiteral("7"));
        QCOMPARE(rows.at(0).at(1), QString()); // a missing key is an empty cell
        QCOMPARE(rows.at(0).last(), QStringLiteral("0"));
        // The example row has "No" in that column.
        QCOMPARE(rowsOf(buildTableLayout({}, "BZW", 0, ExampleRow, 10, 2)).first().at(12), QStringLiteral("No"));

        // Two welds still give five rows, one per stage, the same count as the stage example.
        const QList<QStringList> stages = rowsOf(buildTableLayout({butt, other}, "BZW", 2, DataRows, 10, 1));
        QCOMPARE(stages.size(), 5);
        // The alignment stage: reqAlignP, an empty cell, a dash and alignTime.
        QCOMPARE(stages.at(0), QStringList({"Alignment", "3.1", "", "-", "21"}));
        QCOMPARE(stages.at(4).last(), QStringLiteral("8:01"));

        // The pre-insulated TWR is an integer in the weld map.
        const QVariantMap pre{{"TWR", 5700}, {"errorNr", "O.K."}};
        // A list entry that is not a map follows the weld; the first row comes from the map, with
        // its integer TWR turned into text.
        const QStringList row = rowsOf(buildTableLayout({pre, QVariant("not a map")}, "ZEVx", 0, DataRows, 10, 2))
                                    .first();
        QCOMPARE(row.at(19), QStringLiteral("5700"));
        QCOMPARE(row.at(20), QStringLiteral("O.K."));
    }

    // Chart series and ticks --------------------------------------------------

    void timeTicks_data()
    {
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("tick");
        // Steps of 1, 2 or 5 x 10^n, at most 10 over the range, never
        // under a second.
        QTest::newRow("none") << 0.0 << 0.0;
        // 200 s by 20 s gives exactly ten ticks; 10 s would give twenty.
        QTest::newRow("200 s: 20 s") << 200.0 << 20.0;
        // 152 s: 20 s gives 7 whole ticks, while 10 s would give 15, too many.
        QTest::newRow("152 s: 20 s") << 152.0 << 20.0;
        // 60 s: 10 s gives six; the next finer step, 5 s, would give twelve.
        QTest::newRow("60 s: 10 s") << 60.0 << 10.0;
        QTest::newRow("7 s: 1 s") << 7.0 << 1.0;
        // A second is the finest step even for a one-second range.
        QTest::newRow("1 s: still 1 s") << 1.0 << 1.0;
        // 201 s: 20 s gives eleven ticks, one too many, so the next step in the 1, 2, 5 series, 50
        // s, is taken.
        QTest::newRow("just above a step") << 201.0 << 50.0;
        // 19990 s: 2000 s gives ten ticks, 1000 s would give twenty.
        QTest::newRow("19990 s") << 19990.0 << 2000.0;
        // A negative or NaN range gives 0, no ticks at all.
        QTest::newRow("negative") << -5.0 << 0.0;
        QTest::newRow("NaN") << qQNaN() << 0.0;
    }

    void timeTicks()
    {
        QFETCH(double, range);
        // QTEST compares with the "tick" column of the current row.
        QTEST(ReportCharts::timeTick(range), "tick");
    }

    // Value ticks: as few as keep to the room, never fewer than three
    // labelled ones, at steps a reader counts in.
    void valueTicks_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        // How many ticks fit the axis; the three-label minimum wins over it.
        QTest::addColumn<int>("room");
        QTest::addColumn<double>("tick");
        QTest::newRow("9.9 bar, room for 6") << 0.0 << 9.9 << 6 << 2.0;
        // 2.86 with room for 4: a step of 1 labels only 1 and 2, so 0.5 is taken, with five
        // labels, more than the room.
        QTest::newRow("2.86 bar, room for 4: 1 bar gives two") << 0.0 << 2.86 << 4 << 0.5;
        // 143: a step of 50 labels only 50 and 100, so the step drops to 25, labelling 25 to 125.
        QTest::newRow("143, room for 4: 50 gives two") << 0.0 << 143.0 << 4 << 25.0;
        QTest::newRow("270, room for 6") << 0.0 << 270.0 << 6 << 50.0;
        // A range of 1: 0.5 labels two ticks, 0.25 labels four.
        QTest::newRow("1 (all zero), room for 3") << 0.0 << 1.0 << 3 << 0.25;
        // -5.5 to 0 by 2: the labelled ticks are -4, -2 and 0.
        QTest::newRow("all negative") << -5.5 << 0.0 << 5 << 2.0;
        QTest::newRow("both sides") << -1.1 << 9.9 << 6 << 2.0;
        // An empty or NaN range gives 0.
        QTest::newRow("empty range") << 0.0 << 0.0 << 5 << 0.0;
        QTest::newRow("NaN") << 0.0 << qQNaN() << 5 << 0.0;
    }

    void valueTicks()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, room);
        QFETCH(double, tick);
        const double got = ReportCharts::valueTick(min, max, room);
        // Compared within 1e-9, so a step built from powers of ten need not match the literal to
        // the last bit.
        QVERIFY2(qAbs(got - tick) < 1e-9, qPrintable(QString::number(got)));
        // A zero step means no ticks, and the count below would divide by it.
        if (tick == 0)
            return;
        // The labelled ticks: multiples of the step above the scale's bottom.
        int labelled = 0;
        // k starts at the first multiple above the scale's bottom: for -5.5 and a step of 2,
        // floor(-2.75) + 1 = -2, giving -4, -2 and 0; the 1e-9 keeps 0.7 by 0.1 from losing its
        // last tick to rounding.
        for (double k = std::floor(min / tick + 1e-9) + 1; k * tick <= max + 1e-9; ++k)
            ++labelled;
        QVERIFY2(labelled >= 3, qPrintable(QString::number(labelled)));
    }

    // A range that the step divides gets its last tick, grid line and label
    // at the end of the axis, whatever the plot's width in pixels.
    void wholeTicksReachTheEnd_data()
    {
        // Each range is a multiple of its step, 0.7 and 0.1 only up to rounding.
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
        // Rounded because 0.7 / 0.1 comes out a hair under 7 in doubles.
        const int ticks = int(std::lround(range / step));
        // Six significant digits turn 7 × 0.1 into "0.7", the text the last label must carry.
        const QString last = QString::number(ticks * step, 'g', 6);
        // Widths in steps of 7 from 1000 to 4993, so most of them do not divide evenly by the tick
        // count.
        for (int cw = 1000; cw < 5000; cw += 7) {
            RecordingDevice device;
            QPainter painter(&device);
            // The same range and step serve the time axis, at cw / range units per second, and one
            // value axis, so both must end on a tick.
            ReportCharts::drawChartAxes(device, painter, 1000, 5000, cw, cw, step, cw / range, "t [s]",
                                        {{"p [bar]", {0, range, step}, false}});
            int grid = 0;
            for (const DrawnLine &l : device.lines())
                grid += l.colour == QColor("gray");
            QVERIFY2(grid == 2 * ticks, qPrintable(QString("width %1: %2 grid lines").arg(cw).arg(grid)));
            QCOMPARE(device.find(last).size(), 2); // on both axes
        }
    }

    void pressureSeries()
    {
        // Samples 3 s apart give arguments 0, 3 and 6.
        const QVariantMap s = ReportCharts::buildChartSeries("BZW", {}, samples({{"2.0", "210"}, {"5.5", "215"},
                                                                             {"4.0", "220"}}), 0, 3);
        QCOMPARE(s.value("arguments").toList(), QVariantList({0, 3, 6}));
        QCOMPARE(s.value("values").toList(), QVariantList({2.0, 5.5, 4.0}));
        QCOMPARE(s.value("min").toDouble(), 0.0);
        // The top is the largest value plus a tenth, 5.5 × 1.1 = 6.05, and the bottom stays at 0
        // while no value is negative.
        QVERIFY(qFuzzyCompare(s.value("max").toDouble(), 6.05));

        // Negative and non-numeric values: the scale reaches below 0, and
        // its top stays at 0.
        const QVariantMap low = ReportCharts::buildChartSeries("BZW", {}, samples({{"-1", "0"}, {"x", "0"},
                                                                                {"nan", "0"}}), 0, 2);
        // "x" and "nan" both read as 0.
        QCOMPARE(low.value("values").toList(), QVariantList({-1.0, 0.0, 0.0}));
        // The bottom is the lowest value plus a tenth of it below, -1 × 1.1.
        QVERIFY(qFuzzyCompare(low.value("min").toDouble(), -1.1));
        QCOMPARE(low.value("max").toDouble(), 0.0);

        // The raw channels of any type's samples; the third only where sent.
        const QVariantList three{QVariantMap{{"buttPressElectrU", "24.8"}, {"buttTempElectrI", "80"}, {"meas3", "131"}}};
        // The first channel mode reads buttPressElectrU, the second buttTempElectrI and the third
        // meas3, whatever the weld type.
        QCOMPARE(ReportCharts::buildChartSeries("ZEVx", {}, three, ReportCharts::FirstChannelMode, 3)
                     .value("values").toList(), QVariantList{24.8});
        QCOMPARE(ReportCharts::buildChartSeries("ZEVx", {}, three, ReportCharts::SecondChannelMode, 3)
                     .value("values").toList(), QVariantList{80.0});
        QCOMPARE(ReportCharts::buildChartSeries("BZW", {}, three, ReportCharts::ThirdChannelMode, 3)
                     .value("values").toList(), QVariantList{131.0});

        // The samples a weld carries under "Measurements".
        const QVariantMap weld{{"Measurements", samples({{"1", "0"}, {"9.0", "0"}})}};
        // The overload without a sample list reads the weld's "Measurements": two samples at a
        // step of 4 sit at 0 and 4.
        QCOMPARE(ReportCharts::buildChartSeries("BZW", weld, 0, 4).value("arguments").toList(),
                 QVariantList({0, 4}));
    }

    void seriesOnlyForChartKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        // 2 means a series was built from both samples, 0 means none.
        QTest::addColumn<int>("count");
        QTest::newRow("BZW pressure") << "BZW" << 0 << 2;
        // A butt weld gives series in modes 0 and 1 and none in mode 4; ZEVp gives none in mode 0
        // but does in modes 3 and 4.
        QTest::newRow("BZW mode 4") << "BZW" << 4 << 0;
        QTest::newRow("BZW plate temperature") << "BZW" << 1 << 2;
        QTest::newRow("ZEVp voltage") << "ZEVp" << 3 << 2;
        QTest::newRow("ZEVp pressure mode") << "ZEVp" << 0 << 0;
        QTest::newRow("no type, channel") << "" << 1 << 0;
        QTest::newRow("ZEVp temperature") << "ZEVp" << 4 << 2;
        QTest::newRow("ZEVx temperature") << "ZEVx" << 4 << 2;
        // ZEVe gets no series in mode 4, and an empty type gets none in any mode.
        QTest::newRow("ZEVe") << "ZEVe" << 4 << 0;
        QTest::newRow("no type") << "" << 0 << 0;
    }

    void seriesOnlyForChartKinds()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        // The weld carries corResist and TWR, which the temperature modes read.
        const QVariantMap s = ReportCharts::buildChartSeries(type, {{"corResist", "135"}, {"TWR", 5700}},
                                                             samples({{"24.8", "80"}, {"24", "80"}}), mode, 1);
        QTEST(s.value("arguments").toList().size(), "count");
        QTEST(s.value("values").toList().size(), "count");
        // A mode without a series leaves the top at 0.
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

        // 24.8 / 80 gives 310; (310 − 135) × 10^6 / (135 × 5700) = 227.42, plus 20 gives 247.42.
        QTest::newRow("R 310") << 24.8 << 80 << 135.0 << 5700.0 << 247.417;
        // Zero current and zero voltage both answer the base 20.
        QTest::newRow("no current: R = R0") << 24.8 << 0 << 135.0 << 5700.0 << 20.0;
        QTest::newRow("no voltage: R = I") << 0.0 << 135 << 135.0 << 5700.0 << 20.0;
        // 8 / 80 gives 100, below R0: (100 − 135) × 10^6 / 769500 = -45.48, plus 20 gives -25.48,
        // with no floor at 20.
        QTest::newRow("R below R0") << 8.0 << 80 << 135.0 << 5700.0 << -25.484;
        // A zero R0 or TWR, a divisor in the formula, answers 0.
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
        // Within 0.01, as the expected values are rounded to three decimals.
        QVERIFY2(qAbs(ReportCharts::wireTemperature(u, i, r0, alpha) - t) < 0.01,
                 qPrintable(QString::number(ReportCharts::wireTemperature(u, i, r0, alpha))));
    }

    void temperatureSeriesReadsTheWeld()
    {
        // Current is a whole number; "80.5" does not read as one.
        const QVariantMap s = ReportCharts::buildChartSeries(
            "ZEVp", {{"corResist", "135"}, {"TWR", 5700}}, samples({{"24.8", "80"}, {"24.8", "80.5"}}), 4, 2);
        const QVariantList v = s.value("values").toList();
        // R0 and TWR come from the weld map, giving the same 247.417 as the wire test.
        QVERIFY(qAbs(v.at(0).toDouble() - 247.417) < 0.01);
        // "80.5" is not read as a current and answers 20, like a zero current.
        QCOMPARE(v.at(1).toDouble(), 20.0);
        // The top is the largest value plus a tenth.
        QVERIFY(qAbs(s.value("max").toDouble() - 247.417 * 1.1) < 0.01);
    }

    // Pictures ----------------------------------------------------------------

    void scaleImage_data()
    {
        // The expected sizes agree with the largest whole factor that fits both sides, shrunk to
        // nine tenths: 790 / 40 gives 19 and 1120 / 30 gives 37, so 19, and 40 × 19 × 0.9 = 684,
        // 30 × 19 × 0.9 = 513.
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("result");
        QTest::newRow("factor 19") << QSize(40, 30) << QSize(790, 1120) << QSize(684, 513);
        // 100 fits into 100 once and 50 fits into 199 three times; factor 1 at nine tenths is 90 ×
        // 45.
        QTest::newRow("factor 1") << QSize(100, 50) << QSize(100, 199) << QSize(90, 45);
        // A side larger than the area leaves no whole factor and no picture.
        QTest::newRow("wider than the area") << QSize(800, 10) << QSize(790, 1120) << QSize(0, 0);
        QTest::newRow("higher than the area") << QSize(10, 1200) << QSize(790, 1120) << QSize(0, 0);
        QTest::newRow("no picture") << QSize(0, 0) << QSize(790, 1120) << QSize(0, 0);
    }

    void scaleImage()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, area);
        QImage picture;
        // A null QImage stands for no picture; the other rows get a filled one of their size.
        if (!image.isEmpty()) {
            picture = QImage(image, QImage::Format_RGB32);
            picture.fill(Qt::blue);
        }
        const QPixmap p = ReportFrame::scaleReportImage(picture, area.width(), area.height());
        // A null pixmap counts as 0 × 0.
        QTEST(p.isNull() ? QSize(0, 0) : p.size(), "result");
    }

    void imagesFromVariants()
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        // variantImage takes a QImage or a QPixmap; a string or an empty variant gives a null
        // image.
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
        // No rows: only the border along the table's top from 300 to 9283, no text, and the cursor
        // stays where it was.
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 9283, {}, widths, {false}, 2, true);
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
        // The two middle cells are flagged stacked, so they share one column, the first one's 800
        // units, one above the other in two bands.
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 5000, {{"1", "A", "B", "Z"}}, widths,
                                     {false, true, true, false}, 2, false);
        // Two bands of one line each plus half a line: 2.5 line heights.
        const double rowH = 2.5 * run.lh;
        QCOMPARE(run.pos, QPointF(300, 1000 + rowH));
        const QFontMetrics fm = run.painter.fontMetrics();

        const DrawnText a = run.device.find("A").first();
        const DrawnText b = run.device.find("B").first();
        // Each stacked text sits a quarter line below the middle of its band, truncated to whole
        // units: A in the upper band, B in the lower.
        QCOMPARE(a.pos.y(), double(int(1000 + rowH / 4 + run.lh / 4.0)));
        QCOMPARE(b.pos.y(), double(int(1000 + rowH * 3 / 4 + run.lh / 4.0)));
        // Both are centred on 1200, the middle of the stack's column from 800 to 1600.
        QCOMPARE(a.pos.x(), double(int(800 + 400 - fm.horizontalAdvance("A") / 2.0))); // one column
        QCOMPARE(b.pos.x(), double(int(800 + 400 - fm.horizontalAdvance("B") / 2.0)));

        // The last cell runs from after the stack to the right edge.
        const DrawnText z = run.device.find("Z").first();
        // Z's cell runs from 1600 to the right edge 5000, centred at 3300.
        QCOMPARE(z.pos.x(), double(int(1600 + (5000 - 1600) / 2.0 - fm.horizontalAdvance("Z") / 2.0)));
        // drawReportTable writes the width the last column got back into the caller's list.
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
        // The line between the bands spans only the stack's column.
        QVERIFY(hasLine(QLineF(800, int(1000 + rowH / 2), 1600, int(1000 + rowH / 2)))); // between A and B
    }

    // A text too wide for its cell is set smaller, down to 6 pt, then on as
    // many lines as it needs, broken at blanks (inside a word only when the
    // word alone is wider than the cell); the row grows, nothing is cut,
    // and the cells around it keep the table's size.
    void longTextsShrinkAndWrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("fits") << "Plastór" << 900 << 1;
        QTest::newRow("a little smaller") << "Ciepłownia Łańcut" << 950 << 1;
        QTest::newRow("site name of 30 letters") << "Magistrala ciepłownicza Ślężna" << 1075 << 2;
        QTest::newRow("contractor of 44 capitals") << "PRZEDSIĘBIORSTWO ROBÓT INŻYNIERYJNYCH ŁAŃCUT" << 1075 << 4;
        QTest::newRow("operator of 89 letters")
            << "Przedsiębiorstwo Wodociągów i Kanalizacji Spółka z ograniczoną odpowiedzialnością Oddział" << 1000
            << 6;
        QTest::newRow("24 digits, no blank") << "895703634391784584660871" << 800 << 2;
        QTest::newRow("a word wider than the cell") << "ab PRZEDSIĘBIORSTWO cd" << 700 << 3;
    }

    void longTextsShrinkAndWrap()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        TableRun run;
        // The table font's pixel size before drawing; cells that fit keep it.
        const int start = run.painter.font().pixelSize();
        const int least = ReportFrame::minTextPixelSize(run.device);
        // 6 pt at 1200 dpi is 6 / 72 × 1200 = 100 pixels.
        QCOMPARE(least, 100); // 6 pt at 1200 dpi
        run.pos = QPointF(300, 1000);
        QList<int> widths{width, 500, 500};
        // The right edge lies 1000 beyond the long cell, so the two small cells of 500 take the
        // rest.
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 300 + width + 1000, {{text, "x", "y"}},
                                     widths, {false, false, false}, 2, false);
        QList<DrawnText> cell;
        // Texts starting left of the long cell's right edge are its lines.
        for (const DrawnText &t : run.device.texts()) {
            if (t.pos.x() < 300 + width)
                cell.append(t);
        }
        QStringList drawn;
        QFont font = run.painter.font();
        // Measured at the size the cell was drawn with, on the same device.
        font.setPixelSize(cell.first().pixelSize);
        const QFontMetrics fm(font, &run.device);
        for (int i = 0; i < cell.size(); ++i) {
            const DrawnText &t = cell.at(i);
            QVERIFY(t.pixelSize >= least && t.pixelSize <= start);
            // One size for all lines of the cell.
            QCOMPARE(t.pixelSize, cell.first().pixelSize);
            QVERIFY(fm.horizontalAdvance(t.text) <= width);
            if (i > 0) // one below the other
                QVERIFY(t.pos.y() > cell.at(i - 1).pos.y());
            drawn.append(t.text);
        }
        QCOMPARE(drawn.size(), lines);
        // Nothing lost or cut: the lines make up the text.
        QVERIFY(!drawn.join(' ').contains(QStringLiteral("…")));
        QCOMPARE(drawn.join(QString()).remove(' '), QString(text).remove(' '));
        // Broken inside a word only where that word is wider than the cell at 6 pt.
        QFont smallest = font;
        smallest.setPixelSize(least);
        const QFontMetrics fm6(smallest, &run.device);
        const QStringList words = text.split(' ');
        // For each break: a line ending on a whole word broke at a blank; otherwise the word it
        // cut must be wider than the cell at 6 pt, less half a digit as slack.
        for (int i = 0; i + 1 < drawn.size(); ++i) {
            const QString end = drawn.at(i).split(' ').last();
            if (words.contains(end))
                continue;
            QString whole;
            for (const QString &w : words) {
                // Finds the word the cut piece belongs to.
                if (w.startsWith(end) || w.contains(end))
                    whole = w;
            }
            QVERIFY2(fm6.horizontalAdvance(whole) > width - fm6.horizontalAdvance('0') / 2.0,
                     qPrintable(drawn.at(i) + " | " + drawn.at(i + 1)));
        }
        // The neighbouring cells and the painter keep the starting size.
        QCOMPARE(run.device.find("x").first().pixelSize, start);
        QCOMPARE(run.painter.font().pixelSize(), start);
        // A full-height cell's lines fill the row (as high as two bands of a
        // line) before it grows, with half a line to spare.
        QCOMPARE(run.pos.y(), 1000 + qMax(2.0 * run.lh, double(lines * fm.height())) + 0.5 * run.lh);
    }

    // A stacked cell of two lines makes its own band higher, not the other.
    void bandsGrowOnTheirOwn()
    {
        TableRun run;
        run.pos = QPointF(300, 1000);
        // The long name takes the upper band of the stack, B the lower.
        QList<int> widths{500, 1000, 1000, 600};
        const QString name = "PRZEDSIĘBIORSTWO ROBÓT INŻYNIERYJNYCH ŁAŃCUT";
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 5000, {{"1", name, "B", "Z"}}, widths,
                                     {false, true, true, false}, 2, false);
        QList<DrawnText> lines;
        for (const DrawnText &t : run.device.texts()) {
            if (t.text.size() > 1 && name.contains(t.text))
                lines.append(t);
        }
        QVERIFY(lines.size() >= 2);
        QFont font = run.painter.font();
        font.setPixelSize(lines.first().pixelSize);
        const int cellLh = QFontMetrics(font, &run.device).height();
        // The upper band holds the name's lines plus a quarter line, the lower one line and a
        // quarter; with one line each that adds up to 2.5 line heights.
        const double band1 = lines.size() * cellLh + 0.25 * run.lh, band2 = 1.25 * run.lh;
        QCOMPARE(run.pos.y(), 1000 + band1 + band2);
        // B a quarter line below its band's middle.
        QCOMPARE(run.device.find("B").first().pos.y(), double(int(1000 + band1 + band2 / 2 + run.lh / 4.0)));
        // The line between the bands, across the stack's column.
        bool between = false;
        for (const DrawnLine &l : run.device.lines())
            between |= l.line == QLineF(800, int(1000 + band1), 1800, int(1000 + band1));
        QVERIFY(between);
        // The full-height cells sit in the middle of the whole row.
        QCOMPARE(run.device.find("Z").first().pos.y(), double(int(1000 + (band1 + band2) / 2 + run.lh / 4.0)));
    }

    // Only a text longer than half a page can be tall is cut, and says so.
    void endlessTextIsCut()
    {
        TableRun run;
        run.pos = QPointF(300, 1000);
        QList<int> widths{600, 500};
        QString words;
        // 400 numbered words, far more lines than half a page holds in a 600-wide cell.
        for (int i = 0; i < 400; ++i)
            words += QStringLiteral("Słowo%1 ").arg(i);
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 1400, {{words, "x"}}, widths,
                                     {false, false}, 2, false);
        // The row stops at half the space between the page top and the bottom margin.
        QVERIFY(run.pos.y() - 1000 <= (ReportFrame::bottomLimit(run.device) - ReportFrame::pageTop(run.device)) / 2);
        // The long cell's lines come before "x", so its last line is the second text from the end
        // and carries the ellipsis.
        QVERIFY(run.device.texts().at(run.device.texts().size() - 2).text.endsWith(QStringLiteral("…")));
        // The row was cut instead of moved to another page.
        QCOMPARE(run.device.pages(), 1);
    }

    void resultMarks_data()
    {
        // With the mark flag and a weld type, the result code in the last column is drawn as a
        // verdict text in a colour.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        // For a butt weld 0 is correct and the other known codes are errors; 12 is outside the
        // known codes.
        QTest::newRow("BZW correct") << "0" << "BZW" << "Correct" << "green";
        QTest::newRow("BZW fault") << "7" << "BZW" << "Error (7)" << "red";
        QTest::newRow("BZW code 12 is unknown") << "12" << "BZW" << "Unknown code (12)" << "red";
        // For ZEVe "O.K." is correct and 0 an error, while 34, like 51 for ZEVx, keeps the weld
        // correct with the code shown; 20 is not a known ZEVp code.
        QTest::newRow("ZEVe correct") << "O.K." << "ZEVe" << "Correct" << "green";
        QTest::newRow("ZEVe fault 0") << "0" << "ZEVe" << "Error (0)" << "red";
        QTest::newRow("ZEVe 34 leaves it correct") << "34" << "ZEVe" << "Correct (34)" << "green";
        QTest::newRow("ZEVx 51 leaves it correct") << "51" << "ZEVx" << "Correct (51)" << "green";
        QTest::newRow("ZEVp code 20 is unknown") << "20" << "ZEVp" << "Unknown code (20)" << "red";
        // An empty code is never taken for a verdict, whatever the type.
        QTest::newRow("no code is no verdict") << "" << "ZEVe" << "No result code" << "red";
        QTest::newRow("no code, butt weld") << "" << "BZW" << "No result code" << "red";
    }

    void resultMarks()
    {
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        TableRun run;
        run.pos = QPointF(300, 1000);
        QList<int> widths{500, 500};
        // The trailing arguments: the mark flag set, no titles, no units, and the weld type.
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 3000, {{"1", code}}, widths,
                                     {false, false}, 2, true, {}, {}, type);
        QCOMPARE(run.device.find(text).size(), 1);
        QCOMPARE(run.device.find(text).first().colour, QColor(colour));
        // Only the verdict is coloured; the number and every line stay black.
        QCOMPARE(run.device.find("1").first().colour, QColor(Qt::black));
        for (const DrawnLine &l : run.device.lines())
            QCOMPARE(l.colour, QColor(Qt::black));

        // Without the mark the code stays as it is.
        TableRun plain;
        plain.pos = QPointF(300, 1000);
        ReportFrame::drawReportTable(plain.painter, plain.device, plain.pos, 300, 3000, {{"1", code}}, widths,
                                     {false, false}, 2, false, {}, {}, type);
        // Without the flag the code is drawn as it is, and an empty code draws nothing.
        QCOMPARE(plain.device.find(code).size(), code.isEmpty() ? 0 : 1);
    }

    void pageBreakRepeatsTheHeadings()
    {
        // A page 6000 high holds only a few of the 40 rows of 2.5 line heights each.
        TableRun run(6000); // a short page
        const double rowH = 2.5 * run.lh;
        const QVariantMap titles = layout({{"Nr", "Name"}}, {500, 500}, {false, false}, 2);
        const QVariantMap units = layout({{" ", "[mm]"}}, {500, 500}, {false, false}, 2);
        QList<QStringList> rows;
        for (int i = 1; i <= 40; ++i)
            rows.append({QString::number(i), QStringLiteral("w%1").arg(i)});
        run.pos = QPointF(300, 1000);
        QList<int> widths{500, 500};
        // titles and units are the heading rows repeated at the start of each page.
        ReportFrame::drawReportTable(run.painter, run.device, run.pos, 300, 3000, rows, widths, {false, false}, 2,
                                     false, titles, units);
        QVERIFY(run.device.pages() >= 3);

        // No row ends below the bottom margin, and each new page starts with
        // the top border below the page header and both heading rows.
        const double top = ReportFrame::pageTop(run.device);
        const double bottom = ReportFrame::bottomLimit(run.device);
        // The bottom margin is 7 mm at 1200 dpi, 330.7 units above 6000: 5669.3.
        QCOMPARE(bottom, 6000 - 7 / 25.4 * 1200);
        for (const DrawnText &t : run.device.texts())
            QVERIFY(t.pos.y() < bottom);
        for (const DrawnLine &l : run.device.lines())
            QVERIFY(l.line.y2() <= bottom);
        // From page 2 on, the first four texts are the titles and units rows.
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
            // The first title sits within the first row below the page top.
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

    // Site map overview -------------------------------------------------------

    // Every weld's marker of one size, the failed ones on top, and the
    // legend counts both kinds.
    void positionMarkers()
    {
        QVector<SiteCharts::Position> positions;
        // Ten positions 0.0001 apart in both coordinates; i % 4 == 1 fails i = 1, 5 and 9, leaving
        // 7 correct.
        for (int i = 0; i < 10; ++i)
            positions.append({50.0 + i * 0.0001, 19.0 + i * 0.0001, i % 4 == 1});
        RecordingDevice device;
        QPainter painter(&device);
        SiteCharts::Style style;
        style.font = ReportFrame::reportFont(13699, 100);
        style.line = 6;
        style.correctText = "Correct";
        style.failedText = "Failed";
        SiteCharts::drawPositions(painter, QRectF(300, 1000, 8983, 6000), positions, style);
        QList<DrawnPath> markers;
        for (const DrawnPath &p : device.paths()) {
            // Markers are told from other paths by their fill colour.
            if (p.fill == SiteCharts::correctColour() || p.fill == SiteCharts::failedColour())
                markers.append(p);
        }
        QCOMPARE(markers.size(), 10 + 2); // and one of each kind in the legend
        // Same bounding size for every marker, legend ones included.
        for (const DrawnPath &m : markers)
            QCOMPARE(m.path.boundingRect().size(), markers.first().path.boundingRect().size());
        // The welds' markers: the correct ones first, then the failed ones over them.
        int lastCorrect = -1, firstFailed = 10;
        // The weld markers come first among the paths and the legend's two after them; correct
        // ones fill 0 to 6 and failed ones 7 to 9.
        for (int i = 0; i < 10; ++i) {
            if (markers.at(i).fill == SiteCharts::correctColour())
                lastCorrect = i;
            else
                firstFailed = qMin(firstFailed, i);
        }
        QVERIFY(lastCorrect < firstFailed && firstFailed == 7);
        // The legend counts 7 correct and 3 failed.
        QCOMPARE(device.find("Correct: 7").size(), 1);
        QCOMPARE(device.find("Failed: 3").size(), 1);
    }

    // Files -------------------------------------------------------------------

    // A machine's name comes from its header: as a file name it can neither
    // leave the folder nor break on any platform.
    void safeFileNames_data()
    {
        // Each row: a name as read and the file name expected from it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("as it is") << "ZZ 315_1234_7 2024-02-29–2024-03-05" << "ZZ 315_1234_7 2024-02-29–2024-03-05";
        QTest::newRow("Polish letters") << "ŻÓŁW 315_12_3 weld 4" << "ŻÓŁW 315_12_3 weld 4";
        // Each slash becomes "_", giving ".._.._etc_passwd", and then the leading dots go:
        // "_.._etc_passwd".
        QTest::newRow("folders") << "../../etc/passwd" << "_.._etc_passwd";
        QTest::newRow("Windows' characters") << "a<b>c:d\"e\\f|g?h*i" << "a_b_c_d_e_f_g_h_i";
        // DEL, 0x7f, counts as a control character like tab and newline.
        QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0x7f) << "a_b_c_";
        QTest::newRow("dots and blanks at the ends") << " .hidden. " << "hidden";
        // Windows device names, alone or before a dot, get a leading "_".
        QTest::newRow("a reserved name") << "CON" << "_CON";
        QTest::newRow("a reserved name with more") << "lpt1.weld 3" << "_lpt1.weld 3";
        // A name with nothing left after trimming falls back to "report".
        QTest::newRow("nothing left") << " ..." << "report";
        // A lone surrogate has no UTF-8 form and becomes "_".
        QTest::newRow("a lone surrogate") << QString("a") + QChar(0xd800) + "b" << "a_b";
    }

    void safeFileNames()
    {
        QFETCH(QString, name);
        QTEST(ReportFrame::safeFileName(name), "safe");
    }

    void longFileNamesAreShortened()
    {
        // 300 letters of two UTF-8 bytes each, 600 bytes, and a surrogate pair at the end.
        const QString safe = ReportFrame::safeFileName(QString(300, QChar(0x0141)) + QChar(0xd83d) + QChar(0xde00));
        // At most 180 UTF-8 bytes, never cut inside the surrogate pair, so the name converts to
        // UTF-8 and back unchanged.
        QVERIFY(safe.toUtf8().size() <= 180);
        QVERIFY(!safe.at(safe.size() - 1).isHighSurrogate());
        QCOMPARE(QString::fromUtf8(safe.toUtf8()), safe);
    }

    // The document information goes into a PDF as an update; what is no
    // such PDF is left alone.
    void pdfInformation()
    {
        // Removed with everything in it when the slot ends.
        QTemporaryDir dir;
        const QString path = dir.filePath("x.pdf");
        {
            QPdfWriter writer(path);
            QPainter painter(&writer);
            painter.drawText(100, 100, "x");
        }
        // Title, author, subject and creator in this order; "Subject\\n" is a backslash and an n,
        // which must come through PDF string escaping as they are.
        QVERIFY(ReportFrame::writePdfInformation(path, {"Title (1)", "ŻÓŁW 315_12_3", "Subject\\n", "Fusora"}));
        QProcess info;
        // pdfinfo must be on the path; -enc UTF-8 makes it print the Polish letters as UTF-8.
        info.start("pdfinfo", {"-enc", "UTF-8", path});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // Pages: 1 shows the updated file still reads as the one-page document.
        QVERIFY2(out.contains("Title:           Title (1)") && out.contains("Author:          ŻÓŁW 315_12_3")
                     && out.contains("Subject:         Subject\\n") && out.contains("Creator:         Fusora")
                     && out.contains("Pages:           1"),
                 qPrintable(out));

        QFile text(dir.filePath("text.pdf"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no pdf at all\n");
        text.close();
        // A file that is no PDF is refused and keeps its 14 bytes.
        QVERIFY(!ReportFrame::writePdfInformation(text.fileName(), {"a", "b", "c", "d"}));
        QCOMPARE(QFileInfo(text.fileName()).size(), qint64(14));
        // A missing file is refused and not created.
        QVERIFY(!ReportFrame::writePdfInformation(dir.filePath("missing.pdf"), {"a", "b", "c", "d"}));
        QVERIFY(!QFile::exists(dir.filePath("missing.pdf")));
    }

    // Footnotes ---------------------------------------------------------------

    void footnotes()
    {
        RecordingDevice device;
        QPainter painter(&device);
        // Returns the height the notes take above the bottom margin: three lines and a descent.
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
            // Markers at 300, notes at 600; note i's baseline lies (2 − i) lines above the last
            // one, whose baseline is a descent above the bottom margin.
            QCOMPARE(marker.pos, QPointF(300, int(bottom - (2 - i) * lh - descent)));
            QCOMPARE(note.pos, QPointF(600, int(bottom - (2 - i) * lh - descent)));
        }
        // An empty list draws nothing and takes no height.
        QCOMPARE(ReportFrame::drawFootnotes(device, painter, {}), 0.0);
    }

    // Charts ----------------------------------------------------------------

    // A chart of a butt weld's channels over 10 samples 3 s apart: the
    // pressure (left axis), the drag pressure as a level, the plate
    // temperature (right axis).
    static ReportCharts::Chart buttChart(const QStringList &pressures, const QString &dragP)
    {
        // Temperatures rise from 200 by one per sample.
        QVariantList list;
        for (int i = 0; i < pressures.size(); ++i)
            list.append(QVariantMap{{"buttPressElectrU", pressures.at(i)}, {"buttTempElectrI", QString::number(200 + i)}});
        using namespace ReportCharts;
        ReportCharts::Chart chart;
        // The plot spans x0 to x0 + cw and y0 − ch to y0, with the time axis at y0.
        chart.x0 = 1000;
        chart.y0 = 6000;
        chart.cw = 4000;
        chart.ch = 1500;
        // Samples 3 s apart, matching the step given to buildChartSeries.
        chart.step = 3;
        chart.timeLabel = "t [s]";
        chart.leftLabel = "p [bar]";
        chart.rightLabel = "T [°C]";
        // The drag curve keeps the pressure series' times and replaces every value by the one
        // level.
        QVariantMap drag = buildChartSeries("BZW", {}, list, PressureMode, 3);
        QVariantList level;
        for (int i = 0; i < pressures.size(); ++i)
            level.append(dragP.toDouble());
        drag["values"] = level;
        // The drag curve carries the unit "bar" that the off-scale note prints.
        chart.curves = {{"Pressure [bar]", "cornflowerblue", 0, 15, false, false, "", buildChartSeries("BZW", {}, list, PressureMode, 3)},
                        {"Drag pressure [bar]", "cornflowerblue", 1, 8, false, true, "bar", drag},
                        {"Plate temperature [°C]", "firebrick", 0, 8, true, false, "", buildChartSeries("BZW", {}, list, SecondChannelMode, 3)}};
        return chart;
    }

    // Collects numeric texts in a band left of x (up to 800) or right of it (up to 600): the tick
    // labels of one value axis.
    static QList<double> ticksOf(const RecordingDevice &device, double x, bool right)
    {
        QList<double> values;
        for (const DrawnText &t : device.texts()) {
            bool ok = false;
            const double v = t.text.toDouble(&ok);
            if (ok && (right ? t.pos.x() > x && t.pos.x() < x + 600 : t.pos.x() < x && t.pos.x() > x - 800))
                values.append(v);
        }
        return values;
    }

    // Every drawn curve lies inside the plot, the value axes cover them and
    // carry at least three labelled ticks, every curve is named in the
    // legend below the time axis; a level off any sensible scale is named,
    // not drawn.
    void chartCoversEveryCurve_data()
    {
        QTest::addColumn<QStringList>("pressures");
        QTest::addColumn<QString>("dragP");
        // How many curves get drawn; offScale is the note expected for a level that is not drawn.
        QTest::addColumn<int>("paths");
        QTest::addColumn<QString>("offScale");
        const QStringList normal{"2", "5.5", "4", "4", "4", "1", "1", "6", "5.8", "5.8"};
        QTest::newRow("drag within the curve") << normal << "3.2" << 3 << "";
        QTest::newRow("drag above the curve") << normal << "9.5" << 3 << "";
        // 250 is far beyond pressures of at most 6, so the level is named in a note instead of
        // stretching the axis.
        QTest::newRow("drag off any scale") << normal << "250" << 2 << "off scale: 250 bar";
        // Negative pressures with a positive level: the scale must reach both.
        QTest::newRow("all pressures negative") << QStringList{"-1", "-2.5", "-3", "-3", "-2", "-1", "-1", "-0.5", "-0.5", "-0.2"}
                                                << "0.4" << 3 << "";
        // All zero: the axes still get their labelled ticks.
        QTest::newRow("all zero") << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"} << "0" << 3 << "";
    }

    void chartCoversEveryCurve()
    {
        QFETCH(QStringList, pressures);
        QFETCH(QString, dragP);
        QFETCH(int, paths);
        QFETCH(QString, offScale);
        RecordingDevice device;
        QPainter painter(&device);
        ReportFrame::setReportFont(painter, 13699, 100);
        const ReportCharts::Chart chart = buttChart(pressures, dragP);
        const double bottom = ReportCharts::drawChart(device, painter, chart);
        // The returned bottom must agree with chartBottom for the same chart.
        QCOMPARE(bottom, ReportCharts::chartBottom(device, painter, chart));

        QCOMPARE(device.paths().size(), paths);
        for (const DrawnPath &p : device.paths()) {
            const QRectF box = p.path.boundingRect();
            // Half a unit of slack for rounding at the plot's edges.
            QVERIFY2(box.top() >= chart.y0 - chart.ch - 0.5 && box.bottom() <= chart.y0 + 0.5,
                     qPrintable(QString("%1 .. %2").arg(box.top()).arg(box.bottom())));
            QVERIFY(p.clip.isEmpty()); // nothing needed cutting
        }
        QVERIFY(device.find("No data available").isEmpty());
        // Both axes labelled, three ticks or more each.
        QVERIFY(ticksOf(device, chart.x0, false).size() >= 3);
        // The right axis' labels lie inside the plot's width, so the band starts 700 left of its
        // right end.
        QVERIFY(ticksOf(device, chart.x0 + chart.cw - 700, true).size() >= 3);
        // The second argument lets find match part of a text, as the full note is longer.
        QCOMPARE(device.find("off scale", true).size(), offScale.isEmpty() ? 0 : 1);
        if (!offScale.isEmpty())
            QCOMPARE(device.find("off scale", true).first().text, offScale);
        // The legend names every curve, below the time axis' tick labels.
        for (const ReportCharts::Curve &c : chart.curves) {
            QCOMPARE(device.find(c.name).size(), 1);
            QVERIFY(device.find(c.name).first().pos.y() > chart.y0 + painter.fontMetrics().height());
            QVERIFY(device.find(c.name).first().pos.y() < bottom);
        }
        // No coordinate is NaN or infinite.
        QVERIFY(device.allFinite());
    }

    void chartMessages()
    {
        using namespace ReportCharts;
        RecordingDevice device;
        QPainter painter(&device);
        ReportFrame::setReportFont(painter, 13699, 100);
        // No samples: the message, no curve, no legend, no ticks.
        Chart none = buttChart({}, "6");
        drawChart(device, painter, none);
        QCOMPARE(device.find("No data available").size(), 1);
        // In the middle of the plot (the right axis' labels take their room from its width).
        const DrawnText message = device.find("No data available").first();
        const double w = painter.fontMetrics().horizontalAdvance(message.text);
        // Halfway up the plot: 6000 − 1500 / 2.
        QCOMPARE(message.pos.y(), 6000.0 - 750);
        QVERIFY(message.pos.x() > 1000 + 4000 * 0.4 - w / 2 && message.pos.x() < 1000 + 4000 * 0.5 - w / 2);
        QVERIFY(device.find("Pressure [bar]").isEmpty());
        QVERIFY(device.paths().isEmpty());

        // Samples but no time step: nothing can be placed in time.
        RecordingDevice noStep;
        QPainter p2(&noStep);
        Chart still = buttChart({"2", "3"}, "1");
        // A step of 0 puts every sample at time 0.
        still.step = 0;
        drawChart(noStep, p2, still);
        QCOMPARE(noStep.find("No data available").size(), 1);
        QVERIFY(noStep.paths().isEmpty());

        // A message beside the curves (hand mode), and an example that
        // names its curves without any.
        RecordingDevice hand;
        QPainter p3(&hand);
        Chart beside = buttChart({"2", "3"}, "1");
        beside.message = "Hand mode";
        drawChart(hand, p3, beside);
        QCOMPARE(hand.find("Hand mode").size(), 1);
        // All three curves are drawn beside the message.
        QCOMPARE(hand.paths().size(), 3);
        RecordingDevice example;
        QPainter p4(&example);
        Chart frame = buttChart({}, "0");
        frame.message = "Place for the chart";
        // legendAlways names the curves although none is drawn.
        frame.legendAlways = true;
        drawChart(example, p4, frame);
        QCOMPARE(example.find("Place for the chart").size(), 1);
        QCOMPARE(example.find("Plate temperature [°C]").size(), 1);
        QVERIFY(example.paths().isEmpty());
    }

    // Names that do not fit one line of the legend go on more, each line
    // below the one before, none beyond the chart's right end.
    void legendLines()
    {
        RecordingDevice device;
        QPainter painter(&device);
        ReportFrame::setReportFont(painter, 13699, 100);
        ReportCharts::Chart chart = buttChart({"1", "2", "3"}, "1");
        // A narrow chart and a fourth curve force the legend onto more lines.
        chart.cw = 2500;
        chart.curves.append({"Channel 3", "dimgray", 2, 8, true, false, "", chart.curves.at(2).series});
        const double bottom = ReportCharts::drawChart(device, painter, chart);
        const int lh = QFontMetrics(ReportFrame::reportFont(13699, 100), &device).height();
        QList<double> baselines;
        for (const ReportCharts::Curve &c : chart.curves) {
            const DrawnText t = device.find(c.name).first();
            // 150 units of slack past the chart's right end.
            QVERIFY(t.pos.x() + QFontMetrics(ReportFrame::reportFont(13699, 100), &device).horizontalAdvance(t.text)
                    <= chart.x0 + chart.cw + 150);
            if (!baselines.contains(t.pos.y()))
                baselines.append(t.pos.y());
        }
        QVERIFY(baselines.size() >= 2);
        // One line for the time axis' tick labels, one per legend line, and a descent: with two
        // legend lines, y0 + 3 lh + descent.
        QCOMPARE(bottom, chart.y0 + (1 + baselines.size()) * lh + QFontMetrics(ReportFrame::reportFont(13699, 100), &device).descent());
    }

    void curvePoints()
    {
        RecordingDevice device;
        QPainter painter(&device);
        const QVariantMap s = ReportCharts::buildChartSeries("BZW", {}, samples({{"2", "0"}, {"4", "0"}}), 0, 5);
        // The 1 before the pen width gives the dashed pen checked below; 440 units of height carry
        // the scale from 0 to 4.4.
        ReportCharts::drawChartSeries(painter, 1000, 5000, 5, s, 1000, 440, {0, 4.4, 1}, "cornflowerblue", 1, 8);
        QCOMPARE(device.paths().size(), 1);
        const DrawnPath p = device.paths().first();
        QCOMPARE(p.style, Qt::DashLine);
        QCOMPARE(p.width, 8.0);
        QCOMPARE(p.colour, QColor("cornflowerblue"));
        // Three elements: a start at the origin on the time axis, then the two samples.
        QCOMPARE(p.path.elementCount(), 3);
        QCOMPARE(QPointF(p.path.elementAt(0)), QPointF(1000, 5000));
        QCOMPARE(QPointF(p.path.elementAt(1)), QPointF(1000, 5000 - 200));   // 2 of max 4.4 over 440 px
        QCOMPARE(QPointF(p.path.elementAt(2)), QPointF(1500, 5000 - 400));   // time 5 of span 10 over 1000 px
        QVERIFY(p.clip.isEmpty()); // every point is inside the plot
        // The pen and clipping are restored afterwards.
        QCOMPARE(painter.pen().style(), Qt::SolidLine);
        QCOMPARE(painter.pen().color(), QColor(Qt::black));
        QCOMPARE(painter.pen().widthF(), 1.0);
        QVERIFY(!painter.hasClipping());

        // A scale reaching below 0 lifts the curve by its bottom part.
        ReportCharts::drawChartSeries(painter, 1000, 5000, 5, s, 1000, 440, {-4.4, 4.4, 1}, "cornflowerblue", 0, 8);
        // -4.4 to 4.4 over 440 gives 50 per unit with zero 220 up; the value 2 sits 100 above
        // that.
        QCOMPARE(QPointF(device.paths().last().path.elementAt(1)), QPointF(1000, 5000 - 220 - 100));

        // Values beyond the scale are cut at the edges of the plot.
        QVariantMap beyond = s;
        // -1 and 9 both fall outside 0 to 4.4.
        beyond["values"] = QVariantList{-1.0, 9.0};
        ReportCharts::drawChartSeries(painter, 1000, 5000, 5, beyond, 1000, 440, {0, 4.4, 1}, "cornflowerblue", 1, 8);
        QCOMPARE(device.paths().size(), 3);
        // The clip recorded with the path is the plot's rectangle, 1000 to 2000 across and 4560 to
        // 5000 down.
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
        // Range 152 s over 1520 px in 10 s ticks; 0..130 over 1300 px in ticks of 32;
        // a right axis from -25 to 40 in ticks of 20.
        ReportCharts::drawChartAxes(device, painter, 1000, 5000, 1520, 1300, 10, 10, "t [s]",
                                    {{"p [bar]", {0, 130, 32}, false}, {"T [°C]", {-25, 40, 20}, true}});
        // Thin gray lines are grid lines and the thick one the zero line: time ticks 10 to 150
        // make 15, the left 32, 64, 96 and 128 make 4, the right -20, 20 and 40 make 3.
        int grid = 0, zero = 0;
        for (const DrawnLine &l : device.lines()) {
            grid += l.colour == QColor("gray") && l.width < 1;
            zero += l.colour == QColor("gray") && l.width > 1;
        }
        QCOMPARE(grid, 15 + 4 + 3); // time ticks, left ticks, the right axis' marks off 0
        QCOMPARE(zero, 1);          // the right scale's zero line across the plot
        QCOMPARE(device.find("140").size(), 1);
        QCOMPARE(device.find("150").size(), 1); // the last ticks are labelled too
        QCOMPARE(device.find("128").size(), 1);
        QStringList right; // right of the right axis, from the bottom up
        for (const DrawnText &t : device.texts()) {
            if (t.pos.x() > 1000 + 1520 && t.pos.y() < 5000)
                right.append(t.text);
        }
        // Collected in drawing order, -20 at the bottom.
        QCOMPARE(right, QStringList({"-20", "0", "20", "40"}));
        QCOMPARE(device.find("t [s]").size(), 1);
        QCOMPARE(device.find("p [bar]").size(), 1);
        QVERIFY(device.find("T [°C]").first().pos.x() < 1000 + 1520); // left of its arrow
        // The time axis' name sits below the tick labels.
        QVERIFY(device.find("t [s]").first().pos.y() > device.find("150").first().pos.y());
        // The axes restore the painter's font.
        QCOMPARE(painter.font(), before);

        // Without ticks only the axes, arrows and labels are drawn.
        RecordingDevice bare;
        QPainter p2(&bare);
        // No time step and an empty scale.
        ReportCharts::drawChartAxes(bare, p2, 1000, 5000, 1520, 1300, 0, 0, "t [s]", {{"T [°C]", {}, false}});
        // Axes and arrows only: six lines, no grid.
        QCOMPARE(bare.lines().size(), 6);
        QCOMPARE(bare.texts().size(), 2);
        // The first line, an axis, is drawn 15 wide.
        QCOMPARE(bare.lines().first().width, 15.0);
    }
};

// QTEST_MAIN makes a GUI application object, which QPixmap needs.
QTEST_MAIN(TestReportParts)
#include "tst_reportParts.moc"
