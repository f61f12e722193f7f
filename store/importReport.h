#pragma once

// What an import of several welder files tells the user: how many of the
// chosen files were stored, then one line per file with its name and either
// the machine it was stored as, with the file's welds and how many of them
// were new, or the reason it was not; the welds whose line in the file was
// cut short, and a file of the store kept aside.

#include "store/storeWriter.h"

#include <QString>
#include <QVector>

namespace ImportReport {

struct Outcome
{
    QString file;    // the file's name, without its folder (empty for a transfer or a download)
    QString machine; // the welder name it was stored as; empty when refused
    QString status;  // why it was refused
    QVector<qint64> cutWelds; // welds whose cut-short line was left out
    int fileWelds = -1; // the welds of the file or text (-1: not read)
    int welds = -1;    // the machine's welds in the store afterwards (-1: not stored)
    int newWelds = -1; // of them, not in its file as the write found it
    StoreWriter::KeptAside keptAside; // a file of the store kept aside by the write
};

// The outcome of a write into the store of the machine `name`, for `file`
// (empty for a transfer or a download).
Outcome of(const StoreWriter::Outcome &stored, const QString &file, const QString &name);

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

// Whether a file's outcome needs more than its status line (weld lines cut
// short, a file kept aside).
bool hasDetails(const Outcome &outcome);

// "Incomplete weld lines left out (the complete welds are kept): nr 3, 7".
QString cutWeldsText(const QVector<qint64> &welds);

// "The file BB_1_1.txt held the machine AA_1_1; it was kept aside as … and
// is listed again from there"; empty when nothing was kept aside.
QString keptAsideText(const StoreWriter::KeptAside &kept);

// The lines that follow a file's status line: the cut welds and the file
// kept aside.
QStringList detailLines(const Outcome &outcome);

} // namespace ImportReport
