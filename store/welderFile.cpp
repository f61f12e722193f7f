#include "store/welderFile.h"

#include "device/welderBytes.h"
#include "device/welderText.h"
#include "store/storeLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTextCodec>
#include <QVariantMap>
#include <qplatformdefs.h>

#include <cerrno>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace WelderFile {

namespace {

const QChar Cr(u'\r');
const QChar Lf(u'\n');
const QChar Eot(EndOfTransmission);

inline char16_t shift(int position, bool forward)
{
    const char16_t offset = position % 2 == 0 ? EvenOffset : OddOffset;
    return forward ? offset : char16_t(-offset);
}

} // namespace

QString plainExtension()
{
    return QStringLiteral(".txt");
}

QString scrambledExtension()
{
    return QStringLiteral(".fsd");
}

QString encrypt(const QString &text)
{
    QString result(text.size(), Qt::Uninitialized);
    const QChar *in = text.constData();
    QChar *out = result.data();
    for (int i = 0; i < text.size(); ++i) {
        const char16_t u = in[i].unicode();
        if (u == u'\r')
            out[i] = QChar(CarriageReturnCode);
        else if (u == u'\n')
            out[i] = QChar(LineFeedCode);
        else if (u == DegreeSign)
            out[i] = QChar(DegreeCode);
        else
            out[i] = QChar(char16_t(u + shift(i, true)));
    }
    return result;
}

QString decrypt(const QString &text)
{
    QString result(text.size(), Qt::Uninitialized);
    const QChar *in = text.constData();
    QChar *out = result.data();
    for (int i = 0; i < text.size(); ++i) {
        const char16_t u = in[i].unicode();
        if (u == CarriageReturnCode)
            out[i] = Cr;
        else if (u == LineFeedCode)
            out[i] = Lf;
        else if (u == DegreeCode)
            out[i] = QChar(DegreeSign);
        else
            out[i] = QChar(char16_t(u + shift(i, false)));
    }
    return result;
}

bool isScrambledFileName(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("fsd"), Qt::CaseInsensitive) == 0;
}

namespace {

const char ByteOrderMark[] = "\xEF\xBB\xBF";

// The bytes without a leading byte order mark.
QByteArray withoutByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith(ByteOrderMark) ? bytes.mid(3) : bytes;
}

} // namespace

QString decode(const QByteArray &file)
{
    const QByteArray bytes = withoutByteOrderMark(file);
    if (WelderBytes::isValidUtf8(bytes.constData(), bytes.size()))
        return WelderBytes::fromUtf8(bytes.constData(), bytes.size());
    // Line by line: one line typed on an old machine does not turn every
    // other letter of the file into another.
    static QTextCodec *const windows1250 = QTextCodec::codecForName("Windows-1250");
    QString text;
    text.reserve(bytes.size());
    const char *data = bytes.constData();
    for (int pos = 0; pos < bytes.size();) {
        const void *lf = std::memchr(data + pos, '\n', size_t(bytes.size() - pos));
        const int end = lf ? int(static_cast<const char *>(lf) - data) : bytes.size();
        if (WelderBytes::isValidUtf8(data + pos, end - pos))
            text += WelderBytes::fromUtf8(data + pos, end - pos);
        else
            text += windows1250->toUnicode(data + pos, end - pos);
        if (lf)
            text += Lf;
        pos = end + 1;
    }
    return text;
}

