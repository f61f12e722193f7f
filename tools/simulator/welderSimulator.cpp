#include "welderSimulator.h"

#include "store/welderFile.h"

#include <QTextCodec>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace WelderSimulator {

QString scramble(const QString &text)
{
    return WelderFile::encrypt(text);
}

QString toAscii(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80 || !c.isLetter()) {
            result.append(c);
            continue;
        }
        if (c == u'ł' || c == u'Ł') {
            result.append(c == u'ł' ? u'l' : u'L');
            continue;
        }
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        const QChar base = decomposed.at(0);
        result.append(base.unicode() < 0x80 ? base : QChar(u'?'));
    }
    return result;
}

QByteArray transferBytes(const QString &text, bool scrambled, int *unencodable)
{
    QTextCodec *codec = QTextCodec::codecForName("Windows-1250");
    const QString sent = scrambled ? QStringLiteral("s") + scramble(text) : text;
    QTextCodec::ConverterState state;
    QByteArray bytes = codec->fromUnicode(sent.constData(), sent.size(), &state);
    if (unencodable)
        *unencodable = state.invalidChars;
    bytes.append(EndOfTransmission);
    return bytes;
}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(QString *error)
{
    close();
    int machine = -1;
    int reader = -1;
    if (::openpty(&machine, &reader, nullptr, nullptr, nullptr) != 0) {
        if (error)
            *error = QStringLiteral("cannot open a pseudo-terminal: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // Raw on the reader's side: no echo back to the machine, no line editing,
    // no CR/LF translation. The setting stays with the terminal after this
    // side is closed.
    termios tio{};
    ::tcgetattr(reader, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(reader, TCSANOW, &tio);
    path_ = QString::fromLocal8Bit(::ttyname(reader));
    // Closed here, so that the machine side sees when a reader opens and
    // closes it (isReaderAttached).
    ::close(reader);
    ::fcntl(machine, F_SETFL, ::fcntl(machine, F_GETFL) | O_NONBLOCK);
    ::fcntl(machine, F_SETFD, FD_CLOEXEC);
    fd_ = machine;
    return true;
}

void PseudoTerminal::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool PseudoTerminal::isReaderAttached() const
{
    if (fd_ < 0)
        return false;
    // The machine side reports a hang-up while nobody has the other side open.
    pollfd p{fd_, 0, 0};
    if (::poll(&p, 1, 0) < 0)
        return false;
    return !(p.revents & POLLHUP);
}

qint64 PseudoTerminal::writeSome(const char *data, qint64 size) const
{
    const ssize_t written = ::write(fd_, data, size_t(size));
    if (written < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    return written;
}

} // namespace WelderSimulator
