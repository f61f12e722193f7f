// Welder files named on the command line (what a file manager passes when
// the user opens an exported file with Fusora): which arguments count as
// files, and that the window imports them through the read page with its
// result dialog once the welcome dialog is closed.

#include "uiHarness.h"

#include "app/launchFiles.h"
#include "store/welderFile.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

using UiHarness::Window;

class TestLaunchFiles : public QObject
{
    Q_OBJECT

    Window ui;

    static QString scratch() { return qEnvironmentVariable("FUSORA_TEST_SCRATCH", QDir::tempPath()); }

    static QString welderText(const QString &machineType, int seed)
    {
        WelderTextGenerator::Options o;
        o.welds = 3;
        o.samples = 5;
        o.seed = seed;
        o.machineType = machineType;
        o.machineNr = QStringLiteral("12");
        o.configNr = QStringLiteral("1");
        return WelderTextGenerator::generate(o);
    }

    static QString writeFile(const QString &path, const QString &content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content.toUtf8());
        return path;
    }

    QStringList welderNames() const
    {
        QStringList names;
        for (const QVariant &welder : ui.content->getWelderList())
            names << welder.toMap().value(QStringLiteral("machineType")).toString();
        names.sort();
        return names;
    }

    // Starts the window as the program does with these arguments and
    // presses OK on the welcome dialog.
    void startWith(const QStringList &arguments, const QString &workingFolder)
    {
        ui.content = std::make_unique<MainContent>();
        ui.content->setFilesToOpen(LaunchFiles::fromArguments(QStringList{"fusora"} + arguments, workingFolder));
        ui.startPastWelcome();
    }

    // The read page's result dialog: its text, then Ok back to the list.
    void resultAndBack(QString &text)
    {
        QObject *result = ui.find(QStringLiteral("transferResultDialog"));
        QTRY_VERIFY(Window::isOpen(result));
        text = ui.find(QStringLiteral("transferResultLabel"))->property("text").toString();
        ui.click(ui.dialogButton(result, QStringLiteral("Ok")));
        QTRY_COMPARE(ui.depth(), 1);
    }

private slots:
    void initTestCase()
    {
        UiHarness::startProgram();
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

    void argumentsToFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("paths, in order") << QStringList{"b.fsd", "../a.FSD", "/tmp/x y/ł.fsd", "./d/../c.txt"}
                                         << QStringList{"/srv/site/b.fsd", "/srv/a.FSD", "/tmp/x y/ł.fsd",
                                                        "/srv/site/c.txt"};
        QTest::newRow("file URLs") << QStringList{"file:///tmp/a%20b.fsd", "FILE:///tmp/%C5%82.FSD",
                                                  "file://localhost/tmp/c.fsd", "file:///tmp/50%2525.fsd"}
                                   << QStringList{"/tmp/a b.fsd", "/tmp/ł.FSD", "/tmp/c.fsd", "/tmp/50%25.fsd"};
        QTest::newRow("other schemes and hosts")
                << QStringList{"https://example.org/a.fsd", "sftp://host/b.fsd", "file://server/share/c.fsd", "d.fsd"}
#ifdef Q_OS_WIN
                << QStringList{"//server/share/c.fsd", "/srv/site/d.fsd"};
#else
                << QStringList{"/srv/site/d.fsd"};
#endif
        QTest::newRow("colons are no scheme")
#ifdef Q_OS_WIN
                << QStringList{"C:/data/a.fsd", "weld:1.fsd"} << QStringList{"C:/data/a.fsd", "/srv/site/weld:1.fsd"};
#else
                << QStringList{"C:/data/a.fsd", "weld:1.fsd"}
                << QStringList{"/srv/site/C:/data/a.fsd", "/srv/site/weld:1.fsd"};
#endif
        QTest::newRow("options skipped up to --")
                << QStringList{"--reverse", "-x", "", "a.fsd", "--", "-b.fsd", "--c.fsd"}
                << QStringList{"/srv/site/a.fsd", "/srv/site/-b.fsd", "/srv/site/--c.fsd"};
    }

    void argumentsToFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, paths);
        QStringList found;
        for (const QUrl &url : LaunchFiles::fromArguments(QStringList{"fusora"} + arguments, "/srv/site")) {
            QVERIFY(url.isLocalFile());
            found << url.toLocalFile();
        }
        QCOMPARE(found, paths);
    }

    void importsTheFilesAfterTheWelcome()
    {
        // An exported (scrambled) file with an upper-case suffix in a folder
        // with a blank and a Polish letter, passed as a URL, and a plain file
        // passed by a path relative to the working folder.
        const QString exported = writeFile(scratch() + "/site ł/ZZ 315_12_1.FSD",
                                           QLatin1Char(WelderFile::ScrambledMarker)
                                                   + WelderFile::encrypt(welderText("ZZ 315", 1)));
        QVERIFY(!exported.isEmpty());
        QVERIFY(!writeFile(scratch() + "/plain/EF.BZW", welderText("EF", 2)).isEmpty());

        startWith({QUrl::fromLocalFile(exported).toString(QUrl::FullyEncoded), "plain/EF.BZW"}, scratch());
        // The read page shows the import running, then its result.
        QTRY_COMPARE(ui.depth(), 2);
        QCOMPARE(ui.title(), QStringLiteral("Read data"));
        QString result;
        resultAndBack(result);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(result, QStringLiteral("2 of 2 files stored\nZZ 315_12_1.FSD: stored as ZZ 315_12_1\n"
                                        "EF.BZW: stored as EF_12_1"));
        QCOMPARE(welderNames(), QStringList({"EF", "ZZ 315"}));
        QTRY_COMPARE(ui.item(QStringLiteral("welderTable"))->property("rows").toInt(), 2);
        QVERIFY(ui.content->getFilesToOpen().isEmpty());
        QVERIFY(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                              + "/Welders/ZZ 315_12_1.txt"));
    }

    void reportsAFileThatIsNoWelderFile()
    {
        const QString notes = writeFile(scratch() + "/notes.fsd", QStringLiteral("shopping list\n"));
        startWith({notes, scratch() + "/missing.fsd"}, scratch());
        QTRY_COMPARE(ui.depth(), 2);
        QString result;
        resultAndBack(result);
        if (QTest::currentTestFailed())
            return;
        // Each file with the reason it was not stored.
        QCOMPARE(result, QStringLiteral("0 of 2 files stored\nnotes.fsd: Invalid header data received\n"
                                        "missing.fsd: No data"));
        QVERIFY(ui.content->getWelderList().isEmpty());
        QVERIFY(ui.isShown(ui.item(QStringLiteral("noWeldersLabel"))));
    }
};

QTEST_MAIN(TestLaunchFiles)
#include "tst_launchFiles.moc"
