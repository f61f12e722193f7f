// Tests of the welder text generator: layout of every welder type, determinism
// across overlapping weld ranges, header options and the realism of the values.

#include "welderTextGenerator.h"

#include <QDate>
#include <QMap>
#include <QPointF>

#include <cmath>
#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>
#include <QTime>
#include <QtTest>

using namespace WelderTextGenerator;

namespace {

// Checks the welder text generator only through the text it returns: each text is one header line
// plus one line per weld, and each weld line holds tab-separated fields, then a kRs character,
// then tab-separated sample values. parseWeld and weldLines do that splitting for every test. Each
// test fills Options, calls generate, headerLine or weldLine, and checks layout per welder type,
// repeatable output across overlapping weld ranges, header fields, value ranges, and how machines
// of one project share sites.
const QChar kRs(0x1E);

// Expected field count before kRs per type; any type other than BZW and ZEVe is expected to have
// 25.
int fieldCount(const QString &type)
{
    return type == QLatin1String("BZW") ? 47 : type == QLatin1String("ZEVe") ? 23 : 25;
}

struct Weld
{
    QStringList fields;
    QVector<double> values;
    bool numeric = true; // every sample value reads as a number
};

Weld parseWeld(const QString &line)
{
    const QStringList sections = line.trimmed().split(kRs);
    Weld w;
    w.fields = sections.value(0).trimmed().split(QLatin1Char('\t'));
    const QString samples = sections.value(1).trimmed();
    if (!samples.isEmpty()) {
        for (const QString &v : samples.split(QLatin1Char('\t'))) {
            bool ok = false;
            w.values.append(v.toDouble(&ok));
            w.numeric = w.numeric && ok;
        }
    }
    return w;
}

// Relies on the text ending in LF, so the last part of the split is empty; a header-only text
// "h\n" leaves an empty list.
QStringList weldLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeFirst(); // header
    lines.removeLast();  // after the final LF
    return lines;
}

} // namespace

class TstGenerator : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void determinism();
    void headerOptions();
    void realisticValues_data();
    void realisticValues();
    void projectMachinesShareSites();
};

void TstGenerator::layout_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("triples");
    QTest::addColumn<int>("samples");
    // Three rows per type (7 pairs, 7 triples, no samples), twelve rows in all.
    for (const char *type : {"BZW", "ZEVe", "ZEVp", "ZEVx"}) {
        QTest::addRow("%s pairs", type) << QString::fromLatin1(type) << false << 7;
        QTest::addRow("%s triples", type) << QString::fromLatin1(type) << true << 7;
        QTest::addRow("%s no samples", type) << QString::fromLatin1(type) << false << 0;
    }
}

void TstGenerator::layout()
{
    QFETCH(QString, type);
    QFETCH(bool, triples);
    QFETCH(int, samples);

    Options o;
    o.welderType = type;
    o.triples = triples;
    o.samples = samples;
    o.welds = 60;
    o.firstWeldNr = 41;
    o.seed = 5;
    // Welds numbered 41 to 100.
    const QString text = generate(o);

    QVERIFY(text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.contains(QLatin1Char('\r')));
    QVERIFY(!text.contains(QChar(0x04)));
    QVERIFY(QTextCodec::codecForName("Windows-1250")->canEncode(text));

    const QStringList header = text.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'));
    QCOMPARE(header.size(), 11);
    QCOMPARE(header.at(0), type);
    // Bit 4096 of header field 9 must follow the triples option.
    QCOMPARE(bool(header.at(9).toInt() & 4096), triples);
    // With no globalCount set, field 7 is the last weld number: 41 + 60 - 1 = 100.
    QCOMPARE(header.at(7), QStringLiteral("100"));

    const QStringList lines = weldLines(text);
    QCOMPARE(lines.size(), 60);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Each weld line ends in a tab; parseWeld trims it away before splitting, so it adds no
        // empty field.
        QVERIFY2(line.endsWith(QLatin1Char('\t')), qPrintable(line.right(20)));
        QCOMPARE(line.count(kRs), 1);
        const Weld w = parseWeld(line);
        QCOMPARE(w.fields.size(), fieldCount(type));
        QCOMPARE(w.fields.first(), QString::number(41 + i));
        for (const QString &f : w.fields) {
            // No field may be empty or hold leading, trailing or doubled whitespace.
            QVERIFY2(!f.isEmpty() && f == f.simplified(), qPrintable(QStringLiteral("field \"%1\"").arg(f)));
        }
        QVERIFY(w.numeric);
        // Two values per sample, three with triples: 7 triples give 21 values, 0 samples give
        // none.
        QCOMPARE(w.values.size(), samples * (triples ? 3 : 2));
    }
}

