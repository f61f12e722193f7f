// fusora-screenshots --set empty|full --out FOLDER
//
// Starts the window as the program does (identity, catalogues of the stored
// "language" setting, MainContent, "qrc:/main.qml"), then walks through the
// pages and dialogs and saves one PNG of the screen per view:
//   --set empty   the welcome dialog and the empty home page;
//   --set full    everything else (the store should hold some machines);
//   --set welder  the welder page and its dialogs in a window of --size WxH.
//   --set weld    the weld pages and the cloud dialogs, small and large
//                 (machines of each type; tiles from FUSORA_MAP_TILE_SERVER).
//   --set sites   construction sites shared by several machines, in a
//                 window of --size WxH: the list, a site's welds, filter,
//                 map (tiles from FUSORA_MAP_TILE_SERVER) and figures.
//   --set mapfail a weld page whose tiles cannot be fetched, --size WxH.
//   --set keyboard  a walk by keyboard alone (real key presses) in a window
//                 of --size WxH: the focus ring, the weld table sorted and
//                 with chosen rows, a site's table, the export dialog, the
//                 manual, and the screen after the import's file dialog.
//   --set transfer  a machine read on a pseudo-terminal, in a window of
//                 --size WxH: the link ready, the transfer under way and
//                 its result (the store should hold ZZ 315_1234_7).

#include "app/mainContent.h"
#include "app/startup.h"
#include "cloud/cloudExchange.h"
#include "store/welderStore.h"
#ifdef FUSORA_SHOTS_OF_TRANSFER
#include "welderSimulator.h"
#include "welderTextGenerator.h"
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTextStream>
#include <QTranslator>
#include <QUrl>

#include <functional>

