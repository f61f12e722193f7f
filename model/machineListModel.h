#pragma once

#include "model/machine.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QVariantList>
#include <QVector>

// The stored machines. Holds them in the store's order (the order of the
// welder list: the folder's order at the first load, a machine saved again
// moved to the end) and shows them as a list sorted by name, narrowed by a
// search text, with the few values a row shows.
class MachineListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY countChanged)
    // Rows whose name holds this text (any letter case); empty shows all.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1, // machineType_machineNr_configNr
        WelderTypeRole,
        WeldCountRole,
        LastWeldRole,                // "date time" of the latest weld, empty without
        ErrorCountRole
    };

    explicit MachineListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The machines in the store's order.
    const QVector<MachinePtr> &machines() const { return stored; }
    int totalCount() const { return stored.size(); }
    // The first machine of that name in the store's order; null when none.
    MachinePtr find(const QString &name) const;
    // Appends a machine; with `replace` the first machine of the same name
    // goes first.
    void add(const MachinePtr &machine, bool replace);
    // Removes the first machine of that name; false when there is none.
    bool remove(const QString &name);
    void setMachines(const QVector<MachinePtr> &machines);

    QString search() const { return searchText; }
    void setSearch(const QString &text);

    // The name of a shown row (empty outside the rows).
    Q_INVOKABLE QString nameAt(int row) const;
    // The row that shows a machine of that name, -1 when none.
    Q_INVOKABLE int rowOf(const QString &name) const;

signals:
    void countChanged();
    void searchChanged();
    // The stored machines changed: one was added, replaced or removed, or
    // all were set (whether or not the search shows them).
    void machinesChanged();

private:
    bool isShown(const Machine &machine) const;
    bool before(const MachinePtr &a, const MachinePtr &b) const;
    int insertionRow(const MachinePtr &machine) const;
    void insertRow(const MachinePtr &machine);
    void removeRow(const MachinePtr &machine);
    void rebuildRows();

    QVector<MachinePtr> stored; // the store's order
    QVector<MachinePtr> rows;   // shown, sorted by name
    QString searchText;
    QCollator collator;
};
