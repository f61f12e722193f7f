#pragma once

#include "store/importReport.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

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
    QStringList details; // lines that follow: weld lines cut short, a file kept aside
    StoreWriter::KeptAside keptAside;

    QJsonObject json() const;
    // "SOURCE: STATUS", with the machine and its welds when it was stored,
    // or the detail.
    QString line() const;
};

// Prints a list of outcomes as one JSON array.
void printJson(const QList<Outcome> &outcomes);

// What a write into the store did: the machine saved, its weld count and
// how many of its welds its file did not hold as the write found it (under
// the machine's lock, so another writer's welds do not count as new), and
// what else it did (weld lines left out, a file kept aside).
void fillStored(Outcome &outcome, const ImportReport::Outcome &stored);

// The status of a failed save with the reason the store cannot be written,
// when that is why (`bytes`: about what was to be written).
QString withStoreProblem(const QString &status, qint64 bytes);

} // namespace Cli
