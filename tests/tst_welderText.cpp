/*
 * Tests the welder text functions of WelderText: validation, unescaping, welder naming, weld
 * ordering and numbering, merging, counting and lookup. It also checks WelderBytes merging and
 * WelderModel parsing against the text results. Inputs come from the helpers in the anonymous
 * namespace: header builds an 11-field tab-separated header, weld builds a weld line of numbered
 * fields followed by Rs and samples, and text joins them with line ends. Merge tests first merge a
 * text into an empty stored text, so it is in stored form before it is merged again. The last slot
 * feeds random, huge and degenerate inputs through unescape, validate, welderName and merge, and
 * only requires an answer.
 */
#include "device/welderBytes.h"
#include "device/welderText.h"
#include "store/welderFile.h"
#include "model/records.h"
#include "welderTextGenerator.h"

#include <QRandomGenerator>
#include <QTextCodec>
#include <QtTest>

namespace {

// Rs joins a weld's last field to its samples in weld(); the tests also use it alone and repeated
// as broken input.
const QString Rs(QChar(0x1E));

// Gives count tab-separated fields, the first as given and the rest named f1, f2 and so on; for
// example fields(3, "9") gives "9\tf1\tf2". A count of 0 or 1 still returns the first field, since
// the list starts with it.
QString fields(int count, const QString &first = QStringLiteral("1"))
{
    QStringList list{first};
    for (int i = 1; i < count; ++i)
        list.append(QStringLiteral("f%1").arg(i));
    return list.join(u'\t');
}

// Eleven fields; validate_data rejects 10 or 12. welderName joins the second, third and fourth
// fields (e.g. "ZZ 315_1234_7"), and globalCount, the eighth field, decides which header a merge
// keeps.
QString header(const QString &type = QStringLiteral("BZW"), const QString &machineType = QStringLiteral("ZZ 315"),
               const QString &globalCount = QStringLiteral("5"))
{
    return QStringList{type, machineType, "1234", "7", "TORVALEN", "2.1300", "2023-11-02",
                       globalCount, "1", "0", "0"}.join(u'\t');
}

// fieldCount fields starting with nr, then Rs attached to the last field, the samples and a
// closing tab. For BZW, validate_data accepts the default 47 fields and rejects 46 or 48, naming
// the weld's number.
QString weld(int nr, int fieldCount = 47, const QString &samples = QStringLiteral("1.5\t20\t1.6\t21"))
{
    return fields(fieldCount, QString::number(nr)) + Rs + samples + u'\t';
}

// Every line, the last included, ends in "\n"; with no welds the result is the header plus "\n".
QString text(const QString &head, const QStringList &welds)
{
    QString result = head + u'\n';
    for (const QString &line : welds)
        result += line + u'\n';
    return result;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows of the slot with the
// same name without that suffix.
class TestWelderText : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an input with the exact status validate must return. The header type is
    // matched case-sensitively, and an unknown type passes only when no weld lines follow. The
    // weld line length depends on the type: 47 fields for BZW, 23 for ZEVe and 25 for ZEVp and
    // ZEVx.
    void validate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        const QString ok = QStringLiteral("Data transfer completed");
        const QString badHeader = QStringLiteral("Invalid header data received");

        QTest::newRow("empty") << QString() << "No data";
        QTest::newRow("header only, any type") << header("XYZ") + "\n" << ok;
        QTest::newRow("header with trailing tab") << header() + "\t\n" << ok;
        // Dropping the first field leaves 10 header fields.
        QTest::newRow("10 header fields") << QStringList(header().split('\t').mid(1)).join('\t') << badHeader;
        QTest::newRow("12 header fields") << header() + "\tx" << badHeader;
        QTest::newRow("butt welds") << text(header(), {weld(1), weld(2)}) << ok;
        QTest::newRow("electrofusion") << text(header("ZEVe"), {weld(1, 23)}) << ok;
        QTest::newRow("pre-insulated p") << text(header("ZEVp"), {weld(1, 25)}) << ok;
        QTest::newRow("pre-insulated x") << text(header("ZEVx"), {weld(1, 25)}) << ok;
        QTest::newRow("weld without samples") << text(header(), {fields(47) + "\t"}) << ok;
        QTest::newRow("third weld has 46 fields")
                << text(header(), {weld(1), weld(2), weld(3, 46)}) << "Invalid welds data received (weld nr: 3)";
        QTest::newRow("48 fields") << text(header(), {weld(1, 48)}) << "Invalid welds data received (weld nr: 1)";
        // The expected status names weld 2, the weld that follows the blank line.
        QTest::newRow("empty line in the middle")
                << header() + "\n" + weld(1) + "\n\n" + weld(2) + "\n" << "Invalid welds data received (weld nr: 2)";
        QTest::newRow("type case matters") << text(header("bzw"), {weld(1)}) << badHeader;
        QTest::newRow("unknown type with welds") << text(header("ABC"), {weld(1)}) << badHeader;
        QTest::newRow("CR LF is trimmed per line")
                << header() + "\r\n" + weld(1) + "\r\n" << ok;
        // An empty text gives "No data", but one holding only white space is a bad header.
        QTest::newRow("blank text") << QStringLiteral(" \n\t ") << badHeader;
        QTest::newRow("lone RS") << Rs << badHeader;
        // A welder name becomes a file name: it must stay inside the folder.
        QTest::newRow("slash in machine type") << header("BZW", "../x") + "\n" << badHeader;
        // A backslash or a control character is refused like the slash, while a dot inside the
        // name passes.
        QTest::newRow("backslash in machine type") << header("BZW", "a\\b") + "\n" << badHeader;
        QTest::newRow("control character") << header("BZW", QString("a") + QChar(1)) + "\n" << badHeader;
        QTest::newRow("dots are fine inside a name") << header("BZW", "ZZ.315") + "\n" << ok;
    }