void TstGenerator::determinism()
{
    for (const char *type : {"BZW", "ZEVe", "ZEVp", "ZEVx"}) {
        Options a;
        a.welderType = QString::fromLatin1(type);
        a.welds = 50;
        a.samples = 12;
        a.seed = 77;
        QCOMPARE(generate(a), generate(a));

        Options b = a;
        b.firstWeldNr = 26;
        b.globalCount = 9000; // header only
        const QStringList la = weldLines(generate(a));
        const QStringList lb = weldLines(generate(b));
        // b starts at weld 26, so its first 25 lines must equal a's welds 26 to 50: a line depends
        // on its weld number and the seed, not on its position or on globalCount.
        QCOMPARE(lb.mid(0, 25), la.mid(25));
        // lb index 25 is weld 51 and la index 24 is weld 50, so they must differ.
        QVERIFY(lb.at(25) != la.at(24));
        // weldLine builds weld 60 on its own, beyond a's range; in b it is index 34, since 26 + 34
        // = 60.
        QCOMPARE(weldLine(a, 60), lb.at(34));

        Options c = a;
        c.seed = 78;
        // Both the seed and the machine number must feed into the weld lines.
        QVERIFY(weldLines(generate(c)) != la);
        Options d = a;
        d.machineNr = QStringLiteral("4711");
        QVERIFY(weldLines(generate(d)) != la);
    }
}

void TstGenerator::headerOptions()
{
    Options o;
    o.welderType = QStringLiteral("ZEVp");
    o.welds = 5;
    o.firstWeldNr = 10;
    QStringList h = headerLine(o).split(QLatin1Char('\t'));
    QCOMPARE(h.size(), 11);
    // Without globalCount, field 7 is 10 + 5 - 1 = 14.
    QCOMPARE(h.at(7), QStringLiteral("14"));
    QVERIFY(!h.at(1).isEmpty() && !h.at(2).isEmpty() && !h.at(3).isEmpty());
    // Triples is off here, so bit 4096 must be clear.
    QVERIFY(h.at(9).toInt() < 4096);
    QVERIFY(h.at(8) == QLatin1String("1") || h.at(8) == QLatin1String("2"));
    QCOMPARE(QDate::fromString(h.at(6), QStringLiteral("yyyy-MM-dd")).isValid(), true);

    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    o.globalCount = 123456;
    o.triples = true;
    h = headerLine(o).split(QLatin1Char('\t'));
    // The first four header fields are the welder type, machine type, machine number and
    // configuration number as given.
    QCOMPARE(h.mid(0, 4), QStringList({"ZEVp", "ZZ 315", "1234", "7"}));
    QCOMPARE(h.at(7), QStringLiteral("123456"));
    QVERIFY(h.at(9).toInt() & 4096);

    o.welds = 0;
    o.globalCount = -1;
    // With no welds the text is exactly the header line and one LF.
    QCOMPARE(generate(o), headerLine(o) + QLatin1Char('\n'));
}

void TstGenerator::realisticValues_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("tempAt");
    QTest::addColumn<int>("errorAt");
    QTest::addColumn<int>("gpsAt");
    // Field indexes of temperature, error code and the first of four position fields, which differ
    // per type.
    QTest::newRow("BZW") << QStringLiteral("BZW") << 12 << 34 << 35;
    QTest::newRow("ZEVe") << QStringLiteral("ZEVe") << 12 << 15 << 19;
    QTest::newRow("ZEVp") << QStringLiteral("ZEVp") << 14 << 17 << 20;
    QTest::newRow("ZEVx") << QStringLiteral("ZEVx") << 14 << 17 << 20;
}

