// The welder page on a generated "BZW" machine of 2,000 welds x 200 samples,
// in the real window with the real MainContent:
//  - from pushing the page (as a click on the machine's row does) to the
//    first frame that shows the filled weld table;
//  - applying a filter that keeps half the welds (by number, within the
//    whole date range), the slot alone and until the next frame;
//  - the general table report of the filtered list, as the page asks for it.
// Each figure is the best of a few runs, in wall time (the page is drawn).
//   bench_welderPage [welds] [samples] [runs]
//
// The weld table of a machine of 40,000 welds:
//   bench_welderPage --table [pairs] [welds]
// sorts it by each of its columns, each sort in a fresh process, in turn
// with the floor of a sort (the same number of rows put in order by a
// number each already has), and prints min and median CPU time of each
// and their ratios; then, in the window, scrolls the table and the list
// of cards page by page from the first to the last weld and prints the
// longest and the median time between two frames of each.

#include "app/mainContent.h"
#include "model/machine.h"
#include "model/weldListModel.h"
#include "model/weldTableModel.h"
#include "benchUtil.h"
#include "benchWindow.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

using namespace Bench;

namespace {

QString generatedText(int welds, int samples)
{
    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("BZW");
    o.welds = welds;
    o.samples = samples;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    return WelderTextGenerator::generate(o);
}

// One sort of the table by `key`, from the list's order: CPU ms.
int sortOnce(const QString &key, int welds)
{
    const MachinePtr machine(new Machine(generatedText(welds, 2)));
    WeldListModel list(machine);
    WeldTableModel table;
    table.setSource(&list);
    const double start = threadCpuMs();
    table.sortBy(key);
    std::printf("%.3f\n", threadCpuMs() - start);
    return table.sortColumn() == key ? 0 : 1;
}

// The floor: as many rows put in order by a number each has already.
int sortFloor(int welds)
{
    QVector<double> keys(welds);
    for (double &key : keys)
        key = QRandomGenerator::global()->bounded(1000.0);
    QVector<int> order(welds);
    const double start = threadCpuMs();
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys.at(a) < keys.at(b); });
    std::printf("%.3f\n", threadCpuMs() - start);
    return order.size() == welds ? 0 : 1;
}

