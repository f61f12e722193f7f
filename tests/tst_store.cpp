// The store operations of MainContent: creating, removing, loading, saving,
// exporting and importing machines in the welder folder.

#include "app/mainContent.h"
#include "device/welderText.h"
#include "model/records.h"
#include "store/storeWriter.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QDate>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextCodec>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Builds a welder text through WelderTextGenerator with machine number "12" and config "3" always
// fixed, so each machine made here is named by nameOf. `welds` weld lines are numbered upward from
// `first`: gen("H", 2, 4) gives welds 4 and 5. `type` is the welder type code and `globalCount` is
// handed on as given.
QString gen(const QString &machineType, int welds, int first = 1, const QString &type = QStringLiteral("BZW"),
            qint64 globalCount = -1)
{
    WelderTextGenerator::Options o;
    o.welderType = type;
    o.welds = welds;
    o.firstWeldNr = first;
    o.machineType = machineType;
    o.machineNr = QStringLiteral("12");
    o.configNr = QStringLiteral("3");
    o.globalCount = globalCount;
    return WelderTextGenerator::generate(o);
}

// The text with one field too many in its second weld line.
QString withBadSecondWeld(QString text)
{
    // The search looks for the start of the line of weld number 2. The assert requires a text with
    // at least two welds, and at > 0 holds because the header comes first.
    const int at = text.indexOf(QStringLiteral("\n2\t"));
    Q_ASSERT(at > 0);
    // at + 3 skips the newline, the "2" and its tab. The tab inserted there adds an empty field
    // right after the weld number, one more than a weld line may have.
    return text.insert(at + 3, u'\t');
}

// Matches the "12" and "3" that gen puts in every header, so gen("A", 3) is stored as "A_12_3".
QString nameOf(const QString &machineType)
{
    return machineType + QStringLiteral("_12_3");
}

QString folder()
{
    return WelderStore::welderFolder();
}

// Each machine sits in the welder folder as its name plus ".txt", for example "ZZ 315_1234_7.txt".
QString storedPath(const QString &name)
{
    return folder() + u'/' + name + QStringLiteral(".txt");
}

// Gives an empty array when the file cannot be opened. Comparing a missing file with expected
// bytes then fails as a mismatch, not as an error.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY2 and QCOMPARE inside this void helper return only from the helper on failure. The
// calling test still records the failure but runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Turns a welder list into the machine names that WelderModel derives from each entry's map,
// keeping the order of the list.
QStringList names(const QVariantList &welderList)
{
    QStringList result;
    for (const QVariant &welder : welderList)
        result.append(WelderModel::welderMapName(welder.toMap()));
    return result;
}

// Returns an empty map when no entry has that name, and weldCount of an empty map is 0.
QVariantMap entry(const MainContent &content, const QString &name)
{
    for (const QVariant &welder : content.getWelderList()) {
        if (WelderModel::welderMapName(welder.toMap()) == name)
            return welder.toMap();
    }
    return {};
}

// Counts the entries of the map's "Welds" list, so an entry without that key counts 0.
int weldCount(const QVariantMap &welder)
{
    return welder.value(QStringLiteral("Welds")).toList().size();
}

// The weld numbers of a welder text, in order.
QList<qint64> weldNumbers(QString text)
{
    // The text is unescaped before splitting, so escaped characters inside fields cannot be taken
    // for line breaks.
    WelderText::unescape(text);
    QList<qint64> numbers;
    const QStringList lines = text.trimmed().split(u'\n');
    for (int i = 1; i < lines.size(); ++i)
        numbers.append(WelderText::weldNumber(lines.at(i)));
    return numbers;
}

