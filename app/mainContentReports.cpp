#include "app/mainContent.h"

#include "model/machineListModel.h"
#include "model/records.h"
#include "reports/reportFrame.h"
#include "reports/reportWriter.h"

// The PDF reports. The drawing is done by ReportWriter; the slots choose the
// file, gather what the report needs from the program's state, and clear
// isPdfLoading when the file is finished.

namespace {

const QString WeldReportFile = QStringLiteral("WeldReport.pdf");
const QString WelderReportFile = QStringLiteral("WelderReport.pdf");

} // namespace

void MainContent::createWelderTableReport(QVariantMap welderData, QVariantList weldsModel, QString errorSign,
                                          bool extended)
{
    const QString path = ReportFrame::reportFilePath(WelderReportFile,
                                                     [this](const QString &dir) { createDir(dir); });
    ReportWriter::WelderReport report;
    report.welder = welderData;
    report.welds = weldsModel;
    report.errorSign = errorSign;
    report.extended = extended;
    ReportWriter::writeWelderTableReport(path, report);
    setIsPdfLoading(false);
    ReportFrame::openReport(path);
}

void MainContent::createWelderTableReport(QVariantMap welderData, QVariantList weldsModel, QString errorSign)
{
    createWelderTableReport(welderData, weldsModel, errorSign, false);
}

void MainContent::createWeldReport(QVariantMap weldData, QString welderName, QString welderType, int timeMultip)
{
    const QString path = ReportFrame::reportFilePath(WeldReportFile,
                                                     [this](const QString &dir) { createDir(dir); });
    // The weld maps of the list keep their samples in "WeldData"; the
    // machine of that name tells how they are laid out.
    waitForLoad();
    const MachinePtr machine = machineList->find(welderName);
    const QVariantMap welder = machine ? machine->headerMap() : QVariantMap();
    ReportWriter::WeldReport report;
    report.weld = weldData;
    report.samples = ReportWriter::weldSamples(weldData, welder);
    report.welderName = welderName;
    report.welderType = welderType;
    report.timeMultip = timeMultip;
    report.mapImage = weldImages.value(0);
    report.errorMap = errorMap;
    ReportWriter::writeWeldReport(path, report);
    setIsPdfLoading(false);
    ReportFrame::openReport(path);
}

void MainContent::addWelderImages(QVariant image, int index)
{
    if (index < 0)
        return;
    if (index >= welderImages.size())
        welderImages.append(image);
    else
        welderImages[index] = image;
}

void MainContent::addWeldImages(QVariant image, int index)
{
    if (index < 0 || index >= weldImages.size())
        return;
    weldImages[index] = image;
}
