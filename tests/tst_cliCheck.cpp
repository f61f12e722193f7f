// fusora-cli check through the built program: the --json document against
// its documented shape, the text table, the exit status with and without
// --fail-on, --profile, --site and the usage errors; and the weld check in
// the weld JSON of welds --json.

#include "checkFixture.h"
#include "jsonMembers.h"
#include "store/welderFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace CheckFixture;

namespace {

// The program under test is the built binary, at a path fixed when the test is compiled. If it is
// missing, start fails, waitForFinished returns false at once and every run reports code -1.
const QString CliPath = QStringLiteral(FUSORA_BINARY_DIR "/cli/fusora-cli");

// Holds what one run left behind. Standard output stays as raw bytes so memberOrder can read the
// JSON text in the order it was written, while standard error is decoded for text searches.
struct Result {
    // Stays -1 when the run timed out, crashed or never started, so a comparison with 0, 1 or 2
    // fails instead of passing by accident.
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs one command and blocks until it ends or two minutes (120000 ms) pass, so the tests need no
// event loop of their own for it.
Result runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(CliPath, arguments);
    Result result;
    // On timeout the process is killed and waited for, so QProcess is not destroyed while its
    // child still runs; the output of such a run is dropped.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // After a crash exitCode has no meaning, so only a normal exit passes its code on.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

class TestCliCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    // Holds only the electrofusion machine written in initTestCase, kept apart so that `check
    // --all` over it sees a machine without findings.
    QTemporaryDir clean;

    // Takes the arguments by value so that --store and --lang en are appended to a copy and
    // returned. English is fixed so message and rule texts can be compared word for word; folder
    // picks the clean store instead of the default one.
    QStringList withStore(QStringList arguments, const QString &folder = QString()) const
    {
        return arguments << QStringLiteral("--store") << (folder.isEmpty() ? store.path() : folder)
                         << QStringLiteral("--lang") << QStringLiteral("en");
    }

private slots:
    void initTestCase()
    {
        // Welds 6 (its required heater above the PE guideline) to 9 (the
        // inspector's), no samples; and a machine whose one weld meets every
        // limit but has no curve.
        QString text = QStringLiteral("BZW\tINSPECT\t1\t1\tTORVALEN\t1.0\t2021-03-09\t9\t1\t0\t0\n");
        // Welds 6 to 9 all get the same construction site, which --site "budowa a" later has to
        // find when given in another case.
        for (const int nr : {6, 7, 8, 9}) {
            QVariantMap changes{{"nr", QString::number(nr)}, {"construction", "Budowa A"}};
            // Required and actual heater are both 221, so weld 6 is expected to yield only the
            // advisory requiredHeater finding and no critical one.
            if (nr == 6) {
                changes.insert("reqHeatPlateT", "221");
                changes.insert("heatPlateT", "221");
            }
            text += line(0, with(with(buttWeld(), issueWeld(nr)), changes)) + u'\n';
        }
        // A failed write stops initTestCase, and with it every test of the class, before the
        // program is run on a half-written store.
        QVERIFY(WelderFile::writeTextFile(store.filePath("INSPECT_1_1"), text, QStringLiteral(".txt")));
        const QString electro = QStringLiteral("ZEVe\tELECTRO\t2\t1\tTORVALEN\t1.0\t2021-03-09\t3\t1\t0\t0\n")
                                + line(1, electroWeld()) + u'\n';
        QVERIFY(WelderFile::writeTextFile(clean.filePath("ELECTRO_2_1"), electro, QStringLiteral(".txt")));
    }

