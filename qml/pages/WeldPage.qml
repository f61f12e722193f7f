import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4
import QtLocation 5.14
import QtPositioning 5.14

// The design the three weld pages share: the weld's values on the Info tab,
// its place on the Location tab, and the weld report. A page built on it
// names its catalogue context and lists its fields; every text shown here
// is translated in that context, so the page file holds the catalogue
// entries (as QT_TR_NOOP) and this file none.
//
// A field is { caption, unit, keys, values }: the caption and unit texts,
// the weldData keys whose values are shown joined by a blank, and, for a
// coded value, a map from the code to its text (an unknown code shows
// nothing). `fields` is a list of rows of one or two fields.
Page {
    id: weldPage

    property var weldData: 0
    property string welderName: ""
    property string welderType: ""
    property var timeMultip: 0
    property var reportImageTab: []

    property string context: ""
    property var fields: []
    // The keyboard starts on the page's tabs.
    readonly property Item initialFocus: tabBar.currentItem

    readonly property bool gpsMissing: !weldData
        || mainContent.isGpsDataMissing(weldValue("GPSLat"), weldValue("GPSLatType"), weldValue("GPSLong"), weldValue("GPSLongType"))
    // The map shows while its tiles come; tiles that cannot be fetched
    // show the offline panel in its place.
    readonly property bool mapShown: !gpsMissing && mainContent.isWebConnected && mainContent.isMapAvailable
    readonly property bool offline: !mainContent.isWebConnected || (!gpsMissing && !mainContent.isMapAvailable)
    // The window's title names the machine too.
    readonly property string windowTitle: objectName + (welderName !== "" ? " — " + welderName : "")

    // Ctrl+P: the weld report.
    function report() {
        if (!reportDialog.opened)
            reportButton.clicked()
    }

    function checkMap() {
        mainContent.checkInternetConnection()
        if (weldData)
            mainContent.checkMapTiles(weldValue("GPSLat"), weldValue("GPSLatType"), weldValue("GPSLong"),
                                      weldValue("GPSLongType"), 14)
    }
    readonly property var position: getCoordinates()

    objectName: weldData ? tr("Weld nr") + " " + weldValue("nr") : ""

    function tr(source) {
        return qsTranslate(context, source)
    }

    // A value of the weld as text; a missing key gives "".
    function weldValue(key) {
        var value = weldData ? weldData[key] : undefined
        return value === undefined || value === null ? "" : String(value)
    }

    function fieldValue(field) {
        var parts = []
        for (var i = 0; i < field.keys.length; ++i)
            parts.push(weldValue(field.keys[i]))
        var value = parts.join(" ")
        if (field.values)
            return field.values[value] !== undefined ? tr(field.values[value]) : ""
        return value
    }

    function caption(field) {
        return tr(field.caption) + (field.unit ? " " + tr(field.unit) : "") + ":"
    }

    // The catalogue's text for the weld's result code, or a note that the
    // code has none (a newer machine's code), never an empty tip.
    function errorText() {
        var known = mainContent.getErrorText(weldValue("errorNr"), welderType)
        return known !== "" ? known : tr("No description for this error number")
    }

    function getCoordinates() {
        var c = mainContent.getCoordinates(weldValue("GPSLat"), weldValue("GPSLatType"), weldValue("GPSLong"), weldValue("GPSLongType"))
        return { "latitude": c.latitude, "longitude": c.longitude }
    }

    // Hands image `index` to the report: the picture of the item
    // `objectId`, or the text given instead of one ("noData": the weld has
    // no position; "": no picture); then calls `done`. An item that cannot
    // be pictured gives no picture.
    function grabWeldData(objectId, index, done) {
        if (typeof objectId === "string") {
            mainContent.addWeldImages(objectId, index)
            done()
            return
        }
        var started = objectId.grabToImage(function (result) {
            mainContent.addWeldImages(result.image, index)
            done()
        })
        if (!started) {
            mainContent.addWeldImages("", index)
            done()
        }
    }

    // The report's map picture, then the report. A weld without a position
    // gets "noData"; one with a position whose map is not shown (offline)
    // gets no picture, so that the report still gives its coordinates
    // instead of claiming there are none. The report is started only once
    // the picture is handed over.
    function grabWeldImages() {
        reportImageTab = [mapShown ? weldMap : (gpsMissing ? "noData" : "")]
        grabWeldData(reportImageTab[0], 0, function () {
            setTimeout(function () {
                mainContent.createWeldReport(weldData, welderName, welderType, timeMultip)
            }, 100)
        })
    }

    function setTimeout(cb, delayTime) {
        reportTimer.setTimeout(cb, delayTime)
    }

    Component.onCompleted: checkMap()

    SwipeView {
        id: swipeView
        objectName: "weldSwipeView"
        anchors.fill: parent
        interactive: false
        // Tab goes to the controls of the shown tab, not to the view.
        focusPolicy: Qt.NoFocus
        currentIndex: tabBar.currentIndex
        clip: true

        Column {
            // Only the shown tab's controls take the focus.
            visible: SwipeView.isCurrentItem
            id: infoTab
            objectName: "infoTab"
            height: swipeView.height

            Rectangle {
                id: dataArea
                width: parent.width
                height: infoTab.height - reportArea.height
                color: "transparent"

                KeyFlickable {
                    objectName: "fieldsFlick"
                    anchors.fill: parent
                    clip: true
                    contentHeight: fieldColumn.height
                    ScrollBar.vertical: ScrollBar {}

                    Column {
                        id: fieldColumn
                        width: dataArea.width
                        spacing: 40
                        padding: 40
                        property real rowSpacing: width * 0.15
                        property real cellWidth: Math.max(0, (width - 2 * padding - rowSpacing) / 2)

                        Repeater {
                            model: weldPage.fields

                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: fieldColumn.rowSpacing
                                property var rowFields: modelData

                                Repeater {
                                    model: rowFields

                                    Column {
                                        spacing: 5
                                        width: fieldColumn.cellWidth
                                        readonly property bool isErrorNr: modelData.keys[0] === "errorNr"

                                        Label {
                                            objectName: "caption_" + modelData.keys[0]
                                            width: parent.width
                                            horizontalAlignment: Text.AlignHCenter
                                            wrapMode: Text.Wrap
                                            text: weldPage.caption(modelData)
                                        }
                                        Label {
                                            objectName: "value_" + modelData.keys[0]
                                            width: parent.width
                                            horizontalAlignment: Text.AlignHCenter
                                            wrapMode: Text.Wrap
                                            font.underline: isErrorNr
                                            text: weldPage.fieldValue(modelData)
                                            // The error number's meaning, also by keyboard:
                                            // Tab to it, then Enter or Space.
                                            activeFocusOnTab: isErrorNr
                                            Accessible.role: isErrorNr ? Accessible.Button : Accessible.StaticText
                                            Accessible.name: text
                                            Keys.onSpacePressed: errorTip.open()
                                            Keys.onReturnPressed: errorTip.open()
                                            Keys.onEnterPressed: errorTip.open()

                                            MouseArea {
                                                objectName: isErrorNr ? "errorNrArea" : ""
                                                anchors.centerIn: parent
                                                width: parent.contentWidth
                                                height: parent.height
                                                enabled: isErrorNr
                                                visible: isErrorNr
                                                cursorShape: Qt.WhatsThisCursor
                                                onClicked: errorTip.open()
                                            }
                                            ToolTip {
                                                id: errorTip
                                                objectName: isErrorNr ? "errorTip" : ""
                                                timeout: 2000
                                                contentItem: Label {
                                                    color: "black"
                                                    wrapMode: Text.Wrap
                                                    text: isErrorNr ? weldPage.errorText() : ""
                                                }
                                                background: Rectangle { border.color: "black" }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 20
                    anchors.bottom: parent.bottom
                    opacity: 0.3
                    gradient: Gradient {
                        GradientStop { position: 0; color: Material.background }
                        GradientStop { position: 1; color: "gray" }
                    }
                }
            }

            Rectangle {
                id: reportArea
                width: parent.width
                height: reportRow.height
                color: "transparent"

                Row {
                    id: reportRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: parent.width * 0.1
                    padding: 5

                    Button {
                        id: reportButton
                        objectName: "reportButton"
                        text: weldPage.tr("Report")
                        icon.name: "report"
                        onClicked: {
                            mainContent.setIsPdfLoading(true)
                            reportDialog.open()
                            weldPage.grabWeldImages()
                        }
                    }
                }

                DelayTimer {
                    id: reportTimer
                    objectName: "reportTimer"
                }
            }
        }

        Column {
            // Only the shown tab's controls take the focus; the map stays
            // drawn for the report's picture of it.
            enabled: SwipeView.isCurrentItem
            id: locationTab
            objectName: "locationTab"
            height: swipeView.height

            TileMap {
                id: weldMap
                objectName: "weldMap"
                width: swipeView.width
                height: swipeView.height
                zoomLevel: 14
                Accessible.role: Accessible.Graphic
                Accessible.name: weldPage.tr("Location")
                center: QtPositioning.coordinate(weldPage.position.latitude, weldPage.position.longitude)
                visible: weldPage.mapShown

                MapQuickItem {
                    id: weldMarker
                    objectName: "weldMarker"
                    coordinate: weldMap.center
                    anchorPoint.x: markerImage.width / 4
                    anchorPoint.y: markerImage.height
                    sourceItem: Image {
                        id: markerImage
                        source: "qrc:/icons/fusora/24x24/placeMarker.png"
                    }
                }
            }

            Label {
                objectName: "noGpsLabel"
                width: swipeView.width
                height: swipeView.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: weldPage.tr("No GPS data")
                visible: weldPage.gpsMissing && mainContent.isWebConnected
            }

            Rectangle {
                objectName: "offlinePanel"
                width: swipeView.width
                height: swipeView.height
                color: "transparent"
                visible: weldPage.offline

                Column {
                    anchors.centerIn: parent
                    spacing: 10

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: weldPage.tr("No Internet connection")
                    }
                    Button {
                        objectName: "tryAgainButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: weldPage.tr("Try again")
                        icon.name: "connection"
                        onClicked: weldPage.checkMap()
                    }
                }
            }
        }
    }

    footer: TabBar {
        id: tabBar
        // The chosen tab's text darker than the amber accent, to be read.
        Material.accent: "#8a5f00"
        objectName: "weldTabBar"
        currentIndex: swipeView.currentIndex

        TabButton {
            objectName: "infoTabButton"
            text: weldPage.tr("Info")
            icon.name: "info"
        }
        TabButton {
            objectName: "locationTabButton"
            text: weldPage.tr("Location")
            icon.name: "location"
        }
    }

    Connections {
        target: mainContent
        function onIsPdfLoadingChanged() {
            if (!mainContent.isPdfLoading) {
                if (reportDialog.visible)
                    reportFinishedDialog.show()
                reportDialog.close()
            }
        }
    }

    ReportFinishedDialog { id: reportFinishedDialog }

    AppDialog {
        id: reportDialog
        objectName: "reportDialog"
        parent: Overlay.overlay
        width: weldPage.width
        height: weldPage.height
        x: Math.round((weldPage.width - width) / 2)
        y: Math.round((weldPage.height - height) / 2) + pageTop
        title: weldPage.tr("Report creating")
        closePolicy: Popup.NoAutoClose

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 20

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: mainContent.isPdfLoading
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: weldPage.tr("Creating report...")
            }
        }
    }
}
