/*
 * Shows a weld list model as a sortable table with a choice of columns and a multi-row selection,
 * without copying the welds. Each cell asks the source model through the role that `Columns` names
 * for its column. `order` maps table rows to source rows, and `selected` is indexed by source row,
 * so sorting carries the selection along with its welds. setSource learns the source's role names
 * and listens for its changes; rebuild clears the selection and sorts again, while setSort only
 * reorders `order`. Columns whose role the source lacks are left out of allColumns.
 */
#include "model/weldTableModel.h"

#include "model/weldFilter.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {

// Decides how sortRows builds a row's key.
enum class Kind { Text, Number, Date, Time, Result };

struct Column {
    const char *key;
    const char *role; // of the weld list
    Kind kind;
};

// The weld check's mark, once the check exists, is one more column here.
const Column Columns[] = {
    {"machine", "machine", Kind::Text},
    {"nr", "weldNr", Kind::Number},
    {"date", "weldDate", Kind::Date},
    {"time", "weldTime", Kind::Time},
    {"operator", "operatorr", Kind::Text},
    {"site", "construction", Kind::Text},
    {"diameter", "diameter", Kind::Number},
    {"pipe", "pipe", Kind::Text},
    {"result", "errorNr", Kind::Result},
};

// A linear search; a null result for an unknown key means no role and no sort.
const Column *columnOf(const QString &key)
{
    for (const Column &column : Columns) {
        if (key == QLatin1String(column.key))
            return &column;
    }
    return nullptr;
}

// What a row is sorted by: its value, then a second value for equal ones.
struct SortKey {
    // A missing value sorts last in either direction.
    bool missing = true;
    double first = 0;
    double second = 0;
};

// The user's language orders names; the "C" locale would compare code
// points only, so it gets the common English order instead.
QCollator nameCollator()
{
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
    // Numeric mode puts "Site 2" before "Site 10"; case is ignored.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The place of each distinct text among all of them, in the collator's
// order (texts it finds equal by their code points).
QHash<QString, int> ranks(const QVector<QString> &texts)
{
    QHash<QString, int> rank;
    for (const QString &text : texts)
        rank.insert(text, 0);
    QStringList distinct = rank.keys();
    const QCollator collator = nameCollator();
    std::sort(distinct.begin(), distinct.end(), [&](const QString &a, const QString &b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    for (int i = 0; i < distinct.size(); ++i)
        rank[distinct.at(i)] = i;
    return rank;
}

int verdictRank(const QString &verdict)
{
    static const QStringList verdicts = {QStringLiteral("correct"), QStringLiteral("correctWithNote"),
                                         QStringLiteral("error"), QStringLiteral("unknown")};
    const int rank = verdicts.indexOf(verdict);
    // An empty or unknown verdict ranks after all four named ones.
    return rank < 0 ? verdicts.size() : rank;
}

// Minutes of the day of "hh:mm", -1 when it cannot be read.
int minutesOf(const QString &time)
{
    // The fixed date lets only the time decide. Example: "07:05" gives a key ending in 0705, so 7
    // * 60 + 5 = 425.
    const qint64 key = WeldFilter::dateKey(QStringLiteral("2000-01-01"), time);
    return key < 0 ? -1 : int(key / 100 % 100) * 60 + int(key % 100);
}

} // namespace

const QStringList &WeldTableModel::columnKeys()
{
    // Built once from `Columns`, in its order.
    static const QStringList keys = [] {
        QStringList list;
        for (const Column &column : Columns)
            list.append(QLatin1String(column.key));
        return list;
    }();
    return keys;
}

WeldTableModel::WeldTableModel(QObject *parent) : QAbstractTableModel(parent) {}

int WeldTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : order.size();
}

int WeldTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shownColumns.size();
}

QHash<int, QByteArray> WeldTableModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {TextRole, "text"}, {VerdictRole, "verdict"},
            {SelectedRole, "selected"}, {ColumnKeyRole, "columnKey"}};
}

QVariant WeldTableModel::sourceValue(int sourceRow, int role) const
{
    // A role of -1, for a name the source does not have, gives an empty value; the source is a
    // list, so column 0.
    if (!list || role < 0)
        return QVariant();
    return list->data(list->index(sourceRow, 0), role);
}

int WeldTableModel::roleOf(const QString &key) const
{
    const Column *column = columnOf(key);
    // Column key to role name to the source's role number.
    return column ? sourceRoles.value(column->role, -1) : -1;
}

