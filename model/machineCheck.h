#pragma once

#include "model/checkProfiles.h"
#include "model/weldCheck.h"

#include <QBitArray>
#include <QSharedPointer>
#include <QVector>

#include <algorithm>

class Machine;

// The weld check of one stored machine under one setup: each weld's
// findings (checkWeld under the profile that the setup chooses for it) and
// the findings across its welds (the numbering, the dates, the cylinder
// area). Worked out once per machine and setup (Machine::check), then only
// read: a weld's worst severity is one byte, so that a list of tens of
// thousands of welds marks each at no cost.
namespace WeldCheck {

class MachineCheck
{
public:
    // Every weld of the machine and the machine as a whole.
    static QSharedPointer<const MachineCheck> of(const Machine &machine, const SetupPtr &setup);

    bool isFor(const Setup &setup) const { return &setup == m_setup.data(); }
    const SetupPtr &setup() const { return m_setup; }

    int weldCount() const { return m_worst.size(); }
    // The worst of a weld's own findings and of the machine's findings that
    // name it; None outside the welds.
    Severity worst(int weld) const
    {
        return weld >= 0 && weld < m_worst.size() ? Severity(m_worst.at(weld)) : Severity::None;
    }
    // Every weld's worst, as bytes (Severity values) in weld order.
    const QByteArray &worstBytes() const { return m_worst; }
    // A weld's findings: those of its record, then the machine's that name it.
    QVector<Finding> findings(int weld) const;
    // The same one by one, without a copy: visit(const Finding &).
    template<typename Visit>
    void forEachFinding(int weld, Visit &&visit) const
    {
        if (weld < 0 || weld >= m_worst.size())
            return;
        for (int i = m_begin.at(weld); i < m_begin.at(weld + 1); ++i)
            visit(m_own.at(i));
        for (auto it = std::lower_bound(m_named.cbegin(), m_named.cend(), qMakePair(weld, 0));
             it != m_named.cend() && it->first == weld; ++it)
            visit(m_machine.at(it->second));
    }
    // The findings across the machine's welds (numbering, dates, cylinder area).
    const QVector<Finding> &machineFindings() const { return m_machine; }
    // The profile that judged a weld (the setup's "Required values" outside the welds).
    const Profile &profile(int weld) const;

    // Welds by their worst severity: how many have a critical finding at
    // worst, an advisory one, only findings that cannot judge, and none.
    struct Counts {
        int critical = 0, advisory = 0, unknown = 0, none = 0;
    };
    Counts counts() const;

    // The welds whose weld number (WelderText::weldNumber) is `number`, and
    // the number of a weld (false when it is no number).
    QVector<int> weldsNumbered(qint64 number) const;
    bool weldNumber(int weld, qint64 &number) const;

private:
    SetupPtr m_setup;
    QByteArray m_worst;          // per weld, a Severity
    QByteArray m_profile;        // per weld, the index of its profile in the setup's profiles
    QVector<int> m_begin;        // per weld, where its own findings begin in m_own (and the end)
    QVector<Finding> m_own;
    QVector<Finding> m_machine;
    QVector<QPair<int, int>> m_named; // (weld, index into m_machine) for each weld a finding names, by weld
    QVector<qint64> m_numbers;   // per weld, its number
    QBitArray m_numbered;        // per weld, whether its number could be read
};

} // namespace WeldCheck