    void jsonShape()
    {
        // Exit 0 despite critical findings: without --fail-on, findings do not change the status.
        const Result result = runCli(withStore({"check", "INSPECT_1_1", "--json"}));
        QCOMPARE(result.code, 0);
        QJsonParseError error;
        const QJsonObject document = QJsonDocument::fromJson(result.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // QJsonObject keeps its keys sorted, so the written order of the members can only be
        // checked on the raw text.
        QCOMPARE(memberOrder(result.out), QStringList({"format", "welds", "machines"}));
        QCOMPARE(document.value("format").toInt(), 1);
        const QJsonArray welds = document.value("welds").toArray();
        QCOMPARE(welds.size(), 4);
        // One weld a line, each member in its order.
        const QList<QByteArray> lines = result.out.split('\n');
        QCOMPARE(memberOrder(lines.at(1)), QStringList({"machine", "nr", "result", "findings"}));
        const QStringList findingMembers{"check", "severity", "value", "limit", "unit", "rule", "source"};
        QStringList critical;
        for (const QJsonValue &value : welds) {
            const QJsonObject weld = value.toObject();
            QCOMPARE(weld.value("machine").toString(), QStringLiteral("INSPECT_1_1"));
            // The recorded verdict and code stay "correct" and "0" on every weld, even on welds
            // with critical findings: the check reports beside the record and does not rewrite it.
            QCOMPARE(weld.value("result").toObject().value("verdict").toString(), QStringLiteral("correct"));
            QCOMPARE(weld.value("result").toObject().value("code").toString(), QStringLiteral("0"));
            for (const QJsonValue &f : weld.value("findings").toArray()) {
                const QJsonObject finding = f.toObject();
                // The same count plus each name present means no member is missing and none is
                // extra.
                QCOMPARE(QStringList(finding.keys()).size(), findingMembers.size());
                for (const QString &member : findingMembers)
                    QVERIFY2(finding.contains(member), qPrintable(member));
                QVERIFY(finding.value("value").isDouble() || finding.value("value").isString()
                        || finding.value("value").isNull());
                QVERIFY(finding.value("limit").isString() || finding.value("limit").isNull());
                // Collected as "nr:check" in the order written, so the comparison below pins both
                // which checks are critical and their order; weld 6 adds none.
                if (finding.value("severity") == "critical")
                    critical.append(QString::number(weld.value("nr").toInt()) + u':'
                                    + finding.value("check").toString());
            }
        }
        QCOMPARE(critical, QStringList({"7:heaterTemperature", "8:changeoverTime", "8:joinTime", "9:coolPressure",
                                        "9:heatUpTime", "9:coolTime"}));
        // Weld 7 is the second weld, and its first finding is the heater. 260 °C against the
        // required 220 °C is 40 °C off, beyond the ±10 °C band of 210 … 230, hence critical.
        const QJsonObject heater = welds.at(1).toObject().value("findings").toArray().first().toObject();
        QCOMPARE(heater.value("check").toString(), QStringLiteral("heaterTemperature"));
        QCOMPARE(heater.value("value").toDouble(), 260.0);
        QCOMPARE(heater.value("limit").toString(), QStringLiteral("210 … 230"));
        QCOMPARE(heater.value("unit").toString(), QStringLiteral("°C"));
        QVERIFY(heater.value("rule").toString().startsWith(QStringLiteral("The heating plate temperature")));
        QVERIFY(heater.value("source").toString().startsWith(QStringLiteral("DVS 2207-1")));
        const QJsonArray machines = document.value("machines").toArray();
        QCOMPARE(machines.size(), 1);
        QCOMPARE(memberOrder(lines.at(6)), QStringList({"machine", "findings"}));
        QVERIFY(machines.first().toObject().value("findings").toArray().isEmpty());
        // The count goes to standard error, which keeps standard output a JSON document alone.
        QVERIFY(result.err.contains(QStringLiteral("Welds checked: 4")));

        // The same welds in Polish, and by their site.
        const Result polish = runCli({"check", "INSPECT_1_1", "--json", "--store", store.path(), "--lang", "pl"});
        // The Polish run above is built without withStore, which would fix the language to
        // English.
        QVERIFY(QString::fromUtf8(polish.out).contains(QStringLiteral("Temperatura płyty grzewczej")));
        // The site is given in lower case and must select the same four welds, in the same order,
        // as naming the machine does.
        const Result site = runCli(withStore({"check", "--site", "budowa a", "--json"}));
        QCOMPARE(site.code, 0);
        QCOMPARE(QJsonDocument::fromJson(site.out).object().value("welds").toArray(), welds);
    }

    void textTableProfileAndExitStatus()
    {
        // The range 6-7 takes both ends, so weld 8 must not appear.
        const Result text = runCli(withStore({"check", "INSPECT_1_1", "--nr", "6-7"}));
        QCOMPARE(text.code, 0);
        const QStringList lines = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QStringLiteral("Machine\tNr\tCheck\tSeverity\tValue\tLimit\tUnit\tRule"));
        QVERIFY(lines.contains(QStringLiteral("INSPECT_1_1\t7\theaterTemperature\tcritical\t260\t210 … 230\t°C\t"
                                              "The heating plate temperature (heatPlateT) keeps within ±5 °C of the "
                                              "required 220 °C; beyond ±10 °C it is critical")));
        // filter finds the text anywhere in a line, and exactly one such row is allowed.
        QVERIFY(lines.filter(QStringLiteral("\t6\trequiredHeater\tadvisory\t221\t")).size() == 1);
        QVERIFY(lines.filter(QStringLiteral("\t8\t")).isEmpty()); // filtered out

        // A profile for every weld: the record alone knows no guideline.
        const Result required = runCli(withStore({"check", "INSPECT_1_1", "--nr", "6", "--profile", "required"}));
        // With the required profile, weld 6 is measured against its own required 221. The advisory
        // requiredHeater finding goes away, and standard error names the profile used.
        QCOMPARE(required.code, 0);
        QVERIFY(!required.out.contains("requiredHeater"));
        QVERIFY(required.err.contains(QStringLiteral("Required values")));

        // Findings exit 1 only when asked; a clean run exits 0 either way.
        QCOMPARE(runCli(withStore({"check", "INSPECT_1_1", "--fail-on", "critical"})).code, 1);
        // Weld 6 alone has only an advisory finding: it passes --fail-on critical but fails
        // --fail-on advisory, so the level given is the least severity that fails the run.
        QCOMPARE(runCli(withStore({"check", "INSPECT_1_1", "--nr", "6", "--fail-on", "critical"})).code, 0);
        QCOMPARE(runCli(withStore({"check", "INSPECT_1_1", "--nr", "6", "--fail-on", "advisory"})).code, 1);
        // The clean store has no findings at all, so even the lowest level exits 0.
        QCOMPARE(runCli(withStore({"check", "--all", "--fail-on", "advisory"}, clean.path())).code, 0);

        // Usage: 2; an unknown machine: 1.
        const Result badFail = runCli(withStore({"check", "INSPECT_1_1", "--fail-on", "sometimes"}));
        // An unknown level is a usage error, exit 2, and the message names the option.
        QCOMPARE(badFail.code, 2);
        QVERIFY(badFail.err.contains(QStringLiteral("--fail-on")));
        const Result badProfile = runCli(withStore({"check", "INSPECT_1_1", "--profile", "ASTM"}));
        QCOMPARE(badProfile.code, 2);
        // The message lists every profile the option accepts.
        QVERIFY(badProfile.err.contains(QStringLiteral("required, dvs2207-1, dvs2207-11")));
        // Neither a machine nor --all, or both at once, is a usage error (2); a machine not in the
        // store is a runtime failure (1).
        QCOMPARE(runCli(withStore({"check"})).code, 2);
        QCOMPARE(runCli(withStore({"check", "INSPECT_1_1", "--all"})).code, 2);
        QCOMPARE(runCli(withStore({"check", "NOBODY_1_1"})).code, 1);
    }

