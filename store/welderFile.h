#pragma once

#include "device/welderBytes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVector>

// A machine's welder text on disk. Two forms:
//  - plain: the welder text itself, one line per record ("<welder name>.txt",
//    the store's own files);
//  - scrambled: the marker "s", then the scrambled text of the header and
//    the weld lines, each line ended by CR LF before scrambling
//    ("<welder name>.fsd", the exchange files of export and import).
// Files are written as UTF-8. They are read line by line: a line of valid
// UTF-8 as UTF-8, any other line as Windows-1250 (lines written by machines
// and by older versions of the program); a leading byte order mark is
// dropped.
namespace WelderFile {

// Scrambling constants. They are part of the file format and of the
// scrambled device text: files and transfers made with other values cannot
// be read back. CR, LF and the degree sign are replaced by three control
// codes; every other UTF-16 unit is shifted by EvenOffset at even positions
// (counting from 0) and by OddOffset at odd ones. With these offsets no
// printable character, TAB or RS lands on a substitute code, CR, LF or EOT
// (TAB goes to U+000C / U+000E, RS to U+0021 / U+0023, printable characters
// stay printable; U+FFFC and U+FFFD wrap to U+FFFF and U+0000..U+0002).
inline constexpr char16_t CarriageReturnCode = 0x1C; // FS
inline constexpr char16_t LineFeedCode = 0x1D;       // GS
inline constexpr char16_t DegreeCode = 0x1F;         // US
inline constexpr char16_t EvenOffset = 3;
inline constexpr char16_t OddOffset = 5;

inline constexpr char16_t EndOfTransmission = 0x04;
inline constexpr char16_t DegreeSign = 0x00B0;

// The first character of a scrambled file or device text.
inline constexpr char16_t ScrambledMarker = u's';

// File name extensions, with their dot.
QString plainExtension();     // ".txt"
QString scrambledExtension(); // ".fsd"

// Files larger than this are not read (they cannot be a machine's protocol
// memory, and reading them could exhaust the memory), and no write makes a
// machine's file larger.
inline constexpr qint64 MaxFileSize = 256 * 1024 * 1024;
// The limit in effect: MaxFileSize, unless a test lowered it (setMaxFileSize
// in the process, or FUSORA_TEST_MAX_FILE_SIZE in bytes for a program it
// starts), so that a test need not write 256 MB.
qint64 maxFileSize();
void setMaxFileSize(qint64 bytes); // 0: MaxFileSize again
// A size as the store's messages give it: "302 MB" (rounded up), "12 kB"
// below one MB.
QString sizeText(qint64 bytes);

// Why a file could not be read as a welder file.
struct ReadFailure
{
    enum Kind {
        None,
        Missing,    // no such file
        NotAFile,   // a folder, a pipe, a device
        TooLarge,   // larger than maxFileSize()
        CannotRead, // the system refused: no permission, an I/O error
    };
    Kind kind = None;
    int systemError = 0; // CannotRead: errno
    qint64 size = 0;     // TooLarge: the file's size
    bool failed() const { return kind != None; }
    // A read failure that says nothing of the file's content (the file is
    // there, but it cannot be read as it is): TooLarge or CannotRead.
    bool isReadError() const { return kind == TooLarge || kind == CannotRead; }
};
// The reason of a read error in a few words: "permission denied",
// "302 MB, past the 256 MB a machine file may hold".
QString readFailureReason(const ReadFailure &failure);
// A read error as a status of its own: "Cannot be read: permission
// denied", "Too large: 302 MB, past the 256 MB a machine file may hold";
// `otherwise` for a missing file or no regular file.
QString readFailureText(const ReadFailure &failure, const QString &otherwise);

// Scrambles / unscrambles a text unit by unit; the length stays the same.
// Neither adds nor removes the marker.
QString encrypt(const QString &text);
QString decrypt(const QString &text);

// Whether a file is in the scrambled form: its last suffix is "fsd" in any
// letter case, so "ZZ 1.5_12_3.fsd" is scrambled and "ZZ 1.5_12_3.txt" plain.
bool isScrambledFileName(const QString &path);

// The text of a file's bytes, line by line: a line of valid UTF-8 as UTF-8,
// any other as Windows-1250 (a leading byte order mark is dropped).
QString decode(const QByteArray &bytes);

// The welder text of a file, unscrambled when it is a scrambled file. Lines
// are read up to a line that holds only EOT; a plain file's lines each end
// with CR LF, a scrambled file loses every EOT. Empty when the path is empty,
// is no regular file, cannot be read or is larger than MaxFileSize.
QString readWelderFile(const QString &path);

// Reads a file's bytes as a welder file may be read; false, and why in
// `failure` (may be null), when it is missing, no regular file, larger than
// maxFileSize() or cannot be read.
bool readFileBytes(const QString &path, QByteArray &bytes, ReadFailure *failure = nullptr);

// What readWelderFile gives for a file of these bytes.
QString fileText(const QByteArray &bytes, bool scrambled);

// What readWelderFile followed by WelderText::unescape gives, in one pass
// over the bytes for the store's own files (plain, without escapes): as the
// bytes of its lines, checked as UTF-8 and decoded by nothing. A clean file
// (UTF-8, lines ended by LF, nothing to repair) is its own bytes as they
// stand, which `sameAsBytes` tells; otherwise CR before LF goes, a line that
// holds only EOT ends the text, degree signs are repaired and a line that is
// no valid UTF-8 is kept in Windows-1250. Scrambled files and files with
// escapes take the general road and come back as UTF-8.
WelderBytes::Text machineBytes(const QByteArray &bytes, bool scrambled, bool *sameAsBytes = nullptr);
// The same, decoded.
QString machineText(const QByteArray &bytes, bool scrambled, bool *sameAsBytes = nullptr);
// The same for a file; false (and an empty text) when it cannot be read as
// readWelderFile says, with why in `failure`. `sameAsFile` tells whether the
// text holds the file's bytes exactly.
bool readMachineBytes(const QString &path, WelderBytes::Text &text, bool *sameAsFile = nullptr,
                      ReadFailure *failure = nullptr);
QString readMachineText(const QString &path);

// Why a write failed.
enum class WriteFailure {
    None,
    NoSpace,     // the disk (or the quota) is full
    IsFolder,    // a folder has the file's name
    NameTooLong, // the name is too long for the file system
    LinkLoop,    // the name is a symbolic link that loops
    LinkOutside, // the name is a symbolic link leading out of its folder
    Link,        // the name is another symbolic link (never written through)
    Other,
};
// What a system error (errno) of a failing call says of a write: NoSpace
// for a full disk or quota, IsFolder, NameTooLong, LinkLoop, else Other.
WriteFailure failureOf(int systemError);

// Writes `text` as UTF-8 to `path` + `extension`, atomically: the text goes
// to a temporary file in the same folder, which is flushed to disk and then
// renamed over the old file. Returns false, leaving any old file whole, when
// the path is empty, names a folder or a symbolic link (never written
// through: its target may lie anywhere) or the file cannot be written;
// `failure` then tells why (a full disk told by the error of the call that
// failed: making the temporary file, writing it or putting it in place).
bool writeTextFile(const QString &path, const QString &text, const QString &extension,
                   WriteFailure *failure = nullptr);
// The same for a text already in UTF-8.
bool writeUtf8File(const QString &path, const QByteArray &utf8, const QString &extension,
                   WriteFailure *failure = nullptr);
// Whether the disk of a file (of a folder's file) has less room left than
// `bytes` (at least one byte).
bool isDiskFull(const QString &path, qint64 bytes);
// The translated text of a failed write: "No space left on the disk", or
// `otherwise` with the reason when there is one ("The data could not be
// saved: a folder has that name").
QString writeFailureText(WriteFailure failure, const QString &otherwise);

// The text an exchange file carries: the header and `WeldData` of every weld
// map of `welds`, each line ended by CR LF; readWelderFile gives it back.
QString exportText(const QString &header, const QVariantList &welds);
// The content of a scrambled file: the marker, then the scrambled text.
QString scrambledContent(const QString &exportText);
QString scrambledContent(const QString &header, const QVariantList &welds);

// Where an exchange file cannot carry an export text (exportText) as it is:
// scrambling shifts every UTF-16 unit, and a few characters (U+0001, a
// character outside the basic plane, one next to the surrogates) turn into
// one the file drops, splits at or cannot hold, so that the file would read
// back as other data. Each place is a line (0: the header, then the welds in
// order), the section of its fields (0) or of its measurements (1), and the
// field within the section (from 0; -1 for the section as a whole). Empty
// when the file reads back as the text.
struct UnfitPlace
{
    int line = 0;
    int section = 0;
    int field = -1;
};
QVector<UnfitPlace> unfitForExchange(const QString &exportText);

// Whether a file name in the welder folder is a temporary file left behind
// by a save that never finished ("<name>.txt.XXXXXX"); such files are never
// read as machines.
bool isUnfinishedSave(const QString &fileName);

// The name under which a machine file that could not be read is kept when a
// save replaces it: "<name>.txt.unreadable-<yyyyMMdd-HHmmss>" (with "-2",
// "-3" ... after it when that is taken). Such files are never read as
// machines.
QString unreadableKeptName(const QString &fileName, const QDateTime &when);
bool isKeptUnreadable(const QString &fileName);

// The name under which a file of a machine's name that holds another
// machine is kept when a save replaces it: "<name>.txt.kept-<yyyyMMdd-
// HHmmss>.txt". Unlike an unreadable file it is listed, as the machine it
// holds.
QString keptAsideName(const QString &fileName, const QDateTime &when);

} // namespace WelderFile
