// fusora-cli's construction sites through the built program: `sites` as
// JSON against the site index of the same store, as a table and as CSV,
// `welds --site` across machines with the usual filters, `report --site`,
// and their errors with exit status and message.

#include "model/machineListModel.h"
#include "model/siteIndex.h"
#include "model/weldTable.h"
#include "sitesFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace SitesFixture;

namespace {

// The same built binary as in the other command-line tests.
const QString CliPath = QStringLiteral(FUSORA_BINARY_DIR "/cli/fusora-cli");
// A site name a spreadsheet would evaluate, since it begins with "="; its quote marks also force
// quoting in CSV.
const QString Formula = QStringLiteral("=HYPERLINK(\"http://x\")");

// Keeps out for text searches, and bytes raw so the start of the CSV can be compared byte for
// byte.
struct Result {
    int code = -1;
    QString out;
    QString err;
    QByteArray bytes; // of standard output
};

// Works like runCli in the check tests: it blocks up to two minutes, kills a hung run, and leaves
// code -1 on timeout or crash.
Result runCli(QStringList arguments)
{
    QProcess process;
    process.start(CliPath, arguments);
    Result result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.bytes = process.readAllStandardOutput();
    result.out = QString::fromUtf8(result.bytes);
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Entries that are not strings turn into empty strings, so a wrong type still shows as a mismatch
// in QCOMPARE.
QStringList toList(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &entry : value.toArray())
        list.append(entry.toString());
    return list;
}

} // namespace

class TestCliSites : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    // Holds the fixture machines after the change made in initTestCase, so expected counts come
    // from exactly the text written to the store.
    QVector<MachineText> machines;

    QStringList withStore(QStringList arguments) const
    {
        return arguments << QStringLiteral("--store") << store.path() << QStringLiteral("--lang")
                         << QStringLiteral("en");
    }

    // Both weldsOfASite and siteReport take the site that largestSite picks from the fixture's
    // count, so they work on the same site.
    QString largest() const { return largestSite(count(machines)); }

