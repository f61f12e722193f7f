// The three weld pages with the real MainContent: their fields for a
// generated weld of each type, the error tip, the position rules, the map
// against the local tile server and the weld report made from the page.

#include "uiHarness.h"

#include <QTcpServer>
#include "localTiles.h"

#include "model/coordinates.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QGeoCoordinate>
#include <QProcess>
#include <QQmlContext>
#include <QSettings>
#include <QStandardPaths>
#include <QScreen>
#include <QTemporaryDir>
#include <cmath>

using UiHarness::Window;

namespace {

QString pageFile(const QString &type)
{
    if (type == QLatin1String("BZW"))
        return QStringLiteral("ButtWeldPage");
    return type == QLatin1String("ZEVe") ? QStringLiteral("ElectrWeldPage") : QStringLiteral("PreInsWeldPage");
}

QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "page-image-list" of pdfimages: one line per picture, with its size.
QStringList pdfImages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
}

} // namespace

class TestWeldPages : public QObject
{
    Q_OBJECT

    Window ui;
    LocalTiles tiles;

    // A machine of that type in the store; the window open on the home page.
    void openWindowWith(const QString &type)
    {
        WelderTextGenerator::Options o;
        o.welderType = type;
        o.welds = 3;
        o.samples = 8;
        o.seed = 11;
        o.machineType = QStringLiteral("M") + type;
        o.machineNr = QStringLiteral("42");
        o.configNr = QStringLiteral("1");
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Welders");
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/M%1_42_1.txt").arg(type));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WelderTextGenerator::generate(o).toUtf8());
        file.close();

        ui.startPastWelcome();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ui.content->getWelderList().size(), 1);
    }

    QVariantMap welder() const { return ui.content->getWelderList().value(0).toMap(); }

    // The first weld of the machine, with `changes` applied.
    QVariantMap weld(const QVariantMap &changes = {}) const
    {
        QVariantMap w = welder().value(QStringLiteral("Welds")).toList().value(0).toMap();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            w.insert(it.key(), it.value());
        return w;
    }

    // Pushes the weld page of the machine's type as the welder page does.
    QQuickItem *openWeldPage(const QVariantMap &weldData)
    {
        const QVariantMap w = welder();
        QQmlContext context(qmlContext(ui.window));
        context.setContextProperty(QStringLiteral("testWeld"), weldData);
        context.setContextProperty(QStringLiteral("testWelder"), w);
        const QString name = w.value("machineType").toString() + '_' + w.value("machineNr").toString() + '_'
                             + w.value("configNr").toString();
        QQmlExpression push(&context, ui.window,
                            QStringLiteral("pageStack.push('qrc:/pages/%1.qml', { weldData: testWeld, "
                                           "welderName: '%2', welderType: testWelder.welderType, "
                                           "timeMultip: testWelder.timeMultip })")
                                .arg(pageFile(w.value("welderType").toString()), name));
        push.evaluate();
        if (push.hasError())
            qWarning("%s", qPrintable(push.error().toString()));
        QElapsedTimer clock;
        clock.start();
        while (ui.stack()->property("busy").toBool() && clock.elapsed() < 20000)
            QTest::qWait(20);
        return ui.currentPage();
    }

    // Whether the system reports a network (what "Try again" finds).
    static bool isOnline()
    {
        MainContent probe;
        probe.checkInternetConnection();
        return probe.getIsWebConnected();
    }

    QImage windowPicture() const
    {
        return ui.window->screen()->grabWindow(ui.window->winId()).toImage();
    }

    // Pixels of the tile server's dark lettering, inside `inside` (or the
    // whole picture).
    int inkPixels(const QImage &picture, QQuickItem *inside) const
    {
        QRect area = picture.rect();
        if (inside) {
            const qreal ratio = picture.width() / qreal(ui.window->width());
            area = QRectF(inside->mapToScene(QPointF()) * ratio, inside->size() * ratio).toRect() & picture.rect();
        }
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); y += 2) {
            for (int x = area.left(); x <= area.right(); x += 2) {
                const QColor c = picture.pixelColor(x, y);
                count += qAbs(c.red() - 60) < 25 && qAbs(c.green() - 70) < 25 && qAbs(c.blue() - 90) < 25;
            }
        }
        return count;
    }

    // An item of the top page by name, also among the items that a
    // Repeater made (they are visual children only).
    QQuickItem *item(const QString &name) const
    {
        for (QQuickItem *each : pageItems()) {
            if (each->objectName() == name)
                return each;
        }
        return ui.item(name);
    }

    QList<QQuickItem *> pageItems() const
    {
        QList<QQuickItem *> all;
        QList<QQuickItem *> pending{ui.currentPage()};
        while (!pending.isEmpty()) {
            QQuickItem *next = pending.takeFirst();
            if (!next)
                continue;
            all.append(next);
            pending += next->childItems();
        }
        return all;
    }

    QObject *errorTip() const
    {
        QQuickItem *value = item(QStringLiteral("value_errorNr"));
        return value ? value->findChild<QObject *>(QStringLiteral("errorTip")) : nullptr;
    }

    // Switches the tab and waits until it has slid into place.
    void showTab(const QString &button, const QString &tab)
    {
        ui.click(item(button));
        QTRY_COMPARE(item(tab)->mapToScene(QPointF()).x(), 0.0);
    }

    QString labelText(const QString &name) const
    {
        QQuickItem *item = this->item(name);
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }

