#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// The welder text: one machine's data as text. Line 1 is the header (11 TAB
// separated fields), every further line is one weld whose sections are
// separated by RS; section 1 holds the weld's fields, section 2 its samples.
// These functions are pure: they read their arguments and return a result.
namespace WelderText {

inline constexpr char16_t RecordSeparator = 0x1E;
inline constexpr int HeaderFieldCount = 11;

// The number of weld fields of a welder type code, or -1 for an unknown code.
int weldFieldCount(const QString &welderType);

// Undoes the escaping of a text that travelled as a quoted string and
// repairs degree signs that arrived in another code page; a lone surrogate
// (half of a character, as a JSON escape can carry it) becomes U+FFFD, as
// it would in any UTF-8 file the text is written to.
void unescape(QString &text);

// The last steps of unescape: "Â°", U+013F and U+02D9 become the degree sign.
void repairDegreeSigns(QString &text);
// Every UTF-16 unit of a surrogate that is not part of a pair becomes U+FFFD.
void replaceLoneSurrogates(QString &text);

// Checks the header and every weld line; returns the translated status
// ("Data transfer completed" on success).
QString validate(const QString &text);

// The translated success text of `validate`.
QString successText();
bool isSuccess(const QString &status);

// Header fields 2, 3 and 4, each simplified, joined by "_"; empty when the
// first line is empty or "null".
QString welderName(const QString &text);

// Whether a welder name can serve as one plain file name inside the welder
// folder: not empty, not "." or "..", no slash, backslash or control
// character.
bool isUsableWelderName(const QString &name);

// The "file" text of the first entry of a welder list whose name matches.
QString findStored(const QVariantList &welderList, const QString &name);

// Merges a stored text (may be empty) with a new one: weld lines of both,
// each once, ordered by weld number; the header with the higher global count.
// A weld line cut short (a transfer or file that ended inside it) is the
// beginning of the complete line of the same weld: of the lines of one weld
// number, one whose content (without the blanks and TABs that end it) begins
// a longer line is left out, whichever text it came from, and its weld
// number goes to `cut` (once, in weld order).
QString merge(const QString &storedText, const QString &newText, QVector<qint64> *cut = nullptr);

// The global count of a header line (field 8, simplified, as a decimal
// integer; 0 when it is no number).
qint64 globalCount(const QString &headerLine);

// The welder type code of a text: the first field of its header line.
QString welderType(const QString &text);

// The translated refusal of a text of another welder type than the stored
// text of the same machine ("The received data belong to another type of
// welder"); empty when either text is empty or both have the same type. Such
// a text is never merged into the stored machine: a header of another type
// over the stored welds would no longer load, and even a layout that fits
// would describe the welds of one machine as another's.
QString typeConflict(const QString &storedText, const QString &newText);

// Orders weld lines by their weld number (stable).
void sortWeldLines(QStringList &lines);

// The weld number of a weld line, the one rule by which the merge orders
// and tells welds apart and the cloud names a weld's member: the line's
// first field as the weld map reads it (the line trimmed, the field up to
// the first TAB or RS, simplified) read as a decimal integer. A field that
// is no such number counts as 0, and `usable` (when given) says whether it
// was one.
qint64 weldNumber(const QString &line, bool *usable = nullptr);

// The number of weld lines of a text: its lines after the header that hold
// more than blanks (0 for an empty text or a header alone).
int weldCount(const QString &text);

} // namespace WelderText
