import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4

// One machine: its identity and counters on the "Info" tab, its welds on the
// "Welds" tab with the filter, the table report and the save of the shown
// welds, and the way to a weld's own page.
Page {
    id: welderPage
    property var welderData: 0
    objectName: welderData ? welderData.machineType + "_" + welderData.machineNr + "_" + welderData.configNr : ""

    readonly property bool isDesktop: Qt.platform.os === "windows" || Qt.platform.os === "linux"
                                      || Qt.platform.os === "osx"
    // The keyboard starts on the page's tabs.
    readonly property Item initialFocus: tabBar.currentItem

    // The weld table's model: the machine's welds, or those the last
    // accepted filter kept; reports and saves cover exactly these. A stored
    // machine's welds are read from the program's own copy of its text; the
    // page holds only its header.
    property var weldList: welderData ? mainContent.createWeldList(welderData) : null
    readonly property int weldCount: weldList ? weldList.totalCount : 0
    readonly property string filteredText: weldList ? qsTr("Filtered: %1 of %n welds", "", weldCount).arg(weldList.count) : ""

    property var minMaxWeldNr: ({ min: weldList ? weldList.minNr : 0, max: weldList ? weldList.maxNr : 0 })
    property var minMaxWeldDate: {
        var minText = weldList ? weldList.minDateText : "2000-01-01 00:00"
        var maxText = weldList ? weldList.maxDateText : "2000-01-01 00:00"
        return { min: createDate(minText), max: createDate(maxText), minString: minText, maxString: maxText }
    }
    property var minWeldDateString: minMaxWeldDate.minString
    property var maxWeldDateString: minMaxWeldDate.maxString
    property var earlierDate: new Date()
    property var laterDate: new Date()

    // Date texts: year-month-day hour:minute.
    function range(start, end) {
        var list = []
        for (var i = start; i <= end; ++i)
            list.push(i)
        return list
    }
    function formatText(text) {
        return String(text).length < 2 ? "0" + text : text
    }
    function daysInMonth(year, month) {
        return new Date(parseInt(year, 10), parseInt(month, 10), 0, 15, 0).getDate()
    }
    function createDate(dateText) {
        var parts = String(dateText).split(" ")
        var day = parts[0].split("-")
        var time = (parts.length > 1 ? parts[1] : "").split(":")
        return new Date(parseInt(day[0], 10), parseInt(day[1], 10) - 1, parseInt(day[2], 10),
                        parseInt(time[0], 10), parseInt(time[1], 10))
    }

    // The info tab: four rows of two cells, caption above value.
    // A header key the map lacks reads as an empty text.
    function headerText(key) {
        return welderData && welderData[key] !== undefined ? String(welderData[key]) : ""
    }
    readonly property var infoRows: welderData ? [
        [{ name: "welderTypeCell", caption: qsTr("Welder type"), value: headerText("welderType") },
         { name: "machineTypeCell", caption: qsTr("Machine type"), value: headerText("machineType") }],
        [{ name: "machineNrCell", caption: qsTr("Machine nr"), value: headerText("machineNr") },
         { name: "configNrCell", caption: qsTr("Configuration nr"), value: headerText("configNr") }],
        [{ name: "producerCell", caption: qsTr("Producer"), value: headerText("producer") },
         { name: "versionCell", caption: qsTr("Program version"), value: headerText("version") + " " + headerText("compDate") }],
        [{ name: "weldCountCell", caption: qsTr("Weld count"), value: String(weldCount) },
         { name: "globalCountCell", caption: qsTr("Global weld count"),
           value: weldCount === 0 ? "0" : String(parseInt(headerText("globalCount"), 10)) }]] : []

    function verdictText(verdict, errorNr) {
        if (verdict === "correct")
            return qsTr("Correct")
        if (verdict === "correctWithNote")
            return qsTr("Correct") + " (" + errorNr + ")"
        if (verdict === "unknown")
            return qsTr("Unknown code") + " (" + errorNr + ")"
        return qsTr("Error") + " (" + errorNr + ")"
    }

    // The weld page of the machine's type, while the program has it.
    function weldPageUrl(welderType) {
        var pages = { "BZW": "ButtWeldPage.qml", "ZEVe": "ElectrWeldPage.qml",
                      "ZEVp": "PreInsWeldPage.qml", "ZEVx": "PreInsWeldPage.qml" }
        return pages.hasOwnProperty(welderType) ? "qrc:/pages/" + pages[welderType] : ""
    }
    function openWeld(row) {
        var url = weldPageUrl(welderData.welderType)
        if (url === "")
            return
        var page = Qt.createComponent(url)
        if (page.status !== Component.Ready)
            return
        stackView.push(page, { weldData: weldList.weldAt(row), timeMultip: welderData.timeMultip,
                               welderName: objectName, welderType: welderData.welderType })
    }

    // Runs cb once on the timer, delayTime ms from now, and leaves the timer
    // clean for the next use.
    function setTimeout(timer, cb, delayTime) {
        timer.interval = delayTime
        timer.repeat = false
        timer.triggered.connect(cb)
        timer.triggered.connect(function release() {
            timer.triggered.disconnect(cb)
            timer.triggered.disconnect(release)
        })
        timer.start()
    }

    function startReport(extended) {
        reportDialog.close()
        reportProgressDialog.reportLoading()
        var welds = reportWelds()
        setTimeout(reportTimer, function () {
            // Not when Cancel came first.
            if (mainContent.isPdfLoading)
                mainContent.createWelderTableReport(welderData, welds, weldTable.errorSign, extended)
        }, 100)
    }

    // What a report or an export covers: the shown welds; in the table, the
    // selected ones (or all) in the table's order.
    readonly property bool tableShown: weldsTable.tableShown
    function outputRows() {
        return tableShown ? weldsTable.model.outputRows() : []
    }
    function reportWelds() {
        return tableShown ? weldList.weldsAt(outputRows()) : weldList.shownWelds()
    }
    readonly property int selectedCount: tableShown ? weldsTable.model.selectedCount : 0

    // The shown welds into the folder the user chose. A file of the same
    // name there is replaced only when the user says so; the result names
    // the file written, or why none was.
    function startSave(folderUrl, replace) {
        var folder = folderUrl.toString()
        saveProgressDialog.open()
        setTimeout(saveTimer, function () {
            var result = mainContent.exportWelder(folder, welderData.Header, weldList.shownWelds(), replace === true)
            saveProgressDialog.close()
            if (result === 2) {
                replaceDialog.folder = folder
                replaceDialog.file = mainContent.exportFilePath(folder, welderData.Header)
                replaceDialog.open()
                return
            }
            saveResultLabel.text = mainContent.saveDataLogMessage
            saveResultDialog.failed = result !== 1
            saveResultDialog.open()
        }, 200)
    }

    // The keyboard's actions of this page (Ctrl+F, Ctrl+P, Ctrl+E).
    function search() {
        filterDialog.open()
    }
    function report() {
        reportDialog.open()
    }
    function exportData() {
        if (isDesktop)
            mainContent.chooseFolder("export", qsTr("Please choose a folder"))
    }
    // Ctrl+Shift+E: the shown (or selected) welds as CSV or JSON.
    function exportTable() {
        if (weldList)
            weldExporter.open(outputRows())
    }
    // Ctrl+T: the table instead of the list, or back.
    function toggleTable() {
        weldsTable.tableShown = !weldsTable.tableShown
        swipeView.currentIndex = 1
        tabBar.currentIndex = 1
        // Once the tab is shown.
        Qt.callLater(function () {
            if (weldsTable.tableShown)
                weldsTable.focusTable()
            else
                weldTable.forceActiveFocus()
        })
    }

    // "Go to weld nr": the row of that weld among the shown ones.
    function goToWeld(nr) {
        var row = weldList ? weldList.rowOfWeldNr(nr) : -1
        if (row < 0) {
            goToTip.text = qsTr("Weld nr %1 is not in the list").arg(nr)
            goToTip.open()
            return
        }
        swipeView.currentIndex = 1
        tabBar.currentIndex = 1
        if (tableShown) {
            weldsTable.showListRow(row)
            return
        }
        weldTable.forceActiveFocus()
        weldTable.moveTo(row)
    }

    Connections {
        target: mainContent
        function onFolderChosen(purpose, folder) {
            if (purpose === "export")
                welderPage.startSave(folder, false)
        }
    }

    Component.onCompleted: mainContent.checkInternetConnection()

    // The filter last accepted, kept for the machine's next version.
    property var acceptedCriteria: null

    // The machine changed in the store (an import, or another program):
    // the page shows its new version, with the accepted filter.
    Connections {
        target: mainContent
        function onStoredMachineChanged(welderName) {
            if (welderName !== welderPage.objectName)
                return
            var data = mainContent.welderPageData(welderName)
            if (data.Header === undefined)
                return
            welderPage.welderData = data
            if (welderPage.acceptedCriteria)
                mainContent.filterWeldList(welderPage.weldList, welderPage.acceptedCriteria)
        }
    }

    SwipeView {
        id: swipeView
        objectName: "swipeView"
        anchors.fill: parent
        interactive: false
        // Tab goes to the controls of the shown tab, not to the view.
        focusPolicy: Qt.NoFocus
        currentIndex: tabBar.currentIndex

        Item {
            // Only the shown tab's controls take the focus.
            visible: SwipeView.isCurrentItem
            Column {
                id: infoColumn
                width: parent.width
                height: swipeView.height

                Rectangle {
                    width: parent.width
                    height: infoColumn.height - connectionArea.height - cloudButtonArea.height
                    color: "transparent"

                    KeyFlickable {
                        anchors.fill: parent
                        clip: true
                        contentHeight: infoGrid.height
                        ScrollBar.vertical: ScrollBar {}

                        Column {
                            id: infoGrid
                            width: parent.width
                            spacing: parent.height * 0.1
                            padding: 40
                            property real rowSpacing: width * 0.15
                            // Every cell as wide as the widest caption or value needs.
                            property real cellWidth: {
                                var widest = 0
                                for (var r = 0; r < welderPage.infoRows.length; ++r) {
                                    for (var c = 0; c < 2; ++c) {
                                        var cell = welderPage.infoRows[r][c]
                                        widest = Math.max(widest, cellMetrics.advanceWidth(cell.caption + ":"),
                                                          boldMetrics.advanceWidth(cell.value))
                                    }
                                }
                                return Math.ceil(widest)
                            }
                            FontMetrics { id: cellMetrics; font: infoFont.font }
                            FontMetrics { id: boldMetrics; font.family: infoFont.font.family; font.pixelSize: infoFont.font.pixelSize; font.bold: true }
                            Label { id: infoFont; visible: false }

                            Repeater {
                                model: welderPage.infoRows
                                Row {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: infoGrid.rowSpacing
                                    Repeater {
                                        model: modelData
                                        Column {
                                            objectName: modelData.name
                                            property string value: modelData.value
                                            width: infoGrid.cellWidth
                                            spacing: 5
                                            Label {
                                                anchors.horizontalCenter: parent.horizontalCenter
                                                text: modelData.caption + ":"
                                            }
                                            Label {
                                                anchors.horizontalCenter: parent.horizontalCenter
                                                font.bold: true
                                                text: modelData.value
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
                    id: connectionArea
                    width: parent.width
                    height: infoColumn.height * 0.3
                    color: "transparent"

                    Column {
                        anchors.centerIn: parent
                        spacing: 5

                        Label {
                            objectName: "noInternetLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("No Internet connection")
                            visible: !mainContent.isWebConnected
                        }
                        Button {
                            objectName: "tryAgainButton"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Try again")
                            icon.name: "connection"
                            visible: !mainContent.isWebConnected
                            onClicked: mainContent.checkInternetConnection()
                        }
                    }
                }

                // The cloud exchange's buttons and dialogs.
                Row {
                    id: cloudButtonArea
                    objectName: "cloudButtonArea"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: infoColumn.width * 0.1
                    padding: 5
                    CloudExchange { page: welderPage }
                }
            }
        }

        Item {
            // Only the shown tab's controls take the focus.
            visible: SwipeView.isCurrentItem
            Column {
                id: weldsColumn
                width: parent.width
                height: swipeView.height

                // What the list shows: "Filtered: n of m welds" while a
                // filter is in force; and the way to a weld by its number.
                RowLayout {
                    id: weldHeaderRow
                    width: parent.width
                    spacing: 10

                    Label {
                        objectName: "filteredLabel"
                        Layout.fillWidth: true
                        leftPadding: 10
                        elide: Text.ElideRight
                        text: welderPage.filteredText
                        opacity: welderPage.weldList && welderPage.weldList.isFiltered ? 1 : 0
                    }
                    TextField {
                        id: goToField
                        objectName: "goToWeldField"
                        Layout.preferredWidth: Math.max(120, goToMetrics.advanceWidth + leftPadding + rightPadding + 10)
                        placeholderText: qsTr("Go to weld nr")
                        placeholderTextColor: "#616161"
                        validator: IntValidator { bottom: 0 }
                        inputMethodHints: Qt.ImhDigitsOnly
                        selectByMouse: true
                        enabled: welderPage.weldCount > 0
                        Accessible.name: placeholderText
                        onAccepted: {
                            if (text !== "")
                                welderPage.goToWeld(text)
                        }
                        TextMetrics { id: goToMetrics; font: goToField.font; text: goToField.placeholderText }
                        ToolTip {
                            id: goToTip
                            objectName: "goToTip"
                            timeout: 3000
                        }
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
                    height: weldsColumn.height - weldButtonRow.height - weldHeaderRow.height
                    color: "transparent"
                    visible: weldTable.rows > 0
                    onWidthChanged: weldTable.forceLayout()

                    KeyTable {
                        id: weldTable
                        objectName: "weldTable"
                        anchors.fill: parent
                        visible: !weldsTable.tableShown
                        model: welderPage.weldList
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Welds")
                        onRowActivated: welderPage.openWeld(row)
                        // The result code of a correct weld.
                        property string errorSign: welderPage.weldList ? welderPage.weldList.correctSign : ""

                        delegate: ListItemDelegate {
                            number: row
                            width: parent.width
                            current: row === weldTable.currentRow && weldTable.activeFocus
                            text: qsTr("Weld nr") + " " + model.weldNr + " " + model.weldDate + " " + model.weldTime
                            errorText: welderPage.verdictText(model.verdict, model.errorNr)
                            errorTextColor: model.verdict === "correct" || model.verdict === "correctWithNote" ? goodColor : badColor
                            smallText: qsTr("Investor") + ": " + model.investor
                            smallText2: qsTr("Contractor") + ": " + model.contractor
                            smallText3: qsTr("Operator") + ": " + model.operatorr
                            smallText4: qsTr("Construction") + ": " + model.construction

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
                        kind: "welder"
                        weldList: welderPage.weldList
                        verdictText: welderPage.verdictText
                        onWeldOpened: welderPage.openWeld(row)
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
                    // A machine with welds of which the filter keeps none
                    // must not look empty.
                    text: welderPage.weldCount === 0 ? qsTr("No welds in memory")
                                                     : qsTr("No welds meet the filter criteria")
                    visible: weldTable.rows === 0
                }

                Row {
                    id: weldButtonRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: weldsColumn.width * 0.1
                    padding: 5

                    Button {
                        objectName: "filterButton"
                        text: qsTr("Filter")
                        icon.name: "filter"
                        onClicked: filterDialog.open()
                    }
                    Button {
                        objectName: "reportButton"
                        text: qsTr("Report")
                        icon.name: "report"
                        onClicked: reportDialog.open()
                    }
                    Button {
                        objectName: "saveButton"
                        text: qsTr("Save")
                        icon.name: "save"
                        visible: welderPage.isDesktop
                        onClicked: welderPage.exportData()
                    }
                    Button {
                        objectName: "exportButton"
                        text: qsTr("Export")
                        icon.name: "save"
                        visible: welderPage.isDesktop
                        onClicked: welderPage.exportTable()
                    }
                }
            }
        }
    }

    footer: TabBar {
        id: tabBar
        // The chosen tab's text darker than the amber accent, to be read.
        Material.accent: "#8a5f00"
        objectName: "tabBar"
        currentIndex: swipeView.currentIndex

        TabButton {
            objectName: "infoTabButton"
            text: qsTr("Info")
            icon.name: "info"
        }
        TabButton {
            objectName: "weldsTabButton"
            text: qsTr("Welds")
            icon.name: "list"
        }
    }

    Connections {
        target: mainContent
        function onIsPdfLoadingChanged() {
            if (!mainContent.isPdfLoading) {
                // The report this page started (not a weld page's above it,
                // nor one cancelled) is done.
                if (reportProgressDialog.visible && !reportProgressDialog.cancelled)
                    reportFinishedDialog.show()
                reportProgressDialog.close()
            }
        }
    }

    ReportFinishedDialog { id: reportFinishedDialog }

    WeldExporter {
        id: weldExporter
        page: welderPage
        weldList: welderPage.weldList
    }

    Timer { id: reportTimer; objectName: "reportTimer" }
    Timer { id: saveTimer; objectName: "saveTimer" }

    AppDialog {
        id: reportDialog
        objectName: "reportDialog"
        parent: Overlay.overlay
        modal: true
        focus: true
        title: qsTr("Report selection")
        standardButtons: Dialog.Cancel
        // Enter makes the highlighted form, at first the general one.
        firstField: generalReportButton
        width: welderPage.width
        height: welderPage.height
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 2) + pageTop

        // The report covers the shown welds: say so while a filter is in
        // force, or which welds of the table are chosen.
        Label {
            objectName: "reportFilteredLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: reportButtons.top
            anchors.bottomMargin: 30
            text: welderPage.selectedCount > 0 ? qsTr("Selected welds: %1").arg(welderPage.selectedCount)
                                                : welderPage.filteredText
            visible: welderPage.selectedCount > 0 || (welderPage.weldList && welderPage.weldList.isFiltered)
        }

        Row {
            id: reportButtons
            anchors.centerIn: parent
            spacing: 40

            Button {
                id: generalReportButton
                objectName: "generalReportButton"
                text: qsTr("General")
                icon.name: "generalReport"
                onClicked: welderPage.startReport(false)
            }
            Button {
                objectName: "detailedReportButton"
                text: qsTr("Detailed")
                icon.name: "detailedReport"
                onClicked: welderPage.startReport(true)
            }
        }
    }

    ReportProgressDialog {
        id: reportProgressDialog
        objectName: "reportProgressDialog"
        width: welderPage.width
        height: welderPage.height
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 2) + pageTop
    }

    AppDialog {
        id: saveProgressDialog
        objectName: "saveProgressDialog"
        modal: true
        focus: true
        closePolicy: Popup.NoAutoClose
        title: qsTr("Data saving")
        width: Math.round(Math.min(welderPage.width, welderPage.height) / 3 * 2)
        height: Math.round(welderPage.height) / 3
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((weldTable.height - height) / 2)

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 10

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: saveProgressDialog.visible
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Label.WordWrap
                text: qsTr("Saving data...")
            }
        }
    }

    AppDialog {
        id: saveResultDialog
        objectName: "saveResultDialog"
        property bool failed: false
        modal: true
        focus: true
        title: failed ? qsTr("Not saved") : qsTr("Info")
        standardButtons: Dialog.Ok
        width: Math.round(Math.min(welderPage.width, welderPage.height) / 3 * 2)
        height: Math.round(welderPage.height) / 3
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((weldTable.height - height) / 2)

        Label {
            id: saveResultLabel
            objectName: "saveResultLabel"
            // Names the file written: a path may be long and has no markup.
            textFormat: Text.PlainText
            anchors.fill: parent
            wrapMode: Label.WrapAtWordBoundaryOrAnywhere
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        onAccepted: close()
    }

    // An export would replace a file of the same name: asked first.
    AppDialog {
        id: replaceDialog
        objectName: "replaceDialog"
        property string folder: ""
        property string file: ""
        title: qsTr("Replace file?")
        standardButtons: Dialog.Ok | Dialog.Cancel
        width: Math.round(Math.min(welderPage.width, welderPage.height) / 3 * 2)
        height: Math.round(welderPage.height) / 3
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 3)
        onAccepted: welderPage.startSave(folder, true)

        Label {
            objectName: "replaceLabel"
            anchors.fill: parent
            textFormat: Text.PlainText
            wrapMode: Label.WrapAtWordBoundaryOrAnywhere
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("The file %1 already exists. Do you want to replace it?").arg(replaceDialog.file)
        }
    }

    FilterDialog {
        id: filterDialog
        objectName: "filterDialog"
        page: welderPage
        dateDialog: dateDialog
        parent: Overlay.overlay
        width: welderPage.width
        height: welderPage.height
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 2) + pageTop
    }

    WeldDateDialog {
        id: dateDialog
        objectName: "dateDialog"
        page: welderPage
        fromLabel: filterDialog.fromLabel
        toLabel: filterDialog.toLabel
        parent: Overlay.overlay
        width: welderPage.width
        height: welderPage.height
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 2) + pageTop
    }
}
