#pragma once

#include "model/machine.h"
#include "model/weldFilter.h"

namespace WeldCheck {
class MachineCheck;
}

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

// The weld table of the welder page: one row per shown weld of one machine,
// with the few values a row shows, read from the machine's weld maps only
// when the row is drawn. Filtering changes which welds are shown; the
// machine's weld list itself is never copied or changed.
class WeldListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int totalCount READ totalCount CONSTANT)
    Q_PROPERTY(QString welderType READ welderType CONSTANT)
    Q_PROPERTY(QString correctSign READ correctSign CONSTANT)
    Q_PROPERTY(double minNr READ minNr CONSTANT)
    Q_PROPERTY(double maxNr READ maxNr CONSTANT)
    Q_PROPERTY(QString minDateText READ minDateText CONSTANT)
    Q_PROPERTY(QString maxDateText READ maxDateText CONSTANT)
    // A filter that narrows the welds is in force (one at its full range
    // everywhere is none).
    Q_PROPERTY(bool isFiltered READ isFiltered NOTIFY countChanged)

public:
    enum Role {
        WeldNrRole = Qt::UserRole + 1,
        WeldDateRole,
        WeldTimeRole,
        ErrorNrRole,
        InvestorRole,
        ContractorRole,
        OperatorRole,
        ConstructionRole,
        VerdictRole, // "correct", "correctWithNote", "error" or "unknown"
        WeldRole,    // the whole weld map
        DiameterRole,
        PipeRole,    // the pipe's SDR (butt welds) or the fitting's type (electrofusion)
        CheckRole,   // the weld check's worst finding: "critical", "advisory", "unknown" or "none"
        WeldIndexRole // the weld's place in the machine's welds (for MainContent's weld check)
    };

    // `welder` is a welder map; its "Welds" may be missing.
    explicit WeldListModel(const QVariantMap &welder, QObject *parent = nullptr);
    // A stored machine's welds: the rows hold only the values they show and
    // filter by; a weld's whole map is built when it is asked for.
    explicit WeldListModel(const MachinePtr &machine, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int totalCount() const { return rows.size(); }
    QString welderType() const { return type; }
    // The result code of a correct weld on this machine.
    QString correctSign() const;
    // The lowest and highest readable weld number (0 and 0 without any).
    double minNr() const { return nrRange[0]; }
    double maxNr() const { return nrRange[1]; }
    // "date time" of the earliest and the latest weld (on equal times the
    // first in list order); "2000-01-01 00:00" without any readable date.
    QString minDateText() const { return dateTexts[0]; }
    QString maxDateText() const { return dateTexts[1]; }

    // Shows the welds that pass, in list order.
    void applyFilter(const WeldFilter::Criteria &criteria);

    // The weld check of the machine's welds: each row's worst finding, for
    // CheckRole and the filter's check criterion ("none" without a check).
    void setCheck(const QSharedPointer<const WeldCheck::MachineCheck> &check);

    // The shown weld maps, in shown order: what a report or a save covers.
    Q_INVOKABLE QVariantList shownWelds() const;
    // The weld map of a shown row (empty outside the rows).
    Q_INVOKABLE QVariantMap weldAt(int row) const;
    // The weld maps of these shown rows, in that order.
    Q_INVOKABLE QVariantList weldsAt(const QVariantList &rows) const;
    // The stored machine and the positions in its weld list of the shown
    // welds (of these shown rows, in that order; all of them, in list order,
    // for none); a null machine for a model of a welder map.
    MachinePtr storedMachine() const { return machine; }
    QVector<int> machineWelds(const QVariantList &rows = QVariantList()) const;
    // The shown row of the weld with that number, -1 when none is shown.
    Q_INVOKABLE int rowOfWeldNr(const QString &nr) const;
    bool isFiltered() const { return filtered; }

signals:
    void countChanged();

private:
    void summarize();
    // The diameter and pipe of every weld, read when a row first asks.
    void readPipes() const;

    MachinePtr machine; // null for a model of a welder map
    QSharedPointer<const WeldCheck::MachineCheck> check;
    QVariantList maps;  // of a welder map: its weld maps
    QVector<WeldFilter::Weld> rows; // the values each weld shows and is filtered by
    mutable QVector<QString> diameters, pipes;
    mutable bool pipesRead = false;
    QString type;
    QVector<int> shown;
    bool filtered = false;
    double nrRange[2] = {0, 0};
    QString dateTexts[2];
};
