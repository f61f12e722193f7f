// fusora-cli through the built program: each command on a generated store,
// its errors with their exit status and message, the filters against the
// welder page's filter unit, the weld JSON against its documented shape, the
// CSV read back by an independent CSV reader, reports read back from the
// PDF, standard input and output, a reader that goes away, a store that
// cannot be written, a read from the simulated machine and the cloud
// exchange against the local cloud server.

#include "cloud/passwordStore.h"
#include "jsonMembers.h"
#include "keyringSession.h"
#include "localCloud.h"
#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/records.h"
#include "model/weldFilter.h"
#include "store/welderFile.h"
#include "welderTextGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Both programs are looked up in the build tree; FUSORA_BINARY_DIR is given at build time.
const QString CliPath = QStringLiteral(FUSORA_BINARY_DIR "/cli/fusora-cli");
const QString SimulatorPath = QStringLiteral(FUSORA_BINARY_DIR "/tools/simulator/fusora-sim");
// In milliseconds; bounds the start, the run and every helper process in this file.
const int Timeout = 120000;

// Store names follow the form type_number_config; a third underscore-separated part appears in
// each.
const QString Butt = QStringLiteral("ZZ 315_1234_7");
const QString Electr = QStringLiteral("ZE 40_77_2");
// Holds the CSV separators, quotes and Polish letters, so a CSV writer must quote it to keep it
// whole.
const QString Odd = QStringLiteral("Budimex; \"Północ\", S.A.");
// Starts with "=", so a spreadsheet would run it unless the CSV export guards it.
const QString Formula = QStringLiteral("=HYPERLINK(\"http://x\")");
// A distinctive text, so any leak into a command line or an output can be searched for.
const QString Password = QStringLiteral("pw-cli-Secret-4711");

struct Result
{
    // Stays -1 when the program did not start, ran out of time or ended by a signal.
    int code = -1;
    QByteArray out;
    QByteArray err;
    QString text() const { return QString::fromUtf8(out); }
    QString message() const { return QString::fromUtf8(err); }
};

QProcessEnvironment environment()
{
    // A fresh copy each time, so a test can add variables without affecting the others.
    return QProcessEnvironment::systemEnvironment();
}

// Writes all of the input and then closes the write channel, so a command reading standard input
// sees end of file. On a timeout the process is killed and an empty Result with code -1 comes
// back.
Result runCli(const QStringList &arguments, const QByteArray &input = QByteArray(),
              const QProcessEnvironment &env = environment(), const QString &program = CliPath)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted(Timeout))
        return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(Timeout)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A program killed by a signal yields -1, so a crash can never pass as an exit status.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// A generated machine text with a few welds changed: an investor full of
// CSV's special characters and Polish letters, a contractor that a
// spreadsheet would run as a formula, and result codes of errors.
QString machineText(const QString &type, const QString &machineType, const QString &machineNr,
                    const QString &configNr, int welds)
{
    WelderTextGenerator::Options o;
    o.welderType = type;
    o.welds = welds;
    // Six samples per weld keep the generated files small. A fixed seed per type, 11 for BZW and
    // 12 otherwise, makes both machine texts repeatable.
    o.samples = 6;
    o.seed = type == QLatin1String("BZW") ? 11 : 12;
    o.machineType = machineType;
    o.machineNr = machineNr;
    o.configNr = configNr;
    QStringList lines = WelderTextGenerator::generate(o).split(u'\n');
    // The result code sits in field 34 of a BZW weld line and in field 15 for the other types.
    const int errorField = type == QLatin1String("BZW") ? 34 : 15;
    const QString errorCode = type == QLatin1String("BZW") ? QStringLiteral("12") : QStringLiteral("3");
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        // Only the tab-separated fields before the 0x1E mark are edited; everything from the mark
        // on is appended back as it was.
        const int rs = lines.at(i).indexOf(QChar(0x1E));
        QStringList fields = lines.at(i).left(rs).split(u'\t');
        // Field 3 of weld 2 is the investor that the CSV and report tests look for, and field 4 of
        // weld 3 is the contractor.
        if (i == 2)
            fields[3] = Odd;
        if (i == 3)
            fields[4] = Formula;
        if (i % 4 == 1)
            fields[errorField] = errorCode;
        // A fault the catalogue knows, beside the unknown code of a butt weld.
        if (i % 8 == 5 && type == QLatin1String("BZW"))
            fields[errorField] = QStringLiteral("5");
        lines[i] = fields.join(u'\t') + lines.at(i).mid(rs);
    }
    return lines.join(u'\n');
}

// parseWelderText takes its argument by non-const reference, so a copy is handed to it.
QVariantMap welderMap(const QString &text)
{
    QString unescaped = text;
    return WelderModel::parseWelderText(unescaped);
}

// The "nr" value of each weld as a string, in weld order.
QStringList weldNumbers(const QVariantList &welds)
{
    QStringList numbers;
    for (const QVariant &weld : welds)
        numbers.append(weld.toMap().value(QStringLiteral("nr")).toString());
    return numbers;
}

// The weld maps without their raw lines (whose line ends depend on the file form).
QVariantList weldValues(const QVariantMap &welder)
{
    QVariantList welds = welder.value(QStringLiteral("Welds")).toList();
    for (QVariant &weld : welds) {
        QVariantMap map = weld.toMap();
        map.remove(QStringLiteral("WeldData"));
        weld = map;
    }
    return welds;
}

// The weld numbers of a weld JSON document.
QStringList jsonNumbers(const QByteArray &json)
{
    QStringList numbers;
    const QJsonObject document = QJsonDocument::fromJson(json).object();
    for (const QJsonValue &weld : document.value(QStringLiteral("welds")).toArray())
        numbers.append(QString::number(weld.toObject().value(QStringLiteral("nr")).toInt()));
    return numbers;
}

// An unreadable file gives an empty array.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a shell command line; its exit status.
int shell(const QString &script, const QStringList &arguments = QStringList())
{
    // In "bash -c script bash args", the second "bash" becomes $0, so "$@" holds exactly the given
    // arguments. A timeout or an end by signal gives -1.
    QProcess bash;
    bash.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), script, QStringLiteral("bash")} + arguments);
    if (!bash.waitForFinished(Timeout) || bash.exitStatus() != QProcess::NormalExit)
        return -1;
    return bash.exitCode();
}

// The rows of a CSV file as Python's csv module reads them.
QList<QStringList> readCsv(const QString &path, const QString &separator)
{
    // encoding='utf-8-sig' drops the byte-order mark the export writes, and newline='' leaves line
    // breaks inside quoted cells to the csv module. With strict=True, bad quoting stops the
    // script, so no rows come back and the row count check fails.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], strict=True))))"),
                  path, separator});
    python.waitForFinished(Timeout);
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}

