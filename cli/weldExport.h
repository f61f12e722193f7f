#pragma once

#include "model/machine.h"
#include "model/siteIndex.h"
#include "model/checkProfiles.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QTranslator>
#include <QVector>

#include <functional>

// Welds as the documents other programs read: CSV for spreadsheets (the
// welder page's columns, WeldTable) and JSON for scripts (format 1,
// WeldJson). fusora-cli's export and welds --site write them with it, and so
// does the window's export, so that a file is the same whichever door made
// it.
namespace WeldExport {

enum class Format { Csv, Json };

struct Options {
    Format format = Format::Csv;
    QChar separator = u',';
    // Captions and verdict words translated (else English): by
    // `translator`, or by the application's catalogues without one.
    bool translated = false;
    const QTranslator *translator = nullptr;
    // JSON: each weld's "check" worked out under this setup (none without
    // one), its rules and sources in Polish when `translated` (by the
    // application's catalogues).
    WeldCheck::SetupPtr check;
};

// Called after each weld with the bytes gathered so far; writes them out
// when there are many and says whether to go on.
using More = std::function<bool()>;

// A machine's welds (positions in its weld list, in that order) as one
// whole document appended to `out`. False when `more` said to stop.
bool machineWelds(QByteArray &out, const Machine &machine, const QVector<int> &welds, const Options &options,
                  const More &more);

// Welds of a construction site across machines, in that order: CSV with
// the machine in the first column; JSON as {"format": 1, "site": NAME,
// "machines": [...]}, each machine's welds in the machine document's shape,
// machine after machine as their first weld comes.
bool siteWelds(QByteArray &out, const QString &site, const QVector<SiteWeld> &welds, const Options &options,
               const More &more);

} // namespace WeldExport
