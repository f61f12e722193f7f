// Cloud exchanges of MainContent (sign-in, upload, download) over real HTTP
// against the local cloud server on loopback.

#include "app/mainContent.h"
#include "cloud/firebase.h"
#include "localCloud.h"
#include "../tools/generator/welderTextGenerator.h"

#include <QDir>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// Split on "_" by machine() into machine type "ZZ 315", number "1234" and config "7"; the blank in
// the type is why the server logs this name's path as "ZZ%20315_1234_7".
const QString Welder = QStringLiteral("ZZ 315_1234_7");
const QString WelderPassword = QStringLiteral("pw-main-secret");
// A second account. databaseFailures signs in as this machine and uses that token on Welder's node
// to get a permission refusal.
const QString Other = QStringLiteral("ZZ 999_0000_1");
const QString OtherPassword = QStringLiteral("pw-other-secret");
const QString Odd = QStringLiteral("ZZ 100%+1_2_3"); // "%" and "+" must reach the server as they are
const QString OddPassword = QStringLiteral("pw-odd-secret");
// Its expected path segment in namesWithMarksRoundTrip keeps "~", "-" and "_" as they are and
// percent-encodes every other mark.
const QString Marks = QStringLiteral("ZZ (1)!*',;=&:~-_2_3"); // every other mark a key may hold
const QString MarksPassword = QStringLiteral("pw-marks-secret");
// Created as a disabled account in initTestCase, so a sign-in with it must end with the
// USER_DISABLED refusal; init never resets its node.
const QString Disabled = QStringLiteral("ZZ 000_0000_0");

// The texts below are compared exactly with getReadCloudLogMessage(), so any change in the
// program's wording must be made here too.
const QString Completed = QStringLiteral("Data transfer completed");
const QString ConnectionError = QStringLiteral("Connection error");
const QString InvalidHeader = QStringLiteral("Invalid header data received");
const QString WrongPassword = QStringLiteral("An incorrect user password has been entered. Try again");
const QString PermissionDenied = QStringLiteral(
    "Permission denied. No access to the data of the given welding machine. Make sure you have purchased the cloud "
    "transfer option");
const QString NotSaved = QStringLiteral("The data could not be saved");
const QString NotConfirmed = QStringLiteral("The cloud did not confirm that it stored the data");
const QString UnusableName = QStringLiteral("This machine's name cannot be used in the cloud");
const QString AnotherType = QStringLiteral("The received data belong to another type of welder");

// Builds generator options from a name of the form type_number_config, e.g. "ZZ 315_1234_7" gives
// "ZZ 315", "1234" and "7". The name must hold at least two "_", or at() goes out of range; parts
// after the third are ignored. Every machine gets welder type "ZEVe" and three samples.
WelderTextGenerator::Options machine(const QString &name)
{
    const QStringList parts = name.split(u'_');
    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("ZEVe");
    o.samples = 3;
    o.machineType = parts.at(0);
    o.machineNr = parts.at(1);
    o.configNr = parts.at(2);
    return o;
}

// The welder text of welds first..last; globalCount defaults to the last.
QString machineText(const QString &name, int first, int last, qint64 globalCount = -1)
{
    // welds counts both ends, so (1, 3) gives welds 1, 2, 3 and (5, 5, 5) gives the single weld 5
    // with global count 5.
    WelderTextGenerator::Options o = machine(name);
    o.firstWeldNr = first;
    o.welds = last - first + 1;
    o.globalCount = globalCount;
    return WelderTextGenerator::generate(o);
}

// The header line the generator writes for the name and count. If producer is given, it replaces
// the fifth TAB-separated field, which is how a header with quotes, a backslash and non-ASCII
// letters is built.
QString headerLine(const QString &name, qint64 globalCount, const QString &producer = QString())
{
    WelderTextGenerator::Options o = machine(name);
    o.globalCount = globalCount;
    QStringList fields = WelderTextGenerator::headerLine(o).split(u'\t');
    // fields[4] assumes the generator's header has at least five fields.
    if (!producer.isEmpty())
        fields[4] = producer;
    return fields.join(u'\t');
}

QString weldLine(const QString &name, int nr)
{
    return WelderTextGenerator::weldLine(machine(name), nr);
}

// The cloud node of a text, as the program uploads it.
QJsonObject nodeOf(const QString &header, const QString &name, const QList<int> &welds)
{
    // Every value ends in "\n", and each weld sits under "Weld nr " plus its number in decimal,
    // e.g. {1, 10, 2} gives "Weld nr 1", "Weld nr 10" and "Weld nr 2". QJsonObject keeps its keys
    // sorted, so the order in the list does not affect comparisons.
    QJsonObject node{{"Header", header + u'\n'}};
    for (int nr : welds)
        node.insert(QStringLiteral("Weld nr %1").arg(nr), weldLine(name, nr) + u'\n');
    return node;
}

// Every message logged while keepMessage is installed. init clears it after building a fresh
// MainContent, so the first upload test checks only its own exchange's lines.
QStringList logged;
QtMessageHandler previousHandler = nullptr;
// Records the text, then passes the message on so the usual output still appears.
void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logged.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

// One LocalCloud server serves the whole run. Each test function gets a fresh MainContent and an
// empty store from init, and cleanup waits for its clients before destroying it.
class TestCloudExchange : public QObject
{
    Q_OBJECT

    LocalCloud cloud;
    // Recreated by init and destroyed by cleanup. Some tests also reset and rebuild it in the
    // middle, so the program reloads the store from disk as it would on a new start.
    std::unique_ptr<MainContent> mc;
    // Folder for the server's cloud.json; the FUSORA_TEST_SCRATCH variable, or the system temp
    // folder when it is unset.
    QString scratch;

