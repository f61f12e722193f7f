#pragma once

#include "reports/reportCharts.h"
#include "reports/reportFrame.h"

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class QPagedPaintDevice;
class QPainter;
struct SiteReport;

// The two PDF reports: the weld report (one weld with its tables, chart and
// location) and the welder table report (a machine and a list of its welds,
// in a general or a detailed form). They draw on any paged device, so tests
// can record what is drawn; write*() put them into a PDF file.
class ReportWriter
{
public:
    struct WeldReport {
        QVariantMap weld;         // the weld record
        QVariantList samples;     // its sample maps (see weldSamples)
        QString welderName;
        QString welderType;
        int timeMultip = 0;
        QVariant mapImage;        // the map picture, or "noData"
        QVariantMap errorMap;     // the error catalogue for the verdict
        QDateTime made;           // when the report was made (now when not valid)
    };

    struct WelderReport {
        QVariantMap welder;       // the machine: header keys and "Welds"
        QVariantList welds;       // the welds to report, in this order
        int weldCount = -1;       // the machine's welds; -1: those in welder["Welds"]
        bool extended = false;    // false: general form, true: detailed form
        QDateTime made;           // when the report was made (now when not valid)
        QVariantMap errorMap;     // the error catalogue for the detailed form's texts (built when empty)
    };

    // What a PDF says of itself (its document information).
    struct Metadata {
        QString title;
        QString author;           // the machine
        QString subject;
    };

    ReportWriter(QPagedPaintDevice &writer, QPainter &painter);

    // Told, at each page, how many pages of how many are done (0 of 0 while
    // they are still being counted); its answer false stops the report:
    // nothing more is drawn on a new page.
    using Progress = std::function<bool(int done, int count)>;
    void setProgress(const Progress &report);
    bool wasStopped() const { return stopped; }

    // Each page starts with a header line (the machine, in the weld report
    // also the weld, the date the report was made and "Page x of y"); the
    // report is laid out once on a PageCounter first to know y.
    void drawWeldReport(const WeldReport &report);
    void drawWelderTableReport(const WelderReport &report);
    // A construction site across machines (reports/siteReport.cpp).
    void drawSiteReport(const SiteReport &report);

    // Open an A4 PDF at path, draw the report, close the file and write its
    // document information (title, the machine as author, subject, the
    // program as creator). False when the file cannot be written, or the
    // progress stopped it (the file at path is then not a whole report).
    static bool writeWeldReport(const QString &path, const WeldReport &report);
    static bool writeWelderTableReport(const QString &path, const WelderReport &report,
                                       const Progress &progress = Progress());
    static bool writeSiteReport(const QString &path, const SiteReport &report, const Progress &progress = Progress());

    // The document information of a report.
    static Metadata weldReportMetadata(const WeldReport &report);
    static Metadata welderReportMetadata(const WelderReport &report);

    // The name a copy of a report is offered under: "<welder name> weld
    // <nr>.pdf", or "<welder name> <first>–<last weld date>.pdf" (one date
    // when all welds are of one day, none without a readable date), made
    // safe for a file name on every platform.
    static QString weldReportFileName(const WeldReport &report);
    static QString welderReportFileName(const WelderReport &report);

    // The samples of a weld: the "Measurements" it carries, else built from
    // its "WeldData" in the layout of `welder`; none without either.
    static QVariantList weldSamples(const QVariantMap &weld, const QVariantMap &welder);

    // Whether weldSamples would give any: without building them.
    static bool hasSamples(const QVariantMap &weld, const QVariantMap &welder);

    // Seconds between two samples: the machine's time multiplier times the
    // number of values in a sample; 0 without samples.
    static int sampleStep(int timeMultip, const QVariantList &samples);

    // A decimal degree with six decimals (cut, not rounded).
    static QString coordinateText(const QVariant &degrees);

    // Whether the weld carries a usable position.
    static bool hasPosition(const QVariantMap &weld);

    // What a weld's result code says: the catalogue's text for it ("Weld
    // correct", "Joining time exceeded"), or the verdict (ErrorCatalogue::
    // verdictText) for a code the catalogue has no text for.
    static QString verdictMessage(const QVariantMap &errorMap, const QString &errorNr, const QString &welderType);

private:
    friend class SiteReportLayout;
    void layOutWeldReport(const WeldReport &report);
    void layOutSiteReport(const SiteReport &report);
    void layOutWelderTableReport(const WelderReport &report);
    template <typename Report, typename LayOut>
    void drawCounted(const Report &report, LayOut layOut);
    void setHeader(const QString &identity);
    double headerShift() const;
    void startPage();
    double newPage();
    double limit() const;
    double signatureHeight() const;
    void signatureBlock();
    void title(double &y, int k, const QString &text);
    void setFont(int k, bool bold = false);
    int lh() const;
    int adv(const QString &text) const;
    void text(double x, double y, const QString &text);
    void centred(double y, const QString &text);
    void table(const QVariantMap &layout, int right, bool markResult, const QVariantMap &headerA = QVariantMap(),
               const QVariantMap &headerB = QVariantMap());
    void fitRecordColumns(const QString &type, int unit, const QVariantList &welds, bool example);
    QVariantMap recordLayout(const QVariantList &welds, const QString &type, int rowKind, int unit) const;
    void recordTables(const QString &type, int unit, const QVariantList &welds, int dataKind);
    void stageTables(const QVariantList &welds, int unit, int dataKind);
    ReportCharts::Chart weldChartOf(double x0, double y0, double cw, double ch, const QString &type,
                                    const QVariantMap &weld, const QVariantList &samples, int step,
                                    bool thirdChannel, bool example = false) const;
    double weldChart(double x0, double y0, double cw, double ch, const QString &type, const QVariantMap &weld,
                     const QVariantList &samples, int step, bool thirdChannel, bool example = false);
    void positionLine(const QVariantMap &weld);
    void verdictLine(const QVariantMap &errorMap, const QString &errorNr);
    double temperatureChartLeft() const;
    double weldBlockHeight(const QString &type, const QVariantMap &weld, bool samples, int unit, bool thirdChannel,
                           bool stageHeadings);
    static bool chartBelowTable(const QString &type, bool samples);

    QPagedPaintDevice &writer;
    QPainter &painter;
    int W;
    int H;
    double y = 0;
    QString welderType;       // of the report, for the verdicts
    ReportFrame::CellText header; // what every page's header names: the machine (and weld), or the site
    double headerRule = 0;    // the line under the header
    double headerTop = 0;     // where a page's content starts below it
    QString madeText;         // when the report was made
    int page = 1;
    int pageCount = 0;        // known after the counting pass
    int notesPage = 0;        // the page with footnotes, and their height
    double notesHeight = 0;
    double exampleBottom = 0; // where the shaded example block ends
    int stageHeadingsPage = 0; // the last page whose stage values have their headings
    QVariantList recordWidths; // the record tables' widths, fitted to the report's welds
    bool counting = false;    // only following the page flow: no charts, no header
    Progress progress;
    bool stopped = false;     // the progress said to stop
};
