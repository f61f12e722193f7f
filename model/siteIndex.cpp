#include "model/siteIndex.h"

#include "model/coordinates.h"
#include "model/errorCatalogue.h"
#include "model/machineListModel.h"
#include "model/parallelFor.h"
#include "model/weldFilter.h"

#include <QSet>
#include <QTimer>

#include <algorithm>

// What one machine's welds tell about the sites they name.
struct SiteIndex::Part {
    struct Site {
        QString name;       // the spelling of its earliest weld
        qint64 nameDate = -1;
        QVector<int> welds;
        int errors = 0;
        int positioned = -1; // welds with a position; -1 until counted
        QSet<QString> operators;
        QString lastOperator;
        qint64 first = -1, last = -1;
        QString firstDate, firstTime, lastDate, lastTime; // as the welds give them
    };
    MachinePtr machine; // kept, so that its address stays its own
    QHash<QString, Site> sites;
    int unsited = 0;
    bool positionsCounted = false;
};

namespace {

// The values the index reads of a weld, and where they stand in that list;
// the position is read only when it is asked for.
enum Key { Construction, Date, Time, ErrorNr, Operator };
const QStringList &indexKeys()
{
    static const QStringList keys = {QStringLiteral("construction"), QStringLiteral("date"),
                                     QStringLiteral("time"), QStringLiteral("errorNr"),
                                     QStringLiteral("operatorr")};
    return keys;
}

const QStringList &positionKeys()
{
    static const QStringList keys = {QStringLiteral("GPSLat"), QStringLiteral("GPSLatType"),
                                     QStringLiteral("GPSLong"), QStringLiteral("GPSLongType")};
    return keys;
}

QString text(const QVariantMap &values, Key key)
{
    return values.value(indexKeys().at(key)).toString();
}

// A weld date that comes before another; one without a readable date
// comes after every dated one.
bool earlier(qint64 a, qint64 b)
{
    return a >= 0 && (b < 0 || a < b);
}

QStringList sorted(const QSet<QString> &names)
{
    QStringList list = names.values();
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

SiteIndex::SiteIndex(MachineListModel *machines, QObject *parent) : QObject(parent), machineList(machines)
{
    // Whatever way the list changes, it says so with one of these; the index
    // then compares its machines with the list's.
    connect(machineList, &MachineListModel::machinesChanged, this, &SiteIndex::machinesChanged);
    connect(machineList, &MachineListModel::countChanged, this, &SiteIndex::machinesChanged);
    connect(machineList, &QAbstractItemModel::rowsInserted, this, &SiteIndex::machinesChanged);
    connect(machineList, &QAbstractItemModel::rowsRemoved, this, &SiteIndex::machinesChanged);
    connect(machineList, &QAbstractItemModel::dataChanged, this, &SiteIndex::machinesChanged);
    connect(machineList, &QAbstractItemModel::modelReset, this, &SiteIndex::machinesChanged);
}

SiteIndex::~SiteIndex() = default;

QString SiteIndex::siteKey(const QString &name)
{
    return name.simplified().toCaseFolded();
}

// Many changes come at once (a load lists machine after machine): the index
// catches up once they are all in, or at once when it is asked.
void SiteIndex::machinesChanged()
{
    dirty = true;
    if (refreshQueued)
        return;
    refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued = false;
        if (dirty)
            refresh();
    });
}

// What one machine's welds tell about their sites. Consecutive welds
// mostly share their site and operator, so a weld that names the same as
// the one before it costs no look-up. Reads nothing but the machine: safe
// on any thread.
QSharedPointer<SiteIndex::Part> SiteIndex::readPart(const MachinePtr &machine)
{
    auto part = QSharedPointer<Part>::create();
    part->machine = machine;
    const QString type = machine->welderType();
    QString lastName;
    Part::Site *site = nullptr;
    for (int i = 0; i < machine->weldCount(); ++i) {
        const QVariantMap values = machine->weldValues(i, indexKeys());
        const QString name = text(values, Construction);
        if (!site || name != lastName) {
            const QString key = siteKey(name);
            lastName = name;
            site = key.isEmpty() ? nullptr : &part->sites[key];
        }
        if (!site) {
            ++part->unsited;
            continue;
        }
        const QString date = text(values, Date);
        const QString time = text(values, Time);
        const qint64 when = WeldFilter::dateKey(date, time);
        if (site->welds.isEmpty() || earlier(when, site->nameDate)) {
            site->name = name.simplified();
            site->nameDate = when;
        }
        site->welds.append(i);
        if (!ErrorCatalogue::isWeldCorrect(text(values, ErrorNr), type))
            ++site->errors;
        const QString worker = text(values, Operator);
        if (site->operators.isEmpty() || worker != site->lastOperator) {
            site->operators.insert(worker);
            site->lastOperator = worker;
        }
        if (earlier(when, site->first)) {
            site->first = when;
            site->firstDate = date;
            site->firstTime = time;
        }
        if (when > site->last) {
            site->last = when;
            site->lastDate = date;
            site->lastTime = time;
        }
    }
    return part;
}

