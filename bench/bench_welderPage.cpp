// The welder page on a generated "BZW" machine of 2,000 welds x 200 samples,
// in the real window with the real MainContent:
//  - from pushing the page (as a click on the machine's row does) to the
//    first frame that shows the filled weld table;
//  - applying a filter that keeps half the welds (by number, within the
//    whole date range), the slot alone and until the next frame;
//  - the general table report of the filtered list, as the page asks for it.
// Each figure is the best of a few runs, in wall time (the page is drawn).
//   bench_welderPage [welds] [samples] [runs]

#include "app/mainContent.h"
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

#include <cstdio>
#include <functional>

using namespace Bench;

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareEnvironment(home.path());
    QGuiApplication app(argc, argv);
    identifyProgram();
    const QStringList args = app.arguments();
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

    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("BZW");
    o.welds = welds;
    o.samples = samples;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    content.addWelderToList(WelderTextGenerator::generate(o));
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
    std::printf("best of %d runs, wall time\n", runs);
    return 0;
}
