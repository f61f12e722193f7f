/*
 * Checks WelderModel's static parsing of welder text, along with ErrorCatalogue and Coordinates,
 * against hand-built inputs with no files and no shared state. header() and weldLine() build the
 * input: a tab-separated header line, then weld lines whose fields are followed by the separator
 * and the samples. Each data-driven test pairs a _data table of rows with a body that parses one
 * built text and compares one part of the result: the config switches, the field layout per
 * machine type, TWR, sample grouping, filter lists, list replacement, error texts and coordinate
 * conversion and formatting. The default locale is changed only inside one coordinates call and is
 * set back straight after it.
 */
#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/records.h"

#include <QtTest>

#include <limits>

namespace {

// Splits a weld line's fields from its samples in weldLine; headerAndWelds shows the parser drops
// a line that lacks it.
const QString Rs(QChar(0x1E));

// Eleven tab-separated fields. The machine type is second, and "1234" and "7" follow it, which is
// why welderMapName yields "B_1234_7" for machine type "B". "5" becomes globalCount, and config1
// and config2 are the last two fields.
QString header(const QString &type, const QString &config1 = "0", const QString &config2 = "0",
               const QString &machineType = "ZZ 315")
{
    return QStringList{type, machineType, "1234", "7", "TORVALEN", "2.1300", "2023-11-02",
                       "5", "1", config1, config2}.join('\t');
}

// A weld line of `count` fields: the number, then "v1", "v2", ... with the
// fields named in `set` replaced.
QString weldLine(int count, const QMap<int, QString> &set, const QString &samples)
{
    // Field i defaults to "v<i>" unless set replaces it. For example, weldLine(3, {{0, "1"}},
    // "1\t2") gives "1\tv1\tv2", then the separator, then "1\t2\t".
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(set.value(i, QStringLiteral("v%1").arg(i)));
    return list.join('\t') + Rs + samples + '\t';
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private slots:
    // Each config number is read as bits, and setting k is "1" when bit k-1 is set. For example,
    // 4096 = 2^12 turns on setting13, and 5 turns on settings 1 and 3. config1 always has 13
    // settings. config2 has 10 for BZW and 7 otherwise, even for the unknown XYZ. 16384 and 128
    // lie above the 13 and 7 switches, so no switch is on, and "abc" leaves every switch at "0".
    void settings_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("config1");
        QTest::addColumn<QString>("config2");
        QTest::addColumn<QString>("ones1"); // the switches of config1 that are "1"
        QTest::addColumn<QString>("ones2");
        QTest::addColumn<int>("count2");
        QTest::newRow("bit 12") << "BZW" << "4096" << "5" << "13" << "1 3" << 10;
        QTest::newRow("bit 0") << "ZEVe" << "1" << "0" << "1" << "" << 7;
        QTest::newRow("all 13") << "BZW" << "8191" << "0" << "1 2 3 4 5 6 7 8 9 10 11 12 13" << "" << 10;
        QTest::newRow("zero") << "ZEVp" << "0" << "64" << "" << "7" << 7;
        QTest::newRow("not a number") << "BZW" << "abc" << "" << "" << "" << 10;
        QTest::newRow("bits above the switches") << "ZEVx" << "16384" << "128" << "" << "" << 7;
        QTest::newRow("unknown type") << "XYZ" << "2" << "3" << "2" << "1 2" << 7;
    }

    void settings()
    {
        QFETCH(QString, type);
        QFETCH(QString, config1);
        QFETCH(QString, config2);
        QFETCH(QString, ones1);
        QFETCH(QString, ones2);
        QFETCH(int, count2);
        // A header line alone, with no welds, is enough to produce both config maps.
        const QVariantMap welder = WelderModel::parseWelderText(header(type, config1, config2) + "\n");
        const auto check = [](const QVariantMap &map, int count, const QString &ones) {
            QCOMPARE(map.size(), count);
            const QStringList on = ones.split(' ', Qt::SkipEmptyParts);
            for (int k = 1; k <= count; ++k)
                QCOMPARE(map.value(QStringLiteral("setting%1").arg(k)).toString(),
                         on.contains(QString::number(k)) ? QStringLiteral("1") : QStringLiteral("0"));
        };
        check(welder.value("config1").toMap(), 13, ones1);
        check(welder.value("config2").toMap(), count2, ones2);
    }