namespace {

qint64 &maxFileSizeSet()
{
    static qint64 size = [] {
        bool ok = false;
        const qint64 lowered = qEnvironmentVariable("FUSORA_TEST_MAX_FILE_SIZE").toLongLong(&ok);
        return ok && lowered > 0 && lowered < MaxFileSize ? lowered : MaxFileSize;
    }();
    return size;
}

// The system's error in words: translated, or in English (for the debug
// lines).
QString systemErrorText(int error, bool translated = true)
{
    const char *text = nullptr;
    switch (error) {
    case EACCES:
    case EPERM: text = QT_TRANSLATE_NOOP("MainContent", "permission denied"); break;
    case EIO: text = QT_TRANSLATE_NOOP("MainContent", "input/output error"); break;
    case ELOOP: text = QT_TRANSLATE_NOOP("MainContent", "a symbolic link that loops"); break;
    case ENAMETOOLONG: text = QT_TRANSLATE_NOOP("MainContent", "the name is too long for the file system"); break;
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
    return translated ? QCoreApplication::translate("MainContent", text) : QString::fromLatin1(text);
}

} // namespace

qint64 maxFileSize()
{
    return maxFileSizeSet();
}

void setMaxFileSize(qint64 bytes)
{
    maxFileSizeSet() = bytes > 0 && bytes < MaxFileSize ? bytes : MaxFileSize;
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 Mb = 1024 * 1024;
    if (bytes >= Mb)
        return QCoreApplication::translate("MainContent", "%1 MB").arg((bytes + Mb - 1) / Mb);
    return QCoreApplication::translate("MainContent", "%1 kB").arg((bytes + 1023) / 1024);
}

QString readFailureReason(const ReadFailure &failure)
{
    if (failure.kind == ReadFailure::TooLarge)
        return QCoreApplication::translate("MainContent", "%1, past the %2 a machine file may hold")
                .arg(sizeText(failure.size), sizeText(maxFileSize()));
    return systemErrorText(failure.systemError);
}

QString readFailureText(const ReadFailure &failure, const QString &otherwise)
{
    switch (failure.kind) {
    case ReadFailure::TooLarge:
        return QCoreApplication::translate("MainContent", "Too large: %1").arg(readFailureReason(failure));
    case ReadFailure::CannotRead:
        return QCoreApplication::translate("MainContent", "Cannot be read: %1").arg(readFailureReason(failure));
    default: return otherwise;
    }
}

bool readFileBytes(const QString &path, QByteArray &bytes, ReadFailure *failure)
{
    bytes.clear();
    ReadFailure none;
    ReadFailure &why = failure ? *failure : none;
    why = ReadFailure();
    const auto failed = [&](ReadFailure::Kind kind, int error = 0, qint64 size = 0) {
        why.kind = kind;
        why.systemError = error;
        why.size = size;
        bytes.clear();
        qCDebug(lcStore) << (kind == ReadFailure::TooLarge ? "File too large to be a welder file:"
                                                           : "Could not open the file")
                         << path << (error ? systemErrorText(error, false) : QString());
        return false;
    };
    if (path.isEmpty())
        return failed(ReadFailure::Missing);
    // Only regular files: opening a pipe or a device could block or never end.
#ifdef Q_OS_UNIX
    QT_STATBUF status;
    if (QT_STAT(QFile::encodeName(path).constData(), &status) != 0) {
        const int error = errno;
        return error == ENOENT || error == ENOTDIR ? failed(ReadFailure::Missing)
                                                   : failed(ReadFailure::CannotRead, error);
    }
    if (!S_ISREG(status.st_mode))
        return failed(ReadFailure::NotAFile);
    const qint64 size = qint64(status.st_size);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return failed(ReadFailure::Missing);
    if (!info.isFile())
        return failed(ReadFailure::NotAFile);
    const qint64 size = info.size();
#endif
    if (size > maxFileSize())
        return failed(ReadFailure::TooLarge, 0, size);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno ? errno : file.error() == QFileDevice::PermissionsError ? EACCES : EIO;
        return failed(ReadFailure::CannotRead, error);
    }
    errno = 0;
    if (size > 0) {
        bytes = file.readAll();
    } else {
        // Files that report no size (those of /proc): read in pieces, up to
        // one byte more than allowed.
        while (bytes.size() <= maxFileSize()) {
            const QByteArray piece = file.read(64 * 1024);
            if (piece.isEmpty())
                break;
            bytes += piece;
        }
    }
    if (file.error() != QFileDevice::NoError)
        return failed(ReadFailure::CannotRead, errno ? errno : EIO);
    file.close();
    if (bytes.size() > maxFileSize())
        return failed(ReadFailure::TooLarge, 0, bytes.size());
    return true;
}

