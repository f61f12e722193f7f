// The construction sites on the QA office's store: 20 generated machines x
// 2,000 welds x 200 samples (85 MB) of one project, sharing its four sites
// (some 10,000 welds each), in the real window with the real MainContent:
//  - the site list: from the loaded store to the first frame of the Sites
//    page listing every site (the index is made on the way); and the index
//    alone, against a floor: the construction field of every weld found in
//    the machines' bytes and counted per name;
//  - the page of the largest site: from the push to the first frame with
//    its weld table;
//  - a filter keeping about half of its welds, the slot alone;
//  - the site report of all its welds against the general reports of the
//    same welds (each machine's share, as its welder page makes it),
//    interleaved A B A B, CPU time.
//   bench_sites [runs] [machines] [welds] [samples]

#include "app/mainContent.h"
#include "benchStore.h"
#include "benchUtil.h"
#include "benchWindow.h"
#include "model/errorCatalogue.h"
#include "model/machineListModel.h"
#include "model/siteIndex.h"
#include "model/siteListModel.h"
#include "model/siteWeldListModel.h"
#include "reports/reportWriter.h"
#include "reports/siteReport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace Bench;

namespace {

bool stackIdle()
{
    return waitFor([] { return !window->findChild<QObject *>(QStringLiteral("pageStack"))->property("busy").toBool(); });
}

// The floor of the index: each weld line's seventh field (its site) found
// in the bytes the machines keep, and counted per name.
int floorSites(const QVector<MachinePtr> &machines)
{
    QHash<QByteArray, int> counts;
    for (const MachinePtr &machine : machines) {
        const QByteArray &bytes = machine->bytes().bytes;
        const char *p = bytes.constData();
        const char *end = p + bytes.size();
        const char *line = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        while (line && line < end) {
            const char *start = line + 1;
            const char *next = static_cast<const char *>(std::memchr(start, '\n', size_t(end - start)));
            const char *lineEnd = next ? next : end;
            const char *field = start;
            for (int tabs = 0; tabs < 6 && field; ++tabs) {
                field = static_cast<const char *>(std::memchr(field, '\t', size_t(lineEnd - field)));
                field = field ? field + 1 : nullptr;
            }
            if (field) {
                const char *fieldEnd = static_cast<const char *>(std::memchr(field, '\t', size_t(lineEnd - field)));
                ++counts[QByteArray::fromRawData(field, int((fieldEnd ? fieldEnd : lineEnd) - field))];
            }
            line = next;
        }
    }
    return counts.size();
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareEnvironment(home.path());
    QGuiApplication app(argc, argv);
    identifyProgram();
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? args.at(1).toInt() : 5;
    const int machineCount = args.size() > 2 ? args.at(2).toInt() : 20;
    const int welds = args.size() > 3 ? args.at(3).toInt() : 2000;
    const int samples = args.size() > 4 ? args.at(4).toInt() : 200;

    Bench::makeStore(WelderStore::welderFolder(), machineCount, welds, samples, 26);

    MainContent content;
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("mainContent"), &content);
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window || !waitFor([&] { return !content.getIsInitialLoadingFiles(); }))
        return 1;
    content.waitForLoad();
    run(window, QStringLiteral("welcomeDialog.close()"));
    auto *machines = qobject_cast<MachineListModel *>(content.getMachineList());
    std::printf("store: %d machines x %d welds x %d samples, one project of four sites; window %dx%d\n",
                machines->totalCount(), welds, samples, window->width(), window->height());

    // The site list, the first time (the index is made for it).
    nextFrame();
    QElapsedTimer timer;
    timer.start();
    const double listCpu = Bench::processCpuMs();
    run(window, QStringLiteral("stackView.push('qrc:/pages/SitesPage.qml')"));
    if (!waitFor([] { return drawnRows(QStringLiteral("siteTable")) > 0; }) || !nextFrame())
        return 2;
    const double listMs = timer.nsecsElapsed() / 1e6;
    const double listCpuMs = Bench::processCpuMs() - listCpu;
    run(window, QStringLiteral("stackView.pop()"));
    stackIdle();
    // And again, with the index made.
    nextFrame();
    timer.restart();
    run(window, QStringLiteral("stackView.push('qrc:/pages/SitesPage.qml')"));
    if (!waitFor([] { return drawnRows(QStringLiteral("siteTable")) > 0; }) || !nextFrame())
        return 2;
    const double listAgainMs = timer.nsecsElapsed() / 1e6;
    SiteIndex *index = content.getSiteIndex();
    const QVector<SiteSummary> sites = index->sites();
    const SiteSummary largest = *std::max_element(
        sites.cbegin(), sites.cend(), [](const SiteSummary &a, const SiteSummary &b) { return a.welds < b.welds; });
    std::printf("sites: %d, the largest \"%s\" with %d welds of %d machines\n", int(sites.size()),
                qPrintable(largest.name), largest.welds, int(largest.machines.size()));

    // The index alone, made anew, against its floor; interleaved.
    QVector<double> indexMs, floorMs;
    for (int i = 0; i < runs; ++i) {
        const double start = Bench::processCpuMs();
        {
            SiteIndex fresh(machines);
            SiteListModel list(&fresh);
        }
        indexMs.append(Bench::processCpuMs() - start);
        floorMs.append(Bench::bestCpuMs(1, [&] { floorSites(machines->machines()); }));
    }
    run(window, QStringLiteral("stackView.pop()"));
    stackIdle();

    // The largest site's page, its filter, and back.
    QVector<double> pageMs, pageCpuMs, filterMs, filterCpuMs;
    int shownAfterFilter = 0;
    for (int i = 0; i < runs; ++i) {
        nextFrame();
        timer.restart();
        const double pageCpu = Bench::processCpuMs();
        run(window, QStringLiteral("stackView.push('qrc:/pages/SitePage.qml', {siteName: '%1'})").arg(largest.name));
        if (!waitFor([] { return drawnRows(QStringLiteral("siteWeldTable")) > 0; }) || !nextFrame())
            return 3;
        pageMs.append(timer.nsecsElapsed() / 1e6);
        pageCpuMs.append(Bench::processCpuMs() - pageCpu);
        // About half: the correct welds up to the middle one's time.
        auto *list = qobject_cast<SiteWeldListModel *>(run(currentPage(), QStringLiteral("weldList")).value<QObject *>());
        if (!list)
            return 3;
        const QVariantMap middle = list->shownValues(list->rowCount() / 2);
        const QString to = middle.value(QStringLiteral("date")).toString() + u' '
                           + middle.value(QStringLiteral("time")).toString();
        timer.restart();
        const double filterCpu = Bench::threadCpuMs();
        run(currentPage(), QStringLiteral("mainContent.filterSiteWeldList(weldList, {result: 'correct', "
                                          "dateTo: '%1'})").arg(to));
        filterMs.append(timer.nsecsElapsed() / 1e6);
        filterCpuMs.append(Bench::threadCpuMs() - filterCpu);
        shownAfterFilter = run(currentPage(), QStringLiteral("weldList.count")).toInt();
        run(window, QStringLiteral("stackView.pop()"));
        stackIdle();
        engine.collectGarbage();
    }

    // The site report against the general reports of the same welds.
    const QVariantMap errorMap = ErrorCatalogue::build();
    SiteWeldListModel model(largest.name, index->siteWelds(largest.name), errorMap);
    QHash<const Machine *, QVector<int>> perMachine;
    for (const SiteWeld &weld : index->siteWelds(largest.name))
        perMachine[weld.machine.data()].append(weld.weld);
    const QString sitePath = home.filePath(QStringLiteral("site.pdf"));
    const QString generalPath = home.filePath(QStringLiteral("general.pdf"));
    QVector<double> siteMs, generalMs;
    for (int i = 0; i < runs; ++i) {
        siteMs.append(Bench::bestCpuMs(1, [&] {
            ReportWriter::writeSiteReport(sitePath, SiteReport::of(model, errorMap));
        }));
        generalMs.append(Bench::bestCpuMs(1, [&] {
            for (const MachinePtr &machine : machines->machines()) {
                const auto found = perMachine.constFind(machine.data());
                if (found == perMachine.cend())
                    continue;
                ReportWriter::WelderReport report;
                report.welder = machine->pageMap();
                report.welds = machine->weldMaps(*found);
                report.weldCount = machine->weldCount();
                ReportWriter::writeWelderTableReport(generalPath, report);
            }
        }));
    }
    QVector<double> ratios;
    for (int i = 0; i < runs; ++i)
        ratios.append(siteMs.at(i) / generalMs.at(i));

    std::printf("site list, store loaded to the frame listing it: %.1f ms, CPU of every thread %.1f ms (goal 200 ms); "
                "again with the index made: %.1f ms\n", listMs, listCpuMs, listAgainMs);
    std::printf("  the index with its list, CPU of every thread: min %.1f, median %.1f ms; floor (sites counted in the bytes) "
                "min %.1f, median %.1f ms; ratio min %.2f, median %.2f\n",
                *std::min_element(indexMs.cbegin(), indexMs.cend()), median(indexMs),
                *std::min_element(floorMs.cbegin(), floorMs.cend()), median(floorMs),
                *std::min_element(indexMs.cbegin(), indexMs.cend()) / *std::min_element(floorMs.cbegin(), floorMs.cend()),
                median(indexMs) / median(floorMs));
    std::printf("site page, push to the first frame with %d welds: min %.1f, median %.1f ms (goal 300 ms); "
                "CPU of every thread min %.1f, median %.1f ms\n",
                largest.welds, *std::min_element(pageMs.cbegin(), pageMs.cend()), median(pageMs),
                *std::min_element(pageCpuMs.cbegin(), pageCpuMs.cend()), median(pageCpuMs));
    std::printf("filter keeping %d of %d welds, slot: min %.1f, median %.1f ms (goal 20 ms); CPU min %.1f, "
                "median %.1f ms\n",
                shownAfterFilter, largest.welds, *std::min_element(filterMs.cbegin(), filterMs.cend()),
                median(filterMs), *std::min_element(filterCpuMs.cbegin(), filterCpuMs.cend()), median(filterCpuMs));
    std::printf("site report of %d welds, CPU: min %.0f, median %.0f ms; general reports of the same welds: "
                "min %.0f, median %.0f ms; ratio min %.2f, median %.2f (goal 1.5)\n",
                largest.welds, *std::min_element(siteMs.cbegin(), siteMs.cend()), median(siteMs),
                *std::min_element(generalMs.cbegin(), generalMs.cend()), median(generalMs),
                *std::min_element(ratios.cbegin(), ratios.cend()), median(ratios));
    std::printf("%d interleaved runs\n", runs);
    return 0;
}