    // The text holds weld 1, a line without the separator, a blank line and weld 3, so only two
    // welds should survive.
    void headerAndWelds()
    {
        const QString text = header("BZW") + "\n"
                + weldLine(47, {{0, "1"}, {3, " Inwestor  A "}, {34, "0"}}, "1.5\t20") + "\n"
                + "2\tno\tseparator\n"
                + "\n"
                + weldLine(47, {{0, "3"}}, "") + "\n";
        const QVariantMap welder = WelderModel::parseWelderText(text);
        // "file" keeps the whole text exactly as given.
        QCOMPARE(welder.value("file").toString(), text);
        QCOMPARE(welder.value("Header").toString(), header("BZW"));
        QCOMPARE(welder.value("machineType").toString(), QStringLiteral("ZZ 315"));
        QCOMPARE(welder.value("globalCount").toString(), QStringLiteral("5"));
        const QVariantList welds = welder.value("Welds").toList();
        QCOMPARE(welds.size(), 2); // the line without RS is dropped, the blank line skipped
        const QVariantMap first = welds.first().toMap();
        // 47 named fields plus WeldData, which holds the raw line. The samples are not parsed into
        // the map, so there is no Measurements key.
        QCOMPARE(first.size(), 48);
        QCOMPARE(first.value("investor").toString(), QStringLiteral("Inwestor A"));
        // Field 46 is the last BZW field, and it keeps its value "v46".
        QCOMPARE(first.value("posCoolEnd").toString(), QStringLiteral("v46"));
        QCOMPARE(first.value("WeldData").toString(), weldLine(47, {{0, "1"}, {3, " Inwestor  A "}, {34, "0"}}, "1.5\t20"));
        QVERIFY(!first.contains("Measurements"));
        QCOMPARE(welds.last().toMap().value("nr").toString(), QStringLiteral("3"));
    }

