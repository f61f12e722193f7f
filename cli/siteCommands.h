#pragma once

#include <QCommandLineParser>

// The construction sites across the store's machines: the `sites` command
// (in command.h's list of families) and the --site form of `welds` and
// `report`, which those commands hand over to here.
namespace Cli {

void addSiteOption(QCommandLineParser &parser);

// `welds --site NAME`: every weld of the site, whatever machine made it,
// that passes the filter; a table, or with --json each machine's welds in
// the weld JSON's shape.
int siteWelds(const QCommandLineParser &parser);

// `report --site NAME --out PATH`: the site report of its welds that pass
// the filter.
int siteReport(const QCommandLineParser &parser);

} // namespace Cli
