// The window follows the store: machine files that other processes add,
// replace, rename or remove reach the list (store/storeWatcher), and the
// window's home list and an open welder page show them.

#include "uiHarness.h"

#include "model/machineListModel.h"
#include "store/storeWatcher.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

using UiHarness::Window;

namespace {

QString welderText(const QString &machineType, int welds)
{
    WelderTextGenerator::Options o;
    o.welds = welds;
    o.samples = 3;
    o.machineType = machineType;
    o.machineNr = QStringLiteral("12");
    o.configNr = QStringLiteral("1");
    return WelderTextGenerator::generate(o);
}

QString nameOf(const QString &machineType) { return machineType + QStringLiteral("_12_1"); }

// A file written in place, without a temporary file and a rename.
bool writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList names(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &arguments : spy) {
        const QVariant value = arguments.at(0);
        list << (value.canConvert<MachinePtr>() ? value.value<MachinePtr>()->name() : value.toString());
    }
    return list;
}

} // namespace

class TestStoreWatcher : public QObject
{
    Q_OBJECT

    Window ui;
    QString folder;

    QString fileOf(const QString &machineType) const
    {
        return folder + u'/' + nameOf(machineType) + WelderFile::plainExtension();
    }

    // Saves as another process does: a temporary file renamed into place.
    bool saveElsewhere(const QString &machineType, int welds)
    {
        return WelderFile::writeUtf8File(folder + u'/' + nameOf(machineType), welderText(machineType, welds).toUtf8(),
                                         WelderFile::plainExtension());
    }

    // The weld count of the machine the list holds under that name.
    int listedWelds(const QString &machineType) const
    {
        const MachinePtr machine =
                qobject_cast<MachineListModel *>(ui.content->getMachineList())->find(nameOf(machineType));
        return machine ? machine->weldCount() : -1;
    }

    // The open welder page's weld count on its info tab.
    QString weldCountCell() const
    {
        QQuickItem *cell = UiHarness::visualChild(ui.currentPage(), QStringLiteral("weldCountCell"));
        return cell ? cell->property("value").toString() : QString();
    }

    void openWindowOn(const QString &machineType, int welds)
    {
        {
            MainContent store;
            QVERIFY(store.saveWelderText(welderText(machineType, welds)));
        }
        ui.startPastWelcome();
        if (QTest::currentTestFailed())
            return;
        ui.openFirstWelder();
        QCOMPARE(ui.title(), nameOf(machineType));
        QCOMPARE(weldCountCell(), QString::number(welds));
    }

private slots:
    void initTestCase()
    {
        UiHarness::startProgram();
    }

    void init()
    {
        UiHarness::resetUserData();
        folder = WelderStore::welderFolder();
        QVERIFY(QDir().mkpath(folder));
    }

    void cleanup()
    {
        ui.stop();
        UiHarness::verifyNoProblems();
    }

    // Added, replaced (renamed into place or written in place) and removed
    // files, each reported once with the machine as the load reads it.
    void reportsWhatOtherProcessesDo()
    {
        QVERIFY(saveElsewhere("AA", 2));
        StoreWatcher watcher;
        QSignalSpy changed(&watcher, &StoreWatcher::machineChanged);
        QSignalSpy removed(&watcher, &StoreWatcher::machineRemoved);
        watcher.start(folder, {WelderStore::loadMachine(fileOf("AA"))});

        QVERIFY(saveElsewhere("BB", 3));
        QTRY_COMPARE(names(changed), QStringList{nameOf("BB")});
        QVERIFY(saveElsewhere("AA", 5));
        QTRY_COMPARE(changed.size(), 2);
        QCOMPARE(changed.last().at(0).value<MachinePtr>()->weldCount(), 5);
        QVERIFY(writeInPlace(fileOf("BB"), welderText("BB", 4).toUtf8()));
        QTRY_COMPARE(changed.size(), 3);
        QCOMPARE(changed.last().at(0).value<MachinePtr>()->weldCount(), 4);
        QVERIFY(QFile::remove(fileOf("AA")));
        QTRY_COMPARE(names(removed), QStringList{nameOf("AA")});
        QCOMPARE(changed.size(), 3);
    }

