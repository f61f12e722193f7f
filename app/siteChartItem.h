#pragma once

#include <QFont>
#include <QQuickPaintedItem>
#include <QVariantMap>

// A chart of a site's figures on its page ("Fusora.Sites" SiteChart): the
// report's own chart drawing (reports/siteCharts), painted into the item.
//   kind "bars":  welds per day (or week)
//   kind "codes": results by error code; implicitHeight fits its rows
class SiteChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap figures READ figures WRITE setFigures NOTIFY chartChanged)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY chartChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY chartChanged)
    Q_PROPERTY(QString correctText READ correctText WRITE setCorrectText NOTIFY chartChanged)
    Q_PROPERTY(QString failedText READ failedText WRITE setFailedText NOTIFY chartChanged)

public:
    explicit SiteChartItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QVariantMap figures() const { return chartFigures; }
    void setFigures(const QVariantMap &figures);
    QString kind() const { return chartKind; }
    void setKind(const QString &kind);
    QFont font() const { return labelFont; }
    void setFont(const QFont &font);
    QString correctText() const { return correct; }
    void setCorrectText(const QString &text);
    QString failedText() const { return failed; }
    void setFailedText(const QString &text);

signals:
    void chartChanged();

private:
    void changed();

    QVariantMap chartFigures;
    QString chartKind = QStringLiteral("bars");
    QFont labelFont;
    QString correct, failed;
};
