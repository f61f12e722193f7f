#include "store/welderFile.h"

#include "device/welderText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTextCodec>
#include <QVariantMap>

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

QString decode(const QByteArray &bytes, bool *isUtf8)
{
    // The plain UTF-8 decoder is the fast one; it marks what is no valid
    // UTF-8 with replacement characters. Only a text with one of those (or
    // with a byte order mark, which the codec drops) needs the codec's
    // verdict.
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        QString text = QString::fromUtf8(bytes.constData(), bytes.size());
        if (!text.contains(QChar::ReplacementCharacter)) {
            *isUtf8 = true;
            return text;
        }
    }
    QTextCodec::ConverterState state;
    const QString utf8 = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    *isUtf8 = state.invalidChars == 0 && state.remainingChars == 0;
    if (*isUtf8)
        return utf8;
    return QTextCodec::codecForName("Windows-1250")->toUnicode(bytes);
}

} // namespace

QString decode(const QByteArray &bytes)
{
    bool isUtf8 = false;
    return decode(bytes, &isUtf8);
}

namespace {

// The bytes of a file that may be a welder file; false when it is no regular
// file, cannot be read or is larger than MaxFileSize.
bool readBytes(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    if (path.isEmpty())
        return false;
    // Only regular files: opening a pipe or a device could block or never end.
    const QFileInfo info(path);
    if (!info.isFile()) {
        qDebug() << "Nie udało się otworzyć pliku" << path;
        return false;
    }
    if (info.size() > MaxFileSize) {
        qDebug() << "Plik jest za duży" << path;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Nie udało się otworzyć pliku" << path;
        return false;
    }
    if (info.size() > 0) {
        bytes = file.readAll();
    } else {
        // Files that report no size (those of /proc): read in pieces, up to
        // one byte more than allowed.
        while (bytes.size() <= MaxFileSize) {
            const QByteArray piece = file.read(64 * 1024);
            if (piece.isEmpty())
                break;
            bytes += piece;
        }
    }
    file.close();
    if (bytes.size() > MaxFileSize) {
        qDebug() << "Plik jest za duży" << path;
        bytes.clear();
        return false;
    }
    return true;
}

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
    if (!readBytes(path, bytes))
        return QString();
    return fileText(bytes, isScrambledFileName(path));
}

QString machineText(const QByteArray &bytes, bool scrambled, bool *sameAsBytes)
{
    bool isUtf8 = false;
    QString all = decode(bytes, &isUtf8);
    if (sameAsBytes)
        *sameAsBytes = false;
    // Escapes and scrambled files take the general road.
    if (scrambled || all.contains(u'\\')) {
        QString text = fileLines(all, scrambled);
        WelderText::unescape(text);
        return text;
    }
    // The store's own files: lines ended by LF, no CR, no end mark, no
    // degree sign to repair. Such a text is the file's own, as it stands.
    const auto misreadDegree = [&all] {
        for (int at = all.indexOf(QChar(0x00C2)); at >= 0; at = all.indexOf(QChar(0x00C2), at + 1)) {
            if (at + 1 < all.size() && all.at(at + 1) == QChar(DegreeSign))
                return true;
        }
        return false;
    };
    const bool clean = (all.isEmpty() || all.endsWith(Lf)) && !all.contains(Cr) && !all.contains(Eot)
            && !all.contains(QChar(0x013F)) && !all.contains(QChar(0x02D9)) && !misreadDegree();
    if (clean) {
        if (sameAsBytes)
            *sameAsBytes = isUtf8 && !bytes.startsWith("\xEF\xBB\xBF");
        return all;
    }
    // Otherwise its lines, each ended by LF, with the degree signs repaired,
    // compacted in place in one pass. The text only shrinks, except for the
    // LF a last line without one gets.
    const int size = all.size();
    QChar *data = all.data();
    int read = 0;
    int write = 0;
    bool first = true;
    bool endWithLf = false;
    while (read < size) {
        const int lf = all.indexOf(Lf, read);
        int end = lf < 0 ? size : lf;
        if (end > read && data[end - 1] == Cr)
            --end;
        if (!first && end - read == 1 && data[read] == Eot)
            break;
        for (int i = read; i < end; ++i) {
            char16_t c = data[i].unicode();
            if (c == 0x00C2 && i + 1 < end && data[i + 1].unicode() == DegreeSign) {
                ++i;
                c = DegreeSign;
            } else if (c == 0x013F || c == 0x02D9) {
                c = DegreeSign;
            }
            data[write++] = QChar(c);
        }
        first = false;
        if (lf < 0) {
            endWithLf = true;
            break;
        }
        data[write++] = Lf;
        read = lf + 1;
    }
    all.resize(write);
    if (endWithLf)
        all.append(Lf);
    return all;
}

QString readMachineText(const QString &path, QByteArray *sameBytes)
{
    QByteArray bytes;
    if (!readBytes(path, bytes))
        return QString();
    bool same = false;
    QString text = machineText(bytes, isScrambledFileName(path), &same);
    if (sameBytes)
        *sameBytes = same ? bytes : QByteArray();
    return text;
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

namespace {

// Whether a write that failed with this error found the disk full: the
// file system said so (a resource error, as the write of a full disk gives),
// or the folder has less room left than the bytes needed.
bool failedForRoom(const QFileDevice &file, const QString &fileName, qint64 bytes)
{
    return file.error() == QFileDevice::ResourceError || isDiskFull(fileName, bytes);
}

} // namespace

bool writeUtf8File(const QString &path, const QByteArray &bytes, const QString &extension, WriteFailure *failure)
{
    if (failure)
        *failure = WriteFailure::Other;
    const QString fileName = path + extension;
    if (fileName.isEmpty()) {
        qDebug() << "Scieżka do zapisu jest pusta";
        return false;
    }
    // QSaveFile would write to a link's target; the link may have been
    // planted to make the program overwrite a file outside its folder.
    if (QFileInfo(fileName).isSymLink()) {
        qDebug() << "Plik jest dowiązaniem symbolicznym, nie zapisano" << fileName;
        return false;
    }
    // The text goes to a temporary file beside the old one and replaces it
    // only once it is completely on the disk. Unbuffered: a buffered write
    // that fails only when the buffer is flushed at the commit still renames
    // the (empty) temporary file over the old one and reports success.
    QSaveFile file(fileName);
    const auto failed = [&](const char *what) {
        qDebug() << what << fileName << file.errorString();
        if (failure && failedForRoom(file, fileName, bytes.size()))
            *failure = WriteFailure::NoSpace;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed("Nie udało się otworzyć pliku");
    if (file.write(bytes) != bytes.size()) {
        failed("Nie udało się zapisać pliku");
        file.cancelWriting(); // the temporary file goes, the old file stays
        return false;
    }
    if (!file.commit())
        return failed("Nie udało się zapisać pliku");
    if (failure)
        *failure = WriteFailure::None;
    return true;
}

QString writeFailureText(WriteFailure failure, const QString &otherwise)
{
    return failure == WriteFailure::NoSpace ? QCoreApplication::translate("MainContent", "No space left on the disk")
                                            : otherwise;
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

bool isUnfinishedSave(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("\\.txt\\.[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

QString unreadableKeptName(const QString &fileName, const QDateTime &when)
{
    return fileName + QStringLiteral(".unreadable-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

bool isKeptUnreadable(const QString &fileName)
{
    // Anchored at the end: a machine's own file always ends in ".txt".
    static const QRegularExpression pattern(QStringLiteral("\\.txt\\.unreadable-\\d{8}-\\d{6}$"));
    return pattern.match(fileName).hasMatch();
}

} // namespace WelderFile
