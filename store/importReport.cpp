/*
 * Turns the outcomes of writes into the store into the text an import shows the user. of() builds
 * an Outcome from a StoreWriter::Outcome. text() joins a count line, one line per file, and each
 * file's indented detail lines from detailLines(). Every text goes through translate under
 * "MainContent", so %n picks the plural form.
 */
#include "store/importReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ImportReport {

// Only a write with no failure and a non-null machine fills machine, welds and newWelds. Otherwise
// machine stays empty, which countLine() and text() read as refused.
Outcome of(const StoreWriter::Outcome &stored, const QString &file, const QString &name)
{
    Outcome outcome;
    outcome.file = file;
    outcome.status = stored.failure;
    outcome.cutWelds = stored.cutWelds;
    outcome.keptAside = stored.keptAside;
    if (stored.failure.isEmpty() && stored.machine) {
        outcome.machine = name;
        // With 62 welds afterwards and weldsBefore at 50, newWelds below is 12; qMax keeps it from
        // going below 0.
        outcome.welds = stored.machine->weldCount();
        // Against the file as this write found it under the machine's lock:
        // another writer's welds stored meanwhile are not counted as new.
        outcome.newWelds = qMax(0, outcome.welds - stored.weldsBefore);
    }
    return outcome;
}

QString countLine(const QVector<Outcome> &outcomes)
{
    int stored = 0;
    for (const Outcome &outcome : outcomes) {
        // A file counts as stored by its machine name alone: three outcomes, two with a machine,
        // read "2 of 3 files stored".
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
        // Refused files show the writer's failure text after the name; stored ones give fileWelds
        // as the plural count %n.
        if (outcome.machine.isEmpty())
            lines << outcome.file + QStringLiteral(": ") + outcome.status;
        else
            lines << QCoreApplication::translate("MainContent", "%1: stored as %2, %n welds, %3 new", nullptr,
                                                 outcome.fileWelds)
                             .arg(outcome.file, outcome.machine, QString::number(outcome.newWelds));
        // Detail lines follow their file's line, indented by two spaces.
        for (const QString &line : detailLines(outcome))
            lines << QStringLiteral("  ") + line;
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

bool hasDetails(const Outcome &outcome)
{
    return !outcome.cutWelds.isEmpty() || !outcome.keptAside.isEmpty();
}

QString cutWeldsText(const QVector<qint64> &welds)
{
    QStringList numbers;
    for (const qint64 weld : welds)
        numbers << QString::number(weld);
    return QCoreApplication::translate("MainContent", "Incomplete weld lines left out (the complete welds are "
                                                      "kept): nr %1").arg(numbers.join(QStringLiteral(", ")));
}

QString keptAsideText(const StoreWriter::KeptAside &kept)
{
    if (kept.isEmpty())
        return QString();
    const QString file = QFileInfo(kept.path).fileName();
    const QString keptAs = QDir::toNativeSeparators(kept.keptAs);
    // A kept file that read as a machine is named with it; otherwise status tells why it did not
    // read.
    if (!kept.machine.isEmpty())
        return QCoreApplication::translate("MainContent", "The file %1 held the machine %2; it was kept aside as %3 "
                                                          "and is listed again from there")
                .arg(file, kept.machine, keptAs);
    return QCoreApplication::translate("MainContent", "The file %1 did not read as a machine (%2); it was kept aside "
                                                      "as %3")
            .arg(file, kept.status, keptAs);
}

QStringList detailLines(const Outcome &outcome)
{
    QStringList lines;
    if (!outcome.cutWelds.isEmpty())
        lines << cutWeldsText(outcome.cutWelds);
    if (!outcome.keptAside.isEmpty())
        lines << keptAsideText(outcome.keptAside);
    return lines;
}

} // namespace ImportReport
