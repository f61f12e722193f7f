#pragma once

#include "model/weldCheck.h"

#include <QVariantMap>

#include <vector>

// The pressure curve of a butt weld, measured from its samples: the phases
// of the weld's cycle as the gauge shows them, the levels the record
// requires, and where the curve leaves them. The check compares the phases
// with the record's own values (the curve… checks); charts draw the levels
// and the stretches.
//
// The samples are the gauge's pressure (the first value of each sample, in
// bar, drag included); sample i lies at i × step seconds, step being the
// header's time multiplier times the values per sample, as the reports
// place them. The record's pressures are above drag: the gauge reads drag
// plus the record's value.
namespace WeldCheck {

struct CurvePhase {
    int first = -1; // the phase's samples, first to last; -1: not found
    int last = -1;
    double mean = 0; // mean gauge pressure, bar (its edges left out when it is long enough)
    bool found() const { return first >= 0; }
    int count() const { return found() ? last - first + 1 : 0; }
};

struct Curve {
    double step = 0;  // seconds from one sample to the next
    int samples = 0;
    double drag = 0;  // the levels as the gauge reads them: drag, drag + reqAlignP, drag + reqCoolP
    double alignLevel = 0;
    double coolLevel = 0;
    // The cycle's phases: the alignment plateau, the heat soak near drag,
    // the changeover gap (the pressure let off), the build-up to joining
    // pressure, and the cooling under joining pressure.
    CurvePhase alignment, heatSoak, changeover, buildUp, cooling;
    // The pressure was let off after cooling before the samples end (else
    // the samples end while still cooling, and its duration is a least one).
    bool coolingEnds = false;

    double seconds(const CurvePhase &phase) const { return phase.count() * step; }
};

// The gauge pressures of a weld's samples (the first value of each
// complete sample); false when one cannot be read.
bool curvePressures(const Weld &weld, std::vector<double> &pressures);

// The phases of a curve of gauge pressures at `step` seconds, with drag and
// the required alignment and cooling pressures above it (bar). Phases that
// cannot be told apart stay not found.
Curve measureCurve(const std::vector<double> &pressures, double step, double drag, double reqAlignP,
                   double reqCoolP);

// What a chart draws beside a butt weld's curve:
//   "step"       seconds between samples
//   "levels"     [{"key": "reqAlignP" | "reqCoolP" | "dragP", "pressure": bar
//                 as the gauge reads it}]
//   "phases"     [{"phase": "alignment" | "heatSoak" | "changeover" |
//                 "buildUp" | "cooling", "from": s, "to": s, "mean": bar}]
//                 (the phases found)
//   "stretches"  [{"from": s, "to": s, "key": the level left,
//                 "severity": "advisory" | "critical"}]: where the
//                 alignment or the cooling leaves its level by more than
//                 the profile's pressure tolerance (from the first to the
//                 last sample outside), or the heat soak rises above drag
//                 by more than the guideline allows
// Empty when the weld is no butt weld or its levels cannot be read.
QVariantMap curveChart(const Weld &weld, const Profile &profile);

} // namespace WeldCheck
