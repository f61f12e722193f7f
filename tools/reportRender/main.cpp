// Writes the weld report and both forms of the welder table report for
// generated machines of every type family, and the site report of their
// welds, into a folder, so that they can be turned into pictures and
// looked at: with the long names machines send (a machine type of 80
// characters, a site of 89), a machine sending a third channel ("ZEVx"),
// a butt weld whose values leave the chart's scale and one of a million bar.

#include "app/startup.h"
#include "model/errorCatalogue.h"
#include "model/records.h"
#include "reports/reportWriter.h"
#include "reports/siteReport.h"
#include "welderTextGenerator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QTranslator>

namespace {

// A stand-in for the map picture the weld page grabs: streets, a river and
// the marker of the weld.
QImage mapPicture()
{
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor(242, 239, 233));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(170, 211, 223), 24));
    p.drawLine(0, 320, 640, 250);
    p.setPen(QPen(Qt::white, 10));
    for (int x = 40; x < 640; x += 120)
        p.drawLine(x, 0, x + 40, 400);
    for (int y = 50; y < 400; y += 110)
        p.drawLine(0, y, 640, y - 20);
    p.setPen(QPen(QColor(200, 60, 40), 3));
    p.setBrush(QColor(230, 80, 60));
    p.drawEllipse(QPointF(320, 200), 14, 14);
    return image;
}

// The longest machine type and site name seen.
const QString LongMachineType =
    QStringLiteral("Zgrzewarka doczołowa ŁĄCZNIK-ŻÓŁW 315 z hydrauliką i zapisem protokołów wersja 2");
const QString LongSite =
    QStringLiteral("Sieć ciepłownicza magistrala Łódź Widzew – Retkinia, odcinek ul. Piłsudskiego – Kopcińska");

QVariantMap machine(const QString &type, int welds, int samples, quint32 seed)
{
    WelderTextGenerator::Options o;
    o.welderType = type;
    if (type == QLatin1String("BZW"))
        o.machineType = LongMachineType;
    o.welds = welds;
    o.samples = samples;
    o.seed = seed;
    o.triples = type == QLatin1String("ZEVx");
    // The machines work on one site, whose report shows them all.
    o.project = 7;
    o.projectSites = 1;
    return WelderModel::parseWelderText(WelderTextGenerator::generate(o));
}

