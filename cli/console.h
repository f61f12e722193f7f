#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// The command line's two streams: results on standard output, messages and
// progress on standard error. Progress is shown only on a terminal and only
// for work that has taken more than a second.
namespace Console {

// Writes to standard output; false once standard output is gone (the
// reader closed its end of a pipe): a command then stops after the unit of
// work it is doing, as what it did so far was done.
bool out(const QByteArray &bytes);
bool outLine(const QString &line);
bool isOutClosed();
void errLine(const QString &line);

// A value from outside (a name, a path, a field) as it may be printed on a
// terminal: every control character is written as \xHH (\uHHHH above
// U+00FF), so that nothing typed on a machine or passed in an argument
// moves the cursor, clears the screen or changes the terminal.
QString shown(const QString &value);

// One line of a text table: each cell as shown() gives it, TAB between the
// cells, LF after the last; as UTF-8.
QByteArray tableLine(const QStringList &cells);

bool isTerminal(int fd);

// Reads one line of standard input without its line end. On a terminal the
// prompt goes to standard error and the typed text is not echoed. Null when
// standard input ended before any character.
QString readSecretLine(const QString &prompt);

// All of standard input; false when it could not be read or is larger than
// `limit` bytes.
bool readAllInput(QByteArray &bytes, qint64 limit);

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