QVariant WeldTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= order.size() || index.column() >= shownColumns.size())
        return QVariant();
    const int source = order.at(index.row());
    const QString &key = shownColumns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    // Display and text both give the source value as it stands.
    case TextRole: return sourceValue(source, roleOf(key));
    case VerdictRole: return sourceValue(source, sourceRoles.value("verdict", -1));
    // Read by source row, so the mark follows its weld through sorting.
    case SelectedRole: return selected.at(source);
    case ColumnKeyRole: return key;
    default: return QVariant();
    }
}

void WeldTableModel::setSource(QObject *source)
{
    auto *model = qobject_cast<QAbstractItemModel *>(source);
    // The same model again changes nothing; the old connections are dropped so that the old source
    // no longer triggers rebuild.
    if (model == list)
        return;
    if (list)
        disconnect(list, nullptr, this, nullptr);
    list = model;
    sourceRoles.clear();
    if (list) {
        const QHash<int, QByteArray> names = list->roleNames();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            sourceRoles.insert(it.value(), it.key());
        connect(list, &QAbstractItemModel::modelReset, this, &WeldTableModel::rebuild);
        connect(list, &QAbstractItemModel::layoutChanged, this, &WeldTableModel::rebuild);
        connect(list, &QAbstractItemModel::rowsInserted, this, &WeldTableModel::rebuild);
        connect(list, &QAbstractItemModel::rowsRemoved, this, &WeldTableModel::rebuild);
        // A change of values repaints every cell but does not sort again; structural changes
        // rebuild, which also clears the selection.
        connect(list, &QAbstractItemModel::dataChanged, this, [this] {
            if (!order.isEmpty())
                emit dataChanged(index(0, 0), index(order.size() - 1, shownColumns.size() - 1));
        });
    }
    // The columns this list has, as chosen before where it has them.
    QStringList keys;
    for (const QString &key : shownColumns.isEmpty() ? allColumns() : shownColumns) {
        if (allColumns().contains(key))
            keys.append(key);
    }
    beginResetModel();
    // Columns chosen before are kept in their order where the new source has them; if none remain,
    // all columns are shown. Example: {nr, pipe} on a source without "pipe" becomes {nr}.
    shownColumns = keys.isEmpty() ? allColumns() : keys;
    endResetModel();
    emit sourceChanged();
    emit columnsChanged();
    // The row count can differ, so order and selection are made anew.
    rebuild();
}

QStringList WeldTableModel::allColumns() const
{
    QStringList keys;
    for (const Column &column : Columns) {
        if (sourceRoles.contains(column.role))
            keys.append(QLatin1String(column.key));
    }
    return keys;
}

void WeldTableModel::setColumns(const QStringList &keys)
{
    QStringList wanted;
    const QStringList available = allColumns();
    // Unknown and repeated keys are dropped and the given order is kept; an empty result leaves
    // the columns as they are, so at least one always stays.
    for (const QString &key : keys) {
        if (available.contains(key) && !wanted.contains(key))
            wanted.append(key);
    }
    if (wanted.isEmpty() || wanted == shownColumns)
        return;
    beginResetModel();
    shownColumns = wanted;
    endResetModel();
    emit columnsChanged();
}

void WeldTableModel::rebuild()
{
    beginResetModel();
    // The source rows may now be other welds, so the selection and its anchor are cleared.
    const int rows = list ? list->rowCount() : 0;
    selected = QVector<bool>(rows, false);
    anchor = -1;
    sortRows();
    endResetModel();
    emit countChanged();
    emit selectionChanged();
}