// pdftotext writes the text to standard output when given "-" as its output file. pdfinfo takes
// only the path and prints the document information.
QString pdfText(const QString &path, const QString &tool = QStringLiteral("pdftotext"))
{
    QProcess pdftotext;
    pdftotext.start(tool, tool == QLatin1String("pdfinfo") ? QStringList{path} : QStringList{path, QStringLiteral("-")});
    pdftotext.waitForFinished(Timeout);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private:
    // Every store and output of these tests lives under this folder, which is removed with the
    // test object.
    QTemporaryDir scratch;
    // Started in initTestCase; cloud() relies on it for the remembered-password cases.
    KeyringSession keyring;
    QString store;
    QString buttText;
    QString electrText;

    // Appends --store with the given folder, or with the shared test store when none is given.
    QStringList withStore(QStringList arguments, const QString &folder = QString()) const
    {
        return arguments << QStringLiteral("--store") << (folder.isEmpty() ? store : folder);
    }
    QString storedFile(const QString &folder, const QString &name) const { return folder + u'/' + name + ".txt"; }

private slots:
    // Runs once, before every slot. The two machines written here form the store that most tests
    // read, and slots run in declaration order.
    void initTestCase()
    {
        QVERIFY(QFile::exists(CliPath));
        QVERIFY(scratch.isValid());
        store = scratch.filePath(QStringLiteral("store"));
        QVERIFY(QDir().mkpath(store));
        buttText = machineText(QStringLiteral("BZW"), QStringLiteral("ZZ 315"), QStringLiteral("1234"),
                               QStringLiteral("7"), 12);
        electrText = machineText(QStringLiteral("ZEVe"), QStringLiteral("ZE 40"), QStringLiteral("77"),
                                 QStringLiteral("2"), 9);
        // writeTextFile is given the path and the extension separately, so the file becomes "ZZ
        // 315_1234_7.txt".
        QVERIFY(WelderFile::writeTextFile(store + u'/' + Butt, buttText, QStringLiteral(".txt")));
        // A file named otherwise than its machine is found all the same.
        QVERIFY(WelderFile::writeTextFile(store + QStringLiteral("/ZE40"), electrText, QStringLiteral(".txt")));
        // The QSettings used by csv() and cloud() below address this organization and application.
        QCoreApplication::setOrganizationName(QStringLiteral("Torvalen"));
        QCoreApplication::setApplicationName(QStringLiteral("Fusora"));
        // Before anything talks to the session bus: a private one with a
        // credential store, for the remembered passwords.
        qRegisterMetaType<PasswordStore::Result>();
        QVERIFY(keyring.start());
    }

    // Bad usage ends with 2 and a message naming what was wrong; a command
    // that fails ends with 1. Nothing goes to standard output.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Exit status 2 marks wrong usage and 1 marks a command that failed; the message column
        // only needs to be contained in standard error.
        QTest::newRow("no command") << QStringList() << 2 << "Usage";
        QTest::newRow("unknown command") << QStringList{"weld"} << 2 << "Unknown command: weld";
        QTest::newRow("unknown option") << QStringList{"list", "--colour"} << 2 << "colour";
        QTest::newRow("bad language") << QStringList{"list", "--lang", "de"} << 2 << "--lang";
        QTest::newRow("unknown machine") << QStringList{"welds", "ZZ 315_1234_8"} << 1 << "Unknown machine: ZZ 315_1234_8";
        QTest::newRow("two machines for welds") << QStringList{"welds", Butt, Electr} << 2
                                                << "Unexpected argument: " + Electr;
        QTest::newRow("bad result") << QStringList{"welds", Butt, "--result", "ok"} << 2 << "--result";
        QTest::newRow("bad date") << QStringList{"welds", Butt, "--from", "2021-13-01"} << 2 << "--from";
        // Both dates are valid but --from is later than --to, which is reported against --from.
        QTest::newRow("dates crossed") << QStringList{"welds", Butt, "--from", "2021-03-02", "--to", "2021-03-01"}
                                       << 2 << "--from";
        // A reversed range, 7 to 3, is refused just like one that is not numeric.
        QTest::newRow("bad number range") << QStringList{"welds", Butt, "--nr", "7-3"} << 2 << "--nr";
        QTest::newRow("not a number range") << QStringList{"welds", Butt, "--nr", "a-b"} << 2 << "--nr";
        QTest::newRow("bad format") << QStringList{"export", Butt, "--format", "xls"} << 2 << "--format";
        QTest::newRow("bad separator") << QStringList{"export", Butt, "--format", "csv", "--separator", "::"} << 2
                                       << "--separator";
        QTest::newRow("batch export to stdout") << QStringList{"export", "--all"} << 2 << "--out";
        QTest::newRow("names and --all") << QStringList{"export", Butt, "--all", "--out", "x"} << 2 << "--all";
        QTest::newRow("report without --out") << QStringList{"report", Butt} << 2 << "--out";
        QTest::newRow("two report kinds") << QStringList{"report", Butt, "--general", "--detailed", "--out", "x.pdf"}
                                          << 2 << "--general";
        QTest::newRow("report of a missing weld") << QStringList{"report", Butt, "--weld", "99", "--out", "x.pdf"}
                                                  << 1 << "no weld nr 99";
        QTest::newRow("bad timeout") << QStringList{"read", "/dev/null", "--timeout", "soon"} << 2 << "--timeout";
        QTest::newRow("port that does not exist") << QStringList{"read", "/dev/fusora-no-such-port"} << 1
                                                  << "Serial port cannot be opened";
        QTest::newRow("import without files") << QStringList{"import"} << 2 << "files";
        QTest::newRow("send of an unknown machine") << QStringList{"send", "ZZ 1_2_3"} << 1 << "Unknown machine";
        QTest::newRow("extra arguments") << QStringList{"list", "extra", "args"} << 2 << "Unexpected argument: extra";
        QTest::newRow("a second machine for send") << QStringList{"send", Butt, Electr} << 2 << "Unexpected argument";
        QTest::newRow("help of two commands") << QStringList{"help", "list", "welds"} << 2 << "Unexpected argument";
        QTest::newRow("version and more") << QStringList{"--version", "now"} << 2 << "Unexpected argument";
        QTest::newRow("a name the cloud cannot hold") << QStringList{"get", "ZZ 1.5_12_3"} << 1
                                                      << "This machine's name cannot be used in the cloud";
        // Control characters are shown, never sent to the terminal as they are.
        QTest::newRow("control characters") << QStringList{"send", "ZZ\x1b]0;owned\x07_1_2"} << 1
                                            << "ZZ\\x1b]0;owned\\x07_1_2";
        // /dev/null is a file, so no folder can be made below it.
        QTest::newRow("report to a folder that is a file")
            << QStringList{"report", Butt, "--out", "/dev/null/reports/"} << 1 << "Cannot create the folder";
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        // Rows with no command, starting with an option, or asking for help are run as they are;
        // every other row gets the test store appended.
        const bool global = arguments.isEmpty() || arguments.first().startsWith(QLatin1String("-"))
                            || arguments.first() == QLatin1String("help");
        const Result result = runCli(global ? arguments : withStore(arguments));
        QCOMPARE(result.code, code);
        QVERIFY2(result.message().contains(message), qPrintable(result.message()));
        // No raw ESC or BEL byte may reach standard error; the escaped form in the message column
        // shows how they are written instead.
        QVERIFY2(!result.err.contains('\x1b') && !result.err.contains('\x07'), result.err.constData());
        QVERIFY2(result.out.isEmpty(), result.out.constData());
    }

    void help()
    {
        const Result general = runCli({QStringLiteral("help")});
        QCOMPARE(general.code, 0);
        // Each command must appear after two blanks and before one, as in the command list of the
        // help text.
        for (const char *command : {"list", "welds", "import", "read", "export", "report", "send", "get"})
            QVERIFY2(general.text().contains(QStringLiteral("  %1 ").arg(QLatin1String(command))), command);
        const Result welds = runCli({QStringLiteral("welds"), QStringLiteral("--help")});
        QCOMPARE(welds.code, 0);
        QVERIFY(welds.text().contains(QStringLiteral("fusora-cli welds NAME")));
        // "help welds" must print byte for byte what "welds --help" prints.
        QCOMPARE(runCli({QStringLiteral("help"), QStringLiteral("welds")}).out, welds.out);
        // Polish help comes from the catalogue.
        const Result polish = runCli({QStringLiteral("help"), QStringLiteral("--lang"), QStringLiteral("pl")});
        QVERIFY2(polish.text().contains(QStringLiteral("Polecenia")), qPrintable(polish.text()));
    }

    // fusora-cli runs the commands that read the store itself and hands the
    // rest to fusora-cli-full; without it those say so, the others still run.
    void withoutTheFullProgram()
    {
        // The copy sits in a folder without fusora-cli-full beside it, so commands handed over to
        // that program cannot start.
        const QString alone = scratch.filePath(QStringLiteral("alone/fusora-cli"));
        QVERIFY(QDir().mkpath(QFileInfo(alone).path()));
        QVERIFY(QFile::copy(CliPath, alone));
        const Result report = runCli(withStore({"report", Butt, "--out", scratch.filePath("alone/r.pdf")}), {},
                                     environment(), alone);
        QCOMPARE(report.code, 1);
        QVERIFY2(report.message().contains("fusora-cli-full runs this command but cannot be started: not found"),
                 qPrintable(report.message()));
        const Result welds = runCli(withStore({"welds", Butt, "--json"}), {}, environment(), alone);
        QCOMPARE(welds.code, 0);
        // The welds command gives the same bytes as the normal build, which shows fusora-cli runs
        // it itself.
        QCOMPARE(welds.out, runCli(withStore({"welds", Butt, "--json"})).out);
    }

    void list()
    {
        const Result json = runCli(withStore({QStringLiteral("list"), QStringLiteral("--json")}));
        QCOMPARE(json.code, 0);
        const QJsonArray machines = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(machines.size(), 2);
        // By name; counts and verdicts as the model and the error catalogue give them.
        const QList<QPair<QString, QString>> expected{{Electr, electrText}, {Butt, buttText}};
        for (int i = 0; i < 2; ++i) {
            const QJsonObject machine = machines.at(i).toObject();
            const QVariantMap welder = welderMap(expected.at(i).second);
            const QVariantList welds = welder.value(QStringLiteral("Welds")).toList();
            // A weld counts as an error when the catalogue does not call its code correct for the
            // machine's welder type.
            int errors = 0;
            for (const QVariant &weld : welds)
                errors += ErrorCatalogue::isWeldCorrect(weld.toMap().value("errorNr").toString(),
                                                        welder.value("welderType").toString()) ? 0 : 1;
            QCOMPARE(machine.value("name").toString(), expected.at(i).first);
            QCOMPARE(machine.value("welderType").toString(), welder.value("welderType").toString());
            QCOMPARE(machine.value("welds").toInt(), welds.size());
            QCOMPARE(machine.value("errors").toInt(), errors);
            // machineText puts error codes on welds 1, 5 and 9, so both machines must show some
            // errors.
            QVERIFY(errors > 0);
            const QVariantMap first = welds.first().toMap();
            // The first ten characters of firstWeld are the first weld's date as the parser gives
            // it.
            QCOMPARE(machine.value("firstWeld").toString().left(10), first.value("date").toString());
        }
        const Result text = runCli(withStore({QStringLiteral("list")}));
        QCOMPARE(text.code, 0);
        const QStringList lines = text.text().split(u'\n', Qt::SkipEmptyParts);
        // One line comes before the machines, then one line per machine.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).startsWith(Electr + u'\t'));
        // Name, type and the count of 12 welds, separated by tabs.
        QVERIFY(lines.at(2).startsWith(Butt + QStringLiteral("\tBZW\t12\t")));

        // A file that is no machine is named, with why, in the command's language.
        QVERIFY(WelderFile::writeTextFile(store + QStringLiteral("/broken"), QStringLiteral("no header\n"),
                                          QStringLiteral(".txt")));
        const Result skipped = runCli(withStore({QStringLiteral("list"), QStringLiteral("--lang"), QStringLiteral("pl")}));
        // Removed right after the run, so later tests see only the two machines again.
        QFile::remove(store + QStringLiteral("/broken.txt"));
        QCOMPARE(skipped.code, 0);
        // The skipped file is named in Polish on standard error, yet the list still ends with
        // status 0.
        QVERIFY2(skipped.message().startsWith(QStringLiteral("Pominięto broken.txt: ")), qPrintable(skipped.message()));
    }

    // The command line's filter options select what the welder page's filter
    // unit selects with the same choices.
    void weldFilters_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QVariantMap>("criteria");
        // The expected selections are computed from the same welds that the store file holds.
        const QVariantList welds = welderMap(buttText).value(QStringLiteral("Welds")).toList();
        const QVariantMap w3 = welds.at(3).toMap();
        const QVariantMap w7 = welds.at(7).toMap();
        // Date and time of the fourth weld, joined by one blank.
        const QString from = w3.value("date").toString() + u' ' + w3.value("time").toString();
        QTest::newRow("none") << QStringList() << QVariantMap();
        QTest::newRow("errors") << QStringList{"--result", "error"} << QVariantMap{{"result", "error"}};
        QTest::newRow("correct") << QStringList{"--result", "correct"} << QVariantMap{{"result", "correct"}};
        QTest::newRow("odd investor") << QStringList{"--investor", Odd} << QVariantMap{{"investor", Odd}};
        QTest::newRow("operator and result")
            << QStringList{"--operator", w7.value("operatorr").toString(), "--result", "correct"}
            << QVariantMap{{"operatorr", w7.value("operatorr")}, {"result", "correct"}};
        QTest::newRow("contractor and construction")
            << QStringList{"--contractor", w7.value("contractor").toString(), "--construction",
                           w7.value("construction").toString()}
            << QVariantMap{{"contractor", w7.value("contractor")}, {"construction", w7.value("construction")}};
        QTest::newRow("nobody") << QStringList{"--investor", "nobody"} << QVariantMap{{"investor", "nobody"}};
        // "--nr" accepts "3-7", a single "5" meaning 5 to 5, an open start "-4", and an open end
        // "10-".
        QTest::newRow("number range") << QStringList{"--nr", "3-7"} << QVariantMap{{"nrFrom", 3}, {"nrTo", 7}};
        QTest::newRow("one number") << QStringList{"--nr", "5"} << QVariantMap{{"nrFrom", 5}, {"nrTo", 5}};
        QTest::newRow("up to") << QStringList{"--nr", "-4"} << QVariantMap{{"nrTo", 4}};
        QTest::newRow("from on") << QStringList{"--nr", "10-"} << QVariantMap{{"nrFrom", 10}};
        QTest::newRow("from a minute") << QStringList{"--from", from} << QVariantMap{{"dateFrom", from}};
        // A date with no time covers the whole day, so the criterion gets " 23:59" appended to it.
        QTest::newRow("to a whole day")
            << QStringList{"--to", w7.value("date").toString()}
            << QVariantMap{{"dateTo", w7.value("date").toString() + QStringLiteral(" 23:59")}};
        // The ISO form with a T between date and time selects the same welds as the blank form.
        QTest::newRow("ISO date and time") << QStringList{"--from", QString(from).replace(u' ', u'T')}
                                           << QVariantMap{{"dateFrom", from}};
    }
    void weldFilters()
    {
        QFETCH(QStringList, options);
        QFETCH(QVariantMap, criteria);
        const QVariantMap welder = welderMap(buttText);
        // The welder page's filter, run on the same welds with the same choices and type BZW,
        // gives the expected numbers.
        const QStringList expected = weldNumbers(WeldFilter::filterWelds(
            welder.value("Welds").toList(), WeldFilter::criteriaFromMap(criteria, QStringLiteral("BZW"))));
        const Result result = runCli(withStore(QStringList{"welds", Butt, "--json"} + options));
        QCOMPARE(result.code, 0);
        QCOMPARE(jsonNumbers(result.out), expected);
        // The text form lists the same welds, one line each after the captions.
        const Result text = runCli(withStore(QStringList{"welds", Butt} + options));
        // One caption line plus one line per weld; for "--nr 3-7" that is five welds and six
        // newlines.
        QCOMPARE(text.text().count(u'\n'), expected.size() + 1);
    }

    // CSV read back by Python's csv module, cell by cell against the store.
    // Captions and separator do not follow the window's language: only
    // --lang and --separator change them.
    void csv_data()
    {
        QTest::addColumn<QString>("windowLanguage");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("captions");
        const QStringList english{"Weld nr", "Date", "Weld result", "Error", "Investor", "Contractor", "Operator",
                                  "Construction"};
        QTest::newRow("Polish, semicolon")
            << "English" << QStringList{"--lang", "pl", "--separator", ";"} << ";"
            << QStringList{"Zgrzew nr", "Data", "Wynik zgrzewu", "Błąd", "Inwestor", "Wykonawca", "Operator", "Budowa"};
        // A Polish window language alone changes nothing: captions stay English and the separator
        // stays a comma.
        QTest::newRow("window in Polish") << "Polski" << QStringList() << "," << english;
        QTest::newRow("tab") << "Polski" << QStringList{"--separator", "tab"} << "\t" << english;
    }
    void csv()
    {
        QFETCH(QString, windowLanguage);
        QFETCH(QStringList, options);
        QFETCH(QString, separator);
        QFETCH(QStringList, captions);
        // The window language is stored only for the CLI run and removed right after, so later
        // tests do not see it.
        QSettings().setValue(QStringLiteral("language"), windowLanguage);
        const Result result = runCli(withStore(QStringList{"export", Butt, "--format", "csv"} + options));
        QSettings().remove(QStringLiteral("language"));
        QCOMPARE(result.code, 0);
        // The export starts with the UTF-8 byte-order mark EF BB BF.
        QVERIFY(result.out.startsWith("\xEF\xBB\xBF"));
        const QString path = scratch.filePath(QStringLiteral("welds.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(result.out);
        file.close();

        const QList<QStringList> rows = readCsv(path, separator);
        const QVariantList welds = welderMap(buttText).value("Welds").toList();
        // One caption row, then one row per weld in store order.
        QCOMPARE(rows.size(), welds.size() + 1);
        QCOMPARE(rows.first(), captions);
        const bool polish = options.contains(QStringLiteral("pl"));
        for (int i = 0; i < welds.size(); ++i) {
            const QVariantMap weld = welds.at(i).toMap();
            const ErrorCatalogue::Verdict verdict = ErrorCatalogue::verdict(weld.value("errorNr").toString(), "BZW");
            const QString contractor = weld.value("contractor").toString();
            // Each row is built from the weld map: the date and time joined by T, the verdict in
            // the chosen language, and a contractor starting with "=" prefixed by an apostrophe.
            const QStringList expected{
                weld.value("nr").toString(),
                weld.value("date").toString() + u'T' + weld.value("time").toString(),
                verdict == ErrorCatalogue::Verdict::Correct   ? (polish ? "Poprawny" : "Correct")
                : verdict == ErrorCatalogue::Verdict::Unknown ? (polish ? "Nieznany kod" : "Unknown code")
                                                              : (polish ? "Błąd" : "Error"),
                weld.value("errorNr").toString(),
                weld.value("investor").toString(),
                // A formula is written as text, never to be run.
                contractor.startsWith(u'=') ? u'\'' + contractor : contractor,
                weld.value("operatorr").toString(),
                weld.value("construction").toString(),
            };
            QCOMPARE(rows.at(i + 1), expected);
        }
        // Row 2 is weld 2, whose investor comes back whole despite its separators, quotes and
        // Polish letters.
        QCOMPARE(rows.at(2).at(4), Odd);
        QSet<QString> verdicts;
        for (int i = 1; i < rows.size(); ++i)
            verdicts.insert(rows.at(i).at(2));
        // machineText gives correct welds, code 12 (an unknown code) and code 5 (a known error),
        // so all three verdicts appear.
        QCOMPARE(verdicts.size(), 3);
    }

    // The text table of welds shows values as the machine wrote them: the
    // formula guard belongs to CSV only.
    void weldsText()
    {
        // Weld 3 holds the formula contractor; the output has one caption line and that weld's
        // line.
        const Result result = runCli(withStore({"welds", Butt, "--nr", "3"}));
        QCOMPARE(result.code, 0);
        const QStringList lines = result.text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1).split(u'\t').at(5), Formula);
    }

    // The weld JSON of every welder type against its documented shape: the
    // members in order with their types, null for what the machine left
    // empty or wrote as no number, the values those of the weld map.
    void weldJsonShape_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ownFields");
        // Each field is written as name:kind, where n is a number or null, s a string and b a
        // boolean.
        const QString butt = "material:s diameter:n SDR:n calcWall:n angle:s temp:n ruller:n unitP:n dragP:n "
                             "reqHeatPlateT:n heatPlateT:n millP:n reqAlignP:n alignP:n alignTime:n heatUpP:n "
                             "reqHeatUpTime:n heatUpTime:n maxChangeoverTime:n changeoverTime:n maxJoinTime:n "
                             "joinTime:n reqCoolP:n coolP:n reqCoolTime:n coolTime:n weldConf:s posOpen:n "
                             "posClose:n posPrePlan:n posPostPlan:n posClosePostPlan:n posPreSpout:n "
                             "posPostSpout:n posCoolEnd:n";
        const QString preInsulated = "docNr:s program:s diameter:n measResist:n corResist:n current:n voltage:n "
                                     "temp:n phase1Time:n totalTime:n reqCoolTime:n coolTime:n TWR:n handMode:b";
        QTest::newRow("BZW") << "BZW" << butt;
        QTest::newRow("ZEVe") << "ZEVe"
                              << "fitProducer:s fitType:s diameter:n fitResist:n voltage:n temp:n setTime:n "
                                 "corTime:n barcode:s reqCoolTime:n coolTime:n";
        // Both pre-insulated types share one field list.
        QTest::newRow("ZEVp") << "ZEVp" << preInsulated;
        QTest::newRow("ZEVx") << "ZEVx" << preInsulated;
    }
    void weldJsonShape()
    {
        QFETCH(QString, type);
        QFETCH(QString, ownFields);
        // The type's field list, used to find a field's place in the tab-separated line by its
        // name.
        const QStringList keys = RecordKeys::welderTypes().indexOf(type) == 0 ? RecordKeys::buttWeld()
                                 : type == QLatin1String("ZEVe")              ? RecordKeys::electrWeld()
                                                                               : RecordKeys::preInsWeld();
        // Weld 2 without investor and position, weld 3 with a diameter that
        // is no number (and made in hand mode), weld 4 with an unknown code.
        QStringList lines = machineText(type, QStringLiteral("SH 1"), QStringLiteral("9"), QStringLiteral("1"), 4)
                                    .split(u'\n');
        // Welds 2, 3 and 4 are edited; weld 1 keeps its generated values.
        for (int i = 2; i <= 4; ++i) {
            const int rs = lines.at(i).indexOf(QChar(0x1E));
            QStringList fields = lines.at(i).left(rs).split(u'\t');
            // A key the type lacks is skipped, so one set of edits serves all four types.
            const auto set = [&](const char *key, const QString &value) {
                if (keys.indexOf(QLatin1String(key)) >= 0)
                    fields[keys.indexOf(QLatin1String(key))] = value;
            };
            if (i == 2) {
                set("investor", QString());
                set("GPSLat", "0");
                // With a latitude of 0 and "M" in the other three fields, weld 2's position counts
                // as missing, and the JSON must give null.
                for (const char *key : {"GPSLatType", "GPSLong", "GPSLongType"})
                    set(key, "M");
            } else if (i == 3) {
                set("diameter", "d=110");
                set("TWR", "-");
            } else {
                set("errorNr", "77");
            }
            lines[i] = fields.join(u'\t') + lines.at(i).mid(rs);
        }
        const QString text = lines.join(u'\n');
        // One folder per type, so each run's store holds only SH 1_9_1.
        const QString folder = scratch.filePath(QStringLiteral("shape-") + type);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(WelderFile::writeTextFile(folder + QStringLiteral("/SH 1_9_1"), text, QStringLiteral(".txt")));

        const Result result = runCli(withStore({"welds", "SH 1_9_1", "--json"}, folder));
        QCOMPARE(result.code, 0);
        QJsonParseError error;
        const QJsonObject document = QJsonDocument::fromJson(result.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // QJsonObject keeps its members sorted by key, so member order has to be read from the raw
        // output.
        QCOMPARE(memberOrder(result.out), (QStringList{"format", "machine", "welderType", "welds"}));
        QCOMPARE(document.value("format").toInt(), 1);
        QCOMPARE(document.value("machine").toString(), QStringLiteral("SH 1_9_1"));
        QCOMPARE(document.value("welderType").toString(), type);

        // Eight members come first for every type, then the type's own fields in the given order,
        // then check.
        QStringList fieldNames{"nr", "date", "result", "position", "investor", "contractor", "operator",
                               "construction"};
        QStringList kinds{"n", "s", "r", "p", "s", "s", "s", "s"};
        for (const QString &field : ownFields.split(u' ')) {
            fieldNames.append(field.section(u':', 0, 0));
            kinds.append(field.section(u':', 1));
        }
        fieldNames.append(QStringLiteral("check")); // the weld check, last
        kinds.append(QStringLiteral("c"));
        const QVariantList maps = welderMap(text).value("Welds").toList();
        const QJsonArray welds = document.value("welds").toArray();
        QCOMPARE(welds.size(), 4);
        const QList<QByteArray> weldTexts = result.out.split('\n').mid(1, 4);
        for (int w = 0; w < welds.size(); ++w) {
            const QJsonObject weld = welds.at(w).toObject();
            const QVariantMap map = maps.at(w).toMap();
            QCOMPARE(memberOrder(weldTexts.at(w)), fieldNames);
            for (int f = 0; f < fieldNames.size(); ++f) {
                const QJsonValue value = weld.value(fieldNames.at(f));
                const QString &kind = kinds.at(f);
                // A text is always a string; a number may be missing.
                const bool fits = kind == "n" ? value.isDouble() || value.isNull()
                                : kind == "s" ? value.isString()
                                : kind == "b" ? value.isBool()
                                : kind == "p" ? value.isObject() || value.isNull()
                                              : value.isObject();
                // Kinds r and c must be objects, p an object or null, n a number or null, s a
                // string and b a boolean.
                QVERIFY2(fits, qPrintable(QStringLiteral("weld %1: %2").arg(w + 1).arg(fieldNames.at(f))));
            }
            QCOMPARE(weld.value("nr").toInt(), map.value("nr").toInt());
            QCOMPARE(weld.value("date").toString(), map.value("date").toString() + u'T' + map.value("time").toString());
            const QString code = map.value("errorNr").toString();
            const QJsonObject verdict = weld.value("result").toObject();
            QCOMPARE(verdict.value("code").toString(), code);
            // Indexed by the verdict's enum value, so the array follows the enum's order.
            const QString expected[] = {"correct", "correctWithNote", "error", "unknown"};
            QCOMPARE(verdict.value("verdict").toString(), expected[int(ErrorCatalogue::verdict(code, type))]);
            QCOMPARE(weld.value("operator").toString(), map.value("operatorr").toString());
            // Weld 2: an emptied investor is an empty string, never null, and its missing position
            // is null.
            if (w == 1) {
                QCOMPARE(weld.value("investor"), QJsonValue(QString()));
                QVERIFY(weld.value("position").isNull());
            } else if (Coordinates::isMissing(map.value("GPSLat").toString(), map.value("GPSLatType").toString(),
                                              map.value("GPSLong").toString(), map.value("GPSLongType").toString())) {
                // Every other weld's position is null exactly when Coordinates::isMissing says so;
                // otherwise both degrees must agree to within 1e-5.
                QVERIFY(weld.value("position").isNull());
            } else {
                const QJsonObject position = weld.value("position").toObject();
                const QVariantMap degrees = Coordinates::toDecimalDegrees(
                        map.value("GPSLat").toString(), map.value("GPSLatType").toString(),
                        map.value("GPSLong").toString(), map.value("GPSLongType").toString());
                QVERIFY(qAbs(position.value("latitude").toDouble() - degrees.value("latitude").toDouble()) < 1e-5);
                QVERIFY(qAbs(position.value("longitude").toDouble() - degrees.value("longitude").toDouble()) < 1e-5);
            }
            if (w != 1)
                QCOMPARE(weld.value("investor").toString(), map.value("investor").toString());
            if (w == 2)
                QVERIFY(weld.value("diameter").isNull());
            else
                QCOMPARE(weld.value("diameter").toDouble(), map.value("diameter").toDouble());
            // The weld check: its worst finding and the findings.
            const QJsonObject check = weld.value("check").toObject();
            QVERIFY(QStringList({"critical", "advisory", "unknown", "none"}).contains(check.value("worst").toString()));
            QVERIFY(check.value("findings").isArray());
            QCOMPARE(check.value("worst").toString() == QLatin1String("none"), check.value("findings").toArray().isEmpty());
            // Weld 3's diameter "d=110" is not a number, so the butt weld check reports the wall
            // thickness as unknown and quotes the raw value.
            if (type == QLatin1String("BZW") && w == 2) {
                // A diameter that is no number: the wall cannot be judged.
                bool wall = false;
                for (const QJsonValue &f : check.value("findings").toArray())
                    wall = wall || (f.toObject().value("check") == "wallThickness"
                                    && f.toObject().value("severity") == "unknown"
                                    && f.toObject().value("value") == "d=110");
                QVERIFY(wall);
            }
            // Only the pre-insulated types have TWR. Weld 3's "-" means hand mode, so handMode is
            // true there and TWR is null.
            if (fieldNames.contains(QStringLiteral("TWR"))) {
                // As the weld page shows it; hand mode instead of a value.
                QCOMPARE(weld.value("handMode").toBool(), w == 2);
                if (w == 2)
                    QVERIFY(weld.value("TWR").isNull());
                else
                    QCOMPARE(weld.value("TWR").toInt(), map.value("TWR").toInt());
            }
        }
        // The same document as an export, to a file.
        const QString file = scratch.filePath(QStringLiteral("shape.json"));
        // Exporting as JSON to a file must write the very bytes that "welds --json" printed.
        QCOMPARE(runCli(withStore({"export", "SH 1_9_1", "--format", "json", "--out", file}, folder)).code, 0);
        QFile exported(file);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QCOMPARE(exported.readAll(), result.out);
    }

    // Every value of the weld JSON against the weld map the pages read
    // (the text decoded and each field simplified): escapes, text beyond
    // ASCII, blanks of every kind, lines in Windows-1250 and lines holding
    // bytes that are no UTF-8, numbers written loosely, empty values, hand
    // mode and positions.
    void weldJsonValues_data() { weldJsonShape_data(); }
    void weldJsonValues()
    {
        QFETCH(QString, type);
        QFETCH(QString, ownFields);
        const QStringList keys = type == QLatin1String("BZW")    ? RecordKeys::buttWeld()
                                 : type == QLatin1String("ZEVe") ? RecordKeys::electrWeld()
                                                                 : RecordKeys::preInsWeld();
        QStringList lines = machineText(type, QStringLiteral("SV 1"), QStringLiteral("9"), QStringLiteral("1"), 6)
                                    .split(u'\n');
        // Replaces named fields before the 0x1E mark and skips keys the type lacks, keeping the
        // rest of the line.
        const auto edit = [&](int line, const QVector<QPair<const char *, QString>> &values) {
            const int rs = lines.at(line).indexOf(QChar(0x1E));
            QStringList fields = lines.at(line).left(rs).split(u'\t');
            for (const auto &[key, value] : values) {
                if (keys.contains(QLatin1String(key)))
                    fields[keys.indexOf(QLatin1String(key))] = value;
            }
            lines[line] = fields.join(u'\t') + lines.at(line).mid(rs);
        };
        // Weld 1 has a number with a no-break space after it, and texts with quotes, a backslash,
        // U+0001, DEL and outer blanks. It also has loosely written numbers, and S and W
        // hemispheres, which must give negative degrees.
        edit(1, {{"nr", QStringLiteral("1\u00a0")},
                 {"investor", QStringLiteral("  Quote \"q\", back\\slash\x01 and \x7f  ")},
                 {"contractor", QStringLiteral("Zakład\u00a0\u00a0Ełk – № 1\u3000")},
                 {"operatorr", QStringLiteral("\ufeffJózef\u2028 \U0001F642")},
                 {"construction", QStringLiteral("°C\u2003\u2003\u00b5")},
                 {"diameter", QStringLiteral(" 110 ")},
                 {"temp", QStringLiteral("+07.50")},
                 {"GPSLatType", QStringLiteral("S")},
                 {"GPSLongType", QStringLiteral("W")}});
        // Weld 2 has empty and blank-only texts, the impossible date 2023-02-30, an empty code,
        // numbers that are not numbers, hand mode and a missing position.
        edit(2, {{"investor", QString()},
                 {"contractor", QStringLiteral(" \u00a0 ")},
                 {"date", QStringLiteral("2023-02-30")},
                 {"errorNr", QString()},
                 {"diameter", QStringLiteral("d=110")},
                 {"temp", QStringLiteral("1 2")},
                 {"TWR", QStringLiteral("-")},
                 {"GPSLat", QStringLiteral("0")},
                 {"GPSLatType", QStringLiteral("M")},
                 {"GPSLong", QStringLiteral("M")},
                 {"GPSLongType", QStringLiteral("M")}});
        // Weld 3 carries a placeholder for Windows-1250 bytes, a date with outer blanks, ".5" and
        // "5.", a cool time followed by a byte A0, and a latitude with a decimal comma.
        edit(3, {{"operatorr", QStringLiteral("@cp1250@")},
                 {"date", QStringLiteral(" 2023-08-07 ")},
                 {"diameter", QStringLiteral(".5")},
                 {"temp", QStringLiteral("5.")},
                 {"coolTime", QStringLiteral("@nbsp@")},
                 {"GPSLat", QStringLiteral("51,237772")}});
        // Weld 4 has an investor placeholder for bytes that are not UTF-8, and "nan" as longitude,
        // which leaves its position null.
        edit(4, {{"investor", QStringLiteral("@bytes@")}, {"GPSLong", QStringLiteral("nan")}});
        edit(5, {{"construction", QStringLiteral("\u00a0")}, {"diameter", QString()}});
        // Weld 6 has a code and a TWR with outer blanks, and a diameter followed by an ideographic
        // space.
        edit(6, {{"errorNr", QStringLiteral(" 0 ")}, {"TWR", QStringLiteral(" 12 ")},
                 {"diameter", QStringLiteral("110\u3000")}});
        // The placeholders are swapped for raw bytes after encoding, because a QString could not
        // hold bytes that are not UTF-8.
        QByteArray bytes = lines.join(u'\n').toUtf8();
        bytes.replace("@cp1250@", "\xa3ukasz \x80 \x8cwi\xeaty");     // Windows-1250: "Łukasz € Święty"
        bytes.replace("@nbsp@", "17\xa0");                              // and a no-break space after a number
        bytes.replace("@bytes@", "caf\xc3\xa9 \xed\xa0\x80 \xc3");  // a lone surrogate, a cut character
        const QString folder = scratch.filePath(QStringLiteral("values-") + type);
        QVERIFY(QDir().mkpath(folder));
        // Written with QFile rather than writeTextFile, so the raw bytes reach the file as they
        // are.
        QFile file(folder + QStringLiteral("/SV 1_9_1.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        const Result result = runCli(withStore({"welds", "SV 1_9_1", "--json"}, folder));
        QCOMPARE(result.code, 0);
        QJsonParseError error;
        const QJsonArray welds = QJsonDocument::fromJson(result.out, &error).object().value("welds").toArray();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The expected values come from the store's own reader and the page parser, reading the
        // same file.
        const QVariantList maps = welderMap(WelderFile::readMachineText(file.fileName())).value("Welds").toList();
        QCOMPARE(welds.size(), 6);
        QCOMPARE(maps.size(), 6);
        // Confirms that the Windows-1250 line was decoded before anything is compared.
        QCOMPARE(maps.at(2).toMap().value("operatorr").toString(), QStringLiteral("Łukasz € Święty"));

        // Fields with no kind here, such as the date, code and GPS fields, are skipped by the loop
        // and checked on their own below.
        QHash<QString, QString> kinds{{"nr", "n"}, {"investor", "s"}, {"contractor", "s"}, {"operatorr", "s"},
                                      {"construction", "s"}};
        for (const QString &field : ownFields.split(u' '))
            kinds.insert(field.section(u':', 0, 0), field.section(u':', 1));
        // An optional sign, then digits with an optional point and more digits, or a point and
        // digits. "+07.50", ".5" and "5." match; "1 2", "d=110" and "nan" do not.
        const QRegularExpression number(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
        for (int w = 0; w < welds.size(); ++w) {
            const QJsonObject weld = welds.at(w).toObject();
            const QVariantMap map = maps.at(w).toMap();
            const auto where = [w](const QString &key) {
                return qPrintable(QStringLiteral("weld %1: %2").arg(w + 1).arg(key));
            };
            for (const QString &key : keys) {
                const QString kind = kinds.value(key);
                // TWR is left to the hand-mode check below, because "-" there is no number.
                if (kind.isEmpty() || key == QLatin1String("TWR"))
                    continue;
                const QJsonValue value = weld.value(key == QLatin1String("operatorr") ? "operator" : key);
                const QString text = map.value(key).toString();
                if (kind == QLatin1String("s")) {
                    // (Qt's JSON reader drops U+FEFF; the bytes are checked below.)
                    const QString expected = QString(text).remove(QChar(0xFEFF));
                    QVERIFY2(value.isString() && value.toString() == expected, where(key));
                } else {
                    // A map text that reads as a number must come back as that number; anything
                    // else must come back as null.
                    QVERIFY2(number.match(text).hasMatch() ? value.toDouble() == text.toDouble() : value.isNull(),
                             where(key));
                }
            }
            // Weld 2's 2023-02-30 parses to no valid date, so its JSON date is null.
            const QDate date = QDate::fromString(map.value("date").toString(), QStringLiteral("yyyy-MM-dd"));
            const QTime time = QTime::fromString(map.value("time").toString(), QStringLiteral("hh:mm"));
            if (date.isValid() && time.isValid())
                QCOMPARE(weld.value("date").toString(), QDateTime(date, time).toString(QStringLiteral("yyyy-MM-ddThh:mm")));
            else
                QVERIFY2(weld.value("date").isNull(), where("date"));
            const QString code = map.value("errorNr").toString();
            const QJsonObject verdict = weld.value("result").toObject();
            QCOMPARE(verdict.value("code"), QJsonValue(code));
            const QString verdicts[] = {"correct", "correctWithNote", "error", "unknown"};
            QCOMPARE(verdict.value("verdict").toString(), verdicts[int(ErrorCatalogue::verdict(code, type))]);
            const QString gps[] = {map.value("GPSLat").toString(), map.value("GPSLatType").toString(),
                                   map.value("GPSLong").toString(), map.value("GPSLongType").toString()};
            if (Coordinates::isMissing(gps[0], gps[1], gps[2], gps[3])) {
                QVERIFY2(weld.value("position").isNull(), where("position"));
            } else {
                const QJsonObject position = weld.value("position").toObject();
                const QVariantMap degrees = Coordinates::toDecimalDegrees(gps[0], gps[1], gps[2], gps[3]);
                // Six decimals, cut.
                QVERIFY2(qAbs(position.value("latitude").toDouble() - degrees.value("latitude").toDouble()) < 1.1e-6,
                         where("latitude"));
                QVERIFY2(qAbs(position.value("longitude").toDouble() - degrees.value("longitude").toDouble())
                                 < 1.1e-6,
                         where("longitude"));
            }
            if (keys.contains(QStringLiteral("TWR"))) {
                const QVariant twr = map.value("TWR");
                QCOMPARE(weld.value("handMode").toBool(), twr.toString() == QLatin1String("-"));
                // TWR is null when the map has no value or holds "-"; otherwise it is the integer.
                if (!twr.isValid() || twr.toString() == QLatin1String("-"))
                    QVERIFY2(weld.value("TWR").isNull(), where("TWR"));
                else
                    QCOMPARE(weld.value("TWR").toInt(), twr.toInt());
            }
        }
        // What each weld above is meant to show, as written.
        const QJsonObject first = welds.at(0).toObject();
        // The outer blanks are gone, while the control characters inside are kept.
        QCOMPARE(first.value("investor").toString(), QStringLiteral("Quote \"q\", back\\slash\x01 and \x7f"));
        // The two no-break spaces collapse into one blank, and the trailing ideographic space is
        // dropped.
        QCOMPARE(first.value("contractor").toString(), QStringLiteral("Zakład Ełk – № 1"));
        QVERIFY(result.out.contains(R"("investor": "Quote \"q\", back\\slash\u0001 and )" "\x7f\""));
        // The raw bytes keep the byte-order mark, and the line separator with its blank collapses
        // into one blank before the emoji.
        QVERIFY(result.out.contains("\"operator\": \"\xef\xbb\xbfJ\xc3\xb3zef \xf0\x9f\x99\x82\""));
        // S and W give negative latitude and longitude.
        QVERIFY(first.value("position").toObject().value("latitude").toDouble() < 0);
        QVERIFY(first.value("position").toObject().value("longitude").toDouble() < 0);
        QCOMPARE(first.value("diameter").toDouble(), 110.0);
        QCOMPARE(welds.at(1).toObject().value("contractor"), QJsonValue(QString()));
        QVERIFY(welds.at(1).toObject().value("date").isNull());
        QVERIFY(welds.at(1).toObject().value("diameter").isNull());
        QCOMPARE(welds.at(2).toObject().value("date").toString().left(10), QStringLiteral("2023-08-07"));
        QCOMPARE(welds.at(2).toObject().value("diameter").toDouble(), 0.5);
        QVERIFY(welds.at(3).toObject().value("position").isNull());
        QCOMPARE(welds.at(4).toObject().value("construction"), QJsonValue(QString()));
        QVERIFY(welds.at(4).toObject().value("diameter").isNull());
        // Numbers followed by a blank of several bytes, as the pages show them.
        QCOMPARE(first.value("nr"), QJsonValue(1));
        QCOMPARE(welds.at(2).toObject().value("coolTime"), QJsonValue(17));
        QCOMPARE(welds.at(5).toObject().value("diameter"), QJsonValue(110));
    }

    // Batch export: one scrambled file per machine, holding the filtered
    // welds, readable by the store as the window's Save writes them.
    void exportBatch()
    {
        const QString out = scratch.filePath(QStringLiteral("export"));
        const Result result = runCli(withStore({"export", "--all", "--result", "error", "--out", out}));
        QCOMPARE(result.code, 0);
        // Exactly one file per machine in the output folder.
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), 2);
        for (const auto &machine : {qMakePair(Butt, buttText), qMakePair(Electr, electrText)}) {
            // Each file is named after its machine with the .fsd extension, and its path is
            // printed.
            const QString path = out + u'/' + machine.first + QStringLiteral(".fsd");
            QVERIFY(result.text().contains(path));
            // readWelderFile reads the scrambled form, as the store reads it.
            const QVariantMap exported = welderMap(WelderFile::readWelderFile(path));
            const QVariantMap welder = welderMap(machine.second);
            QCOMPARE(exported.value("Header").toString().trimmed(), welder.value("Header").toString().trimmed());
            const QString type = welder.value("welderType").toString();
            QStringList errors;
            for (const QVariant &weld : welder.value("Welds").toList()) {
                if (!ErrorCatalogue::isWeldCorrect(weld.toMap().value("errorNr").toString(), type))
                    errors.append(weld.toMap().value("nr").toString());
            }
            QVERIFY(!errors.isEmpty());
            // Only the error welds are exported, in store order.
            QCOMPARE(weldNumbers(exported.value("Welds").toList()), errors);
        }
        // One machine to a named file, JSON.
        const QString json = scratch.filePath(QStringLiteral("one.json"));
        // A single machine may go to a named file; "--nr 2-3" keeps welds 2 and 3.
        QCOMPARE(runCli(withStore({"export", Electr, "--format", "json", "--nr", "2-3", "--out", json})).code, 0);
        QFile file(json);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(jsonNumbers(file.readAll()), (QStringList{"2", "3"}));
    }

    // Import as "Read from files": plain and scrambled files, and standard
    // input, are stored; a file that is missing, a folder or invalid gets its
    // reason and the exit status 1. What was stored goes to standard output,
    // each refusal with its reason to standard error. --json tells each
    // file's outcome.
    void import()
    {
        const QString target = scratch.filePath(QStringLiteral("imported"));
        const QString plain = scratch.filePath(QStringLiteral("plain.BZW"));
        // No extension is added, so the file keeps the name plain.BZW.
        QVERIFY(WelderFile::writeTextFile(plain, buttText, QString()));
        // This file was written by exportBatch, so import depends on that slot running first, as
        // slots run in declaration order.
        const QString scrambled = scratch.filePath(QStringLiteral("export")) + u'/' + Electr + ".fsd";
        QVERIFY(QFile::exists(scrambled));
        const QString invalid = scratch.filePath(QStringLiteral("invalid.txt"));
        QVERIFY(WelderFile::writeTextFile(invalid, QStringLiteral("no\theader\n"), QString()));
        const QString missing = scratch.filePath(QStringLiteral("missing.txt"));

        const Result good = runCli(withStore({"import", plain, scrambled}, target));
        QCOMPARE(good.code, 0);
        QCOMPARE(good.text().count(QStringLiteral(": Receiving data completed")), 2);
        // All 12 welds of the butt machine are new to the empty target store.
        QVERIFY2(good.text().contains(QStringLiteral("stored as %1, 12 welds, 12 new").arg(Butt)), good.out.constData());
        // The stored welds equal the generated ones once their raw lines, whose line ends may
        // differ, are set aside.
        QCOMPARE(weldValues(welderMap(WelderFile::readWelderFile(storedFile(target, Butt)))),
                 weldValues(welderMap(buttText)));
        QVERIFY(QFile::exists(storedFile(target, Electr)));

        // plain is imported a second time, so it stores 0 new welds. The other three are refused
        // in argument order, and the summary counts 3 of 4.
        const Result bad = runCli(withStore({"import", invalid, missing, scratch.path(), plain}, target));
        QCOMPARE(bad.code, 1);
        QCOMPARE(bad.text(), plain + QStringLiteral(": Receiving data completed (stored as %1, 12 welds, 0 new)\n")
                                         .arg(Butt));
        QCOMPARE(bad.message(), invalid + QStringLiteral(": Invalid header data received\n") + missing
                                        + QStringLiteral(": No such file\n") + scratch.path()
                                        + QStringLiteral(": Is a folder\n3 of 4 files were not stored\n"));

        // Standard input, plain and scrambled, into a new store; the outcome
        // as JSON: the machine, its welds and how many were new.
        const QString piped = scratch.filePath(QStringLiteral("piped"));
        // The header and welds 1 to 6, so the store first holds half the butt machine.
        QString firstHalf = buttText.section(u'\n', 0, 6) + u'\n';
        QCOMPARE(runCli(withStore({"import", "-"}, piped), firstHalf.toUtf8()).code, 0);
        QFile fsd(scrambled);
        QVERIFY(fsd.open(QIODevice::ReadOnly));
        // Standard input carries the scrambled file. When plain then merges its 12 welds with the
        // 6 already stored, 6 are new.
        const Result json = runCli(withStore({"import", "-", plain, missing, "--json"}, piped), fsd.readAll());
        QCOMPARE(json.code, 1);
        const QJsonArray outcomes = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(outcomes.size(), 3);
        const QJsonObject fromInput = outcomes.at(0).toObject();
        QCOMPARE(fromInput.value("file").toString(), QStringLiteral("-"));
        QCOMPARE(fromInput.value("stored").toBool(), true);
        QCOMPARE(fromInput.value("machine").toString(), Electr);
        // The exchange file holds the machine's error welds (exportBatch).
        int errors = 0;
        for (const QVariant &weld : welderMap(electrText).value("Welds").toList())
            errors += ErrorCatalogue::isWeldCorrect(weld.toMap().value("errorNr").toString(), "ZEVe") ? 0 : 1;
        // The exchange file holds only the machine's error welds, so both counts equal the error
        // count.
        QCOMPARE(fromInput.value("welds").toInt(), errors);
        QCOMPARE(fromInput.value("newWelds").toInt(), errors);
        // A stored file has no refusal reason, so refused is null.
        QVERIFY(fromInput.value("refused").isNull());
        const QJsonObject merged = outcomes.at(1).toObject();
        QCOMPARE(merged.value("machine").toString(), Butt);
        QCOMPARE(merged.value("welds").toInt(), 12);
        QCOMPARE(merged.value("newWelds").toInt(), 6);
        const QJsonObject refused = outcomes.at(2).toObject();
        QCOMPARE(refused.value("file").toString(), missing);
        QCOMPARE(refused.value("stored").toBool(), false);
        QVERIFY(refused.value("machine").isNull());
        QCOMPARE(refused.value("refused").toString(), QStringLiteral("No such file"));
    }

    // What a script must not miss: an export whose selection matches no weld
    // writes nothing and fails; a weld number written twice ("7", "007")
    // lists the candidates instead of picking one; an exchange file that
    // cannot carry some characters names the welds and fields.
    void whatScriptsSee()
    {
        const QString folder = scratch.filePath(QStringLiteral("edges"));
        QVERIFY(QDir().mkpath(folder));
        const QString name = QStringLiteral("ED 1_5_1");
        QStringList lines = machineText(QStringLiteral("BZW"), QStringLiteral("ED 1"), QStringLiteral("5"),
                                        QStringLiteral("1"), 8).split(u'\n');
        // Splits the whole weld line on tabs and sets one field; only fields before the 0x1E mark
        // are edited here.
        const auto set = [&lines](int weld, int field, const QString &value) {
            QStringList fields = lines[weld].split(u'\t');
            fields[field] = value;
            lines[weld] = fields.join(u'\t');
        };
        set(2, 0, QStringLiteral("007"));
        // U+0001 at an even place of the file turns into the end mark.
        set(3, 3, QStringLiteral("A\x01\x01" "B"));
        set(5, 5, QStringLiteral("\x01\x01"));
        const QString text = lines.join(u'\n');
        // Weld 2's number becomes "007", so both weld 2 and weld 7 answer to 7.
        QVERIFY(WelderFile::writeTextFile(folder + u'/' + name, text, QStringLiteral(".txt")));

        const QString out = scratch.filePath(QStringLiteral("edges-out"));
        // A range that matches no weld gives status 1, a message, and nothing on standard output.
        const Result none = runCli(withStore({"export", name, "--nr", "100-200", "--out", out + "/one.fsd"}, folder));
        QCOMPARE(none.code, 1);
        QCOMPARE(none.message(), QStringLiteral("No weld matches the selection\n"));
        QVERIFY(none.out.isEmpty());
        const Result noneAll = runCli(withStore({"export", "--all", "--result", "error", "--nr", "100-200",
                                                 "--format", "csv", "--out", out + "/"}, folder));
        QCOMPARE(noneAll.code, 1);
        QCOMPARE(noneAll.message(), QStringLiteral("No weld matches the selection\n"));
        // Not even the output folder is created when nothing matches; it is made afterwards for
        // the steps below.
        QVERIFY(!QFileInfo::exists(out));
        QVERIFY(QDir().mkpath(out));

        const QVariantList welds = welderMap(text).value("Welds").toList();
        // The date and time of a weld, counted from 1.
        const auto when = [&welds](int weld) {
            const QVariantMap map = welds.at(weld - 1).toMap();
            return map.value("date").toString() + u' ' + map.value("time").toString();
        };
        const Result ambiguous = runCli(withStore({"report", name, "--weld", "7", "--out", out + "/r.pdf"}, folder));
        QCOMPARE(ambiguous.code, 1);
        // Every candidate is listed in file order with its date and time, and no report file is
        // written.
        QCOMPARE(ambiguous.message(), QStringLiteral("%1: weld nr 7 is ambiguous: the machine holds 007 (%2), 7 (%3)\n")
                                              .arg(name, when(2), when(7)));
        QVERIFY(!QFileInfo::exists(out + "/r.pdf"));
        // Asking for "007" fails as well.
        QCOMPARE(runCli(withStore({"report", name, "--weld", "007", "--out", out + "/r.pdf"}, folder)).code, 1);

        const Result refused = runCli(withStore({"export", name, "--out", out + "/m.fsd"}, folder));
        QCOMPARE(refused.code, 1);
        // Weld 3's investor and weld 5's operator both hold U+0001 twice, which the exchange form
        // cannot carry; the fields are named and nothing is written.
        QCOMPARE(refused.message(), name + QStringLiteral(": an exchange file cannot carry some characters of weld "
                                                          "nr 3 (investor), weld nr 5 (operator); nothing was "
                                                          "written (--format json carries them)\n"));
        QVERIFY(!QFileInfo::exists(out + "/m.fsd"));
        // JSON carries the same welds, so that export succeeds.
        QCOMPARE(runCli(withStore({"export", name, "--format", "json", "--out", out + "/m.json"}, folder)).code, 0);
    }

    // A store file named after the imported machine that holds another
    // machine is kept aside, and the import says so (on standard output,
    // and in --json); that machine stays listed, from where it went.
    void fileOfAnotherMachine()
    {
        const QString folder = scratch.filePath(QStringLiteral("misplaced"));
        QVERIFY(QDir().mkpath(folder));
        const QString aa = machineText(QStringLiteral("BZW"), QStringLiteral("AA"), QStringLiteral("1"),
                                       QStringLiteral("1"), 3);
        // The store file named BB_1_1 holds machine AA_1_1.
        QVERIFY(WelderFile::writeTextFile(folder + QStringLiteral("/BB_1_1"), aa, QStringLiteral(".txt")));
        const QString bb = scratch.filePath(QStringLiteral("bb.txt"));
        QVERIFY(WelderFile::writeTextFile(bb, machineText(QStringLiteral("BZW"), QStringLiteral("BB"),
                                                          QStringLiteral("1"), QStringLiteral("1"), 2), QString()));
        const Result result = runCli(withStore({"import", bb, "--json"}, folder));
        QCOMPARE(result.code, 0);
        const QJsonObject outcome = QJsonDocument::fromJson(result.out).array().at(0).toObject();
        const QJsonObject kept = outcome.value("keptAside").toObject();
        // The file that was in the way is named, together with the machine it held.
        QCOMPARE(kept.value("file").toString(), folder + QStringLiteral("/BB_1_1.txt"));
        QCOMPARE(kept.value("machine").toString(), QStringLiteral("AA_1_1"));
        const QString keptAs = kept.value("keptAs").toString();
        // The kept copy ends in ".kept-" followed by eight digits, a dash, six digits and ".txt".
        QVERIFY2(QRegularExpression(QStringLiteral("/BB_1_1\\.txt\\.kept-\\d{8}-\\d{6}\\.txt$")).match(keptAs).hasMatch(),
                 qPrintable(keptAs));
        // The kept copy holds the displaced machine's bytes unchanged.
        QCOMPARE(fileBytes(keptAs), aa.toUtf8());
        // Both machines are listed once each, with no warning on standard error.
        const Result list = runCli(withStore({"list"}, folder));
        QCOMPARE(list.text().count(QStringLiteral("AA_1_1\t")), 1);
        QCOMPARE(list.text().count(QStringLiteral("BB_1_1\t")), 1);
        QVERIFY(list.err.isEmpty());
        // The same in words, on another store.
        const QString other = scratch.filePath(QStringLiteral("misplaced2"));
        QVERIFY(QDir().mkpath(other));
        QVERIFY(WelderFile::writeTextFile(other + QStringLiteral("/BB_1_1"), aa, QStringLiteral(".txt")));
        const Result words = runCli(withStore({"import", bb}, other));
        QCOMPARE(words.code, 0);
        const QStringList lines = words.text().split(u'\n', Qt::SkipEmptyParts);
        // One line reports the import and the second reports the file kept aside.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("The file BB_1_1.txt held the machine AA_1_1; it was kept aside "
                                                      "as ") + other + QStringLiteral("/BB_1_1.txt.kept-")));
        QVERIFY(lines.at(1).endsWith(QStringLiteral(".txt and is listed again from there")));
    }

    // The size a machine file may hold (lowered for the test): an import
    // that would pass it is refused before anything is written, and a store
    // file past it is named as too large wherever it is skipped.
    void fileLimit()
    {
        const QString folder = scratch.filePath(QStringLiteral("limit"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = storedFile(folder, Butt);
        // The header and welds 1 to 6 are stored; the incoming file has the header and welds 7
        // onward.
        QString firstHalf = buttText.section(u'\n', 0, 6) + u'\n';
        QVERIFY(WelderFile::writeTextFile(file, firstHalf, QString()));
        const QByteArray before = fileBytes(file);
        const QString incoming = scratch.filePath(QStringLiteral("second half.txt"));
        QVERIFY(WelderFile::writeTextFile(incoming, buttText.section(u'\n', 0, 0) + u'\n' + buttText.section(u'\n', 7),
                                          QString()));
        QVERIFY(QFileInfo(incoming).size() < before.size() + 1024);
        // The limit lies 1024 bytes above the stored file, and the incoming file alone is below
        // it, so only the merged file would pass it.
        const qint64 limit = before.size() + 1024;
        QProcessEnvironment env = environment();
        env.insert("FUSORA_TEST_MAX_FILE_SIZE", QString::number(limit));
        const Result refused = runCli(withStore({"import", incoming}, folder), {}, env);
        QCOMPARE(refused.code, 1);
        // The refusal comes before any write: the file keeps its bytes, and no hidden or temporary
        // file is left in the folder.
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{Butt + ".txt"});
        // The same import without the limit gives the merged size, which the expected message
        // needs, so the message is checked only after this run.
        QCOMPARE(runCli(withStore({"import", incoming}, folder)).code, 0);
        const qint64 size = QFileInfo(file).size();
        // Sizes round up to whole kB: 1024 bytes give 1 kB and 1025 give 2 kB.
        const auto kb = [](qint64 bytes) { return QString::number((bytes + 1023) / 1024) + " kB"; };
        QCOMPARE(refused.message(), incoming + ": " + Butt + " would grow to " + kb(size) + ", past the " + kb(limit)
                                            + " a machine file may hold; nothing was stored\n1 of 1 files were not stored\n");
        QVERIFY(refused.out.isEmpty());

        const QString tooLarge = "Too large: " + kb(size) + ", past the " + kb(limit) + " a machine file may hold";
        // With the limit set, list skips the file but still ends with 0, while welds for that
        // machine fails with 1.
        const Result list = runCli(withStore({"list"}, folder), {}, env);
        QCOMPARE(list.code, 0);
        QCOMPARE(list.message(), "Skipped " + Butt + ".txt: " + tooLarge + "\n");
        const Result welds = runCli(withStore({"welds", Butt}, folder), {}, env);
        QCOMPARE(welds.code, 1);
        QCOMPARE(welds.message(), "Machine " + Butt + ": its file " + Butt + ".txt: " + tooLarge + "\n");
    }

    // A reader that goes away early (`| head`) ends a command cleanly: exit
    // status 0 for what was done, no signal, and every file it wrote whole.
    void closedOutput()
    {
        // The first command's own status is taken from PIPESTATUS, not head's. A program killed by
        // SIGPIPE would show 141 here instead of 0.
        const QString script = QStringLiteral("\"$@\" | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}");
        QCOMPARE(shell(script, withStore({CliPath, "welds", Butt, "--json"})), 0);
        QCOMPARE(shell(script, withStore({CliPath, "export", Butt, "--format", "csv", "--out", "-"})), 0);
        const QString folder = scratch.filePath(QStringLiteral("closed"));
        // Standard output is closed before the program starts, so every write to it fails, yet
        // every file written must still parse whole.
        const QString closed = QStringLiteral("exec 1>&-; exec \"$@\"");
        QCOMPARE(shell(closed, withStore({CliPath, "export", "--all", "--format", "json", "--out", folder})), 0);
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files) {
            QFile json(folder + u'/' + file);
            QVERIFY(json.open(QIODevice::ReadOnly));
            QJsonParseError error;
            QJsonDocument::fromJson(json.readAll(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(file));
        }
    }

    // A store that cannot be written says why: no permission, a read-only
    // file system, a full disk (the last two on file systems of their own,
    // made where the system allows it).
    void storeNotWritable_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("reason");
        // Each set-up is a shell line run with $STORE pointing to the store folder.
        QTest::newRow("permission") << "chmod 0555 \"$STORE\"" << "permission";
        QTest::newRow("read-only") << "mount -t tmpfs -o ro,size=1m tmpfs \"$STORE\"" << "read-only";
        // A 64 kB tmpfs filled by a 1 MB write. The write stops when the disk is full, and ";
        // true" keeps the set-up itself from failing.
        QTest::newRow("full") << "mount -t tmpfs -o size=64k tmpfs \"$STORE\" && "
                                 "head -c 1m /dev/zero >\"$STORE/filler\" 2>/dev/null; true"
                              << "No space left on the disk";
    }
    void storeNotWritable()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, reason);
        QTemporaryDir place;
        QVERIFY(place.isValid());
        // Other users may read and pass through the temporary folder, so nobody can reach the
        // store and program copies inside it.
        QFile::setPermissions(place.path(), QFile::permissions(place.path()) | QFileDevice::ExeOther
                                                    | QFileDevice::ReadOther);
        const QString folder = place.filePath(QStringLiteral("store"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = place.filePath(QStringLiteral("machine.txt"));
        QVERIFY(WelderFile::writeTextFile(file, buttText, QString()));
        // As root, permission bits do not stop writes, so the permission case must run as another
        // user.
        const bool root = ::geteuid() == 0;
        QString run;
        QString program = CliPath;
        if (QTest::currentDataTag() == QLatin1String("permission")) {
            // Root writes anywhere: the program runs as nobody then, from
            // copies that nobody can reach (a build in a private folder, as
            // under root's home or in a runner's mktemp -d, is out of its
            // reach). Both programs go: fusora-cli hands import over to
            // fusora-cli-full beside it.
            const QString asNobody = QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups");
            if (root) {
                const QString bin = place.filePath(QStringLiteral("bin"));
                QVERIFY(QDir().mkpath(bin));
                for (const QString &name : {QStringLiteral("fusora-cli"), QStringLiteral("fusora-cli-full")}) {
                    const QString copy = bin + u'/' + name;
                    QVERIFY(QFile::copy(QFileInfo(CliPath).dir().filePath(name), copy));
                    QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOther
                                                                | QFileDevice::ReadOther));
                }
                program = bin + QStringLiteral("/fusora-cli");
                // Asked of a shell as nobody: setpriv itself starts the first
                // program with root's rights still in effect.
                const QString full = bin + QStringLiteral("/fusora-cli-full");
                // A shell run as nobody checks that nobody can run the copied program.
                if (shell(asNobody + QStringLiteral(" sh -c 'test -x \"$1\"' sh \"$1\""), {full}) != 0)
                    QSKIP(qPrintable(QStringLiteral("nobody cannot run programs in %1 (a folder above it is "
                                                    "closed to other users)").arg(bin)));
            }
            // The set-up runs first, then the program replaces the shell, as nobody when the test
            // runs as root.
            run = root ? QStringLiteral("%1; exec ") + asNobody + QStringLiteral(" \"$@\"")
                       : QStringLiteral("%1; exec \"$@\"");
        } else {
            // The two mount cases are skipped unless the test is root and may make a mount
            // namespace.
            if (!root || shell(QStringLiteral("unshare -m true")) != 0)
                QSKIP("making a file system of its own needs root and mount namespaces");
            // The mounts happen in a private mount namespace, so they vanish with the process and
            // the host stays untouched.
            run = QStringLiteral("exec unshare -m sh -c '%1 && exec \"$@\"' sh \"$@\"");
        }
        QProcess process;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("STORE"), folder);
        process.setProcessEnvironment(env);
        // After "bash", the program and its arguments fill "$@" for the run line.
        process.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), run.arg(setUp), QStringLiteral("bash"),
                                                          program, QStringLiteral("import"), file,
                                                          QStringLiteral("--store"), folder});
        QVERIFY(process.waitForFinished(Timeout));
        // Standard output and standard error are read together; the reason is matched without
        // regard to case.
        const QString message = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(message.contains(reason, Qt::CaseInsensitive), qPrintable(message));
    }

    // Reports run without a display and are read back from the PDF.
    void reports()
    {
        // With no platform or display variables set, the reports must still render.
        QProcessEnvironment env = environment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        const QString all = scratch.filePath(QStringLiteral("all.pdf"));
        const QString some = scratch.filePath(QStringLiteral("some.pdf"));
        QCOMPARE(runCli(withStore({"report", Butt, "--out", all}), QByteArray(), env).code, 0);
        // "--nr 3-12" selects 10 of the 12 welds, and the document subject below reads "Welds:
        // 10".
        QCOMPARE(runCli(withStore({"report", Butt, "--detailed", "--nr", "3-12", "--out", some}), QByteArray(), env)
                     .code,
                 0);
        // Weld 2 holds the odd investor: in the full report, not in the filtered one.
        const QString allText = pdfText(all);
        QVERIFY2(allText.contains(QStringLiteral("Północ")), qPrintable(allText));
        QVERIFY(allText.contains(QStringLiteral("315")));
        QVERIFY(!pdfText(some).contains(QStringLiteral("Północ")));
        // The machine's whole weld count, and the document information.
        QVERIFY(pdfText(some).simplified().contains(
            QStringLiteral(" %1 ").arg(welderMap(buttText).value("Welds").toList().size())));
        // pdfinfo pads each label to a fixed width, which the expected texts below repeat.
        const QString info = pdfText(some, QStringLiteral("pdfinfo"));
        QVERIFY2(info.contains(QStringLiteral("Title:           Welder report: ") + Butt), qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("Author:          ") + Butt));
        QVERIFY(info.contains(QStringLiteral("Subject:         Detailed report, Welds: 10")));
        QVERIFY(info.contains(QStringLiteral("Creator:         Fusora")));

        // A folder named with a closing "/" is made, as for several machines.
        const QString newFolder = scratch.filePath(QStringLiteral("new/weld reports/"));
        // A path ending in "/" is made as a folder, and the single-weld report is named
        // machine_weld_4.pdf.
        QCOMPARE(runCli(withStore({"report", Electr, "--weld", "4", "--out", newFolder}), QByteArray(), env).code, 0);
        QVERIFY(pdfText(newFolder + Electr + QStringLiteral("_weld_4.pdf")).contains(QStringLiteral("Weld nr 4")));

        // Standard output takes the whole PDF, and nothing else.
        const Result piped = runCli(withStore({"report", Butt, "--nr", "3-12", "--out", "-"}), QByteArray(), env);
        QCOMPARE(piped.code, 0);
        // Standard output holds only the PDF, from "%PDF" to "%%EOF".
        QVERIFY(piped.out.startsWith("%PDF") && piped.out.trimmed().endsWith("%%EOF"));
        const QString pipedPdf = scratch.filePath(QStringLiteral("piped.pdf"));
        QFile file(pipedPdf);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(piped.out) == piped.out.size());
        file.close();
        const QString pipedText = pdfText(pipedPdf);
        QVERIFY(pipedText.contains(QStringLiteral("315")) && !pipedText.contains(QStringLiteral("Północ")));

        const QString folder = scratch.filePath(QStringLiteral("reports"));
        const Result batch = runCli(withStore({"report", "--all", "--out", folder}), QByteArray(), env);
        QCOMPARE(batch.code, 0);
        // One report per machine, named after it; entryList sorts by name.
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{Electr + QStringLiteral(".pdf"), Butt + QStringLiteral(".pdf")}));
        QVERIFY(pdfText(folder + u'/' + Electr + ".pdf").contains(QStringLiteral("40")));
    }

    // One transfer from the simulated machine on a pseudo-terminal.
    void read()
    {
        QProcess simulator;
        simulator.start(SimulatorPath, {"--type", "ZEVe", "--welds", "6", "--fast", "--machine-type", "ZS 90",
                                        "--machine-nr", "5", "--config-nr", "1"});
        QVERIFY(simulator.waitForStarted(Timeout));
        // Waits until a whole line has arrived, or until a wait for more output fails.
        while (!simulator.canReadLine() && simulator.waitForReadyRead(Timeout)) {
        }
        // The simulator's first line is "Port: " followed by its pseudo-terminal's path; mid(6)
        // drops those six characters.
        const QString line = QString::fromLocal8Bit(simulator.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("Port: ")), qPrintable(line));
        const QString target = scratch.filePath(QStringLiteral("read"));
        const Result result = runCli(withStore({"read", line.mid(6), "--timeout", "100", "--json"}, target));
        QCOMPARE(result.code, 0);
        const QJsonObject outcome = QJsonDocument::fromJson(result.out).array().first().toObject();
        QCOMPARE(outcome.value("port").toString(), line.mid(6));
        QCOMPARE(outcome.value("stored").toBool(), true);
        QCOMPARE(outcome.value("machine").toString(), QStringLiteral("ZS 90_5_1"));
        QCOMPARE(outcome.value("welds").toInt(), 6);
        QCOMPARE(outcome.value("newWelds").toInt(), 6);
        const QVariantMap stored = welderMap(WelderFile::readWelderFile(storedFile(target, "ZS 90_5_1")));
        QCOMPARE(stored.value("Welds").toList().size(), 6);
        // The simulator ends after its one transfer.
        QVERIFY(simulator.waitForFinished(Timeout));
    }

    // Send and get against the local cloud, the password on standard input:
    // never an argument, never in the output.
    void cloud()
    {
        LocalCloud cloud;
        QVERIFY(cloud.start(scratch.filePath(QStringLiteral("cloud.json"))));
        cloud.addAccount(Butt, Password);
        QProcessEnvironment env = environment();
        // These variables point both the cloud requests and the sign-in at the local server.
        env.insert("FUSORA_CLOUD_URL", cloud.baseUrl());
        env.insert("FUSORA_SIGNIN_ENDPOINT", cloud.baseUrl());
        env.insert("FUSORA_CLOUD_KEY", LocalCloud::defaultKey());
        env.insert("FUSORA_ACCOUNT_DOMAIN", LocalCloud::domain());

        // The program waits for the password; meanwhile its process list
        // entry is checked.
        QProcess send;
        send.setProcessEnvironment(env);
        send.start(CliPath, withStore({"send", Butt}));
        QVERIFY(send.waitForStarted(Timeout));
        // The command line is read while the program still waits for the password on standard
        // input, so the password can only come later.
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(send.processId()));
        QVERIFY(commandLine.open(QIODevice::ReadOnly));
        QVERIFY(!commandLine.readAll().contains(Password.toUtf8()));
        send.write(Password.toUtf8() + '\n');
        send.closeWriteChannel();
        QVERIFY(send.waitForFinished(Timeout));
        const QByteArray sendOutput = send.readAllStandardOutput() + send.readAllStandardError();
        QCOMPARE(send.exitCode(), 0);
        QVERIFY2(sendOutput.contains("Data transfer completed"), sendOutput.constData());
        QVERIFY(!sendOutput.contains(Password.toUtf8()));
        const QJsonObject node = cloud.node(Butt);
        QVERIFY(node.contains(QStringLiteral("Header")));
        QCOMPARE(node.size(), 13);

        // A nightly get into a store that does not hold the machine yet.
        const QString target = scratch.filePath(QStringLiteral("fromCloud"));
        // A store without the machine: all 12 welds are new and none differ.
        const Result get = runCli(withStore({"get", Butt, "--json"}, target), Password.toUtf8() + '\n', env);
        QCOMPARE(get.code, 0);
        QVERIFY(!(get.out + get.err).contains(Password.toUtf8()));
        const QJsonObject got = QJsonDocument::fromJson(get.out).array().first().toObject();
        QCOMPARE(got.value("machine").toString(), Butt);
        QCOMPARE(got.value("stored").toBool(), true);
        QCOMPARE(got.value("welds").toInt(), 12);
        QCOMPARE(got.value("newWelds").toInt(), 12);
        // No weld clashes with one already in the target store.
        QCOMPARE(got.value("differingWelds").toArray(), QJsonArray());
        QVERIFY(got.value("failure").isNull());
        QCOMPARE(welderMap(WelderFile::readWelderFile(storedFile(target, Butt))).value("Welds").toList().size(), 12);

        const Result wrong = runCli(withStore({"send", Butt, "--json"}), "not-the-password\n", env);
        QCOMPARE(wrong.code, 1);
        QVERIFY2(wrong.message().contains(QStringLiteral("An incorrect user password has been entered")),
                 qPrintable(wrong.message()));
        QVERIFY(!(wrong.out + wrong.err).contains("not-the-password"));
        const QJsonObject notSent = QJsonDocument::fromJson(wrong.out).array().first().toObject();
        QCOMPARE(notSent.value("sent").toBool(), false);
        // The window's text, then the cause, which the JSON carries in parts.
        QCOMPARE(notSent.value("refused").toString(),
                 QStringLiteral("An incorrect user password has been entered. Try again: HTTP 400, INVALID_PASSWORD"));
        QCOMPARE(notSent.value("failure").toString(), QStringLiteral("httpStatus"));
        QCOMPARE(notSent.value("httpStatus").toInt(), 400);
        QCOMPARE(notSent.value("serverError").toString(), QStringLiteral("INVALID_PASSWORD"));

        // Failures the window names alike, told apart: a machine the cloud
        // has no data of, an answer cut on the way.
        cloud.addAccount(Electr, Password);
        const Result noNode = runCli(withStore({"get", Electr}, target), Password.toUtf8() + '\n', env);
        QCOMPARE(noNode.code, 1);
        QVERIFY2(noNode.message().contains(
                         QStringLiteral("Invalid header data received: the cloud holds no data for this machine")),
                 qPrintable(noNode.message()));
        // The local server is told to cut one answer to a request starting with "GET /Welders/".
        cloud.setFault(QStringLiteral("cut"), 1, 0, QStringLiteral("GET /Welders/"));
        const Result cut = runCli(withStore({"get", Butt, "--json"}, target), Password.toUtf8() + '\n', env);
        QCOMPARE(cut.code, 1);
        const QJsonObject cutOutcome = QJsonDocument::fromJson(cut.out).array().first().toObject();
        // Some bytes arrived before the cut, and the message quotes exactly that count.
        const int received = cutOutcome.value("receivedBytes").toInt();
        QVERIFY2(received > 0, cut.out.constData());
        QCOMPARE(cutOutcome.value("failure").toString(), QStringLiteral("cut"));
        QCOMPARE(cutOutcome.value("refused").toString(),
                 QStringLiteral("Connection error: the answer was cut after %1 bytes").arg(received));
        QCOMPARE(cutOutcome.value("stored").toBool(), false);
        // Empty standard input and no remembered password give "No password" and status 1.
        const Result none = runCli(withStore({"get", Butt}, target), QByteArray(), env);
        QCOMPARE(none.code, 1);
        QVERIFY(none.message().contains(QStringLiteral("No password")));
        // A machine whose welds cannot all go up is refused before any
        // password is asked for.
        const QString clashing = scratch.filePath(QStringLiteral("clashing"));
        // The butt text followed by a second weld 1 with another tail after the 0x1E mark, so two
        // different welds share number 1.
        const QString twice = buttText.trimmed() + u'\n' + buttText.trimmed().section(u'\n', 1, 1).section(QChar(0x1E), 0, 0)
                + QChar(0x1E) + QStringLiteral("9\t9\t\n");
        QVERIFY(QDir().mkpath(clashing));
        QVERIFY(WelderFile::writeTextFile(clashing + u'/' + Butt, twice, QStringLiteral(".txt")));
        // Standard input stays empty, yet the error is about the welds, because the check comes
        // before the password is asked for.
        const Result unsendable = runCli(withStore({"send", Butt}, clashing), QByteArray(), env);
        QCOMPARE(unsendable.code, 1);
        QVERIFY2(unsendable.message().contains(QStringLiteral("Different welds with the same number: nr 1")),
                 qPrintable(unsendable.message()));

        // A password the window remembered, but no credential store to give
        // it: the password is asked for as usual.
        {
            QSettings settings;
            // Inside its own block, so the QSettings object is destroyed, writing the value out,
            // before the CLI runs.
            settings.setValue(Butt + QStringLiteral("_RP"), QStringLiteral("1"));
        }
        QProcessEnvironment noStore = env;
        // Without a session bus address there is no credential store, so the password comes from
        // standard input and the send succeeds.
        noStore.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        const Result fallback = runCli(withStore({"send", Butt}), Password.toUtf8() + '\n', noStore);
        QCOMPARE(fallback.code, 0);

        // With the credential store: the remembered password serves, nothing
        // is read from standard input.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
        // Writes a password for the butt machine and waits for passwordWritten, whose second
        // argument must be Done.
        const auto remember = [](const QString &password) {
            PasswordStore store;
            QSignalSpy written(&store, &PasswordStore::passwordWritten);
            store.writePassword(Butt, password);
            return written.wait(Timeout) && written.first().at(1).value<PasswordStore::Result>() == PasswordStore::Done;
        };
        QVERIFY(remember(Password));
        // Standard input is empty, so success shows the remembered password served.
        const Result remembered = runCli(withStore({"get", Butt}), QByteArray(), env);
        QCOMPARE(remembered.code, 0);
        QVERIFY(!(remembered.out + remembered.err).contains(Password.toUtf8()));

        // A remembered password the cloud refuses is forgotten, as the
        // window forgets it: the next exchange asks again.
        QVERIFY(remember(QStringLiteral("outdated")));
        // The cloud refuses "outdated", so the get fails with status 1.
        const Result refused = runCli(withStore({"get", Butt}), QByteArray(), env);
        QCOMPARE(refused.code, 1);
        QVERIFY(refused.message().contains(QStringLiteral("An incorrect user password has been entered")));
        QSettings settings;
        // Rereads the settings file, which the CLI changed, before "_RP" is checked.
        settings.sync();
        QCOMPARE(settings.value(Butt + QStringLiteral("_RP")).toString(), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
