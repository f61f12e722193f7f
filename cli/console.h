#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

// The command line's two streams: results on standard output, messages and
// progress on standard error. Progress is shown only on a terminal and only
// for work that has taken more than a second.
namespace Console {

void out(const QByteArray &bytes);
void outLine(const QString &line);
void errLine(const QString &line);

bool isTerminal(int fd);

// Reads one line of standard input without its line end. On a terminal the
// prompt goes to standard error and the typed text is not echoed. Null when
// standard input ended before any character.
QString readSecretLine(const QString &prompt);

// A progress line on standard error that rewrites itself and is rubbed out
// before any other output and when the work is done. Nothing is shown
// when standard error is not a terminal, nor before a second has passed
// since the progress started, unless the step about to run is known to be
// long (`longStep`: a step that blocks the program until it is done).
class Progress
{
public:
    Progress();
    ~Progress();
    void show(const QString &text, bool longStep = false);
    void done();

private:
    QElapsedTimer clock;
    bool enabled = false;
};

} // namespace Console
