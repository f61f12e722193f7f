// Welder files named on the command line (what a file manager passes when
// the user opens an exported file with Fusora): which arguments count as
// files, and that the window imports them through the read page with its
// result dialog once the welcome dialog is closed. One window per store: a
// second start hands its files to the running window (app/singleWindow),
// tried with real processes of the program.

#include "uiHarness.h"

#include "app/launchFiles.h"
#include "app/singleWindow.h"
#include "lockHolder.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

#include <memory>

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

    static QString storedFile(const QString &welderName)
    {
        return WelderStore::welderFolder() + u'/' + welderName + WelderFile::plainExtension();
    }

    // What a socket client gets back for a message to a listening window.
    static QByteArray send(const QString &serverName, const QByteArray &message)
    {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (!socket.waitForConnected(10000))
            return "not connected";
        socket.write(message);
        QByteArray answer;
        // The window runs in this process: its events go on while waiting.
        const bool ended = QTest::qWaitFor([&] {
            answer += socket.readAll();
            return socket.state() == QLocalSocket::UnconnectedState;
        }, 20000);
        return ended ? answer + socket.readAll() : QByteArray("not ended");
    }

    // Whether a window listens on the store's socket (a file of that name
    // may be left behind by a killed window).
    static bool isListening()
    {
        QLocalSocket socket;
        socket.connectToServer(SingleWindow::serverName(WelderStore::welderFolder()));
        const bool connected = socket.waitForConnected(1000);
        socket.abort();
        return connected;
    }

    // The program itself, as the desktop starts it.
    std::vector<std::unique_ptr<QProcess>> programs;
    QProcess *startProgram(const QStringList &arguments, const QString &workingFolder = QString())
    {
        programs.push_back(std::make_unique<QProcess>());
        QProcess *program = programs.back().get();
        program->setProcessChannelMode(QProcess::MergedChannels);
        // The window's notes on other starts, which are off by default.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("fusora.window.info=true"));
        program->setProcessEnvironment(environment);
        program->setWorkingDirectory(workingFolder);
        program->start(QStringLiteral(FUSORA_PROGRAM), arguments);
        return program;
    }
    static bool endsAlone(QProcess *program)
    {
        return program->waitForFinished(60000) && program->exitStatus() == QProcess::NormalExit
            && program->exitCode() == 0;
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
        for (const auto &program : programs) {
            program->kill();
            program->waitForFinished();
        }
        programs.clear();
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
        QCOMPARE(result, QStringLiteral("2 of 2 files stored\nZZ 315_12_1.FSD: stored as ZZ 315_12_1, 3 welds, 3 new\n"
                                        "EF.BZW: stored as EF_12_1, 3 welds, 3 new"));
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

    // What a second start sends; anything else is refused as a whole.
    void handOverMessages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("paths");
        const int incomplete = int(LaunchFiles::HandOver::Incomplete);
        const int refused = int(LaunchFiles::HandOver::Refused);
        const int whole = int(LaunchFiles::HandOver::Whole);
        const QList<QUrl> files{QUrl::fromLocalFile("/tmp/x y/ł#1.fsd"), QUrl::fromLocalFile("/srv/a%.FSD")};
        const QByteArray sent = LaunchFiles::handOverMessage(files);
        QTest::newRow("files") << sent << whole << QStringList{"/tmp/x y/ł#1.fsd", "/srv/a%.FSD"};
        QTest::newRow("no files") << LaunchFiles::handOverMessage({}) << whole << QStringList{};
        QTest::newRow("in part") << sent.left(sent.size() - 1) << incomplete << QStringList{};
        QTest::newRow("header in part") << sent.left(5) << incomplete << QStringList{};
        QTest::newRow("another header") << QByteArray("GET / HTTP/1.1\n\n") << refused << QStringList{};
        const QByteArray header("FUSORA-OPEN 1\n");
        for (const char *line : {"/tmp/a.fsd", "a.fsd", "file:a.fsd", "file:///tmp/../etc/a.fsd",
                                 "https://example.org/a.fsd", "file://server/share/a.fsd", "file:///tmp/a.fsd?x=1",
                                 "file:///tmp/a.fsd#x", "file:///tmp/a\tb.fsd", "file:///tmp/\xc5\x82.fsd",
                                 "file:///tmp/a%00.fsd", ""})
            QTest::addRow("line \"%s\"", line) << header + line + "\n\n" << refused << QStringList{};
        QTest::newRow("lines after the end") << sent + "file:///tmp/b.fsd\n\n" << refused << QStringList{};
        QByteArray many = header;
        for (int i = 0; i <= LaunchFiles::MaxHandOverFiles; ++i)
            many += "file:///a\n";
        QTest::newRow("too many files") << many + "\n" << refused << QStringList{};
        QTest::newRow("too large")
            << header + "file:///" + QByteArray(LaunchFiles::MaxHandOverSize, 'a') << refused << QStringList{};
    }

    void handOverMessages()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, result);
        QFETCH(QStringList, paths);
        QList<QUrl> files;
        QCOMPARE(int(LaunchFiles::readHandOverMessage(message, files)), result);
        QStringList found;
        for (const QUrl &file : qAsConst(files))
            found << file.toLocalFile();
        QCOMPARE(found, paths);
    }

    // The window answers a whole message and refuses anything else, also a
    // client that sends too much; a client that never finishes is dropped.
    void windowAnswersOnlyHandOvers()
    {
        SingleWindow window(scratch() + QStringLiteral("/another store"));
        window.setClientTime(500);
        QVERIFY(window.listen());
        QSignalSpy received(&window, &SingleWindow::filesReceived);
        const QString name = SingleWindow::serverName(scratch() + QStringLiteral("/another store"));
        const QList<QUrl> files{QUrl::fromLocalFile(QStringLiteral("/tmp/a.fsd"))};

        QCOMPARE(send(name, "GET / HTTP/1.1\r\n\r\n"), QByteArray("ERR\n"));
        QCOMPARE(send(name, "FUSORA-OPEN 1\n" + QByteArray(LaunchFiles::MaxHandOverSize + 10, 'a')),
                 QByteArray("ERR\n"));
        QCOMPARE(send(name, "FUSORA-OPEN 1\nfile:///tmp/a.fsd\n"), QByteArray()); // never ended
        QVERIFY(received.isEmpty());
        QCOMPARE(send(name, LaunchFiles::handOverMessage(files)), QByteArray("OK\n"));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).value<QList<QUrl>>(), files);
    }

    // Files handed over to a window that runs: it imports them through the
    // read page; files that come while an import's result is shown wait for
    // it; the welcome steps aside for them once the store is read.
    void windowImportsHandedOverFiles()
    {
        const QString first = writeFile(scratch() + "/AA.BZW", welderText("AA", 1));
        const QString second = writeFile(scratch() + "/BB.BZW", welderText("BB", 2));
        ui.content = std::make_unique<MainContent>();
        QVERIFY(ui.start());
        QObject *welcome = ui.find(QStringLiteral("welcomeDialog"));
        QTRY_VERIFY(Window::isOpen(welcome));
        ui.content->openFiles({QUrl::fromLocalFile(first)});
        QTRY_VERIFY(Window::isClosed(welcome));
        QTRY_COMPARE(ui.depth(), 2);
        QObject *result = ui.find(QStringLiteral("transferResultDialog"));
        QTRY_VERIFY(Window::isOpen(result));

        ui.content->openFiles({QUrl::fromLocalFile(second)});
        QCOMPARE(ui.content->getFilesToOpen().size(), 1);
        QCOMPARE(welderNames(), QStringList{"AA"});
        ui.click(ui.dialogButton(result, QStringLiteral("Ok")));
        // Then the waiting file, on a read page of its own.
        QTRY_COMPARE(welderNames(), QStringList({"AA", "BB"}));
        QString text;
        resultAndBack(text);
        // One file: its machine and what it brought.
        QCOMPARE(text, QStringLiteral("Receiving data completed\nBB_12_1: 3 welds, 3 new\nThe machine now holds 3 welds"));
        QVERIFY(ui.content->getFilesToOpen().isEmpty());
    }

    // A second start of the program with a file (a path relative to its
    // own working folder): it hands the file to the window and ends; the
    // window imports it.
    void secondStartHandsItsFileToTheWindow()
    {
        QVERIFY(!writeFile(scratch() + "/second start/AA.fsd",
                           QLatin1Char(WelderFile::ScrambledMarker) + WelderFile::encrypt(welderText("AA", 1)))
                         .isEmpty());
        QProcess *window = startProgram({});
        QTRY_VERIFY_WITH_TIMEOUT(isListening(), 60000);

        QProcess *second = startProgram({QStringLiteral("AA.fsd")}, scratch() + "/second start");
        QVERIFY2(endsAlone(second), second->readAll().constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(storedFile(QStringLiteral("AA_12_1"))), 60000);
        QCOMPARE(window->state(), QProcess::Running);
        QVERIFY(window->readAll().contains("Another start handed over 1 file(s)"));
    }

    // While the window's import waits for another process to let go of its
    // machine, the window still answers its socket: a second start hands
    // its file over and ends, never becoming a second window. The handed
    // file is imported once the waiting one is through (here: cancelled).
    void secondStartDuringAWaitHandsOver()
    {
        qputenv("FUSORA_STORE_LOCK_TIMEOUT_MS", "60000");
        const QString waiting = writeFile(scratch() + "/AA.BZW", welderText("AA", 1));
        const QString handed = writeFile(scratch() + "/second start/BB.BZW", welderText("BB", 2));
        ui.content = std::make_unique<MainContent>();
        SingleWindow single(WelderStore::welderFolder());
        QVERIFY(single.listen());
        connect(&single, &SingleWindow::filesReceived, ui.content.get(), &MainContent::openFiles);
        ui.startPastWelcome();
        LockHolder other;
        QVERIFY(QDir().mkpath(WelderStore::welderFolder()));
        QVERIFY(other.hold(WelderStore::welderFolder(), QStringLiteral("AA_12_1")));
        ui.content->openFiles({QUrl::fromLocalFile(waiting)});
        QObject *wait = ui.find(QStringLiteral("storeWaitDialog"));
        QTRY_VERIFY(Window::isOpen(wait));

        // Waited for in this thread's event loop: the window runs here.
        QProcess *second = startProgram({QStringLiteral("BB.BZW")}, QFileInfo(handed).path());
        QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 60000);
        QVERIFY2(second->exitStatus() == QProcess::NormalExit && second->exitCode() == 0,
                 second->readAll().constData());
        QVERIFY(Window::isOpen(wait));
        QCOMPARE(ui.content->getFilesToOpen(), QList<QUrl>{QUrl::fromLocalFile(handed)});

        QTest::keyClick(ui.window, Qt::Key_Escape);
        QString text;
        resultAndBack(text);
        QCOMPARE(text, QStringLiteral("Cancelled; nothing was stored"));
        // Then the handed file, on a read page of its own.
        QTRY_COMPARE(welderNames(), QStringList{"BB"});
        resultAndBack(text);
        QCOMPARE(text, QStringLiteral("Receiving data completed\nBB_12_1: 3 welds, 3 new\nThe machine now holds 3 welds"));
        qunsetenv("FUSORA_STORE_LOCK_TIMEOUT_MS");
    }

    // A window that was killed left its socket behind: the next start
    // becomes the window, and the start after it hands its file over.
    void startAfterAKilledWindowBecomesTheWindow()
    {
        writeFile(scratch() + "/AA.BZW", welderText("AA", 1));
        writeFile(scratch() + "/BB.BZW", welderText("BB", 2));
        QProcess *killed = startProgram({});
        QTRY_VERIFY_WITH_TIMEOUT(isListening(), 60000);
        killed->kill();
        QVERIFY(killed->waitForFinished(60000));
        QVERIFY(!isListening());
        QVERIFY(QFile::exists(SingleWindow::serverName(WelderStore::welderFolder())));

        QProcess *window = startProgram({scratch() + "/AA.BZW"});
        QTRY_VERIFY_WITH_TIMEOUT(isListening(), 60000);
        QVERIFY(endsAlone(startProgram({scratch() + "/BB.BZW"})));
        // The window's own file and the one handed over.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(storedFile(QStringLiteral("BB_12_1"))), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(storedFile(QStringLiteral("AA_12_1"))), 60000);
        QCOMPARE(window->state(), QProcess::Running);
    }
};

QTEST_MAIN(TestLaunchFiles)
#include "tst_launchFiles.moc"
