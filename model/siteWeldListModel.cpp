/*
 * Holds the welds of one site, read once from their machines, as a list model with a filter,
 * figures and map markers. The constructor gathers the distinct machines and reads each weld's
 * values side by side into a Row. It sorts the rows by date, machine name and weld number, then
 * builds the filter's choice lists. After that `rows` stays fixed; applyFilter and subset change
 * only `shown`, the places of the rows in view. Every role, figure and marker is computed over
 * `shown`, and the figure caches are dropped whenever `shown` or the checks change.
 */
#include "model/siteWeldListModel.h"

#include "model/checkFigures.h"
#include "model/coordinates.h"
#include "model/machineCheck.h"
#include "model/parallelFor.h"
#include "model/records.h"
#include "model/siteFigures.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Gives the text that VerdictRole hands out; a value outside the four cases falls through to an
// empty string.
QString verdictName(ErrorCatalogue::Verdict verdict)
{
    switch (verdict) {
    case ErrorCatalogue::Verdict::Correct: return QStringLiteral("correct");
    case ErrorCatalogue::Verdict::CorrectWithNote: return QStringLiteral("correctWithNote");
    case ErrorCatalogue::Verdict::Error: return QStringLiteral("error");
    case ErrorCatalogue::Verdict::Unknown: return QStringLiteral("unknown");
    }
    return QString();
}

// Where a value stands in rowKeys().
enum Key { Nr, Date, Time, ErrorNr, Investor, Contractor, Operator, Construction, Diameter, Lat, LatType, Long,
           LongType };

QString value(const QVariantMap &values, Key key)
{
    return values.value(SiteWeldListModel::rowKeys().at(key)).toString();
}

// A value that does not read as a number, including an empty one, counts as 0. Surrounding blanks
// are trimmed first, so " 12" gives 12.
double number(const QVariantMap &values, Key key)
{
    bool ok = false;
    const double n = value(values, key).trimmed().toDouble(&ok);
    return ok ? n : 0;
}

} // namespace

// Compares only the sets of machines, not which welds or how many. Two lists from the same
// machines match even if their welds differ. `machines` never holds a null machine, so any weld
// without a machine makes the result false.
bool SiteWeldListModel::isMadeOf(const QVector<SiteWeld> &welds) const
{
    QSet<const Machine *> own;
    for (const MachinePtr &machine : machines)
        own.insert(machine.data());
    QSet<const Machine *> theirs;
    for (const SiteWeld &weld : welds)
        theirs.insert(weld.machine.data());
    return own == theirs;
}

const QStringList &SiteWeldListModel::rowKeys()
{
    static const QStringList keys = {
        QStringLiteral("nr"),         QStringLiteral("date"),      QStringLiteral("time"),
        QStringLiteral("errorNr"),    QStringLiteral("investor"),  QStringLiteral("contractor"),
        QStringLiteral("operatorr"),  QStringLiteral("construction"), QStringLiteral("diameter"),
        QStringLiteral("GPSLat"),     QStringLiteral("GPSLatType"), QStringLiteral("GPSLong"),
        QStringLiteral("GPSLongType"), QStringLiteral("SDR"),       QStringLiteral("fitType")};
    return keys;
}

