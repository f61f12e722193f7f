#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class MainContent;

// What a command that stores or sends a machine did, per file, port or
// machine: as a line of text, or as JSON for scripts (--json).
namespace Cli {

struct Outcome
{
    const char *sourceKey = "file"; // "file", "port" or "machine"
    QString source;                 // as given on the command line
    const char *doneKey = "stored"; // "stored" or "sent"
    bool done = false;
    QString machine;  // the machine stored or sent; empty when not known
    int welds = -1;   // the machine's welds in the store afterwards (-1: not known)
    int newWelds = -1;// of them, not in the store before (-1: not asked)
    QString status;   // the program's status text
    QString refused;  // why nothing was stored or sent; empty when done
    QString detail;   // what else the line says, in brackets after the status
    QJsonObject more; // further members of the JSON (a cloud exchange's)

    QJsonObject json() const;
    // "SOURCE: STATUS", with the machine and its welds when it was stored,
    // or the detail.
    QString line() const;
};

// Prints a list of outcomes as one JSON array.
void printJson(const QList<Outcome> &outcomes);

// The welds of each stored machine, by name.
QHash<QString, int> weldCounts(const MainContent &content);

// The machine saved (`name`, or with an empty name the one saved last: the
// store lists it last), with its weld count and how many of its welds
// `before` did not count.
void fillStored(Outcome &outcome, const MainContent &content, const QHash<QString, int> &before,
                const QString &name = QString());

// The status of a failed save with the reason the store cannot be written,
// when that is why (`bytes`: about what was to be written).
QString withStoreProblem(const QString &status, qint64 bytes);

} // namespace Cli
