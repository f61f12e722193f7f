/*
 * Builds the weld table's rows for one machine, either from a welder map's "Welds" list or from a
 * stored machine's weld fields, keeping only the values WeldFilter::Weld holds for each weld.
 * `rows` holds every weld in list order and is never reordered, while `shown` holds the positions
 * in `rows` of the welds that pass the current filter; every row index a view passes in goes
 * through `shown` first. summarize starts with all welds shown and records the number and date
 * bounds once, applyFilter replaces `shown`, and setCheck writes each weld's worst finding into
 * `rows`. Diameter and pipe are read lazily by readPipes, and whole weld maps come from the
 * machine when there is one, otherwise from the kept `maps`.
 */
#include "model/weldListModel.h"

#include "model/errorCatalogue.h"
#include "model/machineCheck.h"
#include "model/records.h"

// The weld maps are kept in `maps` so that whole maps can be handed out later, and `rows` gets
// only the filter values of each; a missing "Welds" gives an empty list and so zero rows.
WeldListModel::WeldListModel(const QVariantMap &welder, QObject *parent)
    : QAbstractListModel(parent),
      maps(welder.value(QStringLiteral("Welds")).toList()),
      type(welder.value(QStringLiteral("welderType")).toString())
{
    // One Weld per map, at the same position as in `maps`, which readPipes, shownWelds and weldsAt
    // rely on.
    rows.reserve(maps.size());
    for (const QVariant &weld : qAsConst(maps))
        rows.append(WeldFilter::Weld::of(weld.toMap()));
    summarize();
}

// The field positions of the keys are looked up once, then weldFields reads those fields of each
// weld by its index; a null machine gives zero welds and an empty type, so the loop below never
// dereferences it.
WeldListModel::WeldListModel(const MachinePtr &machine, QObject *parent)
    : QAbstractListModel(parent), machine(machine), type(machine ? machine->welderType() : QString())
{
    const int count = machine ? machine->weldCount() : 0;
    // `fields` follows the order of Weld::keys(), because Weld::of reads the values by position.
    QVector<int> fields;
    for (const QString &key : WeldFilter::Weld::keys())
        fields.append(machine ? machine->fieldIndex(key) : -1);
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(WeldFilter::Weld::of(machine->weldFields(i, fields)));
    summarize();
}

// Example: numbers "7", "x" and "3" give a range of 3 to 7; the "x" weld has no number and does
// not count. A weld whose date cannot be read (when -1) is left out of the date texts. The
// comparisons are strict, so on equal keys the first weld in list order keeps its text.
void WeldListModel::summarize()
{
    shown.reserve(rows.size());
    bool anyNr = false;
    qint64 minKey = -1, maxKey = -1;
    dateTexts[0] = dateTexts[1] = QStringLiteral("2000-01-01 00:00");
    for (int i = 0; i < rows.size(); ++i) {
        shown.append(i);
        const WeldFilter::Weld &weld = rows.at(i);
        if (weld.hasNr) {
            // The first readable number sets both ends, so the initial 0 never widens the range.
            nrRange[0] = anyNr ? qMin(nrRange[0], weld.number) : weld.number;
            nrRange[1] = anyNr ? qMax(nrRange[1], weld.number) : weld.number;
            anyNr = true;
        }
        if (weld.when < 0)
            continue;
        if (minKey < 0 || weld.when < minKey) {
            minKey = weld.when;
            // The text is built from the weld's own date and time, not re-formatted from the key.
            dateTexts[0] = weld.date + QLatin1Char(' ') + weld.time;
        }
        if (maxKey < 0 || weld.when > maxKey) {
            maxKey = weld.when;
            dateTexts[1] = weld.date + QLatin1Char(' ') + weld.time;
        }
    }
}

QString WeldListModel::correctSign() const
{
    return ErrorCatalogue::correctSign(type);
}

int WeldListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : shown.size();
}

QVariant WeldListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= shown.size())
        return QVariant();
    // The view's row is a place in `shown`; the weld itself sits at that position in `rows`.
    const WeldFilter::Weld &weld = rows.at(shown.at(index.row()));
    switch (role) {
    case WeldNrRole: return weld.nr;
    case WeldDateRole: return weld.date;
    case WeldTimeRole: return weld.time;
    case ErrorNrRole: return weld.errorNr;
    case InvestorRole: return weld.investor;
    case ContractorRole: return weld.contractor;
    case OperatorRole: return weld.operatorr;
    case ConstructionRole: return weld.construction;
    case VerdictRole:
        // The verdict is judged from the result code together with the machine's type, so the same
        // code can read differently on another machine type.
        switch (ErrorCatalogue::verdict(weld.errorNr, type)) {
        case ErrorCatalogue::Verdict::Correct: return QStringLiteral("correct");
        case ErrorCatalogue::Verdict::CorrectWithNote: return QStringLiteral("correctWithNote");
        case ErrorCatalogue::Verdict::Error: return QStringLiteral("error");
        case ErrorCatalogue::Verdict::Unknown: return QStringLiteral("unknown");
        }
        return QVariant();
    // weldAt takes the shown row and does its own lookup through `shown`.
    case WeldRole: return weldAt(index.row());
    case DiameterRole:
    case PipeRole:
        // The first request reads both columns for every weld; both caches are indexed by weld
        // position, hence the same lookup through `shown`.
        readPipes();
        return (role == DiameterRole ? diameters : pipes).at(shown.at(index.row()));
    case CheckRole: return QLatin1String(WeldCheck::severityName(WeldCheck::Severity(weld.worst)));
    // The position in the machine's weld list, not the shown row.
    case WeldIndexRole: return shown.at(index.row());
    default: return QVariant();
    }
}

