/*
 * Serves the Sites page. At startup it registers the SiteChart QML type. A SiteIndex is built over
 * the machine list, and a SiteListModel is built on it; both are created on first use and shared
 * afterwards. Per-site weld models are created for QML, filtered, checked against the index and
 * drawn as a PDF on a ReportJob through startReportJob.
 */
#include "app/mainContent.h"

#include "app/siteChartItem.h"
#include "model/machineListModel.h"
#include "model/siteIndex.h"
#include "model/siteListModel.h"
#include "model/siteWeldListModel.h"
#include "reports/reportFrame.h"
#include "reports/reportJob.h"
#include "reports/reportWriter.h"
#include "reports/siteReport.h"

#include <QCoreApplication>
#include <QQmlEngine>

// Construction sites across the stored machines: the index over the
// machine list, the Sites page's list, a site's weld table with its filter
// and map markers, and the site report.

namespace {

void registerSiteTypes()
{
    qmlRegisterType<SiteChartItem>("Fusora.Sites", 1, 0, "SiteChart");
}

} // namespace

// Runs when QCoreApplication is constructed.
Q_COREAPP_STARTUP_FUNCTION(registerSiteTypes)

SiteIndex *MainContent::getSiteIndex()
{
    // Built on first call and parented to this; the site list and every site weld list use this
    // one index.
    if (!siteIndex)
        siteIndex = new SiteIndex(machineList, this);
    return siteIndex;
}

QObject *MainContent::getSiteList()
{
    if (!siteListModel)
        siteListModel = new SiteListModel(getSiteIndex(), this);
    return siteListModel;
}

QObject *MainContent::createSiteWeldList(QString siteName)
{
    // Blocks until the store loader ends, so the index sees every machine.
    waitForLoad();
    SiteIndex *index = getSiteIndex();
    const SiteSummary site = index->site(siteName);
    // An empty key in the site summary keeps the name as passed; otherwise the summary's name is
    // used.
    auto *model = new SiteWeldListModel(site.key.isEmpty() ? siteName : site.name, index->siteWelds(siteName),
                                        errorMap);
    model->setCheck(checkSetup);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

void MainContent::filterSiteWeldList(QObject *siteWeldList, QVariantMap criteria)
{
    auto *model = qobject_cast<SiteWeldListModel *>(siteWeldList);
    if (!model)
        return;
    // take removes "machine" so the remaining criteria go to WeldFilter; an absent entry gives an
    // empty machine.
    const QString machine = criteria.take(QStringLiteral("machine")).toString();
    model->applyFilter(WeldFilter::criteriaFromMap(criteria, QString()), machine);
}

bool MainContent::isSiteWeldListCurrent(QObject *siteWeldList)
{
    auto *model = qobject_cast<SiteWeldListModel *>(siteWeldList);
    // True only while the model holds the same welds the index now gives for its site; false for
    // null or other objects.
    return model && model->isMadeOf(getSiteIndex()->siteWelds(model->siteName()));
}

void MainContent::createSiteReport(QObject *siteWeldList)
{
    auto *model = qobject_cast<SiteWeldListModel *>(siteWeldList);
    const QString path = ReportFrame::reportFilePath(QStringLiteral("SiteReport.pdf"));
    // Even without a model, reportFinished runs with written false, which clears isPdfLoading and
    // records the failure in lastReport.
    if (!model) {
        reportFinished(path, false, QString());
        return;
    }
    // Built here from the model; the job's lambda holds its own copy, not the model.
    const SiteReport report = SiteReport::of(*model, errorMap);
    startReportJob(new ReportJob(path,
                                 [report](const QString &file, const ReportWriter::Progress &progress) {
                                     return ReportWriter::writeSiteReport(file, report, progress);
                                 }),
                   report.fileName());
}