// Both ends are included: range(10, 12) is 10, 11, 12, and first > last gives an empty list.
QList<qint64> range(qint64 first, qint64 last)
{
    QList<qint64> numbers;
    for (qint64 n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

QStringList allFiles(const QString &top)
{
    QStringList files;
    // Hidden and System are added so dot files, links and pipes count too. The tests compare these
    // lists to show that nothing was created or removed.
    QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Whether permissions stop this user (they do not stop root).
bool permissionsHold(const QString &dir)
{
    // Write permission is taken from the folder before a probe file is created in it. A user whom
    // permissions bind cannot open the probe.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(dir + QStringLiteral("/probe"));
    const bool opened = probe.open(QIODevice::WriteOnly);
    // If the probe opened, the user is not bound by permissions. The probe is removed again so it
    // does not appear in later file listings.
    if (opened) {
        probe.close();
        probe.remove();
    }
    // Owner read, write and execute are set back in every case, so the folder can be cleaned up by
    // init().
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return !opened;
}

// The debug lines written while it lives, the store's included (its
// category, fusora.store, is quiet unless asked for; `store` false leaves
// it so).
class DebugLog
{
public:
    // The filter rule turns on the store's debug category. With `store` false, only the handler is
    // installed, so the default filtering of that category can be observed.
    explicit DebugLog(bool store = true)
    {
        if (store)
            QLoggingCategory::setFilterRules(QStringLiteral("fusora.store.debug=true"));
        // The previous handler is kept so the destructor can put it back.
        previous = qInstallMessageHandler(keep);
    }
    ~DebugLog()
    {
        qInstallMessageHandler(previous);
        // An empty rule string drops the rule set in the constructor.
        QLoggingCategory::setFilterRules(QString());
    }
    // Whether a line mentions `text`.
    static bool mentions(const QString &text)
    {
        for (const QString &line : qAsConst(lines)) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    // Static because a QtMessageHandler is a plain function with no object to write to. The tests
    // clear it before each DebugLog they read.
    static inline QStringList lines;

private:
    static void keep(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Each line is stored as "category: message", and the message type is ignored. The
        // exact-line check in debugLinesOnlyWhenAskedFor relies on this form.
        lines.append(QString::fromLatin1(context.category) + QStringLiteral(": ") + message);
    }
    QtMessageHandler previous = nullptr;
};

// The status text expected when incoming data belong to another welder type than the stored
// machine.
const QString AnotherType = QStringLiteral("The received data belong to another type of welder");
// The prefix of a failed save's status. saveFailureReasons appends ": " and the reason.
const QString NotSaved = QStringLiteral("The data could not be saved");

// Records the status texts and busy flags a MainContent goes through.
struct StatusLog
{
    explicit StatusLog(MainContent &content)
    {
        // Each change signal appends the getter's current value, so `messages` holds every status
        // text in the order it was shown. The lambdas use `content` as their context object, so
        // the connections end when content is destroyed.
        QObject::connect(&content, &MainContent::readDataLogMessageChanged, &content,
                         [this, &content] { messages.append(content.getReadDataLogMessage()); });
        // `busy` records each busy flag change. One import that runs once gives {true, false}.
        QObject::connect(&content, &MainContent::isBusyChanged, &content,
                         [this, &content] { busy.append(content.getIsBusy()); });
    }
    QStringList messages;
    QList<bool> busy;
};

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

    QString m_scratch;

    // Paths under the scratch folder, which holds the files handed to imports and the export
    // targets, apart from the store.
    QString scratch(const QString &name) const { return m_scratch + u'/' + name; }

    // A MainContent after its first load of the current folder.
    static void firstLoad(MainContent &content)
    {
        // A save or creation in the tests first needs this load. waitForLoad blocks until it ends,
        // after which the first-load flag must be off.
        content.loadFiles();
        content.waitForLoad();
        QVERIFY(!content.getIsFirstLoad());
    }

private slots:
    void initTestCase()
    {
        // Both names are set before any store path is asked for, because baseFolder is checked to
        // end in the organisation and application names.
        QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
        QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
        // The environment variable chooses the scratch folder. Only when it is unset is
        // standard-paths test mode enabled and the temporary location used.
        m_scratch = qEnvironmentVariable("FUSORA_TEST_SCRATCH");
        if (m_scratch.isEmpty()) {
            QStandardPaths::setTestModeEnabled(true);
            m_scratch = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/tst_store";
        }
        QVERIFY(QDir().mkpath(m_scratch));
        QVERIFY(WelderStore::baseFolder().endsWith(QStringLiteral("/Torvalen/Fusora")));
        // The welder folder is "Welders" directly under the base folder.
        QCOMPARE(folder(), WelderStore::baseFolder() + "/Welders");
    }

    void init()
    {
        // The parent of the base folder, the organisation's folder, is deleted before each test,
        // so every test starts from a first run with no store. The scratch "files" folder is
        // emptied and made again.
        QDir(QFileInfo(WelderStore::baseFolder()).path()).removeRecursively();
        QDir(scratch("files")).removeRecursively();
        QVERIFY(QDir().mkpath(scratch("files")));
    }

    // --- creating and removing ----------------------------------------------

    void createEmptyMachine()
    {
        // A first run: not even the organisation's folder exists yet.
        QVERIFY(!QFileInfo::exists(QFileInfo(WelderStore::baseFolder()).path()));
        // firstLoad runs before the spy is made, so the spy counts only the emissions caused by
        // the creation.
        MainContent content;
        firstLoad(content);
        QSignalSpy files(&content, &MainContent::filesChanged);

        // A return of 1 means a machine was created.
        QCOMPARE(content.createEmptyMachine("BZW", "ZZ 315", "1234", "7"), 1);
        const QByteArray bytes = readBytes(storedPath("ZZ 315_1234_7"));
        // The new file is a header line only.
        QCOMPARE(bytes.count('\n'), 1);
        // The header ends in four zero fields.
        QVERIFY(bytes.endsWith("\t0\t0\t0\t0\n"));
        // The header fields in order are welder type, machine type, number, config, an upper-case
        // owner field, "0.0000", today's date and four zeros.
        QCOMPARE(QString::fromUtf8(bytes).trimmed().split(u'\t'),
                 QStringList({"BZW", "ZZ 315", "1234", "7", "TORVALEN", "0.0000",
                              QDate::currentDate().toString("yyyy-MM-dd"), "0", "0", "0", "0"}));
        QCOMPARE(names(content.getWelderList()), QStringList{"ZZ 315_1234_7"});
        QCOMPARE(weldCount(content.getWelderList().first().toMap()), 0);
        // One creation gives one filesChanged emission.
        QCOMPARE(files.count(), 1);

        // A return of 2 means the name exists already.
        QCOMPARE(content.createEmptyMachine("BZW", "ZZ 315", "1234", "7"), 2);
        // Another welder type, doubled inner blanks and a trailing blank still give the existing
        // name "ZZ 315_1234_7", so the parts are trimmed and collapsed before naming. Neither
        // refusal emits filesChanged.
        QCOMPARE(content.createEmptyMachine("ZEVe", " ZZ  315", "1234 ", "7"), 2);
        QCOMPARE(content.getWelderList().size(), 1);
        QCOMPARE(files.count(), 1);
    }

    void createEmptyMachineRefusesUnusableNames_data()
    {
        // Each row is a machine type that would leave the folder, split a line or field, or give
        // an empty name part.
        QTest::addColumn<QString>("machineType");
        QTest::newRow("parent folder") << "../outside";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("control character") << QStringLiteral("a\x01") + "b";
        QTest::newRow("tab") << "a\tb";
        QTest::newRow("line feed") << "a\nb";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "  \t ";
    }

    void createEmptyMachineRefusesUnusableNames()
    {
        QFETCH(QString, machineType);
        MainContent content;
        firstLoad(content);
        const QString top = QFileInfo(WelderStore::baseFolder()).path();
        // A return of 0 means the machine was refused.
        QCOMPARE(content.createEmptyMachine("BZW", machineType, "1", "2"), 0);
        // Any other field of blanks alone is refused as well.
        QCOMPARE(content.createEmptyMachine("BZW", "Type", " ", "2"), 0);
        QCOMPARE(content.createEmptyMachine("BZW", "Type", "1", ""), 0);
        QCOMPARE(content.createEmptyMachine(" ", "Type", "1", "2"), 0);
        // Not one file appears under the organisation's folder after all five refusals.
        QCOMPARE(allFiles(top), QStringList());
        QVERIFY(content.getWelderList().isEmpty());
    }

    void removeWelderFile()
    {
        MainContent content;
        firstLoad(content);
        QCOMPARE(content.createEmptyMachine("BZW", "A", "1", "1"), 1);
        QCOMPARE(content.createEmptyMachine("BZW", "B", "1", "1"), 1);
        // The spy is created after both creations, so the counts below come from removals only.
        QSignalSpy files(&content, &MainContent::filesChanged);

        // Removal returns 1, deletes the file, drops the entry and emits once.
        QCOMPARE(content.removeWelderFile("A_1_1"), 1);
        QVERIFY(!QFileInfo::exists(storedPath("A_1_1")));
        QCOMPARE(names(content.getWelderList()), QStringList{"B_1_1"});
        QCOMPARE(files.count(), 1);

        // No file and no entry: nothing to do, nothing emitted.
        QCOMPARE(content.removeWelderFile("None_1_1"), 1);
        QCOMPARE(content.getWelderList().size(), 1);
        QCOMPARE(files.count(), 1);

        // An entry whose file has gone already.
        QVERIFY(QFile::remove(storedPath("B_1_1")));
        QCOMPARE(content.removeWelderFile("B_1_1"), 1);
        QVERIFY(content.getWelderList().isEmpty());
        QCOMPARE(files.count(), 2);

        // A link to nothing goes without its target being created.
        const QString target = WelderStore::baseFolder() + "/target.txt";
        // QFile::link(target, linkName) creates a link named by the second argument, so the
        // machine's file name is a link to a path that does not exist.
        QVERIFY(QFile::link(target, storedPath("L_1_1")));
        QCOMPARE(content.removeWelderFile("L_1_1"), 1);
        // The link itself is gone, and removal did not create the file it led to.
        QVERIFY(!QFileInfo(storedPath("L_1_1")).isSymLink());
        QVERIFY(!QFileInfo::exists(target));
    }

    // Undo after another program stored the removed machine again puts
    // nothing back over it; merging the removed copy into it loses the
    // welds of neither, and the copy stays in "Removed".
    void undoAfterTheMachineWasStoredAgain()
    {
        MainContent content;
        firstLoad(content);
        // The stored machine holds welds 1 to 4.
        QVERIFY(content.saveWelderText(gen("U", 4)));
        QCOMPARE(content.removeWelderFile(nameOf("U")), 1);
        // The removed machine's copy is kept under "Removed" in the base folder.
        const QString copy = WelderStore::baseFolder() + "/Removed/" + nameOf("U") + ".txt";
        QVERIFY(QFileInfo::exists(copy));
        // Welds 10 to 12 are written straight to the machine's file name, as if by another
        // program.
        writeBytes(storedPath(nameOf("U")), gen("U", 3, 10).toUtf8()); // another program
        const QByteArray again = readBytes(storedPath(nameOf("U")));

        // 2 means undo refused to put the copy back over the file now present, and the file's
        // bytes are unchanged.
        QCOMPARE(content.undoRemoval(), 2);
        QCOMPARE(readBytes(storedPath(nameOf("U"))), again);
        // The removed name is still kept after the refused undo, so a merge can use the copy.
        QCOMPARE(content.getRemovedWelderName(), nameOf("U"));
        QCOMPARE(content.mergeRemoved(), int(MainContent::Done));
        // The merged file holds the copy's welds 1 to 4 and the new 10 to 12, seven in all, as the
        // entry's count confirms.
        QCOMPARE(weldNumbers(QString::fromUtf8(readBytes(storedPath(nameOf("U"))))),
                 range(1, 4) + range(10, 12));
        QCOMPARE(weldCount(entry(content, nameOf("U"))), 7);
        QVERIFY(QFileInfo::exists(copy));
        // After the merge no removal is pending, so undo returns 0.
        QCOMPARE(content.getRemovedWelderName(), QString());
        QCOMPARE(content.undoRemoval(), 0);
    }

    void removeWelderFileRefusesUnusableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../outside";
        QTest::newRow("empty") << "";
        QTest::newRow("backslash") << "..\\outside";
    }

    void removeWelderFileRefusesUnusableNames()
    {
        QFETCH(QString, name);
        MainContent content;
        firstLoad(content);
        QVERIFY(QDir().mkpath(folder()));
        // These two files are what a name escaping the folder ("../outside") or an empty name
        // (".txt") would reach if it were accepted. Both must keep their bytes.
        const QString outside = WelderStore::baseFolder() + "/outside.txt";
        writeBytes(outside, "keep");
        writeBytes(folder() + "/.txt", "keep");
        QCOMPARE(content.removeWelderFile(name), 0);
        QCOMPARE(readBytes(outside), QByteArray("keep"));
        QCOMPARE(readBytes(folder() + "/.txt"), QByteArray("keep"));
    }

    void failedRemovalKeepsTheFile()
    {
        MainContent content;
        firstLoad(content);
        // A folder where the file should be: the check fails, the folder stays.
        QVERIFY(QDir().mkpath(folder() + "/D_1_1.txt"));
        // Removal returns 0 and leaves the folder in place.
        QCOMPARE(content.removeWelderFile("D_1_1"), 0);
        QVERIFY(QFileInfo(folder() + "/D_1_1.txt").isDir());

        const QString text = gen("R", 3);
        QVERIFY(content.saveWelderText(text));
        // Root is not bound by permissions, so the remaining steps would not fail for it.
        if (!permissionsHold(folder()))
            QSKIP("file permissions do not stop this user (root)");
        // A read-only file: the check fails and the file stays as it was.
        QFile::setPermissions(storedPath(nameOf("R")), QFile::ReadOwner);
        // Removing a read-only file returns 0.
        QCOMPARE(content.removeWelderFile(nameOf("R")), 0);
        QFile::setPermissions(storedPath(nameOf("R")), QFile::ReadOwner | QFile::WriteOwner);
        // A folder that refuses the removal: the check passes without
        // changing the file, the removal fails.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
        QCOMPARE(content.removeWelderFile(nameOf("R")), 0);
        // Write permission is given back before the checks, so a failing comparison does not leave
        // a folder that init() cannot delete.
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // After both failed removals, the file holds its saved bytes and its entry is still
        // listed.
        QCOMPARE(readBytes(storedPath(nameOf("R"))), text.toUtf8());
        QCOMPARE(content.getWelderList().size(), 1);
    }

    // --- loading and saving -------------------------------------------------

    void firstLoadSkipsBadFiles()
    {
        QVERIFY(QDir().mkpath(folder()));
        writeBytes(storedPath(nameOf("Good")), gen("Good", 5).toUtf8());
        // The file is stored in the Windows-1250 encoding and must still load. It is one of the
        // two names expected in the list.
        writeBytes(storedPath(nameOf("Also good")), QTextCodec::codecForName("Windows-1250")
                   ->fromUnicode(gen("Also good", 4, 1, "ZEVe")));
        // A header of three fields.
        writeBytes(storedPath("bad header"), "BZW\tonly\tthree\n");
        // A second weld line with one field too many.
        writeBytes(storedPath(nameOf("Bad weld")), withBadSecondWeld(gen("Bad weld", 3)).toUtf8());
        writeBytes(storedPath("empty"), QByteArray());
        // Random bytes, different on each run, so no fixed content decides the result.
        QByteArray binary(8192, '\0');
        for (char &c : binary)
            c = char(QRandomGenerator::global()->bounded(256));
        writeBytes(storedPath("binary"), binary);
        QFile huge(storedPath("huge"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // resize makes a file one byte over the largest size a machine file may have, without
        // writing its contents.
        QVERIFY(huge.resize(WelderFile::MaxFileSize + 1));
        huge.close();
        // A folder, and below a named pipe, each under a ".txt" name. The load must neither list
        // them nor block on opening the pipe.
        QVERIFY(QDir().mkpath(storedPath("folder")));
        QCOMPARE(::mkfifo(QFile::encodeName(storedPath("pipe")).constData(), 0600), 0);
        // The temporary file of a save that never finished.
        writeBytes(folder() + "/" + nameOf("Good") + ".txt.Ab12Cd", gen("Good", 9).toUtf8());
        const bool canLock = permissionsHold(folder());
        if (canLock) {
            writeBytes(storedPath(nameOf("Locked")), gen("Locked", 2).toUtf8());
            // With no permissions at all, the file cannot be read by a user whom permissions bind.
            QFile::setPermissions(storedPath(nameOf("Locked")), QFileDevice::Permissions());
        }

        MainContent content;
        QSignalSpy files(&content, &MainContent::filesChanged);
        DebugLog::lines.clear();
        {
            DebugLog log;
            content.loadFiles();
            content.waitForLoad();
        }
        // Every file left out is named in the debug log.
        for (const QString &skipped : QStringList{"bad header.txt", nameOf("Bad weld") + ".txt", "empty.txt", "binary.txt",
                                       "huge.txt", nameOf("Good") + ".txt.Ab12Cd"})
            QVERIFY2(DebugLog::mentions(skipped), qPrintable(skipped));
        QStringList listed = names(content.getWelderList());
        listed.sort();
        QCOMPARE(listed, QStringList({nameOf("Also good"), nameOf("Good")}));
        QCOMPARE(weldCount(entry(content, nameOf("Good"))), 5);
        // The whole first load emits filesChanged once.
        QCOMPARE(files.count(), 1);
        QVERIFY(!content.getIsFirstLoad());
        // The skip comes last, so root still runs every check above and only the unreadable file's
        // part is noted as not exercised.
        if (!canLock)
            QSKIP("unreadable files cannot be made for this user (root)");
    }

    void laterLoadsReadChangedFilesOnly()
    {
        QVERIFY(QDir().mkpath(folder()));
        for (const QString &machine : {"A", "B", "C"})
            writeBytes(storedPath(nameOf(machine)), gen(machine, 3).toUtf8());
        MainContent content;
        QSignalSpy files(&content, &MainContent::filesChanged);
        content.loadFiles();
        // The list is checked straight after loadFiles, with no waitForLoad call.
        QCOMPARE(names(content.getWelderList()).size(), 3);

        // Written behind the program's back: not read again.
        writeBytes(storedPath(nameOf("A")), gen("A", 7).toUtf8());
        // A file changed outside the store is not read again, so A keeps 3 welds, yet the load
        // still emits filesChanged.
        content.loadFiles();
        QCOMPARE(weldCount(entry(content, nameOf("A"))), 3);
        QCOMPARE(files.count(), 2);

        // Saved through the store: read again, and its entry moves to the end.
        const QString first = names(content.getWelderList()).first();
        // section(u'_', 0, 0) keeps the text before the first underscore, so "A_12_3" gives back
        // "A" and gen rebuilds that machine with 5 welds.
        const QString text = gen(first.section(u'_', 0, 0), 5);
        QVERIFY(content.saveWelderText(text));
        // The stored file holds exactly the saved text.
        QCOMPARE(readBytes(storedPath(first)), text.toUtf8());
        QCOMPARE(names(content.getWelderList()).size(), 3);
        // The saved machine is reread and moved to the end of the list, with no duplicate entry.
        QCOMPARE(names(content.getWelderList()).last(), first);
        QCOMPARE(weldCount(entry(content, first)), 5);
        // After the save the changed list is empty, and one more emission is counted.
        QVERIFY(content.getChangedWelderList().isEmpty());
        QCOMPARE(files.count(), 3);

        // Naming A in the changed list makes the next load read it again: 7 welds, moved last,
        // still three entries.
        content.setChangedWelderList({nameOf("A")});
        content.loadFiles();
        QCOMPARE(names(content.getWelderList()).last(), nameOf("A"));
        QCOMPARE(weldCount(entry(content, nameOf("A"))), 7);
        QCOMPARE(content.getWelderList().size(), 3);
    }

    // Whatever its caller, the save writes only text that loads again and
    // never replaces a machine by one of another welder type.
    void saveWelderTextWritesOnlyLoadableText_data()
    {
        QTest::addColumn<QString>("text");
        // An empty storedName means the text's own file must not exist after the refusal. A name
        // means the text would land on the already stored S.
        QTest::addColumn<QString>("storedName");
        QTest::newRow("bad weld line") << withBadSecondWeld(gen("V", 3)) << QString();
        QTest::newRow("unknown welder type with welds") << gen("V", 2, 1, "XYZ") << QString();
        // Welder type ZEVe, counter 9 and the name S_12_3, colliding with the stored BZW machine.
        QTest::newRow("another type than the stored machine") << gen("S", 4, 1, "ZEVe", 9) << nameOf("S");
    }

    void saveWelderTextWritesOnlyLoadableText()
    {
        QFETCH(QString, text);
        QFETCH(QString, storedName);
        MainContent content;
        firstLoad(content);
        // A stored BZW machine S with two welds, whose bytes must come through every refused save
        // unchanged.
        QVERIFY(content.saveWelderText(gen("S", 2)));
        const QByteArray stored = readBytes(storedPath(nameOf("S")));

        QVERIFY(!content.saveWelderText(text));
        if (storedName.isEmpty())
            QVERIFY(!QFileInfo::exists(storedPath(content.welderNameFromText(text))));
        QCOMPARE(readBytes(storedPath(nameOf("S"))), stored);
        QCOMPARE(names(content.getWelderList()), QStringList{nameOf("S")});
    }

    // A file under a machine's name that does not read as that machine (cut
    // off, or holding another machine) is never overwritten: it is kept
    // beside the new one. A cut-off file goes under a name that the folder
    // listing skips; another machine's file under one that keeps that
    // machine listed, and the import says so.
    void fileOfAnotherMachineIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("old");
        // listedFirst is what the first load lists from the old file: nothing for the cut-off
        // text, "K_12_4" for the other machine.
        QTest::addColumn<QStringList>("listedFirst");
        QTest::addColumn<QString>("keptPattern");
        QTest::addColumn<QString>("report");
        // The header stops mid-field. The kept name ends in ".unreadable-" with eight and six
        // digits and no ".txt", which the folder listing skips.
        QTest::newRow("cut off") << QByteArray("BZW\tcut off in the mid") << QStringList() << "\\.txt\\.unreadable-\\d{8}-\\d{6}$"
                                 << "The file K_12_3.txt did not read as a machine (Invalid header data received); "
                                    "it was kept aside as ";
        // Changing "\t12\t3\t" to "\t12\t4\t" makes the old file hold K_12_4 under K_12_3's name.
        // Its kept name ends in ".txt", so K_12_4 is listed from there.
        QTest::newRow("another machine") << gen("K", 4).replace("\t12\t3\t", "\t12\t4\t").toUtf8()
                                         << QStringList{"K_12_4"} << "\\.txt\\.kept-\\d{8}-\\d{6}\\.txt$"
                                         << "The file K_12_3.txt held the machine K_12_4; it was kept aside as ";
    }

    void fileOfAnotherMachineIsKeptAside()
    {
        QFETCH(QByteArray, old);
        QFETCH(QStringList, listedFirst);
        QFETCH(QString, keptPattern);
        QFETCH(QString, report);
        QVERIFY(QDir().mkpath(folder()));
        writeBytes(storedPath(nameOf("K")), old);
        const QString incoming = scratch("files/k.txt");
        writeBytes(incoming, gen("K", 2).toUtf8());
        // After the import, K_12_3 is listed beside whatever the old file listed.
        const QStringList listedAfter = QStringList{nameOf("K")} + listedFirst;
        QString kept;
        {
            MainContent content;
            firstLoad(content);
            QCOMPARE(names(content.getWelderList()), listedFirst);
            content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)});
            QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
            QStringList listed = names(content.getWelderList());
            listed.sort();
            QCOMPARE(listed, listedAfter);
            // Exactly one file starts with "K_12_3.txt." and its name must match the row's
            // pattern.
            const QStringList files = QDir(folder()).entryList({nameOf("K") + ".txt.*"}, QDir::Files);
            QCOMPARE(files.size(), 1);
            kept = files.first();
            QVERIFY2(QRegularExpression(keptPattern).match(kept).hasMatch(), qPrintable(kept));
            // The report line gives the stored name and weld counts, then the row's text with the
            // kept file's native path. For another machine it also says that the machine is listed
            // from there.
            QCOMPARE(content.getImportReport(),
                     "k.txt: stored as " + nameOf("K") + ", 2 welds, 2 new\n  " + report + QDir::toNativeSeparators(folder() + u'/' + kept)
                             + (listedFirst.isEmpty() ? "" : " and is listed again from there"));
            // The first outcome's keptAside.machine is empty for the cut-off file, since value(0)
            // of an empty list is an empty string, and "K_12_4" for the other machine.
            const ImportReport::Outcome outcome = content.getLastImport().value(0);
            QCOMPARE(outcome.keptAside.machine, listedFirst.value(0));
            if (!listedFirst.isEmpty())
                QCOMPARE(weldCount(entry(content, listedFirst.first())), 4);
        }
        // Once content is destroyed with its scope, the machine's own file holds exactly the
        // imported text and the kept file holds the old bytes.
        QCOMPARE(readBytes(storedPath(nameOf("K"))), gen("K", 2).toUtf8());
        QCOMPARE(readBytes(folder() + u'/' + kept), old);

        DebugLog::lines.clear();
        DebugLog log;
        // A fresh MainContent reads only what is on disk, so the lists below prove that the kept
        // files survive a restart.
        MainContent restarted;
        restarted.loadFiles();
        QStringList listed = names(restarted.getWelderList());
        listed.sort();
        QCOMPARE(listed, listedAfter);
        QCOMPARE(weldCount(entry(restarted, nameOf("K"))), 2);
        // The cut-off kept file is skipped on load and named in the debug log.
        if (listedFirst.isEmpty())
            QVERIFY(DebugLog::mentions(kept));
        // Created by hand under that name: present already.
        QCOMPARE(restarted.createEmptyMachine("BZW", "K", "12", "3"), 2);
    }

    // A machine read from a file put into the folder under another name:
    // its welds go into the machine's own file with the new ones.
    void importIntoAMachineOfAFileNamedByHand()
    {
        QVERIFY(QDir().mkpath(folder()));
        // A file under a name chosen by hand, holding welds 1 to 3 of machine H.
        writeBytes(folder() + QStringLiteral("/by hand.txt"), gen("H", 3).toUtf8());
        const QString incoming = scratch("files/h.txt");
        // The incoming file holds welds 4 and 5.
        writeBytes(incoming, gen("H", 2, 4).toUtf8());
        MainContent content;
        firstLoad(content);
        content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
        // The machine's own file ends up with welds 1 to 5, the hand-named file's welds plus the
        // new ones.
        QCOMPARE(weldNumbers(QString::fromUtf8(readBytes(storedPath(nameOf("H"))))), range(1, 5));
    }

    // A save that cannot be made says why: a link planted under a machine's
    // file name (never written through, wherever it leads), a folder of
    // that name, a name too long for the file system. The store stays as
    // it was.
    void saveFailureReasons_data()
    {
        QTest::addColumn<QString>("machineType");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("reason");
        // Three rows expect this same reason: a link to an existing file outside the store and a
        // link to nothing outside it.
        const QString outside = "the name is a symbolic link leading outside its folder";
        QTest::newRow("link to a file outside the store") << "L" << "link outside" << outside;
        QTest::newRow("link to nothing outside") << "L" << "link nowhere" << outside;
        QTest::newRow("link to a file of the store") << "L" << "link inside"
                                                     << "the name is a symbolic link, which is never written through";
        QTest::newRow("link loop") << "L" << "link loop" << "the name is a symbolic link that loops";
        QTest::newRow("folder") << "F" << "folder" << "a folder has that name";
        // Three hundred bytes of "N" plus "_12_3.txt" make a single name longer than common file
        // systems allow for one path component.
        QTest::newRow("name of 300 bytes") << QString(300, u'N') << "" << "the name is too long for the file system";
    }

    void saveFailureReasons()
    {
        QFETCH(QString, machineType);
        QFETCH(QString, setUp);
        QFETCH(QString, reason);
        QVERIFY(QDir().mkpath(folder()));
        const QString path = storedPath(nameOf(machineType));
        const QString target = scratch("files/target");
        if (setUp == QLatin1String("link outside")) {
            writeBytes(target, "keep");
            // The link leads to an existing file outside the store, and that file must still read
            // "keep" afterwards.
            QVERIFY(QFile::link(target, path));
        } else if (setUp == QLatin1String("link nowhere")) {
            // The link leads to a path outside the store that does not exist yet, and it must not
            // be created.
            QVERIFY(QFile::link(target, path));
        } else if (setUp == QLatin1String("link inside")) {
            writeBytes(folder() + "/other.bin", "keep");
            // The link leads to another file inside the welder folder.
            QVERIFY(QFile::link(folder() + "/other.bin", path));
        } else if (setUp == QLatin1String("link loop")) {
            // Two links that lead to each other: "path.other" points at path, and path points at
            // "path.other".
            QVERIFY(QFile::link(path, path + ".other"));
            QVERIFY(QFile::link(path + ".other", path));
        } else if (setUp == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        }
        // The snapshot is taken before the import, so the comparison after it shows that the
        // failed save added or removed no file.
        const QStringList before = allFiles(WelderStore::baseFolder());
        const QString incoming = scratch("files/l.txt");
        writeBytes(incoming, gen(machineType, 2).toUtf8());
        MainContent content;
        firstLoad(content);

        content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)});
        // The status is the NotSaved text, ": " and the row's reason.
        QCOMPARE(content.getReadDataLogMessage(), NotSaved + ": " + reason);
        QCOMPARE(allFiles(WelderStore::baseFolder()), before);
        // A planted link is left as a link, not replaced by a file.
        if (setUp.startsWith(QLatin1String("link")))
            QVERIFY(QFileInfo(path).isSymLink());
        // Only the outside-link row has a target file. In every other row the target path must
        // still not exist.
        if (setUp == QLatin1String("link outside"))
            QCOMPARE(readBytes(target), QByteArray("keep"));
        else
            QVERIFY(!QFileInfo::exists(target));
        // No machine is listed after a failed save.
        QVERIFY(content.getWelderList().isEmpty());
    }

    void saveWelderTextWithoutName()
    {
        MainContent content;
        firstLoad(content);
        QSignalSpy files(&content, &MainContent::filesChanged);
        // "null" gives an empty machine name, so the save is refused. The folder is scanned all
        // the same, and the base folder holds no file.
        QVERIFY(!content.saveWelderText(QStringLiteral("null\n")));
        QCOMPARE(files.count(), 1); // the folder is scanned all the same
        QCOMPARE(allFiles(WelderStore::baseFolder()), QStringList());
    }

    // The store's debug lines are English, under the category fusora.store,
    // and unseen unless asked for (QT_LOGGING_RULES, or the filter rules).
    void debugLinesOnlyWhenAskedFor()
    {
        MainContent content;
        firstLoad(content);
        // The same refused save runs twice, first without and then with the store's debug category
        // turned on.
        for (const bool asked : {false, true}) {
            DebugLog::lines.clear();
            DebugLog log(asked);
            QVERIFY(!content.saveWelderText(QStringLiteral("null\n")));
            // Unasked there is no line at all. Asked there is exactly one line, with the category
            // prefix that DebugLog adds.
            QCOMPARE(DebugLog::lines, asked ? QStringList{"fusora.store: Empty welder name: nothing stored"}
                                            : QStringList());
        }
    }

    // --- export and import --------------------------------------------------

    void exportShownWeldsAndImportThemBack()
    {
        // A machine whose name holds a dot, so its file has two suffixes.
        const QString type = QStringLiteral("ZZ 1.5");
        MainContent content;
        firstLoad(content);
        // The store holds welds 1 to 6.
        QVERIFY(content.saveWelderText(gen(type, 6)));

        // The same machine as another store holds it: welds 4 to 10; the
        // interface shows and exports welds 5, 8 and 10 only.
        const QVariantMap other = WelderModel::parseWelderText(gen(type, 7, 4));
        QVariantList shown;
        for (const QVariant &weld : other.value("Welds").toList()) {
            // Welds are matched by their "nr" field as a string.
            if (QList<QString>{"5", "8", "10"}.contains(weld.toMap().value("nr").toString()))
                shown.append(weld);
        }
        QCOMPARE(shown.size(), 3);
        const QString exportFolder = scratch("files");
        const QByteArray storedBefore = readBytes(storedPath(nameOf(type)));
        // The export writes the other copy's header with only the three shown welds into the
        // scratch folder.
        QVERIFY(content.saveWelder(exportFolder, other.value("Header").toString(), shown));

        // The export file is the machine name plus ".fsd".
        const QString exported = exportFolder + u'/' + nameOf(type) + ".fsd";
        // The exported file starts with the byte 's', the same form bad.fsd below is built with,
        // "s" and then the encrypted text.
        QVERIFY(readBytes(exported).startsWith('s'));
        QString text = WelderFile::readWelderFile(exported);
        QCOMPARE(weldNumbers(text), QList<qint64>({5, 8, 10}));
        // Exporting leaves the stored file byte for byte as it was.
        QCOMPARE(readBytes(storedPath(nameOf(type))), storedBefore);

        StatusLog log(content);
        // The file is handed as a bare path in a QUrl with no scheme.
        content.saveWeldersFromFiles({QUrl(exported)});
        QCOMPARE(log.messages.last(), QStringLiteral("Receiving data completed"));
        // Welds 8 and 10 are added to 1 to 6, and 5 is present already, so the machine holds eight
        // welds.
        QCOMPARE(weldNumbers(QString::fromUtf8(readBytes(storedPath(nameOf(type))))),
                 QList<qint64>({1, 2, 3, 4, 5, 6, 8, 10}));
        QCOMPARE(weldCount(entry(content, nameOf(type))), 8);
        QCOMPARE(content.getWelderList().size(), 1);
    }

    // Scrambling shifts every UTF-16 unit: some characters come back as
    // something else, and such an export must not claim success.
    void exportThatCannotBeReadBack_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<bool>("saved");
        // The row's operator name must come back unchanged.
        QTest::newRow("plain letters") << QString::fromUtf8("Łukasz Kołodziej") << true;
        // One of the two lands at the parity that cuts its surrogate pair.
        QTest::newRow("emoji with skin tone") << QString::fromUtf8("Jan 👍🏻 👍🏻") << false;
        // Two characters just below the surrogate range, expected to fail the read-back.
        QTest::newRow("just below the surrogates") << QString(QChar(0xD7FE)) + QChar(0xD7FE) << false;
        // Two control codes that the row's name says become a line feed, expected to fail the
        // read-back.
        QTest::newRow("control code that becomes a line feed") << QString(QChar(0x07)) + QChar(0x07) << false;
    }

    void exportThatCannotBeReadBack()
    {
        QFETCH(QString, operatorName);
        QFETCH(bool, saved);
        // lines[0] is the header, so lines[2] is the second weld line. Its sixth field is replaced
        // by the operator name.
        QStringList lines = gen("X", 2).trimmed().split(u'\n');
        QStringList fields = lines[2].split(u'\t');
        fields[5] = operatorName;
        lines[2] = fields.join(u'\t');
        QVariantList welds;
        // Each weld is handed to saveWelder as a map holding its line under "WeldData".
        for (int i = 1; i < lines.size(); ++i)
            welds.append(QVariantMap{{"WeldData", lines.at(i)}});

        MainContent content;
        QSignalSpy message(&content, &MainContent::saveDataLogMessageChanged);
        const QString exported = scratch("files/") + nameOf("X") + ".fsd";
        QCOMPARE(content.saveWelder(scratch("files"), lines.first(), welds), saved);
        // Each call to saveWelder changes the save message exactly once, in success and in
        // failure.
        QCOMPARE(message.count(), 1);
        if (saved) {
            QCOMPARE(content.getSaveDataLogMessage(), QStringLiteral("Data saving completed"));
            QString text = WelderFile::readWelderFile(exported);
            WelderText::unescape(text);
            // After unescaping, the read-back text must equal the original lines joined with
            // newlines and ending in one newline.
            QCOMPARE(text, lines.join(u'\n') + u'\n');
        } else {
            QVERIFY(content.getSaveDataLogMessage().startsWith("The saved file could not be read back unchanged"));
            // An export that cannot be read back unchanged leaves no file behind.
            QVERIFY(!QFileInfo::exists(exported));
        }
    }

    void exportWithoutNameWritesNothing()
    {
        MainContent content;
        // Without a name from the "null" header, nothing is exported.
        QVERIFY(!content.saveWelder(scratch("files"), QStringLiteral("null"), {}));
        // A machine type that climbs out of the folder is refused as well. The check below looks
        // at the whole scratch tree, so a file placed one level up would also show.
        QVERIFY(!content.saveWelder(scratch("files"), gen("../up", 0), {}));
        QCOMPARE(allFiles(m_scratch + "/files"), QStringList());
        QCOMPARE(allFiles(m_scratch).filter(".fsd"), QStringList());
    }

    void importValidThenInvalid()
    {
        // The suffix ".BZW" is accepted, and the bytes are in the Windows-1250 encoding.
        const QString valid = scratch("files/valid.BZW");
        const QString invalid = scratch("files/invalid.txt");
        writeBytes(valid, QTextCodec::codecForName("Windows-1250")->fromUnicode(gen("Imp", 4)));
        // A header of only two fields, which cannot be read.
        writeBytes(invalid, "BZW\tx\n");
        MainContent content;
        firstLoad(content);
        StatusLog log(content);
        QSignalSpy completed(&content, &MainContent::isDataTransferCompletedChanged);

        // Both files go through one call, in this order.
        content.saveWeldersFromFiles({QUrl(valid), QUrl(invalid)});
        // Each file's outcome while it goes, then how many were stored; the
        // report names every file and what became of it.
        QCOMPARE(log.messages, QStringList({"Receiving data...", "Receiving data completed",
                                            "Invalid header data received", "1 of 2 files stored"}));
        QCOMPARE(content.getImportReport(), QStringLiteral("1 of 2 files stored\nvalid.BZW: stored as %1, 4 welds, 4 new\n"
                                                           "invalid.txt: Invalid header data received")
                                                .arg(nameOf("Imp")));
        // The whole import is one busy period: true once, then false.
        QCOMPARE(log.busy, QList<bool>({true, false}));
        // The completed flag changes once for the whole import and ends set.
        QCOMPARE(completed.count(), 1);
        QVERIFY(content.getIsDataTransferCompleted());
        QCOMPARE(names(content.getWelderList()), QStringList{nameOf("Imp")});
        // The file is stored as UTF-8 of the same text, not in the encoding it came in.
        QCOMPARE(readBytes(storedPath(nameOf("Imp"))), gen("Imp", 4).toUtf8());
    }

    void importMergesFilesOfOneMachine()
    {
        // A plain file with welds 1 to 5, then a scrambled one with 4 to 9
        // and a higher weld counter.
        const QString plain = scratch("files/first.txt");
        writeBytes(plain, gen("Twice", 5).toUtf8());
        // Six welds starting at 4, so welds 4 to 9.
        const QVariantMap later = WelderModel::parseWelderText(gen("Twice", 6, 4));
        const QString scrambled = scratch("files/second.fsd");
        // scrambledContent builds the ".fsd" form from the header and welds.
        writeBytes(scrambled, WelderFile::scrambledContent(later.value("Header").toString(),
                                                           later.value("Welds").toList()).toUtf8());
        MainContent content;
        firstLoad(content);
        content.saveWeldersFromFiles({QUrl(plain), QUrl(scrambled)});
        // Both files name the same machine and both count as stored.
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("2 of 2 files stored"));
        QCOMPARE(content.getWelderList().size(), 1);
        const QString stored = QString::fromUtf8(readBytes(storedPath(nameOf("Twice"))));
        // The overlapping welds 4 and 5 are kept once, giving 1 to 9 in one machine.
        QCOMPARE(weldNumbers(stored), range(1, 9));
        // The merged file equals the generator's own text for nine welds, header included.
        QCOMPARE(stored, gen("Twice", 9));
    }

    // A file whose last weld line is cut short: the complete weld stays,
    // whichever of the two was stored first, and the report names the weld.
    void importOfACutWeldLine_data()
    {
        QTest::addColumn<bool>("cutStoredFirst");
        // In this row the complete text is already stored and the cut one is imported. The next
        // row does the reverse.
        QTest::newRow("complete weld stored") << false;
        QTest::newRow("cut weld stored") << true;
    }

    void importOfACutWeldLine()
    {
        QFETCH(bool, cutStoredFirst);
        const QString complete = gen("C", 3);
        // trimmed() removes the final newline first, so chop(7) removes seven characters of the
        // last weld line (weld 3), not the line break.
        QString cut = complete.trimmed();
        cut.chop(7); // into the last weld's samples
        const QString file = scratch("files/c.txt");
        // The file holds whichever text was not stored before.
        writeBytes(file, (cutStoredFirst ? complete : cut).toUtf8());
        MainContent content;
        firstLoad(content);
        QVERIFY(content.saveWelderText(cutStoredFirst ? cut : complete));

        content.saveWeldersFromFiles({QUrl::fromLocalFile(file)});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
        // Three welds with none new, and weld 3's cut line is named as left out.
        QCOMPARE(content.getImportReport(), "c.txt: stored as " + nameOf("C") + ", 3 welds, 0 new"
                 + "\n  Incomplete weld lines left out (the complete welds are kept): nr 3");
        // The stored file equals what WelderText::merge makes of the complete text alone.
        QCOMPARE(readBytes(storedPath(nameOf("C"))), WelderText::merge(QString(), complete).toUtf8());
        QCOMPARE(weldCount(entry(content, nameOf("C"))), 3);
    }

    void importBadPaths_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("status");
        QTest::newRow("missing") << "files/missing.fsd" << "No data";
        // The scratch "files" folder itself, not a file.
        QTest::newRow("folder") << "files" << "No data";
        QTest::newRow("empty") << "files/empty.txt" << "No data";
        QTest::newRow("not a welder text") << "files/notes.txt" << "Invalid header data received";
        // The weld with one field too many is reported by its number, 2.
        QTest::newRow("bad weld line") << "files/bad.fsd" << "Invalid welds data received (weld nr: 2)";
        // A named pipe must give "No data" rather than block on opening it.
        QTest::newRow("pipe") << "files/pipe" << "No data";
    }

    void importBadPaths()
    {
        QFETCH(QString, file);
        QFETCH(QString, status);
        // The fixtures are made for each row. init() empties "files" first, so mkfifo does not
        // find an existing pipe.
        writeBytes(scratch("files/empty.txt"), QByteArray());
        writeBytes(scratch("files/notes.txt"), "Shopping list\nmilk\n");
        writeBytes(scratch("files/bad.fsd"), ("s" + WelderFile::encrypt(withBadSecondWeld(gen("Bad", 3)))).toUtf8());
        QCOMPARE(::mkfifo(QFile::encodeName(scratch("files/pipe")).constData(), 0600), 0);
        writeBytes(scratch("files/good.txt"), gen("Good", 2).toUtf8());

        MainContent content;
        firstLoad(content);
        content.saveWeldersFromFiles({QUrl(scratch(file))});
        QCOMPARE(content.getReadDataLogMessage(), status);
        QVERIFY(content.getWelderList().isEmpty());

        // The bad file first, then a good one: only the good machine is stored.
        content.saveWeldersFromFiles({QUrl(scratch(file)), QUrl(scratch("files/good.txt"))});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("1 of 2 files stored"));
        // The report has three lines: the summary, the bad file's name with its status, and the
        // good file's stored line.
        QCOMPARE(content.getImportReport().split('\n'),
                 QStringList({"1 of 2 files stored", QFileInfo(scratch(file)).fileName() + ": " + status,
                              "good.txt: stored as " + nameOf("Good") + ", 2 welds, 2 new"}));
        QCOMPARE(names(content.getWelderList()), QStringList{nameOf("Good")});
        QVERIFY(!content.getIsBusy());

        // A single file shows its own outcome, not the report of the last
        // import.
        content.saveWeldersFromFiles({QUrl(scratch(file))});
        QCOMPARE(content.getReadDataLogMessage(), status);
        QCOMPARE(content.getImportReport(), QString());
    }

    void importPathForms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("file URL") << "url";
        QTest::newRow("path") << "path";
        QTest::newRow("path without its first slash") << "stripped";
    }

    // The interface hands paths from which it removed "file:///".
    void importPathForms()
    {
        QFETCH(QString, form);
        // The file name holds blanks, a dot and '#'. In a URL parsed from text, the '#' would
        // start a fragment.
        const QString path = scratch("files/ZZ 1.5 #1.txt");
        writeBytes(path, gen("Form", 2).toUtf8());
        QUrl url = QUrl::fromLocalFile(path);
        // A bare path in a QUrl with no scheme.
        if (form == "path")
            url = QUrl(path);
        else if (form == "stripped")
            url = QUrl(path.mid(1));
        MainContent content;
        firstLoad(content);
        content.saveWeldersFromFiles({url});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
        QCOMPARE(names(content.getWelderList()), QStringList{nameOf("Form")});
    }

    // Text of another welder type under a stored machine's name is never
    // merged into it: whatever its weld counter, with or without welds.
    void importOfAnotherWelderType_data()
    {
        QTest::addColumn<QString>("storedType");
        QTest::addColumn<QString>("text");
        // Welder type ZEVe against a stored BZW machine, with counter 99 and no welds.
        QTest::newRow("header only, higher count") << "BZW" << gen("ZZ 1", 0, 1, "ZEVe", 99);
        QTest::newRow("with a weld, higher count") << "BZW" << gen("ZZ 1", 1, 3, "ZEVe", 99);
        QTest::newRow("with a weld, lower count") << "BZW" << gen("ZZ 1", 1, 3, "ZEVe", 1);
        // An unknown code "QQ", header only.
        QTest::newRow("unknown type, header only") << "BZW" << gen("ZZ 1", 0, 1, "QQ", 99);
        // The stored machine is ZEVp and the incoming text ZEVx.
        QTest::newRow("other pre-insulated code, same layout") << "ZEVp" << gen("ZZ 1", 1, 3, "ZEVx", 99);
    }

    void importOfAnotherWelderType()
    {
        QFETCH(QString, storedType);
        QFETCH(QString, text);
        MainContent content;
        firstLoad(content);
        // The stored machine has two welds of the row's stored type.
        QVERIFY(content.saveWelderText(gen("ZZ 1", 2, 1, storedType)));
        const QByteArray stored = readBytes(storedPath(nameOf("ZZ 1")));
        const QString file = scratch("files/other.txt");
        writeBytes(file, text.toUtf8());

        content.saveWeldersFromFiles({QUrl::fromLocalFile(file)});
        // Every row is refused with the other-type message, and the stored bytes, type and two
        // welds stay.
        QCOMPARE(content.getReadDataLogMessage(), AnotherType);
        QCOMPARE(readBytes(storedPath(nameOf("ZZ 1"))), stored);
        QCOMPARE(entry(content, nameOf("ZZ 1")).value("welderType").toString(), storedType);
        QCOMPARE(weldCount(entry(content, nameOf("ZZ 1"))), 2);
    }

    // A write whose result would pass the size a machine file may hold is
    // refused before anything is written (the limit lowered for the test),
    // in the window's import and in every other write (a transfer, a
    // download: StoreWriter::merge), and the store stays as it was. A file
    // over the limit is named as too large: chosen for import, or in the
    // store.
    void mergePastTheSizeLimit()
    {
        // 1 MB in bytes, the lowered limit and the unit of the messages.
        constexpr qint64 Mb = 1024 * 1024;
        MainContent content;
        firstLoad(content);
        // The store holds welds 1 to 1500.
        QVERIFY(content.saveWelderText(gen("Big", 1500)));
        const QString path = storedPath(nameOf("Big"));
        const QByteArray before = readBytes(path);
        const QStringList files = allFiles(WelderStore::baseFolder());
        const QString incoming = scratch("files/big.txt");
        // The incoming file holds welds 1501 to 3000, so a merge would hold 3000.
        writeBytes(incoming, gen("Big", 1500, 1501).toUtf8());
        // Each file alone is under 1 MB, so only the merged result passes the lowered limit.
        QVERIFY(before.size() < Mb && QFileInfo(incoming).size() < Mb);

        WelderFile::setMaxFileSize(Mb);
        content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)});
        const QString refused = content.getReadDataLogMessage();
        // The direct StoreWriter::merge call must give the same refusal as the window's import.
        const StoreWriter::Outcome merged = StoreWriter::merge(folder(), gen("Big", 1500, 1501));
        // The limit is set back to 0 before any assertion, so a failing comparison cannot leave
        // the lowered limit in force for later steps.
        WelderFile::setMaxFileSize(0);
        QCOMPARE(merged.failure, refused);
        // The refused merge names no machine.
        QVERIFY(!merged.machine);
        QCOMPARE(readBytes(path), before);
        QCOMPARE(allFiles(WelderStore::baseFolder()), files);
        QCOMPARE(weldCount(entry(content, nameOf("Big"))), 1500);

        // Under the real limit it goes through: to the size it named.
        content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Receiving data completed"));
        // The merged file is over 1 MB.
        const qint64 size = QFileInfo(path).size();
        QVERIFY(size > Mb);
        // The refusal rounds the size up to whole MB: (size + Mb - 1) / Mb, for example 1.3 MB
        // gives 2.
        QCOMPARE(refused, nameOf("Big") + QStringLiteral(" would grow to %1 MB, past the 1 MB a machine file may "
                                                         "hold; nothing was stored").arg((size + Mb - 1) / Mb));

        // Read from the disk (not held by this process): past the limit.
        WelderFile::setMaxFileSize(Mb);
        // The stored file, now over the lowered limit, cannot be read for a merge.
        const QString storeTooLarge = StoreWriter::merge(folder(), gen("Big", 2, 3001)).failure;
        // A 100 kB limit makes the chosen incoming file too large, while it stays under 1 MB.
        WelderFile::setMaxFileSize(100 * 1024);
        content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)});
        const QString chosenTooLarge = content.getReadDataLogMessage();
        WelderFile::setMaxFileSize(0);
        QCOMPARE(storeTooLarge, nameOf("Big") + QStringLiteral(".txt cannot be read (%1 MB, past the 1 MB a machine "
                                                               "file may hold); nothing was stored")
                                                        .arg((size + Mb - 1) / Mb));
        // The size is rounded up to whole kB, (bytes + 1023) / 1024.
        QCOMPARE(chosenTooLarge, QStringLiteral("Too large: %1 kB, past the 100 kB a machine file may hold")
                                         .arg((QFileInfo(incoming).size() + 1023) / 1024));
        // Neither refusal changed the stored file.
        QCOMPARE(QFileInfo(path).size(), size);
    }

    void importReportsAFailedSave()
    {
        MainContent content;
        firstLoad(content);
        const QString old = gen("Full", 2);
        QVERIFY(content.saveWelderText(old));
        const QString bigger = scratch("files/bigger.txt");
        // Three hundred welds, larger than the 64 kB cap set below.
        writeBytes(bigger, gen("Full", 300).toUtf8());
        {
            // A disk that fills up during the save.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit saved{};
            // The current limits are kept and set back straight after the import, so later writes
            // in the run are not capped.
            getrlimit(RLIMIT_FSIZE, &saved);
            rlimit limit = saved;
            // Only the soft limit is lowered, to 64 kB per file.
            limit.rlim_cur = 64 * 1024;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
            content.saveWeldersFromFiles({QUrl(bigger)});
            setrlimit(RLIMIT_FSIZE, &saved);
        }
        // The failed save gives the NotSaved text, and the import still ends as completed.
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("The data could not be saved"));
        QVERIFY(content.getIsDataTransferCompleted());
        // The old two-weld file and its entry come through the failed save unchanged.
        QCOMPARE(readBytes(storedPath(nameOf("Full"))), old.toUtf8());
        QCOMPARE(weldCount(entry(content, nameOf("Full"))), 2);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