    // validate is checked twice: for the exact status, and that isSuccess is true only for the
    // success status.
    void validate()
    {
        QFETCH(QString, text);
        QFETCH(QString, status);
        QCOMPARE(WelderText::validate(text), status);
        QCOMPARE(WelderText::isSuccess(WelderText::validate(text)), status == "Data transfer completed");
    }

    void unescapeEquivalence()
    {
        const QString plain = text(header(), {weld(1), weld(2)});
        QString escaped = plain;
        escaped.replace("\t", "\\t").replace("\n", "\\r\\n").replace(Rs, "\\u001E");
        escaped = '"' + escaped + '"';
        WelderText::unescape(escaped);
        QCOMPARE(escaped, plain);

        // A backslash before a raw Rs is removed and the Rs kept.
        QString backslashRs = "a\\" + Rs + "b";
        WelderText::unescape(backslashRs);
        QCOMPARE(backslashRs, "a" + Rs + "b");

        // An escaped \r\n, a real CR LF and an escaped \n each become one "\n".
        QString crlf = "a\\r\\nb\r\nc\\nd";
        WelderText::unescape(crlf);
        QCOMPARE(crlf, QStringLiteral("a\nb\nc\nd"));
    }

    // The two-character sequence after "0" and the two single characters near the end all come out
    // as the degree sign, as the comparison states.
    void unescapeDegreeSigns()
    {
        const QString degree(QChar(0xB0));
        QString text = QString("0") + QChar(0xC2) + QChar(0xB0) + "00' " + QChar(0x013F) + " " + QChar(0x02D9);
        WelderText::unescape(text);
        QCOMPARE(text, "0" + degree + "00' " + degree + " " + degree);

        // Half a character (a JSON escape can carry one) becomes U+FFFD, as
        // a UTF-8 file would hold it; a pair stays.
        QString halves = QString("a") + QChar(0xDF9A) + "b" + QChar(0xD83D) + QChar(0xDD25) + QChar(0xD83D);
        // The lone low half at index 1 and the trailing high half each become U+FFFD, while the
        // complete pair between them is kept.
        WelderText::unescape(halves);
        QCOMPARE(halves, QString("a") + QChar(0xFFFD) + "b" + QChar(0xD83D) + QChar(0xDD25) + QChar(0xFFFD));

        // A quote only at the start is left in place; the first unescape slot shows quotes removed
        // when they enclose the text.
        QString quotedOnlyAtStart = "\"abc";
        WelderText::unescape(quotedOnlyAtStart);
        QCOMPARE(quotedOnlyAtStart, QStringLiteral("\"abc"));
    }