namespace {

// Set once in main from --out (default "."); shot() joins it with each picture's name, so "--out
// shots" and the name "01-welcome" give "shots/01-welcome.png".
QString outFolder;
// The root window of main.qml, set in main once the engine has loaded it. Every helper below
// searches from it, so none of them may run before main assigns it.
QQuickWindow *window = nullptr;
// Counted up by run, shot and expect, none of which stops the walk. A missed view still lets the
// later pictures be taken, but main then returns 2 instead of 0.
int failures = 0;

// A new stream on stdout for each call; Qt::endl flushes it, so each line appears at once, in the
// order of the steps.
void say(const QString &text) { QTextStream(stdout) << text << Qt::endl; }

// Waits by processing events rather than sleeping, so animations, timers, bindings and network
// replies keep running. Each processEvents call spends at most 20 ms on events before the clock is
// checked again, so the wait overshoots ms by at most about that much.
void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Polls the condition between batches of events. It returns true as soon as the condition holds,
// or false once more than ms milliseconds have passed. The condition is checked before any events
// run, so one that is already true returns at once. Callers pass the result to expect, or ignore
// it.
bool waitFor(const std::function<bool()> &condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Looks first through every object under the window by objectName. If none is found there, it
// looks under the current item of the object named pageStack. It gives null when neither has the
// name, or when there is no pageStack.
QObject *find(const QString &name)
{
    if (QObject *found = window->findChild<QObject *>(name))
        return found;
    QObject *stack = window->findChild<QObject *>(QStringLiteral("pageStack"));
    QObject *page = stack ? stack->property("currentItem").value<QObject *>() : nullptr;
    return page ? page->findChild<QObject *>(name) : nullptr;
}

// Reads pageStack's currentItem without checking that pageStack exists. The result is null when
// the property holds no object.
QObject *currentPage()
{
    QObject *stack = window->findChild<QObject *>(QStringLiteral("pageStack"));
    return stack->property("currentItem").value<QObject *>();
}

// Runs JavaScript with the ids of the file of `scope` in view.
QVariant run(QObject *scope, const QString &script)
{
    // qmlContext(scope) is the context of the QML file that created scope, so the ids declared in
    // that file resolve in the script. Names that are not ids are looked up on scope itself.
    QQmlExpression expression(qmlContext(scope), scope, script);
    const QVariant result = expression.evaluate();
    // A failing script is reported and counted, and its result is still returned. Most callers
    // ignore the result.
    if (expression.hasError()) {
        say(QStringLiteral("script failed: ") + expression.error().toString());
        ++failures;
    }
    return result;
}

// Gives false while the popup cannot be found. A waitFor on it therefore keeps polling until the
// popup exists and is open.
bool isOpen(const QString &popup)
{
    QObject *object = find(popup);
    return object && object->property("opened").toBool();
}

// The same 700 ms that shot() waits by default before grabbing.
void settle() { pump(700); }

// The whole screen (Xvfb: the window stands at its top left corner), cut to
// the window unless the view has a window of its own (the file dialog).
void shot(const QString &name, bool wholeScreen = false, int settleMs = 700)
{
    // Lets transitions and bindings finish before the grab. sitesSet passes 100 ms so that it
    // catches the report's progress while it is still showing.
    pump(settleMs);
    QScreen *screen = window->screen();
    // With wholeScreen, the full screen is grabbed, so separate windows such as the file dialog
    // show too. Otherwise it grabs the window's rectangle at its x and y, which startAtSize and
    // weldSet place at 0,0.
    QPixmap picture = wholeScreen ? screen->grabWindow(0)
                                  : screen->grabWindow(0, window->x(), window->y(), window->width(), window->height());
    const QString path = outFolder + QLatin1Char('/') + name + QStringLiteral(".png");
    // A null grab or a failed save is counted as a failure, and that picture's path is not
    // printed.
    if (picture.isNull() || !picture.save(path)) {
        say(QStringLiteral("could not save ") + path);
        ++failures;
        return;
    }
    say(path);
}

// Records a missed step without stopping. Later steps still run and may act on a view that never
// appeared.
void expect(bool ok, const QString &what)
{
    if (!ok) {
        say(QStringLiteral("not reached: ") + what);
        ++failures;
    }
}

// Calls the popup's QML close(), then waits until visible turns false rather than only opened, so
// the closing animation has ended before the next shot. find runs again on each poll, so the popup
// must still exist while the wait runs.
void closePopup(const QString &name)
{
    QMetaObject::invokeMethod(find(name), "close");
    expect(waitFor([&] { return !find(name)->property("visible").toBool(); }), name + " closed");
}

// The script runs in main.qml's context, so name must be an id declared there. The wait then looks
// the popup up by objectName, so this works only where the id and the objectName are the same.
void openPopup(const QString &name)
{
    run(window, name + QStringLiteral(".open()"));
    expect(waitFor([&] { return isOpen(name); }), name + " open");
}

// The stack is looked up once. StackView's busy stays true while a push or pop is animating, so
// waiting for it to turn false keeps pictures free of half-slid pages.
void waitForStack()
{
    QObject *stack = window->findChild<QObject *>(QStringLiteral("pageStack"));
    expect(waitFor([&] { return !stack->property("busy").toBool(); }), "page transition done");
}

// Takes two pictures for the "empty" set: the welcome dialog, and the home page after that dialog
// is closed.
void emptySet(MainContent &)
{
    // The welcome dialog, once the first scan is done.
    expect(waitFor([] { return isOpen(QStringLiteral("welcomeDialog")); }, 30000), "welcome open");
    // 1600 ms on top of shot's own 700, so the fade-in has finished before the grab.
    pump(1600); // the logo fades in
    shot(QStringLiteral("01-welcome"));
    closePopup(QStringLiteral("welcomeDialog"));
    shot(QStringLiteral("02-home-empty"));
}

// Walks through the views in a fixed order: home, the options menu, settings, the about dialogs,
// removal and Undo, the read page, the add page, and a machine page whose file is then deleted.
// Each step starts from the state the previous one leaves behind.
void fullSet(MainContent &content)
{
    expect(waitFor([] { return isOpen(QStringLiteral("welcomeDialog")); }, 30000), "welcome open");
    closePopup(QStringLiteral("welcomeDialog"));
    shot(QStringLiteral("03-home-machines"));

    openPopup(QStringLiteral("optionsMenu"));
    shot(QStringLiteral("04-options-menu"));
    closePopup(QStringLiteral("optionsMenu"));

    openPopup(QStringLiteral("settingsDialog"));
    shot(QStringLiteral("05-settings"));
    run(window, QStringLiteral("languageBox.currentIndex = (languageBox.currentIndex + 1) % 3"));
    shot(QStringLiteral("06-settings-restart-required"));
    run(window, QStringLiteral("languageBox.currentIndex = languageBox.languageIndex"));
    closePopup(QStringLiteral("settingsDialog"));

    // Gives the names 07-aboutQtDialog, 07-aboutTorvalenDialog and 07-aboutFusoraDialog; each
    // dialog is an id in main.qml.
    for (const char *about : {"aboutQtDialog", "aboutTorvalenDialog", "aboutFusoraDialog"}) {
        openPopup(QLatin1String(about));
        shot(QStringLiteral("07-") + QLatin1String(about));
        closePopup(QLatin1String(about));
    }

    // The keyboard's current row, then Delete: the question counts the
    // machine's welds; the result offers Undo.
    run(window, QStringLiteral("welderTable.forceActiveFocus(); welderTable.moveTo(1)"));
    shot(QStringLiteral("03b-home-keyboard"));
    // This part needs the store to hold a machine named BT_20000_100.
    run(window, QStringLiteral("askRemoval('BT_20000_100')"));
    expect(waitFor([] { return isOpen(QStringLiteral("removeDialog")); }), "remove dialog open");
    shot(QStringLiteral("08-remove-ask"));
    // accept() runs in the context of the file that declares removeDialog, so the dialog's own
    // accept is the one called.
    run(find(QStringLiteral("removeDialog")), QStringLiteral("accept()"));
    expect(waitFor([] { return isOpen(QStringLiteral("removeResultDialog")); }), "remove result open");
    shot(QStringLiteral("09-remove-result"));
    // Emits the button's clicked signal directly, with no real press. This runs whatever handlers
    // the QML connects to it.
    QMetaObject::invokeMethod(find(QStringLiteral("undoRemovalButton")), "clicked");
    // An empty getRemovedWelderName is taken as the sign that the removal has been undone.
    expect(waitFor([&content] { return content.getRemovedWelderName().isEmpty(); }), "removal undone");
    shot(QStringLiteral("09b-remove-undone"));
    closePopup(QStringLiteral("removeResultDialog"));
    // Removed, and stored again by another program before Undo: Undo says
    // so and offers to merge the removed copy.
    run(window, QStringLiteral("askRemoval('BT_20000_100')"));
    expect(waitFor([] { return isOpen(QStringLiteral("removeDialog")); }), "remove dialog open");
    run(find(QStringLiteral("removeDialog")), QStringLiteral("accept()"));
    expect(waitFor([] { return isOpen(QStringLiteral("removeResultDialog")); }), "remove result open");
    // The Removed folder is a sibling of the store folder: QFileInfo::absolutePath gives the
    // parent of welderFolder, so "/data/Welders" gives "/data/Removed/".
    const QString removed = QFileInfo(WelderStore::welderFolder()).absolutePath() + QStringLiteral("/Removed/");
    // Putting the removed file back into the store by hand stands for another program storing the
    // machine again before Undo. Undo is then expected to set offerMerge instead of simply
    // restoring.
    QFile::copy(removed + QStringLiteral("BT_20000_100.txt"), WelderStore::welderFolder() + QStringLiteral("/BT_20000_100.txt"));
    QMetaObject::invokeMethod(find(QStringLiteral("undoRemovalButton")), "clicked");
    expect(waitFor([] { return find(QStringLiteral("removeResultDialog"))->property("offerMerge").toBool(); }),
           "merge offered");
    shot(QStringLiteral("09c-remove-stored-again"));
    QMetaObject::invokeMethod(find(QStringLiteral("mergeRemovedButton")), "clicked");
    expect(waitFor([&content] { return content.getRemovedWelderName().isEmpty(); }), "removed copy merged");
    shot(QStringLiteral("09d-remove-merged"));
    closePopup(QStringLiteral("removeResultDialog"));

    // The read data page: as it opens, with every serial label, while
    // importing, the file dialog and the result dialog.
    run(window, QStringLiteral("stackView.push('qrc:/pages/ReadMachinePage.qml')"));
    // The read page is pushed by script, and the wait covers its slide-in.
    waitForStack();
    shot(QStringLiteral("10-read"));
    // These setters put the read page into states no real device supplies here, all at once, so
    // one picture shows every serial label. The next block resets them and sets busy.
    content.setSerialDevices({QStringLiteral("ttyUSB0 (FT232R USB UART)"), QStringLiteral("ttyS0")});
    content.setIsDeviceListEmpty(true);
    content.setIsConnectionError(true);
    content.setIsSerialOpened(true);
    content.setReadDataLogMessage(QCoreApplication::translate("MainContent", "Serial port opened"));
    shot(QStringLiteral("11-read-serial-states"));
    content.setIsDeviceListEmpty(false);
    content.setIsConnectionError(false);
    content.setIsSerialOpened(false);
    content.setReadDataLogMessage(QCoreApplication::translate("MainContent", "Receiving data..."));
    content.setIsBusy(true);
    shot(QStringLiteral("12-read-receiving"));
    content.setIsBusy(false);
    content.setReadDataLogMessage(QCoreApplication::translate("MainContent", "Data transfer completed"));
    // The file dialog is opened by invoking its open(). It is given 1500 ms to appear, then
    // grabbed over the whole screen because it may be a window of its own.
    QMetaObject::invokeMethod(find(QStringLiteral("fileDialog")), "open");
    pump(1500);
    shot(QStringLiteral("13-read-file-dialog"), true);
    QMetaObject::invokeMethod(find(QStringLiteral("fileDialog")), "close");
    pump(300);
    // Hands activation back to the main window after the dialog, so later popups open in an active
    // window.
    window->requestActivate();
    // Setting the transfer as completed is what brings up transferResultDialog; nothing is
    // actually received.
    content.setIsDataTransferCompleted(true);
    expect(waitFor([] { return isOpen(QStringLiteral("transferResultDialog")); }), "result open");
    shot(QStringLiteral("14-read-result"));
    // Ok returns to the home page.
    run(find(QStringLiteral("transferResultDialog")), QStringLiteral("accept()"));
    // accept() returns to the home page, and waiting for the stack keeps the next push from
    // starting during that pop.
    waitForStack();

    // The add machine page, empty and with its result dialog.
    run(window, QStringLiteral("stackView.push('qrc:/pages/AddMachinePage.qml')"));
    waitForStack();
    shot(QStringLiteral("15-add-machine"));
    // Calls add() with the page's fields as they stand after opening, which leads to
    // addResultDialog.
    run(currentPage(), QStringLiteral("addPage.add()"));
    expect(waitFor([] { return isOpen(QStringLiteral("addResultDialog")); }), "add result open");
    shot(QStringLiteral("16-add-machine-result"));
    closePopup(QStringLiteral("addResultDialog"));
    // Pops the add page so the machine page is pushed from home.
    run(window, QStringLiteral("stackView.pop()"));
    waitForStack();

    // The machine page of the first listed machine.
    run(window, QStringLiteral("stackView.push('qrc:/pages/WelderPage.qml', {welderData: mainContent.welderList[0]})"));
    // The page gets the first entry of welderList, so the picture depends on how the store's
    // machines are ordered.
    waitForStack();
    shot(QStringLiteral("17-welder-page"));

    // Its machine removed by another program: the window goes home and says so.
    const QString name = currentPage()->objectName();
    // The page's objectName is taken as the machine's file name in the store folder. Deleting that
    // file is the only step taken; the program has to notice it on its own and show
    // removedElsewhereDialog.
    QFile::remove(WelderStore::welderFolder() + u'/' + name + QStringLiteral(".txt"));
    expect(waitFor([] { return isOpen(QStringLiteral("removedElsewhereDialog")); }), "removed elsewhere");
    // The window goes home as it shows the dialog, so the stack's transition is awaited before the
    // picture.
    waitForStack();
    shot(QStringLiteral("18-machine-removed-elsewhere"));
    closePopup(QStringLiteral("removedElsewhereDialog"));
}

// The welder page at one window size: a machine with many welds on both
// tabs, its filter and date dialogs, a filtered list, the report selection
// and progress, the save progress and result; then a machine without welds.
// Past the welcome dialog, in a window of that size.
void startAtSize(const QSize &size)
{
    // Before resizing, this waits up to 30 s for the welcome dialog, and up to 30 s more for the
    // store to finish its first read.
    expect(waitFor([] { return isOpen(QStringLiteral("welcomeDialog")); }, 30000), "welcome open");
    // Reads MainContent back through the QML context property, the same object main registers, as
    // a plain QObject so its properties can be polled.
    QObject *content = qvariant_cast<QObject *>(qmlContext(window)->contextProperty(QStringLiteral("mainContent")));
    expect(waitFor([&] { return !content->property("isInitialLoadingFiles").toBool(); }, 30000), "store read");
    closePopup(QStringLiteral("welcomeDialog"));
    // Clearing main.qml's minimum size lets sizes below it be set, such as 480x800.
    window->setProperty("minimumWidth", 0);
    window->setProperty("minimumHeight", 0);
    // At the screen's corner, where the pictures are taken.
    window->setPosition(0, 0);
    window->resize(size);
    // The resize is carried out by the window system later, so the window's size is polled until
    // it matches.
    expect(waitFor([&] { return window->size() == size; }), "window resized");
}

void welderSet(MainContent &content, const QSize &size)
{
    startAtSize(size);
    // Creates the empty ZEVe machine that is opened later as EM_1_1. waitForWrites makes sure it
    // is stored before any page asks for it.
    content.createEmptyMachine(QStringLiteral("ZEVe"), QStringLiteral("EM"), QStringLiteral("1"), QStringLiteral("1"));
    content.waitForWrites();

    // Pushes the welder page with the data welderPageData returns for the given name, then waits
    // for the push to finish.
    auto open = [](const QString &name) {
        run(window, QStringLiteral("stackView.push('qrc:/pages/WelderPage.qml', "
                                   "{welderData: mainContent.welderPageData('%1')})").arg(name));
        waitForStack();
    };
    QObject *page = nullptr;
    // The dialogs are ids of WelderPage.qml, so their open() runs in the page's context. page is
    // captured by reference, so assigning it again at 573 points the lambda at the second
    // machine's page.
    auto openOnPage = [&](const QString &name) {
        run(page, name + QStringLiteral(".open()"));
        expect(waitFor([&] { return isOpen(name); }), name + " open");
    };
    // The store must hold a machine named "ZZ 315_1234_7" for this part.
    open(QStringLiteral("ZZ 315_1234_7"));
    page = currentPage();
    shot(QStringLiteral("20-welder-info"));
    run(page, QStringLiteral("swipeView.currentIndex = 1"));
    shot(QStringLiteral("21-welder-welds"));
    openOnPage(QStringLiteral("filterDialog"));
    shot(QStringLiteral("22-filter"));
    // These properties are set directly on the controls, found by objectName, instead of through a
    // script.
    find(QStringLiteral("operatorBox"))->setProperty("currentIndex", 1);
    find(QStringLiteral("resultError"))->setProperty("checked", true);
    run(page, QStringLiteral("dateDialog.openFor(false)"));
    expect(waitFor([] { return isOpen(QStringLiteral("dateDialog")); }), "date dialog open");
    pump(1500); // the tumblers turn to the bound
    shot(QStringLiteral("23-date"));
    closePopup(QStringLiteral("dateDialog"));
    run(page, QStringLiteral("filterDialog.accept()"));
    shot(QStringLiteral("24-welds-filtered"));
    run(page, QStringLiteral("weldTable.forceActiveFocus(); weldTable.moveTo(2)"));
    shot(QStringLiteral("24b-welds-keyboard"));
    // A weld number that the generated machine is expected not to have, to show what going to a
    // missing weld looks like.
    run(page, QStringLiteral("goToWeld('99999')"));
    shot(QStringLiteral("24c-go-to-missing"));
    openOnPage(QStringLiteral("reportDialog"));
    shot(QStringLiteral("25-report-selection"));
    closePopup(QStringLiteral("reportDialog"));
    // Opens the progress dialog by calling its own function, with no report running, just to
    // picture it.
    run(page, QStringLiteral("reportProgressDialog.reportLoading()"));
    shot(QStringLiteral("26-report-progress"));
    // The report itself (no viewer started), and its finished dialog.
    qputenv("FUSORA_NO_VIEWER", "1");
    // Builds the table report of the welds the filtered list shows. The waits that follow need the
    // progress dialog to close and the finished dialog to open, in that order.
    run(page, QStringLiteral("mainContent.createWelderTableReport(welderData, weldList.shownWelds(), '0', false)"));
    expect(waitFor([&] { return !find(QStringLiteral("reportProgressDialog"))->property("visible").toBool(); }),
           "report progress closed");
    expect(waitFor([] { return isOpen(QStringLiteral("reportFinishedDialog")); }), "report finished open");
    shot(QStringLiteral("26-report-finished"));
    // The dialog a copy is saved with: the name it offers.
    QMetaObject::invokeMethod(find(QStringLiteral("saveReportCopyButton")), "clicked");
    pump(1500);
    shot(QStringLiteral("26-report-copy"), true);
    QMetaObject::invokeMethod(find(QStringLiteral("reportCopyDialog")), "close");
    closePopup(QStringLiteral("reportFinishedDialog"));
    openOnPage(QStringLiteral("saveProgressDialog"));
    shot(QStringLiteral("27-save-progress"));
    closePopup(QStringLiteral("saveProgressDialog"));
    // Saves into the system temp folder. The second call at 565 relies on the file this one writes
    // already being there, so that the replace question appears.
    run(page, QStringLiteral("startSave('%1')").arg(QUrl::fromLocalFile(QDir::tempPath()).toString()));
    expect(waitFor([] { return isOpen(QStringLiteral("saveResultDialog")); }), "save result open");
    shot(QStringLiteral("28-save-result"));
    closePopup(QStringLiteral("saveResultDialog"));
    // The same file again: asked before it is replaced.
    run(page, QStringLiteral("startSave('%1')").arg(QUrl::fromLocalFile(QDir::tempPath()).toString()));
    expect(waitFor([] { return isOpen(QStringLiteral("replaceDialog")); }), "replace question open");
    shot(QStringLiteral("28b-replace-question"));
    closePopup(QStringLiteral("replaceDialog"));
    run(window, QStringLiteral("stackView.pop()"));
    waitForStack();

    // The empty machine created at 506, opened to show both tabs and the filter with no welds.
    open(QStringLiteral("EM_1_1"));
    page = currentPage();
    shot(QStringLiteral("29-welder-info-empty"));
    run(page, QStringLiteral("swipeView.currentIndex = 1"));
    shot(QStringLiteral("30-welder-welds-empty"));
    openOnPage(QStringLiteral("filterDialog"));
    shot(QStringLiteral("31-filter-empty"));
    closePopup(QStringLiteral("filterDialog"));
}

// The weld pages and the cloud dialogs, in a small and a large window.
void openByName(const QString &name)
{
    // Unlike openPopup, this invokes open() on the object found by objectName, so it works for
    // popups declared in the current page. A popup that is missing counts as a failure and is
    // skipped.
    QObject *popup = find(name);
    expect(popup != nullptr, name);
    if (!popup)
        return;
    QMetaObject::invokeMethod(popup, "open");
    expect(waitFor([&] { return popup->property("opened").toBool(); }), name + " open");
}

// Unlike closePopup, a missing popup and a wait that times out both pass without a failure being
// counted.
void closeByName(const QString &name)
{
    if (QObject *popup = find(name)) {
        QMetaObject::invokeMethod(popup, "close");
        waitFor([&] { return !popup->property("visible").toBool(); });
    }
}

// StackView's pop(null) pops every page above the first one.
void popToHome()
{
    run(window, QStringLiteral("stackView.pop(null)"));
    waitForStack();
}

// Pairs types and pages by index: BZW with ButtWeldPage, ZEVe with ElectrWeldPage, ZEVp with
// PreInsWeldPage. Each weld page shows the first weld of the first listed machine of that type.
void weldPageShots(MainContent &content, const QString &size)
{
    const QStringList types = {QStringLiteral("BZW"), QStringLiteral("ZEVe"), QStringLiteral("ZEVp")};
    const QStringList pages = {QStringLiteral("ButtWeldPage"), QStringLiteral("ElectrWeldPage"),
                               QStringLiteral("PreInsWeldPage")};
    for (int i = 0; i < types.size(); ++i) {
        // A JavaScript expression for the first listed machine of the type. When there is none it
        // is undefined, and the push script fails and is counted.
        const QString welder =
            QStringLiteral("mainContent.welderList.filter(function (w) { return w.welderType === '%1' })[0]")
                .arg(types[i]);
        // %1 is the machine expression, %2 the page and %3 the weld. The name is joined as the
        // page expects: "ZZ 315", "1234" and "7" give "ZZ 315_1234_7".
        const QString push = QStringLiteral("var w = %1; stackView.push('qrc:/pages/%2.qml', { weldData: %3, "
                                            "welderName: w.machineType + '_' + w.machineNr + '_' + w.configNr, "
                                            "welderType: w.welderType, timeMultip: w.timeMultip })");
        // For size "small" and ButtWeldPage this gives "20-small-ButtWeldPage-".
        const QString prefix = QStringLiteral("20-%1-%2-").arg(size, pages[i]);
        run(window, push.arg(welder, pages[i], QStringLiteral("w.Welds[0]")));
        waitForStack();
        content.checkInternetConnection();
        shot(prefix + QStringLiteral("info"));
        // Switches to the second tab, the one named "location" in the pictures.
        find(QStringLiteral("weldTabBar"))->setProperty("currentIndex", 1);
        pump(5000); // the tiles arrive from the local tile server
        shot(prefix + QStringLiteral("location"));
        // Only the first page, the butt weld, also gets the offline map and the report dialog
        // pictures. The connection check afterwards sets the online state again.
        if (i == 0) {
            content.setIsWebConnected(false);
            shot(prefix + QStringLiteral("location-offline"));
            content.checkInternetConnection();
            openByName(QStringLiteral("reportDialog"));
            shot(prefix + QStringLiteral("report-progress"));
            closeByName(QStringLiteral("reportDialog"));
        }
        popToHome();
    }
    // A weld without a position.
    run(window, QStringLiteral("var w = mainContent.welderList.filter(function (w) { return w.welderType === 'ZEVe' })[0];"
                               "var d = Object.assign({}, w.Welds[0]); d.GPSLat = '0'; d.GPSLong = 'M';"
                               "stackView.push('qrc:/pages/ElectrWeldPage.qml', { weldData: d, welderName: 'x', "
                               "welderType: w.welderType, timeMultip: w.timeMultip })"));
    // The weld is a copy made with Object.assign, so the machine's own first weld keeps its
    // position. welderName 'x' is used only by this page.
    waitForStack();
    find(QStringLiteral("weldTabBar"))->setProperty("currentIndex", 1);
    // Saved as "20-small-no-gps" or "20-large-no-gps".
    shot(QStringLiteral("20-%1-no-gps").arg(size));
    popToHome();
}

void cloudShots(MainContent &content, const QString &size)
{
    // Uses the first listed machine, as fullSet does.
    run(window, QStringLiteral("stackView.push('qrc:/pages/WelderPage.qml', {welderData: mainContent.welderList[0]})"));
    waitForStack();
    content.checkInternetConnection();
    const QString prefix = QStringLiteral("21-%1-cloud-").arg(size);
    shot(prefix + QStringLiteral("buttons"));
    content.setIsWebConnected(false);
    // After being marked offline, the tip that explains why sending is not possible is opened
    // directly.
    QMetaObject::invokeMethod(find(QStringLiteral("sendOfflineTip")), "open");
    shot(prefix + QStringLiteral("offline"));
    content.checkInternetConnection();
    // Each cloud dialog is opened, pictured and closed by objectName, one at a time.
    for (const char *name : {"loginDialog", "cloudProgressDialog", "rememberDialog", "passwordStoreDialog"}) {
        openByName(QLatin1String(name));
        shot(prefix + QLatin1String(name));
        closeByName(QLatin1String(name));
    }
    // An upload refused because the node could not hold every weld apart.
    CloudExchange::KeyClash clash;
    // The shared numbers include "018" next to "17" and "2", so the text keyClashText builds shows
    // a zero-padded key too.
    clash.shared = QStringList{"2", "17", "018"};
    clash.unnumbered = {1};
    // Each pair is a file-name part and the log text to show. "An i" yields a file name with a
    // space in it, such as "21-small-cloud-result-An i.png".
    const QList<QPair<QString, QString>> results = {
        {QStringLiteral("Data"), QCoreApplication::translate("MainContent", "Data transfer completed")},
        {QStringLiteral("An i"), QCoreApplication::translate("MainContent", "An incorrect user password has been entered. Try again")},
        {QStringLiteral("clash"), CloudExchange::keyClashText(clash)}};
    for (const auto &[name, text] : results) {
        // The message is set before the dialog opens, so it is shown from its first frame.
        content.setReadCloudLogMessage(text);
        openByName(QStringLiteral("cloudResultDialog"));
        shot(prefix + QStringLiteral("result-") + name);
        closeByName(QStringLiteral("cloudResultDialog"));
    }
    popToHome();
}

void weldSet(MainContent &content)
{
    expect(waitFor([] { return isOpen(QStringLiteral("welcomeDialog")); }, 30000), "welcome open");
    closePopup(QStringLiteral("welcomeDialog"));
    // The same window is used for both sizes, with the weld pages and then the cloud dialogs at
    // each one.
    const QList<QPair<QString, QSize>> sizes = {{QStringLiteral("small"), QSize(480, 800)},
                                                {QStringLiteral("large"), QSize(1920, 1080)}};
    window->setProperty("minimumWidth", 0);
    window->setProperty("minimumHeight", 0);
    for (const auto &size : sizes) {
        // Placed at the screen's corner again before each resize, because shot grabs from the
        // window's x and y.
        window->setPosition(0, 0);
        window->resize(size.second);
        settle();
        weldPageShots(content, size.first);
        cloudShots(content, size.first);
    }
}

// A weld page whose map tiles cannot be had (FUSORA_MAP_TILE_SERVER names
// a server that is not there), in a window of that size.
void mapFailSet(MainContent &content, const QSize &size, const QString &prefix)
{
    startAtSize(size);
    run(window, QStringLiteral("var w = mainContent.welderList.filter(function (w) { return w.welderType === 'BZW' })[0];"
                               "stackView.push('qrc:/pages/ButtWeldPage.qml', { weldData: w.Welds[0], "
                               "welderName: w.machineType + '_' + w.machineNr + '_' + w.configNr, "
                               "welderType: w.welderType, timeMultip: w.timeMultip })"));
    waitForStack();
    // Marked online so the page tries to fetch tiles. Then it waits up to 20 s for
    // getIsMapAvailable to turn false, the sign the fetch failed.
    content.setIsWebConnected(true);
    find(QStringLiteral("weldTabBar"))->setProperty("currentIndex", 1);
    expect(waitFor([&] { return !content.getIsMapAvailable(); }, 20000), "tiles failed");
    shot(prefix + QStringLiteral("location"));
}

#ifdef FUSORA_SHOTS_OF_TRANSFER
// A machine sends 50 welds of which the store holds the first 40.
void transferSet(MainContent &content, const QSize &size, const QString &prefix)
{
    startAtSize(size);

    // The machine's side of a pseudo-terminal. A failed open is counted, but the walk goes on.
    WelderSimulator::PseudoTerminal machine;
    expect(machine.open(), "pseudo-terminal");
    // Set before the search at 725 so the search can include the terminal's path among the ports.
    qputenv("FUSORA_EXTRA_SERIAL_PORTS", machine.path().toLocal8Bit());
    run(window, QStringLiteral("stackView.push('qrc:/pages/ReadMachinePage.qml')"));
    waitForStack();
    content.onSerialSearchButtonClicked();
    // Picks the last port listed, which must be the added terminal for the link to reach it.
    const int entry = content.getSerialDevices().size() - 1;
    find(QStringLiteral("serialBox"))->setProperty("currentIndex", entry);
    content.onSerialConnectButtonClicked(content.getSerialDevices().value(entry));
    shot(prefix + QStringLiteral("ready"));

    WelderTextGenerator::Options o;
    o.welds = 50;
    o.seed = 1;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    const QByteArray bytes = WelderSimulator::transferBytes(WelderTextGenerator::generate(o), false);
    // Writes bytes[from, to) in as many pieces as writeSome accepts. Events run between pieces so
    // the program reads the data as it comes. A negative result ends the sending silently, and the
    // wait that follows then fails.
    const auto send = [&](qint64 from, qint64 to) {
        while (from < to) {
            const qint64 written = machine.writeSome(bytes.constData() + from, to - from);
            if (written < 0)
                return;
            from += written;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    };
    // For 10001 bytes, half is 5000, and the second send covers 5000 to 10001.
    const qint64 half = bytes.size() / 2;
    send(0, half);
    // Matches only the part of the translated progress text before its first '%', such as "Bytes
    // received: ". It also requires exactly the first half to have arrived, so the picture shows a
    // transfer stopped midway.
    expect(waitFor([&] { return content.getTransferProgress().startsWith(QCoreApplication::translate(
                                    "MainContent", "Bytes received: %1, welds: %2").section(QLatin1Char('%'), 0, 0))
                                && content.getReceivedText().size() == half; }),
           "transfer under way");
    shot(prefix + QStringLiteral("receiving"));
    // Leaving now asks first.
    run(window, QStringLiteral("goBack()"));
    // goBack() during a transfer must ask before leaving. Closing the question keeps the page, so
    // the rest can be sent.
    expect(waitFor([] { return isOpen(QStringLiteral("leaveDialog")); }), "leave question open");
    shot(prefix + QStringLiteral("leave-question"));
    closePopup(QStringLiteral("leaveDialog"));
    send(half, bytes.size());
    // The transfer result dialog should open once the rest of the bytes arrive.
    expect(waitFor([] { return isOpen(QStringLiteral("transferResultDialog")); }), "transfer result open");
    shot(prefix + QStringLiteral("result"));
    run(find(QStringLiteral("transferResultDialog")), QStringLiteral("accept()"));
    waitForStack();
    shot(prefix + QStringLiteral("home"));
}

// A crew's store of 20 machines: the list, the search narrowing it, and an
// import of several files with one that fails.
void listSet(MainContent &content, const QSize &size, const QString &prefix)
{
    startAtSize(size);
    const QStringList types = {"BZW", "ZEVe", "ZEVp", "ZEVx"};
    // For index i: the type cycles through the four, there are 5 + 37·i welds, and the machine
    // type is "EF 160" when i is a multiple of 3. For i = 1 that is a ZEVe "ZZ 315" with 42 welds,
    // number 1207, configuration 2.
    for (int i = 0; i < 20; ++i) {
        WelderTextGenerator::Options o;
        o.welderType = types.at(i % 4);
        o.welds = 5 + 37 * i;
        o.seed = quint32(200 + i);
        o.machineType = i % 3 ? QStringLiteral("ZZ 315") : QStringLiteral("EF 160");
        o.machineNr = QString::number(1200 + 7 * i);
        o.configNr = QString::number(1 + i % 3);
        content.saveWelderText(WelderTextGenerator::generate(o));
    }
    shot(prefix + QStringLiteral("list"));
    // The search text is typed into the field by script after focusing it. It is cleared again at
    // 786 before the import.
    run(window, QStringLiteral("welderSearchField.forceActiveFocus(); welderSearchField.text = '315_12'"));
    shot(prefix + QStringLiteral("search"));
    run(window, QStringLiteral("welderSearchField.text = ''"));

    // Three files chosen at once, one of them no welder file.
    const QString folder = QDir::tempPath() + QStringLiteral("/fusora-import-shots");
    QDir().mkpath(folder);
    // Each URL is wrapped in double quotes so that the joined list forms a JavaScript array
    // literal at 811.
    QStringList urls;
    for (int i = 0; i < 2; ++i) {
        WelderTextGenerator::Options o;
        o.welds = 12;
        o.seed = quint32(300 + i);
        o.machineType = QStringLiteral("ZZ 250");
        o.machineNr = QString::number(40 + i);
        o.configNr = QStringLiteral("1");
        // Writes ZZ250_40.BZW and ZZ250_41.BZW, 12 welds each. A file that cannot be opened is
        // left empty, but its URL is still listed.
        QFile file(folder + QStringLiteral("/ZZ250_%1.BZW").arg(40 + i));
        if (file.open(QIODevice::WriteOnly))
            file.write(WelderTextGenerator::generate(o).toUtf8());
        urls << QLatin1Char('"') + QUrl::fromLocalFile(file.fileName()).toString() + QLatin1Char('"');
    }
    QFile broken(folder + QStringLiteral("/notes.BZW"));
    if (broken.open(QIODevice::WriteOnly))
        broken.write("Shopping list\nmilk\n");
    broken.close();
    // Inserted at index 1, so the import order is the first good file, the broken one, then the
    // second good file.
    urls.insert(1, QLatin1Char('"') + QUrl::fromLocalFile(broken.fileName()).toString() + QLatin1Char('"'));
    run(window, QStringLiteral("stackView.push('qrc:/pages/ReadMachinePage.qml')"));
    waitForStack();
    run(currentPage(), QStringLiteral("importFiles([%1])").arg(urls.join(QLatin1Char(','))));
    expect(waitFor([] { return isOpen(QStringLiteral("transferResultDialog")); }), "import result open");
    shot(prefix + QStringLiteral("import-summary"));
    run(find(QStringLiteral("transferResultDialog")), QStringLiteral("accept()"));
    waitForStack();
    // The temporary files are deleted only after the import's result has been accepted.
    QDir(folder).removeRecursively();
}

// A project's construction sites shared by six machines: the site list and
// its search, a site's welds, its filter, a filtered list, its map (tiles
// from FUSORA_MAP_TILE_SERVER), its figures and the report progress.
void sitesSet(MainContent &content, const QSize &size, const QString &prefix)
{
    startAtSize(size);
    // Six machines, all with project 7 split over 3 sites, with 180 to 380 welds each (180 + 40·i)
    // and 20 samples. Their types decide the machine type: BZW gives "ZZ 315", the rest give "ZE
    // 160".
    const QStringList types = {"BZW", "ZEVe", "BZW", "ZEVp", "ZEVe", "BZW"};
    for (int i = 0; i < types.size(); ++i) {
        WelderTextGenerator::Options o;
        o.welderType = types.at(i);
        o.welds = 180 + 40 * i;
        o.samples = 20;
        o.seed = quint32(400 + i);
        o.project = 7;
        o.projectSites = 3;
        o.machineType = types.at(i) == QLatin1String("BZW") ? QStringLiteral("ZZ 315") : QStringLiteral("ZE 160");
        o.machineNr = QString::number(2100 + i);
        o.configNr = QStringLiteral("1");
        content.saveWelderText(WelderTextGenerator::generate(o));
    }
    content.checkInternetConnection();
    run(window, QStringLiteral("stackView.push('qrc:/pages/SitesPage.qml')"));
    waitForStack();
    shot(prefix + QStringLiteral("list"));
    run(currentPage(), QStringLiteral("siteSearchField.text = 'kan'"));
    shot(prefix + QStringLiteral("search"));
    run(currentPage(), QStringLiteral("siteSearchField.text = ''"));
    // Opens the first site in the list after the search has been cleared.
    run(currentPage(), QStringLiteral("openSite(0)"));
    waitForStack();
    QObject *page = currentPage();
    shot(prefix + QStringLiteral("welds"));
    run(page, QStringLiteral("openFilter()"));
    expect(waitFor([] { return isOpen(QStringLiteral("siteFilterDialog")); }), "site filter open");
    shot(prefix + QStringLiteral("filter"));
    // Runs in the date dialog's own context, so its function is called unqualified.
    run(find(QStringLiteral("dateDialog")), QStringLiteral("openFor(false)"));
    expect(waitFor([] { return isOpen(QStringLiteral("dateDialog")); }), "site date dialog open");
    shot(prefix + QStringLiteral("date"));
    closeByName(QStringLiteral("dateDialog"));
    // Runs in the context of the file that declares machineBox, so that file's ids, machineBox and
    // resultError here, resolve by name.
    run(find(QStringLiteral("machineBox")), QStringLiteral("machineBox.currentIndex = 1; resultError.checked = true"));
    run(find(QStringLiteral("siteFilterDialog")), QStringLiteral("accept()"));
    shot(prefix + QStringLiteral("filtered"));
    // The filter's choices are reset and accepted, so the map and figures that follow show every
    // weld of the site.
    run(find(QStringLiteral("machineBox")), QStringLiteral("filterDialog.resetChoices(); filterDialog.accept()"));
    run(page, QStringLiteral("tabBar.currentIndex = 1"));
    pump(5000); // the tiles arrive from the local tile server
    shot(prefix + QStringLiteral("map"));
    run(page, QStringLiteral("tabBar.currentIndex = 2"));
    // Waits until the figures tab has built its Flickable; a non-null pointer counts as true.
    expect(waitFor([] { return find(QStringLiteral("figuresFlick")); }), "site figures shown");
    pump(1000); // the tab slides into place
    shot(prefix + QStringLiteral("figures"));
    if (QObject *flick = find(QStringLiteral("figuresFlick"))) {
        // Scrolls to the bottom: contentY = contentHeight − height, such as 1500 − 600 = 900. qMax
        // gives 0 when everything fits.
        flick->setProperty("contentY", qMax(0.0, flick->property("contentHeight").toDouble()
                                                     - flick->property("height").toDouble()));
        shot(prefix + QStringLiteral("figures-end"));
    }
    // The site report under way, its pages counted as they are done, and
    // cancelled.
    run(page, QStringLiteral("tabBar.currentIndex = 0; report()"));
    // Waits up to 60 s for the first page to be done. The shot then settles for only 100 ms, so
    // the progress is caught before the report gets further.
    expect(waitFor([&] { return content.getReportPagesDone() >= 1; }, 60000), "site report under way");
    shot(prefix + QStringLiteral("report-progress"), false, 100);
    // Rejecting the dialog cancels the report, and the wait makes sure the PDF work has stopped
    // before the dialog is closed and the stack popped.
    run(find(QStringLiteral("reportDialog")), QStringLiteral("reject()"));
    expect(waitFor([&] { return !content.getIsPdfLoading(); }, 60000), "site report cancelled");
    closeByName(QStringLiteral("reportDialog"));
    popToHome();
}
#endif

#ifdef FUSORA_SHOTS_OF_TRANSFER
// Key presses as the user types them, with the time a person takes.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1)
{
    // Each press goes to the window as a real key event, with 60 ms of events after it, so focus
    // changes and animations take effect before the next key.
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(window, key, modifiers);
        pump(60);
    }
}

// Empty when no item has active focus, and also when the focused item has no objectName.
QString focusedName()
{
    QQuickItem *item = window->activeFocusItem();
    return item ? item->objectName() : QString();
}

void tabTo(const QString &name)
{
    // Presses Tab at most 40 times, stopping as soon as the named item has focus. A name it never
    // reaches is counted as a failure, and the walk goes on from wherever focus ended.
    for (int i = 0; i < 40 && focusedName() != name; ++i)
        press(Qt::Key_Tab);
    expect(focusedName() == name, QStringLiteral("Tab to ") + name);
}

// The keyboard alone: from the home page to a machine's weld table, sorted
// and with rows chosen, the filter, the export, a site's table, the manual;
// and the screen after the import's file dialog was used and closed.
void keyboardSet(MainContent &content, const QSize &size, const QString &prefix)
{
    // Three machines in project 9 over two sites: BZW, ZEVe, BZW with 400, 500 and 600 welds,
    // numbered 3100 to 3102.
    startAtSize(size);
    for (int i = 0; i < 3; ++i) {
        WelderTextGenerator::Options o;
        o.welderType = i == 1 ? QStringLiteral("ZEVe") : QStringLiteral("BZW");
        o.welds = 400 + 100 * i;
        o.samples = 10;
        o.seed = quint32(700 + i);
        o.project = 9;
        o.projectSites = 2;
        o.machineType = i == 1 ? QStringLiteral("ZE 160") : QStringLiteral("ZZ 315");
        o.machineNr = QString::number(3100 + i);
        o.configNr = QStringLiteral("1");
        content.saveWelderText(WelderTextGenerator::generate(o));
    }
    // Key events reach QML only through an active window, so this waits, for at most the default 5
    // s, until the window is active.
    window->requestActivate();
    waitFor([] { return window->isActive(); });
    tabTo(QStringLiteral("readButton"));
    shot(prefix + QStringLiteral("01-ring-read"));
    tabTo(QStringLiteral("welderTable"));
    press(Qt::Key_Down);
    shot(prefix + QStringLiteral("02-ring-list"));
    press(Qt::Key_Return);
    waitForStack();
    shot(prefix + QStringLiteral("03-welder-tabs"));
    // The presses from here to the shot are the page's own shortcuts and key handling, so what the
    // picture shows depends on the bindings WelderPage.qml defines.
    press(Qt::Key_Tab, Qt::ControlModifier);
    press(Qt::Key_T, Qt::ControlModifier);
    pump(500);
    press(Qt::Key_3, Qt::ControlModifier);             // by time of day
    press(Qt::Key_Down, Qt::NoModifier, 3);
    press(Qt::Key_Down, Qt::ShiftModifier, 4);
    press(Qt::Key_Down, Qt::ControlModifier, 2);
    press(Qt::Key_Space);
    shot(prefix + QStringLiteral("04-weld-table"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::NoModifier, 2);
    shot(prefix + QStringLiteral("05-table-headings"));
    press(Qt::Key_F, Qt::ControlModifier);
    expect(waitFor([] { return isOpen(QStringLiteral("filterDialog")); }), "filter open");
    tabTo(QStringLiteral("resultAll"));
    press(Qt::Key_Right);
    shot(prefix + QStringLiteral("06-filter-radio"));
    // Presses Tab up to 20 times until the focused item's parent is named nrToBox, so the dialog
    // has to scroll to show it.
    for (int i = 0; i < 20 && window->activeFocusItem()->parentItem()->objectName() != QLatin1String("nrToBox"); ++i)
        press(Qt::Key_Tab);
    shot(prefix + QStringLiteral("07-filter-scrolled"));
    // Each Escape is followed by 400 ms so the popup has closed before the next shortcut.
    press(Qt::Key_Escape);
    pump(400);
    press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    expect(waitFor([] { return isOpen(QStringLiteral("exportDialog")); }), "export open");
    press(Qt::Key_Tab);
    shot(prefix + QStringLiteral("08-export"));
    press(Qt::Key_Escape);
    pump(400);
    press(Qt::Key_P, Qt::ControlModifier);
    expect(waitFor([] { return isOpen(QStringLiteral("reportDialog")); }), "report selection open");
    shot(prefix + QStringLiteral("09-report-selection"));
    press(Qt::Key_Escape);
    pump(400);
    press(Qt::Key_Escape); // the chosen rows let go
    press(Qt::Key_Escape); // back home
    waitForStack();
    shot(prefix + QStringLiteral("10-back-home"));

    // A site's table, across machines.
    tabTo(QStringLiteral("sitesButton"));
    // The first Return acts on sitesButton. The second, after the stack settles, acts on whatever
    // has focus on the page that opened.
    press(Qt::Key_Return);
    pump(500);
    waitForStack();
    press(Qt::Key_Return);
    waitForStack();
    pump(500);
    press(Qt::Key_Home);
    press(Qt::Key_Down, Qt::ShiftModifier, 2);
    shot(prefix + QStringLiteral("11-site-table"));
    press(Qt::Key_Tab, Qt::ControlModifier, 2);
    pump(800);
    // The figures scroll when they do not fit.
    expect(waitFor([] { return find(QStringLiteral("figuresFlick")); }), "site figures shown");
    pump(800);
    QObject *figures = find(QStringLiteral("figuresFlick"));
    // Only when the figures accept Tab focus is focus moved to them and End pressed. Otherwise the
    // shot shows them as they are.
    if (figures && figures->property("activeFocusOnTab").toBool()) {
        tabTo(QStringLiteral("figuresFlick"));
        press(Qt::Key_End);
    }
    shot(prefix + QStringLiteral("12-site-figures-end"));
    popToHome();

    // The manual.
    press(Qt::Key_F1);
    // F1 is expected to push the manual's page. The wait covers its slide-in before paging down.
    waitForStack();
    press(Qt::Key_PageDown, Qt::NoModifier, 2);
    shot(prefix + QStringLiteral("13-manual"));
    popToHome();

    // Ctrl+I: the file dialog, a name typed so that its completer shows,
    // then Esc; the window behind must show nothing of it afterwards.
    press(Qt::Key_I, Qt::ControlModifier);
    // Keeps the last visible QFileDialog among the top-level widgets, so the import's dialog is
    // found whether or not it has a parent.
    QFileDialog *files = nullptr;
    waitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
                files = dialog;
        }
        return files != nullptr;
    });
    expect(files, "import file dialog open");
    if (files) {
        pump(800);
        // Looks up the dialog's file-name field by the objectName "fileNameEdit" and focuses it so
        // the typed keys go there.
        QLineEdit *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        files->activateWindow();
        name->setFocus();
        pump(300);
        // The QByteArray holds two characters, 'r' and 'u', and each is sent to the field as a key
        // click.
        for (const char key : QByteArray("ru"))
            QTest::keyClick(name, key);
        pump(1500);
        shot(prefix + QStringLiteral("14-file-dialog-completer"), true);
        // Closed while its completer shows.
        QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
        waitFor([&] { return !files->isVisible(); });
        window->requestActivate();
        pump(800);
        shot(prefix + QStringLiteral("15-after-file-dialog"), true);
    }
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    // This attribute must be set before the application object is constructed for it to take
    // effect.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // A QApplication rather than a QGuiApplication, because the file dialogs found at 1009 are
    // widgets.
    QApplication application(argc, argv);
    // The names are set before the QSettings at 1060 is created, so it reads the same stored
    // settings as the program.
    QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
    QIcon::setThemeName(QStringLiteral("fusora"));

