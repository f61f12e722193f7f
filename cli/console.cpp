#include "cli/console.h"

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

// Rubs the progress line out, so that other output starts on a clean line.
void clearProgress()
{
    if (progressWidth == 0)
        return;
    const QByteArray blank = '\r' + QByteArray(progressWidth, ' ') + '\r';
    std::fwrite(blank.constData(), 1, size_t(blank.size()), stderr);
    std::fflush(stderr);
    progressWidth = 0;
}

} // namespace

void out(const QByteArray &bytes)
{
    clearProgress();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void outLine(const QString &line)
{
    out(line.toUtf8() + '\n');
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
    if (echoOff)
        ::tcsetattr(0, TCSAFLUSH, &saved);
#endif
    if (line.endsWith('\r'))
        line.chop(1);
    if (!any && std::feof(stdin))
        return QString();
    return QString::fromUtf8(line);
}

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
    progressWidth = text.size();
}

void Progress::done()
{
    clearProgress();
}

} // namespace Console