    // Each machine type has its own field count and last key. ZEVx uses the same layout as ZEVp.
    void layouts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("lastKey");
        QTest::newRow("BZW") << "BZW" << 47 << "posCoolEnd";
        QTest::newRow("ZEVe") << "ZEVe" << 23 << "GPSLongType";
        QTest::newRow("ZEVp") << "ZEVp" << 25 << "TWR";
        QTest::newRow("ZEVx") << "ZEVx" << 25 << "TWR";
    }

    void layouts()
    {
        QFETCH(QString, type);
        QFETCH(int, fields);
        QFETCH(QString, lastKey);
        const QVariantMap welder = WelderModel::parseWelderText(
                header(type) + "\n" + weldLine(fields, {{fields - 1, "12"}}, "1\t2") + "\n");
        const QVariantMap weld = welder.value("Welds").toList().value(0).toMap();
        // fields + 1 because WeldData is added to the named fields.
        QCOMPARE(weld.size(), fields + 1);
        QVERIFY(weld.contains(lastKey));
    }

    // With an unknown type no welds are parsed at all, yet the four filter lists still exist, each
    // holding only "All".
    void unknownTypeHasNoWelds()
    {
        const QVariantMap welder = WelderModel::parseWelderText(header("XYZ") + "\n" + weldLine(47, {}, "1\t2"));
        QVERIFY(!welder.contains("Welds"));
        const QVariantMap lists = welder.value("filtrationLists").toMap();
        QCOMPARE(lists.size(), 4);
        for (const QVariant &list : lists)
            QCOMPARE(list.toStringList(), QStringList{"All"});
    }

    // TWR, the last of ZEVp's 25 fields, is read as an integer and multiplied by ten into a
    // qint32. For example, 214748364 becomes 2147483640, while 214748365 would give 2147483650,
    // above the qint32 maximum 2147483647, so it becomes 0. "-" is kept as a string. A decimal, an
    // empty field or any tenfold value that does not fit yields 0.
    void twr_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("number") << "570" << QVariant(qint32(5700));
        QTest::newRow("hand mode") << "-" << QVariant(QStringLiteral("-"));
        QTest::newRow("not a number") << "5.7" << QVariant(qint32(0));
        QTest::newRow("empty") << "" << QVariant(qint32(0));
        QTest::newRow("too large") << "999999999" << QVariant(qint32(0));
        QTest::newRow("largest") << "214748364" << QVariant(qint32(2147483640));
        QTest::newRow("one above largest") << "214748365" << QVariant(qint32(0));
        QTest::newRow("smallest") << "-214748364" << QVariant(qint32(-2147483640));
        QTest::newRow("one below smallest") << "-214748365" << QVariant(qint32(0));
        // Ten times these wraps past 2^64 to 4 and -4.
        QTest::newRow("huge") << "1844674407370955162" << QVariant(qint32(0));
        QTest::newRow("huge negative") << "-1844674407370955162" << QVariant(qint32(0));
    }

    void twr()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        const QVariantMap welder = WelderModel::parseWelderText(
                header("ZEVp") + "\n" + weldLine(25, {{24, field}}, "1\t2") + "\n");
        const QVariant twr = welder.value("Welds").toList().value(0).toMap().value("TWR");
        // The type is compared as well, so a 0 must come back as qint32 rather than as text.
        QCOMPARE(twr.userType(), value.userType());
        QCOMPARE(twr, value);
    }

    // Samples are grouped in twos or threes, and an incomplete trailing group is dropped. Each
    // value is simplified, so "  2  3 " becomes "2 3".
    void measurements_data()
    {
        QTest::addColumn<QString>("samples");
        QTest::addColumn<bool>("triples");
        QTest::addColumn<QStringList>("expected"); // "a/b" or "a/b/c" per sample
        QTest::newRow("pairs") << "1.5\t20\t1.6\t21" << false << QStringList{"1.5/20", "1.6/21"};
        QTest::newRow("triples") << "1\t2\t3\t4\t5\t6" << true << QStringList{"1/2/3", "4/5/6"};
        QTest::newRow("trailing group dropped") << "1\t2\t3\t4\t5\t6\t7" << true << QStringList{"1/2/3", "4/5/6"};
        QTest::newRow("odd pair dropped") << "1\t2\t3" << false << QStringList{"1/2"};
        QTest::newRow("one value") << "7" << false << QStringList{};
        QTest::newRow("empty") << "" << false << QStringList{};
        QTest::newRow("values simplified") << " 1 \t  2  3 " << false << QStringList{"1/2 3"};
    }

    void measurements()
    {
        QFETCH(QString, samples);
        QFETCH(bool, triples);
        QFETCH(QStringList, expected);
        const QString line = weldLine(47, {{0, "1"}}, samples);
        QStringList got;
        for (const QVariant &sample : WelderModel::weldMeasurements(line, triples)) {
            const QVariantMap map = sample.toMap();
            QStringList values{map.value("buttPressElectrU").toString(), map.value("buttTempElectrI").toString()};
            if (map.contains("meas3"))
                values.append(map.value("meas3").toString());
            // A pair sample has exactly two keys (buttPressElectrU, buttTempElectrI), and a triple
            // adds meas3.
            QCOMPARE(map.size(), triples ? 3 : 2);
            got.append(values.join('/'));
        }
        QCOMPARE(got, expected);
    }

    // config1 4096 turns on setting13, and the six samples are then read as two triples. With
    // config1 0 the same six values form three pairs. An empty weld map yields no samples.
    void measurementsFollowTheMachine()
    {
        const QString line = weldLine(47, {{0, "1"}}, "1\t2\t3\t4\t5\t6");
        const QVariantMap triples = WelderModel::parseWelderText(header("BZW", "4096") + "\n" + line);
        const QVariantMap pairs = WelderModel::parseWelderText(header("BZW", "0") + "\n" + line);
        const QVariantMap weld = triples.value("Welds").toList().value(0).toMap();
        QCOMPARE(WelderModel::weldMeasurements(triples, weld).size(), 2);
        QCOMPARE(WelderModel::weldMeasurements(pairs, weld).size(), 3);
        QCOMPARE(WelderModel::weldMeasurements(pairs, QVariantMap()).size(), 0);
    }

    // Investor is field 3, contractor is field 4 ("K" on even rows, empty on odd ones), and fields
    // 5 and 6 keep v5 and v6 on every line.
    void filtrationLists()
    {
        QString text = header("ZEVe") + "\n";
        const QStringList investors{"B", "A", "B", "b", "All", "A"};
        for (int i = 0; i < investors.size(); ++i)
            text += weldLine(23, {{0, QString::number(i + 1)}, {3, investors.at(i)}, {4, i % 2 ? "" : "K"}}, "1\t2") + "\n";
        const QVariantMap lists = WelderModel::parseWelderText(text).value("filtrationLists").toMap();
        // "All" comes first, then each distinct value in first-seen order. "b" stays apart from
        // "B", and a weld's own "All" is not listed twice.
        QCOMPARE(lists.value("investorList").toStringList(), QStringList({"All", "B", "A", "b"}));
        // An empty contractor is kept as a list entry.
        QCOMPARE(lists.value("contractorList").toStringList(), QStringList({"All", "K", ""}));
        QCOMPARE(lists.value("operatorList").toStringList(), QStringList({"All", "v5"}));
        QCOMPARE(lists.value("constructionList").toStringList(), QStringList({"All", "v6"}));
    }

    void addWelderToList()
    {
        const QString a = header("BZW", "0", "0", "A") + "\n";
        const QString b = header("BZW", "0", "0", "B") + "\n";
        const QString b2 = header("BZW", "0", "0", " B ") + "\n" + weldLine(47, {{0, "1"}}, "1\t2");
        QVariantList list;
        // During the first load two files of one machine are both listed.
        WelderModel::addWelderToList(list, a, true);
        WelderModel::addWelderToList(list, b, true);
        WelderModel::addWelderToList(list, b, true);
        QCOMPARE(list.size(), 3);
        // Later a machine replaces its entry and moves to the end.
        list.removeLast();
        // b2's machine type " B " matches "B" once trimmed, so it replaces that entry and moves it
        // to the end, giving A, b2. Adding a then replaces A and moves it last, giving b2, a.
        WelderModel::addWelderToList(list, b2, false);
        WelderModel::addWelderToList(list, a, false);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toMap().value("file").toString(), b2);
        QCOMPARE(list.at(1).toMap().value("file").toString(), a);
        // The map name is built from the trimmed machine type.
        QCOMPARE(WelderModel::welderMapName(list.at(0).toMap()), QStringLiteral("B_1234_7"));
    }

    // ZEVx has no table of its own and is looked up in ZEVp's. A code must match exactly: " 1" and
    // "o.k." miss, and codes without an entry give an empty text.
    void errorCatalogue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("butt correct") << "0" << "BZW" << "Weld correct";
        QTest::newRow("butt 9") << "9" << "BZW" << "Cooling pressure too low";
        QTest::newRow("electr 0") << "0" << "ZEVe" << "Incompatible fitting";
        QTest::newRow("ZEVx reads ZEVp") << "O.K." << "ZEVx" << "Weld correct";
        QTest::newRow("ZEVp 51") << "51" << "ZEVp" << "Device temperature too high - weld correct";
        QTest::newRow("no entry 20") << "20" << "ZEVe" << "";
        QTest::newRow("no entry butt 10") << "10" << "BZW" << "";
        QTest::newRow("unknown type") << "0" << "XYZ" << "";
        QTest::newRow("leading blank") << " 1" << "BZW" << "";
        QTest::newRow("case") << "o.k." << "ZEVe" << "";
    }

    void errorCatalogue()
    {
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(QString, message);
        const QVariantMap map = ErrorCatalogue::build();
        QCOMPARE(map.keys(), QStringList({"BZW", "ZEVe", "ZEVp"}));
        QCOMPARE(map.value("BZW").toMap().size(), 10);
        QCOMPARE(map.value("ZEVe").toMap().size(), 25);
        QCOMPARE(ErrorCatalogue::errorText(map, code, type), message);
    }

    // Latitude takes its first two characters as degrees and longitude its first three, and the
    // rest is minutes. For example, 5012.3456 gives 50 + 12.3456/60 = 50.20576, and 01905.4321
    // gives 19 + 5.4321/60 = 19.090535. Only "S" and "W" negate, so lower case is treated as north
    // and east.
    void coordinates_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("latType");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("lonType");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("north east") << "5012.3456" << "N" << "01905.4321" << "E" << 50.20576 << 19.090535;
        QTest::newRow("south west") << "5012.3456" << "S" << "01905.4321" << "W" << -50.20576 << -19.090535;
        QTest::newRow("lower case s") << "5012.3456" << "s" << "01905.4321" << "w" << 50.20576 << 19.090535;
        QTest::newRow("empty") << "" << "" << "" << "" << 0.0 << 0.0;
        QTest::newRow("one character") << "5" << "N" << "7" << "E" << 5.0 + 5.0 / 60 << 7.0 + 7.0 / 60;
        QTest::newRow("degrees only") << "50" << "N" << "019" << "E" << 50.0 << 19.0;
        QTest::newRow("garbage") << "ab.cd" << "N" << "M" << "E" << 0.0 << 0.0;
        // The split is by position; each part ignores its own surrounding blanks.
        QTest::newRow("blanks") << " 5012.3456 " << "N" << "019 05.4321" << "E" << 5.20576 << 19.090535;
    }

    void coordinates()
    {
        QFETCH(QString, lat);
        QFETCH(QString, latType);
        QFETCH(QString, lon);
        QFETCH(QString, lonType);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        // A locale with a decimal comma must not change how numbers are read.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        const QVariantMap result = Coordinates::toDecimalDegrees(lat, latType, lon, lonType);
        QLocale::setDefault(QLocale::c());
        // The result is stored as a float, which is why the values are compared within 1e-4 rather
        // than exactly.
        QCOMPARE(result.value("latitude").userType(), int(QMetaType::Float));
        QVERIFY2(qAbs(result.value("latitude").toDouble() - latitude) < 1e-4,
                 qPrintable(result.value("latitude").toString()));
        QVERIFY2(qAbs(result.value("longitude").toDouble() - longitude) < 1e-4,
                 qPrintable(result.value("longitude").toString()));
    }

    // Six decimals cut from the float's value rounded to eight; no sign
    // before a zero, never an exponent.
    void degreesText_data()
    {
        QTest::addColumn<float>("degrees");
        QTest::addColumn<QString>("text");
        QTest::newRow("cut, not rounded") << 50.20576f << "50.205760";
        // The float nearest -19.090535 rounds, at eight decimals, to just under 19.090535 in
        // magnitude, so cutting leaves …534.
        QTest::newRow("negative") << -19.090535f << "-19.090534";
        QTest::newRow("cut below the last place") << 179.999985f << "179.999984";
        // Rounding to eight decimals gives 0.00000100 first, and the cut to six then keeps
        // 0.000001.
        QTest::newRow("rounding to eight carries") << 9.99999997e-07f << "0.000001";
        QTest::newRow("a tie at the ninth decimal") << 0.001953125f << "0.001953";
        QTest::newRow("zero") << 0.0f << "0.000000";
        QTest::newRow("negative zero") << -0.0f << "0.000000";
        // A nonzero value keeps its minus sign even when its six decimals are all zero.
        QTest::newRow("below the last place") << -1e-9f << "-0.000000";
        QTest::newRow("whole") << -180.0f << "-180.000000";
        QTest::newRow("large") << 1e10f << "10000000000.000000";
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "inf";
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "nan";
    }
    // degreesText writes into the caller's buffer of DegreesTextSize bytes and returns the
    // character count that fromLatin1 reads.
    void degreesText()
    {
        QFETCH(float, degrees);
        QFETCH(QString, text);
        char out[Coordinates::DegreesTextSize];
        QCOMPARE(QString::fromLatin1(out, Coordinates::degreesText(degrees, out)), text);
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