    // Whitespace in the machine type is simplified and leading blank lines are skipped. "null" and
    // an empty text give no name, and a two-field header still yields both underscores, "A__".
    void welderName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << text(header(), {weld(1)}) << "ZZ 315_1234_7";
        QTest::newRow("white space simplified") << header("BZW", "  ZZ   315 ") << "ZZ 315_1234_7";
        QTest::newRow("leading blank lines") << "\n\n" + header() << "ZZ 315_1234_7";
        QTest::newRow("null") << "null" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("short header") << "BZW\tA" << "A__";
    }

    void welderName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(WelderText::welderName(text), name);
    }

    // Lines order by their first field as a number: "x" lands where 0 would, between -1 and 9, and
    // the two lines numbered 9 keep their input order.
    void sortWeldLines()
    {
        QStringList lines{"10\ta", "9\tb", "100\tc", "x\td", "9\te", "-1\tf"};
        WelderText::sortWeldLines(lines);
        QCOMPARE(lines, QStringList({"-1\tf", "x\td", "9\tb", "9\te", "10\ta", "100\tc"}));
    }

    // One weld number for the merge (on text and on bytes, in either
    // encoding), the weld list and the cloud's member names: the first field
    // as the weld list shows it, read as a decimal number.
    void weldNumber_data()
    {
        QTest::addColumn<QString>("first"); // what comes before the weld's second field
        QTest::addColumn<qint64>("number");
        QTest::addColumn<bool>("usable");
        QTest::newRow("digits") << "7" << qint64(7) << true;
        QTest::newRow("padded") << "  7 " << qint64(7) << true;
        QTest::newRow("TAB before the number") << "\t7" << qint64(7) << true;
        QTest::newRow("leading zeros") << "007" << qint64(7) << true;
        QTest::newRow("plus sign") << "+7" << qint64(7) << true;
        QTest::newRow("negative") << "-7" << qint64(-7) << true;
        // Nineteen digits fit in qint64; the twenty-digit row is past its largest value, so it is
        // unusable and yields 0.
        QTest::newRow("19 digits") << "1234567890123456789" << qint64(1234567890123456789) << true;
        QTest::newRow("past the largest number") << "92233720368547758070" << qint64(0) << false;
        // A byte order mark is not skipped: with it the field is unusable, even when digits
        // follow.
        QTest::newRow("byte order mark before it") << QString(QChar(0xFEFF)) + "7" << qint64(0) << false;
        QTest::newRow("byte order mark alone") << QString(QChar(0xFEFF)) << qint64(0) << false;
        QTest::newRow("letters after it") << "7a" << qint64(0) << false;
        QTest::newRow("two numbers") << "7 8" << qint64(0) << false;
        QTest::newRow("decimal point") << "7.5" << qint64(0) << false;
    }

    // The line is first followed by weld(1) minus its leading "1". Field f2 becomes a Polish word,
    // so the Windows-1250 bytes of the line are not valid UTF-8.
    void weldNumber()
    {
        QFETCH(QString, first);
        QFETCH(qint64, number);
        QFETCH(bool, usable);
        // A Polish letter: in a Windows-1250 file the line is no UTF-8.
        const QString line = first + weld(1).mid(1).replace(QStringLiteral("\tf2\t"), QStringLiteral("\tŁódź\t"));
        // Starting isNumber at the opposite of the expected value proves weldNumber sets it in
        // every row.
        bool isNumber = !usable;
        QCOMPARE(WelderText::weldNumber(line, &isNumber), number);
        QCOMPARE(isNumber, usable);
        // The weld list shows the field the number is read from.
        const QString shown = WelderModel::weldMap(line, 0).value(QStringLiteral("nr")).toString();
        QCOMPARE(shown.toLongLong(), number);
        // Both merges order the line by that number: before weld 6 or after it.
        const QString six = weld(6).replace(QStringLiteral("\tf2\t"), QStringLiteral("\tŁódź\t"));
        // The line goes after weld 6 only when its number exceeds 6; unusable rows have number 0
        // and go first, whichever order the input had.
        const QString merged = text(header(), number > 6 ? QStringList{six, line} : QStringList{line, six});
        QCOMPARE(WelderText::merge(QString(), text(header(), {six, line})), merged);
        QCOMPARE(WelderText::merge(QString(), text(header(), {line, six})), merged);
        // Rows whose line the codec cannot encode skip the byte check.
        if (QTextCodec::codecForName("Windows-1250")->canEncode(line)) {
            const WelderBytes::Text foreign = WelderFile::machineBytes(
                    QTextCodec::codecForName("Windows-1250")->fromUnicode(text(header(), {six, line})), false);
            // machineBytes with false must keep these bytes in the foreign member; merging that
            // Text with itself must give the string merge's result.
            QVERIFY(!foreign.foreign.isEmpty());
            QCOMPARE(WelderBytes::merge(foreign, foreign).toString(), merged);
        }
    }

    // A first merge, into an empty stored text, sorts the welds by number, and its result still
    // validates.
    void mergeFirstTime()
    {
        const QString merged = WelderText::merge(QString(), text(header(), {weld(3), weld(1), weld(2)}));
        QCOMPARE(merged, text(header(), {weld(1), weld(2), weld(3)}));
        QCOMPARE(WelderText::validate(merged), QStringLiteral("Data transfer completed"));
    }

    // Welds 3 and 4 appear in both texts but once in the result.
    void mergeKeepsEveryWeldOnce()
    {
        const QString stored = WelderText::merge(QString(), text(header(), {weld(1), weld(2), weld(3), weld(4)}));
        const QString fresh = text(header(), {weld(3), weld(4), weld(5), weld(6)});
        const QString merged = WelderText::merge(stored, fresh);
        QCOMPARE(merged, text(header(), {weld(1), weld(2), weld(3), weld(4), weld(5), weld(6)}));
        // Merging the result again changes nothing.
        QCOMPARE(WelderText::merge(merged, fresh), merged);
        QCOMPARE(WelderText::merge(merged, merged), merged);
    }

    // Same weld number with different samples: both lines stay, the stored one first.
    void mergeKeepsDifferentLinesOfOneNumber()
    {
        const QString stored = WelderText::merge(QString(), text(header(), {weld(1, 47, "1\t2")}));
        const QString merged = WelderText::merge(stored, text(header(), {weld(1, 47, "3\t4")}));
        QCOMPARE(merged, text(header(), {weld(1, 47, "1\t2"), weld(1, 47, "3\t4")}));
    }

    // A weld line cut short is the beginning of the complete line of its
    // weld: whichever text holds it, the complete line stays and the cut one
    // goes, on both merges alike.
    void mergeLeavesOutCutLines_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("fresh");
        QTest::addColumn<QStringList>("merged");
        QTest::addColumn<QVector<qint64>>("cut");
        // Three cut forms of weld 2. inSamples drops the last 5 characters, ending in "1.".
        // afterTab keeps Rs plus 7 characters, ending right after "1.5\t20\t". inLastField ends in
        // "f4", cut inside "f46" with no Rs.
        const QString full = weld(2);
        const QString inSamples = full.left(full.size() - 5);
        const QString afterTab = full.left(full.indexOf(Rs) + 8);
        const QString inLastField = fields(47, "2").chopped(1);
        const QStringList complete{weld(1), full};
        QTest::newRow("new text cut in the samples") << complete << QStringList{weld(1), inSamples} << complete
                                                     << QVector<qint64>{2};
        QTest::newRow("new text cut after a TAB") << complete << QStringList{afterTab} << complete
                                                  << QVector<qint64>{2};
        QTest::newRow("new text cut in its last field") << complete << QStringList{inLastField} << complete
                                                        << QVector<qint64>{2};
        QTest::newRow("stored cut, complete line arrives")
                << QStringList{weld(1), inSamples} << QStringList{full, weld(3)} << QStringList{weld(1), full, weld(3)}
                << QVector<qint64>{2};
        // The result holds the longer cut line with a tab appended.
        QTest::newRow("two cut lines: the longer stays")
                << QStringList{weld(1), afterTab} << QStringList{inSamples} << QStringList{weld(1), inSamples + '\t'}
                << QVector<qint64>{2};
        QTest::newRow("first time, both in one text") << QStringList() << QStringList{full, weld(1), inSamples}
                                                      << complete << QVector<qint64>{2};
        // Lines that differ only in their last sample are not beginnings of each other, so both
        // stay and no weld is reported as cut.
        QTest::newRow("different lines of one weld stay")
                << QStringList{weld(2, 47, "1\t2")} << QStringList{weld(2, 47, "1\t3")}
                << QStringList{weld(2, 47, "1\t2"), weld(2, 47, "1\t3")} << QVector<qint64>();
    }

    // cut lists the weld numbers of the lines a merge left out, filled through merge's third
    // argument.
    void mergeLeavesOutCutLines()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, fresh);
        QFETCH(QStringList, merged);
        QFETCH(QVector<qint64>, cut);
        // An empty stored list gives an empty stored text; otherwise it is first put in stored
        // form by a merge.
        const QString storedText = stored.isEmpty() ? QString() : WelderText::merge(QString(), text(header(), stored));
        const QString freshText = text(header(), fresh);
        QVector<qint64> left;
        const QString result = WelderText::merge(storedText, freshText, &left);
        QCOMPARE(result, text(header(), merged));
        QCOMPARE(left, cut);
        // On the bytes, the stored text read from a Windows-1250 file: the same.
        QVector<qint64> leftBytes;
        // The byte merge gets the stored text as Windows-1250 bytes and the fresh text from the
        // string, and must match both the string result and its cut list.
        const WelderBytes::Text storedBytes = WelderFile::machineBytes(
                QTextCodec::codecForName("Windows-1250")->fromUnicode(storedText), false);
        QCOMPARE(WelderBytes::merge(storedBytes, WelderBytes::Text::fromString(freshText), &leftBytes).toString(),
                 result);
        QCOMPARE(leftBytes, cut);
    }

    // The new header replaces the stored one only when its global count is higher as a number:
    // "10" beats "9" though it sorts lower as text. A non-numeric stored count loses to "1", and a
    // non-numeric new count loses to it.
    void mergeHeaderByGlobalCount_data()
    {
        QTest::addColumn<QString>("storedCount");
        QTest::addColumn<QString>("newCount");
        QTest::addColumn<bool>("newWins");
        QTest::newRow("higher") << "5" << "6" << true;
        QTest::newRow("equal") << "5" << "5" << false;
        QTest::newRow("lower") << "5" << "4" << false;
        QTest::newRow("numeric, not text") << "9" << "10" << true;
        QTest::newRow("stored not a number") << "x" << "1" << true;
        QTest::newRow("new not a number") << "1" << "x" << false;
    }

    void mergeHeaderByGlobalCount()
    {
        QFETCH(QString, storedCount);
        QFETCH(QString, newCount);
        QFETCH(bool, newWins);
        const QString storedHeader = header("BZW", "ZZ 315", storedCount);
        const QString newHeader = header("BZW", "ZZ 315", newCount);
        const QString stored = WelderText::merge(QString(), text(storedHeader, {weld(1)}));
        const QString merged = WelderText::merge(stored, text(newHeader, {weld(2)}));
        // Section 0 of the merge result is its first line, the header.
        QCOMPARE(merged.section('\n', 0, 0), newWins ? newHeader : storedHeader);
    }

    // CR LF, a missing final line end and blank or whitespace-only lines leave the weld count
    // unchanged.
    void weldCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("welds");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("header alone") << header() << 0;
        QTest::newRow("header and line end") << header() + "\r\n" << 0;
        QTest::newRow("three welds") << text(header(), {weld(1), weld(2), weld(3)}) << 3;
        QTest::newRow("last without line end") << header() + "\n" + weld(1) + "\r\n" + weld(2) << 2;
        QTest::newRow("blank lines") << header() + "\n\n" + weld(1) + "\n \t\n" + weld(2) + "\n\n" << 2;
    }

    void weldCount()
    {
        QFETCH(QString, text);
        QFETCH(int, welds);
        QCOMPARE(WelderText::weldCount(text), welds);
    }

    // The name is matched case-sensitively against welderName of each entry's "file". Two entries
    // share "ZZ 315_1234_7", and the one listed first is returned.
    void findStored()
    {
        QVariantList list;
        list.append(QVariantMap{{"file", text(header("BZW", "A"), {})}});
        list.append(QVariantMap{{"file", text(header("BZW", "ZZ 315"), {weld(1)})}});
        list.append(QVariantMap{{"file", text(header("BZW", "ZZ 315"), {weld(2)})}});
        QCOMPARE(WelderText::findStored(list, "ZZ 315_1234_7"), text(header("BZW", "ZZ 315"), {weld(1)}));
        QCOMPARE(WelderText::findStored(list, "zz 315_1234_7"), QString());
        QCOMPARE(WelderText::findStored(QVariantList(), "A_1234_7"), QString());
    }

    // Generated texts of every type are valid, parse into one weld map per
    // line, and merge with an overlapping text into the union of both.
    void generatedTexts()
    {
        // For each type, with and without triples, two 40-weld texts are generated, the second
        // from weld 21. They overlap on welds 21 to 40 and merge into 60 welds ending at number
        // 60.
        for (const QString type : {"BZW", "ZEVe", "ZEVp", "ZEVx"}) {
            for (bool triples : {false, true}) {
                WelderTextGenerator::Options options;
                options.welderType = type;
                options.welds = 40;
                options.triples = triples;
                const QString first = WelderTextGenerator::generate(options);
                QCOMPARE(WelderText::validate(first), QStringLiteral("Data transfer completed"));
                options.firstWeldNr = 21;
                const QString second = WelderTextGenerator::generate(options);
                const QString merged = WelderText::merge(WelderText::merge(QString(), first), second);
                QCOMPARE(WelderText::validate(merged), QStringLiteral("Data transfer completed"));
                const QVariantMap welder = WelderModel::parseWelderText(merged);
                const QVariantList welds = welder.value("Welds").toList();
                QCOMPARE(welds.size(), 60);
                QCOMPARE(welds.last().toMap().value("nr").toString(), QStringLiteral("60"));
                // The first weld's measurements must number as many as the generator's samples
                // option.
                QCOMPARE(WelderModel::weldMeasurements(welder, welds.first().toMap()).size(), options.samples);
            }
        }
    }

    // Whatever arrives from a cable or a file, the text functions answer.
    void brokenInputNeverCrashes()
    {
        // The fixed seed repeats the same random characters every run, all below 0x2FF.
        QRandomGenerator random(42);
        QStringList samples;
        QString binary;
        for (int i = 0; i < 5000; ++i)
            binary.append(QChar(ushort(random.bounded(0, 0x2FF))));
        // A 10 MiB text of one character, Rs alone and repeated 1000 times, bare tabs, 1000 line
        // ends, a lone quote, a backslash and "null".
        samples << binary << QString(10 * 1024 * 1024, QChar('x')) << Rs << QString(Rs).repeated(1000)
                << "\t\t\t\t\t\t\t\t\t\t\n\t" << QString("\n").repeated(1000) << "\"" << "\\" << "null";
        // A header plus one line of n fields ending in Rs, for n from 0 to 59. This covers every
        // field count around the 23, 25 and 47 that weld lines use.
        for (int n = 0; n < 60; ++n)
            samples << text(header(), {fields(n) + Rs});
        // sample is a copy, since unescape changes it. Only validate's status is checked, for
        // being non-empty; the other calls pass by returning.
        for (QString sample : samples) {
            WelderText::unescape(sample);
            const QString status = WelderText::validate(sample);
            QVERIFY(!status.isEmpty());
            WelderText::welderName(sample);
            WelderText::merge(QString(), sample);
            WelderText::merge(sample, sample);
        }
    }
};

// The test runs without a GUI application; the moc include supplies the meta-object code for this
// class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWelderText)
#include "tst_welderText.moc"
