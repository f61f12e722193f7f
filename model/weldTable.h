#pragma once

#include <QByteArray>
#include <QChar>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// A machine's welds as a table for other programs: CSV for spreadsheets and
// JSON for scripts, and the one-line summary of a machine. Used by the
// command line; the values are the welder map's, so what a spreadsheet shows
// is what the welder page shows.
namespace WeldTable {

// The summary of one machine: "name", "welderType", "welds" (count),
// "firstWeld" and "lastWeld" ("yyyy-MM-ddTHH:mm" of the earliest and the
// latest weld, empty without welds) and "errors" (welds whose result code is
// not a correct verdict).
QJsonObject machineSummary(const QVariantMap &welder);

// The date and time of a weld as ISO 8601 ("2021-03-09T07:05"); the text as
// the machine wrote it ("date time") when it is no valid date and time.
QString isoDateTime(const QVariantMap &weld);

// The captions of the CSV columns, translated as the welder page shows them:
// weld nr, date, weld result, result code, investor, contractor, operator,
// construction.
QStringList csvCaptions();

// The cells of one weld in the order of csvCaptions(), as the machine wrote
// them, the weld result as ErrorCatalogue::verdictText gives it. A cell that a spreadsheet would take for a formula (beginning with
// "=", "+", "-", "@", TAB or CR) gets a leading apostrophe, so that nothing
// typed on a machine ever runs as a formula.
QStringList csvCells(const QVariantMap &weld, const QString &welderType);

// One CSV field, quoted as RFC 4180 asks when it holds the separator, a
// quote, CR or LF.
QString csvField(const QString &value, QChar separator);

// The whole table as UTF-8 with a byte-order mark: the caption row, then one
// row per weld, each row ended by CR LF.
QByteArray csv(const QVariantList &welds, const QString &welderType, QChar separator);

// The welds as JSON objects holding their record keys (the weld line and the
// samples left out) and "verdict" (ErrorCatalogue::verdictName).
QJsonArray json(const QVariantList &welds, const QString &welderType);

} // namespace WeldTable
