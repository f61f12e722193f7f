#pragma once

#include <QByteArray>
#include <QChar>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class Machine;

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
// The same for a stored machine, read from its weld lines.
QJsonObject machineSummary(const Machine &machine);

// The date and time of a weld as ISO 8601 ("2021-03-09T07:05"); the text as
// the machine wrote it ("date time") when it is no valid date and time.
QString isoDateTime(const QVariantMap &weld);

// The captions of the table columns as the welder page shows them: weld nr,
// date, weld result, result code, investor, contractor, operator,
// construction; translated, or the English source texts.
QStringList captions(bool translated);

// The cells of one weld in the order of captions(), as the machine wrote
// them; the weld result is the catalogue's verdict ("Correct" also for a
// fault after which the machine judged the weld correct, "Unknown code" for
// a code the catalogue does not know).
QStringList cells(const QVariantMap &weld, const QString &welderType, bool translated);

// A cell as CSV holds it: one that a spreadsheet would take for a formula
// (beginning with "=", "+", "-", "@", TAB or CR) gets a leading apostrophe,
// so that nothing typed on a machine ever runs as a formula.
QString formulaSafe(const QString &cell);

// One CSV field, quoted as RFC 4180 asks when it holds the separator, a
// quote, CR or LF.
QString csvField(const QString &value, QChar separator);

// One CSV row of cells (formula-safe, quoted), ended by CR LF.
QString csvRow(const QStringList &cells, QChar separator);

// The byte-order mark that begins a CSV file (UTF-8).
QByteArray csvStart();

// The whole table as UTF-8 with a byte-order mark: the caption row, then one
// row per weld, each row ended by CR LF.
QByteArray csv(const QVariantList &welds, const QString &welderType, QChar separator, bool translated = true);

} // namespace WeldTable
