// The weld report and the welder table report: through MainContent into
// PDF files read back with poppler's tools, and on a recording device where
// positions, pages and colours matter.

#include "app/mainContent.h"
#include "model/errorCatalogue.h"
#include "model/records.h"
#include "pdfWords.h"
#include "recordingDevice.h"
#include "reports/reportFrame.h"
#include "reports/reportWriter.h"
#include "reports/siteReport.h"
#include "welderTextGenerator.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

#include <limits>

namespace {

const int PageH = 13699;
const int PageW = 9583;

QString generated(const QString &type, int welds, int samples, bool triples = false, int first = 1)
{
    WelderTextGenerator::Options o;
    o.welderType = type;
    o.welds = welds;
    o.samples = samples;
    o.triples = triples;
    o.firstWeldNr = first;
    o.seed = 7;
    return WelderTextGenerator::generate(o);
}

QVariantMap machine(const QString &type, int welds, int samples = 30, bool triples = false, int first = 1)
{
    return WelderModel::parseWelderText(generated(type, welds, samples, triples, first));
}

QVariantList weldsOf(const QVariantMap &welder)
{
    return welder.value("Welds").toList();
}

// The text of a PDF (one page, or all for page 0), with runs of blanks
// made single so that words can be searched for.
QString pdfText(const QString &path, int page = 0)
{
    QStringList args{"-layout"};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << path << "-";
    return run("pdftotext", args).simplified();
}

int pdfPages(const QString &path)
{
    const QString info = run("pdfinfo", {path});
    for (const QString &line : info.split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

// The pictures a PDF holds.
int pdfImages(const QString &path)
{
    return run("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts).size() - 2;
}

// The height pdftotext gives a word of the report font (ascent and descent
// of Liberation Sans) at 6 pt.
const double SixPointWord = 6 * 1.117;

// One page of a PDF as a picture at 72 dpi, so that a point is a pixel.
QImage pdfPage(const QString &path, int page)
{
    const QString base = QFileInfo(path).absolutePath() + "/page";
    run("pdftoppm", {"-r", "72", "-f", QString::number(page), "-l", QString::number(page), "-singlefile", "-png",
                     path, base});
    return QImage(base + ".png");
}

// The colour of the ink in a box of a page picture: "green", "red" or "black".
QString inkColour(const QImage &image, const QRectF &box)
{
    int green = 0, red = 0, dark = 0;
    for (int y = int(box.top()); y <= int(box.bottom()); ++y) {
        for (int x = int(box.left()); x <= int(box.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                ++green;
            else if (c.red() > c.green() + 60 && c.red() > c.blue() + 60)
                ++red;
            else if (c.lightness() < 100)
                ++dark;
        }
    }
    if (green > red && green > dark)
        return "green";
    return red > dark ? "red" : "black";
}

// The long texts the machines really send: a site name of 30 letters, an
// operator of 89, a contractor of 44 capitals, a fitting's code of 24 digits.
const QString LongOperator =
    "Przedsiębiorstwo Wodociągów i Kanalizacji Spółka z ograniczoną odpowiedzialnością Oddział";
const QString LongContractor = "PRZEDSIĘBIORSTWO ROBÓT INŻYNIERYJNYCH ŁAŃCUT";
// A machine type of 80 characters and a site of 89.
const QString LongMachineType = "Zgrzewarka doczołowa ŁĄCZNIK-ŻÓŁW 315 z hydrauliką i zapisem protokołów wersja 2";
const QString LongSite = "Sieć ciepłownicza magistrala Łódź Widzew – Retkinia, odcinek ul. Piłsudskiego – Kopcińska";

// The left part of each page's header as read back: the words above the
// content (which starts 30 pt below the paint area's top at the earliest),
// left of "Report made", in reading order.
QMap<int, QString> pageHeaders(const QString &path)
{
    const QList<PdfWord> words = pdfWords(path);
    QMap<int, double> rightPart;
    for (const PdfWord &w : words) {
        if (w.text == "Report" && w.box.top() < 40 && !rightPart.contains(w.page))
            rightPart.insert(w.page, w.box.left());
    }
    QMap<int, QList<PdfWord>> left;
    for (const PdfWord &w : words) {
        if (w.box.top() < 38 && w.box.right() < rightPart.value(w.page, 0))
            left[w.page].append(w);
    }
    QMap<int, QString> headers;
    for (auto it = left.begin(); it != left.end(); ++it) {
        std::sort(it->begin(), it->end(), [](const PdfWord &a, const PdfWord &b) {
            return qAbs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
        });
        QStringList texts;
        for (const PdfWord &w : *it)
            texts.append(w.text);
        headers.insert(it.key(), texts.join(' '));
    }
    return headers;
}

QVariantMap withLongTexts(QVariantMap weld)
{
    weld["investor"] = "Magistrala ciepłownicza Ślężna";
    weld["operatorr"] = LongOperator;
    weld["contractor"] = LongContractor;
    weld["construction"] = "Rozbudowa sieci ciepłowniczej, etap II, odcinek 14";
    weld["barcode"] = "895703634391784584660871";
    weld["fitType"] = "Trójnik równoprzelotowy elektrooporowy";
    return weld;
}

// The program's Polish catalogue, installed while it lives when asked for.
struct Catalogue {
    QTranslator translator;
    bool installed = false;
    explicit Catalogue(bool polish)
    {
        installed = !polish
                    || (translator.load(":/translations/polish.qm") && QCoreApplication::installTranslator(&translator));
    }
    ~Catalogue() { QCoreApplication::removeTranslator(&translator); }
};

// The table reports are drawn on a thread of their own: starts one as the
// window does and waits until it has ended.
bool reportEnds(MainContent &content, const std::function<void()> &start)
{
    QSignalSpy done(&content, &MainContent::isPdfLoadingChanged);
    start();
    return QTest::qWaitFor([&] { return !done.isEmpty() && !content.getIsPdfLoading(); }, 60000);
}

QString reportsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/Reports";
}

struct Recorded {
    RecordingDevice device;
    QPainter painter;
    Recorded() { painter.begin(&device); }
};

// The weld report of a weld with the samples its machine gives it.
ReportWriter::WeldReport weldReportOf(const QVariantMap &weld, const QString &type, const QVariant &image,
                                      const QVariantMap &welder = QVariantMap(), int timeMultip = 2)
{
    ReportWriter::WeldReport report;
    report.weld = weld;
    report.samples = ReportWriter::weldSamples(weld, welder);
    report.welderName = welder.isEmpty() ? QStringLiteral("ZZ 315_1234_7") : WelderModel::welderMapName(welder);
    report.welderType = type;
    report.timeMultip = timeMultip;
    report.mapImage = image;
    report.errorMap = ErrorCatalogue::build();
    return report;
}

void drawWeld(Recorded &r, const QVariantMap &weld, const QString &type, const QVariant &image,
              const QVariantMap &welder = QVariantMap(), int timeMultip = 2)
{
    ReportWriter(r.device, r.painter).drawWeldReport(weldReportOf(weld, type, image, welder, timeMultip));
}

void drawTable(Recorded &r, const QVariantMap &welder, const QVariantList &welds, bool extended)
{
    ReportWriter::WelderReport report;
    report.welder = welder;
    report.welds = welds;
    report.extended = extended;
    ReportWriter(r.device, r.painter).drawWelderTableReport(report);
}

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName("Fusora");
        QCoreApplication::setOrganizationName("Torvalen");
        QVERIFY2(!run("pdfinfo", {"-v"}).isNull() || QProcess::execute("pdfinfo", {"-v"}) == 0,
                 "poppler-utils (pdftotext, pdfinfo) are needed: scripts/install-deps.sh --test");
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                    .startsWith(qEnvironmentVariable("FUSORA_TEST_SCRATCH", "/nonexistent")));
    }

    // Weld report ---------------------------------------------------------------

    void weldReportFile()
    {
        MainContent content;
        const QString text = generated("BZW", 3, 30);
        content.addWelderToList(text);
        // A report says nothing in the debug log when all goes well.
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { messages.append(message); });
        const QVariantMap welder = content.getWelderList().first().toMap();
        QVariantMap weld = weldsOf(welder).at(1).toMap();
        weld["errorNr"] = "0";
        const QString name = WelderModel::welderMapName(welder);

        content.addWeldImages("noData", 0);
        content.setIsPdfLoading(true);
        QSignalSpy loading(&content, &MainContent::isPdfLoadingChanged);
        content.createWeldReport(weld, name, "BZW", welder.value("timeMultip").toInt());
        content.createWeldReport(weld, name, "BZW", welder.value("timeMultip").toInt());
        qInstallMessageHandler(previous);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(loading.count(), 2);
        QVERIFY(!content.getIsPdfLoading());

        const QString path = reportsDir() + "/WeldReport.pdf";
        QVERIFY(QFile::exists(path));
        QCOMPARE(pdfPages(path), 1);
        const QString pdf = pdfText(path);
        for (const QString &expected :
             {QString("Weld nr 2"), "Welder: " + name, QString("Weld correct"), QString("Correct"),
              QString("Weld info"), QString("Alignment"), QString("Location*"), QString("No GPS data"),
              QString("t [s]"), QString("[bar]"), QString("GPS data in DD format (if available)"),
              QString("maximum in changeover and joining"), QString("cooling in [min]")})
            QVERIFY2(pdf.contains(expected), qPrintable(expected));
        // The machine was found in the list, so its samples are drawn.
        QVERIFY(!pdf.contains("No data available"));

        // A name that is in no list: the weld map has no samples of its own.
        content.createWeldReport(weld, "Unknown_1_1", "BZW", 2);
        QVERIFY(pdfText(path).contains("No data available"));
        QCOMPARE(loading.count(), 3);
    }

