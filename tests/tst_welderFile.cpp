// Welder files: scrambling, reading rules, encodings and crash-safe saves.

#include "device/welderText.h"
#include "model/records.h"
#include "store/welderFile.h"
#include "store/welderStore.h"
#include "storeSaverTexts.h"
#include "welderTextGenerator.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Record separator and end-of-transmission characters, built from code points because neither can
// be typed as a readable literal. Rs is part of the texts that scrambling must keep. An Eot line
// ends what the reader takes from a file.
const QString Rs(QChar(0x1E));
const QString Eot(QChar(0x04));

// Gives an empty array when the file cannot be opened, so a missing file compares like an empty
// one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE here return only from this helper. The caller carries on, but the failure
// is still recorded for the running test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Produces the bytes an old machine would write, for the tests that check how the reader detects
// encodings.
QByteArray cp1250(const QString &text)
{
    return QTextCodec::codecForName("Windows-1250")->fromUnicode(text);
}

// Whether the file system refuses to create files in a folder without write
// permission (it does not for root).
bool permissionsHold(const QString &folder)
{
    // If the probe is created, it is removed at once. The later folder listings must then show
    // only the machine file.
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        return false;
    }
    return true;
}

// Lowers the largest file size the process may write, as a full disk would.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored first. Without that, writing past the limit would kill the test process
    // instead of making the write fail. Only the soft limit is lowered, and m_ok stays false if
    // setrlimit refuses.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Restores the saved limits, so the limit lasts only while the object is in scope and later
    // tests can write large files again.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    bool m_ok = false;
};

} // namespace

