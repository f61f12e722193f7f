// The cloud exchange of the welder page, end to end through the page's
// items: the real MainContent, the local cloud server and a real
// credential store (gnome-keyring on a private D-Bus session).

#include "uiHarness.h"
#include "keyringSession.h"
#include "localCloud.h"
#include "lockHolder.h"
#include "store/welderStore.h"

#include "welderTextGenerator.h"

#include <QDirIterator>
#include <QSettings>
#include <QStandardPaths>

using UiHarness::Window;

namespace {

const QString Welder = QStringLiteral("ZZ 315_1234_7");
const QString Password = QStringLiteral("pw-Zażółć 7");
const QString Completed = QStringLiteral("Data transfer completed");
const QString WrongPassword = QStringLiteral("An incorrect user password has been entered. Try again");

QString machineText()
{
    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("ZEVe");
    o.welds = 4;
    o.samples = 3;
    o.machineType = QStringLiteral("ZZ 315");
    o.machineNr = QStringLiteral("1234");
    o.configNr = QStringLiteral("7");
    return WelderTextGenerator::generate(o);
}

} // namespace

class TestCloudUi : public QObject
{
    Q_OBJECT

    Window ui;
    KeyringSession keyring;
    LocalCloud cloud;

    // Stores the machine (once), opens the window and the machine's page.
    void openWelderPage()
    {
        if (ui.content == nullptr) {
            {
                MainContent store;
                if (store.findStoredWelderText(Welder).isEmpty())
                    QVERIFY(store.saveWelderText(machineText()));
            }
            ui.startPastWelcome();
            if (QTest::currentTestFailed())
                return;
        }
        ui.openFirstWelder();
        QCOMPARE(ui.currentPage()->objectName(), Welder);
        QTRY_VERIFY(ui.content->getIsWebConnected());
    }

    QObject *dialog(const char *name) const { return ui.find(QLatin1String(name)); }

    void answer(QObject *popup, const QString &button = QStringLiteral("Ok"))
    {
        QTRY_VERIFY(Window::isOpen(popup));
        ui.click(ui.dialogButton(popup, button));
    }

    // Waits for the outcome of an exchange and returns its text; the
    // progress dialog has gone by then.
    QString outcome()
    {
        QObject *result = dialog("cloudResultDialog");
        [&] { QTRY_VERIFY_WITH_TIMEOUT(Window::isOpen(result), 60000); }();
        if (Window::isOpen(dialog("cloudProgressDialog")))
            return QStringLiteral("<progress still open>");
        QQuickItem *label = ui.item(QStringLiteral("cloudResultLabel"));
        return label ? label->property("text").toString() : QStringLiteral("<no result>");
    }

    void typePassword(const QString &password)
    {
        QObject *login = dialog("loginDialog");
        QTRY_VERIFY(Window::isOpen(login));
        QQuickItem *field = ui.item(QStringLiteral("passwordField"));
        QVERIFY(ui.isShown(field));
        field->forceActiveFocus();
        for (const QChar c : password)
            QTest::sendKeyEvent(QTest::Click, ui.window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(field->property("text").toString(), password);
        answer(login);
    }

    void waitForHome()
    {
        QTRY_COMPARE(ui.depth(), 1);
        QTRY_VERIFY(!ui.stack()->property("busy").toBool());
    }

    static QString settingsValue(const QString &key)
    {
        QSettings settings;
        settings.sync();
        return settings.value(key).toString();
    }

    // Files under the test's home and configuration folders that hold the
    // text.
    static QStringList filesHolding(const QString &text)
    {
        QStringList found;
        for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            QDirIterator it(qEnvironmentVariable(variable), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                    found << file.fileName();
            }
        }
        return found;
    }

    QString remembered() const { return keyring.secretFor({QStringLiteral("Fusora"), Welder + "_PW"}); }

private slots:
    void initTestCase()
    {
        UiHarness::startProgram();
        QVERIFY2(keyring.start(), "a private D-Bus session with gnome-keyring");
        QVERIFY2(cloud.start(qEnvironmentVariable("FUSORA_TEST_SCRATCH") + QStringLiteral("/cloud.json")),
                 "the local cloud server");
        cloud.addAccount(Welder, Password);
        qputenv("FUSORA_CLOUD_URL", cloud.baseUrl().toUtf8());
        qputenv("FUSORA_SIGNIN_ENDPOINT", cloud.baseUrl().toUtf8());
        qputenv("FUSORA_CLOUD_KEY", LocalCloud::defaultKey().toUtf8());
        qputenv("FUSORA_ACCOUNT_DOMAIN", LocalCloud::domain().toUtf8());
    }

    void init() { UiHarness::problems().clear(); }

    void cleanup()
    {
        UiHarness::verifyNoProblems();
    }

