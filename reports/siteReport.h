#pragma once

#include "model/siteFigures.h"
#include "reports/reportWriter.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <QVector>

class SiteWeldListModel;

// The report of a construction site across machines: a summary with the
// site's figures, an overview of where its welds are, the table of its
// welds, the failed welds with their codes and texts, and the inspector's
// fields. Drawn by ReportWriter::drawSiteReport.
struct SiteReport {
    QString site;                     // the site's name
    int siteWelds = 0;                // welds of the site; the report may cover fewer
    QVector<SiteFigures::Weld> welds; // the welds to report, in this order; their values
                                      // hold SiteWeldListModel::rowKeys()
    QVariantMap figures;              // SiteFigures of these welds
    QVariantMap errorMap;             // the error catalogue, for the failed welds' texts
    QDateTime made;                   // when the report was made (now when not valid)

    // The shown welds of a site's weld table.
    static SiteReport of(const SiteWeldListModel &model, const QVariantMap &errorMap);

    // What the PDF says of itself, and the name a copy is offered under:
    // the site and the days of its welds.
    ReportWriter::Metadata metadata() const;
    QString fileName() const;
};
