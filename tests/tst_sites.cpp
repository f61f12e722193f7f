// Construction sites across machines: the site index against a plain count
// of generated machines (also as the machine list changes), a site's weld
// table with its filter, figures and map markers, and the site report read
// back from the PDF.

#include "model/machineListModel.h"
#include "model/siteFigures.h"
#include "model/siteIndex.h"
#include "model/siteListModel.h"
#include "model/siteWeldListModel.h"
#include "reports/reportFrame.h"
#include "reports/reportWriter.h"
#include "reports/siteReport.h"
#include "pdfWords.h"
#include "sitesFixture.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace SitesFixture;

namespace {

// Adds the machines one by one in fixture order, each parsed from its text, passing false as add's
// second argument; indexFollowsTheMachineList passes true when it changes a list an index already
// watches.
void addAll(MachineListModel &list, const QVector<MachineText> &machines)
{
    for (const MachineText &machine : machines)
        list.add(MachinePtr::create(machine.text), false);
}

// The fixture's machines in a machine list, their sites, its largest site
// as the plain count finds it, and that site's weld table.
struct Store {
    QVector<MachineText> machines = SitesFixture::machines();
    // The reference figures, counted straight from the texts without the list or the index.
    Count plain = count(machines);
    MachineListModel list;
    // Members are built in declaration order, so this comma expression fills the list before index
    // is constructed on it; filled is always true and only carries that side effect. Moved below
    // index, it would leave the index built over an empty list.
    bool filled = (addAll(list, machines), true);
    SiteIndex index{&list};
    QString largest = largestSite(plain);
    // Sites in the plain count are keyed by the lower-cased name, as compare looks them up too; a
    // name absent from the map gives a default Site.
    Site site = plain.sites.value(largest.toLower());
    QVariantMap errorMap = ErrorCatalogue::build();
    // Needs largest and errorMap, both declared above it, so both are set before this member is
    // constructed; the welds are the index's own for that site, not the plain count's.
    SiteWeldListModel weldList{largest, index.siteWelds(largest), errorMap};
};

QSet<QString> toSet(const QStringList &list)
{
    // Machines and operators come back as lists; as sets they compare regardless of order or
    // repeats.
    return QSet<QString>(list.cbegin(), list.cend());
}

// The index holds what the plain count finds, site by site.
void compare(SiteIndex &index, const Count &plain)
{
    // Requested WithPositions; the positioned counts below are compared against the plain count.
    const QVector<SiteSummary> &sites = index.sites(SiteIndex::WithPositions);
    // Same number of sites, and below the same number of welds that belong to no site.
    QCOMPARE(sites.size(), plain.sites.size());
    QCOMPARE(index.weldsWithoutSite(), plain.unsited);
    for (int i = 0; i < sites.size(); ++i) {
        const SiteSummary &s = sites.at(i);
        // Every index site must exist in the plain count under its lower-cased name; the failure
        // message names the site.
        QVERIFY2(plain.sites.contains(s.name.toLower()), qPrintable(s.name));
        const Site &p = plain.sites.value(s.name.toLower());
        QCOMPARE(s.name, p.name);
        QCOMPARE(s.welds, p.welds);
        QCOMPARE(s.errors, p.errors);
        QCOMPARE(s.positioned, p.positioned);
        QCOMPARE(toSet(s.machines), p.machines);
        QCOMPARE(toSet(s.operators), p.operators);
        QCOMPARE(s.firstWeld, p.first);
        QCOMPARE(s.lastWeld, p.last);
        // Asked in upper case, so the lookup must ignore case to return all of the site's welds.
        QCOMPARE(index.siteWelds(s.name.toUpper()).size(), p.welds);
        // Sites run from the most recent last weld down; equal last welds may stand in either
        // order.
        if (i > 0)
            QVERIFY(sites.at(i - 1).lastWeld >= s.lastWeld);
    }
}

// The shown welds of a site table as (machine, weld nr) pairs.
QList<QPair<QString, QString>> shownKeys(const SiteWeldListModel &model)
{
    QList<QPair<QString, QString>> keys;
    // Rows in the model's display order, so order and repeats survive for callers that check them.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        keys.append({at.data(SiteWeldListModel::MachineRole).toString(),
                     at.data(SiteWeldListModel::WeldNrRole).toString()});
    }
    return keys;
}

