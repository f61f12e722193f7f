#pragma once

#include <QByteArray>
#include <QString>

// Plays a welding machine on a pseudo-terminal: the program under test opens
// the terminal's path as a serial port and receives what a machine would
// send, a welder text as Windows-1250 bytes ended by 0x04.
namespace WelderSimulator {

inline constexpr char EndOfTransmission = 0x04;

// The scrambled form of a text, as the store scrambles files (without the
// leading "s" marker).
QString scramble(const QString &text);

// Letters outside ASCII replaced by their base letters ("ł" by "l", "Ź" by
// "Z"); other characters stay. A scrambled transfer can carry only such text
// (see transferBytes).
QString toAscii(const QString &text);

// The bytes of one transfer: the text (scrambled with the marker "s" in front
// when `scrambled`) in Windows-1250, then 0x04. Characters Windows-1250 has
// no byte for are counted in `unencodable` (when given) and sent as "?";
// scrambling moves most letters outside ASCII to such characters.
QByteArray transferBytes(const QString &text, bool scrambled, int *unencodable = nullptr);

// A pseudo-terminal pair whose machine side this object keeps. Its other
// side, `path()`, is left closed for a reader to open; it is raw (no echo, no
// line editing, every byte as it is).
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool open(QString *error = nullptr);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // The path a reader opens, e.g. /dev/pts/5.
    QString path() const { return path_; }

    // The machine side, non-blocking: write() may take fewer bytes than
    // offered when the reader falls behind.
    int fd() const { return fd_; }

    // Whether some program has the reader's side open now.
    bool isReaderAttached() const;

    // Writes as much of `data` as the terminal takes now; -1 on an error.
    qint64 writeSome(const char *data, qint64 size) const;

private:
    int fd_ = -1;
    QString path_;
};

} // namespace WelderSimulator