namespace {

// The lines of a decoded file as readWelderFile gives them.
QString fileLines(const QString &all, bool scrambled)
{
    const int size = all.size();
    QString text;
    text.reserve(scrambled ? size : size + size / 64 + 2);

    // Line by line; a line that holds only EOT ends the file (never the
    // first line).
    int pos = 0;
    bool first = true;
    while (pos < size) {
        const int lf = all.indexOf(Lf, pos);
        int end = lf < 0 ? size : lf;
        const int next = lf < 0 ? size : lf + 1;
        if (end > pos && all.at(end - 1) == Cr)
            --end;
        const QStringRef line = all.midRef(pos, end - pos);
        if (!first && line.size() == 1 && line.at(0) == Eot)
            break;
        text.append(line);
        if (!scrambled)
            text.append(QLatin1String("\r\n"));
        first = false;
        pos = next;
    }

    if (!scrambled)
        return text;
    text.remove(Eot);
    if (text.startsWith(QChar(ScrambledMarker)))
        text.remove(0, 1);
    return decrypt(text);
}

} // namespace

QString fileText(const QByteArray &bytes, bool scrambled)
{
    return fileLines(decode(bytes), scrambled);
}

QString readWelderFile(const QString &path)
{
    QByteArray bytes;
    if (!readFileBytes(path, bytes))
        return QString();
    return fileText(bytes, isScrambledFileName(path));
}

namespace {

// What the one-pass read has to look at in a file's bytes.
enum Finding : unsigned {
    Escapes = 1,  // a backslash: the general road
    Changes = 2,  // anything else the read changes: CR, EOT, a degree sign
                  // to repair, no valid UTF-8, no LF at the end
};

// The length of the run of plain bytes at `p` (ASCII other than a
// backslash, CR or EOT): 0 when `p` is at another byte. Near the end (and
// without SSE2, at any other byte in a block) it may stop short of it.
inline qsizetype plainRun(const uchar *p, const uchar *end)
{
    const uchar *start = p;
#ifdef __SSE2__
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i eot = _mm_set1_epi8(0x04);
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, backslash), _mm_cmpeq_epi8(block, cr)),
                                             _mm_cmpeq_epi8(block, eot));
        if (const int other = _mm_movemask_epi8(_mm_or_si128(block, special)))
            return p - start + __builtin_ctz(unsigned(other));
        p += 16;
    }
#else
    const auto hasByte = [](quint64 word, uchar byte) {
        const quint64 x = word ^ (0x0101010101010101ULL * byte);
        return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
    };
    while (end - p >= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        if ((word & 0x8080808080808080ULL) || hasByte(word, '\\') || hasByte(word, '\r') || hasByte(word, 0x04))
            break;
        p += 8;
    }
#endif
    return p - start;
}

// One pass over the bytes, in blocks while they are plain ASCII.
unsigned scan(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const uchar *end = p + bytes.size();
    unsigned found = bytes.isEmpty() || bytes.endsWith('\n') ? 0 : Changes;
    while (p < end) {
        p += plainRun(p, end);
        if (p == end)
            break;
        const uchar c = *p;
        if (c < 0x80) {
            if (c == '\\')
                return found | Escapes;
            if (c == '\r' || c == 0x04)
                found |= Changes;
            ++p;
            continue;
        }
        // A character of two bytes (Polish letters, the degree sign): valid
        // when its second byte continues it; no degree sign to repair
        // (U+00C2 U+00B0, U+013F, U+02D9)?
        if (c >= 0xC2 && c < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            if ((c == 0xC3 && p[1] == 0x82 && end - p >= 4 && p[2] == 0xC2 && p[3] == 0xB0)
                    || (c == 0xC4 && p[1] == 0xBF) || (c == 0xCB && p[1] == 0x99))
                found |= Changes;
            p += 2;
            continue;
        }
        // Any other character of several bytes.
        const int length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (end - p < length || !WelderBytes::isValidUtf8(reinterpret_cast<const char *>(p), length)) {
            found |= Changes;
            ++p;
            continue;
        }
        if ((c == 0xC3 && p[1] == 0x82 && end - p >= 4 && p[2] == 0xC2 && p[3] == 0xB0)
                || (c == 0xC4 && p[1] == 0xBF) || (c == 0xCB && p[1] == 0x99))
            found |= Changes;
        p += length;
    }
    return found;
}