// The longest names seen on machines: an operator of 89 letters and a
// contractor of 44 in capitals.
QVariantList withLongNames(QVariantList welds)
{
    for (int i = 1; i < welds.size(); i += 3) {
        QVariantMap weld = welds.at(i).toMap();
        weld.insert(QStringLiteral("operatorr"), QStringLiteral("Przedsiębiorstwo Wodociągów i Kanalizacji Spółka "
                                                                "z ograniczoną odpowiedzialnością Oddział"));
        weld.insert(QStringLiteral("contractor"), QStringLiteral("PRZEDSIĘBIORSTWO ROBÓT INŻYNIERYJNYCH ŁAŃCUT"));
        welds[i] = weld;
    }
    return welds;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes sample reports of generated machines."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the PDF files go."));
    parser.addOption({QStringLiteral("welds"), QStringLiteral("Welds in the general form (default 60)."),
                      QStringLiteral("N"), QStringLiteral("60")});
    parser.addOption({QStringLiteral("detailed-welds"),
                      QStringLiteral("Welds in the detailed form (default 7)."), QStringLiteral("N"),
                      QStringLiteral("7")});
    parser.addOption({QStringLiteral("lang"), QStringLiteral("Language of the reports: en (default) or pl."),
                      QStringLiteral("LANG"), QStringLiteral("en")});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);
    QTranslator program, qtBase, quickControls, quickControls2, qt;
    if (parser.value(QStringLiteral("lang")) == QLatin1String("pl"))
        Startup::installCatalogues(Startup::Catalogues::Polish,
                                   {&program, &qtBase, &quickControls, &quickControls2, &qt});
    const QDir out(parser.positionalArguments().first());
    QDir().mkpath(out.path());
    QTextStream log(stdout);

    const QVariantMap errorMap = ErrorCatalogue::build();
    const int generalWelds = parser.value(QStringLiteral("welds")).toInt();
    const int detailedWelds = parser.value(QStringLiteral("detailed-welds")).toInt();

    const struct {
        QString type;
        QString weldFamily; // file name part of the weld report
        QVariant picture;
    } families[] = {{QStringLiteral("BZW"), QStringLiteral("BZW"), mapPicture()},
                    {QStringLiteral("ZEVe"), QStringLiteral("ZEVe"), QStringLiteral("noData")},
                    {QStringLiteral("ZEVp"), QStringLiteral("ZEVp"), mapPicture()},
                    {QStringLiteral("ZEVx"), QStringLiteral("ZEVx"), QStringLiteral("noData")}};

    quint32 seed = 11;
    SiteReport site;
    site.site = LongSite;
    for (const auto &f : families) {
        const QVariantMap welder = machine(f.type, qMax(generalWelds, detailedWelds), 60, seed++);
        const QVariantList welds = withLongNames(welder.value(QStringLiteral("Welds")).toList());

        // The weld report of the first weld that is not correct, else the first.
        QVariantMap weld = welds.value(0).toMap();
        for (const QVariant &w : welds) {
            if (!ErrorCatalogue::isWeldCorrect(w.toMap().value(QStringLiteral("errorNr")).toString(), f.type)) {
                weld = w.toMap();
                break;
            }
        }
        ReportWriter::WeldReport weldReport;
        weldReport.weld = weld;
        weldReport.samples = ReportWriter::weldSamples(weld, welder);
        weldReport.welderName = WelderModel::welderMapName(welder);
        weldReport.welderType = f.type;
        weldReport.timeMultip = welder.value(QStringLiteral("timeMultip")).toInt();
        weldReport.mapImage = f.picture;
        weldReport.errorMap = errorMap;
        const QString weldPath = out.filePath(QStringLiteral("weld-%1.pdf").arg(f.weldFamily));
        ReportWriter::writeWeldReport(weldPath, weldReport);
        log << weldPath << '\n';

        // A butt weld whose drag pressure is off any scale of its curve,
        // with the longest names.
        if (f.type == QLatin1String("BZW")) {
            weldReport.weld = welds.value(1).toMap();
            weldReport.weld.insert(QStringLiteral("dragP"), QStringLiteral("250"));
            weldReport.samples = ReportWriter::weldSamples(weldReport.weld, welder);
            const QString oddPath = out.filePath(QStringLiteral("weld-BZW-offscale.pdf"));
            ReportWriter::writeWeldReport(oddPath, weldReport);
            log << oddPath << '\n';

            // Samples of up to a million bar.
            QVariantList huge;
            for (int i = 1; i <= 20; ++i)
                huge.append(QVariantMap{{QStringLiteral("buttPressElectrU"), QString::number(50000 * i)},
                                        {QStringLiteral("buttTempElectrI"), QStringLiteral("220")}});
            weldReport.samples = huge;
            const QString hugePath = out.filePath(QStringLiteral("weld-BZW-huge.pdf"));
            ReportWriter::writeWeldReport(hugePath, weldReport);
            log << hugePath << '\n';
        }

        ReportWriter::WelderReport tableReport;
        tableReport.welder = welder;
        tableReport.welds = welds.mid(0, generalWelds);
        tableReport.extended = false;
        const QString generalPath = out.filePath(QStringLiteral("table-general-%1.pdf").arg(f.type));
        ReportWriter::writeWelderTableReport(generalPath, tableReport);
        log << generalPath << '\n';

        tableReport.welds = welds.mid(0, detailedWelds);
        tableReport.extended = true;
        const QString detailedPath = out.filePath(QStringLiteral("table-detailed-%1.pdf").arg(f.type));
        ReportWriter::writeWelderTableReport(detailedPath, tableReport);
        log << detailedPath << '\n';

        for (const QVariant &w : welds.mid(0, generalWelds)) {
            QVariantMap values = w.toMap();
            values.insert(QStringLiteral("construction"), LongSite);
            site.welds.append({WelderModel::welderMapName(welder), f.type, values});
        }
    }

    // The site report of every machine's welds.
    site.siteWelds = site.welds.size();
    site.figures = SiteFigures::figures(site.welds, errorMap);
    site.errorMap = errorMap;
    const QString sitePath = out.filePath(QStringLiteral("site.pdf"));
    ReportWriter::writeSiteReport(sitePath, site);
    log << sitePath << '\n';
    return 0;
}
