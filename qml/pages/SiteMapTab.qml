import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtLocation 5.14
import QtPositioning 5.14

// The map of a site's shown welds: a green marker for a correct weld, a
// red one for a failed weld, and where markers would overlap one marker
// with their number, red when all of them failed, else green with a red
// badge of how many failed (a click zooms in on them). The map is fitted to the welds; a weld's marker opens its page.
Item {
    id: mapTab
    property var weldList: null
    // The tab is on screen: the map is fitted once it can be.
    property bool shown: false
    signal weldChosen(int row)

    readonly property var clusters: weldList ? weldList.mapClusters : null
    readonly property bool hasPositions: clusters !== null && clusters.positioned > 0
    // The map shows while its tiles come; tiles that cannot be fetched
    // show the offline panel in its place.
    readonly property bool mapShown: hasPositions && mainContent.isWebConnected && mainContent.isMapAvailable
    readonly property bool offline: !mainContent.isWebConnected || (hasPositions && !mainContent.isMapAvailable)
    property bool fitted: false

    // Whether the tiles come: one tile at the middle of the welds.
    function checkMap() {
        mainContent.checkInternetConnection()
        if (!hasPositions)
            return
        var box = clusters.bounds
        mainContent.checkMapTileAt((box.north + box.south) / 2, (box.west + box.east) / 2, 14)
    }

    function fitTo(box, margin) {
        siteMap.fitViewportToGeoShape(QtPositioning.rectangle(QtPositioning.coordinate(box.north, box.west),
                                                              QtPositioning.coordinate(box.south, box.east)),
                                      margin)
    }
    function fitWhenReady() {
        if (fitted || !shown || !hasPositions || !siteMap.mapReady || siteMap.width <= 0 || siteMap.height <= 0)
            return
        fitTo(clusters.bounds, 48)
        fitted = true
    }

    onShownChanged: {
        if (shown)
            checkMap()
        fitWhenReady()
    }
    // The site's welds were read again: the markers at the map's zoom.
    onClustersChanged: {
        if (clusters)
            clusters.zoomLevel = Math.floor(siteMap.zoomLevel)
    }
    Connections {
        target: mapTab.clusters
        function onPointsChanged() {
            mapTab.fitted = false
            mapTab.fitWhenReady()
        }
    }

    TileMap {
        id: siteMap
        objectName: "siteMap"
        anchors.fill: parent
        visible: mapTab.mapShown
        zoomLevel: 14
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Map of the site's welds")
        onMapReadyChanged: mapTab.fitWhenReady()
        onWidthChanged: mapTab.fitWhenReady()
        onHeightChanged: mapTab.fitWhenReady()
        onZoomLevelChanged: {
            if (mapTab.clusters)
                mapTab.clusters.zoomLevel = Math.floor(zoomLevel)
        }

        MapItemView {
            model: mapTab.clusters

            delegate: MapQuickItem {
                id: markerItem
                objectName: model.weldCount > 1 ? "siteCluster" : "siteMarker"
                readonly property int weldCount: model.weldCount
                readonly property int failedCount: model.failedCount
                readonly property int row: model.row
                readonly property var box: model.bounds
                coordinate: QtPositioning.coordinate(model.latitude, model.longitude)
                anchorPoint.x: marker.width / 2
                anchorPoint.y: marker.height / 2
                // Failed welds above the others.
                z: failedCount > 0 ? 2 : 1

                sourceItem: Rectangle {
                    id: marker
                    objectName: "markerShape"
                    readonly property bool single: markerItem.weldCount === 1
                    // Red when every weld it stands for failed; a group of
                    // both says in its badge how many failed.
                    readonly property bool allFailed: markerItem.failedCount > 0
                                                      && markerItem.failedCount === markerItem.weldCount
                    width: single ? 16 : Math.max(28, countLabel.implicitWidth + 14)
                    height: single ? 16 : 28
                    radius: height / 2
                    color: allFailed ? "#c62828" : "#2e7d32"
                    border.color: "white"
                    border.width: 2

                    Label {
                        id: countLabel
                        anchors.centerIn: parent
                        visible: !marker.single
                        color: "white"
                        font.pixelSize: 12
                        font.bold: true
                        text: markerItem.weldCount
                    }

                    // How many of a group's welds failed.
                    Rectangle {
                        objectName: "failedBadge"
                        visible: !marker.single && markerItem.failedCount > 0 && !marker.allFailed
                        x: parent.width - width * 0.6
                        y: -height * 0.4
                        width: Math.max(18, failedLabel.implicitWidth + 8)
                        height: 18
                        radius: 9
                        color: "#c62828"
                        border.color: "white"
                        border.width: 1.5

                        Label {
                            id: failedLabel
                            anchors.centerIn: parent
                            color: "white"
                            font.pixelSize: 10
                            font.bold: true
                            text: markerItem.failedCount
                        }
                    }

                    MouseArea {
                        objectName: "markerArea"
                        anchors.fill: parent
                        anchors.margins: -4
                        onClicked: {
                            if (markerItem.row >= 0)
                                mapTab.weldChosen(markerItem.row)
                            else
                                mapTab.fitTo(markerItem.box, 60)
                        }
                    }
                }
            }
        }

        // What the colours mean.
        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 8
            width: legendRow.implicitWidth + 16
            height: legendRow.implicitHeight + 10
            radius: 4
            color: "#e6ffffff"

            Row {
                id: legendRow
                anchors.centerIn: parent
                spacing: 12
                Repeater {
                    model: [{ colour: "#2e7d32", text: qsTr("Correct") }, { colour: "#c62828", text: qsTr("Failed") }]
                    Row {
                        spacing: 4
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 12
                            height: 12
                            radius: 6
                            color: modelData.colour
                        }
                        Label { text: modelData.text }
                    }
                }
            }
        }
    }

    Label {
        objectName: "noPositionsLabel"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: qsTr("No GPS data")
        visible: !mapTab.hasPositions && mainContent.isWebConnected
    }

    Rectangle {
        objectName: "offlinePanel"
        anchors.fill: parent
        color: "transparent"
        visible: mapTab.offline

        Column {
            anchors.centerIn: parent
            spacing: 10

            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("No Internet connection")
            }
            Button {
                objectName: "tryAgainButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Try again")
                icon.name: "connection"
                onClicked: mapTab.checkMap()
            }
        }
    }
}
