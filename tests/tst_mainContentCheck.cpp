// The weld check through the window's door: what MainContent gives the
// pages (a weld's findings, a machine's and a site's figures, the curve's
// levels), the weld lists' mark and filter, and the profile chosen per
// machine and per site, kept in the settings.

#include "app/mainContent.h"
#include "checkFixture.h"
#include "model/machineListModel.h"
#include "model/siteWeldListModel.h"
#include "model/weldListModel.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace CheckFixture;

namespace {

// Name of the stored machine file. Its header below gives machine type INSPECT and the numbers 1
// and 1, which is the key the machine list finds it under.
const QString inspected = QStringLiteral("INSPECT_1_1");

// Welds 6 (meets every limit) to 9 (the inspector's), at one site, without
// samples, and a generated machine whose welds meet the guideline.
QString generatedName;

// Called once from initTestCase, so every test reads the same store. Welds 6 and 7 go to Anna and
// 8 and 9 to Bogdan, and all four are at site "Budowa A".
void writeStore()
{
    // Removes what earlier runs left, so the counts below (4 welds, 3 critical) see only these
    // files.
    QDir(WelderStore::baseFolder()).removeRecursively();
    const QString folder = WelderStore::welderFolder();
    QDir().mkpath(folder);
    QString text = QStringLiteral("BZW\tINSPECT\t1\t1\tTORVALEN\t1.0\t2021-03-09\t9\t1\t0\t0\n");
    for (const int nr : {6, 7, 8, 9}) {
        // operatorr is the weld map's own key. nr < 8 splits the welds into two per operator,
        // which the operator figures in siteFigures depend on.
        text += line(0, with(with(buttWeld(), issueWeld(nr)),
                             {{"nr", QString::number(nr)},
                              {"construction", "Budowa A"},
                              {"operatorr", nr < 8 ? "Anna" : "Bogdan"}}))
                + u'\n';
    }
    QVERIFY(WelderFile::writeTextFile(folder + u'/' + inspected, text, WelderFile::plainExtension()));
    // With 30 welds and machineErrors 0, the generated machine's summary must show 30 welds with
    // no finding.
    WelderTextGenerator::Options o;
    o.welds = 30;
    o.samples = 300;
    o.machineErrors = 0;
    o.machineType = QStringLiteral("GEN");
    o.machineNr = QStringLiteral("2");
    o.configNr = QStringLiteral("1");
    // Must match the generator's machine type, machine number and config number, since the machine
    // is looked up by this name.
    generatedName = QStringLiteral("GEN_2_1");
    QVERIFY(WelderFile::writeTextFile(folder + u'/' + generatedName, WelderTextGenerator::generate(o),
                                      WelderFile::plainExtension()));
}

// Reads one role of column 0 for each row, as text and in row order.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

// Returns the first finding whose "check" matches, or an empty map, which tests compare against
// QVariantMap() to show a check produced no finding.
QVariantMap findingOf(const QVariantMap &result, const QString &check)
{
    for (const QVariant &finding : result.value("findings").toList()) {
        if (finding.toMap().value("check").toString() == check)
            return finding.toMap();
    }
    return QVariantMap();
}

} // namespace

