/*
 * Presents a SiteIndex's site summaries as a flat list model, narrowed by a search text. Each
 * rebuild copies the index's summaries into `all` and keeps in `shown` the places of those that
 * match. Rows, `data` and `nameAt` go through `shown`, while `totalCount` counts `all`. A rebuild,
 * which resets the whole model, follows each `changed` from the index and each new search text.
 */
#include "model/siteListModel.h"

SiteListModel::SiteListModel(SiteIndex *index, QObject *parent) : QAbstractListModel(parent), index(index)
{
    connect(index, &SiteIndex::changed, this, [this] {
        rebuild();
        emit sitesChanged();
    });
    rebuild();
}

int SiteListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown.size();
}

QVariant SiteListModel::data(const QModelIndex &modelIndex, int role) const
{
    if (!modelIndex.isValid() || modelIndex.row() < 0 || modelIndex.row() >= shown.size())
        return QVariant();
    const SiteSummary &site = all.at(shown.at(modelIndex.row()));
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return site.name;
    case KeyRole: return site.key;
    case MachineCountRole: return site.machines.size();
    case WeldCountRole: return site.welds;
    case ErrorCountRole: return site.errors;
    case OperatorCountRole: return site.operators.size();
    case FirstWeldRole: return site.firstWeldText;
    case LastWeldRole: return site.lastWeldText;
    default: return QVariant();
    }
}

QHash<int, QByteArray> SiteListModel::roleNames() const
{
    return {{NameRole, "name"},
            {KeyRole, "key"},
            {MachineCountRole, "machineCount"},
            {WeldCountRole, "weldCount"},
            {ErrorCountRole, "errorCount"},
            {OperatorCountRole, "operatorCount"},
            {FirstWeldRole, "firstWeld"},
            {LastWeldRole, "lastWeld"}};
}

void SiteListModel::setSearch(const QString &text)
{
    if (text == searchText)
        return;
    searchText = text;
    rebuild();
    emit searchChanged();
}

QString SiteListModel::nameAt(int row) const
{
    return row >= 0 && row < shown.size() ? all.at(shown.at(row)).name : QString();
}

void SiteListModel::rebuild()
{
    beginResetModel();
    all = index->sites();
    unsited = index->weldsWithoutSite();
    shown.clear();
    // The search text goes through the same siteKey as the sites' keys, so "  North  ROAD" matches
    // the key "north road". The text may stand anywhere in the key, and an empty search keeps
    // every row.
    const QString wanted = SiteIndex::siteKey(searchText);
    for (int i = 0; i < all.size(); ++i) {
        if (wanted.isEmpty() || all.at(i).key.contains(wanted))
            shown.append(i);
    }
    endResetModel();
    emit countChanged();
}
