// The Sites pages through the real window and the real MainContent: the
// list from the home page and its search, a site's welds with the filter
// dialog and a row opening its weld page, the map's markers against the
// local tile server (a marker opening its weld, a group zooming in), the
// figures, the report made from the page, and the page in Polish.

#include "uiHarness.h"
#include "localTiles.h"
#include "sitesFixture.h"

#include "model/siteWeldListModel.h"
#include "model/weldTableModel.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QTcpServer>
#include <QStandardPaths>
#include <QTranslator>

using UiHarness::Window;
using namespace SitesFixture;

class TestSitePages : public QObject
{
    Q_OBJECT

    Window ui;
    LocalTiles tiles;
    QVector<MachineText> machines;
    Count plain;

    void openWindow()
    {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Welders");
        QDir().mkpath(folder);
        for (const MachineText &machine : qAsConst(machines)) {
            QFile file(folder + u'/' + machine.name + QStringLiteral(".txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(machine.text.toUtf8());
        }
        ui.startPastWelcome();
    }

    // The drawn rows of a table of the top page.
    QList<QQuickItem *> rows(const QString &table) const
    {
        QList<QQuickItem *> drawn;
        QQuickItem *item = ui.item(table);
        if (!item)
            return drawn;
        for (QQuickItem *row : item->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (row->isVisible())
                drawn.append(row);
        }
        std::sort(drawn.begin(), drawn.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return drawn;
    }

    QQuickItem *rowWithText(const QString &table, const QString &text) const
    {
        for (QQuickItem *row : rows(table)) {
            if (row->property("text").toString() == text)
                return row;
        }
        return nullptr;
    }

    QString largest() const { return largestSite(plain); }

    QString mainContentSiteName(int row) const
    {
        QString name;
        QMetaObject::invokeMethod(ui.content->getSiteList(), "nameAt", Q_RETURN_ARG(QString, name), Q_ARG(int, row));
        return name;
    }

    // Home page, "Sites", the largest site: its page on top.
    void openLargestSite()
    {
        openWindow();
        ui.click(ui.item("sitesButton"));
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QTRY_VERIFY(rowWithText("siteTable", largest()));
        ui.click(rowWithText("siteTable", largest()));
        QTRY_COMPARE(ui.depth(), 3);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QCOMPARE(ui.title(), largest());
    }

    SiteWeldListModel *weldList() const
    {
        return qobject_cast<SiteWeldListModel *>(ui.currentPage()->property("weldList").value<QObject *>());
    }

    // Every item of the top page, also those a Repeater or a view made.
    QList<QQuickItem *> pageItems(const QString &name) const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending{ui.currentPage()};
        while (!pending.isEmpty()) {
            QQuickItem *next = pending.takeFirst();
            if (next->objectName() == name)
                found.append(next);
            pending += next->childItems();
        }
        return found;
    }

    // Switches the tab and waits until it has slid into place.
    void showTab(const QString &button, const QString &tab)
    {
        ui.click(ui.item(button));
        QTRY_COMPARE(ui.item(tab)->mapToScene(QPointF()).x(), 0.0);
    }

    WeldTableModel *tableModel() const
    {
        return qobject_cast<WeldTableModel *>(
            ui.evaluate(ui.currentPage(), QStringLiteral("weldsTable.model")).value<QObject *>());
    }

    QStringList column(const QString &key) const { return UiHarness::tableColumn(tableModel(), key); }

    // Exports by keyboard: Ctrl+Shift+E, the keys in the dialog, Enter, the
    // file typed into the file dialog; the bytes written.
    QByteArray exportByKeyboard(const QList<Qt::Key> &keys, const QString &file, int welds)
    {
        QTest::keyClick(ui.window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QObject *dialog = ui.find(QStringLiteral("exportDialog"));
        if (!QTest::qWaitFor([&] { return Window::isOpen(dialog); }))
            return "no export dialog";
        if (ui.find("exportCountLabel")->property("text").toString() != QStringLiteral("Welds to write: %1").arg(welds))
            return "count: " + ui.find("exportCountLabel")->property("text").toString().toUtf8();
        for (const Qt::Key key : keys)
            QTest::keyClick(ui.window, key);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QFileDialog *files = nullptr;
        if (!QTest::qWaitFor([&] { return (files = UiHarness::visibleFileDialog()) != nullptr; }))
            return "no file dialog";
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
        QPointer<QFileDialog> gone(files);
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return !gone || !gone->isVisible(); }))
            return "the file dialog stays open";
        ui.window->requestActivate();
        QObject *result = ui.find(QStringLiteral("exportResultDialog"));
        if (!QTest::qWaitFor([&] { return Window::isOpen(result); }))
            return "no result";
        QTest::keyClick(ui.window, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return Window::isClosed(result); }))
            return "the result stays open";
        QFile written(file);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("nothing written");
    }