private slots:
    void initTestCase()
    {
        UiHarness::startProgram();
        QVERIFY(tiles.start());
        qputenv("FUSORA_MAP_TILE_SERVER", tiles.baseUrl().toUtf8());
    }

    void init()
    {
        UiHarness::resetUserData();
    }

    void cleanup()
    {
        ui.stop();
        UiHarness::verifyNoProblems();
    }

    // Every field of each layout: the caption with its unit, the value of
    // its key (so a wrong key shows up as an empty value), and the rows as
    // laid out on the page.
    void fieldsOfEachPage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("lastRow");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("BZW") << "BZW" << 16 << QString()
                             << QStringList{"diameter=Diameter [mm]:", "temp=Amb. temp. [°C]:", "SDR=SDR:",
                                            "unitP=Unit press. [N/mm^2]:", "calcWall=Wall thick. [mm]:",
                                            "reqHeatPlateT=Req. heat. pl. temp. [°C]:", "coolTime=Cool. time [min]:",
                                            "operatorr=Operator:", "ruller=Ruller:"};
        QTest::newRow("ZEVe") << "ZEVe" << 9 << "Barcode:"
                              << QStringList{"fitResist=Fit. resistance [Ω]:", "voltage=Voltage [V]:",
                                             "corTime=Cor. time [s]:", "fitProducer=Fit. producer:"};
        QTest::newRow("ZEVp") << "ZEVp" << 10 << "TWR [1/MK]:"
                              << QStringList{"measResist=Meas. resistance [mΩ]:", "current=Current [A]:",
                                             "phase1Time=Phase 1 time [s]:", "docNr=Doc nr:"};
        QTest::newRow("ZEVx") << "ZEVx" << 10 << "TWR [1/MK]:"
                              << QStringList{"corResist=Cor. resistance [mΩ]:", "totalTime=Total time [s]:"};
    }

    void fieldsOfEachPage()
    {
        QFETCH(QString, type);
        QFETCH(int, rows);
        QFETCH(QString, lastRow);
        QFETCH(QStringList, captions);
        openWindowWith(type);
        const QVariantMap data = weld();
        QQuickItem *page = openWeldPage(data);
        QVERIFY(page);
        QVERIFY(QString::fromLatin1(page->metaObject()->className()).startsWith(pageFile(type)));
        QCOMPARE(ui.title(), QStringLiteral("Weld nr ") + data.value("nr").toString());

        for (const QString &entry : captions) {
            const QString key = entry.section('=', 0, 0);
            QCOMPARE(labelText("caption_" + key), entry.section('=', 1));
            if (key != QLatin1String("ruller"))
                QCOMPARE(labelText("value_" + key), data.value(key).toString());
        }
        QCOMPARE(labelText("value_date"), data.value("date").toString() + ' ' + data.value("time").toString());

        // The cells as the user sees them: rows by height on the page, each
        // value filled from the weld.
        QMap<int, QStringList> rowCaptions;
        for (QQuickItem *item : pageItems()) {
            if (!item->objectName().startsWith("caption_"))
                continue;
            const QString key = item->objectName().mid(8);
            rowCaptions[qRound(item->mapToScene(QPointF()).y())] << item->property("text").toString();
            if (key != QLatin1String("ruller"))
                QVERIFY2(!labelText("value_" + key).isEmpty(), qPrintable(key + " shows nothing"));
        }
        QCOMPARE(rowCaptions.size(), rows);
        for (auto it = rowCaptions.begin(); it != std::prev(rowCaptions.end()); ++it)
            QCOMPARE(it.value().size(), 2);
        if (lastRow.isEmpty())
            QCOMPARE(rowCaptions.last().size(), 2);
        else
            QCOMPARE(rowCaptions.last(), QStringList{lastRow});
        QVERIFY(UiHarness::missingIcons(page).isEmpty());
    }

    // The ruler code and the error tip: the catalogue text for the
    // machine's own type, a note for a code the catalogue lacks.
    void rulerTextsAndErrorTip()
    {
        openWindowWith(QStringLiteral("BZW"));
        const QList<QPair<QString, QString>> rulers = {{"0", "No"}, {"1", "Enabled"}, {"2", "Disabled"}, {"7", ""}};
        for (const auto &ruler : rulers) {
            openWeldPage(weld({{"ruller", ruler.first}}));
            QCOMPARE(labelText("value_ruller"), ruler.second);
            ui.evaluate(ui.window, QStringLiteral("pageStack.pop(null)"));
            QTRY_COMPARE(ui.depth(), 1);
        }

        const QList<QPair<QString, QString>> codes = {
            {"3", ui.content->getErrorText("3", "BZW")}, {"77", "No description for this error number"}};
        QVERIFY(!codes.first().second.isEmpty());
        for (const auto &code : codes) {
            openWeldPage(weld({{"errorNr", code.first}}));
            QQuickItem *value = item("value_errorNr");
            QCOMPARE(value->property("text").toString(), code.first);
            QVERIFY(value->property("font").value<QFont>().underline());
            QObject *tip = errorTip();
            QVERIFY(!Window::isOpen(tip));
            ui.click(item("errorNrArea"));
            QTRY_VERIFY(Window::isOpen(tip));
            QCOMPARE(tip->property("contentItem").value<QObject *>()->property("text").toString(), code.second);
            ui.evaluate(ui.window, QStringLiteral("pageStack.pop(null)"));
            QTRY_COMPARE(ui.depth(), 1);
        }
    }

    void preInsulatedTipUsesTheMachinesType()
    {
        openWindowWith(QStringLiteral("ZEVx"));
        const QString code = QStringLiteral("6");
        QVERIFY(!ui.content->getErrorText(code, "ZEVx").isEmpty());
        openWeldPage(weld({{"errorNr", code}}));
        ui.click(item("errorNrArea"));
        QObject *tip = errorTip();
        QTRY_VERIFY(Window::isOpen(tip));
        QCOMPARE(tip->property("contentItem").value<QObject *>()->property("text").toString(),
                 ui.content->getErrorText(code, "ZEVx"));
    }

    void missingPosition_data()
    {
        QTest::addColumn<QStringList>("gps");
        QTest::addColumn<bool>("missing");
        QTest::newRow("no fix") << QStringList{"0", "N", "M", "E"} << true;
        QTest::newRow("empty latitude") << QStringList{"", "N", "01901.2345", "E"} << true;
        QTest::newRow("empty longitude") << QStringList{"5013.5678", "N", "", "E"} << true;
        QTest::newRow("dash latitude") << QStringList{"-", "N", "01901.2345", "E"} << true;
        QTest::newRow("dash latitude type") << QStringList{"5013.5678", "-", "01901.2345", "E"} << true;
        QTest::newRow("dash longitude") << QStringList{"5013.5678", "N", "-", "E"} << true;
        QTest::newRow("dash longitude type") << QStringList{"5013.5678", "N", "01901.2345", "-"} << true;
        QTest::newRow("beyond the pole") << QStringList{"9512.0000", "N", "01901.2345", "E"} << true;
        QTest::newRow("no number") << QStringList{"5013.5678", "N", "nan", "E"} << true;
        QTest::newRow("infinite") << QStringList{"5013.5678", "N", "inf", "E"} << true;
        QTest::newRow("north east") << QStringList{"5013.5678", "N", "01901.2345", "E"} << false;
        QTest::newRow("south west") << QStringList{"3352.1234", "S", "15112.3456", "W"} << false;
        QTest::newRow("zero latitude with a longitude") << QStringList{"0", "N", "01901.2345", "E"} << false;
    }

    void missingPosition()
    {
        QFETCH(QStringList, gps);
        QFETCH(bool, missing);
        QCOMPARE(Coordinates::isMissing(gps[0], gps[1], gps[2], gps[3]), missing);
    }

    // The Location tab: the map on the weld's place with the marker's tip
    // on it and tiles from the configured server, fetched with the
    // program's user agent; "No GPS data"; the offline panel and "Try
    // again".
    void locationTab_data()
    {
        QTest::addColumn<QStringList>("gps");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("north east") << QStringList{"5013.5678", "N", "01901.2345", "E"} << 50.22613 << 19.020575;
        QTest::newRow("south west") << QStringList{"3352.1234", "S", "15112.3456", "W"} << -33.86872 << -151.20576;
        QTest::newRow("no fix") << QStringList{"0", "N", "M", "E"} << 0.0 << 0.0;
    }

    void locationTab()
    {
        QFETCH(QStringList, gps);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const bool missing = latitude == 0.0;
        openWindowWith(QStringLiteral("ZEVe"));
        openWeldPage(weld({{"GPSLat", gps[0]}, {"GPSLatType", gps[1]}, {"GPSLong", gps[2]}, {"GPSLongType", gps[3]}}));
        ui.content->setIsWebConnected(true);
        showTab("locationTabButton", "locationTab");
        QQuickItem *map = item("weldMap");
        QQuickItem *noGps = item("noGpsLabel");
        QQuickItem *offline = item("offlinePanel");
        QTRY_VERIFY(ui.isShown(missing ? noGps : map));
        QVERIFY(!(missing ? map : noGps)->isVisible());
        QVERIFY(!offline->isVisible());

        if (!missing) {
            QCOMPARE(map->property("zoomLevel").toDouble(), 14.0);
            const QGeoCoordinate centre = map->property("center").value<QGeoCoordinate>();
            QVERIFY2(qAbs(centre.latitude() - latitude) < 1e-4 && qAbs(centre.longitude() - longitude) < 1e-4,
                     qPrintable(centre.toString()));
            // The marker's tip (a quarter across, at the bottom of the
            // picture) stands on the weld's place, the middle of the map.
            QQuickItem *image = item("weldMarker")->property("sourceItem").value<QQuickItem *>();
            const QPointF tip = image->mapToItem(map, QPointF(image->width() / 4, image->height()));
            QVERIFY2(qAbs(tip.x() - map->width() / 2) <= 1 && qAbs(tip.y() - map->height() / 2) <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(tip.x()).arg(tip.y())));

            // Zoom 14 tiles around the place, asked with the user agent.
            const int n = 1 << 14;
            const int tileX = int((longitude + 180.0) / 360.0 * n);
            const double rad = qDegreesToRadians(latitude);
            const int tileY = int((1.0 - std::log(std::tan(rad) + 1.0 / std::cos(rad)) / M_PI) / 2.0 * n);
            const QString wanted = QStringLiteral("GET /14/%1/%2.png 200 Fusora/%3 (+https://")
                                       .arg(tileX).arg(tileY).arg(QStringLiteral(FUSORA_VERSION));
            QTRY_VERIFY_WITH_TIMEOUT(tiles.requests().join('\n').contains(wanted), 60000);
            // And the window shows them: the tiles' dark lettering appears
            // inside the map.
            QTRY_VERIFY_WITH_TIMEOUT(inkPixels(windowPicture(), map) > 50, 60000);
        }

        ui.content->setIsWebConnected(false);
        QTRY_VERIFY(ui.isShown(offline));
        QVERIFY(!map->isVisible() && !noGps->isVisible());
        ui.click(item("tryAgainButton"));
        QCOMPARE(ui.content->getIsWebConnected(), isOnline());
    }

    // The weld page by keyboard, at 1100x850: the error number's meaning by
    // Tab and Enter, the values scrolled down to the last (the barcode)
    // and back, Ctrl+Tab to the map, which + and - zoom and the arrows move.
    void weldPageByKeyboard()
    {
        openWindowWith(QStringLiteral("ZEVe"));
        ui.window->resize(1100, 850);
        QTRY_COMPARE(ui.window->size(), QSize(1100, 850));
        openWeldPage(weld({{"GPSLat", "5013.5678"}, {"GPSLatType", "N"}, {"GPSLong", "01901.2345"},
                           {"GPSLongType", "E"}}));
        ui.content->setIsWebConnected(true);
        QTRY_COMPARE(ui.focused(), QStringLiteral("infoTabButton"));
        ui.tabTo(QStringLiteral("value_errorNr"));
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_VERIFY(Window::isOpen(errorTip()));

        auto *flick = item(QStringLiteral("fieldsFlick"));
        QVERIFY2(flick->property("contentHeight").toDouble() > flick->height(), "the values fit: nothing to scroll");
        ui.tabTo(QStringLiteral("fieldsFlick"));
        QTest::keyClick(ui.window, Qt::Key_End);
        QQuickItem *barcode = item(QStringLiteral("value_barcode"));
        QTRY_VERIFY(barcode->mapRectToItem(flick, QRectF(0, 0, barcode->width(), barcode->height())).bottom()
                    <= flick->height());
        QTest::keyClick(ui.window, Qt::Key_Home);
        QTRY_COMPARE(flick->property("contentY").toDouble(), 0.0);

        QTest::keyClick(ui.window, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(item(QStringLiteral("locationTab"))->mapToScene(QPointF()).x(), 0.0);
        QQuickItem *map = item(QStringLiteral("weldMap"));
        QTRY_VERIFY(ui.isShown(map));
        ui.tabTo(QStringLiteral("mapKeys"));
        const QGeoCoordinate start = map->property("center").value<QGeoCoordinate>();
        QTest::keyClick(ui.window, Qt::Key_Plus);
        QCOMPARE(map->property("zoomLevel").toDouble(), 15.0);
        QTest::keyClick(ui.window, Qt::Key_Minus);
        QTest::keyClick(ui.window, Qt::Key_Minus);
        QCOMPARE(map->property("zoomLevel").toDouble(), 13.0);
        QTest::keyClick(ui.window, Qt::Key_Right);
        QTRY_VERIFY(map->property("center").value<QGeoCoordinate>().longitude() > start.longitude() + 1e-4);
        QTest::keyClick(ui.window, Qt::Key_Up);
        QTRY_VERIFY(map->property("center").value<QGeoCoordinate>().latitude() > start.latitude() + 1e-4);
    }

    // "Report" from the page: the progress dialog while the PDF is made,
    // the map picture (with its tiles) in the report, "No GPS data" for a
    // weld without a position, and the coordinates without a picture when
    // the map cannot be shown.
    void weldReport_data()
    {
        QTest::addColumn<QStringList>("gps");
        QTest::addColumn<bool>("online");
        QTest::newRow("map") << QStringList{"5013.5678", "N", "01901.2345", "E"} << true;
        QTest::newRow("no position") << QStringList{"0", "N", "M", "E"} << true;
        QTest::newRow("offline") << QStringList{"5013.5678", "N", "01901.2345", "E"} << false;
    }

    void weldReport()
    {
        QFETCH(QStringList, gps);
        QFETCH(bool, online);
        const bool missing = gps[2] == QLatin1String("M");
        openWindowWith(QStringLiteral("BZW"));
        openWeldPage(weld({{"GPSLat", gps[0]}, {"GPSLatType", gps[1]}, {"GPSLong", gps[2]}, {"GPSLongType", gps[3]}}));
        ui.content->setIsWebConnected(online);
        showTab("locationTabButton", "locationTab");
        if (online && !missing)
            QTRY_VERIFY_WITH_TIMEOUT(inkPixels(windowPicture(), item("weldMap")) > 50, 60000);
        showTab("infoTabButton", "infoTab");

        const QString pdf = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                            + QStringLiteral("/Reports/WeldReport.pdf");
        QFile::remove(pdf);
        QObject *dialog = ui.find("reportDialog");
        ui.click(item("reportButton"));
        QVERIFY(Window::isOpen(dialog) || dialog->property("visible").toBool());
        QVERIFY(ui.content->getIsPdfLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!ui.content->getIsPdfLoading(), 60000);
        QTRY_VERIFY(Window::isClosed(dialog));
        QVERIFY(QFile::exists(pdf));
        // The weld page's own finished dialog names the file.
        QObject *finished = ui.find(QStringLiteral("reportFinishedDialog"));
        QTRY_VERIFY(Window::isOpen(finished));
        QCOMPARE(ui.find(QStringLiteral("reportPathField"))->property("text").toString(), pdf);
        finished->setProperty("visible", false);

        const QString text = pdfText(pdf);
        QCOMPARE(text.contains("No GPS data"), missing);
        QCOMPARE(text.contains("Latitude"), !missing);
        // A position without a picture says why there is none.
        QCOMPARE(text.contains("Map not available"), !online && !missing);
        const QStringList images = pdfImages(pdf);
        if (!online || missing) {
            QVERIFY2(images.isEmpty(), qPrintable(images.join('\n')));
            return;
        }
        QCOMPARE(images.size(), 1);
        // The picture is the map with its tiles.
        QTemporaryDir dir;
        QProcess extract;
        extract.start("pdfimages", {"-png", pdf, dir.filePath("map")});
        QVERIFY(extract.waitForFinished(60000));
        const QImage picture(dir.filePath("map-000.png"));
        QVERIFY(!picture.isNull());
        QVERIFY(inkPixels(picture, nullptr) > 50);
    }

    // Tiles that cannot be had (a tile server that is not there) while the
    // network is up: the Location tab shows "No Internet connection" with
    // "Try again" instead of an empty grey map, and the report prints "Map
    // not available" instead of an empty picture.
    void unreachableTiles()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("FUSORA_MAP_TILE_SERVER", QStringLiteral("http://127.0.0.1:%1/").arg(port).toUtf8());
        openWindowWith(QStringLiteral("BZW"));
        openWeldPage(weld({{"GPSLat", "5013.5678"}, {"GPSLatType", "N"}, {"GPSLong", "01901.2345"}, {"GPSLongType", "E"}}));
        qputenv("FUSORA_MAP_TILE_SERVER", tiles.baseUrl().toUtf8());
        ui.content->setIsWebConnected(true);
        showTab("locationTabButton", "locationTab");
        QTRY_VERIFY_WITH_TIMEOUT(!ui.content->getIsMapAvailable(), 20000);
        QQuickItem *offline = item("offlinePanel");
        QTRY_VERIFY(ui.isShown(offline));
        QVERIFY(!item("weldMap")->isVisible());
        QVERIFY(ui.isShown(item("tryAgainButton")));
        showTab("infoTabButton", "infoTab");

        const QString pdf = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                            + QStringLiteral("/Reports/WeldReport.pdf");
        QFile::remove(pdf);
        // Ctrl+P makes the report, as the button does.
        QTest::keyClick(ui.window, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(ui.content->getIsPdfLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!ui.content->getIsPdfLoading(), 60000);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Map not available") && text.contains("Latitude"), qPrintable(text));
        QVERIFY(pdfImages(pdf).isEmpty());
    }
};

QTEST_MAIN(TestWeldPages)

#include "tst_weldPages.moc"
