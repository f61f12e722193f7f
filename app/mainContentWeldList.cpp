#include "app/mainContent.h"

#include "model/machineCheck.h"
#include "model/machineListModel.h"
#include "model/records.h"
#include "model/weldFilter.h"
#include "model/weldListModel.h"
#include "model/weldTableModel.h"

#include <QCoreApplication>
#include <QQmlEngine>

// The weld table of the welder page. The page holds the model; the filter
// runs here over the machine's weld maps without copying them. The table
// of columns that the welder page and a site's page offer beside their
// list is a QML type of its own.

namespace {

void registerWeldTypes()
{
    qmlRegisterType<WeldTableModel>("Fusora.Welds", 1, 0, "WeldTableModel");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerWeldTypes)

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