    // The program keeps its machine files here. init removes the whole AppLocalDataLocation, so
    // every test begins with no files.
    QString weldersFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Welders");
    }

    // What the store holds: its files and the welder list's texts.
    QStringList storeState() const
    {
        // A snapshot to compare before and after an exchange. Any change to a file's text, a new
        // or removed entry, or a change in the welder list makes two snapshots differ.
        QStringList state;
        // Without QDirIterator::Subdirectories only the folder's direct entries are listed.
        // Folders are included so that a folder standing where a file belongs is part of the
        // state.
        QDirIterator files(weldersFolder(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        while (files.hasNext()) {
            QFile file(files.next());
            // An entry that is not a file, or a file that cannot be opened, is recorded as
            // "folder" instead of with its text.
            const bool isFile = files.fileInfo().isFile() && file.open(QIODevice::ReadOnly);
            state << files.fileName() + u'=' + (isFile ? QString::fromUtf8(file.readAll()) : QStringLiteral("folder"));
        }
        // Sorting makes the snapshot independent of the iterator's order. The list entries are
        // appended after the sort, so the welder list's own order still counts.
        state.sort();
        for (const QVariant &welder : mc->getWelderList())
            state << QStringLiteral("list:") + welder.toMap().value(QStringLiteral("file")).toString();
        return state;
    }

    // The stored text of a machine, lines without their line ends.
    QStringList storedLines(const QString &name) const
    {
        // SkipEmptyParts drops the empty piece after the final "\n", and any blank line, so a text
        // of header and three welds gives four lines.
        return mc->findStoredWelderText(name).split(u'\n', Qt::SkipEmptyParts);
    }

    void store(const QString &text)
    {
        // A QVERIFY failure here only returns from this helper. The test goes on and is still
        // reported as failed.
        QVERIFY(mc->saveWelderText(text));
        // The text must also be found again under the name the program derives from it; this
        // catches a save that lands under another name.
        QVERIFY(!mc->findStoredWelderText(mc->welderNameFromText(text)).isEmpty());
    }

    // Runs one exchange through the sign-in and waits for its end.
    void exchange(bool download, const QString &password, const QString &name)
    {
        // true means Get (download) and false means Send (upload); the same flag must be set
        // before every login.
        mc->setSendOrGet(download);
        mc->login(password, name);
        // Spins the event loop for up to 20 s until the exchange ends. If login already ended it,
        // for example for an unusable name, this returns at once.
        QTRY_VERIFY_WITH_TIMEOUT(!mc->getIsCloudTransferring(), 20000);
    }

    // Starts the database stage directly with a token, as after a sign-in.
    void startWithToken(bool download, bool headerCheck, const QString &name)
    {
        // Leaves the state a successful sign-in would leave, so get, getHeader and patch can be
        // called directly with any token. headerCheck marks the header-check stage of an upload.
        mc->setIsCloudTransferring(true);
        mc->setSendOrGet(download);
        mc->setGetHeaderStatus(headerCheck);
        mc->setActiveWelderName(name);
    }

private slots:
    void initTestCase()
    {
        // These names pick the AppLocalDataLocation that init wipes and the store uses.
        QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
        QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
        scratch = qEnvironmentVariable("FUSORA_TEST_SCRATCH", QDir::tempPath());
        // The server keeps its database in cloud.json in the scratch folder; none of the tests can
        // run without it.
        QVERIFY2(cloud.start(scratch + QStringLiteral("/cloud.json")), "the local cloud server did not start");
        cloud.addAccount(Welder, WelderPassword);
        cloud.addAccount(Other, OtherPassword);
        cloud.addAccount(Odd, OddPassword);
        cloud.addAccount(Marks, MarksPassword);
        cloud.addAccount(Disabled, QStringLiteral("pw-disabled"), true);
        // Point the program's database and sign-in requests at the loopback server, with its key
        // and account domain. They are set before init builds the first MainContent.
        qputenv("FUSORA_CLOUD_URL", cloud.baseUrl().toUtf8());
        qputenv("FUSORA_SIGNIN_ENDPOINT", cloud.baseUrl().toUtf8());
        qputenv("FUSORA_CLOUD_KEY", LocalCloud::defaultKey().toUtf8());
        qputenv("FUSORA_ACCOUNT_DOMAIN", LocalCloud::domain().toUtf8());
        // Every debug line too, for the check that no secret is logged.
        QLoggingCategory::setFilterRules(QStringLiteral("fusora.*.debug=true"));
        // The old handler is kept so keepMessage can pass messages on and cleanupTestCase can put
        // it back.
        previousHandler = qInstallMessageHandler(keepMessage);
    }

    void init()
    {
        // signInFailures stops the server for one of its rows. If that row failed before
        // restarting it, the next test starts it again here.
        if (!cloud.running())
            QVERIFY(cloud.restart());
        // Clears every fault, turns enumeration protection off, allows five failed sign-ins and
        // clears the failure count. A row that changes any of these cannot affect the next test.
        cloud.setFault(QStringLiteral("none"));
        cloud.control(QStringLiteral("config"), {{"enumeration_protection", false}, {"max_failures", 5}});
        cloud.control(QStringLiteral("reset-failures"));
        // Every account the tests write to starts with an empty node.
        for (const auto &[name, password] : {std::pair(Welder, WelderPassword), std::pair(Other, OtherPassword),
                                              std::pair(Odd, OddPassword), std::pair(Marks, MarksPassword)})
            QVERIFY(cloud.setNode(name, password, QJsonObject()));
        // The store is wiped before MainContent is built, so the new instance loads nothing.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
        mc = std::make_unique<MainContent>();
        // Messages from building MainContent are dropped along with those of earlier tests.
        logged.clear();
    }

    void cleanup()
    {
        // Every client is released once its answer was delivered.
        QTRY_VERIFY_WITH_TIMEOUT(mc->findChildren<Firebase *>().isEmpty(), 10000);
        // Destroying MainContent only after its clients are gone keeps a late reply from reaching
        // a destroyed object.
        mc.reset();
    }

    void cleanupTestCase()
    {
        // Restores the handler before stopping the server, so messages logged at shutdown are not
        // collected.
        qInstallMessageHandler(previousHandler);
        cloud.stop();
    }

    // Upload to an empty node: one header check and one PATCH, the store stays as it was, and
    // neither the password nor the token appears in any log line.
    void uploadOfAMachineTheCloudDoesNotHave()
    {
        const QString text = machineText(Welder, 1, 3);
        store(text);
        const QStringList before = storeState();
        // A position in the server's log; logSince(mark) returns only the requests made after it.
        const int mark = cloud.mark();
        // Counts emissions, so a second change of the outcome within one exchange would be caught.
        QSignalSpy completed(mc.get(), &MainContent::isCloudTransferCompletedChanged);

        exchange(false, WelderPassword, Welder);

        QCOMPARE(mc->getReadCloudLogMessage(), Completed);
        // Outcome 2 marks success and 1 marks failure; a fresh instance holds 0, as the last test
        // shows.
        QCOMPARE(mc->getIsCloudTransferCompleted(), 2);
        QCOMPARE(completed.count(), 1);
        // The header-check flag must be cleared once the exchange is over.
        QVERIFY(!mc->getGetHeaderStatus());
        const QJsonObject node = cloud.node(Welder);
        // The header carries global count 3 because machineText defaults it to the last weld.
        QCOMPARE(node, nodeOf(headerLine(Welder, 3), Welder, {1, 2, 3}));
        // The generator's weld lines end in a TAB, and the upload keeps it in front of the added
        // "\n".
        QVERIFY(node.value("Weld nr 3").toString().endsWith(QLatin1String("\t\n")));
        // One header check and one PATCH, the name as one encoded segment.
        QCOMPARE(cloud.logSince(mark).count("GET /Welders/ZZ%20315_1234_7/Header.json 200"), 1);
        QCOMPARE(cloud.logSince(mark).count("PATCH /Welders/ZZ%20315_1234_7/.json 200"), 1);
        // When the cloud's header does not win, an upload leaves the store as it was.
        QCOMPARE(storeState(), before);

        // Neither the password nor the token reached the log.
        const QString token = mc->getAuthToken().mid(5);
        QVERIFY(mc->getAuthToken().startsWith(QLatin1String("auth=")) && token.size() > 20);
        for (const QString &line : qAsConst(logged)) {
            // Each line is checked for the password, the bare token and the "auth=" prefix, and a
            // failing line is printed with the failure.
            QVERIFY2(!line.contains(WelderPassword) && !line.contains(token) && !line.contains("auth="), qPrintable(line));
        }
    }

    // The store's header has global count 3. Only a strictly higher cloud count wins, so 99 wins
    // while 3 and 1 keep the store's header.
    void uploadReconcilesTheHeader_data()
    {
        QTest::addColumn<int>("cloudCount");
        QTest::addColumn<bool>("cloudWins");
        QTest::newRow("cloud globalCount higher") << 99 << true;
        QTest::newRow("cloud globalCount equal") << 3 << false;
        QTest::newRow("cloud globalCount lower") << 1 << false;
    }

    void uploadReconcilesTheHeader()
    {
        QFETCH(int, cloudCount);
        QFETCH(bool, cloudWins);
        // Quotes, a backslash and non-ASCII letters travel as JSON escapes.
        const QString cloudHeader = headerLine(Welder, cloudCount, QString::fromUtf8("T\"or\\val Łódź"));
        // The cloud also holds weld 50, which the store lacks.
        QVERIFY(cloud.setNode(Welder, WelderPassword, nodeOf(cloudHeader, Welder, {50})));
        store(machineText(Welder, 1, 3));
        const QStringList before = storeState();
        const int mark = cloud.mark();

        exchange(false, WelderPassword, Welder);

        QCOMPARE(mc->getReadCloudLogMessage(), Completed);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 2);
        // The header the node must hold after the PATCH: the cloud's own if it won, otherwise the
        // store's.
        const QString winner = cloudWins ? cloudHeader : headerLine(Welder, 3);
        // PATCH merges: the cloud-only weld 50 stays.
        QCOMPARE(cloud.node(Welder), nodeOf(winner, Welder, {1, 2, 3, 50}));
        // A header the cloud keeps changes nothing in the store; a winning one replaces the
        // store's header.
        if (!cloudWins) {
            QCOMPARE(storeState(), before);
        } else {
            const QStringList lines = storedLines(Welder);
            QCOMPARE(lines.value(0), cloudHeader);
            // Four lines: the new header and the three stored welds, without weld 50.
            QCOMPARE(lines.size(), 4); // the upload brings no welds down
        }
        QCOMPARE(cloud.logSince(mark).count("PATCH /Welders/ZZ%20315_1234_7/.json 200"), 1);
    }

    // A cloud header that belongs to another machine or cannot be read as a header stops the
    // upload before any PATCH.
    void uploadFailures_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("status");
        QTest::newRow("cloud header of another machine") << headerLine(Other, 99) << InvalidHeader;
        QTest::newRow("cloud header not a header") << "garbage" << InvalidHeader;
    }

    void uploadFailures()
    {
        QFETCH(QString, header);
        QFETCH(QString, status);
        QVERIFY(cloud.setNode(Welder, WelderPassword, QJsonObject{{"Header", header + u'\n'}}));
        store(machineText(Welder, 1, 3));
        const QStringList before = storeState();
        const QJsonObject cloudBefore = cloud.node(Welder);
        const int mark = cloud.mark();

        exchange(false, WelderPassword, Welder);

        // Failures leave outcome 1, an unchanged node, an unchanged store and no PATCH in the log.
        QCOMPARE(mc->getReadCloudLogMessage(), status);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        QCOMPARE(cloud.node(Welder), cloudBefore);
        QCOMPARE(storeState(), before);
        QCOMPARE(cloud.logSince(mark).count("PATCH /Welders/ZZ%20315_1234_7/.json 200"), 0);
    }

    // Each weld goes up under "Weld nr " and the text before its first TAB,
    // as it stands (a line that begins with a TAB: under its first field as
    // the weld map reads it). A machine whose welds the node cannot hold
    // apart goes up not at all (not even the header the cloud would win):
    // it is refused before the sign-in, and its store stays.
    void uploadOfWeldNumbers_data()
    {
        QTest::addColumn<QStringList>("replaced"); // pairs: text, replacement
        QTest::addColumn<QString>("added");        // a further weld line
        QTest::addColumn<QStringList>("keys");     // the members of the stored weld lines, in order
        QTest::addColumn<QString>("refusal");      // the status's lines after the first
        // Weld 2's line up to its first character 0x1E, followed by that character and
        // "999\t999\t". It has weld 2's number but different content.
        const QString other2 = weldLine(Welder, 2).section(QChar(0x1E), 0, 0) + QChar(0x1E) + QStringLiteral("999\t999\t");
        // "\n\t2\t" makes weld 2's line begin with a TAB and still be keyed "Weld nr 2". "\n 003
        // \t" keeps its blanks in the key "Weld nr  003 ". replace() changes every match, but only
        // line starts match these patterns.
        QTest::newRow("TAB before a number, blanks around another")
                << QStringList{"\n2\t", "\n\t2\t", "\n3\t", "\n 003 \t"} << QString()
                << QStringList{"Weld nr 1", "Weld nr 2", "Weld nr  003 "} << QString();
        // With a leading "0" the extra line reads "02…": a separate member, which the store places
        // between welds 2 and 3.
        QTest::newRow("one number written two ways") << QStringList() << u'0' + other2
                                                     << QStringList{"Weld nr 1", "Weld nr 2", "Weld nr 02", "Weld nr 3"}
                                                     << QString();
        // A byte order mark in front of the number stays in the key and is not read as a number,
        // so the store puts that line before weld 1.
        QTest::newRow("byte order mark before a number")
                << QStringList{"\n3\t", "\n\uFEFF3\t"} << QString()
                << QStringList{"Weld nr \uFEFF3", "Weld nr 1", "Weld nr 2"} << QString(); // no number: first
        // The same number 2 with different content: the node cannot hold both, so the upload is
        // refused.
        QTest::newRow("two welds of one number") << QStringList() << other2 << QStringList()
                                                 << "Different welds with the same number: nr 2";
        // "2.5" is no weld number, so one line cannot be keyed and the upload is refused.
        QTest::newRow("a number the cloud cannot name") << QStringList{"\n2\t", "\n2.5\t"} << QString()
                                                        << QStringList() << "Weld lines without a weld number: 1";
    }

    void uploadOfWeldNumbers()
    {
        QFETCH(QStringList, replaced);
        QFETCH(QString, added);
        QFETCH(QStringList, keys);
        QFETCH(QString, refusal);
        QString text = machineText(Welder, 1, 3);
        // replaced is read in pairs; an unpaired last entry is ignored.
        for (int i = 0; i + 1 < replaced.size(); i += 2)
            text.replace(replaced.at(i), replaced.at(i + 1));
        if (!added.isEmpty())
            text += added + u'\n';
        store(text);
        // Read back after saving, so the expected keys follow the store's own order of the welds.
        const QStringList stored = storedLines(Welder);
        // A cloud header that wins: the store would take it after an upload.
        const QJsonObject cloudNode{{"Header", headerLine(Welder, 99) + u'\n'}};
        QVERIFY(cloud.setNode(Welder, WelderPassword, cloudNode));
        const QStringList before = storeState();
        const int mark = cloud.mark();

        exchange(false, WelderPassword, Welder);

        // A refusal ends the exchange before any request, so the server logs nothing, not even the
        // sign-in, and both node and store stay as they were.
        if (!refusal.isEmpty()) {
            QCOMPARE(mc->getReadCloudLogMessage(),
                     QStringLiteral("Nothing was sent to the cloud: it keeps one weld per weld number, and some of "
                                    "this machine's welds would be lost there\n")
                             + refusal);
            QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
            QCOMPARE(cloud.logSince(mark), QString()); // not even the sign-in
            QCOMPARE(cloud.node(Welder), cloudNode);
            QCOMPARE(storeState(), before);
            return;
        }
        QCOMPARE(mc->getReadCloudLogMessage(), Completed);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 2);
        QJsonObject expected = cloudNode;
        QCOMPARE(keys.size(), stored.size() - 1);
        // The node keeps the cloud's winning header, and each weld line lands under its row's key
        // with "\n" added.
        for (int i = 0; i < keys.size(); ++i)
            expected.insert(keys.at(i), stored.at(i + 1) + u'\n');
        QCOMPARE(cloud.node(Welder), expected);
    }

    // Nodes as the program's peers and its earlier versions wrote them,
    // against a store of the same machine: what the node holds after Send,
    // and what the store holds after Get, into a fresh store and into one
    // that holds the machine. A weld is written "005*" for weld 5 numbered
    // "005" by its machine and changed since (another contractor).
    void nodesAsPeersWroteThem_data()
    {
        QTest::addColumn<QStringList>("node");      // member=weld
        QTest::addColumn<QStringList>("stored");    // welds
        QTest::addColumn<QStringList>("sent");      // member=weld, the node after Send
        QTest::addColumn<QStringList>("fresh");     // welds after Get into a fresh store
        QTest::addColumn<QStringList>("held");      // welds after Get into the store
        QTest::addColumn<QString>("differing");     // what that Get adds to its status
        // The only status addition in this test; it appears only when the Get goes into a store
        // that already holds the machine.
        const QString seven = QStringLiteral("Weld nr 7: the cloud's copy differs from the stored one; both are kept");
        // Members and welds as a machine that zero-pads its numbers writes them.
        const QStringList padded{"Weld nr 005=005", "Weld nr 006=006", "Weld nr 007=007"};
        const QStringList welds{"005", "006", "007"};
        QTest::newRow("numbers as machines write them") << QStringList{"Weld nr 1=1", "Weld nr 2=2"}
                                                        << QStringList{"1", "2", "3"}
                                                        << QStringList{"Weld nr 1=1", "Weld nr 2=2", "Weld nr 3=3"}
                                                        << QStringList{"1", "2"} << QStringList{"1", "2", "3"}
                                                        << QString();
        QTest::newRow("zero-padded numbers") << padded << welds << padded << welds << welds << QString();
        QTest::newRow("one weld under two members")
                << padded + QStringList{"Weld nr 5=005", "Weld nr 6=006", "Weld nr 7=007"} << welds << padded
                << welds << welds << QString();
        QTest::newRow("a differing copy") << QStringList{"Weld nr 005=005", "Weld nr 006=006", "Weld nr 007=007*"}
                                          << welds << padded << QStringList{"005", "006", "007*"}
                                          << QStringList{"005", "006", "007", "007*"} << seven;
        // Removed only where the line is sent again under its own member.
        QTest::newRow("a differing copy under a second member")
                << padded + QStringList{"Weld nr 6=006", "Weld nr 7=007*"} << welds
                << padded + QStringList{"Weld nr 7=007*"} << QStringList{"005", "006", "007", "007*"}
                << QStringList{"005", "006", "007", "007*"} << seven;
    }

    void nodesAsPeersWroteThem()
    {
        QFETCH(QStringList, node);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, fresh);
        QFETCH(QStringList, held);
        QFETCH(QString, differing);
        // "007*": weld 7 with the number as the machine wrote it, changed.
        const auto line = [](const QString &weld) {
            // "007*" becomes number "007" and weld 7's line. The text before the first TAB is then
            // replaced by the number as written. With "*", the part after the first character 0x1E
            // is replaced as in other2 above.
            const QString number = QString(weld).remove(u'*');
            QString text = weldLine(Welder, number.toInt());
            text = number + text.mid(text.indexOf(u'\t'));
            return weld.endsWith(u'*') ? text.section(QChar(0x1E), 0, 0) + QChar(0x1E) + QStringLiteral("999\t999\t")
                                       : text;
        };
        // A node with a header of global count 7 and one member per "member=weld" entry, e.g.
        // "Weld nr 5=005" puts weld "005" under "Weld nr 5".
        const auto members = [&line](const QStringList &entries) {
            QJsonObject object{{"Header", headerLine(Welder, 7) + u'\n'}};
            for (const QString &entry : entries)
                object.insert(entry.section(u'=', 0, 0), line(entry.section(u'=', 1)) + u'\n');
            return object;
        };
        // The store's expected lines: that header, then each weld in the given order.
        const auto lines = [&line](const QStringList &welds) {
            QStringList all{headerLine(Welder, 7)};
            for (const QString &weld : welds)
                all << line(weld);
            return all;
        };
        const QStringList storedText = lines(stored);
        const auto storeMachine = [&] { store(storedText.join(u'\n') + u'\n'); };
        // Sets the empty object first, as init does, then the row's members, so each phase starts
        // from the row's node.
        const auto setNode = [&] {
            QVERIFY(cloud.setNode(Welder, WelderPassword, QJsonObject()));
            QVERIFY(cloud.setNode(Welder, WelderPassword, members(node)));
        };

        // Send: one PATCH writes every weld under its own member and removes
        // the members that held one of them a second time.
        storeMachine();
        setNode();
        const int mark = cloud.mark();
        exchange(false, WelderPassword, Welder);
        QCOMPARE(mc->getReadCloudLogMessage(), Completed);
        QCOMPARE(cloud.node(Welder), members(sent));
        QCOMPARE(cloud.logSince(mark).count("PATCH"), 1);
        // The members in the row's node but not in the node after Send. getCloudRemovedMembers
        // must list exactly these in key order. In "one weld under two members" that is "Weld nr
        // 5", "Weld nr 6" and "Weld nr 7".
        QStringList removed = members(node).keys();
        for (const QString &member : members(sent).keys())
            removed.removeOne(member);
        QCOMPARE(mc->getCloudRemovedMembers(), removed);
        // Send leaves the store's text as it was.
        QCOMPARE(storedLines(Welder), storedText);

        // Get, into a fresh store and into the store that holds the machine.
        for (const bool holds : {false, true}) {
            // A new instance after wiping the folder, so a Get with holds false really goes into
            // an empty store.
            mc.reset();
            QDir(weldersFolder()).removeRecursively();
            mc = std::make_unique<MainContent>();
            if (holds)
                storeMachine();
            setNode();
            exchange(true, WelderPassword, Welder);
            // The differing-copy note is expected only when the store already held the machine.
            const QString extra = holds && !differing.isEmpty() ? u'\n' + differing : QString();
            QCOMPARE(mc->getReadCloudLogMessage(), Completed + extra);
            QCOMPARE(mc->getIsCloudTransferCompleted(), 2);
            QCOMPARE(storedLines(Welder), lines(holds ? held : fresh));
            // Differing welds are reported only when the status mentions them.
            QCOMPARE(mc->getCloudDifferingWelds().isEmpty(), extra.isEmpty());
        }
    }

    // The database answers a PATCH with the data it wrote. An answer of
    // status 200 that is not the object sent means the cloud did not take
    // the upload: outcome 1, and the merged header the upload would have
    // stored stays out of the store.
    void uploadTheCloudDidNotTake_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("status");
        // The node as the PATCH would write it, minus weld 3.
        QJsonObject partial = nodeOf(headerLine(Welder, 99), Welder, {1, 2, 3});
        partial.remove(QStringLiteral("Weld nr 3"));
        QTest::newRow("failed status") << QByteArray(R"({"status":"failed"})") << NotConfirmed;
        QTest::newRow("one weld short") << QJsonDocument(partial).toJson() << NotConfirmed;
        QTest::newRow("null") << QByteArray("null") << ConnectionError;
    }

    void uploadTheCloudDidNotTake()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, status);
        const QJsonObject cloudNode{{"Header", headerLine(Welder, 99) + u'\n'}};
        QVERIFY(cloud.setNode(Welder, WelderPassword, cloudNode));
        store(machineText(Welder, 1, 3));
        const QStringList before = storeState();
        const int mark = cloud.mark();
        // The server answers only the first PATCH with this body.
        cloud.control(QStringLiteral("fault"), {{"mode", "answer"}, {"body", QString::fromUtf8(answer)},
                                                {"match", "PATCH"}, {"count", 1}});

        exchange(false, WelderPassword, Welder);

        QCOMPARE(mc->getReadCloudLogMessage(), status);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        // The PATCH still reaches the server with status 200; the program rejects the answer's
        // content.
        QCOMPARE(cloud.logSince(mark).count("PATCH /Welders/ZZ%20315_1234_7/.json 200"), 1);
        // The replaced answer leaves the node as set, and the store does not take the merged
        // header of count 99.
        QCOMPARE(cloud.node(Welder), cloudNode);
        QCOMPARE(storeState(), before);
    }

    void downloadStoresWeldsInOrder()
    {
        // The cloud holds welds 1, 10 and 2, and the store holds weld 5 with count 5, so header 10
        // wins.
        QVERIFY(cloud.setNode(Welder, WelderPassword, nodeOf(headerLine(Welder, 10), Welder, {1, 10, 2})));
        store(machineText(Welder, 5, 5, 5));
        const int mark = cloud.mark();

        exchange(true, WelderPassword, Welder);

        QCOMPARE(mc->getReadCloudLogMessage(), Completed);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 2);
        // Numeric order: 1, 2, 5, 10, not the text order in which "10" comes before "2".
        QCOMPARE(storedLines(Welder), QStringList({headerLine(Welder, 10), weldLine(Welder, 1), weldLine(Welder, 2),
                                                   weldLine(Welder, 5), weldLine(Welder, 10)}));
        // A download reads the whole node with one GET of "<name>.json".
        QCOMPARE(cloud.logSince(mark).count("GET /Welders/ZZ%20315_1234_7.json 200"), 1);
    }

    // A weld line cut short never replaces the complete one: not when it
    // comes down, and not when an older version's store holds both and the
    // machine goes up (the cloud keys welds by number).
    void cutWeldLineKeepsTheCompleteWeld()
    {
        // Weld 3's line without its last five characters.
        const QString cut = weldLine(Welder, 3).chopped(5);
        QJsonObject node = nodeOf(headerLine(Welder, 3), Welder, {1, 2});
        node.insert(QStringLiteral("Weld nr 3"), cut + u'\n');
        QVERIFY(cloud.setNode(Welder, WelderPassword, node));
        store(machineText(Welder, 1, 3));
        const QStringList before = storedLines(Welder);

        exchange(true, WelderPassword, Welder);
        QCOMPARE(mc->getReadCloudLogMessage(),
                 Completed + "\nIncomplete weld lines left out (the complete welds are kept): nr 3");
        QCOMPARE(mc->getIsCloudTransferCompleted(), 2);
        // The cut copy is left out and the complete weld 3 stays in the store.
        QCOMPARE(storedLines(Welder), before);

        mc.reset();
        // Appending straight to the file builds a store that holds both the complete and the cut
        // weld 3. MainContent is destroyed first, so it cannot write the file meanwhile.
        QFile file(weldersFolder() + u'/' + Welder + ".txt");
        QVERIFY(file.open(QIODevice::Append));
        file.write(cut.toUtf8() + '\n');
        file.close();
        QVERIFY(cloud.setNode(Welder, WelderPassword, QJsonObject()));
        mc = std::make_unique<MainContent>();
        // The new instance reads the file; waitForLoad keeps the count below from running before
        // the load is done.
        mc->loadFiles();
        mc->waitForLoad();
        // Header, three complete welds and the cut line.
        QCOMPARE(storedLines(Welder).size(), 5);

        exchange(false, WelderPassword, Welder);
        QCOMPARE(mc->getReadCloudLogMessage(), Completed);
        // The complete weld 3 goes up, and after the upload the store holds the four lines of
        // before again, without the cut one.
        QCOMPARE(cloud.node(Welder), nodeOf(headerLine(Welder, 3), Welder, {1, 2, 3}));
        QCOMPARE(storedLines(Welder), before);
    }

    void downloadWhoseSaveFails()
    {
        QVERIFY(cloud.setNode(Welder, WelderPassword, nodeOf(headerLine(Welder, 2), Welder, {1, 2})));
        // A folder where the machine's file belongs: the file cannot be written.
        QVERIFY(QDir().mkpath(weldersFolder() + u'/' + Welder + QStringLiteral(".txt")));
        const QStringList before = storeState();

        exchange(true, WelderPassword, Welder);

        // The save failure names its cause after the fixed text.
        QCOMPARE(mc->getReadCloudLogMessage(), NotSaved + QStringLiteral(": a folder has that name"));
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        QCOMPARE(storeState(), before);
    }

    // The cloud holds the machine's name with another welder type: nothing
    // is merged, in either direction, and nothing changes on either side.
    void anotherWelderTypeInTheCloud_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<QList<int>>("cloudWelds");
        QTest::newRow("download of welds") << true << QList<int>{1, 2};
        QTest::newRow("download of a header alone") << true << QList<int>();
        QTest::newRow("upload against the cloud's header") << false << QList<int>();
    }

    void anotherWelderTypeInTheCloud()
    {
        QFETCH(bool, download);
        QFETCH(QList<int>, cloudWelds);
        // Same machine name, another welder type ("BZW") and a count of 99 that would win if the
        // header were accepted.
        WelderTextGenerator::Options butt = machine(Welder);
        butt.welderType = QStringLiteral("BZW");
        butt.globalCount = 99;
        QJsonObject node{{"Header", WelderTextGenerator::headerLine(butt) + u'\n'}};
        for (int nr : cloudWelds)
            node.insert(QStringLiteral("Weld nr %1").arg(nr), WelderTextGenerator::weldLine(butt, nr) + u'\n');
        QVERIFY(cloud.setNode(Welder, WelderPassword, node));
        store(machineText(Welder, 1, 3));
        const QStringList before = storeState();
        const int mark = cloud.mark();

        exchange(download, WelderPassword, Welder);

        // Each row ends with this refusal and outcome 1, with the store and node unchanged and no
        // PATCH, even on upload.
        QCOMPARE(mc->getReadCloudLogMessage(), AnotherType);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        QCOMPARE(storeState(), before);
        QCOMPARE(cloud.node(Welder), node);
        QVERIFY(!cloud.logSince(mark).contains("PATCH"));
    }

    // The server logs the raw path as it arrived.
    void namesWithMarksRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("segment");
        // The blank becomes %20, "%" becomes %25 and "+" becomes %2B; a "+" left as it stands
        // could be read as a blank.
        QTest::newRow("percent and plus") << Odd << OddPassword << "ZZ%20100%25%2B1_2_3";
        QTest::newRow("other marks") << Marks << MarksPassword << "ZZ%20%281%29%21%2A%27%2C%3B%3D%26%3A~-_2_3";
    }

    void namesWithMarksRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, segment);
        // Upload first, then a download of welds 3 and 4 under header 4, which merges with the
        // stored 1 and 2.
        store(machineText(name, 1, 2));
        const int mark = cloud.mark();
        exchange(false, password, name);
        QCOMPARE(mc->getReadCloudLogMessage(), Completed);
        QCOMPARE(cloud.node(name), nodeOf(headerLine(name, 2), name, {1, 2}));
        QCOMPARE(cloud.logSince(mark).count("GET /Welders/" + segment + "/Header.json 200"), 1);
        QCOMPARE(cloud.logSince(mark).count("PATCH /Welders/" + segment + "/.json 200"), 1);

        QVERIFY(cloud.setNode(name, password, nodeOf(headerLine(name, 4), name, {3, 4})));
        exchange(true, password, name);
        QCOMPARE(mc->getReadCloudLogMessage(), Completed);
        QCOMPARE(storedLines(name), QStringList({headerLine(name, 4), weldLine(name, 1), weldLine(name, 2),
                                                 weldLine(name, 3), weldLine(name, 4)}));
        // counted from the same mark, so the upload's header GET to ".../Header.json" is not
        // counted here.
        QCOMPARE(cloud.logSince(mark).count("GET /Welders/" + segment + ".json 200"), 1);
    }

    // A name no cloud key can be: "Send" and "Get" end before any request,
    // and the store keeps the machine.
    void namesTheCloudCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("storable"); // the store takes a machine of this name
        // These names are saved to the store but cannot be a key in the cloud.
        QTest::newRow("dot") << "ZZ 3.15_1234_7" << true;
        QTest::newRow("dollar") << "ZZ $315_1234_7" << true;
        QTest::newRow("hash") << "ZZ #315_1234_7" << true;
        QTest::newRow("brackets") << "ZZ [315]_1234_7" << true;
        // The store refuses these names too, so no machine is saved before the exchange.
        QTest::newRow("slash") << "ZZ 315/1_1234_7" << false;
        QTest::newRow("control character") << "ZZ \x7f" "315_1234_7" << false;
        // Each U+00E9 takes two bytes in UTF-8: 385 × 2 = 770 bytes in the type part alone, over
        // 768.
        QTest::newRow("over 768 bytes") << QString(385, QChar(0xe9)) + QStringLiteral("_1_2") << false;
    }

    void namesTheCloudCannotHold()
    {
        QFETCH(QString, name);
        QFETCH(bool, storable);
        if (storable)
            store(machineText(name, 1, 2));
        const QStringList before = storeState();
        const int mark = cloud.mark();
        QSignalSpy completed(mc.get(), &MainContent::isCloudTransferCompletedChanged);

        // The check runs the same way for Send and for Get.
        for (const bool download : {false, true}) {
            mc->setSendOrGet(download);
            mc->login(QStringLiteral("any"), name);
            // Ended at once: no client, so no request.
            QVERIFY(!mc->getIsCloudTransferring());
            QVERIFY(mc->findChildren<Firebase *>().isEmpty());
            QCOMPARE(mc->getReadCloudLogMessage(), UnusableName);
            QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        }
        // The database steps refuse the name as well when called directly.
        startWithToken(true, false, name);
        // Direct calls get fake tokens; each must end with the same refusal before sending.
        mc->get(QStringLiteral("auth=x"), name);
        startWithToken(false, true, name);
        mc->getHeader(QStringLiteral("auth=x"), name);
        if (storable) {
            // patch needs the stored text, so it is only tried for names the store took.
            startWithToken(false, false, name);
            mc->patch(QStringLiteral("auth=x"), mc->findStoredWelderText(name));
        }
        QVERIFY(mc->findChildren<Firebase *>().isEmpty());
        // Two logins, get and getHeader give 4, and the patch for stored names a fifth.
        QCOMPARE(completed.count(), storable ? 5 : 4);
        QCOMPARE(mc->getReadCloudLogMessage(), UnusableName);
        QCOMPARE(storeState(), before);
        QCOMPARE(cloud.logSince(mark), QString());
    }

    // A reply that failed on the way, for each request of both directions:
    // the exchange ends with "Connection error", nothing is stored and
    // nothing more is sent. The cloud holds a newer header and a weld the
    // store lacks, so a reply taken for good would change the store.
    void failedReplies_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("match");
        // Each string is the start of the request the fault hits: the sign-in POST, the upload's
        // header check, the download's whole-node GET, or the PATCH.
        const QString signIn = QStringLiteral("POST /v1/");
        const QString header = QStringLiteral("GET /Welders/ZZ%20315_1234_7/Header.json");
        const QString node = QStringLiteral("GET /Welders/ZZ%20315_1234_7.json");
        const QString patch = QStringLiteral("PATCH /Welders/");
        // The sign-in rows cover both directions; the header and PATCH rows are upload only and
        // the node row is download only.
        for (const bool download : {false, true}) {
            const char *direction = download ? "download" : "upload";
            for (const char *fault : {"cut", "close", "status"})
                QTest::addRow("%s, sign-in, %s", direction, fault) << download << fault << signIn;
        }
        for (const char *fault : {"cut", "close", "status"}) {
            QTest::addRow("upload, header, %s", fault) << false << fault << header;
            QTest::addRow("upload, PATCH, %s", fault) << false << fault << patch;
            QTest::addRow("download, node, %s", fault) << true << fault << node;
        }
    }

    void failedReplies()
    {
        QFETCH(bool, download);
        QFETCH(QString, fault);
        QFETCH(QString, match);
        // The cloud holds header 99 and weld 50, so a reply wrongly taken as good would change the
        // store.
        QVERIFY(cloud.setNode(Welder, WelderPassword, nodeOf(headerLine(Welder, 99), Welder, {1, 50})));
        store(machineText(Welder, 1, 3));
        const QStringList storeBefore = storeState();
        const QJsonObject cloudBefore = cloud.database();
        const int mark = cloud.mark();
        // No delay and the given match, so the fault hits only the matching request.
        cloud.setFault(fault, 0, 0, match);

        exchange(download, WelderPassword, Welder);

        QCOMPARE(mc->getReadCloudLogMessage(), ConnectionError);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        QVERIFY(!mc->getGetHeaderStatus());
        // What the status does not say, the failure does.
        const CloudExchange::Failure failure = mc->getCloudFailure();
        if (fault == QLatin1String("cut")) {
            // A cut answer must report how many bytes arrived, and the cause quotes that number.
            QVERIFY(failure.received > 0);
            QCOMPARE(failure.cause(), QStringLiteral("the answer was cut after %1 bytes").arg(failure.received));
        } else {
            QCOMPARE(failure.cause(), fault == QLatin1String("close")
                                              ? QStringLiteral("the server could not be reached or did not answer")
                                              : QStringLiteral("HTTP 500"));
        }
        // The fault is turned off before the store and database are read back.
        cloud.setFault(QStringLiteral("none"));
        QCOMPARE(storeState(), storeBefore);
        // Nothing after the failed request: no PATCH unless it was the one.
        if (!match.startsWith(QLatin1String("PATCH"))) {
            QCOMPARE(cloud.logSince(mark).count(QLatin1String("PATCH")), 0);
            QCOMPARE(cloud.database(), cloudBefore);
        }
        // A failed sign-in must not be followed by any database request.
        if (match.startsWith(QLatin1String("POST")))
            QCOMPARE(cloud.logSince(mark).count(QLatin1String("/Welders/")), 0);
    }

    // Exchanges that fail before or at the sign-in, in both directions;
    // nothing in the store or the cloud changes.
    void signInFailures_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("cause"); // what the command line adds
        QTest::newRow("wrong password") << "" << Welder << "nope" << WrongPassword << "HTTP 400, INVALID_PASSWORD";
        // With enumeration protection the server gives one code for both a wrong password and an
        // unknown account, so both show the wrong-password text.
        QTest::newRow("wrong password, enumeration protection")
            << "protection" << Welder << "nope" << WrongPassword << "HTTP 400, INVALID_LOGIN_CREDENTIALS";
        QTest::newRow("unknown machine")
            << "" << "ZZ 777_1_1" << "pw"
            << "The above welder is not in the database. Make sure you have purchased the cloud transfer option"
            << "HTTP 400, EMAIL_NOT_FOUND";
        QTest::newRow("unknown machine, enumeration protection")
            << "protection" << "ZZ 777_1_1" << "pw" << WrongPassword << "HTTP 400, INVALID_LOGIN_CREDENTIALS";
        QTest::newRow("disabled account")
            << "" << Disabled << "pw-disabled" << "User disabled. Make sure you have purchased the cloud transfer option"
            << "HTTP 400, USER_DISABLED";
        QTest::newRow("no password") << "" << Welder << "" << "The required user password has not been entered"
                                     << "HTTP 400, MISSING_PASSWORD";
        // With one failure allowed, the failed sign-in made here uses it up, so the right password
        // is refused as well.
        QTest::newRow("too many attempts, code with explanation")
            << "too many" << Welder << WelderPassword << "Too many bad login attempts. Please try again later"
            << "HTTP 400, TOO_MANY_ATTEMPTS_TRY_LATER";
        // An error the program has no text for shows as a connection error, while the cause keeps
        // the server's message.
        QTest::newRow("unknown error code") << "bad key" << Welder << WelderPassword << ConnectionError
                                            << "HTTP 400, API key not valid. Please pass a valid API key.";
        QTest::newRow("garbage body") << "garbage" << Welder << WelderPassword << ConnectionError
                                      << "the answer is not one the cloud service gives";
        QTest::newRow("server stopped") << "stopped" << Welder << WelderPassword << ConnectionError
                                        << "the server could not be reached or did not answer";
        // With a hanging server, only the 1 s timeout set below ends the exchange.
        QTest::newRow("no answer") << "hang" << Welder << WelderPassword << ConnectionError << "no answer within 1 s";
    }

    void signInFailures()
    {
        QFETCH(QString, situation);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, status);
        QFETCH(QString, cause);
        QVERIFY(cloud.setNode(Welder, WelderPassword, nodeOf(headerLine(Welder, 99), Welder, {1, 4, 5})));
        store(machineText(Welder, 1, 3));
        const QStringList storeBefore = storeState();
        const QJsonObject cloudBefore = cloud.database();
        // A marker status, so the comparison below proves each exchange writes its own status.
        mc->setReadCloudLogMessage(QStringLiteral("status before"));
        const int mark = cloud.mark();

        if (situation == QLatin1String("protection"))
            cloud.control(QStringLiteral("config"), {{"enumeration_protection", true}});
        if (situation == QLatin1String("too many")) {
            cloud.control(QStringLiteral("config"), {{"max_failures", 1}});
            QVERIFY(cloud.signIn(Welder, QStringLiteral("nope")).isEmpty());
        }
        if (situation == QLatin1String("bad key"))
            mc->setCloudProjectKey(QStringLiteral("AIzaSyNot-The-Project-Key-000000000000"));
        if (situation == QLatin1String("garbage"))
            cloud.setFault(QStringLiteral("garbage"));
        if (situation == QLatin1String("stopped"))
            cloud.stop();
        if (situation == QLatin1String("hang")) {
            cloud.setFault(QStringLiteral("hang"));
            mc->setCloudTimeout(1000);
        }

        for (const bool download : {false, true}) {
            QElapsedTimer clock;
            clock.start();
            exchange(download, password, name);
            QCOMPARE(mc->getReadCloudLogMessage(), status);
            QCOMPARE(mc->getCloudFailure().cause(), cause);
            QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
            QVERIFY(!mc->getGetHeaderStatus());
            // The timeout must take close to its second, with 100 ms spare, and must not fall back
            // to the 20 s wait.
            if (situation == QLatin1String("hang"))
                QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        }
        cloud.setFault(QStringLiteral("none"));
        // Restarted here, so the database and log can be read below and the next test finds it
        // running.
        if (situation == QLatin1String("stopped"))
            QVERIFY(cloud.restart());
        QCOMPARE(storeState(), storeBefore);
        QCOMPARE(cloud.database(), cloudBefore);
        // No sign-in failure may reach a database path.
        QCOMPARE(cloud.logSince(mark).count(QLatin1String("/Welders/")), 0);
    }

    // The database stage with a token: refusals and odd answers end the
    // exchange with outcome 1 and change nothing.
    void databaseFailures_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("tokenOf");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("withNode");
        QTest::addColumn<QString>("cause"); // what the command line adds
        const QString denied = QStringLiteral("HTTP 401, Permission denied");
        const QString unreadable = QStringLiteral("the answer is not one the cloud service gives");
        // The token is Other's, so reading or writing Welder's node is refused with HTTP 401.
        QTest::newRow("download of another machine's node")
            << "download" << Other << Welder << "" << PermissionDenied << "GET /Welders/ZZ%20315_1234_7.json 401" << true
            << denied;
        QTest::newRow("header check of another machine's node")
            << "header" << Other << Welder << "" << PermissionDenied
            << "GET /Welders/ZZ%20315_1234_7/Header.json 401" << true << denied;
        QTest::newRow("PATCH of another machine's node")
            << "patch" << Other << Welder << "" << PermissionDenied << "PATCH /Welders/ZZ%20315_1234_7/.json 401" << true
            << denied;
        // A token the server cannot parse shows as a connection error.
        QTest::newRow("token not accepted")
            << "download" << "bogus" << Welder << "" << ConnectionError << "GET /Welders/ZZ%20315_1234_7.json 401" << true
            << "HTTP 401, Could not parse auth token.";
        // Garbage bodies come from the fault below, not from the request, so these rows give no
        // request to wait for.
        QTest::newRow("garbage body")
            << "download" << Welder << Welder << "garbage" << InvalidHeader << "" << true << unreadable;
        QTest::newRow("garbage body to the header check")
            << "header" << Welder << Welder << "garbage" << InvalidHeader << "" << true << unreadable;
        QTest::newRow("garbage body to the PATCH")
            << "patch" << Welder << Welder << "garbage" << ConnectionError << "" << true << unreadable;
        // GET of a missing node answers 200 with nothing in it, which counts as an invalid header.
        QTest::newRow("machine without a node")
            << "download" << Welder << Welder << "" << InvalidHeader << "GET /Welders/ZZ%20315_1234_7.json 200" << false
            << "the cloud holds no data for this machine";
        QTest::newRow("another machine's data under its name")
            << "download" << Welder << Welder << "other" << InvalidHeader << "" << true
            << "the cloud holds another machine's data under this name";
    }

    void databaseFailures()
    {
        QFETCH(QString, stage);
        QFETCH(QString, tokenOf);
        QFETCH(QString, name);
        QFETCH(QString, fault);
        QFETCH(QString, status);
        QFETCH(QString, request);
        QFETCH(bool, withNode);
        QFETCH(QString, cause);
        if (withNode)
            QVERIFY(cloud.setNode(Welder, WelderPassword, nodeOf(headerLine(Welder, 1), Welder, {1})));
        if (fault == QLatin1String("other")) // the node holds another machine's header
            QVERIFY(cloud.setNode(Welder, WelderPassword, {{"Header", headerLine(Other, 1) + u'\n'}}));
        // The store gets welds 1 to 3 with count 7; for the PATCH rows this text is also what is
        // sent.
        const QString text = machineText(Welder, 1, 3, 7);
        store(text);
        // A real token from the server for the row's account, or "auth=bogus" for the row that
        // must not be accepted.
        const QString token = tokenOf == QLatin1String("bogus")
            ? QStringLiteral("auth=bogus")
            : QStringLiteral("auth=") + cloud.signIn(tokenOf, tokenOf == Other ? OtherPassword : WelderPassword);
        const QStringList storeBefore = storeState();
        const QJsonObject cloudBefore = cloud.database();
        const int mark = cloud.mark();
        // The fault is set only after the sign-in above, so that sign-in cannot meet it.
        if (!fault.isEmpty() && fault != QLatin1String("other"))
            cloud.setFault(fault, 1);

        // Sets the flags for the row's stage, then calls it directly, skipping the program's
        // sign-in.
        startWithToken(stage == QLatin1String("download"), stage == QLatin1String("header"), name);
        if (stage == QLatin1String("download"))
            mc->get(token, name);
        else if (stage == QLatin1String("header"))
            mc->getHeader(token, name);
        else
            mc->patch(token, text);
        QTRY_VERIFY_WITH_TIMEOUT(!mc->getIsCloudTransferring(), 20000);

        QCOMPARE(mc->getReadCloudLogMessage(), status);
        QCOMPARE(mc->getCloudFailure().cause(), cause);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        // Waits for the request to appear in the log, since the exchange can end before the server
        // has logged it.
        if (!request.isEmpty())
            QVERIFY2(cloud.waitForLog(mark, request), qPrintable(cloud.logSince(mark)));
        QCOMPARE(storeState(), storeBefore);
        QCOMPARE(cloud.database(), cloudBefore);
    }

    void emptyNameSendsNothing()
    {
        const int mark = cloud.mark();
        QSignalSpy completed(mc.get(), &MainContent::isCloudTransferCompletedChanged);
        mc->setSendOrGet(true);
        // An empty name ends the exchange at once, without a request.
        mc->login(WelderPassword, QString());
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        QVERIFY(!mc->getIsCloudTransferring());

        startWithToken(true, false, QString());
        mc->get(QStringLiteral("auth=x"), QString());
        startWithToken(false, true, QString());
        mc->getHeader(QStringLiteral("auth=x"), QString());
        startWithToken(false, false, QString());
        mc->patch(QStringLiteral("auth=x"), QString());
        // One outcome change for the login and one for each direct call.
        QCOMPARE(completed.count(), 4);
        QVERIFY(!mc->getIsCloudTransferring());
        // Gives any stray request time to reach the server before its log is checked.
        QTest::qWait(200);
        QCOMPARE(cloud.logSince(mark), QString());
    }

    void goingOfflineEndsTheExchangeAndTheLateAnswerChangesNothing()
    {
        store(machineText(Welder, 1, 3));
        const QStringList storeBefore = storeState();
        const int mark = cloud.mark();
        // The sign-in and the header check each take a second.
        cloud.setFault(QStringLiteral("delay"), 2, 1.0);
        mc->setSendOrGet(false);
        mc->login(WelderPassword, Welder);
        // The header check has started but has no answer yet when the network goes away.
        QTRY_VERIFY_WITH_TIMEOUT(mc->getGetHeaderStatus(), 10000); // the header check is on its way

        // The spies start now, so they count only the offline change and anything after it.
        QSignalSpy completed(mc.get(), &MainContent::isCloudTransferCompletedChanged);
        QSignalSpy status(mc.get(), &MainContent::readCloudLogMessageChanged);
        QSignalSpy transferring(mc.get(), &MainContent::isCloudTransferringChanged);
        // Going offline ends the exchange at once with outcome 1 and the offline cause.
        mc->networkStateChanged(false);
        QVERIFY(!mc->getIsWebConnected());
        QCOMPARE(mc->getReadCloudLogMessage(), ConnectionError);
        QCOMPARE(mc->getCloudFailure().cause(), QStringLiteral("the network went offline"));
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        QVERIFY(!mc->getIsCloudTransferring());
        QCOMPARE(completed.count(), 1);

        // The header's answer still comes, and is ignored: no PATCH follows.
        QVERIFY(cloud.waitForLog(mark, QStringLiteral("GET /Welders/ZZ%20315_1234_7/Header.json 200")));
        QTRY_VERIFY_WITH_TIMEOUT(mc->findChildren<Firebase *>().isEmpty(), 10000);
        QTest::qWait(200);
        QCOMPARE(completed.count(), 1);
        // One change each for status, outcome and transferring, all from going offline, none from
        // the late answer.
        QCOMPARE(status.count(), 1);
        QCOMPARE(transferring.count(), 1);
        QCOMPARE(mc->getReadCloudLogMessage(), ConnectionError);
        QCOMPARE(cloud.logSince(mark).count("PATCH"), 0);
        // The node stays empty and the store stays as it was.
        QVERIFY(cloud.node(Welder).isEmpty());
        QCOMPARE(storeState(), storeBefore);
    }

    void lateAnswerDoesNotFeedTheNextExchange()
    {
        store(machineText(Welder, 1, 3));
        const int mark = cloud.mark();
        // Every sign-in is answered after two seconds. Exchange A (right
        // password) ends by going offline; exchange B (wrong password)
        // starts a second later, so A's answer arrives while B waits.
        cloud.setFault(QStringLiteral("delay"), 2, 2.0);
        mc->setSendOrGet(false);
        mc->login(WelderPassword, Welder);
        QTest::qWait(1000);
        mc->networkStateChanged(false);
        // Back online, so exchange B can start.
        mc->networkStateChanged(true);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        mc->login(QStringLiteral("nope"), Welder);

        // A's sign-in succeeds on the server; its token arrives while B is waiting.
        QVERIFY(cloud.waitForLog(mark, QStringLiteral("POST /v1/accounts:signInWithPassword 200")));
        QTest::qWait(200);
        QVERIFY(mc->getIsCloudTransferring()); // A's token did not end or carry on B
        QTRY_VERIFY_WITH_TIMEOUT(!mc->getIsCloudTransferring(), 10000);
        // B ends with its own wrong-password result, and neither exchange sends a database
        // request.
        QCOMPARE(mc->getReadCloudLogMessage(), WrongPassword);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 1);
        QCOMPARE(cloud.logSince(mark).count("/Welders/"), 0);
    }

    void readingAllWeldersOutsideAnExchangeChangesNothing()
    {
        QSignalSpy completed(mc.get(), &MainContent::isCloudTransferCompletedChanged);
        QSignalSpy status(mc.get(), &MainContent::readCloudLogMessageChanged);
        const int mark = cloud.mark();
        // get() without arguments asks for all welders without a token and is refused with 401.
        // Since no exchange runs, no signal fires and the outcome stays 0.
        mc->get();
        QVERIFY(cloud.waitForLog(mark, QStringLiteral("GET /Welders.json 401")));
        QTRY_VERIFY_WITH_TIMEOUT(mc->findChildren<Firebase *>().isEmpty(), 10000);
        QCOMPARE(completed.count(), 0);
        QCOMPARE(status.count(), 0);
        QCOMPARE(mc->getIsCloudTransferCompleted(), 0);
    }
};

// Runs the tests with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCloudExchange)
#include "tst_cloudExchange.moc"