// The index of the first word of a run of words on one line, from `from`.
int findLine(const QList<PdfWord> &words, const QStringList &run, int from = 0)
{
    // Each start i leaves room for the whole run; an empty run matches at from itself, and -1
    // means no match.
    for (int i = from; i + run.size() <= words.size(); ++i) {
        bool all = true;
        for (int j = 0; j < run.size() && all; ++j)
            all = words.at(i + j).text == run.at(j) && words.at(i + j).page == words.at(i).page;
        if (all)
            return i;
    }
    return -1;
}

// Whether a word stands below the word `from` and above the word `to` (on
// their pages); -1 for `to` reaches the end.
bool between(const QList<PdfWord> &words, const PdfWord &w, int from, int to)
{
    // Earlier page first; on the same page the smaller top coordinate comes first.
    const auto before = [](const PdfWord &a, const PdfWord &b) {
        return a.page != b.page ? a.page < b.page : a.box.top() < b.box.top();
    };
    // Strictly after from and, unless to is negative, strictly before to; words with the same top
    // as either bound are left out.
    return before(words.at(from), w) && (to < 0 || before(w, words.at(to)));
}

// The rows of a report table below the word `from` and above the word `to`:
// for each word that is a machine's name, the words to its right on its row.
QList<QStringList> tableRows(const QList<PdfWord> &words, int from, int to, const QSet<QString> &machines)
{
    QList<QStringList> rows;
    for (const PdfWord &w : words) {
        // Only a word spelling one of the given machine names, inside the range, starts a row; any
        // other occurrence of such a name in the range would start a row as well.
        if (!machines.contains(w.text) || !between(words, w, from, to))
            continue;
        QList<PdfWord> row;
        for (const PdfWord &n : words) {
            // A word joins the row when it is on the same page, starts at or right of the name,
            // and its vertical centre is within 2 units of the name's; the name word itself passes
            // these tests.
            if (n.page == w.page && n.box.left() >= w.box.left() && qAbs(n.box.center().y() - w.box.center().y()) < 2)
                row.append(n);
        }
        // Left to right, so the machine name comes first and the weld number second, which keysOf
        // relies on.
        std::sort(row.begin(), row.end(), [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord &n : row)
            texts.append(n.text);
        rows.append(texts);
    }
    return rows;
}

Keys keysOf(const QList<QStringList> &rows)
{
    Keys keys;
    for (const QStringList &row : rows)
        keys.insert({row.value(0), row.value(1)});
    return keys;
}

} // namespace

