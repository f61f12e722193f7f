#include "cli/outcome.h"

#include "app/mainContent.h"
#include "cli/command.h"
#include "cli/console.h"
#include "model/machineListModel.h"
#include "store/storeAccess.h"
#include "store/welderStore.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Cli {

QJsonObject Outcome::json() const
{
    const auto orNull = [](const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); };
    const auto count = [](int n) { return n < 0 ? QJsonValue() : QJsonValue(n); };
    // A machine named on the command line is the source itself.
    QJsonObject object{{QStringLiteral("machine"), orNull(machine)},
                       {QLatin1String(sourceKey), source},
                       {QLatin1String(doneKey), done},
                       {QStringLiteral("welds"), count(welds)},
                       {QStringLiteral("refused"), orNull(refused)}};
    if (qstrcmp(doneKey, "stored") == 0)
        object.insert(QStringLiteral("newWelds"), count(newWelds));
    for (auto it = more.begin(); it != more.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QString Outcome::line() const
{
    QString text = Console::shown(source) + QStringLiteral(": ") + status;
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

QHash<QString, int> weldCounts(const MainContent &content)
{
    QHash<QString, int> counts;
    const auto *list = qobject_cast<MachineListModel *>(content.getMachineList());
    for (const MachinePtr &machine : list->machines())
        counts.insert(machine->name(), machine->weldCount());
    return counts;
}

void fillStored(Outcome &outcome, const MainContent &content, const QHash<QString, int> &before,
                const QString &name)
{
    const auto *list = qobject_cast<MachineListModel *>(content.getMachineList());
    const MachinePtr machine = !name.isEmpty()              ? list->find(name)
                               : list->machines().isEmpty() ? MachinePtr()
                                                            : list->machines().constLast();
    if (!machine)
        return;
    outcome.machine = machine->name();
    outcome.welds = machine->weldCount();
    outcome.newWelds = qMax(0, outcome.welds - before.value(outcome.machine, 0));
}

QString withStoreProblem(const QString &status, qint64 bytes)
{
    if (status != QCoreApplication::translate("MainContent", "The data could not be saved"))
        return status;
    const QString problem = StoreAccess::writeProblem(WelderStore::welderFolder(), bytes);
    return problem.isEmpty() ? status : status + QStringLiteral(": ") + problem;
}

} // namespace Cli
