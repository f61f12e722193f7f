#include "app/mainContent.h"

#include "model/machineCheck.h"
#include "model/machineListModel.h"
#include "model/records.h"
#include "model/weldFilter.h"
#include "model/weldListModel.h"

#include <QQmlEngine>

// The weld table of the welder page. The page holds the model; the filter
// runs here over the machine's weld maps without copying them.

QObject *MainContent::createWeldList(QVariantMap welderData)
{
    waitForLoad();
    WeldListModel *model = nullptr;
    const MachinePtr machine = welderData.contains(QStringLiteral("Welds"))
            ? MachinePtr() : machineList->find(WelderModel::welderMapName(welderData));
    if (machine) {
        model = new WeldListModel(machine);
        model->setCheck(machine->check(checkSetup));
    } else {
        model = new WeldListModel(welderData);
    }
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

void MainContent::filterWeldList(QObject *weldList, QVariantMap criteria)
{
    if (auto *model = qobject_cast<WeldListModel *>(weldList))
        model->applyFilter(WeldFilter::criteriaFromMap(criteria, model->welderType()));
}
