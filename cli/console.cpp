/*
 * Keeps results on standard output and messages and progress on standard error. Every writer (out,
 * errLine, Progress::show) first rubs out any progress line through the shared `progressWidth`, so
 * a progress line never mixes into other text. `out` retries interrupted writes and sets
 * `outClosed` on the first failed write; from then on every `out` returns false without writing.
 * Secrets are read with echo off on a Unix terminal, and whole input is read in 64 KiB chunks up
 * to a limit.
 */
#include "cli/console.h"

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#else
#include <io.h>
#endif

namespace Console {

namespace {

// The width of the progress line now on the terminal, 0 when none is.
int progressWidth = 0;

// Standard output is gone: nothing more is written to it.
bool outClosed = false;

// Rubs the progress line out, so that other output starts on a clean line.
void clearProgress()
{
    if (progressWidth == 0)
        return;
    // CR goes back to column 0, spaces cover the old text and a second CR leaves the cursor at the
    // line's start; a width of 12 writes 14 bytes.
    const QByteArray blank = '\r' + QByteArray(progressWidth, ' ') + '\r';
    std::fwrite(blank.constData(), 1, size_t(blank.size()), stderr);
    std::fflush(stderr);
    progressWidth = 0;
}

} // namespace

bool out(const QByteArray &bytes)
{
    if (outClosed)
        return false;
    clearProgress();
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
#ifdef Q_OS_UNIX
        // On Unix, descriptor 1 is written directly, so a partial write is seen and the rest is
        // written on the next turn; an interrupted write is retried.
        const ssize_t written = ::write(1, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
#else
        const qint64 written = qint64(std::fwrite(data, 1, size_t(left), stdout));
        std::fflush(stdout);
#endif
        if (written <= 0) {
            // A pipe whose reader has gone (EPIPE: the program ignores
            // SIGPIPE), or a device that takes nothing more.
            outClosed = true;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool outLine(const QString &line)
{
    return out(line.toUtf8() + '\n');
}

bool isOutClosed()
{
    return outClosed;
}

QString shown(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029)
            text += u < 0x100 ? QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'))
                              : QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

QByteArray tableLine(const QStringList &cells)
{
    QStringList shownCells;
    shownCells.reserve(cells.size());
    for (const QString &cell : cells)
        shownCells.append(shown(cell));
    return shownCells.join(u'\t').toUtf8() + '\n';
}

void errLine(const QString &line)
{
    clearProgress();
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool isTerminal(int fd)
{
#ifdef Q_OS_UNIX
    return ::isatty(fd) == 1;
#else
    return _isatty(fd) != 0;
#endif
}

QString readSecretLine(const QString &prompt)
{
    const bool terminal = isTerminal(0);
#ifdef Q_OS_UNIX
    termios saved {};
    bool echoOff = false;
    if (terminal) {
        const QByteArray text = prompt.toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        std::fflush(stderr);
        if (::tcgetattr(0, &saved) == 0) {
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            // ECHONL still echoes the newline, so the cursor moves on after Enter while the typed
            // text stays hidden.
            quiet.c_lflag |= ECHONL;
            echoOff = ::tcsetattr(0, TCSAFLUSH, &quiet) == 0;
        }
    }
#else
    Q_UNUSED(prompt)
    Q_UNUSED(terminal)
#endif
    QByteArray line;
    bool any = false;
    for (int c = std::fgetc(stdin); c != EOF && c != '\n'; c = std::fgetc(stdin)) {
        any = true;
        line.append(char(c));
    }
#ifdef Q_OS_UNIX
    // Echo is restored only when it was switched off here.
    if (echoOff)
        ::tcsetattr(0, TCSAFLUSH, &saved);
#endif
    // A CRLF line end leaves its CR behind once the loop stops at LF; it is dropped.
    if (line.endsWith('\r'))
        line.chop(1);
    // An empty line gives an empty, non-null string; only end of input before any character gives
    // null.
    if (!any && std::feof(stdin))
        return QString();
    return QString::fromUtf8(line);
}

bool readAllInput(QByteArray &bytes, qint64 limit)
{
    bytes.clear();
    char chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, stdin);
        if (got > 0) {
            // The limit is checked before appending, so input of exactly `limit` bytes passes and
            // one more byte fails.
            if (bytes.size() + qint64(got) > limit)
                return false;
            bytes.append(chunk, int(got));
        }
        // A short read means end of input or an error; ferror tells them apart.
        if (got < sizeof chunk)
            return !std::ferror(stdin);
    }
}

// Whether progress shows is fixed at construction, and the one-second delay counts from
// construction.
Progress::Progress() : enabled(isTerminal(2))
{
    clock.start();
}

Progress::~Progress()
{
    done();
}

void Progress::show(const QString &text, bool longStep)
{
    if (!enabled || (!longStep && clock.elapsed() < 1000))
        return;
    clearProgress();
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    // The width is recorded so that the next clear covers the whole text.
    progressWidth = text.size();
}

void Progress::done()
{
    clearProgress();
}

} // namespace Console