private slots:
    void initTestCase()
    {
        machines = SitesFixture::machines();
        // A site name a spreadsheet would run as a formula.
        machines[3].text = withSites(machines.at(3).text, {{1, Formula}, {2, Formula}});
        // Each machine goes to <name>.txt in the temporary store; the file closes when it leaves
        // scope at the end of each pass.
        for (const MachineText &machine : qAsConst(machines)) {
            QFile file(store.filePath(machine.name + QStringLiteral(".txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(machine.text.toUtf8());
        }
    }

    // The JSON holds what the index of the same files holds, in its order.
    void sitesJsonMatchesTheIndex()
    {
        // Builds the site index in-process from the same texts, so the expected values come from
        // the model code rather than from numbers written into the test.
        MachineListModel list;
        for (const MachineText &machine : qAsConst(machines))
            list.add(MachinePtr::create(machine.text), false);
        SiteIndex index(&list);
        const QVector<SiteSummary> &sites = index.sites(SiteIndex::WithPositions);

        const Result result = runCli(withStore({"sites", "--json"}));
        QCOMPARE(result.code, 0);
        // Sites are compared by position, so the command must list them in the index's order too.
        const QJsonArray array = QJsonDocument::fromJson(result.out.toUtf8()).array();
        QCOMPARE(array.size(), sites.size());
        for (int i = 0; i < sites.size(); ++i) {
            const QJsonObject o = array.at(i).toObject();
            const SiteSummary &s = sites.at(i);
            QCOMPARE(o.value("name").toString(), s.name);
            QCOMPARE(o.value("welds").toInt(), s.welds);
            QCOMPARE(o.value("errors").toInt(), s.errors);
            QCOMPARE(o.value("positioned").toInt(), s.positioned);
            QCOMPARE(toList(o.value("machines")), s.machines);
            QCOMPARE(toList(o.value("operators")), s.operators);
            // The index's text keeps a blank between date and time, where the JSON writes the ISO
            // 8601 "T". replace works on a copy because s is const.
            QCOMPARE(o.value("firstWeld").toString(), QString(s.firstWeldText).replace(' ', 'T'));
            QCOMPARE(o.value("lastWeld").toString(), QString(s.lastWeldText).replace(' ', 'T'));
        }
    }

    void sitesTableAndCsv()
    {
        const Count plain = count(machines);
        const Result table = runCli(withStore({"sites"}));
        QCOMPARE(table.code, 0);
        const QStringList lines = table.out.split('\n', Qt::SkipEmptyParts);
        // One line per site plus the header line; SkipEmptyParts drops the trailing empty line.
        QCOMPARE(lines.size(), plain.sites.size() + 1);
        QVERIFY(lines.first().startsWith("Site\tMachines\tWelds\tErrors"));
        // The count of welds without a site goes to standard error, outside the table.
        QVERIFY(table.err.contains(QStringLiteral("Welds without a construction site: %1").arg(plain.unsited)));

        // Built without withStore so the language can be Polish; ";" replaces the separator.
        const Result csv = runCli({"sites", "--csv", "--separator", ";", "--store", store.path(), "--lang", "pl"});
        QCOMPARE(csv.code, 0);
        // The raw bytes must start with a fixed prefix followed by the Polish captions joined by
        // ";".
        QVERIFY(csv.bytes.startsWith(QByteArray("\xEF\xBB\xBF") + QStringLiteral("Budowa;Maszyny;Zgrzewy;").toUtf8()));
        // CSV lines end in CRLF.
        QVERIFY(csv.out.contains("\r\n"));
        // Never a formula: the site's name gets an apostrophe, and it is
        // quoted for the separator-free but quote-holding text.
        QVERIFY2(csv.out.contains("\"'=HYPERLINK(\"\"http://x\"\")\";1;2;"), qPrintable(csv.out));

        // --csv and --json together are a usage error.
        QCOMPARE(runCli(withStore({"sites", "--csv", "--json"})).code, 2);
    }

    // Every weld of the site, from every machine, with the usual filters;
    // the site named in another spelling.
    void weldsOfASite()
    {
        const QString name = largest();
        // The fixture's count keys its sites by lower-case name.
        const Site site = count(machines).sites.value(name.toLower());
        // Leading blanks and upper case must both be ignored in the name, while the "site" member
        // echoes the name as stored.
        Result all = runCli(withStore({"welds", "--site", "  " + name.toUpper(), "--json"}));
        QCOMPARE(all.code, 0);
        // Each machine's welds in the weld JSON's shape.
        const QJsonObject document = QJsonDocument::fromJson(all.out.toUtf8()).object();
        QCOMPARE(document.value("format").toInt(), 1);
        QCOMPARE(document.value("site").toString(), name);
        // keys checks which welds came and count checks how many: a set would hide a weld written
        // twice, but the count would not.
        Keys keys;
        int count = 0;
        for (const QJsonValue &machine : document.value("machines").toArray()) {
            for (const QJsonValue &weld : machine.toObject().value("welds").toArray()) {
                keys.insert({machine.toObject().value("machine").toString(),
                             QString::number(weld.toObject().value("nr").toInt())});
                ++count;
            }
        }
        QCOMPARE(keys, site.weldKeys);
        QCOMPARE(count, site.welds);

        // Without --json the welds come as a table, here filtered to failed results.
        const Result failed = runCli(withStore({"welds", "--site", name, "--result", "error"}));
        QCOMPARE(failed.code, 0);
        const QStringList lines = failed.out.split('\n', Qt::SkipEmptyParts);
        // The table puts the machine before the weld table's own captions.
        QCOMPARE(lines.first(), QStringLiteral("Machine\t") + WeldTable::captions(false).join('\t'));
        Keys failedKeys;
        // The first field is the machine, the second the weld number.
        for (const QString &line : lines.mid(1))
            failedKeys.insert({line.section('\t', 0, 0), line.section('\t', 1, 1)});
        QCOMPARE(failedKeys, Keys(site.failedCodes.keyBegin(), site.failedCodes.keyEnd()));
        // As above, the row count catches a repeated row that the set would merge.
        QCOMPARE(lines.size() - 1, site.failedCodes.size());
    }

    void siteReport()
    {
        const QString name = largest();
        QTemporaryDir out;
        // With --out naming a directory, the report is written there as SiteReport.pdf and its
        // path is printed on standard output.
        const Result made = runCli(withStore({"report", "--site", name, "--out", out.path()}));
        QCOMPARE(made.code, 0);
        const QString pdf = out.filePath("SiteReport.pdf");
        QCOMPARE(made.out.trimmed(), pdf);
        QProcess text;
        // Reads the PDF back through pdftotext, which must be on the PATH; without it,
        // waitForFinished fails and so does the test.
        text.start("pdftotext", {pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(name));
    }

    // Each row gives the arguments, the expected exit status and a piece of standard error. An
    // unknown site exits 1; every usage error exits 2.
    void siteErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown site") << QStringList{"welds", "--site", "Nowhere"} << 1
                                      << "Unknown site: Nowhere (fusora-cli sites shows the sites of the store)";
        QTest::newRow("site and machine") << QStringList{"welds", "ZZ315_1_1", "--site", "x"} << 2
                                          << "Give a site or machines, not both";
        QTest::newRow("site report of one weld") << QStringList{"report", "--site", "x", "--weld", "3", "--out", "r.pdf"}
                                                 << 2 << "--site makes the site report";
        QTest::newRow("site report without a file") << QStringList{"report", "--site", "x"} << 2
                                                    << "Name the report file with --out FILE.pdf (or --out DIR";
        QTest::newRow("neither site nor machine") << QStringList{"welds"} << 2 << "Name one machine";
        QTest::newRow("bad filter") << QStringList{"welds", "--site", "x", "--result", "maybe"} << 2
                                    << "--result: expected correct or error, not maybe";
    }

    void siteErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        // withStore adds the store and English, so messages compare word for word.
        const Result result = runCli(withStore(arguments));
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // A refused command writes nothing to standard output.
        QVERIFY(result.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliSites)
#include "tst_cliSites.moc"
