#pragma once

#include "model/machine.h"
#include "model/weldFilter.h"

#include <QCommandLineParser>
#include <QString>
#include <QVector>

namespace Cli {

class Output;

// What export and report work on: the filter, the machines, and where their
// files go (standard output, one file, or a folder with a file per machine,
// made here).
struct Selection
{
    WeldFilter::Criteria criteria;
    QVector<MachinePtr> machines;
    QString out;
    bool folder = false;
};

// BadUsage, or Failed when some names were unknown (the others are worked
// on) or the folder could not be made (then no machines). The folder is
// made later (makeFolder) when `makeFolder` is false.
int select(const QCommandLineParser &parser, Selection &selection, bool makeFolder = true);
// Makes the folder of one file per machine; false (with a message, and no
// machines left) when it cannot be made.
bool makeFolder(Selection &selection);

// The file of one machine: in the folder, named after the machine; else the
// path given (or standard output). False (with a message) for a machine
// whose name cannot name a file in the folder.
bool targetOf(const Selection &selection, const Machine &machine, const QString &suffix, QString &path);

// Puts a machine's file in place and names it on standard output; false
// when the file is not whole. Standard output closed early is no failure.
bool finishFile(Output &output);

} // namespace Cli