class TestSites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before any slot runs, so everything under test that asks QCoreApplication for these
        // names gets the same values.
        QCoreApplication::setApplicationName("Fusora");
        QCoreApplication::setOrganizationName("Torvalen");
    }

    void indexMatchesPlainCount()
    {
        const QVector<MachineText> machines = SitesFixture::machines();
        const Count plain = count(machines);
        // The fixture has what the index must get right.
        QVERIFY(plain.unsited >= 2);
        QVERIFY(plain.sites.size() >= 4);
        MachineListModel list;
        addAll(list, machines);
        SiteIndex index(&list);
        // Builds the index over the filled list and checks every site field against the
        // independent count.
        compare(index, plain);
        // A site in any spelling.
        const SiteSummary &first = index.sites().first();
        // Surrounding spaces and upper case still resolve to the same key as the plain name.
        QCOMPARE(index.site(QStringLiteral("  ") + first.name.toUpper() + QStringLiteral(" ")).key, first.key);
        // An unknown name yields a summary with an empty key, and below an empty name yields no
        // welds.
        QVERIFY(index.site(QStringLiteral("no such site")).key.isEmpty());
        QVERIFY(index.siteWelds(QString()).isEmpty());

        SiteListModel sites(&index);
        // The tester checks the site list model's structure and signals as it changes, reporting
        // through QtTest.
        QAbstractItemModelTester tester(&sites, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(sites.rowCount(), plain.sites.size());
        QCOMPARE(sites.weldsWithoutSite(), plain.unsited);
        // Searching with the first five letters in upper case must keep at least that site and
        // only names containing them, ignoring case.
        sites.setSearch(first.name.left(5).toUpper());
        QVERIFY(sites.rowCount() >= 1);
        for (int row = 0; row < sites.rowCount(); ++row)
            QVERIFY(sites.nameAt(row).toLower().contains(first.name.left(5).toLower()));
    }

    // Every way the machine list changes reaches the index: a machine
    // added, replaced by another text of the same machine, removed, all set.
    void indexFollowsTheMachineList()
    {
        const QVector<MachineText> machines = SitesFixture::machines();
        MachineListModel list;
        SiteIndex index(&list);
        // Counts changed emissions; each step below requires a new one.
        QSignalSpy changed(&index, &SiteIndex::changed);
        // Starts from only the first two machines, so later steps have machines to add.
        QVector<MachineText> present = machines.mid(0, 2);
        addAll(list, present);
        compare(index, count(present));

        // Applies a change to both the list and present, waits while processing events for changed
        // to fire again, then recounts present as the expected state.
        const auto step = [&](const std::function<void()> &change) {
            const int before = changed.count();
            change();
            // Caught up by itself, without being asked.
            QTRY_VERIFY(changed.count() > before);
            compare(index, count(present));
        };
        step([&] {
            // present and the list must change alike, since each step recounts present.
            present.append(machines.at(3));
            list.add(MachinePtr::create(machines.at(3).text), true);
        });
        step([&] {
            // The same machine again, with fewer welds.
            QStringList lines = present.at(0).text.split(u'\n');
            present[0].text = lines.mid(0, 31).join(u'\n') + u'\n';
            list.add(MachinePtr::create(present.at(0).text), true);
        });
        step([&] {
            present.removeAt(1);
            // Removal goes by the machine's name and must report success.
            QVERIFY(list.remove(machines.at(1).name));
        });
        step([&] {
            present = machines;
            QVector<MachinePtr> all;
            for (const MachineText &m : machines)
                all.append(MachinePtr::create(m.text));
            // Replaces the whole list at once with every fixture machine.
            list.setMachines(all);
        });
        step([&] {
            present.clear();
            // Emptying the list must still emit changed, and afterwards leave no sites.
            list.setMachines({});
        });
        QVERIFY(index.sites().isEmpty());
    }

    void siteWeldsAcrossMachines()
    {
        Store store;
        const QVector<MachineText> &machines = store.machines;
        const Site &plain = store.site;
        SiteWeldListModel &model = store.weldList;
        // The tester watches the weld list model for structural consistency.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.totalCount(), plain.welds);
        // At least three machines, so the table really merges welds from several of them.
        QVERIFY(plain.machines.size() >= 3);
        const QList<QPair<QString, QString>> keys = shownKeys(model);
        // Same keys as the plain count, and below the same number of rows as the site has welds.
        QCOMPARE(Keys(keys.cbegin(), keys.cend()), plain.weldKeys);
        QCOMPARE(keys.size(), plain.welds);

        // In the order they were made, and each row opens its own weld.
        QString previous;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex at = model.index(row);
            // Date and time joined by a space and compared as strings, so the order check relies
            // on both being written year first with fixed widths.
            const QString when = at.data(SiteWeldListModel::WeldDateRole).toString() + ' '
                                 + at.data(SiteWeldListModel::WeldTimeRole).toString();
            // Non-decreasing, so welds with equal stamps may stand in either order.
            QVERIFY2(previous <= when, qPrintable(previous + " > " + when));
            previous = when;
            // The properties that open the weld page for this row.
            const QVariantMap page = model.weldPageProperties(row);
            const QString machine = at.data(SiteWeldListModel::MachineRole).toString();
            // The page names the row's machine as welderName, and weldData carries that row's weld
            // number.
            QCOMPARE(page.value("welderName").toString(), machine);
            const QVariantMap weld = page.value("weldData").toMap();
            QCOMPARE(weld.value("nr").toString(), at.data(SiteWeldListModel::WeldNrRole).toString());
            // The source text is found by machine name; the raw weld data must appear in it, and
            // welderType is its first tab-separated field.
            const MachineText &source = *std::find_if(machines.cbegin(), machines.cend(),
                                                  [&](const MachineText &m) { return m.name == machine; });
            QVERIFY(source.text.contains(weld.value("WeldData").toString()));
            QCOMPARE(page.value("welderType").toString(), source.text.section('\t', 0, 0));
        }
        // One past the last row gives an empty map rather than a weld.
        QVERIFY(model.weldPageProperties(model.rowCount()).isEmpty());
    }

    void filterMatchesTheWelderFilter_data()
    {
        QTest::addColumn<QVariantMap>("criteria");
        QTest::addColumn<QString>("machine");
        // An empty machine means welds of all machines.
        QTest::newRow("all") << QVariantMap() << QString();
        QTest::newRow("one machine") << QVariantMap() << "ZE160_2_1";
        QTest::newRow("failed") << QVariantMap{{"result", "error"}} << QString();
        QTest::newRow("correct on one machine") << QVariantMap{{"result", "correct"}} << "ZZ315_1_1";
        QTest::newRow("an operator from a day") << QVariantMap{{"operatorr", "Józef Ślęzak"},
                                                               {"dateFrom", "2023-06-01 00:00"}}
                                                << QString();
        QTest::newRow("weld numbers") << QVariantMap{{"nrFrom", 10}, {"nrTo", 30}} << QString();
        // Expected welds are only those of a machine named exactly this, so with no such machine
        // both sides are empty.
        QTest::newRow("no machine") << QVariantMap() << "nobody";
    }

    void filterMatchesTheWelderFilter()
    {
        QFETCH(QVariantMap, criteria);
        QFETCH(QString, machine);
        Store store;
        const QVector<MachineText> &machines = store.machines;
        const QString &name = store.largest;
        SiteWeldListModel &model = store.weldList;
        QSignalSpy counted(&model, &SiteWeldListModel::countChanged);
        // The model gets criteria built without a welder type, while the reference below builds
        // them per machine with that machine's type.
        model.applyFilter(WeldFilter::criteriaFromMap(criteria, QString()), machine);
        // One filter, exactly one countChanged emission.
        QCOMPARE(counted.count(), 1);

        // The welder page's filter on each machine's parsed welds.
        Keys expected;
        for (const MachineText &m : machines) {
            // An independent path: each text parsed as the welder page does, its welds filtered
            // with the same WeldFilter.
            const QVariantMap welder = WelderModel::parseWelderText(m.text);
            const WeldFilter::Criteria c =
                WeldFilter::criteriaFromMap(criteria, welder.value("welderType").toString());
            for (const QVariant &entry : welder.value("Welds").toList()) {
                const QVariantMap weld = entry.toMap();
                // Site names match through siteKey on both sides, and the chosen machine must
                // match when one is set.
                if (SiteIndex::siteKey(weld.value("construction").toString()) == SiteIndex::siteKey(name)
                    && (machine.isEmpty() || machine == m.name) && WeldFilter::matches(weld, c))
                    expected.insert({m.name, weld.value("nr").toString()});
            }
        }
        const QList<QPair<QString, QString>> shown = shownKeys(model);
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(Keys(shown.cbegin(), shown.cend()), expected);
        // shownWelds agrees in size with the displayed rows.
        QCOMPARE(model.shownWelds().size(), shown.size());

        // The figures and the markers follow the shown welds.
        const QVariantMap figures = model.figures();
        // The figures count the shown welds, not all of the site's.
        QCOMPARE(figures.value("welds").toInt(), shown.size());
        int barWelds = 0, codeWelds = 0, failed = 0;
        for (const QVariant &bar : figures.value("bars").toList())
            barWelds += bar.toMap().value("correct").toInt() + bar.toMap().value("failed").toInt();
        for (const QVariant &code : figures.value("codes").toList()) {
            codeWelds += code.toMap().value("count").toInt();
            // Codes not marked correct sum to the failed welds, which must equal the errors
            // figure.
            failed += code.toMap().value("correct").toBool() ? 0 : code.toMap().value("count").toInt();
        }
        QCOMPARE(barWelds, shown.size()); // every generated weld has a date
        QCOMPARE(codeWelds, shown.size());
        QCOMPARE(failed, figures.value("errors").toInt());
        // The markers come from the same shown welds as the rows.
        auto *clusters = qobject_cast<SiteMapClusters *>(model.mapClusters());
        int markedWelds = 0;
        for (int row = 0; row < clusters->rowCount(); ++row)
            markedWelds += clusters->index(row).data(SiteMapClusters::WeldCountRole).toInt();
        // The markers together hold every positioned weld once, and positioned ones can be at most
        // the shown welds.
        QCOMPARE(markedWelds, clusters->positioned());
        QVERIFY(clusters->positioned() <= shown.size());
    }

    void figuresPerOperatorAndPeriod()
    {
        Store store;
        const Site &plain = store.site;
        const QVariantMap figures = store.weldList.figures();
        // The fixture's largest site spans a short enough time to be shown by day.
        QCOMPARE(figures.value("period").toString(), QStringLiteral("day"));
        QMap<QString, QPair<int, int>> tallied;
        for (const QVariant &entry : figures.value("operators").toList()) {
            const QVariantMap t = entry.toMap();
            tallied.insert(t.value("name").toString(), {t.value("welds").toInt(), t.value("errors").toInt()});
            // Each operator's rate is errors over welds; QCOMPARE on doubles allows for rounding.
            QCOMPARE(t.value("rate").toDouble(), double(t.value("errors").toInt()) / t.value("welds").toInt());
        }
        // Per-operator welds and errors, keyed by name, equal the plain count's.
        QCOMPARE(tallied, plain.perOperator);
        QCOMPARE(figures.value("machines").toList().size(), plain.machines.size());
        // Days from the first weld to the last, also those without welds.
        const QVariantList bars = figures.value("bars").toList();
        // The first bar starts on the first weld's date, the first ten characters of firstWeld,
        // and the last bar likewise on the last weld's.
        QCOMPARE(bars.first().toMap().value("start").toString(), figures.value("firstWeld").toString().left(10));
        QCOMPARE(bars.last().toMap().value("start").toString(), figures.value("lastWeld").toString().left(10));
        // One bar per day inclusive: welds on day 0 and day 2 give 3 bars.
        QCOMPARE(bars.size(), QDate::fromString(bars.first().toMap().value("start").toString(), Qt::ISODate)
                                      .daysTo(QDate::fromString(bars.last().toMap().value("start").toString(),
                                                                Qt::ISODate)) + 1);

        // Welds over half a year are counted by week, weeks from Monday.
        QVector<SiteFigures::Weld> spread;
        // Two welds a day apart and one more than half a year later; errorNr 0 counts as correct
        // in the bars below.
        for (const QString &day : {"2023-01-04", "2023-01-05", "2023-09-30"})
            spread.append({"M", "BZW", {{"date", day}, {"time", "10:00"}, {"errorNr", "0"}, {"operatorr", "A"}}});
        // Figures built straight from weld maps, without a list model.
        const QVariantMap weekly = SiteFigures::figures(spread, ErrorCatalogue::build());
        QCOMPARE(weekly.value("period").toString(), QStringLiteral("week"));
        const QVariantList weeks = weekly.value("bars").toList();
        // Weekly bars start on a Monday: the first begins on the Monday on or before the first
        // weld and holds both early welds, the last holds the single late one.
        QCOMPARE(weeks.first().toMap().value("start").toString(), QStringLiteral("2023-01-02"));
        QCOMPARE(weeks.first().toMap().value("correct").toInt(), 2);
        QCOMPARE(weeks.last().toMap().value("correct").toInt(), 1);
    }

    void mapMarkersGroupAndSplit()
    {
        SiteMapClusters clusters;
        QAbstractItemModelTester tester(&clusters, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Three welds a few metres apart, one a kilometre away.
        clusters.setPoints({{50.0000, 19.0000, false, 0}, {50.00002, 19.00003, true, 1},
                            {50.00004, 18.99997, false, 2}, {50.0090, 19.0000, true, 3}});
        // Marker sizes are sorted, so the order of the marker rows is not part of what is checked.
        const auto weldsPerMarker = [&] {
            QList<int> counts;
            for (int row = 0; row < clusters.rowCount(); ++row)
                counts.append(clusters.index(row).data(SiteMapClusters::WeldCountRole).toInt());
            std::sort(counts.begin(), counts.end());
            return counts;
        };
        // Each point is latitude, longitude, failed flag and table row; at zoom 3 all four make
        // one marker, points 1 and 3 failed so it counts 2, and a group reports row -1.
        clusters.setZoomLevel(3);
        QCOMPARE(weldsPerMarker(), QList<int>({4}));
        QCOMPARE(clusters.index(0).data(SiteMapClusters::FailedCountRole).toInt(), 2);
        QCOMPARE(clusters.index(0).data(SiteMapClusters::RowRole).toInt(), -1);
        // At zoom 15 the three close welds still share a marker while the distant one stands
        // alone.
        clusters.setZoomLevel(15);
        QCOMPARE(weldsPerMarker(), QList<int>({1, 3}));
        // Past LastGroupedZoom nothing is grouped: four single markers whose rows are exactly the
        // fourth fields 0 to 3.
        clusters.setZoomLevel(SiteMapClusters::LastGroupedZoom + 1);
        QCOMPARE(weldsPerMarker(), QList<int>({1, 1, 1, 1}));
        QSet<int> rows;
        for (int row = 0; row < clusters.rowCount(); ++row)
            rows.insert(clusters.index(row).data(SiteMapClusters::RowRole).toInt());
        QCOMPARE(rows, QSet<int>({0, 1, 2, 3}));
        // Bounds take the extremes over all points: north is the largest latitude, west the
        // smallest longitude.
        const QVariantMap bounds = clusters.bounds();
        QCOMPARE(bounds.value("north").toDouble(), 50.0090);
        QCOMPARE(bounds.value("west").toDouble(), 18.99997);
    }

    void siteReportReadBack_data()
    {
        QTest::addColumn<bool>("polish");
        QTest::addColumn<QVariantMap>("criteria");
        QTest::newRow("English, all welds") << false << QVariantMap();
        QTest::newRow("Polish, correct welds") << true << QVariantMap{{"result", "correct"}};
    }

    // Counts, every weld once in the weld list, the failed welds with their
    // codes, headings and page numbers on every page, no text below 6 pt.
    void siteReportReadBack()
    {
        QFETCH(bool, polish);
        QFETCH(QVariantMap, criteria);
        QTranslator catalogue;
        if (polish) {
            // The Polish catalogue comes from the resources and must load for this row.
            QVERIFY(catalogue.load(QStringLiteral(":/translations/polish.qm")));
            QCoreApplication::installTranslator(&catalogue);
        }
        // Removes the translator when the slot ends, also when a check fails and returns early, so
        // the next row starts untranslated; removing one never installed is harmless.
        const auto uninstall = qScopeGuard([&catalogue] { QCoreApplication::removeTranslator(&catalogue); });
        // Expected texts go through the same MainContent context, so they match the report in
        // either language.
        const auto tr = [](const char *text) { return QCoreApplication::translate("MainContent", text); };
        Store store;
        const Site &plain = store.site;
        const QVariantMap &errorMap = store.errorMap;
        SiteWeldListModel &model = store.weldList;
        model.applyFilter(WeldFilter::criteriaFromMap(criteria, QString()), QString());
        const QList<QPair<QString, QString>> shown = shownKeys(model);
        Keys failed;
        for (const auto &key : shown) {
            // Failed welds are the shown ones that the plain count gives a failure code.
            if (plain.failedCodes.contains(key))
                failed.insert(key);
        }
        // Unfiltered, the site has failed welds; filtered for correct welds, none may remain.
        QVERIFY(criteria.isEmpty() ? !failed.isEmpty() : failed.isEmpty());

        QTemporaryDir dir;
        const QString path = dir.filePath("site.pdf");
        // The report is built from the filtered model, then read back as words with their page and
        // box.
        QVERIFY(ReportWriter::writeSiteReport(path, SiteReport::of(model, errorMap)));
        const QList<PdfWord> words = pdfWords(path);
        QVERIFY(!words.isEmpty());
        // Pages are numbered from 1, so the last word's page is the page count.
        const int pages = words.last().page;
        QVERIFY(pages >= 3);

        // Every page: the header with the site and "Page x of y".
        for (int page = 1; page <= pages; ++page) {
            // The translated footer split into words, e.g. Page, 2, of, 4, whose first match must
            // be on that page.
            QStringList run = tr("Page %1 of %2").arg(page).arg(pages).split(' ');
            const int at = findLine(words, run);
            QVERIFY2(at >= 0 && words.at(at).page == page, qPrintable(QString("page %1").arg(page)));
        }
        for (const PdfWord &w : words)
            QVERIFY2(w.box.height() >= 6 * 1.117 - 0.05, qPrintable(QString("'%1' %2 pt").arg(w.text).arg(w.box.height())));

        // The summary counts what the list shows.
        const int welds = findLine(words, {tr("Welds"), QString::number(shown.size())});
        const int meeting = findLine(words, (tr("Number of welds meeting the given criteria") + ' '
                                             + QString::number(shown.size())).split(' '));
        QVERIFY(criteria.isEmpty() ? welds >= 0 : meeting >= 0);
        // The failed count stands in the summary, before the weld list.
        QVERIFY(findLine(words, (tr("Failed welds") + ' ' + QString::number(failed.size())).split(' ')) >= 0);

        // The weld list: every shown weld once, on pages that each start with
        // the column headings.
        const int listStart = findLine(words, tr("Weld list").split(' '));
        // Searched from the list start, because the same words already stand in the summary above.
        const int failedStart = findLine(words, tr("Failed welds").split(' '), listStart);
        QVERIFY(listStart >= 0 && failedStart > listStart);
        // The site's machine names are what marks a table row.
        const QSet<QString> names(plain.machines.cbegin(), plain.machines.cend());
        const QList<QStringList> listed = tableRows(words, listStart, failedStart, names);
        // As many rows as shown welds, with the same keys.
        QCOMPARE(listed.size(), shown.size());
        QCOMPARE(keysOf(listed), Keys(shown.cbegin(), shown.cend()));
        // Every page from the list's start to the failed section's start must carry the heading
        // row.
        for (int page = words.at(listStart).page; page <= words.at(failedStart).page; ++page) {
            // The headings as a row: the number's title right of the machine's.
            bool heading = false;
            for (const PdfWord &machine : words) {
                for (const PdfWord &nr : words) {
                    heading = heading
                              || (machine.page == page && nr.page == page && machine.text == tr("Machine")
                                  && nr.text == tr("Nr") && nr.box.left() > machine.box.right()
                                  && qAbs(nr.box.center().y() - machine.box.center().y()) < 2);
                }
            }
            QVERIFY2(heading, qPrintable(QString("page %1").arg(page)));
        }

        // The failed welds, each with its code.
        const QList<QStringList> failedRows = tableRows(words, failedStart, -1, names);
        QCOMPARE(keysOf(failedRows), failed);
        QCOMPARE(failedRows.size(), failed.size());
        for (const QStringList &row : failedRows)
            QVERIFY2(row.contains(plain.failedCodes.value({row.value(0), row.value(1)})), qPrintable(row.join(' ')));
        if (failed.isEmpty())
            QVERIFY(findLine(words, tr("No failed welds").split(' '), failedStart) >= 0);
        // The signature line comes after the failed section.
        QVERIFY(findLine(words, {tr("Signature") + ':'}) > failedStart);
    }
};

QTEST_MAIN(TestSites)
#include "tst_sites.moc"