// All slots share one temporary folder. Each test uses its own file or subfolder names, so no test
// sees another's files.
class TestWelderFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // If the temporary folder cannot be made, initTestCase fails and QtTest runs none of the other
    // tests.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // --- scrambling ---------------------------------------------------------

    void constantsKeepTheFormatUnambiguous()
    {
        using namespace WelderFile;
        // The three substitution codes must be control characters other than TAB, LF, CR and EOT,
        // and all different. Otherwise a scrambled file could contain a line break, or decrypt
        // could not tell the substitutes apart.
        const QVector<char16_t> codes = {CarriageReturnCode, LineFeedCode, DegreeCode};
        for (char16_t code : codes) {
            QVERIFY(code < 0x20);
            QVERIFY(code != 0x09 && code != 0x0A && code != 0x0D && code != 0x04);
            QCOMPARE(codes.count(code), 1);
        }
        // Two different offsets make the same character scramble differently at even and odd
        // positions.
        QVERIFY(EvenOffset > 0 && OddOffset > 0 && EvenOffset != OddOffset);

        QVector<char16_t> forbidden = codes;
        forbidden << 0x0A << 0x0D << 0x04;
        // Checks every 16-bit unit a text may hold (printable, TAB or RS). Shifting it by either
        // offset must never give a substitution code, LF, CR or EOT, or decrypt would mistake a
        // shifted character for a substituted one.
        for (int u = 0; u < 0x10000; ++u) {
            const QChar c{char16_t(u)};
            if (!(c.isPrint() || u == 0x09 || u == 0x1E))
                continue;
            for (char16_t offset : {EvenOffset, OddOffset})
                QVERIFY2(!forbidden.contains(char16_t(u + offset)), qPrintable(QString::number(u, 16)));
        }
    }

    // Pins the constants: files made with other values cannot be read.
    void knownScrambling()
    {
        // Each special character appears once, at a known position. The expected text shows that
        // characters at even positions gain 3 and those at odd positions gain 5. CR, LF and the
        // degree sign become 0x1C, 0x1D and 0x1F and are not shifted. For example, RS at position
        // 6 becomes 0x21.
        const QString plain = QStringLiteral("AB\r\n\u00B0\t") + Rs + QStringLiteral("z");
        const QString expected = QString(QChar(u'A' + 3)) + QChar(u'B' + 5) + QChar(0x1C) + QChar(0x1D)
                + QChar(0x1F) + QChar(u'\t' + 5) + QChar(0x1E + 3) + QChar(u'z' + 5);
        QCOMPARE(WelderFile::encrypt(plain), expected);
        QCOMPARE(WelderFile::decrypt(expected), plain);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("Hello, welder 123 ~!@#$%^&*()_+{}|:\"<>?");
        QTest::newRow("polish and degree") << QStringLiteral("Zażółć gęślą jaźń ŁĄĘŚŹŻĆŃÓ 5°C\t-\r\n");
        QTest::newRow("line ends and separators") << QStringLiteral("\r\n\n\r\t\t") + Rs + Rs + QStringLiteral("°°");
        WelderTextGenerator::Options o;
        o.welderType = QStringLiteral("ZEVp");
        o.welds = 20;
        QTest::newRow("generated") << WelderTextGenerator::generate(o).replace(u'\n', QStringLiteral("\r\n"));
    }

    // Scrambling maps one character to one character, so the size is unchanged and decrypt
    // restores the text exactly, the empty text included.
    void roundTrip()
    {
        QFETCH(QString, text);
        const QString scrambled = WelderFile::encrypt(text);
        QCOMPARE(scrambled.size(), text.size());
        QCOMPARE(WelderFile::decrypt(scrambled), text);
        // The scrambled form holds no line break, so it is one line in a file.
        QVERIFY(!scrambled.contains(u'\n') && !scrambled.contains(u'\r'));
    }

    void parityCountsFromTheFirstCharacter()
    {
        // The 'a' sits at position 0 in one text and position 1 in the other. The two scrambled
        // forms differ, which shows parity is counted from the start of the whole text.
        const QString ab = WelderFile::encrypt(QStringLiteral("ab"));
        const QString xab = WelderFile::encrypt(QStringLiteral("xab"));
        QVERIFY(ab.at(0) != xab.at(1));
        QVERIFY(ab.at(1) != xab.at(2));
    }

    // --- reading ------------------------------------------------------------

    void readRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        // A scrambled file is the line marker "s" followed by the scrambled text in UTF-8. The "no
        // marker" row shows the reader also accepts it without the marker.
        const QByteArray scrambled = "s" + WelderFile::encrypt(QStringLiteral("H1\tH2\r\nW1\r\n")).toUtf8();
        const QString decoded = QStringLiteral("H1\tH2\r\nW1\r\n");

        // Plain files come back with every line ending in CR LF, even the last. A line holding
        // only EOT ends the text unless it is the first line. An EOT inside a line is kept.
        QTest::newRow("plain, three lines") << "a.txt" << QByteArray("one\ntwo\nthree\n")
                                            << "one\r\ntwo\r\nthree\r\n";
        QTest::newRow("plain, CR LF and no last line end") << "b.txt" << QByteArray("one\r\ntwo\r\nthree")
                                                           << "one\r\ntwo\r\nthree\r\n";
        QTest::newRow("plain, EOT line ends it") << "c.txt" << QByteArray("one\ntwo\n\x04\nthree\n")
                                                 << "one\r\ntwo\r\n";
        QTest::newRow("plain, EOT first line is taken") << "d.txt" << QByteArray("\x04\none\n\x04\nx\n")
                                                        << QString(Eot) + "\r\none\r\n";
        QTest::newRow("plain, EOT inside a line stays") << "e.txt" << QByteArray("o\x04ne\n")
                                                        << QString("o") + Eot + "ne\r\n";
        QTest::newRow("plain, empty") << "f.txt" << QByteArray() << QString();
        // A file counts as scrambled only when its last suffix is fsd, in any case. Dots earlier
        // in the name do not matter.
        QTest::newRow("scrambled") << "A_1_2.fsd" << scrambled << decoded;
        QTest::newRow("scrambled, upper case suffix") << "A_1_2.FSD" << scrambled << decoded;
        QTest::newRow("scrambled, dot in the name") << "A.B_1_2.fsd" << scrambled << decoded;
        QTest::newRow("plain, dot in the name") << "A.B_1_2.txt" << QByteArray("x\ny\n") << "x\r\ny\r\n";
        QTest::newRow("plain, fsd before the last suffix") << "A_1_2.fsd.txt" << QByteArray("x\n") << "x\r\n";
        // In scrambled files every EOT byte is dropped, even in the middle of the text. A line
        // holding only EOT still ends reading, so the garbage after it is ignored.
        QTest::newRow("scrambled, EOTs dropped") << "g.fsd" << QByteArray("\x04") + scrambled.left(4) + "\x04"
                + scrambled.mid(4) + "\x04" << decoded;
        QTest::newRow("scrambled, EOT line ends it") << "h.fsd" << scrambled + "\n\x04\nsgarbage" << decoded;
        QTest::newRow("scrambled, no marker") << "i.fsd" << scrambled.mid(1) << decoded;
    }

    void readRules()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // Each row writes its own file and removes it afterwards, so the folder holds only files
        // from the running row.
        writeBytes(path(name), bytes);
        QCOMPARE(WelderFile::readWelderFile(path(name)), expected);
        QFile::remove(path(name));
    }

    void unreadablePathsGiveNoText()
    {
        // An empty path, a missing file, a folder and an endless device all give an empty text
        // rather than an error.
        QCOMPARE(WelderFile::readWelderFile(QString()), QString());
        QCOMPARE(WelderFile::readWelderFile(path("missing.txt")), QString());
        QCOMPARE(WelderFile::readWelderFile(m_dir.path()), QString());
        QCOMPARE(WelderFile::readWelderFile(QStringLiteral("/dev/zero")), QString());
        // Too big to be a machine's memory: refused before anything is read.
        QFile huge(path("huge.txt"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // resize sets the size without writing the content. The file is one byte over the limit
        // and must be refused on its size alone.
        QVERIFY(huge.resize(WelderFile::MaxFileSize + 1));
        huge.close();
        QCOMPARE(WelderFile::readWelderFile(huge.fileName()), QString());
        huge.remove();
    }

    // --- encodings ----------------------------------------------------------

    void writesUtf8AndReadsItBack()
    {
        WelderTextGenerator::Options o;
        o.welds = 5;
        o.machineType = QStringLiteral("Łódź 5°");
        // The machine type puts ł and ° into the generated text, so the check exercises non-ASCII
        // characters. The check below confirms the generator really produced them.
        const QString text = WelderTextGenerator::generate(o);
        QVERIFY(text.contains(QStringLiteral("ł")) && text.contains(QStringLiteral("°")));

        QVERIFY(WelderFile::writeTextFile(path("plain"), text, WelderFile::plainExtension()));
        // The bytes on disk equal the UTF-8 of the text. writeTextFile adds the extension to the
        // base path but no byte order mark and no line-end change.
        QCOMPARE(readBytes(path("plain.txt")), text.toUtf8());
        QString read = WelderFile::readWelderFile(path("plain.txt"));
        WelderText::unescape(read);
        QCOMPARE(read, text);

        // The text is parsed into its Header and Welds parts, and scrambledContent builds the
        // scrambled file content from them.
        const QVariantMap welder = WelderModel::parseWelderText(text);
        const QString content = WelderFile::scrambledContent(welder.value("Header").toString(),
                                                             welder.value("Welds").toList());
        QVERIFY(WelderFile::writeTextFile(path("scrambled"), content, WelderFile::scrambledExtension()));
        QCOMPARE(readBytes(path("scrambled.fsd")), content.toUtf8());
        read = WelderFile::readWelderFile(path("scrambled.fsd"));
        WelderText::unescape(read);
        // The model keeps the last weld line without its closing TAB; the
        // merge of an import puts it back.
        QCOMPARE(WelderText::merge(QString(), read), text);
    }

    void readsWindows1250()
    {
        WelderTextGenerator::Options o;
        o.welderType = QStringLiteral("ZEVe");
        o.welds = 5;
        // Written below as Windows-1250 bytes, which the reader must recognise and decode back to
        // the same text.
        const QString text = WelderTextGenerator::generate(o);
        QVERIFY(text.contains(QStringLiteral("ł")) && text.contains(QStringLiteral("°")));
        writeBytes(path("cp1250.txt"), cp1250(text));
        QString read = WelderFile::readWelderFile(path("cp1250.txt"));
        WelderText::unescape(read);
        QCOMPARE(read, text);

        // A scrambled file written in Windows-1250 (only texts whose scrambled
        // form the code page can hold survive that).
        const QString plain = QStringLiteral("ó Ó°\tx\r\n5\r\n");
        // Scrambling shifts characters, so the check first makes sure the code page can hold every
        // scrambled character. Otherwise the fixture itself would lose data.
        const QString scrambled = QStringLiteral("s") + WelderFile::encrypt(plain);
        QVERIFY(QTextCodec::codecForName("Windows-1250")->canEncode(scrambled));
        writeBytes(path("cp1250.fsd"), cp1250(scrambled));
        QCOMPARE(WelderFile::readWelderFile(path("cp1250.fsd")), plain);
    }

    void decodeChoosesTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Valid UTF-8 is taken as UTF-8, and a leading byte order mark is removed. Bytes that are
        // not valid UTF-8 are read as Windows-1250, where B3, F3, 9F and B0 give ł, ó, ź and °.
        QTest::newRow("utf-8") << QByteArray("\xC5\x82\xC3\xB3" "d\xC5\xBA 5\xC2\xB0") << QStringLiteral("łódź 5°");
        QTest::newRow("utf-8 with byte order mark") << QByteArray("\xEF\xBB\xBF\xC5\x82") << QStringLiteral("ł");
        QTest::newRow("windows-1250") << QByteArray("\xB3\xF3\x64\x9F 5\xB0") << QStringLiteral("łódź 5°");
        // The lone lead byte C5 at the end is not complete UTF-8, so it is read as Windows-1250
        // and becomes Ĺ.
        QTest::newRow("cut utf-8 sequence") << QByteArray("a\xC5") << QStringLiteral("aĹ");
        // Line by line: one line typed on an old machine leaves the others.
        QTest::newRow("one stray byte") << QByteArray("\xC5\x9Awi\xC4\x99toch\xC5\x82owice\n\xB3\xF3" "d\x9F\r\n\xC5\x81")
                                        << QStringLiteral("Świętochłowice\nłódź\r\nŁ");
        // After the byte order mark, the first line is invalid UTF-8 and is read as Windows-1250.
        // The next line is still read as UTF-8.
        QTest::newRow("byte order mark, then Windows-1250") << QByteArray("\xEF\xBB\xBF\xB3\n\xC5\x82")
                                                             << QStringLiteral("ł\nł");
    }

    void decodeChoosesTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(WelderFile::decode(bytes), text);
    }

    // --- saving -------------------------------------------------------------

    void saveReplacesTheOldFile()
    {
        // Starts from an empty folder so the listing below sees only what the two saves leave.
        QDir(path("replace")).removeRecursively();
        QVERIFY(QDir().mkpath(path("replace")));
        const QString base = path("replace/M_1_2");
        QVERIFY(WelderFile::writeTextFile(base, QStringLiteral("old\n"), ".txt"));
        QVERIFY(WelderFile::writeTextFile(base, QStringLiteral("new\n"), ".txt"));
        QCOMPARE(readBytes(base + ".txt"), QByteArray("new\n"));
        // Hidden files are listed too. A temporary or backup file left by the replacing save would
        // show up here.
        QCOMPARE(QDir(path("replace")).entryList(QDir::Files | QDir::Hidden), QStringList{"M_1_2.txt"});
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only folder") << "folder";
        QTest::newRow("full disk") << "limit";
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, how);
        const QString folder = path("keep-" + how);
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString base = folder + "/M_1_2";
        WelderTextGenerator::Options o;
        o.welds = 50;
        // The old text has 50 welds and the new one 400, so the new one is far larger. With the
        // size limit, the write fails part way through.
        const QString oldText = WelderTextGenerator::generate(o);
        o.welds = 400;
        const QString newText = WelderTextGenerator::generate(o);
        QVERIFY(WelderFile::writeTextFile(base, oldText, ".txt"));

        bool saved = true;
        if (how == "folder") {
            // Owner read and execute but no write. The save is tried only if the probe shows the
            // folder really refuses new files.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            const bool refuses = permissionsHold(folder);
            if (refuses)
                saved = WelderFile::writeTextFile(base, newText, ".txt");
            // Permissions are restored before any check that could return early. Otherwise the
            // folder would stay unwritable and the temporary folder could not be removed.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (!refuses)
                QSKIP("folder permissions do not stop this user (root)");
        } else {
            // The limit object ends with this block, so the checks below run with the normal limit
            // again.
            const FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.ok());
            QVERIFY(newText.toUtf8().size() > 64 * 1024);
            saved = WelderFile::writeTextFile(base, newText, ".txt");
        }
        QVERIFY(!saved);
        // A failed save must leave the old bytes untouched and no partial or temporary file beside
        // them.
        QCOMPARE(readBytes(base + ".txt"), oldText.toUtf8());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"M_1_2.txt"});
    }

    void saveToAnImpossiblePathFails()
    {
        writeBytes(path("regular"), "x");
        // Saving under a regular file and saving with empty arguments must both fail.
        QVERIFY(!WelderFile::writeTextFile(path("regular/M_1_2"), QStringLiteral("t"), ".txt"));
        QVERIFY(!WelderFile::writeTextFile(QString(), QString(), QString()));
        QVERIFY(QDir().mkpath(path("folder.txt")));
        // The target name is a folder, so the save must fail and leave that folder in place.
        QVERIFY(!WelderFile::writeTextFile(path("folder"), QStringLiteral("t"), ".txt"));
        QVERIFY(QFileInfo(path("folder.txt")).isDir());
    }

    // A process saving large files in a loop is killed at random moments:
    // every machine file must be one whole version, old or new.
    void killedSaveLeavesWholeFiles()
    {
        const int machines = 4;
        // The two versions have different weld counts, so a file cut short or mixed from both
        // would match neither.
        const int weldsA = 300, weldsB = 340;
        const QString folder = path("killed");
        QVERIFY(QDir().mkpath(folder));
        // versions[0] holds the old content and versions[1] the new. Every file starts as the old
        // version.
        QVector<QByteArray> versions[2];
        for (int i = 0; i < machines; ++i) {
            versions[0].append(StoreSaverTexts::savedText(i, weldsA).toUtf8());
            versions[1].append(StoreSaverTexts::savedText(i, weldsB).toUtf8());
            writeBytes(folder + u'/' + StoreSaverTexts::name(i) + ".txt", versions[0].at(i));
        }

        int newSeen = 0;
        for (int round = 0; round < 12; ++round) {
            QProcess saver;
            // The helper program saves the same machines with weldsA and weldsB welds in a loop
            // until it is killed.
            saver.start(QStringLiteral(FUSORA_STORE_SAVER),
                        {folder, QString::number(machines), QString::number(weldsA), QString::number(weldsB)});
            QVERIFY(saver.waitForStarted());
            // Waits for the saver's first output before starting the random delay.
            QVERIFY(saver.waitForReadyRead(30000));
            // The delay is between 30 and 429 ms, so kills land at different moments of a save.
            QTest::qWait(30 + QRandomGenerator::global()->bounded(400));
            // The saver must still be running, so that the kill interrupts its work rather than
            // arriving after it has ended.
            QCOMPARE(saver.state(), QProcess::Running);
            saver.kill();
            QVERIFY(saver.waitForFinished());

            for (int i = 0; i < machines; ++i) {
                const QByteArray bytes = readBytes(folder + u'/' + StoreSaverTexts::name(i) + ".txt");
                // Each file must equal one stored version byte for byte. The failure message gives
                // the round, the machine and the size found.
                const bool isOld = bytes == versions[0].at(i);
                const bool isNew = bytes == versions[1].at(i);
                QVERIFY2(isOld || isNew, qPrintable(QStringLiteral("round %1, machine %2: %3 bytes")
                                                            .arg(round).arg(i).arg(bytes.size())));
                newSeen += isNew;
            }
            // Whatever else a kill left behind, the store reads each machine once.
            QVariantList list;
            // Whatever files a kill left behind, loading the folder must give exactly one entry
            // per machine.
            WelderStore::load(list, folder, true, {});
            QCOMPARE(list.size(), machines);
        }
        // Counted over all rounds and machines. At least one new version shows that the kills did
        // not all come before any save, so the test does not pass trivially.
        QVERIFY(newSeen > 0); // the saver did replace files
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestWelderFile)
#include "tst_welderFile.moc"