void WeldTableModel::sortRows()
{
    const int rows = list ? list->rowCount() : 0;
    // Starts with list order; without a sort column that is the result.
    order.resize(rows);
    std::iota(order.begin(), order.end(), 0);
    const Column *column = columnOf(sortKey);
    if (!column || rows == 0)
        return;
    QVector<SortKey> keys(rows);
    const int role = sourceRoles.value(column->role, -1);
    const auto text = [&](int row, int r) { return sourceValue(row, r).toString().trimmed(); };
    const auto number = [](const QString &value, SortKey &key) {
        bool ok = false;
        const double n = value.toDouble(&ok);
        key.missing = !ok;
        key.first = n;
    };
    // An empty text counts as missing.
    if (column->kind == Kind::Text) {
        QVector<QString> values(rows);
        for (int row = 0; row < rows; ++row)
            values[row] = text(row, role);
        const QHash<QString, int> rank = ranks(values);
        for (int row = 0; row < rows; ++row) {
            keys[row].missing = values.at(row).isEmpty();
            keys[row].first = rank.value(values.at(row));
        }
    } else if (column->kind == Kind::Number) {
        for (int row = 0; row < rows; ++row)
            number(text(row, role), keys[row]);
    } else if (column->kind == Kind::Date || column->kind == Kind::Time) {
        const int dateRole = sourceRoles.value("weldDate", -1);
        const int timeRole = sourceRoles.value("weldTime", -1);
        for (int row = 0; row < rows; ++row) {
            const QString time = text(row, timeRole);
            const qint64 when = WeldFilter::dateKey(text(row, dateRole), time);
            SortKey &key = keys[row];
            if (column->kind == Kind::Date) {
                key.missing = when < 0;
                key.first = double(when);
            } else {
                const int minutes = minutesOf(time);
                key.missing = minutes < 0;
                key.first = minutes;
                key.second = double(when);
            }
        }
    } else { // the verdict, then the code
        const int verdictRole = sourceRoles.value("verdict", -1);
        QVector<QString> codes(rows);
        for (int row = 0; row < rows; ++row)
            codes[row] = text(row, role);
        const QHash<QString, int> rank = ranks(codes);
        for (int row = 0; row < rows; ++row) {
            keys[row].missing = false;
            keys[row].first = verdictRank(sourceValue(row, verdictRole).toString());
            keys[row].second = rank.value(codes.at(row));
        }
    }
    const bool down = descending;
    // Missing rows go last in either direction; descending flips only the value comparisons, and
    // the stable sort keeps list order among equal keys.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const SortKey &x = keys.at(a);
        const SortKey &y = keys.at(b);
        if (x.missing != y.missing)
            return y.missing;
        if (x.missing)
            return false;
        if (x.first != y.first)
            return down ? x.first > y.first : x.first < y.first;
        if (x.second != y.second)
            return down ? x.second > y.second : x.second < y.second;
        return false;
    });
}

void WeldTableModel::sortBy(const QString &key)
{
    // Picking the same column cycles it: ascending, then descending, then unsorted; a new column
    // always starts ascending.
    if (key == sortKey && descending)
        setSort(QString(), false);
    else
        setSort(key, key == sortKey && !key.isEmpty());
}

void WeldTableModel::setSort(const QString &key, bool down)
{
    // An unknown key, or a column the source lacks, means unsorted, and unsorted is never
    // descending.
    const QString wanted = columnOf(key) && allColumns().contains(key) ? key : QString();
    if (wanted == sortKey && down == descending)
        return;
    sortKey = wanted;
    descending = !wanted.isEmpty() && down;
    // The selection stays with its welds.
    emit layoutAboutToBeChanged();
    sortRows();
    emit layoutChanged();
    emit sortChanged();
}

void WeldTableModel::selectionTouched()
{
    // Any row may have changed, so the whole table is announced for SelectedRole.
    if (!order.isEmpty())
        emit dataChanged(index(0, 0), index(order.size() - 1, shownColumns.size() - 1), {SelectedRole});
    emit selectionChanged();
}

void WeldTableModel::select(int row, bool extend, bool toggle)
{
    // A plain pick selects just this row and makes it the anchor; toggle flips one row and moves
    // the anchor. Extend selects from the anchor's current row to this one, replacing the
    // selection unless toggle is set too, and leaves the anchor where it was. Example: anchor at
    // row 2, then select(5, true, false) selects rows 2 to 5.
    if (row < 0 || row >= order.size())
        return;
    const int source = order.at(row);
    // The anchor is stored as a source row, so after sorting the range starts where that weld now
    // sits; no anchor gives -1, and extend then acts as a plain pick or toggle.
    const int from = anchor >= 0 ? rowOfSource(anchor) : -1;
    if (extend && from >= 0) {
        if (!toggle)
            selected.fill(false);
        for (int r = qMin(from, row); r <= qMax(from, row); ++r)
            selected[order.at(r)] = true;
    } else if (toggle) {
        selected[source] = !selected.at(source);
        anchor = source;
    } else {
        selected.fill(false);
        selected[source] = true;
        anchor = source;
    }
    selectionTouched();
}

void WeldTableModel::selectAll()
{
    selected.fill(true);
    selectionTouched();
}

void WeldTableModel::clearSelection()
{
    selected.fill(false);
    anchor = -1;
    selectionTouched();
}

bool WeldTableModel::isSelected(int row) const
{
    // Out of range gives false.
    return row >= 0 && row < order.size() && selected.at(order.at(row));
}

int WeldTableModel::sourceRow(int row) const
{
    return row >= 0 && row < order.size() ? order.at(row) : -1;
}

int WeldTableModel::rowOfSource(int source) const
{
    // A linear search; -1 when the source row is not in `order`.
    return order.indexOf(source);
}

QVariantList WeldTableModel::outputRows() const
{
    // Gives the selected rows in table order, or every row when none is selected; the values are
    // source rows.
    const bool some = selected.contains(true);
    QVariantList rows;
    rows.reserve(some ? selectedCount() : order.size());
    for (const int source : order) {
        if (!some || selected.at(source))
            rows.append(source);
    }
    return rows;
}