    // The weld JSON carries each weld's check, last.
    void weldJson()
    {
        const Result result = runCli(withStore({"welds", "INSPECT_1_1", "--json", "--nr", "7"}));
        QCOMPARE(result.code, 0);
        const QJsonObject weld =
            QJsonDocument::fromJson(result.out).object().value("welds").toArray().first().toObject();
        // In the welds JSON the check member comes after every other member of the weld, read
        // again from the raw first weld line.
        QCOMPARE(memberOrder(result.out.split('\n').at(1)).last(), QStringLiteral("check"));
        const QJsonObject check = weld.value("check").toObject();
        // Weld 7 has a critical heater finding, so worst names critical and its findings begin
        // with the heater.
        QCOMPARE(check.value("worst").toString(), QStringLiteral("critical"));
        QCOMPARE(check.value("findings").toArray().first().toObject().value("check").toString(),
                 QStringLiteral("heaterTemperature"));
        const Result electro = runCli(withStore({"welds", "ELECTRO_2_1", "--json"}, clean.path()));
        const QJsonObject none = QJsonDocument::fromJson(electro.out)
                                     .object()
                                     .value("welds")
                                     .toArray()
                                     .first()
                                     .toObject()
                                     .value("check")
                                     .toObject();
        // Comparing the whole object allows, for the clean store's weld, only worst "none", an
        // empty findings array and no other member.
        QCOMPARE(none, QJsonObject({{"worst", "none"}, {"findings", QJsonArray()}}));
    }
};

// QProcess needs only a core event loop, so no GUI application is made.
QTEST_GUILESS_MAIN(TestCliCheck)
#include "tst_cliCheck.moc"
