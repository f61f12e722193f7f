// Times (CPU) the welder table report (general form, 1,000 welds; detailed form,
// 200 welds of 200 samples) per type family, with its pages and file size,
// against a floor: a PDF writer drawing the same texts, lines and chart
// points at the same places with no layout work. Then the general form of
// 5,000 welds of each type with the generator's names, in English and
// Polish: its pages (the goal is 150 at most), rows a page and file size.

#include "app/startup.h"
#include "benchUtil.h"
#include "model/records.h"
#include "recordingDevice.h"
#include "reports/reportFrame.h"
#include "reports/reportWriter.h"
#include "welderTextGenerator.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>

namespace {

class CountingPdfWriter : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override
    {
        ++pages;
        return QPdfWriter::newPage();
    }
    int pages = 1;
};

struct Figures {
    double ms = 0;
    int pages = 0;
    qint64 bytes = 0;
};

template <typename Draw>
Figures timed(const QString &path, Draw draw, int runs)
{
    Figures best;
    for (int i = 0; i < runs; ++i) {
        // CPU time, so that other work on the machine does not blur the figures.
        const double start = Bench::threadCpuMs();
        CountingPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        draw(writer, painter);
        painter.end();
        const double ms = Bench::threadCpuMs() - start;
        if (i == 0 || ms < best.ms)
            best = {ms, writer.pages, QFileInfo(path).size()};
    }
    return best;
}