    void weldReportVerdicts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("errorNr");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("notes");
        QTest::addColumn<bool>("chart");

        QTest::newRow("BZW correct") << "BZW" << "0" << "Weld correct" << "Correct" << "green" << 3 << true;
        QTest::newRow("BZW error 7") << "BZW" << "7" << "Joining time exceeded" << "Error (7)" << "red" << 3 << true;
        // The electrofusion welds' samples, voltage and current, are drawn too.
        QTest::newRow("ZEVe error 12") << "ZEVe" << "12" << "Ambient temperature too high" << "Error (12)" << "red"
                                       << 1 << true;
        QTest::newRow("ZEVe correct") << "ZEVe" << "O.K." << "Weld correct" << "Correct" << "green" << 1 << true;
        QTest::newRow("ZEVx correct") << "ZEVx" << "O.K." << "Weld correct" << "Correct" << "green" << 1 << true;
        QTest::newRow("ZEVp error 0") << "ZEVp" << "0" << "Incompatible fitting" << "Error (0)" << "red" << 1 << true;
        // The machine judged these correct after the fault: green, with the note.
        QTest::newRow("ZEVe 34") << "ZEVe" << "34" << "Power failure during cooling - weld correct" << "Correct (34)"
                                 << "green" << 1 << true;
        QTest::newRow("ZEVx 35") << "ZEVx" << "35" << "Device temperature too high - weld correct" << "Correct (35)"
                                 << "green" << 1 << true;
        // A code the catalogue does not know is said so, never left blank.
        QTest::newRow("ZEVp 20") << "ZEVp" << "20" << "Unknown code (20)" << "Unknown code (20)" << "red" << 1 << true;
        QTest::newRow("BZW 12") << "BZW" << "12" << "Unknown code (12)" << "Unknown code (12)" << "red" << 3 << true;
        // No code is no verdict either: never "Correct".
        QTest::newRow("ZEVe no code") << "ZEVe" << "" << "No result code" << "No result code" << "red" << 1 << true;
        QTest::newRow("BZW no code") << "BZW" << "" << "No result code" << "No result code" << "red" << 3 << true;
    }

    void weldReportVerdicts()
    {
        QFETCH(QString, type);
        QFETCH(QString, errorNr);
        QFETCH(QString, colour);
        QFETCH(int, notes);
        QFETCH(bool, chart);

        const QVariantMap welder = machine(type, 1);
        QVariantMap weld = weldsOf(welder).first().toMap();
        weld["errorNr"] = errorNr;
        Recorded r;
        drawWeld(r, weld, type, "noData", welder);
        QFETCH(QString, verdict);
        QFETCH(QString, result);
        // The verdict line under the heading, and the table's result cell
        // (on one or two lines): the only texts in colour.
        QStringList heading, cell;
        for (const DrawnText &t : r.device.texts()) {
            if (t.colour == QColor(Qt::black))
                continue;
            QCOMPARE(t.colour, QColor(colour));
            (t.pixelSize == PageH / 60 ? heading : cell).append(t.text);
        }
        QCOMPARE(heading, QStringList{verdict});
        QCOMPARE(cell.join(' '), result);
        QCOMPARE(r.device.find("*").size() + r.device.find("**").size() + r.device.find("***").size(), notes);
        QCOMPARE(!r.device.find("t [s]").isEmpty(), chart);
        QCOMPARE(!r.device.paths().isEmpty(), chart);
        QVERIFY(r.device.find("No data available").isEmpty());
        QCOMPARE(r.device.pages(), 1);
    }

    void weldCharts()
    {
        // The drag pressure runs level as a dashed line; the value scale
        // reaches 1.1 times the largest pressure at the top of the plot.
        QVariantMap butt = weldsOf(machine("BZW", 1)).first().toMap();
        butt["dragP"] = "6.4";
        butt["Measurements"] = QVariantList{QVariantMap{{"buttPressElectrU", "2"}, {"buttTempElectrI", "210"}},
                                            QVariantMap{{"buttPressElectrU", "9.0"}, {"buttTempElectrI", "211"}},
                                            QVariantMap{{"buttPressElectrU", "4"}, {"buttTempElectrI", "212"}}};
        Recorded r;
        drawWeld(r, butt, "BZW", "noData");
        QCOMPARE(r.device.paths().size(), 3); // and the plate temperature
        const DrawnPath curve = r.device.paths().at(0);
        const DrawnPath drag = r.device.paths().at(1);
        QCOMPARE(curve.style, Qt::SolidLine);
        QCOMPARE(curve.width, 15.0);
        QCOMPARE(drag.style, Qt::DashLine);
        QCOMPARE(drag.width, 8.0);
        QCOMPARE(curve.colour, QColor("cornflowerblue"));
        const double y0 = curve.path.elementAt(0).y;
        const double top = curve.path.elementAt(2).y; // the 9.0 sample
        const double level = drag.path.elementAt(1).y;
        QCOMPARE(drag.path.elementAt(2).y, level);
        QCOMPARE(drag.path.elementAt(3).y, level);
        QVERIFY(qAbs((y0 - level) / (y0 - top) - 6.4 / 9.0) < 1e-9);
        const int lh = QFontMetrics(ReportFrame::reportFont(PageH, 100), &r.device).height();
        QVERIFY(qAbs((y0 - top) - (10.5 * lh - 150) / 1.1) < 1e-6);
        // Three samples of two values each with the multiplier 2: 0, 4, 8 s.
        QCOMPARE(curve.path.elementAt(3).x - curve.path.elementAt(1).x,
                 2 * (curve.path.elementAt(2).x - curve.path.elementAt(1).x));

        // Pre-insulated joints: hand mode (no temperature, but the voltage
        // and current that came) and welds without samples.
        QVariantMap pre = weldsOf(machine("ZEVp", 1)).first().toMap();
        pre["TWR"] = "-";
        Recorded hand;
        drawWeld(hand, pre, "ZEVp", "noData", machine("ZEVp", 1));
        QCOMPARE(hand.device.find("Hand mode").size(), 1);
        QCOMPARE(hand.device.paths().size(), 2);
        for (const DrawnPath &p : hand.device.paths())
            QVERIFY(p.colour != QColor("darksalmon"));

        pre["Measurements"] = QVariantList();
        Recorded none;
        drawWeld(none, pre, "ZEVp", "noData");
        QCOMPARE(none.device.find("No data available").size(), 1);
        QVERIFY(none.device.find("Hand mode").isEmpty());

        Recorded wire;
        QVariantMap heated = weldsOf(machine("ZEVx", 1)).first().toMap();
        drawWeld(wire, heated, "ZEVx", "noData", machine("ZEVx", 1));
        QCOMPARE(wire.device.paths().size(), 3); // temperature, voltage, current
        QCOMPARE(wire.device.paths().first().colour, QColor("darksalmon"));
        QVERIFY(wire.device.allFinite());
    }

    void weldLocation()
    {
        QVariantMap weld = weldsOf(machine("ZEVe", 1)).first().toMap();
        weld["GPSLat"] = "5043.985592";
        weld["GPSLatType"] = "N";
        weld["GPSLong"] = "01638.6685";
        weld["GPSLongType"] = "W";

        // A picture that fits beside the tables stays on the first page.
        Recorded small;
        drawWeld(small, weld, "ZEVe", picture(40, 30));
        QCOMPARE(small.device.pages(), 1);
        QCOMPARE(small.device.find("Latitude*: 50.733093").size(), 1);
        QCOMPARE(small.device.find("Longitude*: -16.64447", true).size(), 1);
        QCOMPARE(small.device.pixmaps().size(), 1);
        QCOMPARE(small.device.pixmaps().first().rect.size(), QSizeF(40 * 191 * 0.9, 30 * 191 * 0.9));

        // A tall one (9000 px at full size) is made smaller, down to half
        // its size, to stay on the page above the notes and the signature...
        Recorded tall;
        drawWeld(tall, weld, "ZEVe", picture(400, 1000));
        QCOMPARE(tall.device.pages(), 1);
        const QRectF shrunk = tall.device.pixmaps().first().rect;
        QVERIFY(shrunk.height() >= 4500 && shrunk.height() < 9000);
        QCOMPARE(shrunk.width() / shrunk.height(), 0.4);
        QVERIFY(shrunk.bottom() < tall.device.find("Checked by:").first().pos.y());
        QVERIFY(tall.device.find("Checked by:").first().pos.y() < tall.device.find("*").first().pos.y());

        // ...and when even half does not fit (below a butt weld's chart),
        // the location block moves to a new page at y = 1000, at full size.
        QVariantMap butt = weldsOf(machine("BZW", 1)).first().toMap();
        butt["GPSLat"] = weld["GPSLat"];
        Recorded moved;
        drawWeld(moved, butt, "BZW", picture(400, 1000));
        QCOMPARE(moved.device.pages(), 2);
        const DrawnText location = moved.device.find("Location*").first();
        QCOMPARE(location.page, 2);
        QCOMPARE(location.pos.y(), 1000.0);
        QCOMPARE(moved.device.pixmaps().first().page, 2);
        QCOMPARE(moved.device.pixmaps().first().rect.height(), 9000.0);
        QVERIFY(moved.device.pixmaps().first().rect.bottom() < ReportFrame::bottomLimit(moved.device));
        QCOMPARE(moved.device.find("Signature:").first().page, 2); // with its location, never alone

        // No map: "No GPS data", whatever the weld says.
        Recorded none;
        drawWeld(none, weld, "ZEVe", "noData");
        QCOMPARE(none.device.find("No GPS data").size(), 1);
        QVERIFY(none.device.find("Latitude", true).isEmpty());
        QVERIFY(none.device.pixmaps().isEmpty());
    }

    // A long report tells its pages as they are done, of how many; Cancel
    // ends it and leaves no file of it (nor its scratch file), and the
    // report made before stays as it was.
    void cancelLeavesNoFile()
    {
        MainContent content;
        QDir(reportsDir()).removeRecursively();
        const QVariantMap welder = machine("ZEVe", 300, 0);
        const QVariantList welds = weldsOf(welder);
        const auto files = [] {
            return QDir(reportsDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        QList<QPair<int, int>> told;
        bool cancelAtFirstPage = true;
        connect(&content, &MainContent::reportProgressChanged, this, [&] {
            told.append({content.getReportPagesDone(), content.getReportPageCount()});
            if (cancelAtFirstPage && content.getReportPagesDone() >= 1)
                content.cancelReport();
        });

        // Cancelled once its first page is done.
        content.setIsPdfLoading(true);
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(welder, welds, "O.K.", false); }));
        QVERIFY2(files().isEmpty(), qPrintable(files().join(", ")));
        QVERIFY(content.getLastReport().isEmpty()); // no report was made
        // Pages the worker drew before the cancel reached it may still be
        // told; the report is given up all the same.
        QVERIFY(told.size() >= 2);
        QVERIFY(told.last().second > 5);

        // Made to its end: every page told, then the file is there.
        cancelAtFirstPage = false;
        told.clear();
        content.setIsPdfLoading(true);
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(welder, welds.mid(0, 3), "O.K.", false); }));
        QCOMPARE(files(), QStringList{"WelderReport.pdf"});
        QCOMPARE(told.last(), qMakePair(1, 1));
        QVERIFY(content.getLastReport().value("written").toBool());

        // Cancelled at once, before a page is done (and once the page asked
        // for it, before it started): the earlier report stays.
        content.setIsPdfLoading(true);
        QVERIFY(reportEnds(content, [&] {
            content.createWelderTableReport(welder, welds, "O.K.", true);
            content.cancelReport();
        }));
        content.setIsPdfLoading(true);
        content.cancelReport();
        QVERIFY(!content.getIsPdfLoading());
        QCOMPARE(files(), QStringList{"WelderReport.pdf"});
        QVERIFY(pdfText(reportsDir() + "/WelderReport.pdf").contains("Number of welds meeting the given criteria: 3"));
    }

    void images()
    {
        MainContent content;
        content.addWeldImages("a", 0);
        content.addWeldImages("b", 1);
        content.addWeldImages("c", -1);
        QCOMPARE(content.getWeldImages(), QVariantList{"a"});
        content.addWelderImages("x", 5);
        content.addWelderImages("y", 0);
        content.addWelderImages("z", 1);
        QCOMPARE(content.getWelderImages(), QVariantList({"y", "z"}));
    }

    // What the window makes: the welder page's data (a stored machine's
    // header only) and its shown welds, through the slots the page calls.
    void tableReportFromTheWindow_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::newRow("general") << false;
        QTest::newRow("detailed") << true;
    }

    void tableReportFromTheWindow()
    {
        QFETCH(bool, extended);
        MainContent content;
        const QString text = generated("BZW", 30, 8);
        content.addWelderToList(text);
        const QString name = WelderModel::welderMapName(WelderModel::parseWelderText(text));
        const QVariantMap pageData = content.welderPageData(name);
        QVERIFY(!pageData.isEmpty() && !pageData.contains("Welds"));
        QObject *list = content.createWeldList(pageData);
        content.filterWeldList(list, {{"nrFrom", 4}, {"nrTo", 6}});
        QVariantList shown;
        QVERIFY(QMetaObject::invokeMethod(list, "shownWelds", Q_RETURN_ARG(QVariantList, shown)));
        QCOMPARE(shown.size(), 3);
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(pageData, shown, "0", extended); }));
        delete list;

        const QString path = reportsDir() + "/WelderReport.pdf";
        const QList<PdfWord> words = pdfWords(path);
        // The value under "Weld count": the machine's 30 welds, not the 3 shown.
        double column = -1, headingBottom = 0;
        for (int i = 1; i < words.size(); ++i) {
            if (words.at(i).text == "count" && words.at(i - 1).text == "Weld"
                && (i < 2 || words.at(i - 2).text != "Gl.")) {
                column = words.at(i - 1).box.united(words.at(i).box).center().x();
                headingBottom = words.at(i).box.bottom();
                break;
            }
        }
        QVERIFY(column > 0);
        QString count;
        for (const PdfWord &w : words) {
            if (w.page == 1 && qAbs(w.box.center().x() - column) < 20 && w.box.top() > headingBottom
                && w.box.top() < headingBottom + 40)
                count = w.text;
        }
        QCOMPARE(count, QStringLiteral("30"));
        const QString pdf = pdfText(path);
        QVERIFY(pdf.contains("Number of welds meeting the given criteria: 3"));
        // The samples of the shown welds come from the stored machine.
        QVERIFY(!pdf.contains("No data available"));
        QCOMPARE(pdf.count("Plate temperature [°C]"), extended ? 4 : 0);
    }

    // Every channel the machine sent has its curve and its name with the
    // unit; a drag pressure off any sensible scale is named, not lost.
    void everyChannelNamed_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("triples");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("axes");
        QTest::newRow("BZW") << "BZW" << false
                             << QStringList{"Pressure [bar]", "Drag pressure [bar]", "Plate temperature [°C]"}
                             << QStringList{"p [bar]", "T [°C]"};
        QTest::newRow("BZW, three values") << "BZW" << true
                                           << QStringList{"Pressure [bar]", "Drag pressure [bar]",
                                                          "Plate temperature [°C]", "Channel 3"}
                                           << QStringList{"p [bar]", "T [°C]"};
        QTest::newRow("ZEVp") << "ZEVp" << false << QStringList{"Temperature [°C]", "Voltage [V]", "Current [A]"}
                              << QStringList{"T [°C]", "U [V], I [A]"};
        QTest::newRow("ZEVx, three values") << "ZEVx" << true
                                            << QStringList{"Temperature [°C]", "Voltage [V]", "Current [A]",
                                                           "Channel 3"}
                                            << QStringList{"T [°C]", "U [V], I [A]"};
        QTest::newRow("ZEVe, three values") << "ZEVe" << true
                                            << QStringList{"Voltage [V]", "Current [A]", "Channel 3"}
                                            << QStringList{"U [V]", "I [A]"};
    }

    void everyChannelNamed()
    {
        QFETCH(QString, type);
        QFETCH(bool, triples);
        QFETCH(QStringList, names);
        QFETCH(QStringList, axes);
        const QVariantMap welder = machine(type, 2, 40, triples);
        QVariantMap weld = weldsOf(welder).first().toMap();
        weld["TWR"] = 5700;
        Recorded r;
        drawWeld(r, weld, type, "noData", welder);
        QCOMPARE(r.device.paths().size(), names.size());
        for (const QString &name : names + axes)
            QVERIFY2(r.device.find(name).size() == 1, qPrintable(name));

        // Read back from the file of the table report too.
        QTemporaryDir dir;
        ReportWriter::WelderReport report;
        report.welder = welder;
        report.welds = {weld};
        report.extended = true;
        QVERIFY(ReportWriter::writeWelderTableReport(dir.filePath("detailed.pdf"), report));
        const QString pdf = pdfText(dir.filePath("detailed.pdf"));
        for (const QString &name : names)
            QCOMPARE(pdf.count(name), type == "ZEVe" ? 1 : 2); // the example names them too, but for "ZEVe"
    }

    // An electrofusion weld's voltage and current over time: each point
    // where its sample puts it, and the energy they add up to named above
    // the chart. A weld without samples keeps the layout of a weld without
    // a chart.
    void electrofusionChart()
    {
        QVariantMap weld = weldsOf(machine("ZEVe", 1)).first().toMap();
        const QList<QPair<double, double>> values{{39.5, 14.0}, {39.6, 12.0}, {39.4, 10.5}, {39.5, 9.0}, {39.5, 8.5}};
        QVariantList samples;
        double energy = 0;
        for (const auto &v : values) {
            samples.append(QVariantMap{{"buttPressElectrU", QString::number(v.first)},
                                       {"buttTempElectrI", QString::number(v.second)}});
            energy += v.first * v.second * 4; // two values a sample, time multiplier 2: 4 s apart
        }
        weld["Measurements"] = samples;
        Recorded r;
        drawWeld(r, weld, "ZEVe", "noData");
        QCOMPARE(r.device.paths().size(), 2);
        for (int curve = 0; curve < 2; ++curve) {
            const DrawnPath p = r.device.paths().at(curve);
            QCOMPARE(p.colour, QColor(curve == 0 ? "seagreen" : "mediumpurple"));
            QCOMPARE(p.path.elementCount(), values.size() + 1); // from the zero line
            const double y0 = p.path.elementAt(0).y;
            double top = 0, most = 0;
            for (int i = 0; i < values.size(); ++i) {
                const double v = curve == 0 ? values.at(i).first : values.at(i).second;
                if (v > most) {
                    most = v;
                    top = p.path.elementAt(i + 1).y;
                }
            }
            for (int i = 0; i < values.size(); ++i) {
                const double v = curve == 0 ? values.at(i).first : values.at(i).second;
                const QPointF point = p.path.elementAt(i + 1);
                QVERIFY(qAbs((y0 - point.y()) / (y0 - top) - v / most) < 1e-9);
                const double first = p.path.elementAt(1).x, second = p.path.elementAt(2).x;
                QVERIFY(qAbs(point.x() - first - i * (second - first)) < 1e-6);
            }
        }
        // The caption's texts on its line (the Greek letter comes as a text of its own).
        QCOMPARE(r.device.find("Energy", true).size(), 1);
        const QList<DrawnText> &texts = r.device.texts();
        int at = 0;
        while (!texts.at(at).text.startsWith("Energy"))
            ++at;
        QString caption;
        for (int i = at; i < texts.size() && texts.at(i).pos.y() == texts.at(at).pos.y(); ++i)
            caption += texts.at(i).text;
        QCOMPARE(caption, QString("Energy ∑U·I·Δt: %1 kJ").arg(energy / 1000, 0, 'f', 1));
        QVERIFY(r.device.find("Location*").first().pos.y() > r.device.find("t [s]").first().pos.y());

        // No samples: no chart, and "Location" five lines of the notes' font
        // below the table.
        weld["Measurements"] = QVariantList();
        Recorded none;
        drawWeld(none, weld, "ZEVe", "noData");
        QVERIFY(none.device.paths().isEmpty());
        QVERIFY(none.device.find("t [s]").isEmpty() && none.device.find("Energy", true).isEmpty());
        double tableBottom = 0;
        for (const DrawnLine &l : none.device.lines()) {
            if (l.width == 1.0 && l.colour == QColor(Qt::black) && l.line.y2() < none.device.find("Location*").first().pos.y())
                tableBottom = qMax(tableBottom, l.line.y2());
        }
        const int lh100 = QFontMetrics(ReportFrame::reportFont(PageH, 100), &none.device).height();
        QVERIFY(qAbs(none.device.find("Location*").first().pos.y() - (tableBottom + 5 * lh100)) <= 1);
    }

    void offScaleAndNegativeValues()
    {
        const QVariantMap welder = machine("BZW", 1, 30);
        QVariantMap weld = weldsOf(welder).first().toMap();
        weld["dragP"] = "250";
        QTemporaryDir dir;
        QVERIFY(ReportWriter::writeWeldReport(dir.filePath("weld.pdf"), weldReportOf(weld, "BZW", "noData", welder)));
        const QString pdf = pdfText(dir.filePath("weld.pdf"));
        QVERIFY2(pdf.contains("off scale: 250 bar"), qPrintable(pdf));
        QVERIFY(pdf.contains("Drag pressure [bar]"));
        Recorded r;
        drawWeld(r, weld, "BZW", "noData", welder);
        QCOMPARE(r.device.paths().size(), 2); // pressure and plate temperature: no line at a false level

        // Pressures that all came below 0 are drawn, not "No data available".
        QVariantList negative;
        for (int i = 0; i < 10; ++i)
            negative.append(QVariantMap{{"buttPressElectrU", QString::number(-0.5 - i * 0.3)}, {"buttTempElectrI", "210"}});
        weld["dragP"] = "1";
        weld["Measurements"] = negative;
        Recorded low;
        drawWeld(low, weld, "BZW", "noData");
        QVERIFY(low.device.find("No data available").isEmpty());
        QCOMPARE(low.device.paths().size(), 3);
        QVERIFY(!low.device.find("-3", true).isEmpty()); // a labelled tick below 0
    }

    // Samples of a million bar (or volt): the value axis' labels are
    // measured and kept inside the chart's frame, clear of the stage table
    // beside a butt weld's chart and out of the page's margin.
    void hugeValuesKeepTheirLabelsInTheFrame_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("frameLeft"); // in pixels of the writer
        QTest::newRow("BZW: the stage table's border") << "BZW" << PageW / 2 - 400;
        QTest::newRow("ZEVp: the margin") << "ZEVp" << 300;
    }

    void hugeValuesKeepTheirLabelsInTheFrame()
    {
        QFETCH(QString, type);
        QFETCH(int, frameLeft);
        QVariantMap weld = weldsOf(machine(type, 1)).first().toMap();
        QVariantList samples;
        for (int i = 1; i <= 20; ++i)
            samples.append(QVariantMap{{"buttPressElectrU", QString::number(50000 * i)}, {"buttTempElectrI", "1"}});
        weld["Measurements"] = samples;
        QTemporaryDir dir;
        QVERIFY(ReportWriter::writeWeldReport(dir.filePath("weld.pdf"), weldReportOf(weld, type, "noData")));
        // In points from the sheet's edge (the writer's margin is 10 pt).
        const double frame = 10 + frameLeft * 72.0 / 1200;
        QStringList labels;
        for (const PdfWord &w : pdfWords(dir.filePath("weld.pdf"))) {
            bool number = false;
            w.text.toDouble(&number);
            if (!number)
                continue;
            QVERIFY2(!(w.box.left() < frame - 0.5 && w.box.right() > frame + 0.5), qPrintable(w.text));
            QVERIFY2(w.box.left() >= 10 + 300 * 72.0 / 1200 - 0.5, qPrintable(w.text));
            if (w.box.left() >= frame - 0.5 && w.text.contains("e+"))
                labels.append(w.text);
        }
        // The labels up there are drawn, not left out.
        QVERIFY2(!labels.isEmpty(), qPrintable(pdfText(dir.filePath("weld.pdf"))));
    }

    // A Polish or English weld report with the map of a window of the
    // default size ends on its one page with the signature fields.
    void weldReportWithMapOnOnePage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("polish");
        for (const char *type : {"BZW", "ZEVe", "ZEVp", "ZEVx"}) {
            QTest::newRow(QByteArray(type) + " en") << QString(type) << false;
            QTest::newRow(QByteArray(type) + " pl") << QString(type) << true;
        }
    }

    void weldReportWithMapOnOnePage()
    {
        QFETCH(QString, type);
        QFETCH(bool, polish);
        auto language = std::make_unique<Catalogue>(polish);
        QVERIFY(language->installed);
        const QVariantMap welder = machine(type, 2, 30);
        QVariantMap weld = weldsOf(welder).first().toMap();
        weld["GPSLat"] = "5043.985592";
        weld["GPSLatType"] = "N";
        weld["GPSLong"] = "01638.6685";
        weld["GPSLongType"] = "E";
        QTemporaryDir dir;
        // The map of a window of the default size.
        QVERIFY(ReportWriter::writeWeldReport(dir.filePath("weld.pdf"),
                                              weldReportOf(weld, type, picture(850, 560), welder)));
        language.reset();
        QCOMPARE(pdfPages(dir.filePath("weld.pdf")), 1);
        QVERIFY(pdfText(dir.filePath("weld.pdf")).contains(polish ? "Podpis:" : "Signature:"));
        QCOMPARE(pdfImages(dir.filePath("weld.pdf")), 1);
    }

    // The PDF says what it holds: title, the machine as author, subject, the program.
    void pdfMetadata()
    {
        MainContent content;
        WelderTextGenerator::Options o;
        o.welderType = "ZEVe";
        o.welds = 5;
        o.machineType = "ŻÓŁW 315";
        o.machineNr = "12";
        o.configNr = "3";
        const QString text = WelderTextGenerator::generate(o);
        content.addWelderToList(text);
        const QVariantMap pageData = content.welderPageData("ŻÓŁW 315_12_3");
        const QVariantList welds = weldsOf(WelderModel::parseWelderText(text));
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(pageData, welds, "O.K.", true); }));
        const QString info = run("pdfinfo", {"-enc", "UTF-8", reportsDir() + "/WelderReport.pdf"});
        QVERIFY2(info.contains("Title:           Welder report: ŻÓŁW 315_12_3"), qPrintable(info));
        QVERIFY(info.contains("Author:          ŻÓŁW 315_12_3"));
        QVERIFY(info.contains(QRegularExpression("Subject: +Detailed report, Welds: 5, \\d{4}-\\d\\d-\\d\\d")));
        QVERIFY(info.contains("Creator:         Fusora " FUSORA_VERSION));

        QVariantMap weld = welds.at(2).toMap();
        weld["errorNr"] = "12";
        content.addWeldImages("noData", 0);
        content.createWeldReport(weld, "ŻÓŁW 315_12_3", "ZEVe", 1);
        const QString weldInfo = run("pdfinfo", {"-enc", "UTF-8", reportsDir() + "/WeldReport.pdf"});
        QVERIFY2(weldInfo.contains("Title:           Weld report: ŻÓŁW 315_12_3 Weld nr 3"), qPrintable(weldInfo));
        QVERIFY(weldInfo.contains("Author:          ŻÓŁW 315_12_3"));
        QVERIFY(weldInfo.contains(QRegularExpression("Subject: +Weld nr 3, \\d{4}-\\d\\d-\\d\\d: Error \\(12\\)")));
    }

    // The report is kept where it was written and a copy goes where the
    // user says, under a name that says what it holds; the next save
    // starts in that folder.
    void savedCopy()
    {
        MainContent content;
        QTemporaryDir folder;
        QSignalSpy finished(&content, &MainContent::lastReportChanged);
        const QVariantMap welder = machine("BZW", 12, 5);
        QVariantList welds = weldsOf(welder).mid(2, 4);
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(welder, welds, "0", false); }));
        QCOMPARE(finished.count(), 1);
        QVariantMap last = content.getLastReport();
        QCOMPARE(last.value("path").toString(), reportsDir() + "/WelderReport.pdf");
        QVERIFY(last.value("written").toBool());
        QVERIFY(!last.value("viewerOpened").toBool()); // FUSORA_NO_VIEWER: none was started
        const QString name = WelderModel::welderMapName(welder);
        QVariantMap first = welds.first().toMap(), latest = welds.last().toMap();
        const QString days = first.value("date").toString() == latest.value("date").toString()
                                 ? first.value("date").toString()
                                 : first.value("date").toString() + QChar(0x2013) + latest.value("date").toString();
        QCOMPARE(last.value("copyName").toString(), name + " " + days + ".pdf");
        // The first copy is offered in the home folder.
        QCOMPARE(content.reportCopyUrl(),
                 QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + "/"
                                     + last.value("copyName").toString()));

        const QString copy = folder.filePath(last.value("copyName").toString());
        QVERIFY(content.saveReportCopy(QUrl::fromLocalFile(copy)));
        QFile kept(copy), report(reportsDir() + "/WelderReport.pdf");
        QVERIFY(kept.open(QIODevice::ReadOnly) && report.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), report.readAll());
        QVERIFY(pdfText(copy).contains("Number of welds meeting the given criteria: 4"));
        QCOMPARE(finished.count(), 2);
        QCOMPARE(content.getLastReport().value("copyPath").toString(), copy);

        // The weld report's name, in the folder saved to last.
        content.addWeldImages("noData", 0);
        content.createWeldReport(welds.first().toMap(), name, "BZW", 2);
        QCOMPARE(finished.count(), 3);
        const QString weldName = name + " weld " + first.value("nr").toString() + ".pdf";
        QCOMPARE(content.getLastReport().value("copyName").toString(), weldName);
        QCOMPARE(content.reportCopyUrl(), QUrl::fromLocalFile(folder.path() + "/" + weldName));
        QVERIFY(content.saveReportCopy(content.reportCopyUrl()));
        QVERIFY(pdfText(folder.filePath(weldName)).contains("Weld nr " + first.value("nr").toString()));
        // Nowhere to write: said so.
        QVERIFY(!content.saveReportCopy(QUrl::fromLocalFile(folder.filePath("missing/folder/x.pdf"))));
        QVERIFY(!content.saveReportCopy(QUrl("https://example.invalid/x.pdf")));
    }

    // Welder table report ---------------------------------------------------------

    void generalFormFile()
    {
        MainContent content;
        const QVariantMap welder = machine("BZW", 200, 5);
        const QVariantList welds = weldsOf(welder);
        QSignalSpy loading(&content, &MainContent::isPdfLoadingChanged);
        // Three arguments: the general form.
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(welder, welds, "0"); }));
        QCOMPARE(loading.count(), 1);
        QVERIFY(!content.getIsPdfLoading());

        const QString path = reportsDir() + "/WelderReport.pdf";
        const int pages = pdfPages(path);
        QVERIFY2(pages >= 5, qPrintable(QString::number(pages)));
        const QString first = pdfText(path, 1);
        QVERIFY(first.contains("Welder: " + WelderModel::welderMapName(welder)));
        QVERIFY(first.contains("Welder info"));
        QVERIFY(first.contains("Weld list"));
        QVERIFY(first.contains("Number of welds meeting the given criteria: 200"));
        QVERIFY(!first.contains("Weld structure example"));
        for (int page = 2; page <= pages; ++page) {
            const QString text = pdfText(path, page);
            for (const QString &heading : {"Nr", "Date", "Investor", "Result", "[mm]", "[bar]"})
                QVERIFY2(text.contains(heading), qPrintable(QString("page %1: %2").arg(page).arg(heading)));
        }
        QVERIFY(pdfText(path, pages).contains(" 200 "));

        // Only the reported welds are counted under "Weld list"; "Weld
        // count" is the machine's.
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(welder, welds.mid(0, 3), "0", false); }));
        const QString three = pdfText(path);
        QVERIFY(three.contains("Number of welds meeting the given criteria: 3"));
        QVERIFY(three.contains(" 200 "));
        QCOMPARE(pdfPages(path), 1);
    }

    // The general form of 5,000 welds with the generator's names (a
    // contractor of 44 capitals among them) fits 150 pages in English and
    // Polish: the name columns take the room the short ones do not need,
    // and a name goes on two lines at 6 pt before its row grows further.
    void generalFormIsCompact_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("polish");
        // Each type in one language here; bench_reports makes both.
        QTest::newRow("BZW pl") << "BZW" << true;
        QTest::newRow("ZEVe en") << "ZEVe" << false;
        QTest::newRow("ZEVp pl") << "ZEVp" << true;
    }

    void generalFormIsCompact()
    {
        QFETCH(QString, type);
        QFETCH(bool, polish);
        auto language = std::make_unique<Catalogue>(polish);
        QVERIFY(language->installed);
        const QVariantMap welder = machine(type, 5000, 0);
        int longNames = 0;
        for (const QVariant &weld : weldsOf(welder))
            longNames += weld.toMap().value("contractor").toString() == LongContractor;
        QVERIFY(longNames > 500);
        Recorded r;
        drawTable(r, welder, weldsOf(welder), false);
        language.reset();
        QVERIFY2(r.device.pages() <= 150, qPrintable(QString::number(r.device.pages())));
        // Rows a page: the weld numbers in the first column.
        QMap<int, int> rows;
        for (const DrawnText &t : r.device.texts()) {
            bool number = false;
            t.text.toInt(&number);
            if (number && t.pos.x() < 700 && t.page > 1)
                ++rows[t.page];
        }
        rows.remove(r.device.pages()); // the last page holds the rest
        QList<int> counts = rows.values();
        std::sort(counts.begin(), counts.end());
        qInfo("%s: %d pages, rows a page %d to %d, median %d", QTest::currentDataTag(), r.device.pages(),
              counts.first(), counts.last(), counts.at(counts.size() / 2));
        // Most pages hold 35 rows or more, none fewer than 25.
        QVERIFY(counts.at(counts.size() / 2) >= 35);
        QVERIFY(counts.first() >= 25);
    }

    void generalFormHeadingsOnEveryPage()
    {
        const QVariantMap welder = machine("ZEVp", 200, 0);
        Recorded r;
        drawTable(r, welder, weldsOf(welder), false);
        QVERIFY(r.device.pages() >= 5);
        const int lh = QFontMetrics(ReportFrame::reportFont(PageH, 120), &r.device).height();
        const double rowH = 2.5 * lh;
        const double top = ReportFrame::pageTop(r.device);
        for (int page = 2; page <= r.device.pages(); ++page) {
            QList<DrawnText> texts = r.device.onPage(page);
            // The page header, then the headings.
            QCOMPARE(texts.first().text, QStringLiteral("Welder: ") + WelderModel::welderMapName(welder));
            QVERIFY(texts.at(1).text.endsWith(QStringLiteral("Page %1 of %2").arg(page).arg(r.device.pages())));
            texts = texts.mid(2);
            QVERIFY(texts.size() > 2 * 21);
            QCOMPARE(texts.first().text, QStringLiteral("Nr"));
            QVERIFY(texts.first().pos.y() > top && texts.first().pos.y() < top + rowH);
            // The units row follows, then the welds.
            int units = 0;
            for (int i = 0; i < texts.size(); ++i) {
                if (texts.at(i).text == QLatin1String("[1/MK]")) {
                    ++units;
                    // Below the titles (of up to two lines in a band).
                    QVERIFY(texts.at(i).pos.y() > top + rowH && texts.at(i).pos.y() < top + 3 * rowH);
                    QVERIFY(texts.at(i + 2).pos.y() > top + 2 * rowH);
                }
            }
            QCOMPARE(units, 1);
        }
        for (const DrawnText &t : r.device.texts())
            QVERIFY(t.pos.y() < ReportFrame::bottomLimit(r.device) && t.pos.x() >= 0 && t.pos.x() < PageW);
        // Every weld once, correct ones marked.
        QCOMPARE(r.device.find("Correct", true).size() + r.device.find("Error (", true).size(), 200);
    }

    void emptyWeldList()
    {
        const QVariantMap welder = machine("ZEVe", 4);
        for (bool extended : {false, true}) {
            Recorded r;
            drawTable(r, welder, {}, extended);
            QCOMPARE(r.device.find("No welds").size(), 1);
            QVERIFY(r.device.find("Number of welds", true).isEmpty());
            QCOMPARE(r.device.find("Weld list").size(), 1);
            QCOMPARE(r.device.pages(), 1);
        }
    }

    void detailedForm_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("charts"); // chart frames with axes: the example's and the welds'
        QTest::newRow("BZW") << "BZW" << 3 << 6;
        QTest::newRow("ZEVe") << "ZEVe" << 1 << 5; // the welds' voltage and current; the example has none
        QTest::newRow("ZEVp") << "ZEVp" << 1 << 6;
        QTest::newRow("ZEVx") << "ZEVx" << 1 << 6;
    }

    void detailedForm()
    {
        QFETCH(QString, type);
        QFETCH(int, notes);
        QFETCH(int, charts);
        QVariantMap welder = machine(type, 5, 20);
        QVariantList welds = weldsOf(welder);
        QVariantMap noFix = welds.at(2).toMap();
        noFix["GPSLat"] = "0";
        noFix["GPSLong"] = "M";
        welds[2] = noFix;

        MainContent content;
        const QString sign = type == "BZW" ? "0" : "O.K.";
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(welder, welds, sign, true); }));
        const QString pdf = pdfText(reportsDir() + "/WelderReport.pdf");
        QVERIFY(pdf.contains("Weld structure example"));
        QVERIFY(pdf.contains("Latitude*: 50.733093"));
        QVERIFY(pdf.contains("Longitude*: 16.644475"));
        QVERIFY(pdf.contains("Number of welds meeting the given criteria: 5"));
        int noPosition = 0;
        for (const QVariant &w : welds)
            noPosition += !ReportWriter::hasPosition(w.toMap());
        QVERIFY(noPosition >= 1);
        QCOMPARE(pdf.count("No GPS data"), noPosition);
        QCOMPARE(pdf.count("Latitude: "), 5 - noPosition);
        QCOMPARE(pdf.contains("Place for the chart"), type != "ZEVe");
        QVERIFY(!pdf.contains("No data available"));

        Recorded r;
        drawTable(r, welder, welds, true);
        QCOMPARE(r.device.find("t [s]").size(), charts);
        QCOMPARE(r.device.find("*").size() + r.device.find("**").size() + r.device.find("***").size(), notes);
        QCOMPARE(r.device.find("*").first().page, 1);
        if (type == "BZW")
            QCOMPARE(r.device.paths().size(), 15); // pressure, drag pressure and plate temperature of each weld
        // Four separator lines between five blocks.
        int separators = 0;
        for (const DrawnLine &l : r.device.lines())
            separators += l.line.x1() == 250 && l.line.x2() == PageW - 250;
        QCOMPARE(separators, 4);
    }

    // A new page starts after a block whose separator is at or below
    // H - reserve - 1.5 lh (for the first block also less the footnotes).
    void detailedFormBreaksPages_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("reserve"); // in lines of the H/120 font
        QTest::addColumn<int>("samples");
        QTest::newRow("ZEVe") << "ZEVe" << 7.5 << 0;
        QTest::newRow("ZEVe with its charts") << "ZEVe" << 7.5 << 10;
        QTest::newRow("BZW") << "BZW" << 16.5 << 10;
        QTest::newRow("ZEVx") << "ZEVx" << 16.5 << 10;
    }

    void detailedFormBreaksPages()
    {
        QFETCH(QString, type);
        QFETCH(double, reserve);
        QFETCH(int, samples);
        const QVariantMap welder = machine(type, 30, samples, false, 50001);
        const QVariantList welds = weldsOf(welder);
        Recorded r;
        drawTable(r, welder, welds, true);
        QVERIFY(r.device.pages() > 2);
        const int lh = QFontMetrics(ReportFrame::reportFont(PageH, 120), &r.device).height();
        const QFontMetrics notes(ReportFrame::reportFont(PageH, 100), &r.device);
        const double footnotes = (type == "BZW" ? 3 : 1) * notes.height() + notes.descent();
        const double top = ReportFrame::pageTop(r.device);

        QList<DrawnLine> separators;
        for (const DrawnLine &l : r.device.lines()) {
            if (l.line.x1() == 250 && l.line.x2() == PageW - 250)
                separators.append(l);
        }
        QCOMPARE(separators.size(), welds.size() - 1);
        for (int i = 0; i < separators.size(); ++i) {
            // The number cell of the next weld, in the first column.
            const QString nr = welds.at(i + 1).toMap().value("nr").toString();
            QList<DrawnText> found;
            for (const DrawnText &t : r.device.find(nr)) {
                if (t.pos.x() < 800)
                    found.append(t);
            }
            QCOMPARE(found.size(), 1);
            const DrawnText next = found.first();
            double limit = ReportFrame::bottomLimit(r.device) - int(reserve * lh) - 1.5 * lh;
            if (i == 0)
                limit -= footnotes;
            // A nearly full page always ends; a block that would not end above
            // the page's foot goes to the next one too.
            if (separators.at(i).line.y1() >= int(limit))
                QCOMPARE(next.page, separators.at(i).page + 1);
            const bool breaks = next.page != separators.at(i).page;
            // Every block ends on the page it starts on.
            if (i + 1 < separators.size())
                QCOMPARE(separators.at(i + 1).page, next.page);
            if (breaks) {
                // The new page repeats the column headings above the weld.
                const QList<DrawnText> page = r.device.onPage(next.page);
                QCOMPARE(page.at(2).text, QStringLiteral("Nr"));
                QVERIFY(page.at(2).pos.y() > top && page.at(2).pos.y() < top + 5 * lh);
                QVERIFY(next.pos.y() > page.at(2).pos.y() + 2 * lh);
            }
        }
        for (const DrawnText &t : r.device.texts()) {
            QVERIFY(t.pos.y() < ReportFrame::bottomLimit(r.device));
            // Nothing but the notes reaches into the notes of the first page.
            if (t.page == 1 && !t.text.startsWith('*') && t.pixelSize != PageH / 100)
                QVERIFY(t.pos.y() < ReportFrame::bottomLimit(r.device) - footnotes);
        }
    }

    // The widest tables stay inside the margins with room for the verdict
    // (this needs the report font, fonts-liberation2).
    void tablesFitThePage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("extended");
        for (const char *type : {"BZW", "ZEVe", "ZEVp"}) {
            QTest::newRow(QByteArray(type) + " general") << QString(type) << false;
            QTest::newRow(QByteArray(type) + " detailed") << QString(type) << true;
        }
    }

    void tablesFitThePage()
    {
        QFETCH(QString, type);
        QFETCH(bool, extended);
        QVariantMap welder = machine(type, 3, 5);
        QVariantList welds = weldsOf(welder);
        // The widest result texts.
        const QStringList codes{"12", "34", "7"};
        for (int i = 0; i < codes.size(); ++i) {
            QVariantMap weld = welds.at(i).toMap();
            weld["errorNr"] = codes.at(i);
            welds[i] = weld;
        }
        Recorded r;
        drawTable(r, welder, welds, extended);
        for (const DrawnLine &l : r.device.lines()) {
            if (l.width == 1.0 && l.colour == QColor(Qt::black) && l.line.x1() != 250) {
                QVERIFY(l.line.x1() >= 300 && l.line.x2() <= PageW - 300);
            }
        }
        QVERIFY(!r.device.find("(12)", true).isEmpty());
        QFont font = ReportFrame::reportFont(PageH, 120);
        for (const DrawnText &t : r.device.texts()) {
            font.setPixelSize(t.pixelSize);
            font.setBold(t.bold);
            QVERIFY2(t.pos.x() >= 300 && t.pos.x() + QFontMetrics(font, &r.device).horizontalAdvance(t.text) <= PageW - 300,
                     qPrintable(t.text + " " + QFontInfo(font).family()));
        }
    }

    void samples_data()
    {
        QTest::addColumn<bool>("ownSamples");
        QTest::addColumn<bool>("withMachine");
        QTest::addColumn<bool>("triples");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step"); // with the time multiplier 2
        QTest::newRow("from the machine, pairs") << false << true << false << 12 << 4;
        QTest::newRow("from the machine, triples") << false << true << true << 12 << 6;
        QTest::newRow("no machine") << false << false << false << 0 << 0;
        QTest::newRow("the weld's own") << true << true << true << 1 << 2;
        QTest::newRow("the weld's own, no machine") << true << false << false << 1 << 2;
    }

    void samples()
    {
        QFETCH(bool, ownSamples);
        QFETCH(bool, withMachine);
        QFETCH(bool, triples);
        const QVariantMap welder = machine("ZEVx", 2, 12, triples);
        QVariantMap weld = weldsOf(welder).at(1).toMap();
        QVERIFY(!weld.contains("Measurements"));
        if (ownSamples)
            weld["Measurements"] = QVariantList{QVariantMap{{"buttPressElectrU", "1"}}};
        const QVariantList s = ReportWriter::weldSamples(weld, withMachine ? welder : QVariantMap());
        QTEST(s.size(), "count");
        QTEST(ReportWriter::sampleStep(2, s), "step");
    }

    void coordinateTexts_data()
    {
        QTest::addColumn<QVariant>("degrees");
        QTest::addColumn<QString>("text");
        QTest::newRow("cut, not rounded") << QVariant(50.7330932f) << "50.733093";
        QTest::newRow("negative") << QVariant(-19.090535f) << "-19.090534";
        QTest::newRow("zero") << QVariant(0.0f) << "0.000000";
        QTest::newRow("negative zero, no sign") << QVariant(-0.0f) << "0.000000";
        QTest::newRow("tiny, no exponent") << QVariant(0.00001f) << "0.000010";
        QTest::newRow("tiny negative keeps its sign") << QVariant(-1e-9f) << "-0.000000";
        QTest::newRow("rounded to eight, then cut") << QVariant(-0.00000099999f) << "-0.000001";
        QTest::newRow("large, no exponent") << QVariant(1e20f) << "100000002004087734272.000000";
        QTest::newRow("no number") << QVariant(std::numeric_limits<float>::quiet_NaN()) << "nan";
        QTest::newRow("infinite") << QVariant(-std::numeric_limits<float>::infinity()) << "-inf";
    }

    void coordinateTexts()
    {
        QFETCH(QVariant, degrees);
        QTEST(ReportWriter::coordinateText(degrees), "text");
    }

    void positions_data()
    {
        QTest::addColumn<QStringList>("fields"); // GPSLat, GPSLatType, GPSLong, GPSLongType
        QTest::addColumn<bool>("position");
        QTest::newRow("a position") << QStringList{"5012.3456", "N", "01905.4321", "E"} << true;
        QTest::newRow("0 and M") << QStringList{"0", "N", "M", "E"} << false;
        QTest::newRow("empty latitude") << QStringList{"", "N", "01905.4321", "E"} << false;
        QTest::newRow("empty longitude") << QStringList{"5012.3456", "N", "", "E"} << false;
        QTest::newRow("dash type") << QStringList{"5012.3456", "-", "01905.4321", "E"} << false;
        QTest::newRow("dash longitude") << QStringList{"5012.3456", "N", "-", "E"} << false;
    }

    void positions()
    {
        QFETCH(QStringList, fields);
        const QVariantMap weld{{"GPSLat", fields.at(0)}, {"GPSLatType", fields.at(1)},
                               {"GPSLong", fields.at(2)}, {"GPSLongType", fields.at(3)}};
        QTEST(ReportWriter::hasPosition(weld), "position");
    }

    // The PDFs read back ----------------------------------------------------------

    // No word of any report is under 6 pt, with the longest texts machines
    // send; the whole fitting code is on one line, and nothing is cut.
    void noTextUnderSixPoints_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"BZW", "ZEVe", "ZEVp"})
            QTest::newRow(type) << QString(type);
    }

    void noTextUnderSixPoints()
    {
        QFETCH(QString, type);
        QVariantMap welder = machine(type, 6, 20);
        QVariantList welds = weldsOf(welder);
        for (QVariant &w : welds)
            w = withLongTexts(w.toMap());
        QTemporaryDir dir;
        ReportWriter::WeldReport weldReport;
        weldReport.weld = welds.first().toMap();
        weldReport.samples = ReportWriter::weldSamples(weldReport.weld, welder);
        weldReport.welderName = WelderModel::welderMapName(welder);
        weldReport.welderType = type;
        weldReport.timeMultip = 2;
        weldReport.mapImage = "noData";
        weldReport.errorMap = ErrorCatalogue::build();
        QVERIFY(ReportWriter::writeWeldReport(dir.filePath("weld.pdf"), weldReport));
        for (bool extended : {false, true}) {
            ReportWriter::WelderReport report;
            report.welder = welder;
            report.welds = welds;
            report.extended = extended;
            QVERIFY(ReportWriter::writeWelderTableReport(dir.filePath(extended ? "detailed.pdf" : "general.pdf"),
                                                         report));
        }
        for (const QString &file : {"weld.pdf", "general.pdf", "detailed.pdf"}) {
            const QList<PdfWord> words = pdfWords(dir.filePath(file));
            QVERIFY(words.size() > 100);
            for (const PdfWord &w : words)
                QVERIFY2(w.box.height() >= SixPointWord - 0.01,
                         qPrintable(QString("%1: '%2' %3 pt high").arg(file, w.text).arg(w.box.height())));
            QStringList texts;
            for (const PdfWord &w : words)
                texts.append(w.text);
            // Shrunk or wrapped, never lost: the site name's words are all there.
            QVERIFY(texts.contains("ciepłownicza") && texts.contains("Ślężna"));
            if (type == "ZEVe")
                QVERIFY2(texts.contains("895703634391784584660871"), qPrintable(file));
            // The 89-letter operator and the 44-letter contractor are whole:
            // every word, in order (as drawn), in every row.
            QVERIFY(texts.filter(QStringLiteral("…")).isEmpty());
            const QString drawn = run("pdftotext", {"-raw", dir.filePath(file), "-"}).simplified();
            for (const QString &name : {LongOperator, LongContractor})
                QVERIFY2(drawn.count(name) == (file == "weld.pdf" ? 1 : welds.size()),
                         qPrintable(QString("%1: %2 x %3").arg(file).arg(drawn.count(name)).arg(name)));
        }
    }

    // The verdict of a code after which the machine judged the weld correct
    // and of a code outside the catalogue, as a reader sees them: text and ink.
    void verdictsInThePdf_data()
    {
        QTest::addColumn<QString>("errorNr");
        QTest::addColumn<QStringList>("verdict"); // the words of the verdict line
        QTest::addColumn<QString>("result");      // the first word of the result cell
        QTest::addColumn<QString>("colour");
        QTest::newRow("34: correct") << "34" << QStringList{"Power", "failure", "during", "cooling", "-", "weld", "correct"}
                                     << "Correct" << "green";
        QTest::newRow("27: unknown") << "27" << QStringList{"Unknown", "code", "(27)"} << "Unknown" << "red";
        QTest::newRow("O.K.") << "O.K." << QStringList{"Weld", "correct"} << "Correct" << "green";
        QTest::newRow("13: error") << "13" << QStringList{"Incompatible", "coupler", "manufacturer"} << "Error" << "red";
        QTest::newRow("no code") << "" << QStringList{"No", "result", "code"} << "No" << "red";
    }

    void verdictsInThePdf()
    {
        QFETCH(QString, errorNr);
        QFETCH(QStringList, verdict);
        QFETCH(QString, result);
        QFETCH(QString, colour);
        const QVariantMap welder = machine("ZEVe", 3);
        QVariantList welds = weldsOf(welder);
        QVariantMap weld = welds.at(1).toMap();
        weld["errorNr"] = errorNr;
        welds[1] = weld;
        QTemporaryDir dir;
        ReportWriter::WeldReport weldReport;
        weldReport.weld = weld;
        weldReport.welderName = "ZE 315_1234_7";
        weldReport.welderType = "ZEVe";
        weldReport.mapImage = "noData";
        weldReport.errorMap = ErrorCatalogue::build();
        QVERIFY(ReportWriter::writeWeldReport(dir.filePath("weld.pdf"), weldReport));

        // The verdict line: the words below the heading, in the verdict's ink.
        const QList<PdfWord> words = pdfWords(dir.filePath("weld.pdf"));
        const QImage page = pdfPage(dir.filePath("weld.pdf"), 1);
        QVERIFY(!page.isNull());
        int at = -1;
        for (int i = 0; at < 0 && i + verdict.size() <= words.size(); ++i) {
            bool match = words.at(i).box.height() > 12;
            for (int j = 0; match && j < verdict.size(); ++j)
                match = words.at(i + j).text == verdict.at(j);
            if (match)
                at = i;
        }
        QVERIFY(at >= 0);
        for (int i = 0; i < verdict.size(); ++i) {
            QCOMPARE(words.at(at + i).text, verdict.at(i));
            QCOMPARE(inkColour(page, words.at(at + i).box), colour);
        }

        // The result cell of the weld's row in the table report.
        ReportWriter::WelderReport report;
        report.welder = welder;
        report.welds = welds;
        QVERIFY(ReportWriter::writeWelderTableReport(dir.filePath("table.pdf"), report));
        const QList<PdfWord> table = pdfWords(dir.filePath("table.pdf"));
        const QImage tablePage = pdfPage(dir.filePath("table.pdf"), 1);
        const QString nr = weld.value("nr").toString();
        double rowY = -1;
        for (const PdfWord &w : table) {
            if (w.text == nr && w.box.left() < 60)
                rowY = w.box.center().y();
        }
        QVERIFY(rowY > 0);
        QStringList cell;
        QRectF box;
        for (const PdfWord &w : table) {
            if (w.box.left() > 500 && qAbs(w.box.center().y() - rowY) < 12) {
                cell.append(w.text);
                box = box.isNull() ? w.box : box.united(w.box);
            }
        }
        QVERIFY(!cell.isEmpty());
        QCOMPARE(cell.first(), result);
        if (errorNr != "O.K." && !errorNr.isEmpty())
            QVERIFY2(cell.join(' ').endsWith("(" + errorNr + ")"), qPrintable(cell.join(' ')));
        QCOMPARE(inkColour(tablePage, box), colour);

        // The detailed form gives the weld report's text beside the weld's
        // position, from the middle of the page, in the verdict's ink.
        report.extended = true;
        QVERIFY(ReportWriter::writeWelderTableReport(dir.filePath("detailed.pdf"), report));
        const QList<PdfWord> detailed = pdfWords(dir.filePath("detailed.pdf"));
        const QImage detailedPage = pdfPage(dir.filePath("detailed.pdf"), 1);
        int found = 0;
        for (int i = 0; i + verdict.size() <= detailed.size(); ++i) {
            // In points from the sheet's edge: the writer's margin is 10 pt.
            if (qAbs(detailed.at(i).box.left() - (10 + PageW / 2 * 72.0 / 1200)) > 1 || detailed.at(i).page != 1)
                continue;
            bool match = true;
            for (int j = 0; match && j < verdict.size(); ++j)
                match = detailed.at(i + j).text == verdict.at(j);
            if (!match)
                continue;
            ++found;
            for (int j = 0; j < verdict.size(); ++j)
                QCOMPARE(inkColour(detailedPage, detailed.at(i + j).box), colour);
        }
        QVERIFY2(found >= 1, qPrintable(verdict.join(' ')));
    }

    // Every page says what it is: the machine, the date the report was made,
    // "Page x of y"; the detailed form repeats its column headings; nothing
    // is printed in the last 10 mm of the sheet.
    void pagesIdentifyThemselves_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("welds");
        QTest::addColumn<bool>("extended");
        QTest::newRow("general, 1000 welds") << "ZEVe" << 1000 << false;
        QTest::newRow("detailed, 200 welds") << "BZW" << 200 << true;
    }

    void pagesIdentifyThemselves()
    {
        QFETCH(QString, type);
        QFETCH(int, welds);
        QFETCH(bool, extended);
        const QVariantMap welder = machine(type, welds, 10);
        ReportWriter::WelderReport report;
        report.welder = welder;
        report.welds = weldsOf(welder);
        report.extended = extended;
        report.made = QDateTime(QDate(2031, 3, 9), QTime(14, 5));
        QTemporaryDir dir;
        const QString path = dir.filePath("report.pdf");
        QVERIFY(ReportWriter::writeWelderTableReport(path, report));
        const int pages = pdfPages(path);
        QVERIFY(pages > 10);

        const QString name = WelderModel::welderMapName(welder);
        const QList<PdfWord> words = pdfWords(path);
        const double sheetBottom = 297 / 25.4 * 72;
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfText(path, page);
            QVERIFY2(text.startsWith("Welder: " + name + " Report made: 2031-03-09 14:05 "
                                     + QString("Page %1 of %2").arg(page).arg(pages)),
                     qPrintable(QString::number(page) + ": " + text.left(100)));
        }
        // The stage values of the detailed form have their headings on every page.
        for (int page = 1; extended && page <= pages; ++page) {
            const QString text = pdfText(path, page);
            QVERIFY2(text.contains("Req. press.") && text.contains("Req.** time") && text.contains("[s]***"),
                     qPrintable(QString::number(page)));
        }
        // The column headings: on the first page of the detailed form in the
        // example and above the welds, on every further page at its top.
        for (int page = 1; page <= pages; ++page) {
            for (const QString &heading : {"Nr", "Investor", "Result"}) {
                int found = 0;
                for (const PdfWord &w : words)
                    found += w.page == page && w.text == heading && (page == 1 || w.box.top() < 80);
                QVERIFY2(found == (page == 1 ? (extended ? 2 : 1) : 1),
                         qPrintable(QString("page %1: %2 x %3").arg(page).arg(found).arg(heading)));
            }
        }
        for (const PdfWord &w : words)
            QVERIFY2(w.box.bottom() <= sheetBottom - 10 / 25.4 * 72, qPrintable(w.text));
        QCOMPARE(pdfText(path, pages).count("Checked by:"), 1);
        QVERIFY(pdfText(path, pages).contains("Date: Signature:"));
    }

    // Every page's header names the machine, or the site, whole (on more
    // lines when it is long) and a weld report's weld too; the content
    // starts below it.
    void pageHeadersNameItWhole()
    {
        WelderTextGenerator::Options o;
        o.welderType = "BZW";
        o.welds = 120;
        o.samples = 10;
        o.machineType = LongMachineType;
        o.machineNr = "9728";
        o.configNr = "3";
        const QVariantMap welder = WelderModel::parseWelderText(WelderTextGenerator::generate(o));
        const QString name = LongMachineType + "_9728_3";
        QCOMPARE(WelderModel::welderMapName(welder), name);
        QTemporaryDir dir;

        // A weld report of two pages: its map too tall for the first.
        QVariantMap weld = weldsOf(welder).at(4).toMap();
        weld["GPSLat"] = "5043.985592";
        weld["GPSLatType"] = "N";
        weld["GPSLong"] = "01638.6685";
        weld["GPSLongType"] = "E";
        QVERIFY(ReportWriter::writeWeldReport(dir.filePath("weld.pdf"),
                                              weldReportOf(weld, "BZW", picture(400, 1000), welder)));
        for (bool extended : {false, true}) {
            ReportWriter::WelderReport report;
            report.welder = welder;
            report.welds = weldsOf(welder).mid(0, extended ? 6 : 120);
            report.extended = extended;
            QVERIFY(ReportWriter::writeWelderTableReport(dir.filePath(extended ? "detailed.pdf" : "general.pdf"), report));
        }
        SiteReport site;
        site.site = LongSite;
        for (const QVariant &w : weldsOf(welder)) {
            QVariantMap values = w.toMap();
            values["construction"] = LongSite;
            site.welds.append({name, "BZW", values});
        }
        site.siteWelds = site.welds.size();
        site.errorMap = ErrorCatalogue::build();
        site.figures = SiteFigures::figures(site.welds, site.errorMap);
        QVERIFY(ReportWriter::writeSiteReport(dir.filePath("site.pdf"), site));

        const QList<QPair<QString, QString>> reports{
            {"weld.pdf", "Weld nr 5 – Welder: " + name},
            {"general.pdf", "Welder: " + name},
            {"detailed.pdf", "Welder: " + name},
            {"site.pdf", "Construction site: " + LongSite}};
        for (const auto &report : reports) {
            const QString path = dir.filePath(report.first);
            const int pages = pdfPages(path);
            QVERIFY2(pages >= 2, qPrintable(report.first));
            const QMap<int, QString> headers = pageHeaders(path);
            for (int page = 1; page <= pages; ++page)
                QVERIFY2(headers.value(page) == report.second,
                         qPrintable(QString("%1 page %2: %3").arg(report.first).arg(page).arg(headers.value(page))));
            // Below the header's lines, the page's first words.
            double headerBottom = 0, below = 1e9;
            for (const PdfWord &w : pdfWords(path)) {
                if (w.page != 2)
                    continue;
                if (w.box.top() < 38) // the content starts 30 pt below the paint area's top at the earliest
                    headerBottom = qMax(headerBottom, w.box.bottom());
                else
                    below = qMin(below, w.box.top());
            }
            QVERIFY2(headerBottom < below, qPrintable(QString("%1: %2 %3").arg(report.first).arg(headerBottom).arg(below)));
        }
    }

    // A 200 s series with 20 s ticks has its last tick, 200, labelled.
    void chartTicksReachTheEnd()
    {
        QVariantMap weld = weldsOf(machine("BZW", 1)).first().toMap();
        QVariantList samples;
        for (int i = 0; i < 50; ++i) // two values a sample, time multiplier 2: 4 s apart
            samples.append(QVariantMap{{"buttPressElectrU", QString::number(1 + i % 7)}, {"buttTempElectrI", "210"}});
        weld["Measurements"] = samples;
        QTemporaryDir dir;
        QVERIFY(ReportWriter::writeWeldReport(dir.filePath("weld.pdf"), weldReportOf(weld, "BZW", "noData")));
        QStringList ticks;
        double axis = -1;
        for (const PdfWord &w : pdfWords(dir.filePath("weld.pdf"))) {
            if (w.text == "20")
                axis = w.box.top();
        }
        QVERIFY(axis > 0);
        for (const PdfWord &w : pdfWords(dir.filePath("weld.pdf"))) {
            if (qAbs(w.box.top() - axis) < 0.5)
                ticks.append(w.text);
        }
        QCOMPARE(ticks, QStringList({"20", "40", "60", "80", "100", "120", "140", "160", "180", "200"}));
        // The legend names both curves with their unit; the value axis is labelled to its top tick (7.7 bar).
        const QString text = pdfText(dir.filePath("weld.pdf"));
        QVERIFY(text.contains("Pressure [bar]"));
        QVERIFY(text.contains("Drag pressure [bar]"));
        QVERIFY(text.contains(" 6 ") && text.contains(" 7 "));
    }

    // Bad input -------------------------------------------------------------------

    void badInputGivesAReport_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"BZW", "ZEVe", "ZEVp", "ZEVx", "XYZ", ""})
            QTest::newRow(type) << QString(type);
    }

    void badInputGivesAReport()
    {
        QFETCH(QString, type);
        const QString huge(3000, QLatin1Char('M'));
        const QVariantList junkSamples{QVariantMap{{"buttPressElectrU", "x"}, {"buttTempElectrI", "y"}},
                                       QVariantMap(), QVariant("not a sample"),
                                       QVariantMap{{"buttPressElectrU", "1e308"}, {"buttTempElectrI", "0"}},
                                       QVariantMap{{"buttPressElectrU", "-inf"}, {"buttTempElectrI", "3"}}};
        const QVariantList welds{
            QVariantMap(),
            QVariantMap{{"nr", huge}, {"investor", huge}, {"errorNr", huge}, {"TWR", "abc"}, {"dragP", "x"},
                        {"corResist", "0"}, {"GPSLat", "x.y.z"}, {"GPSLatType", "N"}, {"GPSLong", "??"},
                        {"GPSLongType", "E"}, {"Measurements", junkSamples}},
            QVariantMap{{"nr", "3"}, {"Measurements", QVariantList()}, {"TWR", "-"}},
            QVariantMap{{"nr", "4"}, {"WeldData", "garbage\x1e 1\t2\t3"}},
            QVariant("not a weld"),
            QVariant()};
        const QVariantMap welder{{"welderType", type}, {"timeMultip", "zz"}, {"Welds", "not a list"},
                                 {"machineType", huge}};

        for (bool extended : {false, true}) {
            Recorded r;
            drawTable(r, welder, welds, extended);
            QVERIFY(r.device.allFinite());
            QVERIFY(!r.device.texts().isEmpty());
        }
        for (const QVariant &w : welds) {
            for (const QVariant &image : {QVariant("noData"), QVariant(), QVariant(picture(50, 50)), QVariant(7)}) {
                Recorded r;
                drawWeld(r, w.toMap(), type, image, welder, -3);
                QVERIFY(r.device.allFinite());
            }
        }

        // And through MainContent into files.
        MainContent content;
        content.createWeldReport(welds.at(1).toMap(), huge, type, 0);
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(QVariantMap(), welds, QString(), true); }));
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(welder, QVariantList(), "0", false); }));
        QVERIFY(pdfText(reportsDir() + "/WeldReport.pdf").contains("Weld info"));
        QVERIFY(pdfText(reportsDir() + "/WelderReport.pdf").contains("No welds"));
    }

    void unwritableReportFile()
    {
        // A folder where the file should go: the writer cannot open it.
        QFile::remove(reportsDir() + "/WeldReport.pdf");
        QFile::remove(reportsDir() + "/WelderReport.pdf");
        QDir().mkpath(reportsDir() + "/WeldReport.pdf");
        QDir().mkpath(reportsDir() + "/WelderReport.pdf");
        MainContent content;
        content.setIsPdfLoading(true);
        QSignalSpy loading(&content, &MainContent::isPdfLoadingChanged);
        const QVariantMap welder = machine("BZW", 2);
        content.createWeldReport(weldsOf(welder).first().toMap(), "x", "BZW", 1);
        QCOMPARE(loading.count(), 1);
        QVERIFY(!content.getIsPdfLoading());
        content.setIsPdfLoading(true);
        QVERIFY(reportEnds(content, [&] { content.createWelderTableReport(welder, weldsOf(welder), "0", true); }));
        QCOMPARE(loading.count(), 3);
        QVERIFY(!content.getIsPdfLoading());
        QVERIFY(QFileInfo(reportsDir() + "/WeldReport.pdf").isDir());
        // Said so, and nothing to keep a copy of.
        QVERIFY(!content.getLastReport().value("written").toBool());
        QVERIFY(!content.getLastReport().value("viewerOpened").toBool());
        QTemporaryDir folder;
        QVERIFY(!content.saveReportCopy(QUrl::fromLocalFile(folder.filePath("copy.pdf"))));
        QVERIFY(!QFile::exists(folder.filePath("copy.pdf")));
        QVERIFY(!ReportWriter::writeWeldReport(reportsDir() + "/WeldReport.pdf", ReportWriter::WeldReport()));
        QDir(reportsDir() + "/WeldReport.pdf").removeRecursively();
        QDir(reportsDir() + "/WelderReport.pdf").removeRecursively();
    }
};

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
