#include "app/mainContent.h"

#include "model/machineListModel.h"
#include "model/records.h"
#include "reports/reportFrame.h"
#include "reports/reportLog.h"
#include "reports/reportJob.h"
#include "reports/reportWriter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The PDF reports. The drawing is done by ReportWriter; the slots choose the
// file, gather what the report needs from the program's state, clear
// isPdfLoading when the file is finished, and keep copies the user saves.
// The table and site reports, which can run to hundreds of pages, are drawn
// on a thread of their own (ReportJob), telling their pages as they go and
// ending at the user's wish.

namespace {

const QString WeldReportFile = QStringLiteral("WeldReport.pdf");
const QString WelderReportFile = QStringLiteral("WelderReport.pdf");
const QString CopyFolderPurpose = QStringLiteral("reportCopy");

} // namespace

void MainContent::reportFinished(const QString &path, bool written, const QString &copyName)
{
    if (!written)
        qCWarning(lcReport).noquote() << "The report could not be written to" << path;
    const bool viewerOpened = written && ReportFrame::openReport(path);
    lastReport = {{QStringLiteral("path"), QDir::toNativeSeparators(path)},
                  {QStringLiteral("written"), written},
                  {QStringLiteral("viewerOpened"), viewerOpened},
                  {QStringLiteral("copyName"), copyName}};
    emit lastReportChanged();
    setIsPdfLoading(false);
}

void MainContent::createWelderTableReport(QVariantMap welderData, QVariantList weldsModel, QString errorSign,
                                          bool extended)
{
    // One rule decides every weld's verdict (ErrorCatalogue::verdict): the
    // sign the page passes is not needed for it.
    Q_UNUSED(errorSign)
    const QString path = ReportFrame::reportFilePath(WelderReportFile);
    ReportWriter::WelderReport report;
    report.welder = welderData;
    report.welds = weldsModel;
    report.extended = extended;
    report.errorMap = errorMap;
    // The page holds a stored machine's header only: its weld count and
    // the layout of its samples come from the machine itself.
    if (!welderData.contains(QStringLiteral("Welds"))) {
        waitForLoad();
        if (const MachinePtr machine = machineList->find(WelderModel::welderMapName(welderData)))
            report.weldCount = machine->weldCount();
    }
    startReportJob(new ReportJob(path,
                                 [report](const QString &file, const ReportWriter::Progress &progress) {
                                     return ReportWriter::writeWelderTableReport(file, report, progress);
                                 }),
                   ReportWriter::welderReportFileName(report));
}

void MainContent::startReportJob(ReportJob *job, const QString &copyName)
{
    // One report at a time: one still on its way ends unseen.
    if (reportJob) {
        reportJob->disconnect(this);
        reportJob->cancel();
        reportJob->deleteLater();
    }
    reportJob = job;
    job->setParent(this);
    reportPagesDone = 0;
    reportPageCount = 0;
    emit reportProgressChanged();
    connect(job, &ReportJob::progressed, this, [this](int done, int count) {
        reportPagesDone = done;
        reportPageCount = count;
        emit reportProgressChanged();
    });
    connect(job, &ReportJob::finished, this, [this, job, copyName](bool written, bool cancelled) {
        job->deleteLater();
        if (cancelled)
            setIsPdfLoading(false);
        else
            reportFinished(job->path(), written, copyName);
    });
    job->start();
}

void MainContent::cancelReport()
{
    if (reportJob)
        reportJob->cancel();
    else
        setIsPdfLoading(false);
}

void MainContent::createWelderTableReport(QVariantMap welderData, QVariantList weldsModel, QString errorSign)
{
    createWelderTableReport(welderData, weldsModel, errorSign, false);
}

void MainContent::createWeldReport(QVariantMap weldData, QString welderName, QString welderType, int timeMultip)
{
    const QString path = ReportFrame::reportFilePath(WeldReportFile);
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
    const bool written = ReportWriter::writeWeldReport(path, report);
    reportFinished(path, written, ReportWriter::weldReportFileName(report));
}

QUrl MainContent::reportCopyUrl() const
{
    const QString folder = fileDialogFolder(CopyFolderPurpose).toLocalFile();
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + lastReport.value(QStringLiteral("copyName")).toString());
}

bool MainContent::saveReportCopy(QUrl target)
{
    const QString source = QDir::fromNativeSeparators(lastReport.value(QStringLiteral("path")).toString());
    if (!target.isLocalFile() || !lastReport.value(QStringLiteral("written")).toBool())
        return false;
    const QString path = target.toLocalFile();
    if (QFileInfo(path) == QFileInfo(source))
        return true;
    QFile in(source);
    QSaveFile out(path);
    // The dialog asked before an existing file is replaced; the copy
    // replaces it whole or not at all.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size()
        || !out.commit()) {
        qCWarning(lcReport).noquote() << "The copy of the report could not be written to" << path;
        return false;
    }
    rememberFileDialogFolder(CopyFolderPurpose, {QUrl::fromLocalFile(path)});
    lastReport.insert(QStringLiteral("copyPath"), QDir::toNativeSeparators(path));
    emit lastReportChanged();
    return true;
}

bool MainContent::showReportInFolder()
{
    if (!qEnvironmentVariableIsEmpty("FUSORA_NO_VIEWER"))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ReportFrame::reportsFolder()));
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