SiteWeldListModel::SiteWeldListModel(const QString &siteName, const QVector<SiteWeld> &welds,
                                     const QVariantMap &errorMap, QObject *parent)
    : QAbstractListModel(parent), name(siteName), errorMap(errorMap), clusters(new SiteMapClusters(this))
{
    // Machines are numbered in the order they first appear. machineOf[i] is weld i's place in
    // `machines`, or -1 for a weld without a machine, which is skipped below.
    QHash<const Machine *, int> machineIndex;
    QVector<int> machineOf(welds.size(), -1);
    for (int i = 0; i < welds.size(); ++i) {
        const MachinePtr &machine = welds.at(i).machine;
        if (!machine)
            continue;
        machineOf[i] = machineIndex.value(machine.data(), -1);
        if (machineOf[i] < 0) {
            machineOf[i] = machines.size();
            machineIndex.insert(machine.data(), machines.size());
            machines.append(machine);
        }
    }
    // Each weld's values from its machine, several welds at a time.
    QVector<Row> read(welds.size());
    // Each call writes only its own read[i]. A weld without a machine leaves its Row as
    // constructed, and such rows are dropped after the loop by their machine field.
    parallelFor(welds.size(), [&](int i) {
        if (machineOf.at(i) < 0)
            return;
        const SiteWeld &weld = welds.at(i);
        Row &row = read[i];
        row.machine = machineOf.at(i);
        row.weld = weld.weld;
        row.values = weld.machine->weldValues(weld.weld, rowKeys());
        row.when = WeldFilter::dateKey(value(row.values, Date), value(row.values, Time));
        row.verdict = ErrorCatalogue::verdict(value(row.values, ErrorNr), weld.machine->welderType());
        const QString lat = value(row.values, Lat), latType = value(row.values, LatType);
        const QString lon = value(row.values, Long), lonType = value(row.values, LongType);
        row.positioned = !Coordinates::isMissing(lat, latType, lon, lonType);
        row.latitude = row.longitude = 0;
        if (row.positioned) {
            const QVariantMap degrees = Coordinates::toDecimalDegrees(lat, latType, lon, lonType);
            row.latitude = degrees.value(QStringLiteral("latitude")).toDouble();
            row.longitude = degrees.value(QStringLiteral("longitude")).toDouble();
        }
    });
    rows.reserve(read.size());
    for (const Row &row : qAsConst(read)) {
        if (row.machine >= 0)
            rows.append(row);
    }

    // In the order they were made; welds without a readable date last.
    std::stable_sort(rows.begin(), rows.end(), [this](const Row &a, const Row &b) {
        // The stable sort keeps the read order for rows that tie on every key. A dated row comes
        // before an undated one (when 5 against -1), and equal dates fall back to the machine
        // name. After that comes the weld number compared as a number, so "9" comes before "10",
        // and last the weld's index in its machine.
        if (a.when != b.when)
            return a.when >= 0 && (b.when < 0 || a.when < b.when);
        if (a.machine != b.machine)
            return machines.at(a.machine)->name() < machines.at(b.machine)->name();
        const double nrA = number(a.values, Nr), nrB = number(b.values, Nr);
        return nrA != nrB ? nrA < nrB : a.weld < b.weld;
    });

    // Without any dated row, both texts keep this fixed value.
    dateTexts[0] = dateTexts[1] = QStringLiteral("2000-01-01 00:00");
    QVariantList values;
    values.reserve(rows.size());
    shown.reserve(rows.size());
    bool dated = false;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        shown.append(i);
        values.append(row.values);
        if (row.when < 0)
            continue;
        // Sorted: the first dated row is the earliest, the last the latest.
        const QString text = value(row.values, Date) + u' ' + value(row.values, Time);
        // The first dated row sets the start. Every dated row overwrites the end, so the latest
        // one is left there after the loop.
        if (!dated)
            dateTexts[0] = text;
        dateTexts[1] = text;
        dated = true;
    }
    // The investor, contractor and operator lists come from all rows' values. The machine list is
    // built here instead: sorted names with the translated "All" in front.
    const QVariantMap names = WelderModel::filtrationLists(values);
    QStringList machineNames;
    for (const MachinePtr &machine : qAsConst(machines))
        machineNames.append(machine->name());
    std::sort(machineNames.begin(), machineNames.end());
    machineNames.prepend(QCoreApplication::translate("QObject", "All"));
    lists = {{QStringLiteral("investorList"), names.value(QStringLiteral("investorList"))},
             {QStringLiteral("contractorList"), names.value(QStringLiteral("contractorList"))},
             {QStringLiteral("operatorList"), names.value(QStringLiteral("operatorList"))},
             {QStringLiteral("machineList"), machineNames}};
    updateMarkers();
}

int SiteWeldListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown.size();
}

