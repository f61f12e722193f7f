// The store's machines as they are kept in memory: the one-pass file reader,
// the Machine index over the text, the home list and the weld table made
// from a machine, and the first load off the interface thread.

#include "app/mainContent.h"
#include "cloud/cloudExchange.h"
#include "device/welderBytes.h"
#include "device/welderText.h"
#include "model/machine.h"
#include "model/machineListModel.h"
#include "model/records.h"
#include "model/weldListModel.h"
#include "model/weldTable.h"
#include "store/storeLoader.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// Checks that the store's fast paths over raw bytes give the same results as the general text
// path. It compares the one-pass reader, the byte merge and the Machine index against reading then
// unescaping, WelderText::merge and WelderModel::parseWelderText, case by case. It also checks the
// home list and weld table models, with QAbstractItemModelTester watching their signals. It checks
// MainContent's first load, which runs off the interface thread, and imports that must wait for
// it. StoreLoader is checked for listing a machine once and for stopping when destroyed.
// initTestCase runs first, so every QStandardPaths lookup in the later tests resolves to Qt's test
// locations under the Fusora/Torvalen names.
const QString Rs(QChar(WelderText::RecordSeparator));

// Deterministic welder text of one machine. The name is built from machineType "ZZ 315", machineNr
// set to the type, and configNr "7", so generated("BZW", n) is always the machine "ZZ 315_BZW_7"
// whatever n is.
QString generated(const QString &type, int welds, bool triples = false, int firstWeldNr = 1)
{
    WelderTextGenerator::Options o;
    o.welderType = type;
    o.welds = welds;
    o.samples = 6;
    o.triples = triples;
    // Because the seed depends only on the type, two texts of one type that overlap in weld
    // numbers share those weld lines byte for byte. For example, welds 1..20 and welds 16..25 have
    // welds 16..20 in common.
    o.seed = qHash(type); // one machine's welds are the same lines in every text
    o.firstWeldNr = firstWeldNr;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = type;
    o.configNr = QStringLiteral("7");
    return WelderTextGenerator::generate(o);
}

// Takes the map by value, so the caller's map stays as it was. Dropping "Welds" and "file" leaves
// the keys that Machine::pageMap is compared against.
QVariantMap withoutWelds(QVariantMap welder)
{
    welder.remove(QStringLiteral("Welds"));
    welder.remove(QStringLiteral("file"));
    return welder;
}

// QVERIFY and QCOMPARE only return from this helper. The calling test keeps running, but QtTest
// still records the failure.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The store's welder folder, emptied.
QString emptyWelderFolder()
{
    // Removes the whole base folder, not just the welder folder, so nothing left by an earlier
    // test is loaded. Callers then check that the recreated welder folder exists.
    QDir(WelderStore::baseFolder()).removeRecursively();
    const QString folder = WelderStore::welderFolder();
    QDir().mkpath(folder);
    return folder;
}

// Names in the model's current row order, so the result shows both the model's sort and its search
// filter.
QStringList rowNames(const QAbstractItemModel &model)
{
    QStringList names;
    for (int i = 0; i < model.rowCount(); ++i)
        names << model.index(i, 0).data(MachineListModel::NameRole).toString();
    return names;
}

} // namespace

class TestMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
        QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
        // Makes QStandardPaths return test locations, named from the application and organisation
        // set above, instead of the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
    }

    // The store reads its own files in one pass; whatever the bytes, the
    // text must be the one the general road (read, then unescape) gives.
    void machineTextMatchesReadThenUnescape_data()
    {
        // A header of eleven TAB-separated fields and one weld line. The literal is split after
        // \x1e because "\x1e1" would be read by C++ as a single longer hex escape, not as RS
        // followed by '1'.
        const QByteArray header = "BZW\tZZ 315\t1234\t7\tTORVALEN\t1.0\t2021-03-09\t2\t1\t0\t0";
        const QByteArray weld = "1\t2021-03-09\t07:05\t\x1e" "1\t2\t";
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("scrambled");
        // Only rows whose bytes are already valid UTF-8 with LF line ends, and need no change,
        // expect true. Examples: "LF", "Polish letters", "empty" and "blank lines" do, while "no
        // last line end" and "CR LF" do not.
        QTest::addColumn<bool>("clean"); // the bytes are the text's UTF-8 as they stand
        QTest::newRow("LF") << header + "\n" + weld + "\n" << false << true;
        QTest::newRow("CR LF") << header + "\r\n" + weld + "\r\n" << false << false;
        QTest::newRow("no last line end") << header + "\n" + weld << false << false;
        QTest::newRow("CR at the very end") << header + "\n" + weld + "\r" << false << false;
        QTest::newRow("two CRs before LF") << header + "\r\r\n" + weld + "\n" << false << false;
        QTest::newRow("lone CR inside a line") << header + "\n1\r2\t" + weld + "\n" << false << false;
        QTest::newRow("EOT line ends the file") << header + "\n" + weld + "\n\x04\ngarbage\n" << false << false;
        QTest::newRow("EOT first line is kept") << "\x04\n" + header + "\n" << false << false;
        QTest::newRow("EOT with CR") << header + "\r\n\x04\r\n" + weld + "\n" << false << false;
        QTest::newRow("degree signs") << header + "\n" + QByteArray("1\t\xc3\x82\xc2\xb0 \xc4\xbf \xcb\x99 "
                                                                    "\xc3\x82\xc3\x82\xc2\xb0\t\x1e\n") << false << false;
        // Unlike the "degree signs" row, the two sequences here sit on different lines, and this
        // row is expected clean.
        QTest::newRow("A circumflex at a line end") << header + "\n1\t\xc3\x82\n\xc2\xb0\x1e\n" << false << true;
        QTest::newRow("Windows-1250") << header + "\n1\t\xb3\xf3" "d\xbc\t\x1e\n" << false << false;
        QTest::newRow("Windows-1250 degree signs") << header + "\n1\t5\xb0 \xc2\xb0 \xff\xb3\t\x1e\n" << false << false;
        QTest::newRow("Windows-1250 blanks around a line") << header + "\n\xa0\xb3\xa0\n\xa0 \n" << false << false;
        QTest::newRow("one stray byte in UTF-8") << header + "\n1\t\xc5\x9awi\xc4\x99to\t\x1e\n2\t\xb3\t\x1e\n"
                                                            "3\t\xc5\x81\xc3\xb3" "d\xc5\xba\t\x1e\n" << false << false;
        QTest::newRow("stray byte in the header") << "BZW\tZZ \xb3\t1\t7\tT\t1\t2021\t2\t1\t0\t0\n" + weld + "\n"
                                                  << false << false;
        QTest::newRow("Polish letters") << header + "\n1\t\xc5\x81\xc3\xb3" "d\xc5\xba\t\x1e\n" << false << true;
        QTest::newRow("NUL in a value") << header + "\n1\ta" + QByteArray(1, '\0') + "b\t\x1e\n" << false << true;
        QTest::newRow("replacement character") << header + "\n1\t\xef\xbf\xbd\t\x1e\n" << false << true;
        QTest::newRow("noncharacter") << header + "\n1\t\xef\xbf\xbf\t\x1e\n" << false << true;
        QTest::newRow("cut sequence at the end") << header + "\n1\t\xc5" << false << false;
        QTest::newRow("cut sequence before LF") << header + "\n1\t\xe2\x82\n2\t\xac\t\x1e\n" << false << false;
        QTest::newRow("encoded surrogate") << header + "\n1\t\xed\xa0\x80\t\x1e\n" << false << false;
        QTest::newRow("overlong slash") << header + "\n1\t\xc0\xaf\t\x1e\n" << false << false;
        QTest::newRow("past U+10FFFF") << header + "\n1\t\xf4\x90\x80\x80\t\x1e\n" << false << false;
        QTest::newRow("four bytes") << header + "\n1\t\xf0\x9f\x94\xa5\t\x1e\n" << false << true;
        QTest::newRow("byte order mark") << "\xef\xbb\xbf" + header + "\n" << false << false;
        QTest::newRow("byte order mark, Windows-1250") << "\xef\xbb\xbf" + header + "\n1\t\xb3\t\x1e\n" << false << false;
        QTest::newRow("two byte order marks") << "\xef\xbb\xbf\xef\xbb\xbf" + header + "\n" << false << false;
        // The whole text is quoted, with backslash escapes for CR, LF, TAB and RS. The general
        // road turns these into characters through unescape, and the one-pass reader must reach
        // the same text.
        QTest::newRow("escapes") << "\"" + header + "\\r\\n1\\t2\\u001E3\\t\"" << false << false;
        QTest::newRow("backslash in a value") << header + "\n1\ta\\b\t\x1e\n" << false << false;
        QTest::newRow("quotes around plain text") << "\"" + header + "\"" << false << false;
        QTest::newRow("only a quote") << QByteArray("\"") << false << false;
        QTest::newRow("empty") << QByteArray() << false << true;
        QTest::newRow("blank lines") << "\n\n" + header + "\n\n" + weld + "\n\n" << false << true;
        // Scrambled rows use CRLF text and end up in a .fsd file, because the path's suffix below
        // follows the scrambled column.
        const QString scrambled = WelderFile::scrambledContent(
                QString::fromUtf8(header + "\r\n" + weld + "\r\n"));
        QTest::newRow("scrambled") << scrambled.toUtf8() << true << false;
        QTest::newRow("scrambled with EOT") << scrambled.toUtf8() + "\r\n\x04\r\n" << true << false;
    }

    void machineTextMatchesReadThenUnescape()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, scrambled);
        QFETCH(bool, clean);
        QTemporaryDir dir;
        const QString path = dir.filePath(scrambled ? QStringLiteral("m.fsd") : QStringLiteral("m.txt"));
        writeFile(path, bytes);
        // The reference text: the general file reader followed by unescape.
        QString expected = WelderFile::readWelderFile(path);
        WelderText::unescape(expected);
        bool same = false;
        // The same text must come both from the bytes in memory and from the file. On both paths
        // the out flag must agree with the clean column.
        QCOMPARE(WelderFile::machineText(bytes, scrambled, &same), expected);
        QCOMPARE(same, clean);
        WelderBytes::Text read;
        QVERIFY(WelderFile::readMachineBytes(path, read, &same));
        QCOMPARE(read.toString(), expected);
        QCOMPARE(same, clean);
        // Only for clean input must the kept bytes be exactly the bytes read.
        if (clean)
            QCOMPARE(read.bytes, bytes);
        // Checked on the bytes as the text is checked; a machine of them
        // agrees with the welder map.
        const QString status = WelderText::validate(expected);
        QCOMPARE(WelderBytes::validate(read), status);
        QCOMPARE(WelderBytes::headerLine(read), expected.trimmed().section(u'\n', 0, 0));
        // Only a valid text is indexed. {0, 1, 2}.mid(0, weldCount) clips the request to the welds
        // that exist: one weld asks for {0}, none asks for {}. The result is set against at most
        // three welds of the welder map.
        if (WelderText::isSuccess(status)) {
            const Machine machine(read);
            const QVariantMap welder = WelderModel::parseWelderText(expected);
            QCOMPARE(machine.weldMaps(QVector<int>{0, 1, 2}.mid(0, machine.weldCount())),
                     welder.value("Welds").toList().mid(0, 3));
            QCOMPARE(machine.pageMap(), withoutWelds(welder));
        }
    }

    // Everything a Machine gives is what the welder map of its text holds.
    void machineAgreesWithWelderMap_data()
    {
        QTest::addColumn<QString>("text");
        // Each of the four welder types appears once with pairs (40 welds) and once with triples
        // (25 welds).
        for (const QString type : {"BZW", "ZEVe", "ZEVp", "ZEVx"}) {
            QTest::newRow(qPrintable(type + " pairs")) << generated(type, 40);
            QTest::newRow(qPrintable(type + " triples")) << generated(type, 25, true);
        }
        QTest::newRow("header only") << generated("BZW", 0);
        // Doubling every LF puts a blank line after each line. The appended line has no RS, so its
        // weld has no second section.
        QString odd = generated("ZEVe", 3);
        odd.replace(u'\n', QStringLiteral("\n\n"));                 // blank lines between welds
        odd += QStringLiteral("7\t2021-01-01\t08:00 no second section\n");
        QTest::newRow("blank lines and a line without RS") << odd;
        QString unknown = generated("BZW", 3);
        // The header begins with the welder type, so these three characters replace "BZW" with a
        // type the code does not know.
        unknown.replace(0, 3, QStringLiteral("XYZ"));
        QTest::newRow("unknown type") << unknown;
        QString letters = generated("ZEVe", 4);
        letters.replace(QStringLiteral("\t"), QStringLiteral("\tŁódź °C ✓\u00A0"));
        QTest::newRow("letters of several bytes") << letters;
        // A blank line and a no-break-space line come before the header, and the final LF is
        // removed.
        QTest::newRow("blanks before the header, no last line end")
            << QStringLiteral("\n \u00A0\n") + generated("ZEVp", 4).chopped(1);
        // Every '7' becomes NUL, including the configuration number "7" in the header.
        QTest::newRow("NUL characters") << generated("ZEVx", 3).replace(u'7', QChar(0));
        QTest::newRow("values that begin with U+FEFF")
            << generated("BZW", 3).replace(QStringLiteral("\n"), QStringLiteral("\n\uFEFF"))
                                  .replace(QStringLiteral("\t"), QStringLiteral("\t\uFEFF\uFEFF"));
        QString dates = generated("BZW", 5);
        // Every field starting with "2021-" loses its year, so no weld date can be read.
        dates.replace(QStringLiteral("\t2021-"), QStringLiteral("\tsoon-"));
        QTest::newRow("no readable dates") << dates;
    }

    void machineAgreesWithWelderMap()
    {
        QFETCH(QString, text);
        const Machine machine(text);
        const QVariantMap welder = WelderModel::parseWelderText(text);
        const QVariantList welds = welder.value(QStringLiteral("Welds")).toList();

        // Each accessor is checked against the welder map built from the same text.
        QCOMPARE(machine.welderMap(), welder);
        QCOMPARE(machine.name(), WelderModel::welderMapName(welder));
        QCOMPARE(machine.welderType(), welder.value("welderType").toString());
        QCOMPARE(machine.weldCount(), welds.size());
        QCOMPARE(machine.pageMap(), withoutWelds(welder));
        QVariantMap header = withoutWelds(welder);
        header.remove(QStringLiteral("filtrationLists"));
        QCOMPARE(machine.headerMap(), header);
        QVector<int> all;
        for (int i = 0; i < welds.size(); ++i) {
            QCOMPARE(machine.weldMap(i), welds.at(i).toMap());
            all << i;
        }
        QCOMPARE(machine.weldMaps(all), welds);
        // An index one past the last weld gives an empty map.
        QVERIFY(machine.weldMap(welds.size()).isEmpty());

        const QJsonObject summary = WeldTable::machineSummary(welder);
        QCOMPARE(WeldTable::machineSummary(machine), summary);
        QCOMPARE(machine.errorCount(), summary.value("errors").toInt());
        const QString last = summary.value("lastWeld").toString();
        // The summary's lastWeld puts 'T' between date and time, while lastWeldText uses a blank.
        // An empty summary value must give a null string.
        QCOMPARE(machine.lastWeldText(), last.isEmpty() ? QString() : QString(last).replace(u'T', u' '));
    }

    // The store merges on the bytes of both texts: the result is the merge
    // of the texts, and every line keeps the bytes it came with.
    void byteMergeIsTheMerge_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("fresh");
        // Stored welds 1..20 and fresh welds 16..25 share welds 16..20, which are identical lines
        // (see generated). The merge therefore adds welds 21..25.
        const QByteArray stored = generated("BZW", 20).toUtf8();
        const QByteArray later = generated("BZW", 10, false, 16).toUtf8();
        QTest::newRow("half shared") << stored << later;
        QTest::newRow("the same text") << stored << stored;
        QTest::newRow("nothing stored") << QByteArray() << later;
        QTest::newRow("header alone into welds") << stored << generated("BZW", 0).toUtf8();
        QTest::newRow("header alone into nothing") << QByteArray() << generated("BZW", 0).toUtf8();
        QByteArray higher = later;
        // replace changes every "\t25\t" field, so the fresh header differs from the stored one.
        higher.replace("\t25\t", "\t925\t");
        QTest::newRow("the newer header wins") << stored << higher;
        QByteArray blanks = later;
        // A leading line of blanks, then chop(2) removes the final TAB and LF. A trailing
        // multi-byte blank and an LF are added after that.
        blanks.prepend(" \xc2\xa0\n");
        blanks.chop(2); // no closing TAB and LF
        blanks += "\xe2\x80\x83\n";
        QTest::newRow("blanks around, no closing TAB") << "\n" + stored + " " << blanks;
        // Lines in Windows-1250: the same weld in either code page is one
        // weld; a last line of Windows-1250 gets its TAB back.
        QTextCodec *windows1250 = QTextCodec::codecForName("Windows-1250");
        const QByteArray foreign = windows1250->fromUnicode(QString::fromUtf8(later));
        // The row means something only if the Windows-1250 bytes differ from the UTF-8 bytes.
        QVERIFY(foreign != later);
        QTest::newRow("Windows-1250 into UTF-8") << stored << foreign;
        QTest::newRow("UTF-8 into Windows-1250, no closing TAB")
            << windows1250->fromUnicode(QString::fromUtf8(stored)).chopped(2) << later;
    }

    void byteMergeIsTheMerge()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, fresh);
        // Both inputs are read as plain, not scrambled, files.
        const WelderBytes::Text storedText = WelderFile::machineBytes(stored, false);
        const WelderBytes::Text freshText = WelderFile::machineBytes(fresh, false);
        WelderBytes::Text merged = WelderBytes::merge(storedText, freshText);
        QCOMPARE(merged.toString(), WelderText::merge(storedText.toString(), freshText.toString()));
        // After the header tabs are removed, the byte text must equal the cloud's plain-header
        // form of the text merge.
        WelderBytes::removeHeaderTabs(merged);
        QCOMPARE(merged.toString(),
                 CloudExchange::withPlainHeader(WelderText::merge(storedText.toString(), freshText.toString())));
        // Every stored line is written back with its own bytes; what is new
        // comes in UTF-8.
        QList<QByteArray> storedLines = storedText.bytes.trimmed().split('\n');
        for (QByteArray &line : storedLines) {
            if (!line.endsWith('\t'))
                line += '\t';
        }
        const QString freshLines = freshText.toString();
        // The header line is skipped. Every other merged line must be empty, exactly a stored
        // line, or valid UTF-8 whose text without its closing TAB appears in the fresh text.
        for (const QByteArray &line : merged.bytes.split('\n').mid(1)) {
            const QByteArray bare = line.endsWith('\t') ? line.chopped(1) : line;
            QVERIFY(line.isEmpty() || storedLines.contains(line)
                    || (WelderBytes::isValidUtf8(line.constData(), line.size())
                        && freshLines.contains(QString::fromUtf8(bare))));
        }
        // And is read back as the same text.
        QCOMPARE(WelderFile::machineText(merged.bytes, false), merged.toString());
    }

    // The weld table of a stored machine shows, filters and hands on the
    // same welds as the table made from its welder map.
    void weldTableOfMachineMatchesMapTable()
    {
        const QString text = generated("ZEVp", 60);
        const auto machine = MachinePtr::create(text);
        WeldListModel fromMachine(machine);
        WeldListModel fromMap(WelderModel::parseWelderText(text));
        // The tester checks the model's signals and indexes for consistency while the filter is
        // applied below.
        QAbstractItemModelTester tester(&fromMachine);

        // Compares every role from WeldNrRole to WeldRole row by row, plus weldAt and shownWelds.
        // It runs once before the filter and once after it.
        const auto compareRows = [&] {
            QCOMPARE(fromMachine.rowCount(), fromMap.rowCount());
            for (int row = 0; row < fromMap.rowCount(); ++row) {
                for (int role = WeldListModel::WeldNrRole; role <= WeldListModel::WeldRole; ++role)
                    QCOMPARE(fromMachine.index(row).data(role), fromMap.index(row).data(role));
                QCOMPARE(fromMachine.weldAt(row), fromMap.weldAt(row));
            }
            QCOMPARE(fromMachine.shownWelds(), fromMap.shownWelds());
        };
        compareRows();
        QCOMPARE(fromMachine.minDateText(), fromMap.minDateText());
        QCOMPARE(fromMachine.maxDateText(), fromMap.maxDateText());
        QCOMPARE(fromMachine.maxNr(), fromMap.maxNr());

        WeldFilter::Criteria criteria;
        criteria.hasNrFrom = criteria.hasNrTo = true;
        criteria.nrFrom = 10;
        criteria.nrTo = 20;
        criteria.welderType = QStringLiteral("ZEVp");
        criteria.result = WeldFilter::Result::Correct;
        fromMachine.applyFilter(criteria);
        fromMap.applyFilter(criteria);
        // Numbers 10..20 allow at most 11 rows. Requiring at least one row keeps the comparison
        // after filtering from passing on two empty tables.
        QVERIFY(fromMap.rowCount() > 0 && fromMap.rowCount() <= 11);
        compareRows();
    }

    void machineListSortsSearchesAndKeepsStoreOrder()
    {
        MachineListModel list;
        QAbstractItemModelTester tester(&list);
        // Rewrites the header's machine type and number, so the name becomes type_nr_7, for
        // example "AB 160_3_7".
        const auto machine = [](const QString &type, const QString &nr) {
            QString text = generated("BZW", 2);
            text.replace(QStringLiteral("\tZZ 315\tBZW\t"), u'\t' + type + u'\t' + nr + u'\t');
            return MachinePtr::create(text);
        };
        list.add(machine("ZZ 315", "10"), false);
        list.add(machine("zz 315", "9"), false);
        list.add(machine("AB 160", "3"), false);
        list.add(machine("ZZ 315", "2"), false);
        // Shown order ignores case and compares numbers by value: 2, 9 and 10 keep that order
        // across "ZZ" and "zz". machines() keeps the order in which machines were added, so the
        // first added comes first.
        QCOMPARE(rowNames(list), QStringList({"AB 160_3_7", "ZZ 315_2_7", "zz 315_9_7", "ZZ 315_10_7"}));
        QCOMPARE(list.machines().first()->name(), QStringLiteral("ZZ 315_10_7"));

        // A machine saved again leaves its place in the store's order for the
        // end; the shown order stays by name.
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        // Adding again with true keeps four machines. The store order moves the machine to the
        // end, with one rowsRemoved emitted along the way, and the shown order is unchanged.
        list.add(machine("ZZ 315", "10"), true);
        QCOMPARE(list.totalCount(), 4);
        QCOMPARE(list.machines().last()->name(), QStringLiteral("ZZ 315_10_7"));
        QCOMPARE(rowNames(list), QStringList({"AB 160_3_7", "ZZ 315_2_7", "zz 315_9_7", "ZZ 315_10_7"}));
        QCOMPARE(removed.count(), 1);

        // The search ignores case: "zz 315_" matches both "ZZ 315" and "zz 315" but not "AB 160".
        list.setSearch(QStringLiteral("zz 315_"));
        QCOMPARE(rowNames(list), QStringList({"ZZ 315_2_7", "zz 315_9_7", "ZZ 315_10_7"}));
        // Machines added while a search is active obey it: "XY 1_5_7" is not shown, and "ZZ
        // 315_5_7" is placed in name order.
        list.add(machine("ZZ 315", "5"), false);
        list.add(machine("XY 1", "5"), false);
        QCOMPARE(rowNames(list), QStringList({"ZZ 315_2_7", "ZZ 315_5_7", "zz 315_9_7", "ZZ 315_10_7"}));
        QVERIFY(list.remove(QStringLiteral("zz 315_9_7")));
        // Removing a machine that is already gone returns false.
        QVERIFY(!list.remove(QStringLiteral("zz 315_9_7")));
        // rowOf counts rows in the filtered view: ZZ 315_2, ZZ 315_5, ZZ 315_10, so the last is at
        // row 2.
        QCOMPARE(list.rowOf(QStringLiteral("ZZ 315_10_7")), 2);
        list.setSearch(QString());
        // With no search, 4 - 1 + 2 = 5 rows.
        QCOMPARE(list.rowCount(), 5);

        const QModelIndex first = list.index(0);
        QCOMPARE(first.data(MachineListModel::WelderTypeRole).toString(), QStringLiteral("BZW"));
        QCOMPARE(first.data(MachineListModel::WeldCountRole).toInt(), 2);
        QVERIFY(!first.data(MachineListModel::LastWeldRole).toString().isEmpty());
    }

    // The first load runs off the interface thread; the list it gives is the
    // one the folder gives file by file, in the folder's order.
    void backgroundLoadListsEveryValidFile()
    {
        const QString folder = emptyWelderFolder();
        QVERIFY(QDir(folder).exists());
        QStringList texts;
        for (const QString type : {"BZW", "ZEVe", "ZEVp", "ZEVx"}) {
            texts << generated(type, 30, type == QLatin1String("ZEVx"));
            QVERIFY(WelderFile::writeTextFile(folder + u'/' + WelderText::welderName(texts.last()),
                                              texts.last(), WelderFile::plainExtension()));
        }
        // A fifth file that fails validation. It is counted among the store's files but never
        // listed.
        writeFile(folder + QStringLiteral("/broken.txt"), "not a welder\n");

        MainContent content;
        QSignalSpy progress(&content, &MainContent::loadProgressChanged);
        QSignalSpy files(&content, &MainContent::filesChanged);
        content.loadFiles();
        QVERIFY(content.getIsInitialLoadingFiles());
        // filesChanged is expected exactly once, so the second call must not start a second load.
        content.loadFiles(); // a second call while the load runs changes nothing
        QTRY_VERIFY_WITH_TIMEOUT(!content.getIsInitialLoadingFiles(), 60000);
        QCOMPARE(files.count(), 1);
        // Counts include the broken file (5), while the list holds only the 4 valid machines.
        QCOMPARE(content.getLoadedFileCount(), 5);
        QCOMPARE(content.getStoreFileCount(), 5);
        QVERIFY(progress.count() >= 1);

        QVariantList expected;
        // The expected list reads the folder file by file, in WelderStore::listFiles order, and
        // keeps only the texts that validate.
        for (const QFileInfo &file : WelderStore::listFiles(folder)) {
            QString text = WelderFile::readWelderFile(file.filePath());
            WelderText::unescape(text);
            if (WelderText::isSuccess(WelderText::validate(text)))
                expected << WelderModel::parseWelderText(text);
        }
        QCOMPARE(expected.size(), 4);
        QCOMPARE(content.getWelderList(), expected);
        QCOMPARE(qobject_cast<MachineListModel *>(content.getMachineList())->rowCount(), 4);
    }

    // An import right after the start waits for the load: the welds already
    // stored are merged, not overwritten by the file's welds alone.
    void importDuringLoadKeepsStoredWelds()
    {
        const QString folder = emptyWelderFolder();
        QVERIFY(QDir(folder).exists());
        // Enough machines that the load is still running when the import
        // starts (the outcome must be the same if it is not).
        for (int i = 0; i < 12; ++i) {
            WelderTextGenerator::Options o;
            o.welds = 300;
            o.samples = 100;
            o.seed = quint32(50 + i);
            o.machineType = QStringLiteral("FILL");
            o.machineNr = QString::number(i);
            const QString text = WelderTextGenerator::generate(o);
            QVERIFY(WelderFile::writeTextFile(folder + u'/' + WelderText::welderName(text), text,
                                              WelderFile::plainExtension()));
        }
        const QString stored = generated("BZW", 20);
        const QString name = WelderText::welderName(stored);
        QVERIFY(WelderFile::writeTextFile(folder + u'/' + name, stored, WelderFile::plainExtension()));
        QTemporaryDir dir;
        const QString import = dir.filePath(QStringLiteral("later.txt"));
        writeFile(import, generated("BZW", 10, false, 16).toUtf8()); // welds 16..25, 5 of them new

        MainContent content;
        content.loadFiles();
        // The import is started right after loadFiles. Once it returns, the load must be over and
        // the stored welds merged in.
        content.saveWeldersFromFiles({QUrl::fromLocalFile(import)});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
        QVERIFY(!content.getIsInitialLoadingFiles());

        const QString merged = WelderFile::readMachineText(folder + u'/' + name + WelderFile::plainExtension());
        // One header line plus welds 1..25: 20 stored and 5 new.
        QCOMPARE(merged.count(u'\n'), 1 + 25);
        QCOMPARE(content.findStoredWelderText(name), merged);
        int listed = 0;
        for (const QVariant &welder : content.getWelderList())
            listed += WelderModel::welderMapName(welder.toMap()) == name;
        QCOMPARE(listed, 1);
        // 12 FILL machines plus the merged one, which is listed exactly once.
        QCOMPARE(content.getWelderList().size(), 13);
    }

    // A UTF-8 file with one line typed on an old machine (Windows-1250): the
    // other lines read as UTF-8, and an import writes every line that did
    // not change with the bytes it had.
    void strayByteLineIsKeptAsItCame()
    {
        const QString folder = emptyWelderFolder();
        QVERIFY(QDir(folder).exists());
        const QString text = generated("ZEVe", 6);
        const QString name = WelderText::welderName(text);
        QList<QByteArray> lines = text.toUtf8().split('\n');
        const QByteArray stray = QTextCodec::codecForName("Windows-1250")->fromUnicode(QString::fromUtf8(lines.at(3)));
        QVERIFY(stray != lines.at(3));
        lines[3] = stray;
        const QByteArray file = lines.join('\n');
        const QString path = folder + u'/' + name + WelderFile::plainExtension();
        writeFile(path, file);

        MainContent content;
        content.loadFiles();
        content.waitForLoad();
        auto *list = qobject_cast<MachineListModel *>(content.getMachineList());
        const MachinePtr loaded = list->find(name);
        QVERIFY(loaded);
        // The loaded text equals the original UTF-8 text, so the stray line is read back with the
        // same characters.
        QCOMPARE(loaded->text(), text);
        QCOMPARE(loaded->welderMap(), WelderModel::parseWelderText(text));

        QTemporaryDir dir;
        const QString import = dir.filePath(QStringLiteral("more.txt"));
        // Welds 6..8 against stored welds 1..6: weld 6 is shared, so 2 are new and the machine
        // ends with 8.
        const QString more = generated("ZEVe", 3, false, 6); // weld 6 is stored already
        writeFile(import, more.toUtf8());
        content.saveWeldersFromFiles({QUrl::fromLocalFile(import)});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray written = saved.readAll();
        const QList<QByteArray> writtenLines = written.split('\n');
        // Every line after the header, the stray Windows-1250 line included, must be written back
        // with exactly its original bytes.
        for (const QByteArray &line : lines.mid(1))
            QVERIFY(writtenLines.contains(line));
        QCOMPARE(WelderFile::machineText(written, false), WelderText::merge(text, more));
        QCOMPARE(list->find(name)->weldCount(), 8);
        QCOMPARE(list->find(name)->text(), WelderText::merge(text, more));
    }

    // Half a character in a downloaded weld reads alike on every path: the
    // welder map, the stored machine and the file saved.
    void loneSurrogateReadsAlikeEverywhere()
    {
        // The first weld line. Replacing "ZZ" and inserting the character before each TAB puts a
        // lone low surrogate (0xDF9A lies in DC00–DFFF) into several fields.
        QString weld = generated("BZW", 1).section(u'\n', 1, 1);
        weld.replace(QStringLiteral("ZZ"), QString(QChar(0xDF9A)));
        weld.replace(u'\t', QString(QChar(0xDF9A)) + u'\t');
        const QJsonObject node{{QStringLiteral("Header"), generated("BZW", 0)},
                               {QStringLiteral("Weld nr 1"), weld + u'\n'}};
        // After the text comes back from the cloud's JSON form, it must still validate and hold
        // U+FFFD where the half character was.
        const QString text = CloudExchange::downloadedText(QJsonDocument(node).toJson());
        QVERIFY(WelderText::isSuccess(WelderText::validate(text)));
        QVERIFY(text.contains(QChar(QChar::ReplacementCharacter)));
        const Machine machine(text);
        const QVariantMap welder = WelderModel::parseWelderText(text);
        QCOMPARE(machine.weldCount(), 1);
        QCOMPARE(machine.weldMap(0), welder.value("Welds").toList().first().toMap());
        // The machine's own bytes must read back as the same text, so all three paths agree on the
        // replacement.
        QCOMPARE(WelderFile::machineText(machine.bytes().bytes, false), text);
    }

    // A save reads the old file back only when it changed since the store
    // read or wrote it; a file spoiled in between is still kept aside.
    void fileSpoiledSinceLoadIsKeptAside()
    {
        const QString folder = emptyWelderFolder();
        QVERIFY(QDir(folder).exists());
        const QString stored = generated("ZEVe", 8);
        const QString name = WelderText::welderName(stored);
        const QString path = folder + u'/' + name + WelderFile::plainExtension();
        QVERIFY(WelderFile::writeTextFile(folder + u'/' + name, stored, WelderFile::plainExtension()));
        MainContent content;
        content.loadFiles();
        content.waitForLoad();
        // The file changes behind the store's back after the load has read it.
        writeFile(path, "spoiled by another program\n");

        QTemporaryDir dir;
        const QString import = dir.filePath(QStringLiteral("more.txt"));
        writeFile(import, generated("ZEVe", 4, false, 7).toUtf8());
        content.saveWeldersFromFiles({QUrl::fromLocalFile(import)});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
        // The spoiled file is moved aside under the machine's file name with an ".unreadable-"
        // suffix, and its content is untouched.
        const QStringList kept = QDir(folder).entryList({name + ".txt.unreadable-*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(WelderFile::readMachineText(folder + u'/' + kept.first()), QStringLiteral("spoiled by another program\n"));
        // The 8 welds held in memory plus welds 7..10 give 10 welds: 2 of the import are new.
        QCOMPARE(WelderFile::readMachineText(path).count(u'\n'), 1 + 10);

        // Written by the store itself: the next save takes it as it stands.
        writeFile(import, generated("ZEVe", 2, false, 11).toUtf8());
        content.saveWeldersFromFiles({QUrl::fromLocalFile(import)});
        QCOMPARE(QDir(folder).entryList({name + ".txt.unreadable-*"}, QDir::Files).size(), 1);
        QCOMPARE(WelderFile::readMachineText(path).count(u'\n'), 1 + 12);
    }

    // One machine in several files is listed once: from the file named
    // after it, whatever the folder's order, else from the first; the
    // others are named as duplicates.
    void loaderListsAMachineOnce()
    {
        QTemporaryDir dir;
        const QString text = generated("BZW", 3);
        // generated with "BZW" always names the machine "ZZ 315_BZW_7". Three files hold the
        // 3-weld text, and the file named after the machine holds 5 welds.
        const QString name = QStringLiteral("ZZ 315_BZW_7");
        const QStringList others = {"ZZ 315_BZW_7.txt.txt", "a copy.txt", "z copy.txt"};
        for (const QString &file : others)
            writeFile(dir.filePath(file), text.toUtf8());
        writeFile(dir.filePath(name + ".txt"), generated("BZW", 5).toUtf8());
        writeFile(dir.filePath("other.txt"), generated("ZEVe", 2).toUtf8());
        StoreLoader loader;
        QStringList listed;
        connect(&loader, &StoreLoader::machineLoaded, this, [&](const MachinePtr &machine) {
            listed << QFileInfo(machine->source().path).fileName();
        });
        // The second argument matches the later comment's "three at a time" for 3: how many files
        // are read at a time.
        loader.start(dir.path(), 2);
        loader.wait();
        listed.sort();
        QCOMPARE(listed, (QStringList{name + ".txt", "other.txt"}));
        QStringList duplicates;
        // Each duplicate names the machine and points to the file named after it as the one
        // listed.
        for (const StoreLoader::Duplicate &duplicate : loader.duplicates()) {
            QCOMPARE(duplicate.machine, name);
            QCOMPARE(QFileInfo(duplicate.listedFrom).fileName(), name + ".txt");
            duplicates << QFileInfo(duplicate.path).fileName();
        }
        duplicates.sort();
        QCOMPARE(duplicates, others);

        // Without a file named after it: listed once, from one of them.
        QVERIFY(QFile::remove(dir.filePath(name + ".txt")));
        listed.clear();
        loader.start(dir.path());
        loader.wait();
        QCOMPARE(listed.size(), 2);
        QCOMPARE(loader.duplicates().size(), 2);
    }

    // A loader destroyed in the middle of a load stops without handing over
    // anything further.
    void loaderStopsWhenDestroyed()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 4; ++i) {
            // Four machines (one machine in several files is listed once).
            const QString text = generated("BZW", 200 + i).replace("ZZ 315\tBZW\t", QStringLiteral("ZZ 315\tM%1\t").arg(i));
            writeFile(dir.filePath(QStringLiteral("m%1.txt").arg(i)), text.toUtf8());
        }
        int handed = 0;
        {
            // The loader leaves its scope right after start. processEvents then delivers any
            // queued hand-over, and none must arrive.
            StoreLoader loader;
            connect(&loader, &StoreLoader::machineLoaded, this, [&] { ++handed; });
            loader.start(dir.path());
        }
        QCoreApplication::processEvents();
        QCOMPARE(handed, 0);

        // Read three at a time, handed over in the folder's order.
        StoreLoader loader;
        QSignalSpy finished(&loader, &StoreLoader::finished);
        QStringList order;
        connect(&loader, &StoreLoader::machineLoaded, this, [&](const MachinePtr &machine) {
            ++handed;
            // weldCount minus 200 gives each machine's index, for example 202 gives "2".
            order << QString::number(machine->weldCount() - 200);
        });
        loader.start(dir.path(), 3);
        loader.wait();
        QCOMPARE(handed, 4);
        QStringList expected;
        for (const QFileInfo &file : WelderStore::listFiles(dir.path()))
            expected << file.completeBaseName().mid(1);
        QCOMPARE(order, expected);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!loader.isRunning());
        // After wait, pending events must add neither machines nor a second finished signal.
        QCoreApplication::processEvents(); // queued hand-overs find nothing left
        QCOMPARE(handed, 4);
        QCOMPARE(finished.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMachine)
#include "tst_machine.moc"
