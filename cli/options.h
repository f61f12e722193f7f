#pragma once

#include "model/weldFilter.h"

#include <QChar>
#include <QCommandLineParser>
#include <QString>

// Options that several commands share, and how their values are read.
namespace Cli {

void addJsonOption(QCommandLineParser &parser);
void addFilterOptions(QCommandLineParser &parser);
void addBatchOptions(QCommandLineParser &parser);
void addSeparatorOption(QCommandLineParser &parser);

// The filter of the welder page from the options; false, with a message on
// standard error, for a value that cannot be read.
bool readFilter(const QCommandLineParser &parser, WeldFilter::Criteria &criteria);

// The CSV separator: "," unless --separator names one; false, with a
// message, for a value that cannot be one.
bool readSeparator(const QCommandLineParser &parser, QChar &separator);

// "-" and an empty --out stand for standard output.
bool isStandardOutput(const QString &out);

// Whether --out names a folder: one that exists, or a path ending in "/".
bool namesFolder(const QString &out);

} // namespace Cli