// The longest and the median time between frames while `step` moves the
// view a page on until `done`.
QPair<double, double> scrollFrames(const std::function<void()> &step, const std::function<bool()> &done)
{
    QVector<double> gaps;
    QElapsedTimer timer;
    timer.start();
    for (int guard = 0; guard < 100000 && !done(); ++guard) {
        step();
        timer.restart();
        if (!nextFrame())
            break;
        gaps.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(gaps.begin(), gaps.end());
    return {gaps.isEmpty() ? 0 : gaps.last(), gaps.isEmpty() ? 0 : gaps.at(gaps.size() / 2)};
}

// The driver of --table: the sorts in fresh processes, in turn with their
// floor, then the scrolling in this one.
int tableBench(QGuiApplication &, const QStringList &args)
{
    const int pairs = args.size() > 2 ? args.at(2).toInt() : 5;
    const int welds = args.size() > 3 ? args.at(3).toInt() : 40000;
    std::printf("the weld table of a machine of %d welds: sort from the list's order, CPU ms (min / median of %d "
                "fresh processes, in turn with the floor)\n", welds, pairs);
    for (const QString &key : WeldTableModel::columnKeys()) {
        if (key == QLatin1String("machine"))
            continue; // a site's column
        Series sort, floor;
        for (int i = 0; i < pairs; ++i) {
            sort.values += runSelf({QStringLiteral("--sort"), key, QString::number(welds)});
            floor.values += runSelf({QStringLiteral("--sort-floor"), QString::number(welds)});
        }
        std::printf("  %-9s %s   floor %s   ratio %s\n", qPrintable(key), minMedian(sort).constData(),
                    minMedian(floor).constData(), ratio(sort, floor).constData());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareEnvironment(home.path());
    QGuiApplication app(argc, argv);
    identifyProgram();
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--sort"))
        return sortOnce(args.value(2), args.value(3).toInt());
    if (args.value(1) == QLatin1String("--sort-floor"))
        return sortFloor(args.value(2).toInt());
    if (args.value(1) == QLatin1String("--table"))
        return tableBench(app, args);
    const int welds = args.size() > 1 ? args.at(1).toInt() : 2000;
    const int samples = args.size() > 2 ? args.at(2).toInt() : 200;
    const int runs = args.size() > 3 ? args.at(3).toInt() : 5;

    MainContent content;
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("mainContent"), &content);
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    // The first load has to be over before the machine is listed: the
    // welcome dialog may start it later than this, and a load that ends
    // after the machine was added lists the (empty) folder instead.
    content.loadFiles();
    content.waitForLoad();
    if (!window || content.getIsInitialLoadingFiles())
        return 1;
    // Closed, and gone: while it fades out it still takes the clicks.
    run(window, QStringLiteral("welcomeDialog.close()"));
    if (!waitFor([] { return !run(window, QStringLiteral("welcomeDialog.visible")).toBool(); }))
        return 1;

    content.addWelderToList(generatedText(welds, samples));
    std::printf("machine: BZW, %d welds x %d samples; window %dx%d\n", welds, samples, window->width(),
                window->height());

    // The home page shows the machine (its table takes the welder list as a
    // script value once); a click on the row pushes the page with the row's
    // map. The Welds tab is chosen at once so that the first frame has to
    // show the weld table.
    QElapsedTimer timer;
    timer.start();
    emit content.filesChanged();
    auto *welderTable = window->findChild<QQuickItem *>(QStringLiteral("welderTable"));
    auto *welderRows = welderTable->property("contentItem").value<QQuickItem *>();
    if (!waitFor([&] { return !welderRows->childItems().isEmpty(); }) || !nextFrame())
        return 2;
    const double homeMs = timer.nsecsElapsed() / 1e6;
    QQuickItem *row = welderRows->childItems().first();
    engine.rootContext()->setContextProperty(
            QStringLiteral("benchWelder"),
            QVariant::fromValue(engine.toScriptValue(content.getWelderList().first().toMap())));
    const QPoint rowCentre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();

    double pageMs = 1e300, pageCpuMs = 1e300, filterCpuMs = 1e300, pageAloneMs = 1e300, modelMs = 1e300, handedBackMs = 1e300, filterSlotMs = 1e300, filterFrameMs = 1e300, reportMs = 1e300;
    int shownAfterFilter = 0;
    for (int i = 0; i < runs; ++i) {
        nextFrame();
        timer.restart();
        double cpuStart = Bench::processCpuMs();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, rowCentre);
        QQuickItem *page = nullptr;
        if (!waitFor([&] { page = currentPage(); return page && page->objectName() != QLatin1String("Welders"); }))
            return 2;
        const double pushedMs = timer.nsecsElapsed() / 1e6;
        run(page, QStringLiteral("swipeView.currentIndex = 1"));
        if (!waitFor([] { return drawnRows(QStringLiteral("weldTable")) > 0; }))
            return 2;
        const double rowsMs = timer.nsecsElapsed() / 1e6;
        if (!nextFrame())
            return 2;
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::printf("  run %d: pushed %.1f, rows %.1f, frame %.1f ms\n", i, pushedMs, rowsMs, timer.nsecsElapsed() / 1e6);
        pageMs = std::min(pageMs, timer.nsecsElapsed() / 1e6);
        pageCpuMs = std::min(pageCpuMs, Bench::processCpuMs() - cpuStart);

        // The weld table's model, as the page makes it, and made from the
        // page's welder map handed back (the way for a machine not listed).
        timer.restart();
        run(page, QStringLiteral("mainContent.createWeldList(welderData)"));
        modelMs = std::min(modelMs, timer.nsecsElapsed() / 1e6);
        timer.restart();
        run(page, QStringLiteral("mainContent.createWeldList(benchWelder)"));
        handedBackMs = std::min(handedBackMs, timer.nsecsElapsed() / 1e6);

        // Half the welds: numbers up to the middle one.
        const QString filter = QStringLiteral("mainContent.filterWeldList(weldList, {nrTo: %1, dateFrom: "
                                              "weldList.minDateText, dateTo: weldList.maxDateText})").arg(welds / 2);
        timer.restart();
        cpuStart = Bench::processCpuMs();
        run(page, filter);
        filterSlotMs = std::min(filterSlotMs, timer.nsecsElapsed() / 1e6);
        filterCpuMs = std::min(filterCpuMs, Bench::processCpuMs() - cpuStart);
        if (!nextFrame())
            return 3;
        filterFrameMs = std::min(filterFrameMs, timer.nsecsElapsed() / 1e6);
        shownAfterFilter = run(page, QStringLiteral("weldList.count")).toInt();

        // The general report of the shown welds, as the Report dialog calls it,
        // to its end (it is drawn on a thread of its own).
        timer.restart();
        content.setIsPdfLoading(true);
        run(page, QStringLiteral("mainContent.createWelderTableReport(welderData, weldList.shownWelds(), "
                                 "weldTable.errorSign, false)"));
        if (!waitFor([&] { return !content.getIsPdfLoading(); }))
            return 4;
        reportMs = std::min(reportMs, timer.nsecsElapsed() / 1e6);

        run(window, QStringLiteral("stackView.pop()"));
        waitFor([&] { return !window->findChild<QObject *>(QStringLiteral("pageStack"))->property("busy").toBool(); });

        // The page alone: pushed with the machine's map already a script
        // value, as it would be with no conversion on the way from the list.
        nextFrame();
        timer.restart();
        run(window, QStringLiteral("stackView.push('qrc:/pages/WelderPage.qml', {welderData: benchWelder})"));
        run(currentPage(), QStringLiteral("swipeView.currentIndex = 1"));
        if (!waitFor([] { return drawnRows(QStringLiteral("weldTable")) > 0; }) || !nextFrame())
            return 2;
        pageAloneMs = std::min(pageAloneMs, timer.nsecsElapsed() / 1e6);
        run(window, QStringLiteral("stackView.pop()"));
        waitFor([&] { return !window->findChild<QObject *>(QStringLiteral("pageStack"))->property("busy").toBool(); });
        engine.collectGarbage();
    }

    // Scrolling page by page from the first weld to the last: the list of
    // cards, then the table (which the page shows when asked, Ctrl+T).
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, rowCentre);
    QQuickItem *page = nullptr;
    if (!waitFor([&] { page = currentPage(); return page && page->objectName() != QLatin1String("Welders"); }))
        return 4;
    run(page, QStringLiteral("swipeView.currentIndex = 1"));
    if (!waitFor([] { return drawnRows(QStringLiteral("weldTable")) > 0; }) || !nextFrame())
        return 4;
    const auto scrollOf = [&](const QString &view) {
        const QString step = view + QStringLiteral(".contentY = Math.min(%1.contentHeight - %1.height, %1.contentY + "
                                                   "%1.height)").arg(view);
        const QString end = view + QStringLiteral(".contentY >= %1.contentHeight - %1.height - 1").arg(view);
        return scrollFrames([&] { run(page, step); }, [&] { return run(page, end).toBool(); });
    };
    const QPair<double, double> listFrames = scrollOf(QStringLiteral("weldTable"));
    QElapsedTimer tableTimer;
    tableTimer.start();
    run(page, QStringLiteral("weldsTable.tableShown = true"));
    if (!waitFor([&] { return run(page, QStringLiteral("weldsTable.visible")).toBool(); }) || !nextFrame())
        return 4;
    const double tableShownMs = tableTimer.nsecsElapsed() / 1e6;
    auto *tableItem = page->findChild<QQuickItem *>(QStringLiteral("weldTableView"));
    engine.rootContext()->setContextProperty(QStringLiteral("benchTable"), tableItem);
    const QPair<double, double> tableFrames = scrollOf(QStringLiteral("benchTable"));
    run(page, QStringLiteral("weldsTable.tableShown = false"));

    std::printf("home page listing the machine (welder list as a script value): %8.1f ms\n", homeMs);
    std::printf("click on the row to first frame with the weld table: %8.1f ms, CPU %.1f ms (%.3f ms per weld; "
                "goal 500 ms at 40,000 welds)\n", pageMs, pageCpuMs, pageMs / welds);
    std::printf("the page alone, pushed with a script value:        %8.1f ms\n", pageAloneMs);
    std::printf("  of which the weld table's model:                  %8.1f ms\n", modelMs);
    std::printf("  (the model from the map handed back by the page:  %8.1f ms)\n", handedBackMs);
    std::printf("filter keeping %d of %d welds, slot:          %8.1f ms, CPU %.1f ms (goal 20 ms at 10,000 "
                "welds, 80 ms at 40,000)\n", shownAfterFilter, welds, filterSlotMs, filterCpuMs);
    std::printf("  until the next frame:                         %8.1f ms\n", filterFrameMs);
    std::printf("general report of the %d shown welds:        %8.1f ms\n", shownAfterFilter, reportMs);
    std::printf("the table shown instead of the list (Ctrl+T), to its first frame: %8.1f ms\n", tableShownMs);
    std::printf("scrolled page by page to the last weld, longest / median time between frames: list %.1f / %.1f ms, "
                "table %.1f / %.1f ms\n", listFrames.first, listFrames.second, tableFrames.first, tableFrames.second);
    std::printf("best of %d runs, wall time\n", runs);
    return 0;
}
