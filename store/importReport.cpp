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
    QStringList lines;
    if (outcomes.size() > 1)
        lines << countLine(outcomes);
    for (const Outcome &outcome : outcomes) {
        if (outcome.machine.isEmpty())
            lines << outcome.file + QStringLiteral(": ") + outcome.status;
        else
            lines << QCoreApplication::translate("MainContent", "%1: stored as %2, %n welds, %3 new", nullptr,
                                                 outcome.welds)
                             .arg(outcome.file, outcome.machine, QString::number(outcome.newWelds));
        if (!outcome.cutWelds.isEmpty())
            lines << QStringLiteral("  ") + cutWeldsText(outcome.cutWelds);
    }
    return lines.join(u'\n');
}

QString storedText(const QString &machine, int welds, int newWelds)
{
    return QCoreApplication::translate("MainContent", "%1: %n welds, %2 new", nullptr, welds)
            .arg(machine, QString::number(newWelds));
}

QString heldText(int welds)
{
    return QCoreApplication::translate("MainContent", "The machine now holds %n welds", nullptr, welds);
}

QString cutWeldsText(const QVector<qint64> &welds)
{
    QStringList numbers;
    for (const qint64 weld : welds)
        numbers << QString::number(weld);
    return QCoreApplication::translate("MainContent", "Incomplete weld lines left out (the complete welds are "
                                                      "kept): nr %1").arg(numbers.join(QStringLiteral(", ")));
}

} // namespace ImportReport
