/*
 * Turns an Outcome into one JSON object or one text line, prints a list of outcomes as one JSON
 * array, fills an Outcome from an import report's result, and adds the reason the store cannot be
 * written to a failed save's status.
 */
#include "cli/outcome.h"

#include "cli/command.h"
#include "cli/console.h"
#include "store/storeAccess.h"
#include "store/welderStore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace Cli {

QJsonObject Outcome::json() const
{
    // Empty texts and negative counts become JSON null, so "not known" (-1) reaches scripts as
    // null, never as -1.
    const auto orNull = [](const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); };
    const auto count = [](int n) { return n < 0 ? QJsonValue() : QJsonValue(n); };
    // A machine named on the command line is the source itself.
    QJsonObject object{{QStringLiteral("machine"), orNull(machine)},
                       {QLatin1String(sourceKey), source},
                       {QLatin1String(doneKey), done},
                       {QStringLiteral("welds"), count(welds)},
                       {QStringLiteral("refused"), orNull(refused)}};
    // qstrcmp compares the key's characters, so newWelds and keptAside appear only on stored
    // outcomes. keptAside is null when nothing was kept aside.
    if (qstrcmp(doneKey, "stored") == 0) {
        object.insert(QStringLiteral("newWelds"), count(newWelds));
        // A file of the store that the write kept aside.
        QJsonValue kept;
        if (!keptAside.isEmpty())
            kept = QJsonObject{{QStringLiteral("file"), QDir::toNativeSeparators(keptAside.path)},
                               {QStringLiteral("keptAs"), QDir::toNativeSeparators(keptAside.keptAs)},
                               {QStringLiteral("machine"), orNull(keptAside.machine)}};
        object.insert(QStringLiteral("keptAside"), kept);
    }
    // The members of more go in last and replace any member of the same name.
    for (auto it = more.begin(); it != more.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QString Outcome::line() const
{
    QString text = Console::shown(source) + QStringLiteral(": ") + status;
    // The counts are shown only when both are known. For example, source a.fsd stored as W1 with
    // 40 welds, 3 of them new, gives "a.fsd: STATUS (stored as W1, 40 welds, 3 new)". The local
    // detail here hides the member of that name.
    if (done && welds >= 0 && newWelds >= 0) {
        QString detail = QCoreApplication::translate("Cli", "%1 welds, %2 new").arg(welds).arg(newWelds);
        if (machine != source)
            detail = QCoreApplication::translate("Cli", "stored as %1").arg(Console::shown(machine))
                     + QStringLiteral(", ") + detail;
        text += QStringLiteral(" (") + detail + u')';
    } else if (!detail.isEmpty()) {
        text += QStringLiteral(" (") + detail + u')';
    }
    return text;
}

void printJson(const QList<Outcome> &outcomes)
{
    QJsonArray array;
    for (const Outcome &outcome : outcomes)
        array.append(outcome.json());
    Console::out(QJsonDocument(array).toJson());
}

void fillStored(Outcome &outcome, const ImportReport::Outcome &stored)
{
    outcome.details = ImportReport::detailLines(stored);
    outcome.keptAside = stored.keptAside;
    // Without a machine name, the counts stay -1, and line() falls back to the detail.
    if (stored.machine.isEmpty())
        return;
    outcome.machine = stored.machine;
    outcome.welds = stored.welds;
    outcome.newWelds = stored.newWelds;
}

QString withStoreProblem(const QString &status, qint64 bytes)
{
    // Only this one status gets the store's problem appended. The comparison is with the
    // translated text, so it must match the MainContent translation exactly.
    if (status != QCoreApplication::translate("MainContent", "The data could not be saved"))
        return status;
    const QString problem = StoreAccess::writeProblem(WelderStore::welderFolder(), bytes);
    return problem.isEmpty() ? status : status + QStringLiteral(": ") + problem;
}

} // namespace Cli