    QCommandLineParser parser;
    parser.addHelpOption();
    // The defaults are set "full", size "850x700" and folder ".". Only some sets use --size.
    parser.addOption({QStringLiteral("set"), QStringLiteral("Which views: empty or full."), QStringLiteral("set"),
                      QStringLiteral("full")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Window size of the welder set."), QStringLiteral("WxH"),
                      QStringLiteral("850x700")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the pictures."), QStringLiteral("folder"),
                      QStringLiteral(".")});
    parser.process(application);
    outFolder = parser.value(QStringLiteral("out"));
    QDir().mkpath(outFolder);

    QSettings settings;
    QTranslator program, qtBase, quickControls, quickControls2, qt;
    // The catalogues are chosen from the stored "language" setting and the system locale, so the
    // pictures come out in the program's language.
    Startup::installCatalogues(Startup::chooseCatalogues(settings.value(QStringLiteral("language")).toString(),
                                                         QLocale::system().name()),
                               {&program, &qtBase, &quickControls, &quickControls2, &qt});

    // Inside the block, content and engine are destroyed before main returns, and engine, declared
    // last, is destroyed first, while the object it exposes to QML still exists.
    int result = 0;
    {
        MainContent content;
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("mainContent"), &content);
        engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
        // Returns 1 when main.qml could not be loaded.
        if (engine.rootObjects().isEmpty())
            return 1;
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        // Nothing is grabbed or found before the window is shown; the wait gives up after the
        // default 5 s.
        waitFor([] { return window->isExposed(); });
        // "850x700" splits into "850" and "700". A value without 'x' leaves value(1) empty, which
        // gives a height of 0.
        const QStringList size = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
        // Any other value, including "full", falls through to fullSet. A build without
        // FUSORA_SHOTS_OF_TRANSFER also sends transfer, sites, keyboard and list there.
        if (parser.value(QStringLiteral("set")) == QLatin1String("empty"))
            emptySet(content);
        else if (parser.value(QStringLiteral("set")) == QLatin1String("welder"))
            welderSet(content, QSize(size.value(0).toInt(), size.value(1).toInt()));
        else if (parser.value(QStringLiteral("set")) == QLatin1String("weld"))
            weldSet(content);
        else if (parser.value(QStringLiteral("set")) == QLatin1String("mapfail"))
            mapFailSet(content, QSize(size.value(0).toInt(), size.value(1).toInt()),
                       QStringLiteral("22-mapfail-%1-").arg(parser.value(QStringLiteral("size"))));
#ifdef FUSORA_SHOTS_OF_TRANSFER
        else if (parser.value(QStringLiteral("set")) == QLatin1String("transfer"))
            transferSet(content, QSize(size.value(0).toInt(), size.value(1).toInt()),
                        QStringLiteral("40-transfer-%1-").arg(parser.value(QStringLiteral("size"))));
        else if (parser.value(QStringLiteral("set")) == QLatin1String("sites"))
            sitesSet(content, QSize(size.value(0).toInt(), size.value(1).toInt()),
                     QStringLiteral("60-sites-%1-").arg(parser.value(QStringLiteral("size"))));
        else if (parser.value(QStringLiteral("set")) == QLatin1String("keyboard"))
            keyboardSet(content, QSize(size.value(0).toInt(), size.value(1).toInt()),
                        QStringLiteral("70-keyboard-%1-").arg(parser.value(QStringLiteral("size"))));
        else if (parser.value(QStringLiteral("set")) == QLatin1String("list"))
            listSet(content, QSize(size.value(0).toInt(), size.value(1).toInt()),
                    QStringLiteral("50-list-%1-").arg(parser.value(QStringLiteral("size"))));
#endif
        else
            fullSet(content);
        // Exit code 2 tells a caller that some step failed or some picture was missing, even
        // though the run went to its end.
        result = failures == 0 ? 0 : 2;
    }
    return result;
}