    void cleanupTestCase() { ui.stop(); }

    // Offline: both buttons disabled, a click over one shows the tip and
    // starts nothing.
    void offlineButtons()
    {
        openWelderPage();
        ui.content->setIsWebConnected(false);
        for (const char *name : {"send", "get"}) {
            QQuickItem *button = ui.item(QLatin1String(name) + QStringLiteral("Button"));
            QVERIFY(!button->isEnabled());
            QObject *tip = ui.find(QLatin1String(name) + QStringLiteral("OfflineTip"));
            ui.click(ui.item(QLatin1String(name) + QStringLiteral("OfflineArea")));
            QTRY_VERIFY(Window::isOpen(tip));
            QCOMPARE(tip->property("contentItem").value<QObject *>()->property("text").toString(),
                     QStringLiteral("No Internet connection"));
        }
        QVERIFY(!Window::isOpen(dialog("loginDialog")));
        QVERIFY(!ui.content->getIsCloudTransferring());
        ui.content->checkInternetConnection();
        QTRY_VERIFY(ui.item(QStringLiteral("sendButton"))->isEnabled());
        QVERIFY(ui.item(QStringLiteral("getButton"))->isEnabled());
        ui.evaluate(ui.window, QStringLiteral("pageStack.pop()"));
        waitForHome();
    }

    // The first exchange asks for the password; remembering it keeps it in
    // the credential store only, and the next exchange signs in without
    // asking and ends the page.
    void rememberedPassword()
    {
        openWelderPage();
        ui.click(ui.item(QStringLiteral("sendButton")));
        typePassword(Password);
        // The outcome says what moved.
        QCOMPARE(outcome(), Completed + QStringLiteral("\nSent 4 welds; the cloud had 0"));
        QVERIFY(cloud.node(Welder).contains(QStringLiteral("Header")));
        answer(dialog("cloudResultDialog"));
        answer(dialog("rememberDialog"));
        waitForHome();
        QTRY_COMPARE(remembered(), Password);
        QCOMPARE(settingsValue(Welder + "_RP"), QStringLiteral("1"));
        QVERIFY2(filesHolding(Password).isEmpty(), qPrintable(filesHolding(Password).join(' ')));

        openWelderPage();
        const int mark = cloud.mark();
        ui.click(ui.item(QStringLiteral("getButton")));
        QCOMPARE(outcome(), Completed + QStringLiteral("\nGot 4 welds, 0 new\nThe machine now holds 4 welds"));
        QVERIFY(!Window::isOpen(dialog("loginDialog")));
        QVERIFY(cloud.logSince(mark).contains(QStringLiteral("POST /v1/accounts:signInWithPassword 200")));
        answer(dialog("cloudResultDialog"));
        waitForHome();
    }

    // A remembered password that the cloud now rejects: the outcome says
    // so, the page stays, and the password is forgotten, so the next
    // exchange asks; declining to remember still ends the page.
    void rejectedRememberedPassword()
    {
        QCOMPARE(settingsValue(Welder + "_RP"), QStringLiteral("1"));
        const QString newPassword = QStringLiteral("changed-on-the-cloud");
        cloud.addAccount(Welder, newPassword);

        openWelderPage();
        ui.click(ui.item(QStringLiteral("sendButton")));
        QCOMPARE(outcome(), WrongPassword);
        // Titled by what failed.
        QCOMPARE(dialog("cloudResultDialog")->property("title").toString(), QStringLiteral("Not sent"));
        answer(dialog("cloudResultDialog"));
        QTRY_VERIFY(Window::isClosed(dialog("cloudResultDialog")));
        QCOMPARE(ui.depth(), 2);
        QCOMPARE(settingsValue(Welder + "_RP"), QStringLiteral("0"));
        QTRY_VERIFY(remembered().isEmpty());

        ui.click(ui.item(QStringLiteral("sendButton")));
        typePassword(newPassword);
        QCOMPARE(outcome(), Completed + QStringLiteral("\nSent 4 welds; the cloud had 4"));
        answer(dialog("cloudResultDialog"));
        answer(dialog("rememberDialog"), QStringLiteral("Cancel"));
        waitForHome();
        QCOMPARE(settingsValue(Welder + "_RP"), QStringLiteral("0"));
        QVERIFY(remembered().isEmpty());
        cloud.addAccount(Welder, Password);
    }

