#pragma once

#include "model/machine.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class MachineListModel;

// A weld of a stored machine: the machine and the weld's place in its list.
struct SiteWeld {
    MachinePtr machine;
    int weld = -1;
};

// One construction site as the welds of the stored machines name it.
struct SiteSummary {
    QString key;          // SiteIndex::siteKey of its name
    QString name;         // as the earliest of its welds spells it
    QStringList machines; // names, sorted
    QStringList operators; // as the welds give them, sorted
    int welds = 0;
    int errors = 0;       // welds whose result is no correct verdict
    int positioned = -1;  // welds with a usable position; -1 unless asked for
    qint64 firstWeld = -1; // WeldFilter::dateKey of the earliest and the latest
    qint64 lastWeld = -1;  // weld, -1 without any readable date
    QString firstWeldText, lastWeldText; // "yyyy-MM-dd hh:mm" of those welds
};

// The construction sites of the stored machines: every weld's "construction"
// field, names that differ only in letter case or in blanks counted as one
// site. Built from the machines of a MachineListModel through their index
// (a site keeps the numbers of its welds, never their text) and brought up
// to date whenever the model's machines change, however they changed: only
// the machines that are new since are read again, several at a time.
class SiteIndex : public QObject
{
    Q_OBJECT

public:
    explicit SiteIndex(MachineListModel *machines, QObject *parent = nullptr);
    ~SiteIndex() override;

    // The key two names of one site share: blanks simplified, letter case folded.
    static QString siteKey(const QString &name);

    // Whether to count the welds with a position (their positions are read
    // only for this, once per machine).
    enum Positions { WithoutPositions, WithPositions };

    // The sites, the latest last weld first (sites without a readable date
    // after the others), then by name.
    const QVector<SiteSummary> &sites(Positions positions = WithoutPositions);
    // The site of that name (any spelling); a summary with an empty key when none.
    SiteSummary site(const QString &name, Positions positions = WithoutPositions);
    // Its welds, machine by machine in the list's order, each machine's in
    // the order of its text.
    QVector<SiteWeld> siteWelds(const QString &name);
    // Welds that name no site at all.
    int weldsWithoutSite();

signals:
    // The sites changed (sent once the index has caught up with the machines).
    void changed();

private:
    struct Part;
    void machinesChanged();
    void refresh();
    static QSharedPointer<Part> readPart(const MachinePtr &machine);
    static void countPositions(Part &part);
    void aggregate();

    MachineListModel *machineList;
    QHash<const Machine *, QSharedPointer<Part>> parts; // per stored machine
    QVector<SiteSummary> summaries;
    int unsited = 0;
    bool dirty = true;
    bool refreshQueued = false;
};
