#include "app/mainContent.h"

#include "model/weldFilter.h"
#include "model/weldListModel.h"

#include <QQmlEngine>

// The weld table of the welder page. The page holds the model; the filter
// runs here over the machine's weld maps without copying them.

QObject *MainContent::createWeldList(QVariantMap welderData)
{
    auto *model = new WeldListModel(welderData);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QObject *MainContent::createListedWeldList(QString welderFile)
{
    for (const QVariant &entry : qAsConst(welderList)) {
        const QVariantMap welder = entry.toMap();
        if (welder.value(QStringLiteral("file")).toString() == welderFile)
            return createWeldList(welder);
    }
    return nullptr;
}

void MainContent::filterWeldList(QObject *weldList, QVariantMap criteria)
{
    if (auto *model = qobject_cast<WeldListModel *>(weldList))
        model->applyFilter(WeldFilter::criteriaFromMap(criteria, model->welderType()));
}
