#pragma once

#include "model/machine.h"
#include "model/weldFilter.h"

#include <QCommandLineParser>
#include <QString>
#include <QVector>

#include <functional>

// The store as the command line reads it: the window's machines (each
// machine's text with an index of its welds, read by the store loader),
// never the whole welder list. Weld maps are made only for the welds a
// command writes.
namespace Cli {

// Every machine of the store, each handed to `take` as soon as it is read,
// in the folder's order. Files that do not read as machines are named on
// standard error with the reason.
void readStore(const std::function<void(const MachinePtr &)> &take);

// Every machine, by name.
QVector<MachinePtr> allMachines();

// The machine of that name: its own file first (the store names each file
// after its machine), the whole folder only when that file does not hold it.
MachinePtr findMachine(const QString &name);

QString unknownMachine(const QString &name);

// The machines named on the command line, or every machine with --all, in
// the order of the names (by name with --all). Unknown names are reported.
int selectMachines(const QCommandLineParser &parser, QVector<MachinePtr> &machines);

// The welds of a machine that pass the filter, in the machine's order.
QVector<int> filteredWelds(const Machine &machine, WeldFilter::Criteria criteria);

// The values a table row shows of a weld: "nr", "date", "time", "errorNr",
// "investor", "contractor", "operatorr", "construction".
QVariantMap rowValues(const Machine &machine, int weld);

} // namespace Cli
