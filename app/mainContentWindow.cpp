/*
 * Reads and writes the window's geometry in the "window" settings group, serves the bundled
 * manual, and tests whether a map tile can be downloaded for a position. A map check may start
 * while an earlier one is still downloading: tileReply holds the one request whose answer counts,
 * and its finished handler reports through setIsMapAvailable, which QML follows via
 * isMapAvailableChanged.
 */
#include "app/mainContent.h"

#include "app/keyboardNavigation.h"
#include "app/windowPlacement.h"
#include "model/coordinates.h"
#include "model/mapTiles.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>

// The window's remembered place, its keyboard, and the weld page's map
// tile check.

namespace {

const QString WindowGroup = QStringLiteral("window");

void registerWindowTypes()
{
    qmlRegisterType<KeyboardNavigation>("Fusora.Window", 1, 0, "KeyboardNavigation");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerWindowTypes)

QVariantMap MainContent::windowPlacement(int minimumWidth, int minimumHeight, int defaultWidth,
                                         int defaultHeight) const
{
    QSettings settings;
    settings.beginGroup(WindowGroup);
    const QRect saved = settings.value(QStringLiteral("geometry")).toRect();
    const bool maximized = settings.value(QStringLiteral("maximized"), false).toBool();
    settings.endGroup();
    // The primary screen's area goes first in the list, followed by the others, so the
    // WindowPlacement helpers see it ahead of any other screen.
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    const QRect rect = WindowPlacement::restore(saved, screens, QSize(minimumWidth, minimumHeight),
                                                QSize(defaultWidth, defaultHeight));
    // The window opens maximised when it was saved that way or when
    // WindowPlacement::screenTooSmall reports true for the restored rectangle.
    return {{QStringLiteral("x"), rect.x()},
            {QStringLiteral("y"), rect.y()},
            {QStringLiteral("width"), rect.width()},
            {QStringLiteral("height"), rect.height()},
            {QStringLiteral("maximized"),
             maximized || WindowPlacement::screenTooSmall(rect, screens, QSize(minimumWidth, minimumHeight))}};
}

void MainContent::rememberWindowPlacement(int x, int y, int width, int height, bool maximized)
{
    QSettings settings;
    settings.beginGroup(WindowGroup);
    // A maximised window keeps the normal geometry it had before.
    if (!maximized && width > 0 && height > 0)
        settings.setValue(QStringLiteral("geometry"), QRect(x, y, width, height));
    settings.setValue(QStringLiteral("maximized"), maximized);
    settings.endGroup();
    // sync writes to storage at once instead of waiting for the settings object's later flush.
    settings.sync();
}

QString MainContent::manualText() const
{
    QFile manual(QStringLiteral(":/manual/manual.md"));
    // An empty string comes back when the resource cannot be opened.
    return manual.open(QIODevice::ReadOnly) ? QString::fromUtf8(manual.readAll()) : QString();
}

void MainContent::checkMapTiles(QString latitude, QString latitudeType, QString longitude, QString longitudeType,
                                int zoom)
{
    // Ends any download still running before a new check, so a late answer for an older position
    // cannot be the last word.
    if (tileReply)
        tileReply->abort();
    if (Coordinates::isMissing(latitude, latitudeType, longitude, longitudeType)) {
        setIsMapAvailable(true); // no map to show: nothing is missing
        return;
    }
    const QVariantMap position = Coordinates::toDecimalDegrees(latitude, latitudeType, longitude, longitudeType);
    checkMapTileAt(position.value(QStringLiteral("latitude")).toDouble(),
                   position.value(QStringLiteral("longitude")).toDouble(), zoom);
}

void MainContent::checkMapTileAt(double latitude, double longitude, int zoom)
{
    if (tileReply)
        tileReply->abort();
    const MapTiles::Tile tile = MapTiles::tileAt(latitude, longitude, zoom);
    // The network manager is made on the first check and reused after that; it is a child of this
    // object.
    if (!tileNetwork)
        tileNetwork = new QNetworkAccessManager(this);
    QNetworkRequest request(MapTiles::tileUrl(getMapTileServer(), tile));
    request.setHeader(QNetworkRequest::UserAgentHeader, getMapUserAgent());
    // Redirects are followed except from HTTPS to HTTP; a transfer with no progress for 15 seconds
    // ends with an error and so counts as unavailable.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(15000);
    QNetworkReply *reply = tileNetwork->get(request);
    tileReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // deleteLater keeps the reply alive until this handler returns, so readAll below still
        // works, and frees it also when the answer is stale.
        reply->deleteLater();
        if (reply != tileReply)
            return; // a newer check is under way
        tileReply = nullptr;
        // A tile is a picture; an error page or a cut answer is none.
        const bool loaded = reply->error() == QNetworkReply::NoError
                            && !QImage::fromData(reply->readAll()).isNull();
        setIsMapAvailable(loaded);
    });
}

void MainContent::setIsMapAvailable(bool value)
{
    // Emits on every call, even when the value does not change, so each finished check notifies
    // QML.
    isMapAvailable = value;
    emit isMapAvailableChanged();
}
