#pragma once

// What an import of several welder files tells the user: how many of the
// chosen files were stored, then one line per file with its name and either
// the machine it was stored as or the reason it was not, and the welds whose
// line in the file was cut short.

#include <QString>
#include <QVector>

namespace ImportReport {

struct Outcome
{
    QString file;    // the file's name, without its folder
    QString machine; // the welder name it was stored as; empty when refused
    QString status;  // why it was refused
    QVector<qint64> cutWelds; // welds whose cut-short line was left out
};

// The first line alone: "2 of 3 files stored".
QString countLine(const QVector<Outcome> &outcomes);

// The count line (for more than one file) and every file's line, one per
// line.
QString text(const QVector<Outcome> &outcomes);

// "Incomplete weld lines left out (the complete welds are kept): nr 3, 7".
QString cutWeldsText(const QVector<qint64> &welds);

} // namespace ImportReport