QVariant SiteWeldListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= shown.size())
        return QVariant();
    const Row &row = rows.at(shown.at(index.row()));
    switch (role) {
    case MachineRole: return machines.at(row.machine)->name();
    case WelderTypeRole: return machines.at(row.machine)->welderType();
    case WeldNrRole: return value(row.values, Nr);
    case WeldDateRole: return value(row.values, Date);
    case WeldTimeRole: return value(row.values, Time);
    case ErrorNrRole: return value(row.values, ErrorNr);
    case InvestorRole: return value(row.values, Investor);
    case ContractorRole: return value(row.values, Contractor);
    case OperatorRole: return value(row.values, Operator);
    case VerdictRole: return verdictName(row.verdict);
    case ConstructionRole: return value(row.values, Construction);
    case DiameterRole: return value(row.values, Diameter);
    case PipeRole: {
        // The key depends on the welder type. Its value is looked up in row.values, which hold
        // only the rowKeys fields; an empty key gives an empty string.
        const QString key = WelderModel::pipeKey(machines.at(row.machine)->welderType());
        return key.isEmpty() ? QString() : row.values.value(key).toString();
    }
    case CheckRole: return QLatin1String(WeldCheck::severityName(WeldCheck::Severity(row.worst)));
    case WeldIndexRole: return row.weld;
    default: return QVariant();
    }
}

QHash<int, QByteArray> SiteWeldListModel::roleNames() const
{
    return {{MachineRole, "machine"},     {WelderTypeRole, "welderType"}, {WeldNrRole, "weldNr"},
            {WeldDateRole, "weldDate"},   {WeldTimeRole, "weldTime"},     {ErrorNrRole, "errorNr"},
            {InvestorRole, "investor"},   {ContractorRole, "contractor"}, {OperatorRole, "operatorr"},
            {VerdictRole, "verdict"},     {ConstructionRole, "construction"}, {DiameterRole, "diameter"},
            {PipeRole, "pipe"},           {CheckRole, "check"},           {WeldIndexRole, "weldIndex"}};
}

// Dates and the check level are judged here rather than by WeldFilter::matches. Dates use
// row.when, read once per row, and the check uses row.worst; the other criteria go per machine
// with that machine's welder type. Any date bound drops undated rows. With dateFrom 100 and dateTo
// -1, when 50 and when -1 are dropped and when 150 is kept. An empty machine name keeps all
// machines, otherwise only an exact name match.
void SiteWeldListModel::applyFilter(const WeldFilter::Criteria &criteria, const QString &machine)
{
    // The result filter judges each weld by its own machine's type; the
    // dates are compared as each row read them once.
    WeldFilter::Criteria rest = criteria;
    rest.dateFrom = rest.dateTo = -1;
    rest.check = WeldFilter::CheckFilter::All; // judged by each row's own worst finding
    const bool dated = criteria.dateFrom >= 0 || criteria.dateTo >= 0;
    QVector<WeldFilter::Criteria> perMachine(machines.size(), rest);
    QVector<bool> wanted(machines.size(), true);
    for (int i = 0; i < machines.size(); ++i) {
        perMachine[i].welderType = machines.at(i)->welderType();
        wanted[i] = machine.isEmpty() || machines.at(i)->name() == machine;
    }
    beginResetModel();
    shown.clear();
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        if (dated && (row.when < 0 || (criteria.dateFrom >= 0 && row.when < criteria.dateFrom)
                      || (criteria.dateTo >= 0 && row.when > criteria.dateTo)))
            continue;
        if (wanted.at(row.machine) && WeldFilter::matchesCheck(row.worst, criteria.check)
            && WeldFilter::matches(row.values, perMachine.at(row.machine)))
            shown.append(i);
    }
    endResetModel();
    // Both caches summarise the shown rows, so they are rebuilt on next read, and the markers
    // follow the new selection.
    figuresValid = false;
    checkFiguresValid = false;
    updateMarkers();
    emit countChanged();
}

// The result is cached until the shown rows change.
QVariantMap SiteWeldListModel::figures() const
{
    if (figuresValid)
        return figureCache;
    QVector<SiteFigures::Weld> welds;
    welds.reserve(shown.size());
    for (const int i : shown) {
        const Row &row = rows.at(i);
        welds.append({machines.at(row.machine)->name(), machines.at(row.machine)->welderType(), row.values});
    }
    figureCache = SiteFigures::figures(welds, errorMap);
    figuresValid = true;
    return figureCache;
}

// One check per machine, in the order of `machines`, so row.machine indexes `checks`. A machine
// whose check is null gives its welds a worst finding of 0. Only the CheckRole of the shown rows
// is announced as changed.
void SiteWeldListModel::setCheck(const WeldCheck::SetupPtr &setup)
{
    checks.clear();
    for (const MachinePtr &machine : qAsConst(machines))
        checks.append(machine->check(setup));
    for (Row &row : rows)
        row.worst = checks.at(row.machine) ? int(checks.at(row.machine)->worst(row.weld)) : 0;
    checkFiguresValid = false;
    if (!shown.isEmpty())
        emit dataChanged(index(0), index(shown.size() - 1), {CheckRole});
    emit countChanged();
}

