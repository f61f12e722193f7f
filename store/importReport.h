#pragma once

// What an import of several welder files tells the user: how many of the
// chosen files were stored, then one line per file with its name and either
// the machine it was stored as, with the file's welds and how many of them
// were new, or the reason it was not; and the welds whose line in the file
// was cut short.

#include <QString>
#include <QVector>

namespace ImportReport {

struct Outcome
{
    QString file;    // the file's name, without its folder
    QString machine; // the welder name it was stored as; empty when refused
    QString status;  // why it was refused
    QVector<qint64> cutWelds; // welds whose cut-short line was left out
    int welds = 0;    // the welds of the file
    int newWelds = 0; // of those, the welds the machine did not hold before
};

// The first line alone: "2 of 3 files stored".
QString countLine(const QVector<Outcome> &outcomes);

// The count line (for more than one file) and every file's line, one per
// line.
QString text(const QVector<Outcome> &outcomes);

// What one machine's read, file or download brought: "ZZ_1_1: 50 welds,
// 12 new".
QString storedText(const QString &machine, int welds, int newWelds);
// "The machine now holds 62 welds".
QString heldText(int welds);

// "Incomplete weld lines left out (the complete welds are kept): nr 3, 7".
QString cutWeldsText(const QVector<qint64> &welds);

} // namespace ImportReport
