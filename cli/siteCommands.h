#pragma once

#include "model/weldFilter.h"

class QCommandLineParser;

// fusora-cli's commands on construction sites across the store's machines:
// `sites`, `welds --site NAME` and `report --site NAME`.
namespace SiteCommands {

// `sites`: the sites with their figures as a table, JSON (--json) or CSV
// (--csv; ";" between fields in Polish, "," otherwise).
void addSitesOptions(QCommandLineParser &parser);
int sites(const QCommandLineParser &parser, bool polish);

// The --site option of `welds` and `report`.
void addSiteOption(QCommandLineParser &parser);

// `welds --site NAME`: every weld of the site, whatever machine made it,
// that passes the filter; a table, or JSON with --json.
int welds(const QCommandLineParser &parser, const WeldFilter::Criteria &criteria);

// `report --site NAME --out PATH`: the site report of its welds that pass
// the filter.
int report(const QCommandLineParser &parser, const WeldFilter::Criteria &criteria);

} // namespace SiteCommands
