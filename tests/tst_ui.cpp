// The window and its pages, loaded from the program's own resources with the
// real MainContent, driven through their items: every page and dialog loads
// without a QML warning, and the page logic works as the user sees it.

#include "uiHarness.h"
#include "store/welderFile.h"
#include "device/welderText.h"
#include "model/machine.h"

#include "device/welderText.h"
#include "lockHolder.h"
#include "store/importReport.h"
#include "welderSimulator.h"
#include "welderTextGenerator.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTranslator>

using UiHarness::Window;

// Drives the real window through its items by objectName, with the one Window harness member
// reused by every test function: init wipes the store and settings, each test starts the window
// itself, and cleanup stops it and fails the test on any collected problem.
class TestUi : public QObject
{
    Q_OBJECT

    Window ui;

    // The store folder the program writes to, under the writable app-local data location. Tests
    // join file names to it, and QFileInfo(welderFolder()).path() gives the parent that also holds
    // the "Removed" folder.
    static QString welderFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Welders");
    }

    // Called from init before every test function so that no state from an earlier test carries
    // over. It deletes the whole app-local data folder, which takes the store and the Removed
    // folder with it. It also clears the default QSettings, which hold the language, the window
    // placement and the remembered file-dialog folders.
    static void clearStore()
    {
        // removeRecursively also succeeds when the folder does not exist yet, as on the first
        // test.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
        QSettings().clear();
    }

    // The shown row of the welder table with that text. The table's rows are
    // visual children of its content item, not QObject children; so are the
    // rows it keeps for reuse (hidden from drawing, not invisible), which
    // still hold the row and text they showed last.
    QQuickItem *welderRow(const QString &text) const
    {
        // The table's model count bounds the row numbers that are still valid. This matters after
        // removals, when a reused delegate can keep a number past the end.
        QQuickItem *table = ui.item(QStringLiteral("welderTable"));
        QObject *machines = ui.content->getMachineList();
        const int rows = table->property("rows").toInt();
        auto *content = table->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *row : content->childItems()) {
            auto *mainText = row->findChild<QQuickItem *>(QStringLiteral("mainText"));
            // The index the delegate was last bound to. After a filter or a removal it can be
            // stale, which is why the name is checked against the model below.
            const int number = row->property("number").toInt();
            QString listed;
            // nameAt is only asked for indexes inside the current count. For a stale index, listed
            // stays empty and can never equal a machine name.
            if (number >= 0 && number < rows)
                QMetaObject::invokeMethod(machines, "nameAt", Q_RETURN_ARG(QString, listed), Q_ARG(int, number));
            // A row counts only when it is drawn, its mainText shows the name, and the model still
            // holds that name at the row's index. Reused rows pass the first two tests but fail
            // the last one.
            if (row->isVisible() && mainText && mainText->property("text").toString() == text && listed == text)
                return row;
        }
        // nullptr while the row is not shown, which lets callers wait on it with QTRY_VERIFY until
        // the list has caught up.
        return nullptr;
    }

    // Opens a page and returns only when the stack is one deeper and its transition has ended.
    // Item lookups and key presses that follow then reach the new page and not one still sliding
    // in. The text is taken as an objectName, except for "Add machine", which is reached through
    // the options menu.
    void push(const QString &buttonOrMenuText)
    {
        // The depth before the click is the base for the depth + 1 wait below.
        const int depth = ui.depth();
        if (buttonOrMenuText == QLatin1String("Add machine")) {
            ui.click(ui.item(QStringLiteral("optionsButton")));
            QObject *menu = ui.find(QStringLiteral("optionsMenu"));
            QTRY_VERIFY(Window::isOpen(menu));
            // Entry 0 of the options menu is the one taken for "Add machine". itemAt writes the
            // item into the menuItem member.
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, menuItem), Q_ARG(int, 0));
            ui.click(menuItem);
        } else {
            ui.click(ui.item(buttonOrMenuText));
        }
        // QTRY_COMPARE returns from push on timeout, so a failed push also skips the busy wait.
        QTRY_COMPARE(ui.depth(), depth + 1);
        // A StackView is busy during its transition. Clicking or pressing keys before it ends
        // could reach the outgoing page.
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
    }
    // Out-parameter for the options menu's itemAt in push. It is only meaningful right after the
    // menu branch has run.
    QQuickItem *menuItem = nullptr;

    // Presses Ok (or another standard button) of an open dialog and waits
    // until it has closed.
    // A dialog of a page that pops itself goes with the page.
    void answer(QObject *dialog, const QString &button = QStringLiteral("Ok"))
    {
        // The dialog must be open before its button can be pressed. Callers often trigger the
        // dialog just before calling answer.
        QTRY_VERIFY(Window::isOpen(dialog));
        // A QPointer turns null if the dialog is deleted with a page that pops itself, so the
        // check below never touches a dangling object.
        QPointer<QObject> watched(dialog);
        // dialogButton looks up the standard button by its text, so "Cancel" and "Ok" pick
        // different actions on the same dialog.
        ui.click(ui.dialogButton(dialog, button));
        // Passes either when the dialog was destroyed or when it has closed.
        QTRY_VERIFY(!watched || Window::isClosed(watched));
    }

    // On the read page: "Search", pick the port's entry, "Connect".
    void searchAndConnect(const QString &port)
    {
        // Search fills the device list. ui.content exposes that list, so the wait below can watch
        // it directly.
        ui.click(ui.item(QStringLiteral("serialSearchButton")));
        QObject *box = ui.find(QStringLiteral("serialBox"));
        // Ports named in FUSORA_EXTRA_SERIAL_PORTS are listed with this English suffix. Under the
        // Polish catalogue the suffix is " Dodatkowy port", as serialBoxShowsItsLongestEntry
        // shows.
        const QString entry = port + QStringLiteral(" Extra port");
        QTRY_VERIFY2(ui.content->getSerialDevices().contains(entry), qPrintable(entry));
        int index = -1;
        // The ComboBox's find returns -1 when no entry matches. The QVERIFY then stops the helper.
        QMetaObject::invokeMethod(box, "find", Q_RETURN_ARG(int, index), Q_ARG(QString, entry));
        QVERIFY(index >= 0);
        box->setProperty("currentIndex", index);
        QQuickItem *connect = ui.item(QStringLiteral("serialConnectButton"));
        // Connect is enabled only once a port is selected. With an empty list it stays disabled,
        // as serialGroupFollowsTheLink checks.
        QTRY_VERIFY(connect->isEnabled());
        QCOMPARE(connect->property("text").toString(), QStringLiteral("Connect"));
        ui.click(connect);
        // The port is open once MainContent reports it. While it is open, the button reads
        // Disconnect and Search is disabled.
        QTRY_VERIFY(ui.content->getIsSerialOpened());
        QVERIFY(ui.isShown(ui.item(QStringLiteral("portOpenedLabel"))));
        QCOMPARE(connect->property("text").toString(), QStringLiteral("Disconnect"));
        QVERIFY(!ui.item(QStringLiteral("serialSearchButton"))->isEnabled());
    }

    // Writes a generated machine of 3 welds with 5 samples each to folder/name and returns the
    // file's path, or an empty string when it cannot be opened. The seed makes the weld data
    // differ from file to file. mkpath creates nested scratch folders such as "import dir ł"
    // first.
    static QString writeWelderFile(const QString &folder, const QString &name, const QString &machineType,
                                   const QString &machineNr, int seed)
    {
        WelderTextGenerator::Options o;
        o.welds = 3;
        o.samples = 5;
        o.seed = seed;
        o.machineType = machineType;
        o.machineNr = machineNr;
        o.configNr = QStringLiteral("1");
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // The QFile goes out of scope at return, which closes and flushes it, so the file is
        // complete once the caller has the path.
        file.write(WelderTextGenerator::generate(o).toUtf8());
        return file.fileName();
    }

    // The names in the order getWelderList gives them. Each name is
    // machineType_machineNr_configNr, for example "ZZ 315_1234_7". Callers that do not rely on
    // that order sort first.
    QStringList welderNames() const
    {
        QStringList names;
        for (const QVariant &welder : ui.content->getWelderList()) {
            const QVariantMap map = welder.toMap();
            names << map.value("machineType").toString() + '_' + map.value("machineNr").toString() + '_'
                            + map.value("configNr").toString();
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        // Runs once for the whole class. Every test then starts and stops its own window.
        UiHarness::startProgram();
    }

    void init()
    {
        // The store is wiped before the window starts, so each test sets up exactly the files it
        // needs.
        clearStore();
        // Problems left from an earlier test are dropped, so verifyNoProblems in cleanup judges
        // only the current one.
        UiHarness::problems().clear();
    }

    void cleanup()
    {
        // Only windowRemembersItsPlacement sets keepPlacement. Resetting it here stops the next
        // test from inheriting that choice.
        ui.keepPlacement = false;
        // The window is stopped before the problem check, so warnings raised while it is torn down
        // are counted too.
        ui.stop();
        UiHarness::verifyNoProblems();
    }

    void startsOnTheEmptyHomePage()
    {
        // start, unlike startPastWelcome, leaves the welcome dialog open so this test can check
        // it.
        QVERIFY(ui.start());
        // The welcome dialog runs the first scan as soon as it has opened.
        QObject *welcome = ui.find(QStringLiteral("welcomeDialog"));
        QTRY_VERIFY(Window::isOpen(welcome));
        // The welcome's Ok is pressed only after the first scan has finished, so the home page is
        // judged on a fully read empty store.
        QTRY_VERIFY(!ui.content->getIsInitialLoadingFiles());
        QCOMPARE(ui.item(QStringLiteral("welcomeLabel"))->property("text").toString(), QStringLiteral("Welcome"));
        QVERIFY(ui.isShown(ui.item(QStringLiteral("toolBar"))));
        QVERIFY(ui.isShown(ui.item(QStringLiteral("welcomeOkButton"))));
        ui.click(ui.item(QStringLiteral("welcomeOkButton")));
        QTRY_VERIFY(Window::isClosed(welcome));

        QCOMPARE(ui.title(), QStringLiteral("Welders"));
        QVERIFY(ui.isShown(ui.item(QStringLiteral("noWeldersLabel"))));
        // With an empty store the table's parent is hidden and noWeldersLabel is shown in its
        // place.
        QVERIFY(!ui.item(QStringLiteral("welderTable"))->parentItem()->isVisible());
        QVERIFY(ui.item(QStringLiteral("readButton"))->isEnabled());
        // At depth 1 the back button is invisible, has no icon and Esc does nothing.
        QCOMPARE(ui.item(QStringLiteral("backButton"))->opacity(), 0.0);
        // The back action's icon name is read through QML: it is empty at depth 1 and "left"
        // deeper in, as the later test shows.
        QCOMPARE(ui.evaluate(ui.window, QStringLiteral("backAction.icon.name")).toString(), QString());
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QCOMPARE(ui.depth(), 1);
        QVERIFY(UiHarness::missingIcons(ui.window).isEmpty());
    }

    // Opens every options-menu dialog, each removal dialog, the read and add pages with their
    // dialogs, and a welder page. The Window harness collects any QML warning they raise, and
    // cleanup fails on it.
    void everyPageAndDialogLoadsCleanly()
    {
        ui.startPastWelcome();
        // The options menu and each of its dialogs.
        const QStringList dialogs = {QString(), QStringLiteral("settingsDialog"), QStringLiteral("aboutQtDialog"),
                                     QStringLiteral("aboutTorvalenDialog"), QStringLiteral("aboutFusoraDialog")};
        // Starts at 1 because entry 0 of the menu pushes the add page instead of opening a dialog.
        // dialogs.at(0) is only a placeholder.
        for (int entry = 1; entry < dialogs.size(); ++entry) {
            ui.click(ui.item(QStringLiteral("optionsButton")));
            QObject *menu = ui.find(QStringLiteral("optionsMenu"));
            QTRY_VERIFY(Window::isOpen(menu));
            QVERIFY2(UiHarness::missingIcons(menu).isEmpty(), qPrintable(UiHarness::missingIcons(menu).join(' ')));
            QQuickItem *item = nullptr;
            // Menu entry n opens dialogs.at(n), for example entry 2 opens aboutQtDialog.
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, entry));
            ui.click(item);
            QObject *dialog = ui.find(dialogs.at(entry));
            QTRY_VERIFY(Window::isOpen(dialog));
            for (QQuickItem *image : dialog->findChildren<QQuickItem *>()) {
                // Only Image items are waited on. Their status must reach Ready, so an image
                // source that fails to load fails the test.
                if (image->inherits("QQuickImage"))
                    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
            }
            answer(dialog);
        }
        // The about dialog's text must carry the running program version that MainContent reports.
        QVERIFY(ui.find(QStringLiteral("aboutFusoraLabel"))->property("text").toString().contains(
                QStringLiteral("Fusora ") + ui.content->getProgramVersion()));

        // The removal dialogs.
        for (const QString &name : {QStringLiteral("removeDialog"), QStringLiteral("removeResultDialog")}) {
            QObject *dialog = ui.find(name);
            // The removal dialogs are opened directly, as no row exists in the empty store.
            // removeDialog is answered with Cancel, so nothing is removed.
            QMetaObject::invokeMethod(dialog, "open");
            answer(dialog, name == QLatin1String("removeDialog") ? QStringLiteral("Cancel") : QStringLiteral("Ok"));
        }

        // The read data page with its file dialog and result dialog.
        push(QStringLiteral("readButton"));
        QCOMPARE(ui.title(), QStringLiteral("Read data"));
        QVERIFY(UiHarness::missingIcons(ui.currentPage()).isEmpty());
        QObject *files = ui.find(QStringLiteral("fileDialog"));
        QMetaObject::invokeMethod(files, "open");
        // The file dialog's visible property turns true only once its own window shows, so the
        // close below acts on an open dialog.
        QTRY_VERIFY(files->property("visible").toBool());
        QMetaObject::invokeMethod(files, "close");
        QTRY_VERIFY(!files->property("visible").toBool());
        // The file dialog is a window of its own; give the focus back.
        ui.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(ui.window));
        // Setting the completion flag by hand opens the transfer result dialog without a real
        // transfer. After Ok the page pops and the flag is cleared again.
        ui.content->setIsDataTransferCompleted(true);
        answer(ui.find(QStringLiteral("transferResultDialog")));
        QTRY_COMPARE(ui.depth(), 1);
        QVERIFY(!ui.content->getIsDataTransferCompleted());

        // The add machine page with its result dialog.
        push(QStringLiteral("Add machine"));
        QCOMPARE(ui.title(), QStringLiteral("Add machine"));
        QVERIFY(UiHarness::missingIcons(ui.currentPage()).isEmpty());
        // The add page's fields are empty here, so Add gives "Complete the empty fields" and the
        // page stays at depth 2 (see addMachine_data). The welder page pushed next therefore lies
        // on top of it.
        ui.click(ui.item(QStringLiteral("addButton")));
        answer(ui.find(QStringLiteral("addResultDialog")));

        // The welder page, as a click on a row pushes it.
        ui.evaluate(ui.window, QStringLiteral(
                "stackView.push('qrc:/pages/WelderPage.qml', {welderData: "
                "{machineType: 'ZT', machineNr: '7', configNr: '2'}})"));
        QTRY_COMPARE(ui.title(), QStringLiteral("ZT_7_2"));

        // Back to the home page through the back button, then Esc.
        QCOMPARE(ui.evaluate(ui.window, QStringLiteral("backAction.icon.name")).toString(), QStringLiteral("left"));
        // Deeper than the home page, the back button is fully opaque.
        QCOMPARE(ui.item(QStringLiteral("backButton"))->opacity(), 1.0);
        ui.click(ui.item(QStringLiteral("backButton")));
        // Back pops only the welder page, which lands on the add page still lying below it.
        QTRY_COMPARE(ui.title(), QStringLiteral("Add machine"));
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        // Esc pops the add page as well, back to depth 1.
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);
        QCOMPARE(ui.title(), QStringLiteral("Welders"));
    }

    // The language box starts on the stored choice. The restart hint shows while the box differs
    // from the language in effect. Cancel restores the box, Ok stores the choice, and a later
    // start reads it back.
    void settingsDialogKeepsTheChoiceForTheNextStart()
    {
        ui.startPastWelcome();
        QObject *dialog = ui.find(QStringLiteral("settingsDialog"));
        QObject *box = ui.find(QStringLiteral("languageBox"));
        QQuickItem *hint = ui.item(QStringLiteral("restartLabel"));

        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(Window::isOpen(dialog));
        // Index 0 is "System", the choice in effect when nothing is stored.
        QCOMPARE(box->property("displayText").toString(), QStringLiteral("System"));
        QCOMPARE(hint->opacity(), 0.0);
        // Index 2 is "Polski", index 1 "English" (see languageBoxByArrows). Choosing a language
        // that differs from the one in effect shows the hint at once.
        box->setProperty("currentIndex", 2);
        QCOMPARE(hint->opacity(), 1.0);
        answer(dialog, QStringLiteral("Cancel"));
        // Cancel puts the box back to the stored "System", so the hint hides again and nothing is
        // written.
        QCOMPARE(box->property("currentIndex").toInt(), 0);
        QCOMPARE(hint->opacity(), 0.0);
        QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("System"));

        QMetaObject::invokeMethod(dialog, "open");
        box->setProperty("currentIndex", 2);
        // Ok accepts index 2, which later reads back as "Polski" in the settings.
        answer(dialog);
        // Qt.labs.settings writes a moment after the change.
        QTRY_COMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("Polski"));
        // Said once the dialog is closed, too.
        QObject *notice = ui.find(QStringLiteral("languageNoticeDialog"));
        QTRY_VERIFY(Window::isOpen(notice));
        QCOMPARE(ui.find(QStringLiteral("languageNoticeLabel"))->property("text").toString(),
                 QStringLiteral("The new language takes effect at the next start of Fusora."));
        answer(notice);
        // The hint stays until the next start, also after a later visit
        // that changes nothing or is cancelled: the stored choice shows.
        QCOMPARE(hint->opacity(), 1.0);
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(Window::isOpen(dialog));
        // The reopened box shows the stored choice, not the System entry it started from.
        QCOMPARE(box->property("displayText").toString(), QStringLiteral("Polski"));
        QCOMPARE(hint->opacity(), 1.0);
        // Picking English and then cancelling puts the box back to Polski. It does not leave
        // English or System behind.
        box->setProperty("currentIndex", 1);
        answer(dialog, QStringLiteral("Cancel"));
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(Window::isOpen(dialog));
        QCOMPARE(box->property("displayText").toString(), QStringLiteral("Polski"));
        QCOMPARE(hint->opacity(), 1.0);
        answer(dialog, QStringLiteral("Cancel"));
        // Stopped so the next start reads the language from the settings again.
        ui.stop();

        // The stored choice is found again, case-insensitively.
        QSettings().setValue(QStringLiteral("language"), QStringLiteral("english"));
        ui.startPastWelcome();
        box = ui.find(QStringLiteral("languageBox"));
        QCOMPARE(box->property("currentIndex").toInt(), 1);
        QCOMPARE(ui.item(QStringLiteral("restartLabel"))->opacity(), 0.0);
        ui.stop();

        // An unknown stored value: first entry, with the hint.
        QSettings().setValue(QStringLiteral("language"), QStringLiteral("Deutsch"));
        ui.startPastWelcome();
        QCOMPARE(ui.find(QStringLiteral("languageBox"))->property("currentIndex").toInt(), 0);
        QCOMPARE(ui.item(QStringLiteral("restartLabel"))->opacity(), 1.0);
    }

    void polishCatalogueTranslatesTheWindow()
    {
        // One catalogue holds the program's texts and one holds Qt's own. Both are installed
        // before the window starts so that its QML loads translated.
        QTranslator program, qtBase;
        QVERIFY(program.load(QStringLiteral(":/translations/polish.qm")));
        QVERIFY(qtBase.load(QStringLiteral(":/translations/qtbase_pl.qm")));
        QCoreApplication::installTranslator(&program);
        QCoreApplication::installTranslator(&qtBase);
        ui.startPastWelcome();
        QCOMPARE(ui.title(), QStringLiteral("Zgrzewarki"));
        QCOMPARE(ui.item(QStringLiteral("readButton"))->property("text").toString(), QStringLiteral("Odczyt"));
        QCOMPARE(ui.item(QStringLiteral("noWeldersLabel"))->property("text").toString(),
                 QStringLiteral("Brak zgrzewarek w pamięci"));
        push(QStringLiteral("readButton"));
        QCOMPARE(ui.title(), QStringLiteral("Odczyt danych"));
        // Each context is looked up on its own.
        QCOMPARE(QCoreApplication::translate("MainContent", "Weld count"), QStringLiteral("Licz. zgrz."));
        QCOMPARE(QCoreApplication::translate("MainContent", "Data transfer completed"),
                 QStringLiteral("Transmisja danych zakończona"));
        // QObject::tr uses the "QObject" context, so this entry is found under that context only.
        QCOMPARE(QObject::tr("All"), QStringLiteral("Wszystkie"));
        ui.stop();
        // Removed before the English catalogues are checked, so the window is not left translated
        // for the rest of this test.
        QCoreApplication::removeTranslator(&program);
        QCoreApplication::removeTranslator(&qtBase);

        // The English catalogues are empty: only the magic number.
        for (const QString &name : {"qtbase_en", "qtquickcontrols_en", "qtquickcontrols2_en", "qt_en"}) {
            // The resource path is built per name, for example ":/translations/qt_en.qm".
            QFile file(QStringLiteral(":/translations/%1.qm").arg(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(file.readAll().toHex(), QByteArray("3cb86418caef9c95cd211cbf60a1bddd"));
        }
    }

    // delayTimer.setTimeout arms the page's timer for one callback. The test checks that each
    // callback fires once, after its own interval, and that a later use does not rerun an earlier
    // callback.
    void oneShotDelayFiresOnceAndLeavesTheTimerClean()
    {
        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        QQuickItem *page = ui.currentPage();
        QObject *timer = ui.find(QStringLiteral("delayTimer"));
        // Each callback appends its letter to the status line.
        const auto schedule = [&](const char *letter, int ms) {
            ui.evaluate(page, QStringLiteral("delayTimer.setTimeout(function () { mainContent.setReadDataLogMessage("
                                             "mainContent.readDataLogMessage + '%1') }, %2)")
                                      .arg(QLatin1String(letter))
                                      .arg(ms));
        };
        // The message starts empty, so the letters that follow show exactly which callbacks ran.
        ui.content->setReadDataLogMessage(QString());
        schedule("a", 30);
        // setTimeout does not run the callback at once: the message is still empty right after it.
        QCOMPARE(ui.content->getReadDataLogMessage(), QString());
        // The requested interval is set on the timer, and repeat is false so it fires once.
        QCOMPARE(timer->property("interval").toInt(), 30);
        QCOMPARE(timer->property("repeat").toBool(), false);
        QTRY_COMPARE(ui.content->getReadDataLogMessage(), QStringLiteral("a"));
        // 100 ms is over three times the 30 ms interval. A repeating timer would have appended "a"
        // again by then.
        QTest::qWait(100);
        QCOMPARE(ui.content->getReadDataLogMessage(), QStringLiteral("a"));
        // The next use runs only its own callback.
        schedule("b", 10);
        QTRY_COMPARE(ui.content->getReadDataLogMessage(), QStringLiteral("ab"));
        // After another 50 ms, five times the 10 ms interval, the message is still "ab": the old
        // "a" callback was not run a second time.
        QTest::qWait(50);
        QCOMPARE(ui.content->getReadDataLogMessage(), QStringLiteral("ab"));
    }

    void serialGroupFollowsTheLink()
    {
        ui.startPastWelcome();
        // An empty device list leaves Connect disabled, which is the starting state checked below.
        ui.content->setSerialDevices({});
        push(QStringLiteral("readButton"));
        QQuickItem *search = ui.item(QStringLiteral("serialSearchButton"));
        QQuickItem *connect = ui.item(QStringLiteral("serialConnectButton"));

        // A desktop shows the file cell and the serial group only.
        QVERIFY(ui.isShown(ui.item(QStringLiteral("serialGroup"))));
        QVERIFY(!ui.item(QStringLiteral("bluetoothGroup"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("bluetoothRetryPanel"))->isVisible());
        QVERIFY(ui.isShown(ui.item(QStringLiteral("fileReadButton"))));

        QVERIFY(search->isEnabled());
        QVERIFY(!connect->isEnabled());
        QCOMPARE(connect->property("text").toString(), QStringLiteral("Connect"));
        // None of the three status labels shows before any search or connection.
        for (const char *label : {"serialConnectionErrorLabel", "serialListEmptyLabel", "portOpenedLabel"})
            QVERIFY(!ui.item(label)->isVisible());

        // The empty-list label shows in red once MainContent says the search found nothing.
        ui.content->setIsDeviceListEmpty(true);
        QVERIFY(ui.isShown(ui.item(QStringLiteral("serialListEmptyLabel"))));
        QCOMPARE(ui.item(QStringLiteral("serialListEmptyLabel"))->property("color").value<QColor>(), QColor("#c62828"));
        ui.content->setIsConnectionError(true);
        QVERIFY(ui.isShown(ui.item(QStringLiteral("serialConnectionErrorLabel"))));

        // A single device gets selected at once, which enables Connect and shows that device in
        // the box.
        ui.content->setSerialDevices({QStringLiteral("ttyUSB0")});
        QTRY_VERIFY(connect->isEnabled());
        QCOMPARE(ui.find(QStringLiteral("serialBox"))->property("currentText").toString(), QStringLiteral("ttyUSB0"));

        // With the port open, Search is disabled and Connect turns into Disconnect. Closing the
        // port enables Search again.
        ui.content->setIsSerialOpened(true);
        QVERIFY(!search->isEnabled());
        QVERIFY(connect->isEnabled());
        QCOMPARE(connect->property("text").toString(), QStringLiteral("Disconnect"));
        QVERIFY(ui.isShown(ui.item(QStringLiteral("portOpenedLabel"))));
        QCOMPARE(ui.item(QStringLiteral("portOpenedLabel"))->property("color").value<QColor>(), QColor("#1b5e20"));
        ui.content->setIsSerialOpened(false);
        QVERIFY(search->isEnabled());

        // Leaving the page resets both device lists.
        ui.content->setBluetoothDevices({QStringLiteral("Machine")});
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_COMPARE(ui.content->getSerialDevices(), QStringList{QString()});
        QCOMPARE(ui.content->getBluetoothDevices(), QStringList{QString()});
    }

    // The file and machine cells sit side by side in a wide window. In a tall window (800×1400)
    // they stack, with the file cell on top.
    void readPageLaysItsCellsOutByTheWindowShape()
    {
        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        QQuickItem *fileCell = ui.item(QStringLiteral("fileCell"));
        QQuickItem *machineCell = ui.item(QStringLiteral("machineCell"));
        QTRY_COMPARE(fileCell->y(), machineCell->y());
        QVERIFY(fileCell->x() < machineCell->x());
        ui.window->resize(800, 1400);
        QTRY_COMPARE(fileCell->x(), machineCell->x());
        QVERIFY(fileCell->y() < machineCell->y());
    }

    void importsChosenFilesAfterTheStatusIsShown()
    {
        // Three good files, one in a folder with a blank and a Polish letter,
        // and a broken one.
        const QString scratch = qEnvironmentVariable("FUSORA_TEST_SCRATCH", QDir::tempPath());
        QFile broken(scratch + "/import/broken.BZW");
        QVERIFY(QDir().mkpath(scratch + "/import") && broken.open(QIODevice::WriteOnly));
        broken.write("Shopping list\nmilk\n");
        broken.close();
        // The order of these URLs is the order of the lines in the report. The names hold a blank,
        // '#', '%' and a Polish letter, which must come back intact out of file URLs.
        const QList<QUrl> urls = {
            QUrl::fromLocalFile(writeWelderFile(scratch + "/import", "a.BZW", "AA", "1", 1)),
            QUrl::fromLocalFile(broken.fileName()),
            QUrl::fromLocalFile(writeWelderFile(scratch + "/import", "b.txt", "BB", "2", 2)),
            QUrl::fromLocalFile(writeWelderFile(scratch + "/import dir ł", "c.BZW", "CC", "3", 3)),
            QUrl::fromLocalFile(writeWelderFile(scratch + "/import", "d #1 100%.BZW", "DD", "4", 4))};
        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        // The first file dialog opens in the home folder.
        QCOMPARE(ui.find(QStringLiteral("fileDialog"))->property("folder").toUrl(),
                 QUrl::fromLocalFile(QDir::homePath()));
        // What the file dialog hands over when the user accepts it.
        QStringList chosen;
        for (const QUrl &url : urls)
            chosen << QLatin1Char('"') + url.toString() + QLatin1Char('"');
        ui.evaluate(ui.currentPage(), QStringLiteral("importFiles([%1])").arg(chosen.join(QLatin1Char(','))));

        // First the status and the busy indicator, the import 10 ms later.
        QCOMPARE(ui.content->getReadDataLogMessage(), QStringLiteral("Receiving data..."));
        QVERIFY(ui.content->getIsBusy());
        QVERIFY(ui.item(QStringLiteral("busyIndicator"))->property("running").toBool());
        QCOMPARE(ui.item(QStringLiteral("statusLabel"))->property("text").toString(), QStringLiteral("Receiving data..."));
        // The store is still empty at this point, which shows that the import has not run yet.
        QVERIFY(ui.content->getWelderList().isEmpty());

        QObject *result = ui.find(QStringLiteral("transferResultDialog"));
        // The result dialog opens only after every file has been tried, and by then the busy flag
        // is off.
        QTRY_VERIFY(Window::isOpen(result));
        QVERIFY(!ui.content->getIsBusy());
        // Every file with its outcome, below how many were stored; the
        // status line keeps the count.
        QCOMPARE(ui.find(QStringLiteral("transferResultLabel"))->property("text").toString(),
                 QStringLiteral("4 of 5 files stored\na.BZW: stored as AA_1_1, 3 welds, 3 new\n"
                                "broken.BZW: Invalid header data received\nb.txt: stored as BB_2_1, 3 welds, 3 new\n"
                                "c.BZW: stored as CC_3_1, 3 welds, 3 new\n"
                                "d #1 100%.BZW: stored as DD_4_1, 3 welds, 3 new"));
        // The status line keeps only the first line of the report, "4 of 5 files stored". The
        // broken file is the one not counted.
        QCOMPARE(ui.item(QStringLiteral("statusLabel"))->property("text").toString(),
                 QStringLiteral("4 of 5 files stored"));
        // A long report scrolls inside the dialog.
        QQuickItem *report = ui.item(QStringLiteral("transferResultFlickable"));
        // The report is at least as tall as its view, so the Flickable is what carries it.
        QVERIFY(report->property("contentHeight").toReal() >= report->height());
        answer(result);
        QTRY_COMPARE(ui.depth(), 1);
        QVERIFY(!ui.content->getIsDataTransferCompleted());
        QStringList names = welderNames();
        // Sorted because the list's order is not what is checked here.
        names.sort();
        QCOMPARE(names, QStringList({"AA_1_1", "BB_2_1", "CC_3_1", "DD_4_1"}));
        QTRY_COMPARE(ui.item(QStringLiteral("welderTable"))->property("rows").toInt(), 4);
        QVERIFY(!ui.item(QStringLiteral("noWeldersLabel"))->isVisible());

        // The next one opens where the files came from, also after a restart,
        // and in the home folder again once that folder is gone.
        ui.stop();
        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        QCOMPARE(ui.find(QStringLiteral("fileDialog"))->property("folder").toUrl(),
                 QUrl::fromLocalFile(scratch + "/import"));
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        // Once the remembered folder is gone, the dialog falls back to the home folder.
        QVERIFY(QDir(scratch + "/import").removeRecursively());
        push(QStringLiteral("readButton"));
        QCOMPARE(ui.find(QStringLiteral("fileDialog"))->property("folder").toUrl(),
                 QUrl::fromLocalFile(QDir::homePath()));
    }

    // Each row gives the three fields typed, the expected message, and whether the page closes
    // after Ok.
    void addMachine_data()
    {
        QTest::addColumn<QStringList>("fields"); // machine type, number, configuration
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("pops");
        QTest::newRow("all empty") << QStringList{"", "", ""} << "Complete the empty fields" << false;
        QTest::newRow("number missing") << QStringList{"ZZ 315", "", "7"} << "Complete the empty fields" << false;
        // A type of blanks only counts as empty, just as a missing field does.
        QTest::newRow("type of blanks") << QStringList{"   ", "5", "1"} << "Complete the empty fields" << false;
        QTest::newRow("new machine") << QStringList{"ZZ 315", "1234", "7"} << "The welder has been added to the list"
                                     << true;
        // "ZZ  315" with two blanks counts as the machine "ZZ 315" created in setup, so runs of
        // blanks do not make a new machine.
        QTest::newRow("already listed") << QStringList{"ZZ  315", "1234", "7"} << "The welder is already on the list"
                                        << true;
        // With the store's reason.
        QTest::newRow("store cannot write") << QStringList{"XY", "5", "1"}
                                            << "An error occurred while saving the file\nThe data could not be saved"
                                            << true;
    }

    void addMachine()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        QFETCH(bool, pops);
        // The data tag picks the setup that a row needs beyond its fields.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag == QLatin1String("already listed")) {
            // A short-lived MainContent stores the machine before the window starts.
            // createEmptyMachine returns 1 on success, as the tests use it.
            QVERIFY(MainContent().createEmptyMachine("BZW", "ZZ 315", "1234", "7") == 1);
        } else if (tag == QLatin1String("store cannot write")) {
            // A file where the welder folder should be.
            QDir().mkpath(QFileInfo(welderFolder()).path());
            QFile blocker(welderFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        ui.startPastWelcome();
        push(QStringLiteral("Add machine"));
        QObject *page = ui.currentPage();
        // The add page starts with BZW as its welder type.
        QCOMPARE(ui.find(QStringLiteral("welderTypeBox"))->property("currentText").toString(), QStringLiteral("BZW"));
        ui.find(QStringLiteral("machineTypeField"))->setProperty("text", fields.at(0));
        ui.find(QStringLiteral("machineNrField"))->setProperty("text", fields.at(1));
        ui.find(QStringLiteral("configNrField"))->setProperty("text", fields.at(2));
        ui.click(ui.item(QStringLiteral("addButton")));
        QObject *dialog = ui.find(QStringLiteral("addResultDialog"));
        QTRY_VERIFY(Window::isOpen(dialog));
        QCOMPARE(ui.find(QStringLiteral("addResultLabel"))->property("text").toString(), message);
        // Only the failed save is titled "Not stored". Every other outcome is "Info".
        QCOMPARE(dialog->property("title").toString(),
                 QLatin1String(tag == QLatin1String("store cannot write") ? "Not stored" : "Info"));
        answer(dialog);
        // A page that pops goes back to depth 1. One that stays keeps depth 2 for the second
        // attempt below.
        QTRY_COMPARE(ui.depth(), pops ? 1 : 2);
        if (tag == QLatin1String("new machine"))
            QCOMPARE(welderNames(), QStringList{"ZZ 315_1234_7"});
        if (pops)
            return;

        // A second, complete attempt on the same page closes it.
        QCOMPARE(ui.currentPage(), page);
        ui.find(QStringLiteral("machineTypeField"))->setProperty("text", QStringLiteral("AB"));
        ui.find(QStringLiteral("machineNrField"))->setProperty("text", QStringLiteral("12"));
        ui.find(QStringLiteral("configNrField"))->setProperty("text", QStringLiteral("3"));
        ui.click(ui.item(QStringLiteral("addButton")));
        QTRY_COMPARE(ui.find(QStringLiteral("addResultLabel"))->property("text").toString(),
                     QStringLiteral("The welder has been added to the list"));
        answer(dialog);
        QTRY_COMPARE(ui.depth(), 1);
        QCOMPARE(welderNames(), QStringList{"AB_12_3"});
    }

    void welderRowsOpenAndRemove()
    {
        {
            // A MainContent scoped to this block stores two machines. It is gone before the window
            // starts, so the window's first scan finds them as files.
            MainContent store;
            QCOMPARE(store.createEmptyMachine("BZW", "A", "12", "3"), 1);
            QCOMPARE(store.createEmptyMachine("ZEVe", "B", "4", "5"), 1);
        }
        ui.startPastWelcome();
        QQuickItem *table = ui.item(QStringLiteral("welderTable"));
        QTRY_COMPARE(table->property("rows").toInt(), 2);
        QVERIFY(ui.isShown(table));
        QVERIFY(!ui.item(QStringLiteral("noWeldersLabel"))->isVisible());

        // Rows show machine type, number and configuration number; the first
        // row has no separator line, the next one has.
        QTRY_VERIFY(welderRow("A_12_3") && welderRow("B_4_5"));
        QQuickItem *first = welderRow("A_12_3");
        QQuickItem *second = welderRow("B_4_5");
        // childItems is not in drawing order, so the two rows are ordered by their y.
        if (second->y() < first->y())
            std::swap(first, second);
        QVERIFY(!first->findChild<QQuickItem *>(QStringLiteral("separator"))->isVisible());
        QVERIFY(second->findChild<QQuickItem *>(QStringLiteral("separator"))->isVisible());
        // Each row is 70 high and spans the whole table.
        QCOMPARE(first->height(), 70.0);
        QCOMPARE(first->width(), table->width());

        // A click opens the machine's page.
        ui.click(welderRow("A_12_3"));
        QTRY_COMPARE(ui.title(), QStringLiteral("A_12_3"));
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        // Popped through QML rather than the back button, so the test leaves the welder page
        // without touching its items.
        ui.evaluate(ui.window, QStringLiteral("stackView.pop()"));
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());

        // Press and hold asks, Ok removes.
        ui.pressAndHold(welderRow("A_12_3"));
        QObject *ask = ui.find(QStringLiteral("removeDialog"));
        QTRY_VERIFY(Window::isOpen(ask));
        // The dialog's fileName is the machine name asked about. The question adds the row's weld
        // count, 0 for an empty machine.
        QCOMPARE(ask->property("fileName").toString(), QStringLiteral("A_12_3"));
        QCOMPARE(ui.find(QStringLiteral("removeQuestionLabel"))->property("text").toString(),
                 QStringLiteral("Do you want to remove the welding machine?\nA_12_3\nWelds: 0"));
        QCOMPARE(ui.depth(), 1);
        answer(ask);
        QObject *result = ui.find(QStringLiteral("removeResultDialog"));
        QTRY_VERIFY(Window::isOpen(result));
        // The file waits in "Removed" beside the store; Undo puts it back.
        const QString removed = QFileInfo(welderFolder()).absolutePath() + QStringLiteral("/Removed/A_12_3.txt");
        QCOMPARE(ui.find(QStringLiteral("removeResultLabel"))->property("text").toString(),
                 "The welder has been removed\nA_12_3 (0 welds) is kept in the folder " + QFileInfo(removed).path()
                         + "; Undo puts it back.");
        QCOMPARE(result->property("title").toString(), QStringLiteral("Info"));
        QVERIFY(QFile::exists(removed));
        QVERIFY(!QFile::exists(welderFolder() + QStringLiteral("/A_12_3.txt")));
        QTRY_COMPARE(table->property("rows").toInt(), 1);
        // Undo moves the file back into the store, hides itself, and the table shows both rows
        // again.
        ui.click(ui.item(QStringLiteral("undoRemovalButton")));
        QTRY_COMPARE(ui.find(QStringLiteral("removeResultLabel"))->property("text").toString(),
                      QStringLiteral("The welder has been restored"));
        QVERIFY(!ui.isShown(ui.item(QStringLiteral("undoRemovalButton"))));
        QVERIFY(QFile::exists(welderFolder() + QStringLiteral("/A_12_3.txt")) && !QFile::exists(removed));
        QTRY_COMPARE(table->property("rows").toInt(), 2);
        answer(result);
        QTRY_VERIFY(welderRow("A_12_3"));
        ui.pressAndHold(welderRow("A_12_3"));
        answer(ask);
        answer(result);
        QCOMPARE(welderNames(), QStringList{"B_4_5"});
        QTRY_COMPARE(table->property("rows").toInt(), 1);
        QVERIFY(!QFile::exists(welderFolder() + QStringLiteral("/A_12_3.txt")));
        // A second removal of the same name keeps the first one's file.
        QVERIFY(QFile::exists(removed));

        // Removed, then stored again by another program: Undo says why and
        // offers to merge the removed copy into the machine instead, which
        // keeps the copy in "Removed".
        const QString again = welderFolder() + QStringLiteral("/A_12_3.txt");
        // Copying the removed file into the store plays another program storing the machine again.
        // welderRow then waits until the window has listed it.
        QVERIFY(QFile::copy(removed, again));
        QTRY_VERIFY(welderRow("A_12_3"));
        ui.pressAndHold(welderRow("A_12_3"));
        answer(ask);
        QTRY_VERIFY(Window::isOpen(result));
        QVERIFY(!QFile::exists(again));
        // Stored again after this removal, so Undo finds a machine in the way and offers the merge
        // instead.
        QVERIFY(QFile::copy(removed, again));
        ui.click(ui.item(QStringLiteral("undoRemovalButton")));
        QTRY_COMPARE(ui.find(QStringLiteral("removeResultLabel"))->property("text").toString(),
                     QStringLiteral("The welder A_12_3 was not restored: another program has stored it again since "
                                    "it was removed. Merge the removed copy into it? Nothing is lost either way: the "
                                    "removed copy stays in the Removed folder."));
        QVERIFY(!ui.isShown(ui.item(QStringLiteral("undoRemovalButton"))));
        ui.click(ui.item(QStringLiteral("mergeRemovedButton")));
        QTRY_COMPARE(ui.find(QStringLiteral("removeResultLabel"))->property("text").toString(),
                     QStringLiteral("The removed copy has been merged into the welder"));
        QVERIFY(!ui.isShown(ui.item(QStringLiteral("mergeRemovedButton"))));
        QVERIFY(QFile::exists(again));
        // After the merge the Removed folder holds a file with " (2)" in its name besides the
        // first one.
        QVERIFY(QFile::exists(QFileInfo(removed).path() + QStringLiteral("/A_12_3 (2).txt")));
        answer(result);
        QTRY_VERIFY(welderRow("A_12_3"));
        ui.pressAndHold(welderRow("A_12_3"));
        answer(ask);
        answer(result);
        QTRY_COMPARE(welderNames(), QStringList{"B_4_5"});

        // A machine file the store cannot open for writing stays.
        QVERIFY(QDir().mkpath(welderFolder() + QStringLiteral("/C_1_1.txt")));
        // No row exists for C_1_1, so the question is given its name and opened by hand.
        ask->setProperty("fileName", QStringLiteral("C_1_1"));
        QMetaObject::invokeMethod(ask, "open");
        answer(ask);
        QTRY_VERIFY(Window::isOpen(result));
        QCOMPARE(ui.find(QStringLiteral("removeResultLabel"))->property("text").toString(),
                 QStringLiteral("The welder could not be removed"));
        QCOMPARE(result->property("title").toString(), QStringLiteral("Not removed"));
        answer(result);
        QCOMPARE(welderNames(), QStringList{"B_4_5"});

        // Removing the last one brings the empty-store label back.
        QTRY_VERIFY(welderRow("B_4_5"));
        ui.pressAndHold(welderRow("B_4_5"));
        answer(ask);
        answer(result);
        // Once the last machine is removed, the table counts 0 rows and the empty-store label
        // comes back.
        QTRY_COMPARE(table->property("rows").toInt(), 0);
        QVERIFY(ui.isShown(ui.item(QStringLiteral("noWeldersLabel"))));
    }

    // The machine played by fusora-sim on a pseudo-terminal, read through
    // the page's buttons, and listed after the result dialog.
    // Starts fusora-sim and offers its pseudo-terminal as an extra port.
    static void startSimulator(QProcess &simulator, const QStringList &arguments, QString &port)
    {
        // The simulator's stderr is forwarded to the test's own stderr, while its stdout stays
        // readable for the port line.
        simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        simulator.start(QStringLiteral(FUSORA_BINARY_DIR "/tools/simulator/fusora-sim"), arguments);
        QVERIFY(simulator.waitForStarted());
        // The first stdout line announces the port. The simulator may take up to 20 s to open it.
        QTRY_VERIFY_WITH_TIMEOUT(simulator.canReadLine(), 20000);
        const QString line = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("Port: ")), qPrintable(line));
        // mid(6) drops the six characters of "Port: ", so "Port: X" gives "X".
        port = line.mid(6);
        // Set before the window starts, so the read page's search lists this port as an extra one.
        qputenv("FUSORA_EXTRA_SERIAL_PORTS", port.toLocal8Bit());
    }

    // A store of 20 machines: the list sorted by name, each row with its
    // type, weld count, last weld and errors; the search narrows it as one
    // types; a removal at the end of the scrolled list keeps it in place.
    void homeListSortsSearchesAndSummarizes()
    {
        // Twenty generated machines. Machine i is of type types[i % 4] and has 3 + i welds. Even i
        // are "AB 160" and odd i are "ZZ 315", with number i + 1. For example, i = 2 gives AB
        // 160_3_1, of type ZEVp, with 5 welds.
        QVERIFY(QDir().mkpath(welderFolder()));
        const QStringList types = {"BZW", "ZEVe", "ZEVp", "ZEVx"};
        QMap<QString, QString> texts;
        for (int i = 0; i < 20; ++i) {
            WelderTextGenerator::Options o;
            o.welderType = types.at(i % 4);
            o.welds = 3 + i;
            o.samples = 2;
            o.seed = quint32(70 + i);
            o.machineType = i % 2 ? QStringLiteral("ZZ 315") : QStringLiteral("AB 160");
            o.machineNr = QString::number(i + 1);
            o.configNr = QStringLiteral("1");
            const QString text = WelderTextGenerator::generate(o);
            // Each text is kept under its machine name, so a Machine built from it gives the
            // expected last weld and error texts.
            texts.insert(WelderText::welderName(text), text);
            QVERIFY(WelderFile::writeTextFile(welderFolder() + '/' + WelderText::welderName(text), text,
                                              WelderFile::plainExtension()));
        }
        ui.startPastWelcome();
        QQuickItem *table = ui.item(QStringLiteral("welderTable"));
        QTRY_COMPARE(table->property("rows").toInt(), 20);
        QStringList expected;
        // The numbers are in numeric order: 1, 3, …, 19 and then 2, …, 20. A plain text sort would
        // put "AB 160_11_1" before "AB 160_3_1", so the list's sort compares numbers as numbers.
        for (int nr = 1; nr <= 20; nr += 2)
            expected << QStringLiteral("AB 160_%1_1").arg(nr);
        for (int nr = 2; nr <= 20; nr += 2)
            expected << QStringLiteral("ZZ 315_%1_1").arg(nr);
        QStringList listed;
        for (int row = 0; row < 20; ++row)
            listed << ui.evaluate(ui.window, QStringLiteral("mainContent.machineList.nameAt(%1)").arg(row)).toString();
        QCOMPARE(listed, expected);

        // The row of one machine tells what it holds.
        QTRY_VERIFY(welderRow("AB 160_3_1"));
        QQuickItem *row = welderRow("AB 160_3_1");
        // Built from the same text as the file, so its last weld and error count are what the row
        // must show.
        const Machine machine(texts.value("AB 160_3_1"));
        QCOMPARE(row->property("smallText").toString(), QStringLiteral("ZEVp"));
        QCOMPARE(row->property("smallText2").toString(), QStringLiteral("Welds: 5"));
        QCOMPARE(row->property("smallText3").toString(), "Last weld: " + machine.lastWeldText());
        QCOMPARE(row->property("errorText").toString(), machine.errorCount() > 0
                         ? QStringLiteral("Errors: %1").arg(machine.errorCount()) : QStringLiteral("No errors"));

        // Typing narrows the list.
        QQuickItem *search = ui.item(QStringLiteral("welderSearchField"));
        ui.click(search);
        QTRY_VERIFY(search->hasActiveFocus());
        // Iterates the five characters of "315_1". The trailing zero of the literal is not part of
        // the QByteArray.
        for (const char key : QByteArray("315_1"))
            QTest::keyClick(ui.window, key);
        // "315_1" matches ZZ 315 with numbers 10, 12, 14, 16 and 18. That is 5 rows, and no AB 160
        // machine.
        QTRY_COMPARE(table->property("rows").toInt(), 5);
        QTRY_VERIFY(welderRow("ZZ 315_10_1") && welderRow("ZZ 315_18_1") && !welderRow("AB 160_1_1"));
        // "315_1x" matches nothing, which swaps the table for the no-match text.
        QTest::keyClick(ui.window, 'x');
        QTRY_COMPARE(table->property("rows").toInt(), 0);
        QVERIFY(ui.isShown(ui.item(QStringLiteral("noWeldersLabel"))));
        QCOMPARE(ui.item(QStringLiteral("noWeldersLabel"))->property("text").toString(),
                 QStringLiteral("No machine matches the search"));
        search->setProperty("text", QString());
        QTRY_COMPARE(table->property("rows").toInt(), 20);

        // Scrolled to the end, the last machine goes: the list stays at its
        // end, the machine before it in view.
        const auto bottom = [table] {
            return std::max(0.0, table->property("contentHeight").toDouble() - table->height());
        };
        table->setProperty("contentY", bottom());
        QTRY_VERIFY(welderRow("ZZ 315_20_1"));
        ui.pressAndHold(welderRow("ZZ 315_20_1"));
        answer(ui.find(QStringLiteral("removeDialog")));
        answer(ui.find(QStringLiteral("removeResultDialog")));
        QTRY_COMPARE(table->property("rows").toInt(), 19);
        // After the last row goes, the view must not stay scrolled past the new end. Half a pixel
        // of rounding is allowed.
        QTRY_VERIFY(table->property("contentY").toDouble() <= bottom() + 0.5);
        QVERIFY(bottom() > 0);
        QTRY_VERIFY(welderRow("ZZ 315_18_1"));
        QQuickItem *last = welderRow("ZZ 315_18_1");
        // The row's top relative to the visible area. It must lie wholly inside the view.
        const qreal top = last->y() - table->property("contentY").toDouble();
        QVERIFY2(top >= 0 && top + last->height() <= table->height() + 0.5, qPrintable(QString::number(top)));
    }

    // Welds first..last of the machine AA_1_1.
    static QByteArray machineAA(int first, int last)
    {
        WelderTextGenerator::Options o;
        o.welds = last - first + 1;
        o.samples = 3;
        o.firstWeldNr = first;
        o.globalCount = last;
        o.machineType = QStringLiteral("AA");
        o.machineNr = QStringLiteral("1");
        o.configNr = QStringLiteral("1");
        return WelderTextGenerator::generate(o).toUtf8();
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // An unreadable path gives an empty array, which then differs from any expected content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A file put in place whole, as a writer's save does.
    static bool save(const QString &path, const QByteArray &bytes)
    {
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and puts it in place only on commit, so no reader
        // sees a half-written file.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }

    // A removal and an import of a machine that another process holds (a
    // fusora-cli or another window in the middle of a save): the write
    // waits off the window's thread, so the window goes on drawing and
    // answering keys; it says that it waits and offers Cancel (Esc), which
    // stores nothing. Once the other writer lets go, the write goes through
    // and its result counts the machine as the write found it, with the
    // welds the other writer saved meanwhile.
    void writesWaitForAnotherWriter_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("removal, cancelled") << true << true;
        QTest::newRow("removal, after the other writer") << true << false;
        QTest::newRow("import, cancelled") << false << true;
        QTest::newRow("import, after the other writer") << false << false;
    }

    // Another writer holds the machine's lock while the window removes or imports it. The test
    // checks the wait dialog, then cancels or lets the other writer finish, and checks the file
    // and the list afterwards.
    void writesWaitForAnotherWriter()
    {
        QFETCH(bool, removal);
        QFETCH(bool, cancel);
        // Short of the lock's limit, the write never gives up by itself here.
        qputenv("FUSORA_STORE_LOCK_TIMEOUT_MS", "60000");
        const QString name = QStringLiteral("AA_1_1");
        const QString stored = welderFolder() + QStringLiteral("/AA_1_1.txt");
        const QString removed = QFileInfo(welderFolder()).path() + QStringLiteral("/Removed/AA_1_1.txt");
        QVERIFY(QDir().mkpath(welderFolder()) && save(stored, machineAA(1, 3)));
        // The file to import lies outside the store, in the temporary location, with a blank in
        // its name.
        const QString incoming = QStandardPaths::writableLocation(QStandardPaths::TempLocation)
                                 + QStringLiteral("/incoming AA.txt");
        QVERIFY(save(incoming, machineAA(6, 7)));
        ui.startPastWelcome();
        QTRY_VERIFY(welderRow(name));

        LockHolder other;
        // hold takes the store's lock on AA_1_1, as another window or the command-line tool would.
        // It must succeed before the write is started.
        QVERIFY(other.hold(welderFolder(), name));
        if (removal) {
            // askRemoval opens the removal question for that name without a row click.
            ui.evaluate(ui.window, QStringLiteral("askRemoval('AA_1_1')"));
            answer(ui.find(QStringLiteral("removeDialog")));
        } else {
            push(QStringLiteral("readButton"));
            ui.evaluate(ui.currentPage(),
                        QStringLiteral("importFiles([\"%1\"])").arg(QUrl::fromLocalFile(incoming).toString()));
        }
        QObject *wait = ui.find(QStringLiteral("storeWaitDialog"));
        QTRY_VERIFY(Window::isOpen(wait));
        QCOMPARE(ui.find(QStringLiteral("storeWaitLabel"))->property("text").toString(),
                 QStringLiteral("Waiting for another Fusora window or fusora-cli to finish with this machine…"));
        QCOMPARE(ui.find(QStringLiteral("storeWaitMachineLabel"))->property("text").toString(), name);
        // The window draws on (its busy indicator turns) while the lock is
        // held.
        QSignalSpy frames(ui.window, &QQuickWindow::frameSwapped);
        QTRY_VERIFY(frames.count() >= 3);
        QVERIFY(Window::isOpen(wait));

        if (cancel) {
            QTest::keyClick(ui.window, Qt::Key_Escape);
        } else {
            // The other writer saves welds 4 and 5, then lets go.
            QVERIFY(save(stored, machineAA(1, 5)));
            other.release();
        }
        QTRY_VERIFY(Window::isClosed(wait));
        QObject *result = ui.find(QString::fromLatin1(removal ? "removeResultDialog" : "transferResultDialog"));
        QTRY_VERIFY(Window::isOpen(result));
        const QString text = ui.find(QString::fromLatin1(removal ? "removeResultLabel" : "transferResultLabel"))
                                     ->property("text").toString();
        const QString title = result->property("title").toString();
        if (cancel) {
            QCOMPARE(text, QString::fromLatin1(removal ? "Cancelled; the welder was not removed"
                                                       : "Cancelled; nothing was stored"));
            QCOMPARE(title, QString::fromLatin1(removal ? "Not removed" : "Not stored"));
            // Cancelled, the file keeps its three welds byte for byte and nothing appears in
            // Removed.
            QCOMPARE(readAll(stored), machineAA(1, 3));
            QVERIFY(!QFileInfo::exists(removed));
            QCOMPARE(welderNames(), QStringList{name});
            QCOMPARE(ui.content->weldCountOf(name), 3);
        } else if (removal) {
            // The removal reports 5 welds: it counted the file as the other writer left it, not as
            // the window first listed it.
            QCOMPARE(text, "The welder has been removed\nAA_1_1 (5 welds) is kept in the folder "
                                   + QFileInfo(removed).path() + "; Undo puts it back.");
            QCOMPARE(title, QStringLiteral("Info"));
            QCOMPARE(readAll(removed), machineAA(1, 5));
            QVERIFY(!QFileInfo::exists(stored));
            QCOMPARE(welderNames(), QStringList());
        } else {
            // The import brings welds 6 and 7 (2 welds, both new) on top of the 5 saved by the
            // other writer, so the machine holds 7.
            QCOMPARE(text, QStringLiteral("Receiving data completed\nAA_1_1: 2 welds, 2 new\n"
                                          "The machine now holds 7 welds"));
            QCOMPARE(title, QStringLiteral("Info"));
            QCOMPARE(WelderText::weldCount(QString::fromUtf8(readAll(stored))), 7);
            QCOMPARE(ui.content->weldCountOf(name), 7);
        }
        answer(result);
        // In the cancelled rows the lock is still held up to this point, so it is let go here.
        other.release();
        qunsetenv("FUSORA_STORE_LOCK_TIMEOUT_MS");
    }

    // Counts in both languages, through the catalogues' plural forms: the
    // texts the program makes and the window's own.
    void pluralTexts_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loading");
        const QString en = QStringLiteral(":/translations/english.qm");
        const QString pl = QStringLiteral(":/translations/polish.qm");
        // The Polish rows show the plural forms by count: 1 gives "zgrzew", 3 and 22 give
        // "zgrzewy", and 5 and 12 give "zgrzewów".
        QTest::newRow("English 1") << en << 1 << "AA_1_1: 1 weld, 0 new" << "0 of 1 machine";
        QTest::newRow("English 2") << en << 2 << "AA_1_1: 2 welds, 0 new" << "0 of 2 machines";
        QTest::newRow("English 0") << en << 0 << "AA_1_1: 0 welds, 0 new" << "0 of 0 machines";
        QTest::newRow("Polish 1") << pl << 1 << "AA_1_1: 1 zgrzew, nowe: 0" << "0 z 1 maszyny";
        QTest::newRow("Polish 3") << pl << 3 << "AA_1_1: 3 zgrzewy, nowe: 0" << "0 z 3 maszyn";
        QTest::newRow("Polish 5") << pl << 5 << "AA_1_1: 5 zgrzewów, nowe: 0" << "0 z 5 maszyn";
        QTest::newRow("Polish 12") << pl << 12 << "AA_1_1: 12 zgrzewów, nowe: 0" << "0 z 12 maszyn";
        QTest::newRow("Polish 22") << pl << 22 << "AA_1_1: 22 zgrzewy, nowe: 0" << "0 z 22 maszyn";
    }

    void pluralTexts()
    {
        QFETCH(QString, catalogue);
        QFETCH(int, count);
        QFETCH(QString, stored);
        QFETCH(QString, loading);
        QTranslator program;
        QVERIFY(program.load(catalogue));
        QCoreApplication::installTranslator(&program);
        // storedText takes the name, the welds received and the new ones, here always 0.
        QCOMPARE(ImportReport::storedText(QStringLiteral("AA_1_1"), count, 0), stored);
        // The count picks the plural form through the "main" context, and arg(0) fills %1.
        QCOMPARE(QCoreApplication::translate("main", "%1 of %n machines", nullptr, count).arg(0), loading);
        // Only the rows with a count of 1 also run the window, to check the singular in the
        // removal's result.
        if (count == 1) {
            // The removal's result in the window.
            QVERIFY(QDir().mkpath(welderFolder()) && save(welderFolder() + QStringLiteral("/AA_1_1.txt"),
                                                          machineAA(1, 1)));
            ui.startPastWelcome();
            ui.evaluate(ui.window, QStringLiteral("askRemoval('AA_1_1')"));
            answer(ui.find(QStringLiteral("removeDialog")));
            QObject *result = ui.find(QStringLiteral("removeResultDialog"));
            QTRY_VERIFY(Window::isOpen(result));
            const QString text = ui.find(QStringLiteral("removeResultLabel"))->property("text").toString();
            QVERIFY2(text.contains(catalogue == QLatin1String(":/translations/english.qm")
                                           ? QStringLiteral("AA_1_1 (1 weld) is kept")
                                           : QStringLiteral("AA_1_1 (1 zgrzew) czeka")),
                     qPrintable(text));
            ui.stop();
        }
        QCoreApplication::removeTranslator(&program);
    }

    void readsTheSimulatedMachine()
    {
        QProcess simulator;
        QString port;
        // The simulator plays a ZEVe machine EF 160, number 88, configuration 2, with 15 welds of
        // 10 samples each.
        startSimulator(simulator,
                       {"--type", "ZEVe", "--welds", "15", "--samples", "10", "--machine-type", "EF 160",
                        "--machine-nr", "88", "--config-nr", "2"},
                       port);
        // startSimulator's QVERIFY returns only from the helper, so the test checks for a failure
        // here before going on.
        if (QTest::currentTestFailed())
            return;

        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        searchAndConnect(port);

        QObject *result = ui.find(QStringLiteral("transferResultDialog"));
        QTRY_VERIFY_WITH_TIMEOUT(Window::isOpen(result), 30000);
        QCOMPARE(ui.find(QStringLiteral("transferResultLabel"))->property("text").toString(),
                 QStringLiteral("Data transfer completed\nEF 160_88_2: 15 welds, 15 new\nThe machine now holds 15 welds"));
        const QString progress = ui.item(QStringLiteral("transferProgressLabel"))->property("text").toString();
        // Only the start and the end of the progress text are checked. The byte count depends on
        // the transfer.
        QVERIFY2(progress.startsWith(QLatin1String("Bytes received: ")) && progress.endsWith(QLatin1String(", welds: 15")),
                 qPrintable(progress));
        answer(result);
        QTRY_COMPARE(ui.depth(), 1);
        QCOMPARE(ui.title(), QStringLiteral("Welders"));
        QTRY_VERIFY(welderRow(QStringLiteral("EF 160_88_2")));
        // Leaving the page closed the port; the simulator ends with it.
        QTRY_VERIFY(!ui.content->getIsSerialOpened());
        // Once the window has closed the port, the simulator either has ended already or ends
        // within 20 s.
        QVERIFY(simulator.state() == QProcess::NotRunning || simulator.waitForFinished(20000));
        QCOMPARE(simulator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(simulator.exitCode(), 0);
        qunsetenv("FUSORA_EXTRA_SERIAL_PORTS");
    }

    // A machine that goes away in mid-transfer leaves "Connection error" on
    // the page; the next visit starts clean.
    void readPageOpensCleanAfterACutTransfer()
    {
        QProcess simulator;
        QString port;
        startSimulator(simulator, {"--welds", "3", "--samples", "5", "--fast", "--cut", "200"}, port);
        if (QTest::currentTestFailed())
            return;
        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        searchAndConnect(port);
        QQuickItem *error = ui.item(QStringLiteral("serialConnectionErrorLabel"));
        // The error label can take up to 30 s, as the simulator goes away in the middle of
        // sending.
        QTRY_VERIFY_WITH_TIMEOUT(ui.isShown(error), 30000);
        QCOMPARE(ui.item(QStringLiteral("statusLabel"))->property("text").toString(), QStringLiteral("Connection error"));
        QVERIFY(simulator.state() == QProcess::NotRunning || simulator.waitForFinished(20000));

        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        // The new read page is a fresh instance. Its error and empty-list labels are hidden, and
        // the status is empty.
        push(QStringLiteral("readButton"));
        QVERIFY(!ui.item(QStringLiteral("serialConnectionErrorLabel"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("serialListEmptyLabel"))->isVisible());
        QCOMPARE(ui.item(QStringLiteral("statusLabel"))->property("text").toString(), QString());
        QVERIFY(!ui.find(QStringLiteral("transferResultDialog"))->property("visible").toBool());
        qunsetenv("FUSORA_EXTRA_SERIAL_PORTS");
    }

    void leavingTheReadPageClosesThePort()
    {
        // The test itself plays the machine on a pseudo-terminal, so it can see when the program
        // opens or closes the port.
        WelderSimulator::PseudoTerminal machine;
        QVERIFY(machine.open());
        qputenv("FUSORA_EXTRA_SERIAL_PORTS", machine.path().toLocal8Bit());
        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        searchAndConnect(machine.path());
        QVERIFY(machine.isReaderAttached());
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_COMPARE(ui.depth(), 1);
        // The page goes once its pop transition has ended.
        QTRY_VERIFY(!ui.content->getIsSerialOpened());
        // The reader on the pseudo-terminal goes away once the port is closed.
        QTRY_VERIFY(!machine.isReaderAttached());
        qunsetenv("FUSORA_EXTRA_SERIAL_PORTS");
    }

    // Sends all of `bytes` as the machine, letting the program read while
    // the terminal is full.
    static void send(const WelderSimulator::PseudoTerminal &machine, const QByteArray &bytes)
    {
        // writeSome can write fewer bytes than asked for when the terminal's buffer is full.
        // Between writes, up to 50 ms of event processing lets the program read and drain the
        // buffer, and a negative result fails the test.
        qint64 sent = 0;
        while (sent < bytes.size()) {
            const qint64 written = machine.writeSome(bytes.constData() + sent, bytes.size() - sent);
            QVERIFY(written >= 0);
            sent += written;
            if (sent < bytes.size())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    // The read page follows a transfer: the hint once the port is open, the
    // bytes and welds while they arrive, and a result that names the
    // machine with its welds received and new; the same machine read again
    // brings nothing new.
    void followsATransferAndCountsTheNewWelds()
    {
        WelderTextGenerator::Options o;
        o.welds = 12;
        o.samples = 2;
        o.machineType = QStringLiteral("ZZ 315");
        o.machineNr = QStringLiteral("1234");
        o.configNr = QStringLiteral("7");
        const QString text = WelderTextGenerator::generate(o);
        // The text has one header line followed by one line per weld. The mid counts below rely on
        // this.
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Eight welds are stored already.
        QDir().mkpath(welderFolder());
        QFile stored(welderFolder() + QStringLiteral("/ZZ 315_1234_7.txt"));
        QVERIFY(stored.open(QIODevice::WriteOnly));
        // lines.mid(0, 9) is the header and the first 8 welds. The first read of 12 welds
        // therefore reports 4 new, and the second reports 0.
        stored.write((lines.mid(0, 9).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        stored.close();

        WelderSimulator::PseudoTerminal machine;
        QVERIFY(machine.open());
        qputenv("FUSORA_EXTRA_SERIAL_PORTS", machine.path().toLocal8Bit());
        ui.startPastWelcome();
        const QByteArray bytes = WelderSimulator::transferBytes(text, false);
        for (const QString &expected : {QStringLiteral("ZZ 315_1234_7: 12 welds, 4 new\nThe machine now holds 12 welds"),
                                        QStringLiteral("ZZ 315_1234_7: 12 welds, 0 new\nThe machine now holds 12 welds")}) {
            push(QStringLiteral("readButton"));
            QQuickItem *progress = ui.item(QStringLiteral("transferProgressLabel"));
            QVERIFY(!progress->isVisible());
            searchAndConnect(machine.path());
            QVERIFY(ui.isShown(progress));
            QCOMPARE(progress->property("text").toString(), QStringLiteral("Start the data output on the machine"));

            // The header and five welds, then the rest.
            const int part = WelderSimulator::transferBytes(lines.mid(0, 6).join(QLatin1Char('\n')) + QLatin1Char('\n'),
                                                            false).size() - 1;
            send(machine, bytes.left(part));
            QTRY_COMPARE_WITH_TIMEOUT(progress->property("text").toString(),
                                      QStringLiteral("Bytes received: %1, welds: 5").arg(part), 20000);
            // While bytes arrive, the window is busy and shows the receiving status.
            QVERIFY(ui.content->getIsBusy());
            QCOMPARE(ui.item(QStringLiteral("statusLabel"))->property("text").toString(),
                     QStringLiteral("Receiving data..."));
            send(machine, bytes.mid(part));

            QObject *result = ui.find(QStringLiteral("transferResultDialog"));
            QTRY_VERIFY_WITH_TIMEOUT(Window::isOpen(result), 20000);
            QCOMPARE(ui.find(QStringLiteral("transferResultLabel"))->property("text").toString(),
                     QStringLiteral("Data transfer completed\n") + expected);
            QCOMPARE(progress->property("text").toString(),
                     QStringLiteral("Bytes received: %1, welds: 12").arg(bytes.size() - 1));
            answer(result);
            QTRY_COMPARE(ui.depth(), 1);
            QTRY_VERIFY(!ui.stack()->property("busy").toBool());
            // After either read, the stored machine holds all 12 welds.
            QCOMPARE(WelderText::weldCount(ui.content->findStoredWelderText(QStringLiteral("ZZ 315_1234_7"))), 12);
        }
        qunsetenv("FUSORA_EXTRA_SERIAL_PORTS");
    }

    // The port box is as wide as its longest entry, in either language.
    void serialBoxShowsItsLongestEntry_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("Polish") << QStringLiteral("polish");
    }

    void serialBoxShowsItsLongestEntry()
    {
        QFETCH(QString, language);
        QTranslator catalogue;
        if (!language.isEmpty()) {
            QVERIFY(catalogue.load(QStringLiteral(":/translations/%1.qm").arg(language)));
            QCoreApplication::installTranslator(&catalogue);
        }
        const QString scratch = qEnvironmentVariable("FUSORA_TEST_SCRATCH", QDir::tempPath());
        // An empty regular file with a long name stands as a port, so its entry is the longest in
        // the list.
        const QString port = scratch + QStringLiteral("/ttyUSB-adapter-2");
        QFile portFile(port);
        QVERIFY(portFile.open(QIODevice::WriteOnly));
        portFile.close();
        // The variable lists two ports separated by a colon, /dev/null and this file.
        qputenv("FUSORA_EXTRA_SERIAL_PORTS", QByteArray("/dev/null:") + port.toLocal8Bit());
        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        QQuickItem *box = ui.item(QStringLiteral("serialBox"));
        // Width before the search, while the box has no entries.
        const qreal narrow = box->width();
        ui.click(ui.item(QStringLiteral("serialSearchButton")));
        // The suffix follows the installed catalogue, as the English and Polish rows show.
        const QString longest = port + (language.isEmpty() ? QLatin1String(" Extra port") : QLatin1String(" Dodatkowy port"));
        QTRY_VERIFY(ui.content->getSerialDevices().contains(longest));
        QVERIFY(box->width() > narrow);
        // Every entry shows whole (the system may list ports of its own).
        for (int index = 0; index < ui.content->getSerialDevices().size(); ++index) {
            box->setProperty("currentIndex", index);
            auto *shown = box->property("contentItem").value<QQuickItem *>();
            const QString entry = shown->property("text").toString();
            QCOMPARE(entry, ui.content->getSerialDevices().at(index));
            // The shown text plus its paddings must fit in the content item's width, so no entry
            // is cut off.
            QVERIFY2(shown->property("contentWidth").toReal() + shown->property("leftPadding").toReal()
                             + shown->property("rightPadding").toReal()
                         <= shown->width(),
                     qPrintable(entry));
        }
        ui.stop();
        QCoreApplication::removeTranslator(&catalogue);
        qunsetenv("FUSORA_EXTRA_SERIAL_PORTS");
    }

    // The window without the mouse: Enter closes the welcome dialog once
    // the store is read, Ctrl+F searches, the arrows and Enter open a
    // machine, Alt+Left goes back, Delete asks to remove and Esc keeps the
    // machine, Ctrl+I imports (one file names its machine and its new
    // welds), F5 reads the store again; the title names the page.
    void keyboardDrivesTheWindow()
    {
        const QString scratch = qEnvironmentVariable("FUSORA_TEST_SCRATCH", QDir::tempPath());
        writeWelderFile(welderFolder(), QStringLiteral("AB_1_1.txt"), QStringLiteral("AB"), QStringLiteral("1"), 1);
        writeWelderFile(welderFolder(), QStringLiteral("CD_2_1.txt"), QStringLiteral("CD"), QStringLiteral("2"), 2);
        QVERIFY(ui.start());
        QObject *welcome = ui.find(QStringLiteral("welcomeDialog"));
        QTRY_VERIFY(Window::isOpen(welcome));
        QTRY_VERIFY(!ui.content->getIsInitialLoadingFiles());
        // Return accepts the welcome dialog once the first scan is done.
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_VERIFY(Window::isClosed(welcome));
        // At home the window title is the program name alone. On a page it is the page title, a
        // dash and the program name.
        QCOMPARE(ui.window->title(), QStringLiteral("Fusora"));

        QTest::keyClick(ui.window, Qt::Key_F, Qt::ControlModifier);
        QQuickItem *search = ui.item(QStringLiteral("welderSearchField"));
        QTRY_VERIFY(search->hasActiveFocus());
        // Of AB_1_1 and CD_2_1, only CD_2_1 contains a 'c'.
        QTest::keyClick(ui.window, 'c');
        QQuickItem *table = ui.item(QStringLiteral("welderTable"));
        QTRY_COMPARE(table->property("rows").toInt(), 1);
        search->setProperty("text", QString());
        QTRY_COMPARE(table->property("rows").toInt(), 2);
        // Down from the search field moves the focus to the table, on row 0. Each further Down
        // moves one row, up to the last.
        QTest::keyClick(ui.window, Qt::Key_Down);
        QTRY_VERIFY(table->hasActiveFocus());
        QCOMPARE(table->property("currentRow").toInt(), 0);
        QTest::keyClick(ui.window, Qt::Key_Down);
        QCOMPARE(table->property("currentRow").toInt(), 1);
        QTest::keyClick(ui.window, Qt::Key_Down); // the last row stays current
        QCOMPARE(table->property("currentRow").toInt(), 1);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_COMPARE(ui.depth(), 2);
        QCOMPARE(ui.title(), QStringLiteral("CD_2_1"));
        QCOMPARE(ui.window->title(), QStringLiteral("CD_2_1 — Fusora"));
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QTest::keyClick(ui.window, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());

        // Delete asks about the current machine; Esc keeps it.
        table->forceActiveFocus();
        QTest::keyClick(ui.window, Qt::Key_Home);
        QCOMPARE(table->property("currentRow").toInt(), 0);
        QTest::keyClick(ui.window, Qt::Key_Delete);
        QObject *ask = ui.find(QStringLiteral("removeDialog"));
        QTRY_VERIFY(Window::isOpen(ask));
        QCOMPARE(ask->property("fileName").toString(), QStringLiteral("AB_1_1"));
        // writeWelderFile always stores 3 welds, and the question carries that count.
        QCOMPARE(ask->property("weldCount").toInt(), 3);
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_VERIFY(Window::isClosed(ask));
        QVERIFY(QFile::exists(welderFolder() + QStringLiteral("/AB_1_1.txt")));
        QCOMPARE(ui.depth(), 1);

        // Every dialog of the menu: Esc closes it, Enter accepts it.
        for (const char *name : {"settingsDialog", "aboutQtDialog", "aboutFusoraDialog"}) {
            QObject *dialog = ui.find(QLatin1String(name));
            for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
                QMetaObject::invokeMethod(dialog, "open");
                QTRY_VERIFY(Window::isOpen(dialog));
                QTest::keyClick(ui.window, key);
                QTRY_VERIFY2(Window::isClosed(dialog), name);
            }
        }

        // Ctrl+I: the read page with its file dialog, which offers every
        // file the program reads in one filter.
        QTest::keyClick(ui.window, Qt::Key_I, Qt::ControlModifier);
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QObject *files = ui.find(QStringLiteral("fileDialog"));
        QTRY_VERIFY(files->property("visible").toBool());
        const QStringList filters = files->property("nameFilters").toStringList();
        // The first filter lists every extension the program reads. There are four filters in all.
        QCOMPARE(filters.value(0), QStringLiteral("Welder files (*.fsd *.FSD *.Fsd *.BZW *.bzw *.txt *.TXT)"));
        QCOMPARE(filters.size(), 4);
        QMetaObject::invokeMethod(files, "close");
        QTRY_VERIFY(!files->property("visible").toBool());
        ui.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(ui.window));
        // The file lies in its own scratch subfolder, so this test's imports do not pick up other
        // files.
        const QString file = writeWelderFile(scratch + QStringLiteral("/one"), QStringLiteral("ef.BZW"),
                                             QStringLiteral("EF"), QStringLiteral("5"), 5);
        QObject *result = ui.find(QStringLiteral("transferResultDialog"));
        // The same file is imported twice. The first time its 3 welds are new, the second time
        // none are.
        for (const char *expected : {"EF_5_1: 3 welds, 3 new\nThe machine now holds 3 welds",
                                     "EF_5_1: 3 welds, 0 new\nThe machine now holds 3 welds"}) {
            ui.evaluate(ui.currentPage(), QStringLiteral("importFiles([\"%1\"])")
                                                  .arg(QUrl::fromLocalFile(file).toString()));
            QTRY_VERIFY(Window::isOpen(result));
            QCOMPARE(ui.find(QStringLiteral("transferResultLabel"))->property("text").toString(),
                     QStringLiteral("Receiving data completed\n") + QLatin1String(expected));
            QTest::keyClick(ui.window, Qt::Key_Return);
            QTRY_COMPARE(ui.depth(), 1);
            QTRY_VERIFY(!ui.stack()->property("busy").toBool());
            if (QLatin1String(expected).contains(QLatin1String("3 new"))) {
                QTest::keyClick(ui.window, Qt::Key_I, Qt::ControlModifier);
                // Reassigned inside the wait because the earlier dialog went away with the page
                // that owned it.
                QTRY_VERIFY(files = ui.find(QStringLiteral("fileDialog")));
                QTRY_VERIFY(files->property("visible").toBool());
                QMetaObject::invokeMethod(files, "close");
                ui.window->requestActivate();
                QVERIFY(QTest::qWaitForWindowActive(ui.window));
                result = ui.find(QStringLiteral("transferResultDialog"));
            }
        }

        // F5: a machine written by another program is listed.
        writeWelderFile(welderFolder(), QStringLiteral("GH_7_1.txt"), QStringLiteral("GH"), QStringLiteral("7"), 7);
        // AB, CD and the imported EF are listed. The new file is not yet shown when checked at
        // once.
        QCOMPARE(table->property("rows").toInt(), 3);
        QTest::keyClick(ui.window, Qt::Key_F5);
        QTRY_COMPARE(table->property("rows").toInt(), 4);
    }

    // The home page's dialogs by keyboard, as a table: Tab to the control,
    // Enter (or Delete) opens the dialog (from the options menu: Enter on
    // it, Down to the entry, Enter), the first Tab lands on its first field,
    // Esc gives the focus back to the control; then Enter takes the
    // dialog's default action, and the focus comes back again.
    void homeDialogsByKeyboard_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("menuEntry"); // -1: the opener's own key
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("firstTab");
        QTest::addColumn<QString>("afterEnter");
        // menuEntry n takes n + 1 Downs in the test below, so settings (1) takes two and about (4)
        // takes five.
        QTest::newRow("settings") << "optionsButton" << 1 << "settingsDialog" << "languageBox" << "";
        QTest::newRow("about Fusora") << "optionsButton" << 4 << "aboutFusoraDialog" << "" << "";
        // The removal's first Tab lands on its OK button. Enter then leads to the result dialog,
        // which Enter must close too.
        QTest::newRow("removal, then its result") << "welderTable" << -1 << "removeDialog" << "OK"
                                                  << "removeResultDialog";
    }

    void homeDialogsByKeyboard()
    {
        QFETCH(QString, opener);
        QFETCH(int, menuEntry);
        QFETCH(QString, dialog);
        QFETCH(QString, firstTab);
        QFETCH(QString, afterEnter);
        writeWelderFile(welderFolder(), QStringLiteral("AB_1_1.txt"), QStringLiteral("AB"), QStringLiteral("1"), 1);
        writeWelderFile(welderFolder(), QStringLiteral("CD_2_1.txt"), QStringLiteral("CD"), QStringLiteral("2"), 2);
        ui.startPastWelcome();
        QTRY_COMPARE(ui.item(QStringLiteral("welderTable"))->property("rows").toInt(), 2);
        // tabTo moves the focus by Tab to the named control. That control must have the focus
        // again after each dialog.
        ui.tabTo(opener);
        QObject *popup = ui.find(dialog);
        // The first round leaves the dialog with Esc, the second accepts it with Return.
        for (const bool esc : {true, false}) {
            if (menuEntry >= 0) {
                QTest::keyClick(ui.window, Qt::Key_Return);
                QTRY_VERIFY(Window::isOpen(ui.find(QStringLiteral("optionsMenu"))));
                for (int i = 0; i <= menuEntry; ++i)
                    QTest::keyClick(ui.window, Qt::Key_Down);
                QTest::keyClick(ui.window, Qt::Key_Return);
            } else {
                // Delete on the table asks about its current row.
                QTest::keyClick(ui.window, Qt::Key_Delete);
            }
            QTRY_VERIFY2(Window::isOpen(popup), qPrintable(dialog));
            if (esc) {
                QTest::keyClick(ui.window, Qt::Key_Tab);
                if (!firstTab.isEmpty())
                    QCOMPARE(ui.focused(), firstTab);
                QTest::keyClick(ui.window, Qt::Key_Escape);
            } else {
                QTest::keyClick(ui.window, Qt::Key_Return);
                if (!afterEnter.isEmpty())
                    ui.enterCloses(afterEnter);
            }
            QTRY_VERIFY(Window::isClosed(popup));
            QTRY_COMPARE(ui.focused(), opener);
            // The keyboard's focus, drawn (and Enter presses a button).
            QQuickItem *now = ui.window->activeFocusItem();
            // Items without a visualFocus property pass. Those that have one must draw it.
            QTRY_VERIFY(!now->property("visualFocus").isValid() || now->property("visualFocus").toBool());
            QTRY_VERIFY(ui.item(QStringLiteral("focusRing"))->isVisible());
        }
    }

    // The language box moves with the arrow keys; the radio buttons of a
    // group too (the welder page's filter, tst_welderPage).
    void languageBoxByArrows()
    {
        ui.startPastWelcome();
        QObject *dialog = ui.find(QStringLiteral("settingsDialog"));
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(Window::isOpen(dialog));
        QTest::keyClick(ui.window, Qt::Key_Tab);
        QCOMPARE(ui.focused(), QStringLiteral("languageBox"));
        QObject *box = ui.find(QStringLiteral("languageBox"));
        QCOMPARE(box->property("currentIndex").toInt(), 0);
        // Two Downs from index 0 reach Polski at index 2, which differs from the language in
        // effect and so shows the hint. Up goes back to English.
        QTest::keyClick(ui.window, Qt::Key_Down);
        QTest::keyClick(ui.window, Qt::Key_Down);
        QCOMPARE(box->property("displayText").toString(), QStringLiteral("Polski"));
        QVERIFY(ui.item(QStringLiteral("restartLabel"))->opacity() > 0);
        QTest::keyClick(ui.window, Qt::Key_Up);
        QCOMPARE(box->property("displayText").toString(), QStringLiteral("English"));
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QTRY_VERIFY(Window::isClosed(dialog));
        // Esc cancels, so nothing is stored. The default "System" stands in when the key is
        // absent.
        QCOMPARE(QSettings().value(QStringLiteral("language"), QStringLiteral("System")).toString(),
                 QStringLiteral("System"));
    }

    // Keys of the whole window: Ctrl+Tab and Ctrl+Page Down go to a page's
    // next tab, Ctrl+Shift+Tab and Ctrl+Page Up back (around the ends);
    // Ctrl+R opens the read page, F1 the manual (scrolled by the keys),
    // Ctrl+Q closes the window. The focus ring follows the keyboard and
    // goes with a mouse click.
    void windowKeysAndFocusRing()
    {
        writeWelderFile(welderFolder(), QStringLiteral("AB_1_1.txt"), QStringLiteral("AB"), QStringLiteral("1"), 1);
        ui.startPastWelcome();
        QQuickItem *ring = ui.item(QStringLiteral("focusRing"));
        QQuickItem *table = ui.item(QStringLiteral("welderTable"));
        QTRY_COMPARE(table->property("rows").toInt(), 1);
        ui.tabTo(QStringLiteral("welderTable"));
        QTRY_VERIFY(ring->isVisible());
        // Around the list, a few pixels outside it.
        const QRectF around = table->mapRectToScene(QRectF(0, 0, table->width(), table->height()));
        // The ring's scene rectangle is the table's, widened by 3 px on every side.
        QTRY_COMPARE(ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())), around.adjusted(-3, -3, 3, 3));
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_COMPARE(ui.depth(), 2);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        // The page starts on its tabs.
        QTRY_COMPARE(ui.focused(), QStringLiteral("infoTabButton"));
        QObject *tabs = ui.find(QStringLiteral("tabBar"));
        const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
            {Qt::Key_Tab, Qt::ControlModifier}, {Qt::Key_PageDown, Qt::ControlModifier},
            {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_PageUp, Qt::ControlModifier}};
        // There are two tabs, so every key toggles between 0 and 1. Ctrl+Page Down goes from 1
        // around to 0, and Ctrl+Shift+Tab goes from 0 around to 1.
        const QList<int> expected = {1, 0, 1, 0};
        for (int i = 0; i < keys.size(); ++i) {
            QTest::keyClick(ui.window, keys.at(i).first, keys.at(i).second);
            QTRY_COMPARE(tabs->property("currentIndex").toInt(), expected.at(i));
            QCOMPARE(ui.focused(), expected.at(i) ? QStringLiteral("weldsTabButton") : QStringLiteral("infoTabButton"));
        }
        // A click: no ring.
        ui.click(ui.item(QStringLiteral("weldsTabButton")));
        QTRY_VERIFY(!ring->isVisible());

        // The read page is pushed on top of the welder page, to depth 3, and starts with the focus
        // on its file button.
        QTest::keyClick(ui.window, Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(ui.depth(), 3);
        QCOMPARE(ui.title(), QStringLiteral("Read data"));
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QCOMPARE(ui.focused(), QStringLiteral("fileReadButton"));

        QTest::keyClick(ui.window, Qt::Key_F1);
        QTRY_COMPARE(ui.depth(), 4);
        QCOMPARE(ui.title(), QStringLiteral("Manual"));
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        QTRY_COMPARE(ui.focused(), QStringLiteral("manualFlick"));
        QVERIFY(ui.find(QStringLiteral("manualText"))->property("text").toString().contains(QStringLiteral("Fusora")));
        QObject *manual = ui.find(QStringLiteral("manualFlick"));
        // The manual is more than five window heights tall, so End, Home and Page Down really
        // scroll it.
        QVERIFY(manual->property("contentHeight").toDouble() > 5 * ui.window->height());
        QTest::keyClick(ui.window, Qt::Key_End);
        QTRY_COMPARE(manual->property("contentY").toDouble() + manual->property("height").toDouble(),
                     manual->property("contentHeight").toDouble());
        QTest::keyClick(ui.window, Qt::Key_Home);
        QTRY_COMPARE(manual->property("contentY").toDouble(), 0.0);
        QTest::keyClick(ui.window, Qt::Key_PageDown);
        QVERIFY(manual->property("contentY").toDouble() > 0);

        // Closing must happen exactly once. Afterwards the window is hidden.
        QSignalSpy closing(ui.window, SIGNAL(closing(QQuickCloseEvent *)));
        QTest::keyClick(ui.window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(closing.count(), 1);
        QTRY_VERIFY(!ui.window->isVisible());
    }

    // The import's file dialog closed while the list of its name's
    // completions shows: the list goes with it, nothing stays over the
    // window.
    void fileDialogTakesItsCompletionsAlong()
    {
        const QString scratch = qEnvironmentVariable("FUSORA_TEST_SCRATCH", QDir::tempPath());
        QDir().mkpath(scratch + QStringLiteral("/runs/rungs"));
        ui.startPastWelcome();
        // The remembered "import" folder holds a "rungs" subfolder, so typing "run" gets a
        // completion to show.
        ui.content->rememberFileDialogFolder(QStringLiteral("import"), {QUrl::fromLocalFile(scratch + "/runs")});
        QTest::keyClick(ui.window, Qt::Key_I, Qt::ControlModifier);
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY(dialog = UiHarness::visibleFileDialog());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        dialog->activateWindow();
        name->setFocus();
        QCompleter *completer = name->completer();
        QVERIFY(completer);
        QTest::keyClicks(name, QStringLiteral("run"));
        QTRY_VERIFY(completer->popup()->isVisible());
        // Queued, so the dialog is rejected from the event loop while its completion popup is up.
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY(!completer->popup()->isVisible());
    }

    // Size, position and the maximised state are kept when the window is
    // closed, maximised or not, and come back at the next start; on a
    // screen smaller than the window may be (this platform's 800x600) the
    // window starts maximised.
    void windowRemembersItsPlacement()
    {
        // Set so that the window saves and restores its placement in this test. cleanup sets it
        // back.
        ui.keepPlacement = true;
        ui.startPastWelcome();
        QTRY_COMPARE(ui.window->visibility(), QWindow::Maximized);
        ui.window->showNormal();
        QTRY_COMPARE(ui.window->visibility(), QWindow::Windowed);
        // A normal-state placement is set, which must be stored exactly as given.
        const QRect placed(40, 30, 900, 760);
        ui.window->setGeometry(placed);
        QTRY_COMPARE(ui.window->geometry(), placed);
        // The window is closed before it is stopped, so the placement is saved on close.
        ui.window->close();
        ui.stop();
        QCOMPARE(QSettings().value(QStringLiteral("window/geometry")).toRect(), placed);
        QCOMPARE(QSettings().value(QStringLiteral("window/maximized")).toBool(), false);

        // Closed maximised: it opens maximised, with the size it had before
        // kept for when it is restored.
        ui.startPastWelcome();
        QTRY_COMPARE(ui.window->visibility(), QWindow::Maximized);
        ui.window->close();
        ui.stop();
        QCOMPARE(QSettings().value(QStringLiteral("window/maximized")).toBool(), true);
        // Closed maximised, the stored normal geometry is still the one set before.
        QCOMPARE(QSettings().value(QStringLiteral("window/geometry")).toRect(), placed);
    }

    // Leaving the read page while a machine sends asks first: Cancel
    // stays and the transfer goes on, Ok ends it and stores nothing. The
    // port that answered is offered first, and chosen, next time.
    void leavingMidTransferAsksFirst()
    {
        WelderTextGenerator::Options o;
        o.welds = 11;
        o.samples = 2;
        o.machineType = QStringLiteral("ZZ 315");
        o.machineNr = QStringLiteral("1234");
        o.configNr = QStringLiteral("7");
        const QByteArray bytes = WelderSimulator::transferBytes(WelderTextGenerator::generate(o), false);
        WelderSimulator::PseudoTerminal machine;
        QVERIFY(machine.open());
        // Two extra ports, with /dev/null listed before the machine's terminal.
        qputenv("FUSORA_EXTRA_SERIAL_PORTS", QByteArray("/dev/null:") + machine.path().toLocal8Bit());
        ui.startPastWelcome();
        push(QStringLiteral("readButton"));
        const QString entry = machine.path() + QStringLiteral(" Extra port");
        ui.click(ui.item(QStringLiteral("serialSearchButton")));
        QTRY_VERIFY(ui.content->getSerialDevices().contains(entry));
        // Before any port has answered, the machine's entry follows /dev/null.
        QVERIFY(ui.content->getSerialDevices().indexOf(entry)
                > ui.content->getSerialDevices().indexOf(QStringLiteral("/dev/null Extra port")));
        searchAndConnect(machine.path());
        // Half of the transfer is sent, so the transfer is running but not finished when the test
        // tries to leave.
        send(machine, bytes.left(bytes.size() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(ui.content->getIsTransferUnderway(), 20000);

        QObject *leave = ui.find(QStringLiteral("leaveDialog"));
        // The first round leaves by Esc and answers Cancel: the page stays and the port stays
        // open. The second round uses the back button and leaves the question open for the Return
        // below.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            if (key == Qt::Key_Escape)
                QTest::keyClick(ui.window, Qt::Key_Escape);
            else
                ui.click(ui.item(QStringLiteral("backButton")));
            QTRY_VERIFY(Window::isOpen(leave));
            QCOMPARE(ui.find(QStringLiteral("leaveLabel"))->property("text").toString(),
                     QStringLiteral("The transfer is not finished; leaving ends it and stores nothing"));
            if (key == Qt::Key_Escape) {
                answer(leave, QStringLiteral("Cancel"));
                QCOMPARE(ui.depth(), 2);
                QVERIFY(ui.content->getIsSerialOpened());
            }
        }
        // Return accepts the open question: the page pops, the port closes and the half-read
        // machine is not stored.
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(Window::isClosed(leave));
        QTRY_VERIFY(!ui.content->getIsSerialOpened());
        QVERIFY(!ui.content->getIsTransferUnderway());
        QVERIFY(welderNames().isEmpty());
        QVERIFY(!QFile::exists(welderFolder() + QStringLiteral("/ZZ 315_1234_7.txt")));

        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        push(QStringLiteral("readButton"));
        ui.click(ui.item(QStringLiteral("serialSearchButton")));
        QTRY_VERIFY(ui.content->getSerialDevices().contains(entry));
        // Next time the port that answered comes first and is already selected.
        QCOMPARE(ui.content->getSerialDevices().first(), entry);
        QCOMPARE(ui.find(QStringLiteral("serialBox"))->property("currentIndex").toInt(), 0);
        qunsetenv("FUSORA_EXTRA_SERIAL_PORTS");
    }

    // Every control of the home, read and add pages has a name and role a
    // screen reader gives, and every small text can be read (WCAG AA).
    void controlsAreNamedAndReadable()
    {
        {
            MainContent store;
            QVERIFY(store.createEmptyMachine("BZW", "A", "12", "3") == 1);
        }
        ui.startPastWelcome();
        QTRY_VERIFY(welderRow("A_12_3"));
        // The page background that every small text is measured against.
        const QColor page("#f2f2f2");
        QVERIFY2(UiHarness::unnamedControls(ui.window->contentItem()).isEmpty(),
                 qPrintable(UiHarness::unnamedControls(ui.window->contentItem()).join('\n')));
        QVERIFY2(UiHarness::lowContrastTexts(ui.window->contentItem(), page).isEmpty(),
                 qPrintable(UiHarness::lowContrastTexts(ui.window->contentItem(), page).join('\n')));
        for (const QString &button : {QStringLiteral("readButton"), QStringLiteral("Add machine")}) {
            push(button);
            // The error, empty-list and status texts are turned on, so they are checked for name
            // and contrast too.
            ui.content->setIsConnectionError(true);
            ui.content->setIsDeviceListEmpty(true);
            ui.content->setReadDataLogMessage(QStringLiteral("Serial port opened"));
            QVERIFY2(UiHarness::unnamedControls(ui.currentPage()).isEmpty(),
                     qPrintable(UiHarness::unnamedControls(ui.currentPage()).join('\n')));
            QVERIFY2(UiHarness::lowContrastTexts(ui.currentPage(), page).isEmpty(),
                     qPrintable(UiHarness::lowContrastTexts(ui.currentPage(), page).join('\n')));
            ui.evaluate(ui.window, QStringLiteral("stackView.pop()"));
            QTRY_COMPARE(ui.depth(), 1);
            QTRY_VERIFY(!ui.stack()->property("busy").toBool());
        }
        // The tool bar's title and buttons on its amber.
        QVERIFY(UiHarness::contrast(ui.item(QStringLiteral("titleLabel"))->property("color").value<QColor>(),
                                    QColor("#ffb300")) >= 4.5);
    }

    void listRowPlacesItsStatusText()
    {
        ui.startPastWelcome();
        // A row outside any view, as the weld list will use it.
        QQmlComponent component(ui.engine.get());
        component.setData("import QtQuick 2.14\nimport \"qrc:/pages\"\n"
                          "Item { width: 800; height: 70\n"
                          "  ListItemDelegate { objectName: 'row'; text: 'Weld nr 1' } }",
                          QUrl(QStringLiteral("qrc:/rowTest.qml")));
        // The unique_ptr owns the created root and deletes it at the end of the test.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QQuickItem *row = root->findChild<QQuickItem *>(QStringLiteral("row"));
        QQuickItem *status = row->findChild<QQuickItem *>(QStringLiteral("statusText"));
        QQuickItem *arrow = row->findChild<QQuickItem *>(QStringLiteral("arrow"));
        QCOMPARE(row->width(), 800.0);
        QCOMPARE(status->property("text").toString(), QString());
        QCOMPARE(status->property("color").value<QColor>(), QColor(Qt::transparent));
        QTRY_COMPARE(arrow->property("status").toInt(), 1); // loaded
        // The arrow ends 20 px short of the row's right edge, at 780.
        QCOMPARE(arrow->x() + arrow->width(), 800.0 - 20);

        // The right margin shrinks by 3 pixels per character.
        row->setProperty("errorText", QStringLiteral("Correct"));
        const qreal gap7 = arrow->x() - (status->x() + status->width());
        // The gap is a tenth of the width minus 3 per character. "Correct" has 7, giving 80 − 21 =
        // 59. "Error (12)" has 10, giving 50.
        QCOMPARE(gap7, 800.0 / 10 - 3 * 7);
        row->setProperty("errorText", QStringLiteral("Error (12)"));
        QCOMPARE(arrow->x() - (status->x() + status->width()), 800.0 / 10 - 3 * 10);
    }
};

// QTEST_MAIN creates the application object the window needs and runs every private slot in order.
QTEST_MAIN(TestUi)
#include "tst_ui.moc"