class TestMainContentCheck : public QObject
{
    Q_OBJECT

private slots:
    // The names are set before anything reads QSettings(), whose default constructor uses them.
    // Test mode moves the standard writable locations into test folders.
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
        QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
        QStandardPaths::setTestModeEnabled(true);
        writeStore();
    }

    // Runs before each test, so a profile chosen in profileChoice or a weld-check.json written by
    // userProfileFile cannot leak into the next test.
    void init()
    {
        QSettings().clear();
        QFile::remove(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                              .filePath("weld-check.json"));
    }

    void weldsAndMachines()
    {
        MainContent content;
        content.loadFiles();
        // Waits for loading so the machine list and its checks are complete before any query.
        content.waitForLoad();
        auto *machines = qobject_cast<MachineListModel *>(content.getMachineList());
        const MachinePtr machine = machines->find(inspected);
        QVERIFY(machine);
        QVERIFY(machine->hasCheck(content.getCheckSetup())); // worked out by the loader

        const QVariantList profiles = content.getCheckProfiles();
        // The first profile, "Required values", is not a guideline, and the second is the DVS one
        // that the welds default to.
        QCOMPARE(profiles.size(), 3);
        QCOMPARE(profiles.first().toMap().value("name").toString(), QStringLiteral("Required values"));
        QVERIFY(!profiles.first().toMap().value("guideline").toBool());
        QCOMPARE(profiles.at(1).toMap().value("id").toString(), QStringLiteral("dvs2207-1"));

        const QVariantMap summary = content.machineCheckSummary(inspected);
        QCOMPARE(summary.value("welds").toInt(), 4);
        // 3 critical plus 1 unknown adds up to the 4 welds.
        QCOMPARE(summary.value("critical").toInt(), 3);
        QCOMPARE(summary.value("unknown").toInt(), 1); // weld 6: no samples, no curve to judge
        QCOMPARE(summary.value("none").toInt(), 0);
        QCOMPARE(summary.value("profiles").toStringList(), QStringList{"DVS 2207-1 (PE 80 / PE 100)"});
        QVERIFY(summary.value("findings").toList().isEmpty());
        // An unknown machine name gives an empty map rather than zero counts.
        QVERIFY(content.machineCheckSummary("nobody").isEmpty());
        const QVariantMap clean = content.machineCheckSummary(generatedName);
        QCOMPARE(clean.value("none").toInt(), 30);

        // The list's mark and its filter.
        QObject *list = content.createWeldList(content.welderPageData(inspected));
        auto *model = qobject_cast<WeldListModel *>(list);
        QVERIFY(model);
        // Rows follow weld numbers 6 to 9, so weld 6, which has no samples, comes first as
        // "unknown".
        QCOMPARE(column(*model, WeldListModel::CheckRole), QStringList({"unknown", "critical", "critical", "critical"}));
        // "any" counts the critical and unknown welds together (3 + 1). Only "all" clears the
        // filter, so even "any", which matches every row, leaves the list marked as filtered.
        const QVector<QPair<QString, int>> filters = {{"critical", 3}, {"advisory", 0}, {"unknown", 1},
                                                      {"any", 4},      {"none", 0},     {"all", 4}};
        for (const auto &[check, count] : filters) {
            content.filterWeldList(model, {{"check", check}});
            QVERIFY2(model->rowCount() == count, qPrintable(check));
            QCOMPARE(model->isFiltered(), check != QLatin1String("all"));
        }
        // Of the critical welds 7, 8 and 9, only those numbered from 8 remain.
        content.filterWeldList(model, {{"check", "critical"}, {"nrFrom", 8}});
        QCOMPARE(column(*model, WeldListModel::WeldNrRole), QStringList({"8", "9"}));
        // An empty filter restores all rows, so row 1 below is weld 7.
        content.filterWeldList(model, {});

        // One weld's findings, by its map or by its place.
        const QVariantMap weld7 = model->weldAt(1);
        const QVariantMap result = content.weldCheck(inspected, weld7);
        QCOMPARE(result.value("worst").toString(), QStringLiteral("critical"));
        QCOMPARE(result.value("worstText").toString(), QStringLiteral("Critical"));
        QCOMPARE(result.value("profileId").toString(), QStringLiteral("dvs2207-1"));
        const QVariantMap heater = findingOf(result, "heaterTemperature");
        QCOMPARE(heater.value("severity").toString(), QStringLiteral("critical"));
        QCOMPARE(heater.value("value").toDouble(), 260.0);
        // 260 lies above the upper end, 230, which makes the finding critical.
        QCOMPARE(heater.value("limit").toString(), QStringLiteral("210 … 230"));
        QCOMPARE(heater.value("low").toDouble(), 210.0);
        QCOMPARE(heater.value("unit").toString(), QStringLiteral("°C"));
        QVERIFY(heater.value("rule").toString().contains(QStringLiteral("±5 °C of the required 220 °C")));
        QVERIFY(heater.value("source").toString().startsWith(QStringLiteral("DVS 2207-1")));
        // Weld 7 has no changeoverTime finding, although siteFigures counts one as critical, so
        // that finding comes from another weld of the site.
        QCOMPARE(findingOf(result, "changeoverTime"), QVariantMap());
        // WeldIndexRole gives the index that weldCheckAt takes. 99 is beyond the four welds, so it
        // yields an empty map.
        const int index = model->index(1, 0).data(WeldListModel::WeldIndexRole).toInt();
        QCOMPARE(content.weldCheckAt(inspected, index), result);
        QVERIFY(content.weldCheckAt(inspected, 99).isEmpty());
        // A weld map of no stored machine is checked as it stands.
        QVariantMap loose = weld7;
        loose.remove("WeldData");
        const QVariantMap alone = content.weldCheck("ZZ_9_9", loose);
        QCOMPARE(alone.value("worst").toString(), QStringLiteral("critical"));
        QCOMPARE(findingOf(alone, "heaterTemperature").value("value").toDouble(), 260.0);

        // The curve's levels and phases, for a chart.
        QObject *generated = content.createWeldList(content.welderPageData(generatedName));
        const QVariantMap chart =
            content.weldCurveChart(generatedName, qobject_cast<WeldListModel *>(generated)->weldAt(3));
        QCOMPARE(chart.value("levels").toList().size(), 3);
        QStringList phases;
        for (const QVariant &phase : chart.value("phases").toList())
            phases.append(phase.toMap().value("phase").toString());
        QCOMPARE(phases, QStringList({"alignment", "heatSoak", "changeover", "buildUp", "cooling"}));
        QVERIFY(content.weldCurveChart(inspected, QVariantMap()).isEmpty());
    }

    // Covers the figures for one site across its machines and the site's own weld table.
    void siteFigures()
    {
        MainContent content;
        content.loadFiles();
        content.waitForLoad();
        // Found even though the name is spelled in lower case here but as "Budowa A" in the store.
        const QVariantMap figures = content.siteCheckFigures("budowa a"); // any spelling
        QCOMPARE(figures.value("welds").toInt(), 4);
        QCOMPARE(figures.value("critical").toInt(), 3);
        QCOMPARE(figures.value("unknown").toInt(), 1);
        const QVariantList checks = figures.value("checks").toList();
        QCOMPARE(checks.first().toMap().value("check").toString(), QStringLiteral("curve"));
        // All four welds lack samples, so the curve check is unknown for each of them.
        QCOMPARE(checks.first().toMap().value("unknown").toInt(), 4);
        QStringList critical;
        for (const QVariant &check : checks) {
            if (check.toMap().value("critical").toInt() > 0)
                critical.append(check.toMap().value("check").toString());
        }
        // Sorted so the comparison does not rest on the order the figures list the checks in.
        critical.sort();
        QCOMPARE(critical, QStringList({"changeoverTime", "coolPressure", "coolTime", "heatUpTime",
                                        "heaterTemperature", "joinTime"}));
        const QVariantList operators = figures.value("operators").toList();
        QCOMPARE(operators.size(), 2);
        QCOMPARE(operators.at(0).toMap().value("name").toString(), QStringLiteral("Anna"));
        // Anna has weld 7 (critical) and weld 6 (unknown), and Bogdan has welds 8 and 9, both
        // critical.
        QCOMPARE(operators.at(0).toMap().value("critical").toInt(), 1);
        QCOMPARE(operators.at(0).toMap().value("unknown").toInt(), 1);
        QCOMPARE(operators.at(1).toMap().value("critical").toInt(), 2);
        QCOMPARE(figures.value("machines").toList().first().toMap().value("name").toString(), inspected);

        // The site's weld table: its mark, its filter and the figures of what it shows.
        auto *site = qobject_cast<SiteWeldListModel *>(content.createSiteWeldList("Budowa A"));
        QVERIFY(site);
        // With no filter, the table's figures equal the site's.
        QCOMPARE(site->checkFigures(), figures);
        QCOMPARE(column(*site, SiteWeldListModel::CheckRole).count("critical"), 3);
        content.filterSiteWeldList(site, {{"check", "critical"}, {"operatorr", "Bogdan"}});
        // Bogdan's two welds are both critical, and the figures then count only the rows shown.
        QCOMPARE(site->rowCount(), 2);
        QCOMPARE(site->checkFigures().value("welds").toInt(), 2);
    }

    // A weld is judged by its site's profile, else its machine's, else its
    // material; the choice lives in the settings and checks the store again.
    void profileChoice()
    {
        MainContent content;
        content.loadFiles();
        content.waitForLoad();
        // Row 0 is weld 6.
        const QVariantMap weld = qobject_cast<WeldListModel *>(content.createWeldList(content.welderPageData(inspected)))
                                         ->weldAt(0);
        // Calls weldCheck again each time, so it reflects the profile chosen at that moment.
        const auto profileOf = [&] { return content.weldCheck(inspected, weld).value("profileId").toString(); };
        QCOMPARE(profileOf(), QStringLiteral("dvs2207-1"));

        // Set up before the change, because weldCheckChanged arrives later, once the store has
        // been checked again.
        QSignalSpy changed(&content, &MainContent::weldCheckChanged);
        content.setMachineCheckProfile(inspected, "required");
        QVERIFY(changed.wait());
        QCOMPARE(content.machineCheckProfile(inspected), QStringLiteral("required"));
        // Stored in the settings as a map from machine name to profile id.
        QCOMPARE(QSettings().value("weldCheck/machineProfiles").toMap(), QVariantMap({{inspected, "required"}}));
        QCOMPARE(profileOf(), QStringLiteral("required"));
        auto *machines = qobject_cast<MachineListModel *>(content.getMachineList());
        QVERIFY(machines->find(generatedName)->hasCheck(content.getCheckSetup())); // all checked again

        // Written with capitals and a doubled blank, yet read back under "Budowa A".
        content.setSiteCheckProfile("BUDOWA  A", "dvs2207-11");
        QVERIFY(changed.wait());
        QCOMPARE(content.siteCheckProfile("Budowa A"), QStringLiteral("dvs2207-11"));
        // The site's choice outranks the machine's "required".
        QCOMPARE(profileOf(), QStringLiteral("dvs2207-11"));

        content.setSiteCheckProfile("Budowa A", QString());
        content.setMachineCheckProfile(inspected, QString());
        // Polls until the new check is done, falling back to the material's profile.
        QTRY_COMPARE(profileOf(), QStringLiteral("dvs2207-1"));
        // Clearing the last machine choice removes the key instead of storing an empty map.
        QVERIFY(!QSettings().contains("weldCheck/machineProfiles"));
        const int announced = changed.count();
        content.setMachineCheckProfile(inspected, QString()); // no change, no new check
        QCOMPARE(changed.count(), announced);
    }

    // The QA office's own figures amend the built-in ones.
    void userProfileFile()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath("weld-check.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"profiles": [{"id": "dvs2207-1", "figures": {"heaterMax": {"value": 215}}}]})");
        file.close();
        {
            MainContent content;
            content.loadFiles();
            content.waitForLoad();
            QVERIFY(content.getCheckProfileFileError().isEmpty());
            const QVariantMap weld =
                qobject_cast<WeldListModel *>(content.createWeldList(content.welderPageData(inspected)))->weldAt(0);
            const QVariantMap heater = findingOf(content.weldCheck(inspected, weld), "requiredHeater");
            // The upper end, 215, comes from the file, and 200 is the built-in lower end.
            QCOMPARE(heater.value("limit").toString(), QStringLiteral("200 … 215"));
        }
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Cut-off JSON that cannot be parsed.
        file.write("{\"profiles\": [");
        file.close();
        MainContent content;
        // Read at construction, without loadFiles. The error text starts with the file's path.
        QVERIFY(content.getCheckProfileFileError().startsWith(file.fileName()));
        QCOMPARE(content.getCheckProfiles().size(), 3); // the built-in profiles
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestMainContentCheck)
#include "tst_mainContentCheck.moc"
