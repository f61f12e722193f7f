#pragma once

// What an import of several welder files tells the user: how many of the
// chosen files were stored, then one line per file with its name and either
// the machine it was stored as or the reason it was not.

#include <QString>
#include <QVector>

namespace ImportReport {

struct Outcome
{
    QString file;    // the file's name, without its folder
    QString machine; // the welder name it was stored as; empty when refused
    QString status;  // why it was refused
};

// The first line alone: "2 of 3 files stored".
QString countLine(const QVector<Outcome> &outcomes);

// The count line and every file's line, one per line.
QString text(const QVector<Outcome> &outcomes);

} // namespace ImportReport
