/*
 * Turns the machine's byte stream into text. A table of 256 characters is built once from Qt's
 * Windows-1250 codec. appendWindows1250 grows the string once and fills it by one lookup per byte.
 * readUntilEnd runs it on one peeked batch and consumes bytes only up to the end byte.
 */
#include "device/receiver.h"

#include <QByteArray>
#include <QIODevice>
#include <QTextCodec>

#include <array>

namespace DeviceReceiver {

namespace {

// The 256 characters of Windows-1250, taken from Qt's own codec once.
const std::array<char16_t, 256> &windows1250Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QTextCodec *codec = QTextCodec::codecForName("Windows-1250");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            // Without the codec a byte becomes the code point of the same value; a byte the codec
            // gives nothing for becomes U+FFFD.
            const QString decoded = codec ? codec->toUnicode(&c, 1) : QString(QChar(byte));
            t[byte] = decoded.isEmpty() ? char16_t(0xFFFD) : char16_t(decoded.at(0).unicode());
        }
        return t;
    }();
    return table;
}

} // namespace

void appendWindows1250(QString &text, const char *data, qint64 size)
{
    if (size <= 0)
        return;
    const std::array<char16_t, 256> &table = windows1250Table();
    const int start = text.size();
    text.resize(start + int(size));
    QChar *out = text.data() + start;
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    for (qint64 i = 0; i < size; ++i)
        out[i] = QChar(table[in[i]]);
}

bool readUntilEnd(QIODevice &device, QString &text)
{
    const qint64 available = device.bytesAvailable();
    if (available <= 0)
        return false;
    const QByteArray bytes = device.peek(available);
    const int end = bytes.indexOf(EndOfTransmission);
    const qint64 taken = end < 0 ? bytes.size() : end;
    appendWindows1250(text, bytes.constData(), taken);
    // For a peek of "AB", 0x04, "C": end is 2, two characters are appended, three bytes are
    // skipped, and "C" stays.
    device.skip(end < 0 ? taken : taken + 1);
    return end >= 0;
}

} // namespace DeviceReceiver