    // A file still being written under a temporary name is not read; what
    // the program wrote itself is not reported back; a file that does not
    // read as a machine is not reported. A file written later shows that
    // the others were passed by.
    void passesByWhatIsNoChangeOfAMachine()
    {
        StoreWatcher watcher;
        QSignalSpy changed(&watcher, &StoreWatcher::machineChanged);
        QSignalSpy removed(&watcher, &StoreWatcher::machineRemoved);
        watcher.start(folder, {});
        const QString text = welderText("AA", 3);
        const QString temporary = fileOf("AA") + QStringLiteral(".Xq3mZt");
        QVERIFY(writeInPlace(temporary, text.left(text.size() / 2).toUtf8()));
        QVERIFY(saveElsewhere("OWN", 2));
        watcher.noteFile(WelderStore::stampOf(fileOf("OWN")), nameOf("OWN"));
        QVERIFY(writeInPlace(folder + QStringLiteral("/notes.txt"), "shopping list\n"));
        QVERIFY(saveElsewhere("MARK", 1));
        QTRY_COMPARE(names(changed), QStringList{nameOf("MARK")});

        // Renamed into place, the file counts.
        QVERIFY(writeInPlace(temporary, text.toUtf8()));
        QVERIFY(QFile::rename(temporary, fileOf("AA")));
        QTRY_COMPARE(names(changed), QStringList({nameOf("MARK"), nameOf("AA")}));
        QCOMPARE(changed.last().at(0).value<MachinePtr>()->weldCount(), 3);
        // Its own removal is not reported either.
        QVERIFY(QFile::remove(fileOf("OWN")));
        watcher.noteRemoved(fileOf("OWN"));
        QVERIFY(QFile::remove(fileOf("MARK")));
        QTRY_COMPARE(names(removed), QStringList{nameOf("MARK")});
        QCOMPARE(changed.size(), 2);
    }

    // A machine file renamed keeps its machine; a store folder made after
    // the start is followed.
    void followsRenamesAndAFolderMadeLater()
    {
        QVERIFY(QDir(folder).removeRecursively());
        StoreWatcher watcher;
        QSignalSpy changed(&watcher, &StoreWatcher::machineChanged);
        QSignalSpy removed(&watcher, &StoreWatcher::machineRemoved);
        watcher.start(folder, {});
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(saveElsewhere("AA", 2));
        QTRY_COMPARE(names(changed), QStringList{nameOf("AA")});

        QVERIFY(QFile::rename(fileOf("AA"), folder + QStringLiteral("/AA copy.txt")));
        QTRY_COMPARE(changed.size(), 2);
        QVERIFY(saveElsewhere("MARK", 1));
        QTRY_COMPARE(changed.size(), 3);
        QCOMPARE(names(changed), QStringList({nameOf("AA"), nameOf("AA"), nameOf("MARK")}));
        QCOMPARE(removed.size(), 0);
    }

    // fusora-cli imports into the machine whose page is open: the page and
    // the home row show the new weld count.
    void listAndOpenPageShowAChangeMadeElsewhere()
    {
        openWindowOn("AA", 3);
        if (QTest::currentTestFailed())
            return;
        const QString file = qEnvironmentVariable("FUSORA_TEST_SCRATCH") + QStringLiteral("/more.txt");
        QVERIFY(writeInPlace(file, welderText("AA", 7).toUtf8()));
        QProcess cli;
        cli.start(QStringLiteral(FUSORA_CLI), {QStringLiteral("import"), file});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);

        QTRY_COMPARE(weldCountCell(), QStringLiteral("7"));
        QTRY_COMPARE(ui.item(QStringLiteral("weldTable"))->property("rows").toInt(), 7);
        QCOMPARE(listedWelds("AA"), 7);
        ui.click(ui.item(QStringLiteral("backButton")));
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(ui.firstWelderRow());
        QCOMPARE(ui.firstWelderRow()->property("smallText2").toString(), QStringLiteral("Welds: 7"));
    }

    // A machine removed behind its open page: the window goes home and says
    // so; a machine added meanwhile is listed.
    void pageOfAMachineRemovedElsewhere()
    {
        openWindowOn("AA", 3);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(saveElsewhere("BB", 2));
        QVERIFY(QFile::remove(fileOf("AA")));

        QObject *dialog = ui.find(QStringLiteral("removedElsewhereDialog"));
        QTRY_VERIFY(Window::isOpen(dialog));
        QCOMPARE(ui.depth(), 1);
        QCOMPARE(ui.find(QStringLiteral("removedElsewhereLabel"))->property("text").toString(),
                 QStringLiteral("The welder AA_12_1 has been removed from the store by another program."));
        ui.click(ui.dialogButton(dialog, QStringLiteral("Ok")));
        QTRY_VERIFY(Window::isClosed(dialog));
        QCOMPARE(listedWelds("AA"), -1);
        QTRY_COMPARE(listedWelds("BB"), 2);
        QTRY_COMPARE(ui.item(QStringLiteral("welderTable"))->property("rows").toInt(), 1);
    }
};

QTEST_MAIN(TestStoreWatcher)
#include "tst_storeWatcher.moc"
