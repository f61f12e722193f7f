#pragma once

#include <QString>
#include <QVariantMap>
#include <QVector>

namespace WeldCheck {
class MachineCheck;
}

// The weld check's figures of a set of welds (a site's, or those its page
// shows), as its pages and report read them. A plain map:
//   "welds"                  welds counted
//   "critical", "advisory",  welds by their worst finding
//   "unknown", "none"
//   "checks"                 [{"check": id, "critical": n, "advisory": n,
//                            "unknown": n}], findings per check id, the most
//                            frequent first (then by id); a finding across a
//                            machine's welds counts for each weld it names
//   "operators", "machines"  [{"name", "welds", "critical", "advisory",
//                            "unknown", "none"}] by name: the welds of each
//                            by their worst finding
namespace CheckFigures {

struct Weld {
    const WeldCheck::MachineCheck *check = nullptr; // its machine's check
    int weld = -1;                                 // its place in the machine's welds
    QString machine;
    QString operatorr;
};

QVariantMap figures(const QVector<Weld> &welds);

} // namespace CheckFigures