QHash<int, QByteArray> WeldListModel::roleNames() const
{
    return {{WeldNrRole, "weldNr"},         {WeldDateRole, "weldDate"},   {WeldTimeRole, "weldTime"},
            {ErrorNrRole, "errorNr"},       {InvestorRole, "investor"},   {ContractorRole, "contractor"},
            {OperatorRole, "operatorr"},    {ConstructionRole, "construction"},
            {VerdictRole, "verdict"},       {WeldRole, "weld"},             {CheckRole, "check"},
            {WeldIndexRole, "weldIndex"},   {DiameterRole, "diameter"},     {PipeRole, "pipe"}};
}

// Although const, it fills the mutable caches once; `rows` never changes after construction, so
// the cache stays valid. The pipe key depends on the machine type. A stored machine has its two
// fields read by index; a welder map has them taken from each map, where a missing key gives an
// empty text.
void WeldListModel::readPipes() const
{
    if (pipesRead)
        return;
    pipesRead = true;
    const QStringList keys = {QStringLiteral("diameter"), WelderModel::pipeKey(type)};
    diameters.resize(rows.size());
    pipes.resize(rows.size());
    QVector<int> fields;
    for (const QString &key : keys)
        fields.append(machine ? machine->fieldIndex(key) : -1);
    for (int i = 0; i < rows.size(); ++i) {
        if (machine) {
            const QVector<QString> values = machine->weldFields(i, fields);
            diameters[i] = values.at(0);
            pipes[i] = values.at(1);
        } else {
            const QVariantMap weld = maps.at(i).toMap();
            diameters[i] = weld.value(keys.at(0)).toString();
            pipes[i] = weld.value(keys.at(1)).toString();
        }
    }
}

void WeldListModel::applyFilter(const WeldFilter::Criteria &criteria)
{
    // A reset, because any number of rows may appear or vanish.
    beginResetModel();
    shown = WeldFilter::matchingRows(rows, criteria);
    // `filtered` follows which criteria are set, not how many welds pass.
    filtered = criteria.dateFrom >= 0 || criteria.dateTo >= 0 || criteria.hasInvestor || criteria.hasContractor
               || criteria.hasOperator || criteria.hasConstruction || criteria.result != WeldFilter::Result::All
               || criteria.hasNrFrom || criteria.hasNrTo || criteria.check != WeldFilter::CheckFilter::All;
    endResetModel();
    // countChanged also announces isFiltered.
    emit countChanged();
}

void WeldListModel::setCheck(const QSharedPointer<const WeldCheck::MachineCheck> &machineCheck)
{
    // Each weld's worst finding is copied into `rows`, so that the filter's check criterion and
    // CheckRole need no check; without a check every weld gets 0. The index is a weld position, so
    // the check must cover the welds in the same order.
    check = machineCheck;
    for (int i = 0; i < rows.size(); ++i)
        rows[i].worst = check ? int(check->worst(i)) : 0;
    // Only CheckRole changes here; which welds are shown stays as it was until the next
    // applyFilter.
    if (!shown.isEmpty())
        emit dataChanged(index(0), index(shown.size() - 1), {CheckRole});
}

// When the wanted text reads as a number the comparison is numeric, so " 7 " finds a weld numbered
// "07"; otherwise the trimmed texts must match exactly. The first match in shown order wins.
int WeldListModel::rowOfWeldNr(const QString &nr) const
{
    bool wantedIsNumber = false;
    const double wanted = nr.trimmed().toDouble(&wantedIsNumber);
    for (int row = 0; row < shown.size(); ++row) {
        const QString value = data(index(row), WeldNrRole).toString().trimmed();
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (wantedIsNumber ? isNumber && number == wanted : value == nr.trimmed())
            return row;
    }
    return -1;
}

QVariantList WeldListModel::shownWelds() const
{
    // The machine builds the maps for just these positions.
    if (machine)
        return machine->weldMaps(shown);
    QVariantList list;
    list.reserve(shown.size());
    for (const int i : shown)
        list.append(maps.at(i));
    return list;
}

// Example: shown {2, 5, 9} and rows [1, 7, 0] give {5, 2}; the out-of-range 7 is dropped, so the
// result can be shorter than the request.
QVector<int> WeldListModel::machineWelds(const QVariantList &rowList) const
{
    if (rowList.isEmpty())
        return shown;
    QVector<int> welds;
    welds.reserve(rowList.size());
    for (const QVariant &row : rowList) {
        const int r = row.toInt();
        if (r >= 0 && r < shown.size())
            welds.append(shown.at(r));
    }
    return welds;
}

QVariantList WeldListModel::weldsAt(const QVariantList &rowList) const
{
    const QVector<int> welds = machineWelds(rowList);
    if (machine)
        return machine->weldMaps(welds);
    QVariantList list;
    list.reserve(welds.size());
    for (const int i : welds)
        list.append(maps.at(i));
    return list;
}

QVariantMap WeldListModel::weldAt(int row) const
{
    // A row outside the shown ones gives an empty map.
    if (row < 0 || row >= shown.size())
        return QVariantMap();
    return machine ? machine->weldMap(shown.at(row)) : maps.at(shown.at(row)).toMap();
}