QVariantMap SiteWeldListModel::checkFigures() const
{
    // Until setCheck has filled `checks`, there are no check figures.
    if (checks.isEmpty())
        return QVariantMap();
    if (checkFiguresValid)
        return checkFigureCache;
    QVector<CheckFigures::Weld> welds;
    welds.reserve(shown.size());
    for (const int i : shown) {
        const Row &row = rows.at(i);
        welds.append({checks.at(row.machine).data(), row.weld, machines.at(row.machine)->name(),
                      value(row.values, Operator)});
    }
    checkFigureCache = CheckFigures::figures(welds);
    checkFiguresValid = true;
    return checkFigureCache;
}

// A point's row is its place in `shown`, not in `rows`, so a marker's RowRole matches the row
// numbers of data(). Error and Unknown verdicts both count as failed.
void SiteWeldListModel::updateMarkers()
{
    QVector<SiteMapClusters::Point> points;
    for (int r = 0; r < shown.size(); ++r) {
        // Unpositioned welds get no marker, but they still take up a row number.
        const Row &row = rows.at(shown.at(r));
        if (row.positioned)
            points.append({row.latitude, row.longitude,
                           row.verdict == ErrorCatalogue::Verdict::Error
                               || row.verdict == ErrorCatalogue::Verdict::Unknown,
                           r});
    }
    clusters->setPoints(points);
}

// Each weld comes with its machine, in the order of the shown rows.
QVector<SiteWeld> SiteWeldListModel::shownWelds() const
{
    QVector<SiteWeld> welds;
    welds.reserve(shown.size());
    for (const int i : shown)
        welds.append({machines.at(rows.at(i).machine), rows.at(i).weld});
    return welds;
}

QVariantMap SiteWeldListModel::shownValues(int row) const
{
    return row >= 0 && row < shown.size() ? rows.at(shown.at(row)).values : QVariantMap();
}

// Copies the read rows, machines, checks and lists, but not `shown`, which starts empty for the
// caller to fill. The copy gets map markers of its own.
SiteWeldListModel::SiteWeldListModel(const SiteWeldListModel &other, QObject *parent)
    : QAbstractListModel(parent), name(other.name), machines(other.machines), rows(other.rows), lists(other.lists),
      errorMap(other.errorMap), checks(other.checks), clusters(new SiteMapClusters(this))
{
    dateTexts[0] = other.dateTexts[0];
    dateTexts[1] = other.dateTexts[1];
}

// rowList holds row numbers of this model's shown rows. Numbers outside them are skipped, and a
// row listed twice appears twice. An empty list copies the whole current selection.
SiteWeldListModel *SiteWeldListModel::subset(const QVariantList &rowList, QObject *parent) const
{
    auto *model = new SiteWeldListModel(*this, parent);
    if (rowList.isEmpty()) {
        model->shown = shown;
    } else {
        for (const QVariant &row : rowList) {
            const int r = row.toInt();
            if (r >= 0 && r < shown.size())
                model->shown.append(shown.at(r));
        }
    }
    model->updateMarkers();
    return model;
}

// Reads the weld's full map from its machine again, since row.values holds only the rowKeys
// fields.
QVariantMap SiteWeldListModel::weldAt(int row) const
{
    if (row < 0 || row >= shown.size())
        return QVariantMap();
    const Row &r = rows.at(shown.at(row));
    return machines.at(r.machine)->weldMap(r.weld);
}

// Gives the values a weld's page is opened with; a row outside the shown rows gives an empty map.
QVariantMap SiteWeldListModel::weldPageProperties(int row) const
{
    if (row < 0 || row >= shown.size())
        return QVariantMap();
    const MachinePtr &machine = machines.at(rows.at(shown.at(row)).machine);
    return {{QStringLiteral("weldData"), weldAt(row)},
            {QStringLiteral("welderName"), machine->name()},
            {QStringLiteral("welderType"), machine->welderType()},
            {QStringLiteral("timeMultip"), machine->headerValue(QStringLiteral("timeMultip"))}};
}
