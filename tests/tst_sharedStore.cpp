// One store, many writers: fusora-cli processes and the window's
// MainContent writing the same machine at the same time, a writer that
// cannot get the machine's lock, a writer killed while it holds the lock in
// the middle of a save or right after making its lock file, a machine file
// that cannot be read, and a full disk.

#include "app/mainContent.h"
#include "device/welderText.h"
#include "model/machineListModel.h"
#include "store/storeWriter.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString CliPath = QStringLiteral(FUSORA_BINARY_DIR "/cli/fusora-cli");
const QString HolderPath = QStringLiteral(FUSORA_STORE_LOCK_HOLDER);
const QString FullDiskModule = QStringLiteral(FUSORA_FULL_DISK_MODULE);
const int Timeout = 120000;

const QString Name = QStringLiteral("RACE 1_500_1");
const QString Completed = QStringLiteral("Receiving data completed");
const QString Busy = QStringLiteral("Another Fusora window or fusora-cli is saving this machine; nothing was "
                                    "stored. Try again");
const QString NoSpace = QStringLiteral("No space left on the disk");

// Welds first..first+welds-1 of one machine: a weld number always gives the
// same line.
QString machineText(int first, int welds, const QString &machineType = QStringLiteral("RACE 1"), int samples = 20)
{
    WelderTextGenerator::Options o;
    o.welderType = QStringLiteral("BZW");
    o.welds = welds;
    o.firstWeldNr = first;
    o.samples = samples;
    o.seed = 7;
    o.machineType = machineType;
    o.machineNr = QStringLiteral("500");
    o.configNr = QStringLiteral("1");
    return WelderTextGenerator::generate(o);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<qint64> range(qint64 first, qint64 last)
{
    QList<qint64> numbers;
    for (qint64 n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

// How many of `expected` are missing from `numbers`.
int missing(const QList<qint64> &numbers, const QList<qint64> &expected)
{
    int count = 0;
    for (const qint64 n : expected)
        count += numbers.contains(n) ? 0 : 1;
    return count;
}

QProcessEnvironment cliEnvironment()
{
    return QProcessEnvironment::systemEnvironment();
}

} // namespace

class TestSharedStore : public QObject
{
    Q_OBJECT

    QString m_store;   // the store folder of the window and the command line
    QString m_files;   // files to import
    QString m_fileA;   // welds 1..1000
    QString m_fileB;   // welds 501..1500

    QString storedPath(const QString &name = Name) const { return m_store + u'/' + name + ".txt"; }

    // The weld numbers the machine's file holds, in order.
    QList<qint64> storedWelds(const QString &name = Name) const
    {
        const QString text = WelderFile::readMachineText(storedPath(name));
        QList<qint64> numbers;
        const QStringList lines = text.trimmed().split(u'\n');
        for (int i = 1; i < lines.size(); ++i)
            numbers.append(WelderText::weldNumber(lines.at(i)));
        return numbers;
    }

    // The store holding welds 1..200 of the machine and nothing else.
    void resetStore()
    {
        QDir(m_store).removeRecursively();
        QVERIFY(QDir().mkpath(m_store));
        QVERIFY(WelderFile::writeTextFile(m_store + u'/' + Name, WelderText::merge(QString(), machineText(1, 200)),
                                          WelderFile::plainExtension()));
    }

    QStringList storeFiles() const { return QDir(m_store).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    void startImport(QProcess &cli, const QString &file, const QProcessEnvironment &env = cliEnvironment()) const
    {
        cli.setProcessEnvironment(env);
        cli.start(CliPath, {"import", file, "--store", m_store});
    }

    static void firstLoad(MainContent &content)
    {
        content.loadFiles();
        content.waitForLoad();
    }

    static MachinePtr listed(MainContent &content, const QString &name = Name)
    {
        return qobject_cast<MachineListModel *>(content.getMachineList())->find(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(CliPath));
        const QString scratch = qEnvironmentVariable("FUSORA_TEST_SCRATCH", QDir::tempPath() + "/tst_sharedStore");
        m_store = scratch + QStringLiteral("/store");
        m_files = scratch + QStringLiteral("/files");
        QVERIFY(QDir().mkpath(m_files));
        WelderStore::setWelderFolder(m_store);
        m_fileA = m_files + QStringLiteral("/a.txt");
        m_fileB = m_files + QStringLiteral("/b.txt");
        writeBytes(m_fileA, machineText(1, 1000).toUtf8());
        writeBytes(m_fileB, machineText(501, 1000).toUtf8());
    }

    void init() { resetStore(); }

    void cleanup()
    {
        qunsetenv("FUSORA_TEST_FULL_DISK");
        qunsetenv("FUSORA_TEST_FULL_DISK_LOCKS");
        qunsetenv("FUSORA_TEST_FULL_DISK_CALLS");
        qunsetenv("FUSORA_TEST_UNREADABLE");
        qunsetenv("FUSORA_STORE_LOCK_TIMEOUT_MS");
    }

    // Two imports into one machine at once, over and over: the machine
    // always ends with the union of the stored welds and both files.
    void twoImportsAtOnce()
    {
        const int rounds = 20;
        int lost = 0;
        for (int round = 0; round < rounds; ++round) {
            resetStore();
            QProcess one;
            QProcess two;
            startImport(one, m_fileA);
            startImport(two, m_fileB);
            QVERIFY(one.waitForFinished(Timeout));
            QVERIFY(two.waitForFinished(Timeout));
            const QByteArray output = one.readAllStandardOutput() + two.readAllStandardOutput();
            QVERIFY2(one.exitCode() == 0 && two.exitCode() == 0, output.constData());
            QCOMPARE(output.count(Completed.toUtf8()), 2);
            lost += missing(storedWelds(), range(1, 1500));
            // Each counts as new what the file lacked when it wrote: between
            // them, every weld the store did not hold, once.
            int newWelds = 0;
            const QRegularExpression count(QStringLiteral("(\\d+) new\\)"));
            for (auto match = count.globalMatch(QString::fromUtf8(output)); match.hasNext();)
                newWelds += match.next().captured(1).toInt();
            QVERIFY2(newWelds == 1500 - 200, output.constData());
        }
        qInfo("%d rounds of two imports at once: %d welds lost", rounds, lost);
        QCOMPARE(lost, 0);
        QCOMPARE(storedWelds(), range(1, 1500)); // each weld once
        QCOMPARE(storeFiles(), QStringList{Name + ".txt"}); // no lock, no temporary file left
    }

    // The window imports while a command line import runs, or after one
    // ended that the window never read: it merges against the file on disk,
    // never against the copy it loaded at its start.
    void windowAndCommandLine()
    {
        const int rounds = 10;
        int lost = 0;
        for (int round = 0; round < rounds; ++round) {
            resetStore();
            MainContent content;
            firstLoad(content);
            QCOMPARE(listed(content)->weldCount(), 200);
            QProcess cli;
            startImport(cli, m_fileB);
            const bool cliFirst = round % 2 == 0;
            if (cliFirst)
                QVERIFY(cli.waitForFinished(Timeout));
            content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
            QVERIFY(cli.state() == QProcess::NotRunning || cli.waitForFinished(Timeout));
            QCOMPARE(content.getReadDataLogMessage(), Completed);
            QVERIFY2(cli.exitCode() == 0, cli.readAllStandardOutput().constData());
            lost += missing(storedWelds(), range(1, 1500));
            if (cliFirst)
                QCOMPARE(listed(content)->weldCount(), 1500);
            // A later write of the window starts from the file as it is.
            content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
            QCOMPARE(listed(content)->weldCount(), 1500);
            QCOMPARE(storedWelds(), range(1, 1500));
        }
        qInfo("%d rounds of the window and the command line: %d welds lost", rounds, lost);
        QCOMPARE(lost, 0);
    }

    // The window's writes wait on a thread of their own; closed while one
    // waits for another writer, the window gives the write up (nothing is
    // stored) instead of waiting out the lock's limit.
    void windowClosedWhileItsWriteWaits()
    {
        const QByteArray before = readBytes(storedPath());
        qputenv("FUSORA_STORE_LOCK_TIMEOUT_MS", "3600000");
        StoreWriter::MachineLock holder(m_store, Name);
        QVERIFY(holder.lock(0));
        {
            MainContent content;
            content.writeInBackground();
            firstLoad(content);
            content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
            QTRY_COMPARE(content.getStoreWaitMachine(), Name);
            QVERIFY(content.getIsBusy());
        }
        qunsetenv("FUSORA_STORE_LOCK_TIMEOUT_MS");
        QCOMPARE(readBytes(storedPath()), before);
    }

    // While another writer holds the machine, a writer that gives up stores
    // nothing and says so: exit status 1 on the command line.
    void writerThatCannotGetTheLock()
    {
        const QByteArray before = readBytes(storedPath());
        MainContent content;
        firstLoad(content);
        {
            StoreWriter::MachineLock holder(m_store, Name);
            QVERIFY(holder.lock(0));

            QProcessEnvironment env = cliEnvironment();
            env.insert("FUSORA_STORE_LOCK_TIMEOUT_MS", "200");
            QProcess cli;
            startImport(cli, m_fileA, env);
            QVERIFY(cli.waitForFinished(Timeout));
            const QString output = QString::fromUtf8(cli.readAllStandardError());
            QCOMPARE(cli.exitCode(), 1);
            QCOMPARE(output, m_fileA + ": " + Busy + "\n1 of 1 files were not stored\n");

            qputenv("FUSORA_STORE_LOCK_TIMEOUT_MS", "0");
            content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
            QCOMPARE(content.getReadDataLogMessage(), Busy);
            QVERIFY(content.getIsDataTransferCompleted());
            QCOMPARE(content.removeWelderFile(Name), 0);
            QCOMPARE(readBytes(storedPath()), before);
            QCOMPARE(listed(content)->weldCount(), 200);
        }
        // Released: the same import goes through.
        content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
        QCOMPARE(content.getReadDataLogMessage(), Completed);
        QCOMPARE(storedWelds(), range(1, 1000));
    }

    // A writer killed in the middle of a save leaves its lock and its
    // temporary file. The next writer takes the lock over at once and
    // removes the temporary file, which a load leaves alone while a live
    // writer holds the machine.
    void writerKilledHoldingTheLock()
    {
        const QString leftover = Name + ".txt.";
        const auto leftovers = [&] {
            QStringList found;
            for (const QString &file : storeFiles()) {
                if (file.startsWith(leftover))
                    found.append(file.mid(leftover.size()));
            }
            return found;
        };
        MainContent content;
        firstLoad(content);
        QProcess holder;
        holder.start(HolderPath, {m_store, Name});
        QVERIFY(holder.waitForStarted(Timeout));
        while (!holder.canReadLine() && holder.waitForReadyRead(Timeout)) {
        }
        QCOMPARE(holder.readLine().trimmed(), QByteArray("holding"));
        QCOMPARE(leftovers().size(), 2); // the lock and the temporary file
        QVERIFY(leftovers().contains("lock"));

        // A load while the writer lives: its files stay.
        QCOMPARE(QProcess::execute(CliPath, {"list", "--store", m_store}), 0);
        QCOMPARE(leftovers().size(), 2);

        holder.kill();
        QVERIFY(holder.waitForFinished(Timeout));
        qputenv("FUSORA_STORE_LOCK_TIMEOUT_MS", "0"); // no waiting for a writer that is gone
        content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
        QCOMPARE(content.getReadDataLogMessage(), Completed);
        QCOMPARE(storedWelds(), range(1, 1000));
        QCOMPARE(storeFiles(), QStringList{Name + ".txt"});
    }

    // A writer killed right after making its lock file, before writing its
    // name into it, leaves an empty lock file (so does a power cut). One
    // just made is a live writer's: the next writer waits for it. Once it
    // is a few seconds old it is stale: the next writer takes it over at
    // once and removes the temporary file of that writer's save. (The age
    // is set on the file: no test waits for it.)
    void emptyLockFile()
    {
        const QString lock = storedPath() + ".lock";
        const QString unfinished = storedPath() + ".Ab12Cd";
        writeBytes(lock, QByteArray());
        writeBytes(unfinished, machineText(1, 3).toUtf8());
        MainContent content;
        firstLoad(content);
        qputenv("FUSORA_STORE_LOCK_TIMEOUT_MS", "0");
        content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
        QCOMPARE(content.getReadDataLogMessage(), Busy);
        QCOMPARE(storedWelds(), range(1, 200));

        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime made = QDateTime::currentDateTimeUtc().addMSecs(-StoreWriter::EmptyLockStaleMs - 1000);
        QVERIFY(file.setFileTime(made, QFileDevice::FileModificationTime));
        file.close();
        content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
        QCOMPARE(content.getReadDataLogMessage(), Completed);
        QCOMPARE(storedWelds(), range(1, 1000));
        QCOMPARE(storeFiles(), QStringList{Name + ".txt"});
    }

    // A machine file that cannot be read (no permission, an I/O error) is no
    // file of invalid content: the reason is named, the file is never kept
    // aside, and the machine is not written until it can be read; in the
    // window and on the command line. Once readable, its welds are merged.
    void unreadableFile()
    {
        const QByteArray before = readBytes(storedPath());
        const QString refused = Name + ".txt cannot be read (permission denied); nothing was stored";
        qputenv("FUSORA_TEST_UNREADABLE", storedPath().toLocal8Bit());
        MainContent content;
        firstLoad(content);
        QVERIFY(!listed(content));
        content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
        QCOMPARE(content.getReadDataLogMessage(), refused);
        QCOMPARE(storeFiles(), QStringList{Name + ".txt"});
        // A chosen file that cannot be read says so too.
        qputenv("FUSORA_TEST_UNREADABLE", m_fileA.toLocal8Bit());
        content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
        QCOMPARE(content.getReadDataLogMessage(), QStringLiteral("Cannot be read: permission denied"));
        qunsetenv("FUSORA_TEST_UNREADABLE");

        QProcessEnvironment env = cliEnvironment();
        env.insert("LD_PRELOAD", FullDiskModule);
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        env.insert("FUSORA_TEST_UNREADABLE", storedPath());
        QProcess list;
        list.setProcessEnvironment(env);
        list.start(CliPath, {"list", "--store", m_store});
        QVERIFY(list.waitForFinished(Timeout));
        QCOMPARE(QString::fromUtf8(list.readAllStandardError()),
                 "Skipped " + Name + ".txt: Cannot be read: permission denied\n");
        QProcess cli;
        startImport(cli, m_fileA, env);
        QVERIFY(cli.waitForFinished(Timeout));
        QCOMPARE(cli.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
                 m_fileA + ": " + refused + "\n1 of 1 files were not stored\n");
        QCOMPARE(readBytes(storedPath()), before);
        QCOMPARE(storeFiles(), QStringList{Name + ".txt"});

        content.saveWeldersFromFiles({QUrl::fromLocalFile(m_fileA)});
        QCOMPARE(content.getReadDataLogMessage(), Completed);
        QCOMPARE(storedWelds(), range(1, 1000));
        QCOMPARE(listed(content)->weldCount(), 1000);
    }

    // The window's writes run on a thread of their own; what the store says
    // of a write comes back from there as from a write that ends at once: a
    // machine file that cannot be read, a merge past the size limit (both
    // refused, the file as it was), another machine's file kept aside (the
    // import names it, and that machine stays listed).
    void storeReasonsReachTheWindowFromItsWriter()
    {
        const QByteArray before = readBytes(storedPath());
        qputenv("FUSORA_TEST_UNREADABLE", storedPath().toLocal8Bit());
        MainContent content;
        content.writeInBackground();
        firstLoad(content);
        const auto import = [&content](const QString &file) {
            content.saveWeldersFromFiles({QUrl::fromLocalFile(file)});
            content.waitForWrites();
            QVERIFY(!content.getIsBusy());
        };

        import(m_fileA);
        qunsetenv("FUSORA_TEST_UNREADABLE");
        QCOMPARE(content.getReadDataLogMessage(), Name + ".txt cannot be read (permission denied); nothing was stored");
        QVERIFY(!content.getIsLastReadStored());

        const QString few = m_files + QStringLiteral("/few.txt");
        writeBytes(few, machineText(201, 10).toUtf8());
        WelderFile::setMaxFileSize(before.size() + 100);
        import(few);
        WelderFile::setMaxFileSize(0);
        const QString tooLarge = content.getReadDataLogMessage();
        QVERIFY2(tooLarge.startsWith(Name + " would grow to ") && tooLarge.endsWith("; nothing was stored"),
                 qPrintable(tooLarge));
        QCOMPARE(readBytes(storedPath()), before);
        QCOMPARE(storeFiles(), QStringList{Name + ".txt"});

        const QString other = QStringLiteral("RACE 2_500_1");
        writeBytes(storedPath(), machineText(1, 5, QStringLiteral("RACE 2")).toUtf8());
        import(m_fileA);
        QCOMPARE(content.getReadDataLogMessage(), Completed);
        const QStringList report = content.getImportReport().split(u'\n');
        // Merged with the welds this process holds of the machine.
        QCOMPARE(report.value(0), QStringLiteral("a.txt: stored as %1, 1000 welds, 800 new").arg(Name));
        QVERIFY2(report.value(1).startsWith("  The file " + Name + ".txt held the machine " + other
                                            + "; it was kept aside as ")
                         && report.value(1).endsWith(" and is listed again from there"),
                 qPrintable(report.value(1)));
        QCOMPARE(storedWelds(), range(1, 1000));
        QVERIFY(listed(content, other));
        QCOMPARE(listed(content)->weldCount(), 1000);
    }

    // A full disk: the save fails with that reason, the machine's file stays
    // as it was and nothing is left behind; in the window, its export and
    // the command line alike. The disk is told full by the failing call's
    // error (a write, making a file, putting it in place), whichever it is:
    // the free-space query answers for another file system.
    void fullDisk_data()
    {
        QTest::addColumn<QString>("machineType");
        QTest::addColumn<int>("samples");
        QTest::addColumn<bool>("roomForLocks");
        QTest::addColumn<QString>("calls");
        // A file smaller than a write buffer fails only when the buffer is
        // written out at the end of the save.
        QTest::newRow("small file, room for the lock only") << "SMALL 1" << 2 << true << "write";
        QTest::newRow("large file, room for the lock only") << "RACE 1" << 20 << true << "write";
        QTest::newRow("no room at all") << "RACE 1" << 20 << false << "write";
        QTest::newRow("no room for a new file") << "RACE 1" << 20 << false << "create";
        QTest::newRow("no room for a new name") << "SMALL 1" << 2 << true << "rename";
    }

    void fullDisk()
    {
        QFETCH(QString, machineType);
        QFETCH(int, samples);
        QFETCH(bool, roomForLocks);
        QFETCH(QString, calls);
        qputenv("FUSORA_TEST_FULL_DISK_CALLS", calls.toLocal8Bit());
        const QString name = machineType + "_500_1";
        if (machineType != QLatin1String("RACE 1")) {
            QVERIFY(WelderFile::writeTextFile(m_store + u'/' + name,
                                              WelderText::merge(QString(), machineText(1, 2, machineType, samples)),
                                              WelderFile::plainExtension()));
        }
        const QByteArray before = readBytes(storedPath(name));
        const int weldsBefore = storedWelds(name).size();
        const QString incoming = m_files + QStringLiteral("/next.txt");
        writeBytes(incoming, machineText(weldsBefore + 1, 1, machineType, samples).toUtf8());
        const QStringList files = storeFiles();
        const QString exports = m_files + QStringLiteral("/exports");
        QVERIFY(QDir().mkpath(exports));

        MainContent content;
        firstLoad(content);
        const QVariantMap page = content.welderPageData(name);
        qputenv("FUSORA_TEST_FULL_DISK", m_store.toLocal8Bit());
        if (roomForLocks)
            qputenv("FUSORA_TEST_FULL_DISK_LOCKS", "1");
        content.saveWeldersFromFiles({QUrl::fromLocalFile(incoming)});
        const QString imported = content.getReadDataLogMessage();
        const int created = content.createEmptyMachine("BZW", "NEW", "1", "2");
        qputenv("FUSORA_TEST_FULL_DISK", exports.toLocal8Bit());
        const bool exported = content.saveWelder(exports, page.value("Header").toString(), {});
        qunsetenv("FUSORA_TEST_FULL_DISK");
        QCOMPARE(imported, NoSpace);
        QCOMPARE(created, 0);
        QVERIFY(!exported);
        QCOMPARE(content.getSaveDataLogMessage(), NoSpace);
        QCOMPARE(QDir(exports).entryList(QDir::Files), QStringList());
        QCOMPARE(readBytes(storedPath(name)), before);
        QCOMPARE(storeFiles(), files);
        QCOMPARE(listed(content, name)->weldCount(), weldsBefore);

        QProcessEnvironment env = cliEnvironment();
        env.insert("LD_PRELOAD", FullDiskModule);
        env.insert("FUSORA_TEST_FULL_DISK", m_store);
        env.insert("FUSORA_TEST_FULL_DISK_CALLS", calls);
        if (roomForLocks)
            env.insert("FUSORA_TEST_FULL_DISK_LOCKS", "1");
        // Under the address sanitizer its runtime must come first; the
        // module only wraps two functions of the C library.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        QProcess cli;
        startImport(cli, incoming, env);
        QVERIFY(cli.waitForFinished(Timeout));
        const QString output = QString::fromUtf8(cli.readAllStandardError());
        QCOMPARE(cli.exitCode(), 1);
        QVERIFY2(output.contains(incoming + ": " + NoSpace), qPrintable(output));
        QCOMPARE(readBytes(storedPath(name)), before);
        QCOMPARE(storeFiles(), files);
    }
};

QTEST_GUILESS_MAIN(TestSharedStore)
#include "tst_sharedStore.moc"
