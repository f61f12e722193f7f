/*
 * Exports the welds a page shows and suggests where to write them. exportWelds reads the welds
 * from either a machine's weld list or a site's weld list, sets the format, separator, language
 * and check, then hands them to one WeldExportJob held in weldExport. The job's finished signal
 * clears weldExport and reports through weldsExported. exportFileUrl builds a default file from
 * the folder the last export remembered. siteWeldSubset hands QML a subset of a site list.
 */
#include "app/mainContent.h"

#include "app/weldExportJob.h"
#include "model/siteWeldListModel.h"
#include "model/weldListModel.h"
#include "reports/reportFrame.h"

#include <QDir>
#include <QQmlEngine>
#include <QTranslator>

// The window's export of the welds a page shows, as CSV or JSON: the same
// writers as fusora-cli export, on a thread of their own.

namespace {

const QString ExportFolderPurpose = QStringLiteral("weldExport");

} // namespace

void MainContent::exportWelds(QObject *weldList, QVariantList rows, QUrl file, QString format, QString separator,
                              bool polish)
{
    WeldExportJob::Welds welds;
    if (auto *machineList = qobject_cast<WeldListModel *>(weldList)) {
        welds.machine = machineList->storedMachine();
        welds.machineWelds = machineList->machineWelds(rows);
    } else if (auto *siteList = qobject_cast<SiteWeldListModel *>(weldList)) {
        const QVector<SiteWeld> shown = siteList->shownWelds();
        welds.site = siteList->siteName();
        // Empty rows export every shown weld; otherwise rows index the shown welds. With three
        // shown and rows [0, 5], only weld 0 is kept and 5 is dropped without notice.
        if (rows.isEmpty())
            welds.siteWelds = shown;
        for (const QVariant &row : qAsConst(rows)) {
            const int r = row.toInt();
            if (r >= 0 && r < shown.size())
                welds.siteWelds.append(shown.at(r));
        }
    }
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    // Refused while an export runs, for a non-local file, or for a list of neither model type (no
    // machine, no site). The message then names the path, which may be empty.
    if (weldExport || path.isEmpty() || (!welds.machine && welds.site.isEmpty())) {
        emit weldsExported(false, tr("The welds could not be written to %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    WeldExport::Options options;
    options.format = format == QLatin1String("json") ? WeldExport::Format::Json : WeldExport::Format::Csv;
    // Only a one-character separator is used: ";" gives ';', while "" or "\t;" falls back to a
    // comma.
    options.separator = separator.size() == 1 ? separator.at(0) : QChar(u',');
    // JSON is for scripts: English, as fusora-cli writes it without --lang,
    // each weld with its check.
    options.translated = polish && options.format == WeldExport::Format::Csv;
    if (options.format == WeldExport::Format::Json)
        options.check = checkSetup;
    // The Polish catalogue, whatever language the window speaks.
    if (options.translated && !exportTranslator) {
        // Created once, parented to this and reused by later exports. If loading fails, only a
        // warning is given, and the translator stays set, so later exports do not load it again.
        exportTranslator = new QTranslator(this);
        if (!exportTranslator->load(QStringLiteral(":/translations/polish.qm")))
            qWarning("The Polish catalogue could not be loaded for the export");
    }
    options.translator = exportTranslator;
    // The folder is remembered before the write, whatever its outcome.
    rememberFileDialogFolder(ExportFolderPurpose, {file});
    weldExport = new WeldExportJob(welds, options, path, this);
    // Path and count are read before deleteLater. Resetting weldExport lets the next exportWelds
    // call through the check above.
    connect(weldExport, &WeldExportJob::finished, this, [this](bool written, const QString &error) {
        const QString shownPath = QDir::toNativeSeparators(weldExport->path());
        const int count = weldExport->count();
        weldExport->deleteLater();
        weldExport = nullptr;
        emit isExportingChanged();
        if (written)
            emit weldsExported(true, tr("Welds written to %1: %2").arg(shownPath, QString::number(count)));
        else
            emit weldsExported(false, tr("The welds could not be written to %1: %2").arg(shownPath, error));
    });
    weldExport->start();
    emit isExportingChanged();
}

QUrl MainContent::exportFileUrl(QObject *weldList, QString format) const
{
    QString name;
    if (auto *machineList = qobject_cast<WeldListModel *>(weldList))
        name = machineList->storedMachine() ? machineList->storedMachine()->name() : QString();
    else if (auto *siteList = qobject_cast<SiteWeldListModel *>(weldList))
        name = siteList->siteName();
    const QString folder = fileDialogFolder(ExportFolderPurpose).toLocalFile();
    // Any format other than "json" gives ".csv". For example, site "A" with "json" becomes
    // <folder>/<safe A>.json; a list with no machine passes an empty name.
    return QUrl::fromLocalFile(folder + u'/' + ReportFrame::safeFileName(name) + u'.'
                               + (format == QLatin1String("json") ? QStringLiteral("json") : QStringLiteral("csv")));
}

QObject *MainContent::siteWeldSubset(QObject *siteWeldList, QVariantList rows)
{
    auto *model = qobject_cast<SiteWeldListModel *>(siteWeldList);
    if (!model)
        return nullptr;
    QObject *subset = model->subset(rows);
    // The QML engine may delete the subset once nothing refers to it. A non-site object gives
    // nullptr.
    QQmlEngine::setObjectOwnership(subset, QQmlEngine::JavaScriptOwnership);
    return subset;
}
