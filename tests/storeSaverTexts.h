/*
 * Builds the text and file name of each machine that storeSaver writes, so that a test can rebuild
 * the same expected texts from a machine number and a weld count.
 */
#pragma once

// The machine texts that storeSaver writes and tst_welderFile checks.

#include "welderTextGenerator.h"

#include <QString>

namespace StoreSaverTexts {

inline WelderTextGenerator::Options options(int machine, int welds)
{
    WelderTextGenerator::Options o;
    // Odd machine numbers give ZEVe and even ones BZW, so machine 3 is ZEVe and machine 4 is BZW.
    o.welderType = machine % 2 ? QStringLiteral("ZEVe") : QStringLiteral("BZW");
    o.welds = welds;
    o.samples = 200;
    o.seed = quint32(100 + machine);
    o.machineType = QStringLiteral("KILL %1").arg(machine);
    o.machineNr = QStringLiteral("7");
    o.configNr = QStringLiteral("1");
    return o;
}

inline QString name(int machine)
{
    return QStringLiteral("KILL %1_7_1").arg(machine);
}

inline QString savedText(int machine, int welds)
{
    return WelderTextGenerator::generate(options(machine, welds));
}

} // namespace StoreSaverTexts