private slots:
    void initTestCase()
    {
        UiHarness::startProgram();
        QVERIFY(tiles.start());
        qputenv("FUSORA_MAP_TILE_SERVER", tiles.baseUrl().toUtf8());
        machines = SitesFixture::machines();
        plain = count(machines);
    }

    void init() { UiHarness::resetUserData(); }

    void cleanup()
    {
        ui.stop();
        UiHarness::verifyNoProblems();
    }

    void siteListFromHomePage()
    {
        openWindow();
        ui.click(ui.item("sitesButton"));
        QTRY_COMPARE(ui.depth(), 2);
        QCOMPARE(ui.title(), QStringLiteral("Sites"));
        QTRY_COMPARE(rows("siteTable").size(), plain.sites.size());
        // The latest last weld first.
        const QList<QQuickItem *> shown = rows("siteTable");
        qint64 previous = std::numeric_limits<qint64>::max();
        for (QQuickItem *row : shown) {
            const Site site = plain.sites.value(row->property("text").toString().toLower());
            QVERIFY2(site.welds > 0, qPrintable(row->property("text").toString()));
            QVERIFY(site.last <= previous);
            previous = site.last;
            QCOMPARE(row->property("smallText2").toString(), QStringLiteral("Welds: %1").arg(site.welds));
        }
        QCOMPARE(ui.item("unsitedLabel")->property("text").toString(),
                 QStringLiteral("Welds without a construction site: %1").arg(plain.unsited));

        // The search in any letter case.
        const QString name = largest();
        ui.item("siteSearchField")->setProperty("text", name.left(6).toUpper());
        QTRY_VERIFY(rows("siteTable").size() < plain.sites.size());
        QVERIFY(rowWithText("siteTable", name));
        ui.item("siteSearchField")->setProperty("text", QStringLiteral("no such site"));
        QTRY_VERIFY(ui.isShown(ui.item("noSitesLabel")));
        QVERIFY(UiHarness::missingIcons(ui.window).isEmpty());
    }

    // The filter dialog as the user works it, and a row that opens the
    // weld page of its own machine's type.
    void siteWeldsFilterAndOpen()
    {
        openLargestSite();
        const Site site = plain.sites.value(largest().toLower());
        QTRY_VERIFY(!rows("siteWeldTable").isEmpty());
        QCOMPARE(weldList()->rowCount(), site.welds);
        QCOMPARE(ui.item("shownLabel")->property("text").toString(),
                 QStringLiteral("Welds shown: %1 of %1").arg(site.welds));

        ui.click(ui.item("filterButton"));
        QObject *dialog = ui.find("siteFilterDialog");
        QTRY_VERIFY(Window::isOpen(dialog));
        const QString machine = QStringLiteral("ZE160_2_1");
        QQuickItem *machineBox = ui.item("machineBox");
        const int index = machineBox->property("model").toStringList().indexOf(machine);
        QVERIFY(index > 0);
        machineBox->setProperty("currentIndex", index);
        ui.click(ui.item("resultError"));
        ui.click(ui.dialogButton(dialog, "Ok"));
        QTRY_VERIFY(Window::isClosed(dialog));
        int failed = 0;
        for (auto it = site.failedCodes.cbegin(); it != site.failedCodes.cend(); ++it)
            failed += it.key().first == machine ? 1 : 0;
        QVERIFY(failed > 0);
        QTRY_COMPARE(weldList()->rowCount(), failed);
        QCOMPARE(ui.item("shownLabel")->property("text").toString(),
                 QStringLiteral("Welds shown: %1 of %2").arg(failed).arg(site.welds));
        for (QQuickItem *row : rows("siteWeldTable")) {
            QCOMPARE(row->property("smallText").toString(), QStringLiteral("Machine: ") + machine);
            QVERIFY(row->property("errorText").toString().startsWith(QStringLiteral("Error (")));
        }

        // The first row opens its weld on the electrofusion weld page.
        const QModelIndex first = weldList()->index(0);
        const QString nr = first.data(SiteWeldListModel::WeldNrRole).toString();
        ui.click(rows("siteWeldTable").first());
        QTRY_COMPARE(ui.depth(), 4);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QCOMPARE(ui.title(), QStringLiteral("Weld nr ") + nr);
        QVERIFY(QString::fromLatin1(ui.currentPage()->metaObject()->className()).startsWith("ElectrWeldPage"));
        QCOMPARE(ui.currentPage()->property("welderName").toString(), machine);
        QCOMPARE(ui.currentPage()->property("welderType").toString(), QStringLiteral("ZEVe"));

        // Back on the site, Reset and Ok show every weld again.
        ui.evaluate(ui.window, QStringLiteral("pageStack.pop()"));
        QTRY_COMPARE(ui.depth(), 3);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        ui.click(ui.item("filterButton"));
        QTRY_VERIFY(Window::isOpen(dialog));
        ui.click(ui.dialogButton(dialog, "Reset"));
        ui.click(ui.dialogButton(dialog, "Ok"));
        QTRY_COMPARE(weldList()->rowCount(), site.welds);
    }

    // The map: fitted to the site's welds, tiles from the configured server
    // with the program's user agent, every positioned weld under a marker,
    // a group zooming in on its welds, a weld's marker opening its page.
    void siteMapMarkers()
    {
        openLargestSite();
        ui.content->setIsWebConnected(true);
        const Site site = plain.sites.value(largest().toLower());
        showTab("mapTabButton", "siteMapPage");
        QQuickItem *map = ui.item("siteMap");
        QTRY_VERIFY(ui.isShown(map));
        QTRY_VERIFY(!pageItems("siteCluster").isEmpty() || !pageItems("siteMarker").isEmpty());
        const auto markers = [this] { return pageItems("siteCluster") + pageItems("siteMarker"); };
        int welds = 0, failed = 0;
        for (QQuickItem *marker : markers()) {
            welds += marker->property("weldCount").toInt();
            failed += marker->property("failedCount").toInt();
            // Fitted: every marker inside the map.
            const QPointF at = marker->mapToItem(map, QPointF(0, 0));
            QVERIFY2(at.x() >= -30 && at.y() >= -30 && at.x() <= map->width() && at.y() <= map->height(),
                     qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        }
        QCOMPARE(welds, site.positioned);
        QVERIFY(failed > 0);
        QTRY_VERIFY_WITH_TIMEOUT(tiles.requests().join('\n').contains(
                                     QStringLiteral(" 200 Fusora/%1 (+https://").arg(FUSORA_VERSION)),
                                 60000);

        // A group zooms in.
        const QList<QQuickItem *> groups = pageItems("siteCluster");
        QVERIFY(!groups.isEmpty());
        const double zoom = map->property("zoomLevel").toDouble();
        ui.click(groups.first()->findChild<QQuickItem *>("markerArea"));
        QTRY_VERIFY(map->property("zoomLevel").toDouble() > zoom);

        // Close enough to tell every weld apart, a weld's marker opens it.
        map->setProperty("zoomLevel", 19);
        QTRY_VERIFY(pageItems("siteCluster").isEmpty());
        QQuickItem *single = nullptr;
        for (QQuickItem *marker : pageItems("siteMarker")) {
            const QPointF at = marker->mapToItem(map, QPointF(marker->width() / 2, marker->height() / 2));
            if (at.x() > 20 && at.y() > 40 && at.x() < map->width() - 20 && at.y() < map->height() - 20)
                single = marker;
        }
        QVERIFY(single);
        const int row = single->property("row").toInt();
        const QString nr = weldList()->index(row).data(SiteWeldListModel::WeldNrRole).toString();
        const QString machine = weldList()->index(row).data(SiteWeldListModel::MachineRole).toString();
        ui.click(single->findChild<QQuickItem *>("markerArea"));
        QTRY_COMPARE(ui.depth(), 4);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QCOMPARE(ui.title(), QStringLiteral("Weld nr ") + nr);
        QCOMPARE(ui.currentPage()->property("welderName").toString(), machine);
    }

    // Tiles that cannot be had while the network is up: the map tab says
    // so with "Try again" instead of showing an empty grey map.
    void siteMapWithoutTiles()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("FUSORA_MAP_TILE_SERVER", QStringLiteral("http://127.0.0.1:%1/").arg(port).toUtf8());
        const auto restore = qScopeGuard([this] { qputenv("FUSORA_MAP_TILE_SERVER", tiles.baseUrl().toUtf8()); });
        openLargestSite();
        ui.content->setIsWebConnected(true);
        showTab("mapTabButton", "siteMapPage");
        QTRY_VERIFY_WITH_TIMEOUT(!ui.content->getIsMapAvailable(), 20000);
        QTRY_VERIFY(ui.isShown(ui.item("offlinePanel")));
        QVERIFY(!ui.item("siteMap")->isVisible());
        QVERIFY(ui.isShown(ui.item("tryAgainButton")));
    }

    void siteFiguresAndReport()
    {
        openLargestSite();
        const Site site = plain.sites.value(largest().toLower());
        showTab("figuresTabButton", "siteFiguresPage");
        QTRY_VERIFY(ui.item("operatorTally"));
        // A heading row and a row per operator, per machine.
        QTRY_COMPARE(pageItems("operatorTally").first()->childItems().size() - 1, site.operators.size() + 1);
        QCOMPARE(pageItems("machineTally").first()->childItems().size() - 1, site.machines.size() + 1);
        QQuickItem *bars = pageItems("barsChart").first();
        QVERIFY(bars->height() > 100);
        QVERIFY(!bars->property("figures").toMap().value("bars").toList().isEmpty());

        showTab("weldsTabButton", "siteWeldsTab");
        const QString pdf = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                            + QStringLiteral("/Reports/SiteReport.pdf");
        QObject *dialog = ui.find("reportDialog");
        ui.click(ui.item("reportButton"));
        QVERIFY(ui.content->getIsPdfLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!ui.content->getIsPdfLoading(), 60000);
        QTRY_VERIFY(Window::isClosed(dialog));
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(words.contains(site.name), qPrintable(words.left(300)));
        QVERIFY(words.contains(QStringLiteral("Failed welds %1 (").arg(site.failedCodes.size())));
    }

    // Machines that another process writes into the store and removes
    // from it reach the open site list.
    void siteListFollowsTheStore()
    {
        openWindow();
        ui.click(ui.item("sitesButton"));
        QTRY_COMPARE(rows("siteTable").size(), plain.sites.size());
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Welders");
        const QString newSite = QStringLiteral("Przyłącze ul. Nowa 1");
        const QString text = generated(QStringLiteral("ZEVe"), QStringLiteral("NEW"), 9, 4, 0);
        QFile file(folder + QStringLiteral("/NEW_9_1.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(withSites(text, {{1, newSite}, {2, newSite}, {3, newSite}, {4, newSite}}).toUtf8());
        file.close();
        QTRY_VERIFY_WITH_TIMEOUT(rowWithText("siteTable", newSite), 20000);
        QCOMPARE(rowWithText("siteTable", newSite)->property("smallText2").toString(), QStringLiteral("Welds: 4"));
        QVERIFY(file.remove());
        QTRY_VERIFY_WITH_TIMEOUT(!rowWithText("siteTable", newSite), 20000);
        QCOMPARE(rows("siteTable").size(), plain.sites.size());
    }

    // An open site page follows what another process does to the site's
    // machines, and keeps its accepted filter: a machine rewritten with
    // more welds on the site, a new machine on the site, a machine removed.
    // The counts are held against the plain count of the store as it is.
    void openSitePageFollowsTheStore()
    {
        openLargestSite();
        const QString name = largest();
        const QString key = name.toLower();
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Welders");
        const QString machine = QStringLiteral("ZE160_2_1");
        const auto weldsOf = [&key](const QVector<MachineText> &list, const QString &name) {
            int n = 0;
            for (const auto &weld : count(list).sites.value(key).weldKeys)
                n += weld.first == name ? 1 : 0;
            return n;
        };
        const auto write = [&folder](const MachineText &machine) {
            // Written beside and renamed into place, as a saving program does.
            QSaveFile file(folder + u'/' + machine.name + QStringLiteral(".txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(machine.text.toUtf8());
            QVERIFY(file.commit());
        };
        // Shows the page's welds are those of the plain count of `list`,
        // `machine`'s under the filter.
        const auto follows = [&](const QVector<MachineText> &list) {
            const Site site = count(list).sites.value(key);
            QTRY_VERIFY_WITH_TIMEOUT(weldList()->totalCount() == site.welds, 20000);
            QTRY_COMPARE(weldList()->rowCount(), weldsOf(list, machine));
            QCOMPARE(ui.item("shownLabel")->property("text").toString(),
                     QStringLiteral("Welds shown: %1 of %2").arg(weldList()->rowCount()).arg(site.welds));
            for (int row = 0; row < weldList()->rowCount(); ++row)
                QCOMPARE(weldList()->index(row).data(SiteWeldListModel::MachineRole).toString(), machine);
        };

        ui.click(ui.item("filterButton"));
        QObject *dialog = ui.find("siteFilterDialog");
        QTRY_VERIFY(Window::isOpen(dialog));
        QQuickItem *machineBox = ui.item("machineBox");
        machineBox->setProperty("currentIndex", machineBox->property("model").toStringList().indexOf(machine));
        ui.click(ui.dialogButton(dialog, "Ok"));
        QTRY_VERIFY(Window::isClosed(dialog));
        QVector<MachineText> store = machines;
        follows(store);

        // Five more welds of the machine, on this site.
        MachineText &changed = store[1];
        QCOMPARE(changed.name, machine);
        changed.text = withSites(generated(QStringLiteral("ZEVe"), QStringLiteral("ZE160"), 2, 125, 3),
                                 {{121, name}, {122, name}, {123, name}, {124, name}, {125, name}});
        write(changed);
        follows(store);
        QCOMPARE(weldsOf(store, machine), weldsOf(machines, machine) + 5);
        // The filter dialog still names the machine.
        QCOMPARE(machineBox->property("currentText").toString(), machine);

        store.append({QStringLiteral("NEW_9_1"),
                      withSites(generated(QStringLiteral("ZEVe"), QStringLiteral("NEW"), 9, 4, 0),
                                {{1, name}, {2, name}, {3, name}, {4, name}})});
        write(store.last());
        follows(store);

        QVERIFY(QFile::remove(folder + u'/' + machine + QStringLiteral(".txt")));
        store.remove(1);
        follows(store);
        QTRY_VERIFY(ui.isShown(ui.item("noWeldsLabel")));
        QCOMPARE(ui.item("noWeldsLabel")->property("text").toString(),
                 QStringLiteral("No welds meet the filter criteria"));

        // The site list below says the same.
        ui.evaluate(ui.window, QStringLiteral("pageStack.pop()"));
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_VERIFY(rowWithText("siteTable", name));
        QCOMPARE(rowWithText("siteTable", name)->property("smallText2").toString(),
                 QStringLiteral("Welds: %1").arg(count(store).sites.value(key).welds));
    }

    // Every control of the Sites pages and the filter has a name and role
    // for a screen reader, every small text can be read, and the keyboard
    // reaches them: Enter opens the current row, Ctrl+F the filter, Esc
    // goes back.
    void keysNamesAndContrast()
    {
        openWindow();
        const QColor background("#f2f2f2");
        const auto check = [&](QQuickItem *root, const QColor &under) {
            QVERIFY2(UiHarness::unnamedControls(root).isEmpty(), qPrintable(UiHarness::unnamedControls(root).join('\n')));
            QVERIFY2(UiHarness::lowContrastTexts(root, under).isEmpty(),
                     qPrintable(UiHarness::lowContrastTexts(root, under).join('\n')));
        };
        ui.click(ui.item("sitesButton"));
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QTRY_VERIFY(!rows("siteTable").isEmpty());
        check(ui.currentPage(), background);
        QCOMPARE(ui.window->title(), QStringLiteral("Sites — Fusora"));

        // Ctrl+F, Down, Enter: the first site's page.
        QTest::keyClick(ui.window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(ui.item("siteSearchField")->hasActiveFocus());
        QTest::keyClick(ui.window, Qt::Key_Down);
        QTRY_VERIFY(ui.item("siteTable")->hasActiveFocus());
        const QString first = mainContentSiteName(0);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_COMPARE(ui.depth(), 3);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QCOMPARE(ui.title(), first);
        QCOMPARE(ui.window->title(), first + QStringLiteral(" — Fusora"));
        QTRY_VERIFY(!rows("siteWeldTable").isEmpty());
        check(ui.currentPage(), background);
        showTab("figuresTabButton", "siteFiguresPage");
        QTRY_VERIFY(ui.item("operatorTally"));
        check(ui.currentPage(), background);
        showTab("weldsTabButton", "siteWeldsTab");

        QTest::keyClick(ui.window, Qt::Key_F, Qt::ControlModifier);
        QObject *dialog = ui.find("siteFilterDialog");
        QTRY_VERIFY(Window::isOpen(dialog));
        check(dialog->property("contentItem").value<QQuickItem *>(), QColor("#ffffff"));
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_VERIFY(Window::isClosed(dialog));
        QCOMPARE(ui.depth(), 3);
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);
    }

    // A site's weld table by keyboard, across machines: Ctrl+T, Ctrl+1
    // sorts by machine (each machine's welds together), a third time gives
    // back the list's order; the export of all shown welds as JSON is what
    // fusora-cli welds --site --json writes, the chosen rows as CSV with
    // the machine first; Esc lets go of the choice before it leaves.
    void siteTableAndExport()
    {
        openLargestSite();
        QTest::keyClick(ui.window, Qt::Key_T, Qt::ControlModifier);
        QTRY_COMPARE(ui.focused(), QStringLiteral("weldTableView"));
        WeldTableModel *model = tableModel();
        QCOMPARE(model->columns().value(0), QStringLiteral("machine"));
        QCOMPARE(model->rowCount(), weldList()->rowCount());
        QTest::keyClick(ui.window, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(model->sortColumn(), QStringLiteral("machine"));
        const QStringList machines = column("machine");
        QStringList runs;
        for (const QString &machine : machines) {
            if (runs.isEmpty() || runs.last() != machine)
                runs.append(machine);
        }
        QCOMPARE(runs.size(), QSet<QString>(machines.begin(), machines.end()).size());
        QTest::keyClick(ui.window, Qt::Key_1, Qt::ControlModifier);
        QTest::keyClick(ui.window, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(model->sortColumn(), QString());
        QCOMPARE(model->sourceRow(5), 5);

        QTemporaryDir out;
        const QByteArray json = exportByKeyboard({Qt::Key_Tab, Qt::Key_Right}, out.filePath("site.json"),
                                                 weldList()->rowCount());
        QProcess cli;
        cli.start(QStringLiteral(FUSORA_CLI), {"welds", "--site", largest(), "--json"});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(json, cli.readAllStandardOutput());

        QTRY_COMPARE(ui.focused(), QStringLiteral("weldTableView"));
        QTest::keyClick(ui.window, Qt::Key_Home);
        QTest::keyClick(ui.window, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(model->selectedCount(), 2);
        const QByteArray csv = exportByKeyboard({Qt::Key_Tab, Qt::Key_Space}, out.filePath("site.csv"), 2);
        const QList<QByteArray> lines = csv.split('\n');
        QCOMPARE(lines.size(), 4); // the captions, two welds, the end
        QVERIFY2(lines.at(0).startsWith("\xEF\xBB\xBFMachine,Weld nr,Date,"), lines.at(0).constData());
        QVERIFY(lines.at(1).startsWith(column("machine").at(0).toUtf8() + ',' + column("nr").at(0).toUtf8() + ','));

        QTRY_COMPARE(ui.focused(), QStringLiteral("weldTableView"));
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QCOMPARE(model->selectedCount(), 0);
        QCOMPARE(ui.depth(), 3);
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 2);
    }

    // Map groups whose welds all failed are red, with no badge; a group of
    // both is green with the red badge of its failed welds. The figures
    // scroll by keyboard down to the machines' table.
    void mapGroupColoursAndFiguresByKeyboard()
    {
        openLargestSite();
        ui.content->setIsWebConnected(true);
        showTab("mapTabButton", "siteMapPage");
        QQuickItem *map = ui.item("siteMap");
        QTRY_VERIFY(ui.isShown(map));
        map->setProperty("zoomLevel", 9);
        QTRY_VERIFY(!pageItems("siteCluster").isEmpty());
        // The groups drawn red.
        const auto check = [this] {
            int red = 0;
            for (QQuickItem *marker : pageItems("siteCluster")) {
                const int welds = marker->property("weldCount").toInt();
                const int failed = marker->property("failedCount").toInt();
                auto *shape = marker->property("sourceItem").value<QQuickItem *>();
                [&] {
                    QCOMPARE(shape->property("color").value<QColor>(),
                             QColor(failed == welds ? "#c62828" : "#2e7d32"));
                    QCOMPARE(shape->findChild<QQuickItem *>("failedBadge")->isVisible(), failed > 0 && failed < welds);
                }();
                red += failed == welds;
            }
            return red;
        };
        check();
        // The failed welds alone: (nearly) every group red.
        ui.evaluate(ui.currentPage(), QStringLiteral("mainContent.filterSiteWeldList(weldList, {result: 'error'})"));
        const auto drawn = [this] {
            int welds = 0;
            for (QQuickItem *marker : pageItems("siteCluster") + pageItems("siteMarker"))
                welds += marker->property("weldCount").toInt();
            return welds;
        };
        QObject *clusters = weldList()->property("mapClusters").value<QObject *>();
        QTRY_COMPARE(drawn(), clusters->property("positioned").toInt());
        QVERIFY(check() > 0);

        QTest::keyClick(ui.window, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(ui.item("siteFiguresPage")->mapToScene(QPointF()).x(), 0.0);
        QTRY_VERIFY(ui.item("machineTally"));
        ui.tabTo(QStringLiteral("figuresFlick"));
        QQuickItem *flick = ui.item("figuresFlick");
        QQuickItem *machines = ui.item("machineTally");
        QVERIFY(machines->mapRectToItem(flick, QRectF(0, 0, 1, machines->height())).bottom() > flick->height());
        QTest::keyClick(ui.window, Qt::Key_End);
        QTRY_VERIFY(machines->mapRectToItem(flick, QRectF(0, 0, 1, machines->height())).bottom() <= flick->height());
    }

    void sitePagesInPolish()
    {
        QTranslator program;
        QVERIFY(program.load(QStringLiteral(":/translations/polish.qm")));
        QCoreApplication::installTranslator(&program);
        const auto uninstall = qScopeGuard([&program] { QCoreApplication::removeTranslator(&program); });
        openLargestSite();
        QCOMPARE(ui.item("figuresTabButton")->property("text").toString(), QStringLiteral("Zestawienie"));
        QCOMPARE(ui.item("shownLabel")->property("text").toString(),
                 QStringLiteral("Pokazane zgrzewy: %1 z %1").arg(plain.sites.value(largest().toLower()).welds));
        ui.evaluate(ui.window, QStringLiteral("pageStack.pop()"));
        QTRY_COMPARE(ui.title(), QStringLiteral("Budowy"));
    }
};

QTEST_MAIN(TestSitePages)
#include "tst_sitePages.moc"
