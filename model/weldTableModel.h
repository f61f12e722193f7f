#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// The weld table of the welder page and of a site's page: the welds its
// weld list shows (WeldListModel, SiteWeldListModel), one column per value,
// sorted by any column and with rows the user selects. The list itself is
// never changed: the table keeps its own order of the list's rows and its
// own selection, and starts again from the list whenever the list shows
// other welds (a filter).
class WeldTableModel : public QAbstractTableModel
{
    Q_OBJECT
    // The weld list whose shown welds the table holds.
    Q_PROPERTY(QObject *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The keys of the columns the table can show for this list (a site's
    // table has "machine"), and of those it shows, in that order.
    Q_PROPERTY(QStringList allColumns READ allColumns NOTIFY sourceChanged)
    Q_PROPERTY(QStringList columns READ columns WRITE setColumns NOTIFY columnsChanged)
    // The column the rows are sorted by ("" for the list's own order).
    Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortChanged)
    Q_PROPERTY(bool sortDescending READ sortDescending NOTIFY sortChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)

public:
    enum Role {
        TextRole = Qt::UserRole + 1, // the cell's value as the machine wrote it (the result code for "result")
        VerdictRole,                 // the weld's verdict, as the list gives it
        SelectedRole,
        ColumnKeyRole
    };

    // Every column there is, in the order they are offered: "machine",
    // "nr", "date", "time", "operator", "site", "diameter", "pipe" (SDR or
    // fitting), "result".
    static const QStringList &columnKeys();

    explicit WeldTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QObject *source() const { return list.data(); }
    void setSource(QObject *source);
    int count() const { return order.size(); }
    QStringList allColumns() const;
    QStringList columns() const { return shownColumns; }
    // Unknown keys are left out; a table keeps at least one column.
    void setColumns(const QStringList &keys);
    QString sortColumn() const { return sortKey; }
    bool sortDescending() const { return descending; }
    int selectedCount() const { return selected.count(true); }

    // Sorts by that column: ascending; descending when the rows are sorted
    // by it ascending already; in the list's order again after that (as for
    // an empty key). Welds whose value cannot be read (an empty name, no
    // number) come last either way; equal values keep the list's order.
    // Names compare as the user's language orders them, with numbers in
    // them by their value.
    Q_INVOKABLE void sortBy(const QString &key);
    Q_INVOKABLE void setSort(const QString &key, bool descending);

    // The selection, as a file manager keeps it: a row alone; `toggle`
    // (Ctrl) adds or takes away one row; `extend` (Shift) selects from the
    // row last chosen to this one.
    Q_INVOKABLE void select(int row, bool extend, bool toggle);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE bool isSelected(int row) const;

    // The list's row of a table row (-1 outside), and back.
    Q_INVOKABLE int sourceRow(int row) const;
    Q_INVOKABLE int rowOfSource(int sourceRow) const;
    // What a report or an export of the table covers: the list's rows of
    // the selected welds, or of all of them when none is selected, in the
    // table's order.
    Q_INVOKABLE QVariantList outputRows() const;

signals:
    void sourceChanged();
    void countChanged();
    void columnsChanged();
    void sortChanged();
    void selectionChanged();

private:
    void rebuild();
    void sortRows();
    QVariant sourceValue(int sourceRow, int role) const;
    int roleOf(const QString &column) const;
    void selectionTouched();

    QPointer<QAbstractItemModel> list;
    QHash<QByteArray, int> sourceRoles;
    QStringList shownColumns;
    QVector<int> order;      // the list's row of each table row
    QVector<bool> selected;  // by the list's row
    int anchor = -1;         // the list's row last chosen
    QString sortKey;
    bool descending = false;
};
