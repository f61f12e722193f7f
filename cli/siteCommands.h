#pragma once

#include "model/machineListModel.h"
#include "model/siteIndex.h"

#include <QCommandLineParser>

// The construction sites across the store's machines: the `sites` command
// (in command.h's list of families) and the --site form of `welds`, which
// that command hands over to here; `report --site` draws from the same.
namespace Cli {

// The store's machines and their sites.
struct Sites
{
    MachineListModel machines;
    SiteIndex index{&machines};

    Sites();
};

void addSiteOption(QCommandLineParser &parser);

// The site named by --site (in any spelling), machine names refused beside
// it; Success when there is one.
int findSite(const QCommandLineParser &parser, Sites &sites, SiteSummary &site);

// `welds --site NAME`: every weld of the site, whatever machine made it,
// that passes the filter; a table, or with --json each machine's welds in
// the weld JSON's shape.
int siteWelds(const QCommandLineParser &parser);

} // namespace Cli
