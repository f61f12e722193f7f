#pragma once

#include <QString>

class QIODevice;

// The byte stream of a welding machine: Windows-1250 text, one character per
// byte, ended by the end-of-transmission byte 0x04.
namespace DeviceReceiver {

inline constexpr char EndOfTransmission = 0x04;

// Appends `size` Windows-1250 bytes to `text`, one character per byte. The
// code page has no multi-byte sequences, so a table lookup per byte gives
// exactly what a Windows-1250 decoder fed one byte at a time gives, and a
// transfer split anywhere decodes the same.
void appendWindows1250(QString &text, const char *data, qint64 size);

// Takes what `device` holds, up to and including the first end byte, and
// appends it (without the end byte) to `text`. Returns true when the end byte
// was taken; the bytes after it stay in the device. Without an end byte
// everything available is taken and false is returned.
//
// The machine's stream is read a batch at a time rather than a byte at a
// time: one peek finds the end byte, one skip consumes exactly up to it.
// QIODevice cannot give bytes back, so peeking first is what keeps the bytes
// after the end byte in the device for the next transfer.
bool readUntilEnd(QIODevice &device, QString &text);

} // namespace DeviceReceiver
