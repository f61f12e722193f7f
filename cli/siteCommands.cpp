#include "cli/siteCommands.h"

#include "cli/cli.h"
#include "cli/console.h"
#include "model/errorCatalogue.h"
#include "model/machineListModel.h"
#include "model/siteIndex.h"
#include "model/siteWeldListModel.h"
#include "model/weldTable.h"
#include "reports/reportWriter.h"
#include "reports/siteReport.h"
#include "store/storeLoader.h"
#include "store/welderStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace SiteCommands {

namespace {

// The store's machines and their sites.
struct Store
{
    MachineListModel machines;
    SiteIndex index{&machines};

    Store()
    {
        StoreLoader loader;
        QObject::connect(&loader, &StoreLoader::machineLoaded, &machines,
                         [this](const MachinePtr &machine) { machines.add(machine, false); });
        loader.start(WelderStore::welderFolder());
        loader.wait();
    }
};

// "yyyy-MM-ddTHH:mm" of a "date time" text, as the weld tables give times.
QString isoTime(const QString &dateTime)
{
    if (dateTime.isEmpty())
        return QString();
    return WeldTable::isoDateTime(
        {{QStringLiteral("date"), dateTime.section(u' ', 0, 0)}, {QStringLiteral("time"), dateTime.section(u' ', 1)}});
}

QString unknownSite(const QString &name)
{
    return QCoreApplication::translate("Cli", "Unknown site: %1 (fusora-cli sites shows the sites of the store)")
        .arg(name);
}

// The site named by --site (in any spelling), with machine names refused
// beside it; Cli::Success when found.
int findSite(const QCommandLineParser &parser, Store &store, SiteSummary &site)
{
    if (!parser.positionalArguments().isEmpty() || parser.isSet(QStringLiteral("all"))) {
        Console::errLine(QCoreApplication::translate("Cli", "Give a site or machines, not both"));
        return Cli::BadUsage;
    }
    const QString name = parser.value(QStringLiteral("site"));
    site = store.index.site(name);
    if (site.key.isEmpty()) {
        Console::errLine(unknownSite(name));
        return Cli::Failed;
    }
    return Cli::Success;
}

} // namespace

void addSitesOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("json"), QCoreApplication::translate("Cli", "Write JSON instead of text.")});
    parser.addOption(
        {QStringLiteral("csv"), QCoreApplication::translate("Cli", "Write CSV for spreadsheets instead of text.")});
}

int sites(const QCommandLineParser &parser, bool polish)
{
    const bool json = parser.isSet(QStringLiteral("json"));
    const bool csv = parser.isSet(QStringLiteral("csv"));
    if (json && csv) {
        Console::errLine(QCoreApplication::translate("Cli", "Choose one of --json and --csv"));
        return Cli::BadUsage;
    }
    Store store;
    const QVector<SiteSummary> &sites = store.index.sites();
    if (json) {
        QJsonArray array;
        for (const SiteSummary &s : sites)
            array.append(QJsonObject{{QStringLiteral("name"), s.name},
                                     {QStringLiteral("machines"), QJsonArray::fromStringList(s.machines)},
                                     {QStringLiteral("welds"), s.welds},
                                     {QStringLiteral("errors"), s.errors},
                                     {QStringLiteral("operators"), QJsonArray::fromStringList(s.operators)},
                                     {QStringLiteral("firstWeld"), isoTime(s.firstWeldText)},
                                     {QStringLiteral("lastWeld"), isoTime(s.lastWeldText)},
                                     {QStringLiteral("positioned"), s.positioned}});
        Console::out(QJsonDocument(array).toJson());
        return Cli::Success;
    }
    const QStringList captions{
        QCoreApplication::translate("Cli", "Site"),      QCoreApplication::translate("Cli", "Machines"),
        QCoreApplication::translate("Cli", "Welds"),     QCoreApplication::translate("Cli", "Errors"),
        QCoreApplication::translate("Cli", "Operators"), QCoreApplication::translate("Cli", "First weld"),
        QCoreApplication::translate("Cli", "Last weld"), QCoreApplication::translate("Cli", "With position")};
    QList<QStringList> rows;
    for (const SiteSummary &s : sites)
        rows.append({WeldTable::formulaSafe(s.name), QString::number(s.machines.size()), QString::number(s.welds),
                     QString::number(s.errors), QString::number(s.operators.size()), isoTime(s.firstWeldText),
                     isoTime(s.lastWeldText), QString::number(s.positioned)});
    if (csv) {
        Console::out(WeldTable::csvTable(captions, rows, polish ? u';' : u','));
        return Cli::Success;
    }
    Console::outLine(captions.join(u'\t'));
    for (const QStringList &row : qAsConst(rows))
        Console::outLine(row.join(u'\t'));
    const int unsited = store.index.weldsWithoutSite();
    if (unsited > 0)
        Console::errLine(QCoreApplication::translate("Cli", "Welds without a construction site: %1").arg(unsited));
    return Cli::Success;
}

void addSiteOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("site"),
                      QCoreApplication::translate(
                          "Cli",
                          "Every weld of this construction site, whatever machine made it (any letter case); "
                          "instead of machine names."),
                      QStringLiteral("name")});
}

int welds(const QCommandLineParser &parser, const WeldFilter::Criteria &criteria)
{
    Store store;
    SiteSummary site;
    if (const int status = findSite(parser, store, site))
        return status;
    SiteWeldListModel model(site.name, store.index.siteWelds(site.name), QVariantMap());
    model.applyFilter(criteria, QString());
    const QVector<SiteWeld> welds = model.shownWelds();
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray array;
        for (const SiteWeld &weld : welds) {
            QVariantMap map = weld.machine->weldMap(weld.weld);
            map.remove(QStringLiteral("WeldData"));
            map.remove(QStringLiteral("Measurements"));
            map.insert(QStringLiteral("machine"), weld.machine->name());
            array.append(QJsonObject::fromVariantMap(map));
        }
        Console::out(QJsonDocument(array).toJson());
        return Cli::Success;
    }
    QByteArray text
        = (QStringList{QCoreApplication::translate("Cli", "Machine")} + WeldTable::csvCaptions()).join(u'\t').toUtf8()
        + '\n';
    for (int i = 0; i < welds.size(); ++i)
        text += (QStringList{WeldTable::formulaSafe(welds.at(i).machine->name())}
                 + WeldTable::csvCells(model.shownValues(i), welds.at(i).machine->welderType()))
                    .join(u'\t')
                    .toUtf8()
            + '\n';
    Console::out(text);
    return Cli::Success;
}

int report(const QCommandLineParser &parser, const WeldFilter::Criteria &criteria)
{
    for (const char *other : {"general", "detailed", "weld"}) {
        if (parser.isSet(QLatin1String(other))) {
            Console::errLine(QCoreApplication::translate(
                "Cli", "--site makes the site report; --general, --detailed and --weld are for machines"));
            return Cli::BadUsage;
        }
    }
    QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty()) {
        Console::errLine(QCoreApplication::translate("Cli", "Name the report file with --out FILE.pdf"));
        return Cli::BadUsage;
    }
    // The site's name comes from the machines: it never names a file.
    if (QFileInfo(out).isDir())
        out = QDir(out).filePath(QStringLiteral("SiteReport.pdf"));
    Store store;
    SiteSummary site;
    if (const int status = findSite(parser, store, site))
        return status;
    const QVariantMap errorMap = ErrorCatalogue::build();
    SiteWeldListModel model(site.name, store.index.siteWelds(site.name), errorMap);
    model.applyFilter(criteria, QString());
    Console::Progress progress;
    progress.show(QCoreApplication::translate("Cli", "Report of the site %1").arg(site.name), model.rowCount() > 500);
    const bool written = ReportWriter::writeSiteReport(out, SiteReport::of(model, errorMap));
    progress.done();
    if (!written) {
        Console::errLine(QCoreApplication::translate("Cli", "Cannot write %1").arg(out));
        return Cli::Failed;
    }
    Console::outLine(out);
    return Cli::Success;
}

} // namespace SiteCommands
