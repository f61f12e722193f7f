#include "model/weldListModel.h"

#include "model/errorCatalogue.h"

WeldListModel::WeldListModel(const QVariantMap &welder, QObject *parent)
    : QAbstractListModel(parent),
      welds(welder.value(QStringLiteral("Welds")).toList()),
      type(welder.value(QStringLiteral("welderType")).toString())
{
    summarize();
}

WeldListModel::WeldListModel(const MachinePtr &machine, QObject *parent)
    : QAbstractListModel(parent), machine(machine), type(machine ? machine->welderType() : QString())
{
    static const QStringList rowKeys = {
        QStringLiteral("nr"), QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("errorNr"),
        QStringLiteral("investor"), QStringLiteral("contractor"), QStringLiteral("operatorr"),
        QStringLiteral("construction")};
    const int count = machine ? machine->weldCount() : 0;
    welds.reserve(count);
    for (int i = 0; i < count; ++i)
        welds.append(machine->weldValues(i, rowKeys));
    summarize();
}

void WeldListModel::summarize()
{
    shown.reserve(welds.size());
    bool anyNr = false;
    qint64 minKey = -1, maxKey = -1;
    dateTexts[0] = dateTexts[1] = QStringLiteral("2000-01-01 00:00");
    for (int i = 0; i < welds.size(); ++i) {
        shown.append(i);
        const QVariantMap weld = welds.at(i).toMap();
        bool ok = false;
        const double nr = weld.value(QStringLiteral("nr")).toString().trimmed().toDouble(&ok);
        if (ok) {
            nrRange[0] = anyNr ? qMin(nrRange[0], nr) : nr;
            nrRange[1] = anyNr ? qMax(nrRange[1], nr) : nr;
            anyNr = true;
        }
        const QString date = weld.value(QStringLiteral("date")).toString();
        const QString time = weld.value(QStringLiteral("time")).toString();
        const qint64 key = WeldFilter::dateKey(date, time);
        if (key < 0)
            continue;
        if (minKey < 0 || key < minKey) {
            minKey = key;
            dateTexts[0] = date + QLatin1Char(' ') + time;
        }
        if (maxKey < 0 || key > maxKey) {
            maxKey = key;
            dateTexts[1] = date + QLatin1Char(' ') + time;
        }
    }
}

QString WeldListModel::correctSign() const
{
    return ErrorCatalogue::correctSign(type);
}

int WeldListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown.size();
}

QVariant WeldListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= shown.size())
        return QVariant();
    const QVariantMap weld = welds.at(shown.at(index.row())).toMap();
    switch (role) {
    case WeldNrRole: return weld.value(QStringLiteral("nr")).toString();
    case WeldDateRole: return weld.value(QStringLiteral("date")).toString();
    case WeldTimeRole: return weld.value(QStringLiteral("time")).toString();
    case ErrorNrRole: return weld.value(QStringLiteral("errorNr")).toString();
    case InvestorRole: return weld.value(QStringLiteral("investor")).toString();
    case ContractorRole: return weld.value(QStringLiteral("contractor")).toString();
    case OperatorRole: return weld.value(QStringLiteral("operatorr")).toString();
    case ConstructionRole: return weld.value(QStringLiteral("construction")).toString();
    case VerdictRole:
        switch (ErrorCatalogue::verdict(weld.value(QStringLiteral("errorNr")).toString(), type)) {
        case ErrorCatalogue::Verdict::Correct: return QStringLiteral("correct");
        case ErrorCatalogue::Verdict::CorrectWithNote: return QStringLiteral("correctWithNote");
        case ErrorCatalogue::Verdict::Error: return QStringLiteral("error");
        case ErrorCatalogue::Verdict::Unknown: return QStringLiteral("unknown");
        }
        return QVariant();
    case WeldRole: return weldAt(index.row());
    default: return QVariant();
    }
}

QHash<int, QByteArray> WeldListModel::roleNames() const
{
    return {{WeldNrRole, "weldNr"},         {WeldDateRole, "weldDate"},   {WeldTimeRole, "weldTime"},
            {ErrorNrRole, "errorNr"},       {InvestorRole, "investor"},   {ContractorRole, "contractor"},
            {OperatorRole, "operatorr"},    {ConstructionRole, "construction"},
            {VerdictRole, "verdict"},       {WeldRole, "weld"}};
}

void WeldListModel::applyFilter(const WeldFilter::Criteria &criteria)
{
    beginResetModel();
    shown = WeldFilter::matchingRows(welds, criteria);
    filtered = criteria.dateFrom >= 0 || criteria.dateTo >= 0 || criteria.hasInvestor || criteria.hasContractor
               || criteria.hasOperator || criteria.hasConstruction || criteria.result != WeldFilter::Result::All
               || criteria.hasNrFrom || criteria.hasNrTo;
    endResetModel();
    emit countChanged();
}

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
    if (machine)
        return machine->weldMaps(shown);
    QVariantList list;
    list.reserve(shown.size());
    for (const int i : shown)
        list.append(welds.at(i));
    return list;
}

QVariantMap WeldListModel::weldAt(int row) const
{
    if (row < 0 || row >= shown.size())
        return QVariantMap();
    return machine ? machine->weldMap(shown.at(row)) : welds.at(shown.at(row)).toMap();
}
