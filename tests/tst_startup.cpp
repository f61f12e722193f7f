/*
 * Tests the startup helpers: how a saved window rectangle is restored onto the current screens and
 * when a screen counts as too small, which translation catalogues a stored language choice and a
 * system locale select, and how loading the interface ends or keeps the event loop.
 * WindowPlacement works on plain rectangles and screen lists, so placement is checked without real
 * screens. The interface slots write small QML files into a temporary folder, load them through
 * Startup::loadInterface and run the application's event loop. The last slot checks that
 * Startup::afterFirstFrame defers its callback until a window has drawn a frame, and calls it
 * once.
 */
#include "app/startup.h"
#include "app/windowPlacement.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// Lets the enum travel through QVariant as a QTest data column.
Q_DECLARE_METATYPE(Startup::Catalogues)

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Where the window opens: as it was left, on a screen there is now.
    void windowPlacement_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("expected");
        // Default 850 by 700 centred on the first screen: (1920 − 850) / 2 = 535, (1080 − 700) / 2
        // = 190.
        QTest::newRow("nothing kept: default size, centred") << QRect() << QRect(535, 190, 850, 700);
        QTest::newRow("as it was") << QRect(100, 50, 1000, 800) << QRect(100, 50, 1000, 800);
        QTest::newRow("on the second screen") << QRect(2000, 100, 900, 800) << QRect(2000, 100, 900, 800);
        // Mostly on the second screen: moved wholly onto it.
        QTest::newRow("across two screens") << QRect(1500, 600, 1000, 800) << QRect(1920, 224, 1000, 800);
        // With no screen under it, it lands on the first screen, moved left until its right edge
        // meets 1920: 1920 − 900 = 1020, top kept.
        QTest::newRow("on a screen that has gone") << QRect(5000, 100, 900, 800) << QRect(1020, 100, 900, 800);
        // Cut down to the whole 1920 by 1080 of the first screen.
        QTest::newRow("larger than the screen") << QRect(-50, -20, 2500, 1400) << QRect(0, 0, 1920, 1080);
        // Grown to the minimum 800 by 700, its corner kept.
        QTest::newRow("below the minimum") << QRect(10, 10, 300, 200) << QRect(10, 10, 800, 700);
    }

    void windowPlacement()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, expected);
        const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        QCOMPARE(WindowPlacement::restore(saved, screens, QSize(800, 700), QSize(850, 700)), expected);
        // Every restored rectangle here fits its screen.
        QVERIFY(!WindowPlacement::screenTooSmall(expected, screens, QSize(800, 700)));
    }

    // On a screen smaller than the window may be, the window starts
    // maximised: the one the window lands on counts.
    void smallScreenMaximises()
    {
        const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1024, 600)};
        const QSize minimum(800, 700);
        // The second screen is 600 high, below the minimum 700, so the window restored onto it
        // reports too small.
        const QRect onSmall = WindowPlacement::restore(QRect(2000, 50, 900, 800), screens, minimum, QSize(850, 700));
        QVERIFY(WindowPlacement::screenTooSmall(onSmall, screens, minimum));
        // The same window size on the first screen does not.
        QVERIFY(!WindowPlacement::screenTooSmall(QRect(100, 100, 900, 800), screens, minimum));
        // A single screen 650 high is too small although it is wider than the minimum.
        QVERIFY(WindowPlacement::screenTooSmall(QRect(0, 0, 800, 700), {QRect(0, 0, 1366, 650)}, minimum));
    }

    void chooseCatalogues_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Startup::Catalogues>("catalogues");
        using C = Startup::Catalogues;
        // Nothing stored follows the system locale.
        QTest::newRow("nothing stored, Polish system") << "" << "pl_PL" << C::Polish;
        QTest::newRow("System, en_US") << "System" << "en_US" << C::English;
        QTest::newRow("System, en_GB") << "System" << "en_GB" << C::English;
        QTest::newRow("System, German") << "System" << "de_DE" << C::None;
        QTest::newRow("Polski on an English system") << "Polski" << "en_US" << C::Polish;
        QTest::newRow("English on a Polish system") << "English" << "pl_PL" << C::English;
        // Stored names are matched with exact case.
        QTest::newRow("lower case polski") << "polski" << "pl_PL" << C::None;
        // An unknown stored name selects nothing, even on a Polish system.
        QTest::newRow("unknown value") << "Deutsch" << "pl_PL" << C::None;
    }

    void chooseCatalogues()
    {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QFETCH(Startup::Catalogues, catalogues);
        QCOMPARE(Startup::chooseCatalogues(language, locale), catalogues);
    }

    void installingMissingCataloguesIsSilent()
    {
        QTranslator a, b, c, d, e;
        // Both choices go into the same five translators; afterwards a MainContent lookup still
        // returns its source text.
        Startup::installCatalogues(Startup::Catalogues::Polish, {&a, &b, &c, &d, &e});
        Startup::installCatalogues(Startup::Catalogues::English, {&a, &b, &c, &d, &e});
        QCOMPARE(QCoreApplication::translate("MainContent", "No data"), QStringLiteral("No data"));
        // Removed whether or not they were installed, so no catalogue stays for later slots.
        for (QTranslator *t : {&a, &b, &c, &d, &e})
            QCoreApplication::removeTranslator(t);
    }

    void brokenInterfaceEndsWithMinusOne()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("broken.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An Item whose brace is left open, so loading fails.
        file.write("import QtQuick 2.14\nItem {\n");
        file.close();
        QQmlApplicationEngine engine;
        // The failure is logged as a warning naming the file; QTest fails the slot if that warning
        // does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*broken.qml.*"));
        Startup::loadInterface(engine, QUrl::fromLocalFile(file.fileName()));
        // Nothing here calls exit, so the -1 shows loadInterface itself ends the loop with that
        // code.
        QCOMPARE(QCoreApplication::exec(), -1);
    }

    void workingInterfaceKeepsRunning()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("good.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick 2.14\nItem {}\n");
        file.close();
        QQmlApplicationEngine engine;
        Startup::loadInterface(engine, QUrl::fromLocalFile(file.fileName()));
        // Only this timer ends the loop; exec returning 0 shows loading left it running.
        QTimer::singleShot(100, [] { QCoreApplication::exit(0); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(engine.rootObjects().size(), 1);
    }

    // The store is read once the window has drawn its first frame, once
    // however many frames follow; an interface without a window reads it at
    // once.
    void storeReadAfterTheFirstFrame()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("window.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The endless rotation keeps the window drawing, so frames keep coming.
        file.write("import QtQuick 2.14\nimport QtQuick.Window 2.14\n"
                   "Window { visible: true; width: 100; height: 100\n"
                   "  Rectangle { anchors.fill: parent; color: 'red'\n"
                   "    RotationAnimation on rotation { from: 0; to: 360; loops: Animation.Infinite } } }\n");
        file.close();
        QQmlApplicationEngine engine;
        Startup::loadInterface(engine, QUrl::fromLocalFile(file.fileName()));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        int frames = 0;
        // Counts every swapped frame, from before the callback is registered.
        connect(window, &QQuickWindow::frameSwapped, this, [&frames] { ++frames; });
        int loads = 0;
        int framesAtLoad = -1;
        Startup::afterFirstFrame(engine, this, [&] {
            ++loads;
            framesAtLoad = frames;
        });
        // Right after the call nothing has run: the callback waits for a frame.
        QCOMPARE(loads, 0);
        QTRY_VERIFY(frames >= 5);
        // Still exactly one call after at least five frames.
        QCOMPARE(loads, 1);
        QVERIFY(framesAtLoad >= 1);

        QQmlApplicationEngine empty;
        int direct = 0;
        // With no root objects there is no window to wait for, and the callback runs before the
        // call returns.
        Startup::afterFirstFrame(empty, this, [&direct] { ++direct; });
        QCOMPARE(direct, 1);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