void TstGenerator::realisticValues()
{
    QFETCH(QString, type);
    QFETCH(int, tempAt);
    QFETCH(int, errorAt);
    QFETCH(int, gpsAt);

    Options o;
    o.welderType = type;
    o.welds = 400;
    o.samples = 40;
    o.seed = 3;
    const QString text = generate(o);
    const bool butt = type == QLatin1String("BZW");
    // ZEVp and ZEVx take the resistance and alpha checks below and are exempt from the degree-sign
    // check.
    const bool preIns = type.startsWith(QLatin1String("ZEVp")) || type == QLatin1String("ZEVx");

    QVERIFY(text.contains(QRegularExpression(QStringLiteral("[ąćęłńóśźż]"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("[ĄĆĘŁŃÓŚŹŻ]"))));
    if (!preIns)
        QVERIFY(text.contains(QChar(0x00B0)));

    const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QRegularExpression time(QStringLiteral("^\\d{2}:\\d{2}$"));
    const QRegularExpression temp(QStringLiteral("^(\\+[1-9]\\d*|-[1-9]\\d*|0)$"));
    const QRegularExpression lat(QStringLiteral("^\\d{4}\\.\\d{4}$"));
    const QRegularExpression lon(QStringLiteral("^\\d{5}\\.\\d{4}$"));
    const QSet<QString> zevCodes{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                 "13", "14", "15", "16", "17", "18", "19", "34", "35", "50", "51"};
    // A correct weld reads "0" for BZW and "O.K." otherwise; any other value must be 1 to 9 for
    // BZW or one of zevCodes.
    const QString correct = butt ? QStringLiteral("0") : QStringLiteral("O.K.");

    QSet<QString> investors, operators, sites;
    int correctWelds = 0, noPosition = 0, handMode = 0, zeroCurrents = 0;
    QString previousDate;
    for (const QString &line : weldLines(text)) {
        const Weld w = parseWeld(line);
        const QStringList &f = w.fields;
        QVERIFY2(date.match(f.at(1)).hasMatch() && QDate::fromString(f.at(1), Qt::ISODate).isValid(),
                 qPrintable(f.at(1)));
        // ISO dates order the same as strings, so the lines must be in non-decreasing date order.
        QVERIFY(f.at(1) >= previousDate);
        previousDate = f.at(1);
        QVERIFY(time.match(f.at(2)).hasMatch() && QTime::fromString(f.at(2), QStringLiteral("hh:mm")).isValid());
        investors << f.at(3);
        operators << f.at(5);
        sites << f.at(6);
        QVERIFY2(temp.match(f.at(tempAt)).hasMatch(), qPrintable(f.at(tempAt)));

        const QString &error = f.at(errorAt);
        if (error == correct)
            ++correctWelds;
        else if (butt)
            QVERIFY2(error.toInt() >= 1 && error.toInt() <= 9, qPrintable(error));
        else
            QVERIFY2(zevCodes.contains(error), qPrintable(error));

        // A position is latitude, N, longitude, E; without one, the four fields are either 0 M M M
        // or four dashes.
        if (lat.match(f.at(gpsAt)).hasMatch()) {
            QCOMPARE(f.at(gpsAt + 1), QStringLiteral("N"));
            QVERIFY(lon.match(f.at(gpsAt + 2)).hasMatch());
            QCOMPARE(f.at(gpsAt + 3), QStringLiteral("E"));
        } else {
            ++noPosition;
            QVERIFY(f.mid(gpsAt, 4) == QStringList({"0", "M", "M", "M"})
                    || f.mid(gpsAt, 4) == QStringList({"-", "-", "-", "-"}));
        }

        if (butt) {
            QVERIFY(f.at(7) == QLatin1String("PE-100") || f.at(7) == QLatin1String("PE-80"));
            QVERIFY(f.at(9) == QLatin1String("11.0") || f.at(9) == QLatin1String("17.0"));
            QVERIFY(f.at(11).contains(QChar(0x00B0)));
            QVERIFY(f.at(13) == QLatin1String("0") || f.at(13) == QLatin1String("1")
                    || f.at(13) == QLatin1String("2"));
            // BZW samples come in pairs: the first within 0 to 12, the second strictly between 180
            // and 260.
            for (int i = 0; i < w.values.size(); i += 2) {
                QVERIFY2(w.values.at(i) >= 0.0 && w.values.at(i) <= 12.0, qPrintable(line));
                QVERIFY(w.values.at(i + 1) > 180.0 && w.values.at(i + 1) < 260.0);
            }
            // The voltage and current checks below apply only to electrofusion and pre-insulated
            // types.
            continue;
        }

        // Electrofusion and pre-insulated: voltage and current pairs.
        const bool hand = preIns && f.at(24) == QLatin1String("-");
        handMode += hand;
        const double r0 = preIns ? f.at(11).toDouble() : 0.0;
        const double alpha = preIns && !hand ? f.at(24).toInt() * 10.0 : 0.0;
        if (preIns) {
            QVERIFY(hand || alpha > 0.0);
            QVERIFY(r0 >= 100.0 && r0 <= 200.0);
        }
        double peak = 0.0;
        for (int i = 0; i < w.values.size(); i += 2) {
            const double u = w.values.at(i);
            const double current = w.values.at(i + 1);
            // Zero-current samples are only counted, which also keeps u / current from dividing by
            // zero.
            if (current == 0.0) {
                ++zeroCurrents;
                continue;
            }
            QVERIFY(u >= 8.0 && u <= 40.5);
            QVERIFY(current > 0.0 && current <= 100.0);
            if (alpha > 0.0) {
                QCOMPARE(current, std::floor(current)); // whole amperes
                // Resistance from u / current against r0 gives the wire temperature; e.g. u 20,
                // current 100, r0 150 and field 24 = 400 (alpha 4000): 0.05 / (0.15 * 0.004) + 20
                // ≈ 103.
                const double t = ((u / current * 1000.0 - r0) / 1000.0) / ((r0 / 1000.0) * alpha / 1e6) + 20.0;
                QVERIFY2(t >= 20.0 && t <= 300.0, qPrintable(QString::number(t)));
                peak = std::max(peak, t);
            }
        }
        if (alpha > 0.0)
            QVERIFY2(peak >= 150.0, qPrintable(QString::number(peak))); // the wire does get hot
    }
    // Between 340 and 399 of the 400 welds must be correct, so some must fail but not many.
    QVERIFY2(correctWelds >= 340 && correctWelds < 400, qPrintable(QString::number(correctWelds)));
    QVERIFY(noPosition > 0 && noPosition < 40);
    QVERIFY(investors.size() >= 2 && investors.size() <= 6);
    QVERIFY(operators.size() >= 2 && operators.size() <= 6);
    QVERIFY(sites.size() >= 2 && sites.size() <= 6);
    // No line of these runs may be in hand mode.
    if (preIns) // hand mode only as a deviation asked for (tst_weldCheck)
        QCOMPARE(handMode, 0);
    if (!butt)
        QVERIFY(zeroCurrents < 40);
}

// Machines of one project: the same sites with the same investor and
// contractor, dates that overlap, each site's welds along one line a few
// kilometres long; and the spellings operators type.
void TstGenerator::projectMachinesShareSites()
{
    // Collected per site across all machines, to check they agree.
    struct SiteWelds {
        QSet<QString> machines, investors, contractors;
        QVector<QPointF> places; // km east and north of the first weld
        double lat0 = 0, lon0 = 0;
    };
    QMap<QString, SiteWelds> sites;
    QVector<QPair<QDate, QDate>> spans;
    int capitals = 0, blanks = 0, none = 0;
    const QStringList types{"BZW", "ZEVe", "ZEVp"};
    for (int m = 0; m < types.size(); ++m) {
        Options o;
        o.welderType = types.at(m);
        o.welds = 400;
        o.samples = 0;
        // Three machines of project 9, each with its own seed, spread over three sites.
        o.seed = quint32(50 + m);
        o.project = 9;
        o.projectSites = 3;
        const QStringList lines = weldLines(generate(o));
        QDate first, last;
        for (const QString &line : lines) {
            const QStringList f = parseWeld(line).fields;
            const QString site = f.at(6);
            if (site.trimmed().isEmpty()) {
                ++none;
                continue;
            }
            // Counts upper-case and blank-padded site names so the end can check that these
            // spellings occur.
            capitals += site == site.toUpper() ? 1 : 0;
            blanks += site != site.trimmed() ? 1 : 0;
            // Keyed by the trimmed, lower-case name, so spellings differing only in case or
            // surrounding blanks count as one site.
            SiteWelds &s = sites[site.trimmed().toLower()];
            s.machines.insert(types.at(m));
            s.investors.insert(f.at(3));
            s.contractors.insert(f.at(4));
            const QDate day = QDate::fromString(f.at(1), QStringLiteral("yyyy-MM-dd"));
            first = first.isValid() ? qMin(first, day) : day;
            last = qMax(last, day);
            // Index of the first position field per type, as in realisticValues.
            const int gpsAt = QMap<QString, int>{{"BZW", 35}, {"ZEVe", 19}, {"ZEVp", 20}}.value(types.at(m));
            if (!f.at(gpsAt).contains('.'))
                continue; // no fix
            const double latField = f.at(gpsAt).toDouble();
            // The field is degrees and minutes: 5012.3456 gives 50 + 12.3456 / 60 ≈ 50.2058
            // degrees.
            const double lat = int(latField / 100) + std::fmod(latField, 100) / 60;
            const double lonField = f.at(gpsAt + 2).toDouble();
            const double lon = int(lonField / 100) + std::fmod(lonField, 100) / 60;
            if (s.places.isEmpty()) {
                s.lat0 = lat;
                s.lon0 = lon;
            }
            // 111.2 km per degree of latitude; east distances shrink by the cosine of the
            // latitude.
            s.places.append(QPointF((lon - s.lon0) * 111.2 * std::cos(lat * M_PI / 180), (lat - s.lat0) * 111.2));
        }
        spans.append({first, last});
    }
    QCOMPARE(sites.size(), 3);
    for (auto it = sites.cbegin(); it != sites.cend(); ++it) {
        QVERIFY2(it->machines.size() >= 2, qPrintable(it.key()));
        QCOMPARE(it->investors.size(), 1);
        QCOMPARE(it->contractors.size(), 1);
        // Along one line: all within 6.5 km, and hardly off the line
        // through the two welds farthest apart.
        QPointF a, b;
        // Every pair is compared, so a and b end up as the two welds farthest apart.
        double longest = -1;
        for (const QPointF &p : it->places) {
            for (const QPointF &q : it->places) {
                const double d = std::hypot(p.x() - q.x(), p.y() - q.y());
                if (d > longest) {
                    longest = d;
                    a = p;
                    b = q;
                }
            }
        }
        // A site with fewer than two distinct positions fails here, as longest stays 0.
        QVERIFY2(longest > 0.1 && longest < 6.5, qPrintable(QString::number(longest)));
        for (const QPointF &p : it->places) {
            // The cross product of ab and ap divided by the length of ab is p's distance from the
            // line through a and b.
            const double off = std::abs((b.x() - a.x()) * (a.y() - p.y()) - (a.x() - p.x()) * (b.y() - a.y())) / longest;
            QVERIFY2(off < 0.15, qPrintable(QStringLiteral("%1 km off the line").arg(off)));
        }
    }
    // The machines work at the same time.
    QDate latestStart = spans.first().first, earliestEnd = spans.first().second;
    for (const auto &span : spans) {
        latestStart = qMax(latestStart, span.first);
        earliestEnd = qMin(earliestEnd, span.second);
    }
    // All three date spans overlap only if the latest start comes before the earliest end.
    QVERIFY(latestStart < earliestEnd);
    // Upper-case names, blank-padded names and welds without a site must each occur at least once.
    QVERIFY(capitals > 0 && blanks > 0 && none > 0);
}

QTEST_GUILESS_MAIN(TstGenerator)
#include "tst_generator.moc"
