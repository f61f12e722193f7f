#pragma once

#include "model/checkProfiles.h"
#include "model/errorCatalogue.h"
#include "model/siteIndex.h"
#include "model/siteMapClusters.h"
#include "model/weldFilter.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QVector>

// The weld table of a site's page: one row per shown weld of the site,
// whatever machine made it, in the order they were made (then by machine
// and weld number). The rows hold the few values they show and filter by;
// a weld's whole map is read from its machine when it is asked for. The
// filter, the map's markers and the figures follow the shown welds.
class SiteWeldListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int totalCount READ totalCount CONSTANT)
    Q_PROPERTY(QString siteName READ siteName CONSTANT)
    // "date time" of the earliest and the latest weld; "2000-01-01 00:00"
    // without any readable date.
    Q_PROPERTY(QString minDateText READ minDateText CONSTANT)
    Q_PROPERTY(QString maxDateText READ maxDateText CONSTANT)
    // The filter's choices: "investorList", "contractorList", "operatorList"
    // and "machineList", each "All" followed by the site's names.
    Q_PROPERTY(QVariantMap filterLists READ filterLists CONSTANT)
    // The figures of the shown welds (SiteFigures).
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY countChanged)
    Q_PROPERTY(QObject *mapClusters READ mapClusters CONSTANT)
    // The weld check's figures of the shown welds (CheckFigures); empty
    // until setCheck.
    Q_PROPERTY(QVariantMap checkFigures READ checkFigures NOTIFY countChanged)

public:
    enum Role {
        MachineRole = Qt::UserRole + 1,
        WelderTypeRole,
        WeldNrRole,
        WeldDateRole,
        WeldTimeRole,
        ErrorNrRole,
        InvestorRole,
        ContractorRole,
        OperatorRole,
        VerdictRole, // "correct", "correctWithNote", "error" or "unknown"
        ConstructionRole,
        DiameterRole,
        PipeRole,    // the pipe's SDR (butt welds) or the fitting's type (electrofusion)
        CheckRole,   // the weld check's worst finding: "critical", "advisory", "unknown" or "none"
        WeldIndexRole // the weld's place in its machine's welds (for MainContent's weld check)
    };

    // The welds of a site (SiteIndex::siteWelds); `errorMap` is the error
    // catalogue for the figures.
    SiteWeldListModel(const QString &siteName, const QVector<SiteWeld> &welds, const QVariantMap &errorMap,
                      QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int totalCount() const { return rows.size(); }
    QString siteName() const { return name; }
    QString minDateText() const { return dateTexts[0]; }
    QString maxDateText() const { return dateTexts[1]; }
    QVariantMap filterLists() const { return lists; }
    QVariantMap figures() const;
    QObject *mapClusters() const { return clusters; }
    QVariantMap checkFigures() const;

    // The weld check under `setup` (each machine's, Machine::check): each
    // row's worst finding, for CheckRole, the filter's check criterion and
    // checkFigures.
    void setCheck(const WeldCheck::SetupPtr &setup);

    // Shows the welds that pass the criteria (each judged by its machine's
    // type) and, unless `machine` is empty, were made by that machine.
    void applyFilter(const WeldFilter::Criteria &criteria, const QString &machine);

    // The shown welds in shown order, and the values a row reads of each
    // (the keys of rowKeys()).
    QVector<SiteWeld> shownWelds() const;
    QVariantMap shownValues(int row) const;
    static const QStringList &rowKeys();

    // Whether these welds of the site (SiteIndex::siteWelds) are the ones
    // the table was made of. A stored machine never changes, and a machine
    // whose file changed is a new one: the same machines mean the same welds.
    bool isMadeOf(const QVector<SiteWeld> &welds) const;

    // A table of only these shown rows, in that order (every shown row for
    // none), of the same site: what a report of the rows the user chose
    // covers. Owned by `parent`.
    SiteWeldListModel *subset(const QVariantList &rows, QObject *parent = nullptr) const;

    // The whole weld map of a shown row (empty outside the rows).
    Q_INVOKABLE QVariantMap weldAt(int row) const;
    // What a weld page is pushed with: "weldData", "welderName",
    // "welderType", "timeMultip" (empty outside the rows).
    Q_INVOKABLE QVariantMap weldPageProperties(int row) const;

signals:
    void countChanged();

private:
    struct Row {
        int machine = -1;       // into `machines`
        int weld = -1;
        QVariantMap values;     // rowKeys()
        qint64 when = -1;       // WeldFilter::dateKey, -1 unreadable
        ErrorCatalogue::Verdict verdict = ErrorCatalogue::Verdict::Unknown;
        bool positioned = false;
        double latitude = 0, longitude = 0;
        int worst = 0;          // the weld check's worst finding (WeldCheck::Severity)
    };
    // A copy of `other`'s welds, nothing shown yet (subset).
    SiteWeldListModel(const SiteWeldListModel &other, QObject *parent);
    void updateMarkers();

    QString name;
    QVector<MachinePtr> machines;
    QVector<Row> rows;
    QVector<int> shown;
    QVariantMap lists;
    QVariantMap errorMap;
    QString dateTexts[2];
    mutable QVariantMap figureCache;
    mutable bool figuresValid = false;
    QVector<QSharedPointer<const WeldCheck::MachineCheck>> checks; // per machine, once setCheck
    mutable QVariantMap checkFigureCache;
    mutable bool checkFiguresValid = false;
    SiteMapClusters *clusters;
};
