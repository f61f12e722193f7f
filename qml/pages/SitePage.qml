import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4

// One construction site across the machines that welded on it: its welds
// with the filter and the report, their map, and the site's figures. A weld
// opens its weld page.
Page {
    id: sitePage
    property string siteName: ""
    // The keyboard starts on the site's welds, in the list or the table.
    readonly property Item initialFocus: weldsTable.tableShown ? weldsTable.tableItem : weldTable
    objectName: weldList ? weldList.siteName : siteName

    // The site's welds, or those the last accepted filter kept; the map,
    // the figures and the report follow them.
    property var weldList: siteName !== "" ? mainContent.createSiteWeldList(siteName) : null
    // The filter last accepted, kept for the site's next welds.
    property var acceptedCriteria: null

    // Machines of the site changed in the store (an import, another
    // program): the page shows the site's welds as they are now, with the
    // accepted filter.
    Connections {
        target: mainContent.siteList
        function onSitesChanged() {
            if (sitePage.siteName === "" || mainContent.isSiteWeldListCurrent(sitePage.weldList))
                return
            sitePage.weldList = mainContent.createSiteWeldList(sitePage.siteName)
            if (sitePage.acceptedCriteria)
                mainContent.filterSiteWeldList(sitePage.weldList, sitePage.acceptedCriteria)
        }
    }

    function verdictText(verdict, errorNr) {
        if (verdict === "correct")
            return qsTr("Correct")
        if (verdict === "correctWithNote")
            return qsTr("Correct") + " (" + errorNr + ")"
        if (verdict === "unknown")
            return qsTr("Unknown code") + " (" + errorNr + ")"
        return qsTr("Error") + " (" + errorNr + ")"
    }

    // The weld page of the weld's machine type.
    function openWeld(row) {
        var properties = weldList.weldPageProperties(row)
        var pages = { "BZW": "ButtWeldPage.qml", "ZEVe": "ElectrWeldPage.qml",
                      "ZEVp": "PreInsWeldPage.qml", "ZEVx": "PreInsWeldPage.qml" }
        if (stackView.busy || !properties.weldData || !pages.hasOwnProperty(properties.welderType))
            return
        stackView.push("qrc:/pages/" + pages[properties.welderType], properties)
    }

    // The keyboard's actions of this page (Ctrl+F, Ctrl+P).
    function search() {
        openFilter()
    }
    function report() {
        if (!reportDialog.opened && !mainContent.isPdfLoading)
            startReport()
    }

    function startReport() {
        reportDialog.reportLoading()
        var welds = reportList()
        reportTimer.setTimeout(function () {
            // Not when Cancel came first.
            if (mainContent.isPdfLoading)
                mainContent.createSiteReport(welds)
        }, 100)
    }

    // What a report or an export covers: the shown welds; in the table, the
    // selected ones (or all) in the table's order.
    readonly property bool tableShown: weldsTable.tableShown
    function outputRows() {
        return tableShown ? weldsTable.model.outputRows() : []
    }
    function reportList() {
        return tableShown ? mainContent.siteWeldSubset(weldList, outputRows()) : weldList
    }
    // Ctrl+Shift+E: the shown (or selected) welds as CSV or JSON.
    function exportTable() {
        if (weldList)
            weldExporter.open(outputRows())
    }
    // Ctrl+T: the table instead of the list, or back.
    function toggleTable() {
        weldsTable.tableShown = !weldsTable.tableShown
        swipeView.currentIndex = 0
        tabBar.currentIndex = 0
        // Once the tab is shown.
        Qt.callLater(function () {
            if (weldsTable.tableShown)
                weldsTable.focusTable()
            else
                weldTable.forceActiveFocus()
        })
    }

    Component.onCompleted: mainContent.checkInternetConnection()

    Connections {
        target: swipeView
        function onCurrentIndexChanged() {
            if (swipeView.currentIndex === 1)
                mapLoader.active = true
        }
    }

    SwipeView {
        id: swipeView
        objectName: "siteSwipeView"
        anchors.fill: parent
        interactive: false
        // Tab goes to the controls of the shown tab, not to the view.
        focusPolicy: Qt.NoFocus
        currentIndex: tabBar.currentIndex
        clip: true

        Item {
            // Only the shown tab's controls take the focus.
            visible: SwipeView.isCurrentItem
            objectName: "siteWeldsTab"

            Column {
                id: weldsColumn
                width: parent.width
                height: swipeView.height

                RowLayout {
                    id: shownLabel
                    width: parent.width
                    spacing: 10

                    Label {
                        objectName: "shownLabel"
                        Layout.fillWidth: true
                        padding: 8
                        horizontalAlignment: Qt.AlignHCenter
                        wrapMode: Label.WordWrap
                        text: sitePage.weldList ? qsTr("Welds shown: %1 of %2").arg(sitePage.weldList.count)
                                                                           .arg(sitePage.weldList.totalCount) : ""
                    }
                    // The table of columns instead of the list (Ctrl+T).
                    Switch {
                        objectName: "tableSwitch"
                        text: qsTr("Table")
                        checked: weldsTable.tableShown
                        onToggled: weldsTable.tableShown = checked
                    }
                    ToolButton {
                        id: columnsButton
                        objectName: "columnsButton"
                        text: qsTr("Columns")
                        visible: weldsTable.tableShown
                        onClicked: weldsTable.chooseColumns(columnsButton)
                    }
                }

                Rectangle {
                    id: weldArea
                    width: parent.width
                    height: weldsColumn.height - shownLabel.height - buttonRow.height
                    color: "transparent"
                    visible: weldTable.rows > 0
                    onWidthChanged: weldTable.forceLayout()

                    KeyTable {
                        id: weldTable
                        objectName: "siteWeldTable"
                        anchors.fill: parent
                        visible: !weldsTable.tableShown
                        model: sitePage.weldList
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Welds of the site")
                        onRowActivated: sitePage.openWeld(row)

                        delegate: ListItemDelegate {
                            number: row
                            width: parent.width
                            current: row === weldTable.currentRow && weldTable.activeFocus
                            text: qsTr("Weld nr") + " " + model.weldNr + " " + model.weldDate + " " + model.weldTime
                            errorText: sitePage.verdictText(model.verdict, model.errorNr)
                            errorTextColor: model.verdict === "correct" || model.verdict === "correctWithNote"
                                            ? goodColor : badColor
                            smallText: qsTr("Machine") + ": " + model.machine
                            smallText2: qsTr("Operator") + ": " + model.operatorr
                            smallText3: qsTr("Investor") + ": " + model.investor
                            smallText4: qsTr("Contractor") + ": " + model.contractor

                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    weldTable.forceActiveFocus()
                                    weldTable.activate(row)
                                }
                            }
                        }
                    }

                    WeldTableView {
                        id: weldsTable
                        objectName: "weldsTable"
                        anchors.fill: parent
                        visible: tableShown
                        kind: "site"
                        weldList: sitePage.weldList
                        verdictText: sitePage.verdictText
                        onWeldOpened: sitePage.openWeld(row)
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

                Label {
                    objectName: "noWeldsLabel"
                    width: weldArea.width
                    height: weldArea.height
                    horizontalAlignment: Qt.AlignHCenter
                    verticalAlignment: Qt.AlignVCenter
                    wrapMode: Label.WordWrap
                    visible: weldTable.rows === 0
                    text: sitePage.weldList && sitePage.weldList.totalCount > 0
                          ? qsTr("No welds meet the filter criteria") : qsTr("No welds of this site")
                }

                Row {
                    id: buttonRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: weldsColumn.width * 0.1
                    padding: 5

                    Button {
                        objectName: "filterButton"
                        text: qsTr("Filter")
                        icon.name: "filter"
                        onClicked: sitePage.openFilter()
                    }
                    Button {
                        objectName: "reportButton"
                        text: qsTr("Report")
                        icon.name: "report"
                        onClicked: sitePage.startReport()
                    }
                    Button {
                        objectName: "exportButton"
                        text: qsTr("Export")
                        icon.name: "save"
                        onClicked: sitePage.exportTable()
                    }
                }
            }
        }

        // The map is made when it is first shown, and kept; the figures
        // are made while they are shown, so that a filter on the welds tab
        // does not wait for them.
        Loader {
            // Only the shown tab's controls take the focus.
            visible: SwipeView.isCurrentItem
            id: mapLoader
            objectName: "siteMapPage"
            active: false
            sourceComponent: SiteMapTab {
                objectName: "siteMapTab"
                weldList: sitePage.weldList
                shown: swipeView.currentIndex === 1
                onWeldChosen: sitePage.openWeld(row)
            }
        }

        Loader {
            // Only the shown tab's controls take the focus.
            visible: SwipeView.isCurrentItem
            objectName: "siteFiguresPage"
            active: swipeView.currentIndex === 2
            sourceComponent: SiteFiguresTab {
                objectName: "siteFiguresTab"
                weldList: sitePage.weldList
            }
        }
    }

    footer: TabBar {
        id: tabBar
        // The chosen tab's text darker than the amber accent, to be read.
        Material.accent: "#8a5f00"
        objectName: "siteTabBar"
        currentIndex: swipeView.currentIndex

        TabButton {
            objectName: "weldsTabButton"
            text: qsTr("Welds")
            icon.name: "list"
        }
        TabButton {
            objectName: "mapTabButton"
            text: qsTr("Map")
            icon.name: "location"
        }
        TabButton {
            objectName: "figuresTabButton"
            text: qsTr("Figures")
            icon.name: "chart"
        }
    }

    // Made when it is first opened; it keeps its choices afterwards.
    Loader {
        id: filterLoader
        active: false
        sourceComponent: SiteFilterDialog {
            weldList: sitePage.weldList
            page: sitePage
        }
    }
    function openFilter() {
        filterLoader.active = true
        filterLoader.item.open()
    }

    DelayTimer {
        id: reportTimer
        objectName: "reportTimer"
    }

    Connections {
        target: mainContent
        function onIsPdfLoadingChanged() {
            if (!mainContent.isPdfLoading) {
                if (reportDialog.visible && !reportDialog.cancelled)
                    reportFinishedDialog.show()
                reportDialog.close()
            }
        }
    }

    ReportFinishedDialog { id: reportFinishedDialog }

    WeldExporter {
        id: weldExporter
        page: sitePage
        weldList: sitePage.weldList
    }

    ReportProgressDialog {
        id: reportDialog
        objectName: "reportDialog"
        width: sitePage.width
        height: sitePage.height
        x: Math.round((sitePage.width - width) / 2)
        y: Math.round((sitePage.height - height) / 2) + pageTop
    }
}