// A line in UTF-8 with its degree signs repaired, appended to `out`.
void appendRepaired(QByteArray &out, const char *line, int size)
{
    const auto *p = reinterpret_cast<const uchar *>(line);
    int from = 0;
    for (int i = 0; i < size; ++i) {
        int length = 0;
        if (p[i] == 0xC3 && i + 3 < size && p[i + 1] == 0x82 && p[i + 2] == 0xC2 && p[i + 3] == 0xB0)
            length = 4;
        else if (i + 1 < size && ((p[i] == 0xC4 && p[i + 1] == 0xBF) || (p[i] == 0xCB && p[i + 1] == 0x99)))
            length = 2;
        if (!length)
            continue;
        out.append(line + from, i - from);
        out.append("\xC2\xB0", 2);
        i += length - 1;
        from = i + 1;
    }
    out.append(line + from, size - from);
}

} // namespace

WelderBytes::Text machineBytes(const QByteArray &file, bool scrambled, bool *sameAsBytes)
{
    if (sameAsBytes)
        *sameAsBytes = false;
    const bool marked = file.startsWith(ByteOrderMark);
    const QByteArray bytes = marked ? file.mid(3) : file;
    const unsigned found = scrambled ? unsigned(Escapes) : scan(bytes);
    // Escapes and scrambled files take the general road.
    if (found & Escapes) {
        QString text = fileLines(decode(file), scrambled);
        WelderText::unescape(text);
        return WelderBytes::Text::fromString(text);
    }
    // The store's own files: lines ended by LF, no CR, no end mark, no
    // degree sign to repair, all UTF-8. Such a text is the file's own bytes.
    if (!found) {
        if (sameAsBytes)
            *sameAsBytes = !marked;
        return {bytes, {}, true};
    }
    // Otherwise its lines, each ended by LF, with the degree signs repaired;
    // lines that are no valid UTF-8 are kept as they are, in Windows-1250.
    WelderBytes::Text text;
    text.bytes.reserve(bytes.size() + 1);
    const char *data = bytes.constData();
    const int size = bytes.size();
    for (int read = 0; read < size;) {
        const void *lf = std::memchr(data + read, '\n', size_t(size - read));
        const int next = lf ? int(static_cast<const char *>(lf) - data) + 1 : size;
        int end = lf ? next - 1 : size;
        if (end > read && data[end - 1] == '\r')
            --end;
        if (read > 0 && end - read == 1 && data[read] == char(EndOfTransmission))
            break;
        if (WelderBytes::isValidUtf8(data + read, end - read)) {
            appendRepaired(text.bytes, data + read, end - read);
        } else {
            text.foreign.append(text.bytes.size());
            text.bytes.append(data + read, end - read);
        }
        text.bytes.append('\n');
        read = next;
    }
    return text;
}

QString machineText(const QByteArray &bytes, bool scrambled, bool *sameAsBytes)
{
    return machineBytes(bytes, scrambled, sameAsBytes).toString();
}

bool readMachineBytes(const QString &path, WelderBytes::Text &text, bool *sameAsFile, ReadFailure *failure)
{
    QByteArray bytes;
    if (!readFileBytes(path, bytes, failure)) {
        text = WelderBytes::Text();
        return false;
    }
    text = machineBytes(bytes, isScrambledFileName(path), sameAsFile);
    return true;
}

QString readMachineText(const QString &path)
{
    WelderBytes::Text text;
    readMachineBytes(path, text);
    return text.toString();
}

bool writeTextFile(const QString &path, const QString &text, const QString &extension, WriteFailure *failure)
{
    return writeUtf8File(path, text.toUtf8(), extension, failure);
}

bool isDiskFull(const QString &path, qint64 bytes)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < qMax<qint64>(bytes, 1);
}