// Draws what was recorded, page by page, straight onto the writer.
void replay(const RecordingDevice &recorded, QPagedPaintDevice &writer, QPainter &painter)
{
    QFont font(QStringLiteral("Arial"));
    int page = 1;
    auto toPage = [&](int p) {
        while (page < p) {
            writer.newPage();
            ++page;
        }
    };
    // Texts, lines and paths keep their own order; pages only grow.
    int t = 0, l = 0, c = 0;
    const auto &texts = recorded.texts();
    const auto &lines = recorded.lines();
    const auto &paths = recorded.paths();
    for (int p = 1; p <= recorded.pages(); ++p) {
        toPage(p);
        for (; t < texts.size() && texts.at(t).page == p; ++t) {
            if (font.pixelSize() != texts.at(t).pixelSize) {
                font.setPixelSize(qMax(1, texts.at(t).pixelSize));
                painter.setFont(font);
            }
            painter.setPen(texts.at(t).colour);
            painter.drawText(texts.at(t).pos, texts.at(t).text);
        }
        for (; l < lines.size() && lines.at(l).page == p; ++l) {
            painter.setPen(QPen(lines.at(l).colour, lines.at(l).width, lines.at(l).style));
            painter.drawLine(lines.at(l).line);
        }
        for (; c < paths.size() && paths.at(c).page == p; ++c) {
            painter.setPen(QPen(paths.at(c).colour, paths.at(c).width, paths.at(c).style));
            painter.drawPath(paths.at(c).path);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("FUSORA_NO_VIEWER", "1");
    // PDFs need no screen: run the same on a desktop, a server or in CI.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QTextStream out(stdout);
    const int runs = 5;

    out << "form      type  welds samples |   report ms  pages      bytes |  floor ms  pages      bytes"
           " | texts  lines points | layout ms | ratio\n";
    for (const QString &type : {QStringLiteral("BZW"), QStringLiteral("ZEVe"), QStringLiteral("ZEVp")}) {
        for (bool extended : {false, true}) {
            WelderTextGenerator::Options o;
            o.welderType = type;
            o.welds = extended ? 200 : 1000;
            o.samples = extended ? 200 : 20;
            const QVariantMap welder = WelderModel::parseWelderText(WelderTextGenerator::generate(o));

            ReportWriter::WelderReport report;
            report.welder = welder;
            report.welds = welder.value(QStringLiteral("Welds")).toList();
            report.extended = extended;

            const QString path = dir.filePath(QStringLiteral("report.pdf"));
            const Figures full = timed(path, [&report](QPagedPaintDevice &w, QPainter &p) {
                ReportWriter(w, p).drawWelderTableReport(report);
            }, runs);

            // The layout alone: the report on a device that draws nothing
            // (it lays the report out twice, as it does before a PDF).
            const double layoutMs = Bench::bestCpuMs(runs, [&report] {
                QPdfWriter like(QStringLiteral("/dev/null"));
                like.setPageSize(QPageSize(QPageSize::A4));
                ReportFrame::PageCounter counter(like);
                QPainter p(&counter);
                ReportWriter(counter, p).drawWelderTableReport(report);
            });

            RecordingDevice recorded;
            {
                QPainter p(&recorded);
                ReportWriter(recorded, p).drawWelderTableReport(report);
            }
            int points = 0;
            for (const DrawnPath &path : recorded.paths())
                points += path.path.elementCount();
            const QString floorPath = dir.filePath(QStringLiteral("floor.pdf"));
            const Figures floor = timed(floorPath, [&recorded](QPagedPaintDevice &w, QPainter &p) {
                replay(recorded, w, p);
            }, runs);

            out << QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 | %8 %9 %10 | %11 %12 %13 | %14 | %15\n")
                       .arg(extended ? "detailed" : "general ", -9)
                       .arg(type, -5)
                       .arg(o.welds, 5)
                       .arg(o.samples, 7)
                       .arg(full.ms, 11, 'f', 1)
                       .arg(full.pages, 6)
                       .arg(full.bytes, 10)
                       .arg(floor.ms, 9, 'f', 1)
                       .arg(floor.pages, 6)
                       .arg(floor.bytes, 10)
                       .arg(recorded.texts().size(), 5)
                       .arg(recorded.lines().size(), 6)
                       .arg(points, 6)
                       .arg(layoutMs, 9, 'f', 1)
                       .arg(full.ms / floor.ms, 5, 'f', 2);
            out.flush();
        }
    }

    out << "\ngeneral form of 5,000 welds | lang | pages (goal 150) | rows a page: median, least | bytes | report ms\n";
    for (const QString &type : {QStringLiteral("BZW"), QStringLiteral("ZEVe"), QStringLiteral("ZEVp")}) {
        WelderTextGenerator::Options o;
        o.welderType = type;
        o.welds = 5000;
        o.samples = 0;
        o.seed = 7;
        const QVariantMap welder = WelderModel::parseWelderText(WelderTextGenerator::generate(o));
        ReportWriter::WelderReport report;
        report.welder = welder;
        report.welds = welder.value(QStringLiteral("Welds")).toList();
        for (const bool polish : {false, true}) {
            QTranslator program, qtBase, quickControls, quickControls2, qt;
            if (polish)
                Startup::installCatalogues(Startup::Catalogues::Polish,
                                           {&program, &qtBase, &quickControls, &quickControls2, &qt});
            const QString path = dir.filePath(QStringLiteral("large.pdf"));
            const Figures full = timed(path, [&report](QPagedPaintDevice &w, QPainter &p) {
                ReportWriter(w, p).drawWelderTableReport(report);
            }, 1);
            // Rows a page: the weld numbers in the first column of pages 2 on
            // but the last.
            RecordingDevice recorded;
            {
                QPainter p(&recorded);
                ReportWriter(recorded, p).drawWelderTableReport(report);
            }
            QMap<int, int> rows;
            for (const DrawnText &t : recorded.texts()) {
                bool number = false;
                t.text.toInt(&number);
                if (number && t.pos.x() < 700 && t.page > 1 && t.page < recorded.pages())
                    ++rows[t.page];
            }
            QList<int> counts = rows.values();
            std::sort(counts.begin(), counts.end());
            for (QTranslator *t : {&program, &qtBase, &quickControls, &quickControls2, &qt})
                QCoreApplication::removeTranslator(t);
            out << QStringLiteral("%1 | %2 | %3 | %4, %5 | %6 | %7\n")
                       .arg(type, -27)
                       .arg(polish ? "pl" : "en", 4)
                       .arg(full.pages, 16)
                       .arg(counts.value(counts.size() / 2), 20)
                       .arg(counts.value(0), 5)
                       .arg(full.bytes, 5)
                       .arg(full.ms, 9, 'f', 1);
            out.flush();
        }
    }
    return 0;
}