void SiteIndex::countPositions(Part &part)
{
    const Machine &machine = *part.machine;
    for (Part::Site &site : part.sites) {
        site.positioned = 0;
        for (const int weld : qAsConst(site.welds)) {
            const QVariantMap gps = machine.weldValues(weld, positionKeys());
            const auto value = [&gps](int i) { return gps.value(positionKeys().at(i)).toString(); };
            site.positioned += Coordinates::isMissing(value(0), value(1), value(2), value(3)) ? 0 : 1;
        }
    }
    part.positionsCounted = true;
}

void SiteIndex::refresh()
{
    dirty = false;
    const QVector<MachinePtr> &machines = machineList->machines();
    QHash<const Machine *, QSharedPointer<Part>> kept;
    QVector<MachinePtr> unread;
    for (const MachinePtr &machine : machines) {
        const QSharedPointer<Part> part = parts.value(machine.data());
        if (part)
            kept.insert(machine.data(), part);
        else
            unread.append(machine);
    }
    if (unread.isEmpty() && kept.size() == parts.size() && !summaries.isEmpty())
        return; // the same machines as before
    // The machines new since the last time, read side by side.
    QVector<QSharedPointer<Part>> read(unread.size());
    parallelFor(unread.size(), [&](int i) { read[i] = readPart(unread.at(i)); });
    for (const QSharedPointer<Part> &part : qAsConst(read))
        kept.insert(part->machine.data(), part);
    parts.swap(kept);
    aggregate();
    emit changed();
}

void SiteIndex::aggregate()
{
    struct Merged {
        SiteSummary summary;
        qint64 nameDate = -1;
        QString nameMachine;
        QSet<QString> machines, operators;
    };
    QHash<QString, Merged> merged;
    unsited = 0;
    for (const MachinePtr &machine : machineList->machines()) {
        const QSharedPointer<Part> part = parts.value(machine.data());
        if (!part)
            continue;
        unsited += part->unsited;
        for (auto it = part->sites.cbegin(); it != part->sites.cend(); ++it) {
            const Part::Site &site = it.value();
            Merged &m = merged[it.key()];
            SiteSummary &s = m.summary;
            // The earliest weld's spelling; on equal (or no) dates the
            // machine first by name, so that the load order does not matter.
            const bool first = s.key.isEmpty();
            if (first || earlier(site.nameDate, m.nameDate)
                || (site.nameDate == m.nameDate && machine->name() < m.nameMachine)) {
                s.name = site.name;
                m.nameDate = site.nameDate;
                m.nameMachine = machine->name();
            }
            // Unknown as soon as one machine's positions are not counted.
            if (first)
                s.positioned = site.positioned;
            else if (s.positioned >= 0)
                s.positioned = site.positioned < 0 ? -1 : s.positioned + site.positioned;
            s.key = it.key();
            s.welds += site.welds.size();
            s.errors += site.errors;
            m.machines.insert(machine->name());
            m.operators.unite(site.operators);
            if (earlier(site.first, s.firstWeld)) {
                s.firstWeld = site.first;
                s.firstWeldText = site.firstDate + u' ' + site.firstTime;
            }
            if (site.last > s.lastWeld) {
                s.lastWeld = site.last;
                s.lastWeldText = site.lastDate + u' ' + site.lastTime;
            }
        }
    }
    summaries.clear();
    summaries.reserve(merged.size());
    for (Merged &m : merged) {
        m.summary.machines = sorted(m.machines);
        m.summary.operators = sorted(m.operators);
        summaries.append(m.summary);
    }
    std::sort(summaries.begin(), summaries.end(), [](const SiteSummary &a, const SiteSummary &b) {
        if (a.lastWeld != b.lastWeld)
            return a.lastWeld > b.lastWeld;
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
}

const QVector<SiteSummary> &SiteIndex::sites(Positions positions)
{
    if (dirty)
        refresh();
    if (positions == WithPositions) {
        QVector<Part *> uncounted;
        for (const QSharedPointer<Part> &part : qAsConst(parts)) {
            if (!part->positionsCounted)
                uncounted.append(part.data());
        }
        if (!uncounted.isEmpty()) {
            parallelFor(uncounted.size(), [&uncounted](int i) { countPositions(*uncounted.at(i)); });
            aggregate();
            emit changed();
        }
    }
    return summaries;
}

SiteSummary SiteIndex::site(const QString &name, Positions positions)
{
    const QString key = siteKey(name);
    for (const SiteSummary &summary : sites(positions)) {
        if (summary.key == key)
            return summary;
    }
    return SiteSummary();
}

QVector<SiteWeld> SiteIndex::siteWelds(const QString &name)
{
    const QString key = siteKey(name);
    QVector<SiteWeld> welds;
    if (key.isEmpty())
        return welds;
    if (dirty)
        refresh();
    for (const MachinePtr &machine : machineList->machines()) {
        const QSharedPointer<Part> part = parts.value(machine.data());
        const auto site = part ? part->sites.constFind(key) : QHash<QString, Part::Site>::const_iterator();
        if (!part || site == part->sites.cend())
            continue;
        for (const int weld : site->welds)
            welds.append({machine, weld});
    }
    return welds;
}

int SiteIndex::weldsWithoutSite()
{
    if (dirty)
        refresh();
    return unsited;
}