WriteFailure failureOf(int systemError)
{
    switch (systemError) {
#ifdef EDQUOT
    case EDQUOT:
#endif
    case ENOSPC: return WriteFailure::NoSpace;
    case EISDIR: return WriteFailure::IsFolder;
    case ENAMETOOLONG: return WriteFailure::NameTooLong;
    case ELOOP: return WriteFailure::LinkLoop;
    default: return WriteFailure::Other;
    }
}

namespace {

// Why a write failed: the failing call's error (errno) tells, or for a full
// disk the resource error Qt makes of it, or else the folder has less room
// left than the bytes needed. The error comes first: a free-space query can
// fail, or answer for another file system (in a container, a chroot, on a
// network share).
WriteFailure failureOfWrite(int systemError, const QFileDevice &file, const QString &fileName, qint64 bytes)
{
    const WriteFailure failure = failureOf(systemError);
    if (failure != WriteFailure::Other)
        return failure;
    return file.error() == QFileDevice::ResourceError || isDiskFull(fileName, bytes) ? WriteFailure::NoSpace
                                                                                     : WriteFailure::Other;
}

// What a name that is a symbolic link leads to: a loop, a place outside
// its folder, or another file of the folder (or nothing).
WriteFailure linkFailure(const QString &fileName)
{
#ifdef Q_OS_UNIX
    QT_STATBUF status;
    if (QT_STAT(QFile::encodeName(fileName).constData(), &status) != 0 && errno == ELOOP)
        return WriteFailure::LinkLoop;
#endif
    const QFileInfo link(fileName);
    const QString folder = QFileInfo(link.absolutePath()).canonicalFilePath();
    QString target = link.canonicalFilePath();
    if (target.isEmpty()) // leads to nothing (yet): where it would lead
        target = QFileInfo(link.symLinkTarget()).absoluteFilePath();
    return QFileInfo(target).absolutePath() == folder ? WriteFailure::Link : WriteFailure::LinkOutside;
}

} // namespace

bool writeUtf8File(const QString &path, const QByteArray &bytes, const QString &extension, WriteFailure *failure)
{
    if (failure)
        *failure = WriteFailure::Other;
    const QString fileName = path + extension;
    if (fileName.isEmpty()) {
        qCDebug(lcStore) << "No path to write to";
        return false;
    }
    // QSaveFile would write to a link's target; the link may have been
    // planted to make the program overwrite a file outside its folder.
    const QFileInfo info(fileName);
    if (info.isSymLink()) {
        qCDebug(lcStore) << "The file is a symbolic link, not written:" << fileName;
        if (failure)
            *failure = linkFailure(fileName);
        return false;
    }
    if (info.isDir()) {
        qCDebug(lcStore) << "A folder has the file's name, not written:" << fileName;
        if (failure)
            *failure = WriteFailure::IsFolder;
        return false;
    }
    // The text goes to a temporary file beside the old one and replaces it
    // only once it is completely on the disk. Unbuffered: a buffered write
    // that fails only when the buffer is flushed at the commit still renames
    // the (empty) temporary file over the old one and reports success.
    // errno is cleared before each step and read right after it fails: the
    // error of the call that failed.
    QSaveFile file(fileName);
    const auto failed = [&](const char *what) {
        const int error = errno;
        qCDebug(lcStore) << what << fileName << file.errorString();
        if (failure)
            *failure = failureOfWrite(error, file, fileName, bytes.size());
        return false;
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed("Could not open the file");
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        failed("Could not write the file");
        file.cancelWriting(); // the temporary file goes, the old file stays
        return false;
    }
    errno = 0;
    if (!file.commit())
        return failed("Could not write the file");
    if (failure)
        *failure = WriteFailure::None;
    return true;
}

