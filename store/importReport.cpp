#include "store/importReport.h"

#include <QCoreApplication>
#include <QStringList>

namespace ImportReport {

QString countLine(const QVector<Outcome> &outcomes)
{
    int stored = 0;
    for (const Outcome &outcome : outcomes) {
        if (!outcome.machine.isEmpty())
            ++stored;
    }
    return QCoreApplication::translate("MainContent", "%1 of %2 files stored").arg(stored).arg(outcomes.size());
}

QString text(const QVector<Outcome> &outcomes)
{
    QStringList lines{countLine(outcomes)};
    for (const Outcome &outcome : outcomes) {
        if (outcome.machine.isEmpty())
            lines << outcome.file + QStringLiteral(": ") + outcome.status;
        else
            lines << QCoreApplication::translate("MainContent", "%1: stored as %2").arg(outcome.file, outcome.machine);
    }
    return lines.join(u'\n');
}

} // namespace ImportReport