    // The login dialog takes the typed password at once and Enter sends it;
    // an exchange that hangs ends with Cancel (Esc), says that nothing was
    // stored, and a late answer changes nothing.
    void keysAndCancel()
    {
        openWelderPage();
        const QString before = ui.content->findStoredWelderText(Welder);
        cloud.setFault(QStringLiteral("hang"), 1, 0, QStringLiteral("POST /v1/accounts"));
        const int mark = cloud.mark();
        ui.click(ui.item(QStringLiteral("getButton")));
        QObject *login = dialog("loginDialog");
        QTRY_VERIFY(Window::isOpen(login));
        QTRY_VERIFY(ui.item(QStringLiteral("passwordField"))->hasActiveFocus());
        for (const QChar c : Password)
            QTest::sendKeyEvent(QTest::Click, ui.window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(ui.window, Qt::Key_Return);
        QTRY_VERIFY(Window::isClosed(login));
        QObject *progress = dialog("cloudProgressDialog");
        QTRY_VERIFY(Window::isOpen(progress));
        QVERIFY(ui.content->getIsCloudTransferring());
        QTest::keyClick(ui.window, Qt::Key_Escape);
        QCOMPARE(outcome(), QStringLiteral("Cancelled; nothing was sent or stored"));
        QCOMPARE(dialog("cloudResultDialog")->property("title").toString(), QStringLiteral("Not received"));
        QVERIFY(!ui.content->getIsCloudTransferring());
        QTest::keyClick(ui.window, Qt::Key_Escape); // the result, seen
        QTRY_VERIFY(Window::isClosed(dialog("cloudResultDialog")));
        QCOMPARE(ui.depth(), 2);
        QCOMPARE(ui.content->findStoredWelderText(Welder), before);
        // The hanging answer comes now, too late.
        cloud.setFault(QStringLiteral("none"));
        QVERIFY2(cloud.waitForLog(mark, QStringLiteral("POST /v1/accounts:signInWithPassword 200")),
                 qPrintable(cloud.logSince(mark)));
        QVERIFY(!ui.content->getIsCloudTransferring());
        QTRY_VERIFY(!Window::isOpen(dialog("cloudResultDialog")));
        QCOMPARE(ui.content->findStoredWelderText(Welder), before);
        ui.evaluate(ui.window, QStringLiteral("pageStack.pop()"));
        waitForHome();
    }

    // A download whose save waits for another process to let go of the
    // machine: the window says so; ending the exchange (its Cancel) gives
    // the save up, and nothing is stored.
    void getWhileAnotherWriterHoldsTheMachine()
    {
        qputenv("FUSORA_STORE_LOCK_TIMEOUT_MS", "60000");
        openWelderPage();
        const QString before = ui.content->findStoredWelderText(Welder);
        LockHolder other;
        QVERIFY(other.hold(WelderStore::welderFolder(), Welder));
        ui.click(ui.item(QStringLiteral("getButton")));
        typePassword(Password);
        QObject *wait = dialog("storeWaitDialog");
        QTRY_VERIFY_WITH_TIMEOUT(Window::isOpen(wait), 60000);
        QObject *progress = dialog("cloudProgressDialog");
        QVERIFY(Window::isOpen(progress));
        QMetaObject::invokeMethod(progress, "reject");
        QCOMPARE(outcome(), QStringLiteral("Cancelled; nothing was sent or stored"));
        QVERIFY(Window::isClosed(wait));
        other.release();
        QCOMPARE(ui.content->findStoredWelderText(Welder), before);
        answer(dialog("cloudResultDialog"));
        ui.evaluate(ui.window, QStringLiteral("pageStack.pop()"));
        waitForHome();
        qunsetenv("FUSORA_STORE_LOCK_TIMEOUT_MS");
    }

    // Without a credential store the program says so once, remembers
    // nothing and asks for the password each time.
    void withoutCredentialStore()
    {
        keyring.stopKeyring();
        openWelderPage();
        ui.click(ui.item(QStringLiteral("getButton")));
        typePassword(Password);
        QCOMPARE(outcome(), Completed + QStringLiteral("\nGot 4 welds, 0 new\nThe machine now holds 4 welds"));
        answer(dialog("cloudResultDialog"));
        answer(dialog("rememberDialog"));
        QObject *notice = dialog("passwordStoreDialog");
        QTRY_VERIFY(Window::isOpen(notice));
        QCOMPARE(ui.depth(), 2);
        answer(notice);
        waitForHome();
        QCOMPARE(settingsValue(Welder + "_RP"), QStringLiteral("0"));
        QVERIFY(filesHolding(Password).isEmpty());

        // Asked again; no second notice and no offer to remember.
        openWelderPage();
        ui.click(ui.item(QStringLiteral("getButton")));
        typePassword(Password);
        QCOMPARE(outcome(), Completed + QStringLiteral("\nGot 4 welds, 0 new\nThe machine now holds 4 welds"));
        answer(dialog("cloudResultDialog"));
        waitForHome();
        QVERIFY(!Window::isOpen(dialog("rememberDialog")));
        QVERIFY(!Window::isOpen(dialog("passwordStoreDialog")));
    }
};

QTEST_MAIN(TestCloudUi)

#include "tst_cloudUi.moc"