QString writeFailureText(WriteFailure failure, const QString &otherwise)
{
    const auto withReason = [&otherwise](const char *reason) {
        return otherwise + QStringLiteral(": ") + QCoreApplication::translate("MainContent", reason);
    };
    switch (failure) {
    case WriteFailure::NoSpace: return QCoreApplication::translate("MainContent", "No space left on the disk");
    case WriteFailure::IsFolder: return withReason(QT_TRANSLATE_NOOP("MainContent", "a folder has that name"));
    case WriteFailure::NameTooLong:
        return withReason(QT_TRANSLATE_NOOP("MainContent", "the name is too long for the file system"));
    case WriteFailure::LinkLoop:
        return withReason(QT_TRANSLATE_NOOP("MainContent", "the name is a symbolic link that loops"));
    case WriteFailure::LinkOutside:
        return withReason(QT_TRANSLATE_NOOP("MainContent", "the name is a symbolic link leading outside its folder"));
    case WriteFailure::Link:
        return withReason(QT_TRANSLATE_NOOP("MainContent", "the name is a symbolic link, which is never written "
                                                           "through"));
    default: return otherwise;
    }
}

QString exportText(const QString &header, const QVariantList &welds)
{
    QString plain = header;
    plain += Lf;
    for (const QVariant &weld : welds) {
        plain += weld.toMap().value(QStringLiteral("WeldData")).toString();
        plain += Lf;
    }
    plain.replace(QString(Lf), QStringLiteral("\r\n"));
    return plain;
}

QString scrambledContent(const QString &exportText)
{
    return QChar(ScrambledMarker) + encrypt(exportText);
}

QString scrambledContent(const QString &header, const QVariantList &welds)
{
    return scrambledContent(exportText(header, welds));
}

namespace {

// Whether `part`, standing at `position` of an export text, comes back as it
// is from an exchange file: scrambling depends only on a unit and its
// position's parity, so a part that comes back alone comes back in the file.
bool comesBack(const QStringRef &part, int position)
{
    const QString padded = QString(position % 2, u'x') + part;
    const QByteArray bytes = scrambledContent(padded).toUtf8();
    return fileText(bytes, true).midRef(position % 2) == part;
}

} // namespace

QVector<UnfitPlace> unfitForExchange(const QString &text)
{
    QVector<UnfitPlace> places;
    if (fileText(scrambledContent(text).toUtf8(), true) == text)
        return places;
    const QChar tab(u'\t');
    const QChar rs(0x1E);
    int line = 0;
    for (int start = 0; start < text.size(); ++line) {
        int end = text.indexOf(QLatin1String("\r\n"), start);
        if (end < 0)
            end = text.size();
        const QStringRef whole = text.midRef(start, end - start);
        if (!comesBack(whole, start)) {
            // The sections, then their fields.
            const int rsAt = whole.indexOf(rs);
            const int sections = rsAt < 0 ? 1 : 2;
            for (int section = 0; section < sections; ++section) {
                const int from = section == 0 ? 0 : rsAt + 1;
                const int to = section == 0 && rsAt >= 0 ? rsAt : whole.size();
                const QStringRef part = whole.mid(from, to - from);
                if (comesBack(part, start + from))
                    continue;
                if (section == 1) {
                    places.append({line, 1, -1});
                    continue;
                }
                bool named = false;
                int field = 0;
                for (int at = 0; at <= part.size(); ++field) {
                    int next = part.indexOf(tab, at);
                    if (next < 0)
                        next = part.size();
                    if (!comesBack(part.mid(at, next - at), start + from + at)) {
                        places.append({line, 0, field});
                        named = true;
                    }
                    at = next + 1;
                }
                if (!named)
                    places.append({line, 0, -1});
            }
        }
        start = end + 2;
    }
    return places;
}

bool isUnfinishedSave(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("\\.txt\\.[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

QString unreadableKeptName(const QString &fileName, const QDateTime &when)
{
    return fileName + QStringLiteral(".unreadable-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString keptAsideName(const QString &fileName, const QDateTime &when)
{
    return fileName + QStringLiteral(".kept-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + plainExtension();
}

bool isKeptUnreadable(const QString &fileName)
{
    // Anchored at the end: a machine's own file always ends in ".txt".
    static const QRegularExpression pattern(QStringLiteral("\\.txt\\.unreadable-\\d{8}-\\d{6}(-\\d+)?$"));
    return pattern.match(fileName).hasMatch();
}

} // namespace WelderFile
