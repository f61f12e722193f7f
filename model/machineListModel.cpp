/*
 * A list model of stored machines for the home list. `stored` holds every machine in the order it
 * was added. `rows` holds only those whose name matches the search, kept sorted by a numeric,
 * case-insensitive collator. add and remove update `rows` with row insert and remove signals,
 * while setMachines and setSearch rebuild it with a model reset.
 */
#include "model/machineListModel.h"

#include <algorithm>

namespace {

// The user's locale; the "C" locale compares code points only, so it gets
// the common English order instead.
QLocale sortLocale()
{
    const QLocale locale;
    // The default-constructed QLocale is the application's default locale.
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

} // namespace

MachineListModel::MachineListModel(QObject *parent) : QAbstractListModel(parent), collator(sortLocale())
{
    // "ZZ 315_2_1" before "ZZ 315_10_1", and letter case only where names
    // are otherwise equal.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int MachineListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: no index has children.
    return parent.isValid() ? 0 : rows.size();
}

QVariant MachineListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows.size())
        return QVariant();
    const Machine &machine = *rows.at(index.row());
    switch (role) {
    // DisplayRole and NameRole both give the machine's name.
    case Qt::DisplayRole:
    case NameRole: return machine.name();
    case WelderTypeRole: return machine.welderType();
    case WeldCountRole: return machine.weldCount();
    // Both summary values are worked out the first time they are asked for. If no loader asked
    // first, that work happens here, on the caller's thread.
    case LastWeldRole: return machine.lastWeldText();
    case ErrorCountRole: return machine.errorCount();
    default: return QVariant();
    }
}

QHash<int, QByteArray> MachineListModel::roleNames() const
{
    return {{NameRole, "name"},
            {WelderTypeRole, "welderType"},
            {WeldCountRole, "weldCount"},
            {LastWeldRole, "lastWeld"},
            {ErrorCountRole, "errorCount"}};
}

MachinePtr MachineListModel::find(const QString &name) const
{
    // Searches `stored`, not `rows`, so machines hidden by the search are found too; the first
    // machine with that name wins.
    for (const MachinePtr &machine : stored) {
        if (machine->name() == name)
            return machine;
    }
    return MachinePtr();
}

void MachineListModel::add(const MachinePtr &machine, bool replace)
{
    if (!machine)
        return;
    // remove drops only the first machine with that name. The new one then goes to the end of
    // `stored`.
    if (replace)
        remove(machine->name());
    stored.append(machine);
    // Counts and signals change even when the search hides the machine.
    if (isShown(*machine))
        insertRow(machine);
    emit countChanged();
    emit machinesChanged();
}

bool MachineListModel::remove(const QString &name)
{
    for (int i = 0; i < stored.size(); ++i) {
        if (stored.at(i)->name() == name) {
            const MachinePtr machine = stored.takeAt(i);
            // Matches by pointer in `rows`; it does nothing if the search hid the machine.
            removeRow(machine);
            emit countChanged();
            emit machinesChanged();
            return true;
        }
    }
    return false;
}

void MachineListModel::setMachines(const QVector<MachinePtr> &machines)
{
    stored.clear();
    for (const MachinePtr &machine : machines) {
        // Null pointers are dropped here, so later code can dereference every stored machine.
        if (machine)
            stored.append(machine);
    }
    rebuildRows();
    emit countChanged();
    emit machinesChanged();
}

void MachineListModel::setSearch(const QString &text)
{
    if (text == searchText)
        return;
    searchText = text;
    rebuildRows();
    emit searchChanged();
    emit countChanged();
}

QString MachineListModel::nameAt(int row) const
{
    return row >= 0 && row < rows.size() ? rows.at(row)->name() : QString();
}

int MachineListModel::rowOf(const QString &name) const
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i)->name() == name)
            return i;
    }
    return -1;
}

bool MachineListModel::isShown(const Machine &machine) const
{
    // An empty search shows every machine; otherwise the match is a case-insensitive substring of
    // the name.
    return searchText.isEmpty() || machine.name().contains(searchText, Qt::CaseInsensitive);
}

bool MachineListModel::before(const MachinePtr &a, const MachinePtr &b) const
{
    const int order = collator.compare(a->name(), b->name());
    // Collator ties, such as names that differ only in case, fall back to a plain QString
    // comparison, so the order is fixed.
    return order != 0 ? order < 0 : a->name() < b->name();
}

// After every row that sorts before or equal to it: machines of one name keep
// the store's order.
int MachineListModel::insertionRow(const MachinePtr &machine) const
{
    // upper_bound needs `rows` to stay sorted by `before`. Inserting after equal rows keeps
    // machines with the same name in store order.
    const auto at = std::upper_bound(rows.cbegin(), rows.cend(), machine,
                                     [this](const MachinePtr &a, const MachinePtr &b) { return before(a, b); });
    return int(at - rows.cbegin());
}

void MachineListModel::insertRow(const MachinePtr &machine)
{
    const int row = insertionRow(machine);
    beginInsertRows(QModelIndex(), row, row);
    rows.insert(row, machine);
    endInsertRows();
}

void MachineListModel::removeRow(const MachinePtr &machine)
{
    const int row = rows.indexOf(machine);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    rows.removeAt(row);
    endRemoveRows();
}

void MachineListModel::rebuildRows()
{
    beginResetModel();
    rows.clear();
    // Rows are inserted one at a time at their sorted places inside a single reset.
    for (const MachinePtr &machine : qAsConst(stored)) {
        if (isShown(*machine))
            rows.insert(insertionRow(machine), machine);
    }
    endResetModel();
}
