#pragma once

#include "model/siteIndex.h"

#include <QAbstractListModel>
#include <QVector>

// The sites of a SiteIndex as the Sites page lists them: the latest last
// weld first, narrowed by a search text, each with its figures.
class SiteListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY countChanged)
    // Welds of the stored machines that name no site.
    Q_PROPERTY(int weldsWithoutSite READ weldsWithoutSite NOTIFY countChanged)
    // Rows whose site name holds this text (any letter case, blanks as
    // one); empty shows all.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        KeyRole,          // the name as SiteIndex::siteKey gives it
        MachineCountRole,
        WeldCountRole,
        ErrorCountRole,
        OperatorCountRole,
        FirstWeldRole,    // "date time", empty without a readable date
        LastWeldRole
    };

    explicit SiteListModel(SiteIndex *index, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int totalCount() const { return all.size(); }
    int weldsWithoutSite() const { return unsited; }
    QString search() const { return searchText; }
    void setSearch(const QString &text);

    // The name of a shown row (empty outside the rows).
    Q_INVOKABLE QString nameAt(int row) const;

signals:
    void countChanged();
    void searchChanged();
    // The index changed: a site's page may have welds to read again.
    void sitesChanged();

private:
    void rebuild();

    SiteIndex *index;
    QVector<SiteSummary> all;
    QVector<int> shown;
    int unsited = 0;
    QString searchText;
};
