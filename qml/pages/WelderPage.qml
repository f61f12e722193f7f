import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4
import Qt.labs.platform 1.1 as LabsDialogs

// One machine: its identity and counters on the "Info" tab, its welds on the
// "Welds" tab with the filter, the table report and the save of the shown
// welds, and the way to a weld's own page.
Page {
    id: welderPage
    property var welderData: 0
    objectName: welderData ? welderData.machineType + "_" + welderData.machineNr + "_" + welderData.configNr : ""

    readonly property bool isDesktop: Qt.platform.os === "windows" || Qt.platform.os === "linux"
                                      || Qt.platform.os === "osx"

    // The weld table's model: the machine's welds, or those the last
    // accepted filter kept; reports and saves cover exactly these. A stored
    // machine's welds are read from the program's own copy of its text; the
    // page holds only its header.
    property var weldList: welderData ? mainContent.createWeldList(welderData) : null
    readonly property int weldCount: weldList ? weldList.totalCount : 0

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

    // The filter dialog's choices as the filter reads them: a bound at the
    // full range and a name at "All" filter nothing.
    function filterCriteria() {
        var criteria = {}
        if (dateFromLabel.text !== minWeldDateString)
            criteria.dateFrom = dateFromLabel.text
        if (dateToLabel.text !== maxWeldDateString)
            criteria.dateTo = dateToLabel.text
        var names = [[investorBox, "investor"], [contractorBox, "contractor"],
                     [operatorBox, "operatorr"], [constructionBox, "construction"]]
        for (var i = 0; i < names.length; ++i) {
            if (names[i][0].currentIndex > 0)
                criteria[names[i][1]] = names[i][0].currentText
        }
        criteria.result = resultCorrect.checked ? "correct" : resultError.checked ? "error" : "all"
        if (nrFromBox.value > nrFromBox.from)
            criteria.nrFrom = nrFromBox.value
        if (nrToBox.value < nrToBox.to)
            criteria.nrTo = nrToBox.value
        return criteria
    }

    // A name filter's list begins with the word "All".
    function selectAll(box) {
        box.currentIndex = Math.max(0, box.find(qsTr("All")))
    }

    function resetFilter() {
        dateFromLabel.text = minWeldDateString
        dateToLabel.text = maxWeldDateString
        earlierDate = createDate(dateFromLabel.text)
        laterDate = createDate(dateToLabel.text)
        var boxes = [investorBox, contractorBox, operatorBox, constructionBox]
        for (var i = 0; i < boxes.length; ++i)
            selectAll(boxes[i])
        resultAll.checked = true
        nrFromBox.value = nrFromBox.from
        nrToBox.value = nrToBox.to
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
        setTimeout(reportTimer, function () {
            mainContent.createWelderTableReport(welderData, weldList.shownWelds(), weldTable.errorSign, extended)
        }, 100)
    }

    // The folder's URL text without its first "file:///"; where paths
    // begin with a slash the store puts it back.
    function startSave(folderUrl) {
        var path = folderUrl.toString().replace("file:///", "")
        saveProgressDialog.open()
        setTimeout(saveTimer, function () {
            var saved = mainContent.saveWelder(path, welderData.Header, weldList.shownWelds())
            // A failed save names its reason (a folder that refuses writes,
            // a file that would not read back unchanged).
            saveResultLabel.text = saved ? qsTr("Data saving completed") : mainContent.saveDataLogMessage
            saveProgressDialog.close()
            saveResultDialog.open()
        }, 200)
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
        currentIndex: tabBar.currentIndex

        Item {
            Column {
                id: infoColumn
                width: parent.width
                height: swipeView.height

                Rectangle {
                    width: parent.width
                    height: infoColumn.height - connectionArea.height - cloudButtonArea.height
                    color: "transparent"

                    Flickable {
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
            Column {
                id: weldsColumn
                width: parent.width
                height: swipeView.height

                Rectangle {
                    id: weldArea
                    width: parent.width
                    height: weldsColumn.height - weldButtonRow.height
                    color: "transparent"
                    visible: weldTable.rows > 0
                    onWidthChanged: weldTable.forceLayout()

                    TableView {
                        id: weldTable
                        objectName: "weldTable"
                        anchors.fill: parent
                        model: welderPage.weldList
                        columnWidthProvider: function (column) { return weldTable.parent.width }
                        clip: true
                        ScrollBar.vertical: ScrollBar {}
                        // The result code of a correct weld.
                        property string errorSign: welderPage.weldList ? welderPage.weldList.correctSign : ""

                        delegate: ListItemDelegate {
                            number: row
                            width: parent.width
                            text: qsTr("Weld nr") + " " + model.weldNr + " " + model.weldDate + " " + model.weldTime
                            errorText: welderPage.verdictText(model.verdict, model.errorNr)
                            errorTextColor: model.verdict === "correct" || model.verdict === "correctWithNote" ? "green" : "red"
                            smallText: qsTr("Investor") + ": " + model.investor
                            smallText2: qsTr("Contractor") + ": " + model.contractor
                            smallText3: qsTr("Operator") + ": " + model.operatorr
                            smallText4: qsTr("Construction") + ": " + model.construction

                            MouseArea {
                                anchors.fill: parent
                                onClicked: welderPage.openWeld(row)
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
                        onClicked: folderDialog.open()
                    }
                }
            }
        }
    }

    footer: TabBar {
        id: tabBar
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
                reportBusy.running = false
                reportProgressDialog.close()
            }
        }
    }

    Timer { id: reportTimer; objectName: "reportTimer" }
    Timer { id: saveTimer; objectName: "saveTimer" }

    Dialog {
        id: reportDialog
        objectName: "reportDialog"
        parent: Overlay.overlay
        modal: true
        focus: true
        title: qsTr("Report selection")
        standardButtons: Dialog.Cancel
        width: welderPage.width
        height: welderPage.height
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 2) + pageTop

        Row {
            anchors.centerIn: parent
            spacing: 40

            Button {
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

    Dialog {
        id: reportProgressDialog
        objectName: "reportProgressDialog"
        parent: Overlay.overlay
        modal: true
        focus: true
        closePolicy: Popup.NoAutoClose
        title: qsTr("Report creating")
        width: welderPage.width
        height: welderPage.height
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 2) + pageTop

        function reportLoading() {
            mainContent.setIsPdfLoading(true)
            reportBusy.running = Qt.binding(function () { return mainContent.isPdfLoading })
            open()
        }

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 10

            BusyIndicator {
                id: reportBusy
                anchors.horizontalCenter: parent.horizontalCenter
                running: false
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Label.WordWrap
                text: qsTr("Creating report...")
            }
        }
    }

    LabsDialogs.FolderDialog {
        id: folderDialog
        objectName: "folderDialog"
        title: qsTr("Please choose a folder")
        // Where the last export went, else the home folder.
        folder: mainContent.fileDialogFolder("export")
        onAccepted: {
            mainContent.rememberFileDialogFolder("export", [folder])
            close()
            welderPage.startSave(folder)
        }
    }

    Dialog {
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

    Dialog {
        id: saveResultDialog
        objectName: "saveResultDialog"
        modal: true
        focus: true
        title: qsTr("Info")
        standardButtons: Dialog.Ok
        width: Math.round(Math.min(welderPage.width, welderPage.height) / 3 * 2)
        height: Math.round(welderPage.height) / 3
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((weldTable.height - height) / 2)

        Label {
            id: saveResultLabel
            objectName: "saveResultLabel"
            anchors.fill: parent
            wrapMode: Label.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        onAccepted: close()
    }

    Dialog {
        id: filterDialog
        objectName: "filterDialog"
        parent: Overlay.overlay
        modal: true
        focus: true
        title: qsTr("Filter data")
        standardButtons: Dialog.Ok | Dialog.Cancel | Dialog.Reset
        width: welderPage.width
        height: welderPage.height
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 2) + pageTop

        Component.onCompleted: {
            welderPage.earlierDate = welderPage.createDate(dateFromLabel.text)
            welderPage.laterDate = welderPage.createDate(dateToLabel.text)
        }
        onAccepted: {
            close()
            welderPage.acceptedCriteria = welderPage.filterCriteria()
            mainContent.filterWeldList(welderPage.weldList, welderPage.acceptedCriteria)
        }
        onRejected: close()
        onReset: welderPage.resetFilter()

        Flickable {
            anchors.fill: parent
            clip: true
            contentHeight: filterColumn.height
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: filterColumn
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20

                Item { Layout.preferredHeight: 20 }

                GroupBox {
                    title: qsTr("Date")
                    Layout.alignment: Qt.AlignHCenter

                    RowLayout {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 40

                        ColumnLayout {
                            spacing: 10
                            Button {
                                objectName: "dateFromButton"
                                Layout.alignment: Qt.AlignHCenter
                                text: qsTr("Date from")
                                onClicked: dateDialog.openFor(false)
                            }
                            Label {
                                id: dateFromLabel
                                objectName: "dateFromLabel"
                                Layout.alignment: Qt.AlignHCenter
                                text: welderPage.minWeldDateString
                            }
                        }
                        ColumnLayout {
                            spacing: 10
                            Button {
                                objectName: "dateToButton"
                                Layout.alignment: Qt.AlignHCenter
                                text: qsTr("Date to")
                                onClicked: dateDialog.openFor(true)
                            }
                            Label {
                                id: dateToLabel
                                objectName: "dateToLabel"
                                Layout.alignment: Qt.AlignHCenter
                                text: welderPage.maxWeldDateString
                            }
                        }
                    }
                }

                GroupBox {
                    title: qsTr("Names")
                    Layout.alignment: Qt.AlignHCenter

                    GridLayout {
                        anchors.horizontalCenter: parent.horizontalCenter
                        rows: 2
                        columns: 2
                        rowSpacing: 10
                        columnSpacing: 10

                        ColumnLayout {
                            spacing: 10
                            Label { text: qsTr("Investor") }
                            ComboBox {
                                id: investorBox
                                objectName: "investorBox"
                                implicitWidth: Math.max(nrRow.width / 2.5, 160)
                                model: welderData && welderData.filtrationLists ? welderData.filtrationLists.investorList : []
                                Component.onCompleted: welderPage.selectAll(this)
                            }
                        }
                        ColumnLayout {
                            spacing: 10
                            Label { text: qsTr("Contractor") }
                            ComboBox {
                                id: contractorBox
                                objectName: "contractorBox"
                                implicitWidth: Math.max(nrRow.width / 2.5, 160)
                                model: welderData && welderData.filtrationLists ? welderData.filtrationLists.contractorList : []
                                Component.onCompleted: welderPage.selectAll(this)
                            }
                        }
                        ColumnLayout {
                            spacing: 10
                            Label { text: qsTr("Operator") }
                            ComboBox {
                                id: operatorBox
                                objectName: "operatorBox"
                                implicitWidth: Math.max(nrRow.width / 2.5, 160)
                                model: welderData && welderData.filtrationLists ? welderData.filtrationLists.operatorList : []
                                Component.onCompleted: welderPage.selectAll(this)
                            }
                        }
                        ColumnLayout {
                            spacing: 10
                            Label { text: qsTr("Construction") }
                            ComboBox {
                                id: constructionBox
                                objectName: "constructionBox"
                                implicitWidth: Math.max(nrRow.width / 2.5, 160)
                                model: welderData && welderData.filtrationLists ? welderData.filtrationLists.constructionList : []
                                Component.onCompleted: welderPage.selectAll(this)
                            }
                        }
                    }
                }

                GroupBox {
                    title: qsTr("Weld result")
                    Layout.alignment: Qt.AlignHCenter

                    RowLayout {
                        anchors.horizontalCenter: parent.horizontalCenter
                        ButtonGroup { id: resultGroup }
                        RadioButton {
                            id: resultAll
                            objectName: "resultAll"
                            text: qsTr("All")
                            checked: true
                            ButtonGroup.group: resultGroup
                        }
                        RadioButton {
                            id: resultCorrect
                            objectName: "resultCorrect"
                            text: qsTr("Correct")
                            ButtonGroup.group: resultGroup
                        }
                        RadioButton {
                            id: resultError
                            objectName: "resultError"
                            text: qsTr("Error")
                            ButtonGroup.group: resultGroup
                        }
                    }
                }

                GroupBox {
                    title: qsTr("Weld nr")
                    Layout.alignment: Qt.AlignHCenter

                    RowLayout {
                        id: nrRow
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 0

                        ColumnLayout {
                            spacing: 10
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: qsTr("From")
                            }
                            SpinBox {
                                id: nrFromBox
                                objectName: "nrFromBox"
                                implicitWidth: 150
                                editable: true
                                from: parseInt(welderPage.minMaxWeldNr.min, 10)
                                to: parseInt(welderPage.minMaxWeldNr.max, 10)
                                value: from
                                onValueChanged: {
                                    if (value > nrToBox.value)
                                        nrToBox.value = value
                                }
                            }
                        }
                        ColumnLayout {
                            spacing: 10
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: qsTr("To")
                            }
                            SpinBox {
                                id: nrToBox
                                objectName: "nrToBox"
                                implicitWidth: 150
                                editable: true
                                from: parseInt(welderPage.minMaxWeldNr.min, 10)
                                to: parseInt(welderPage.minMaxWeldNr.max, 10)
                                value: to
                                onValueChanged: {
                                    if (value < nrFromBox.value)
                                        nrFromBox.value = value
                                }
                            }
                        }
                    }
                }

                Item { Layout.preferredHeight: 20 }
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

    Dialog {
        id: dateDialog
        objectName: "dateDialog"
        parent: Overlay.overlay
        modal: true
        focus: true
        title: qsTr("Set date")
        standardButtons: Dialog.Ok | Dialog.Cancel
        width: welderPage.width
        height: welderPage.height
        x: Math.round((welderPage.width - width) / 2)
        y: Math.round((welderPage.height - height) / 2) + pageTop

        // false: the "from" bound is edited; true: the "to" bound.
        property bool mode: false
        property string labelText: mode ? dateToLabel.text : dateFromLabel.text

        function openFor(toBound) {
            mode = toBound
            var parts = labelText.split(" ")
            var day = parts[0].split("-")
            var time = parts[1].split(":")
            yearTumbler.show(day[0])
            monthTumbler.show(day[1])
            dayTumbler.wanted = parseInt(day[2], 10)
            dayTumbler.show(day[2])
            hourTumbler.show(time[0])
            minuteTumbler.show(time[1])
            open()
        }

        onAccepted: {
            var text = yearTumbler.value() + "-" + formatText(monthTumbler.value()) + "-"
                    + formatText(dayTumbler.value()) + " " + formatText(hourTumbler.value()) + ":"
                    + formatText(minuteTumbler.value())
            var edited = mode ? dateToLabel : dateFromLabel
            edited.text = text
            close()
            welderPage.earlierDate = createDate(dateFromLabel.text)
            welderPage.laterDate = createDate(dateToLabel.text)
            var earliest = minMaxWeldDate.min
            var latest = minMaxWeldDate.max
            if (welderPage.earlierDate < earliest)
                dateFromLabel.text = minWeldDateString
            if (welderPage.laterDate < earliest)
                dateToLabel.text = minWeldDateString
            if (welderPage.earlierDate > latest)
                dateFromLabel.text = maxWeldDateString
            if (welderPage.laterDate > latest)
                dateToLabel.text = maxWeldDateString
            if (createDate(dateToLabel.text) < createDate(dateFromLabel.text)) {
                if (mode)
                    dateFromLabel.text = dateToLabel.text
                else
                    dateToLabel.text = dateFromLabel.text
            }
            welderPage.earlierDate = createDate(dateFromLabel.text)
            welderPage.laterDate = createDate(dateToLabel.text)
        }
        onRejected: close()

        RowLayout {
            anchors.centerIn: parent
            spacing: 20

            RowLayout {
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Year") }
                    WeldDateTumbler {
                        id: yearTumbler
                        objectName: "yearTumbler"
                        twoDigits: false
                        model: welderPage.range(welderPage.minMaxWeldDate.min.getFullYear(),
                                                welderPage.minMaxWeldDate.max.getFullYear())
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: "-" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Month") }
                    WeldDateTumbler {
                        id: monthTumbler
                        objectName: "monthTumbler"
                        model: welderPage.range(1, 12)
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: "-" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Day") }
                    WeldDateTumbler {
                        id: dayTumbler
                        objectName: "dayTumbler"
                        // The day to keep while the month's length changes.
                        property int wanted: 1
                        model: welderPage.range(1, welderPage.daysInMonth(yearTumbler.value(), monthTumbler.value()))
                        onModelChanged: currentIndex = Math.min(wanted, model.length) - 1
                        onMovingChanged: if (!moving) wanted = value()
                    }
                }
            }
            RowLayout {
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Hour") }
                    WeldDateTumbler {
                        id: hourTumbler
                        objectName: "hourTumbler"
                        model: welderPage.range(0, 23)
                    }
                }
                Label { Layout.alignment: Qt.AlignTop; text: ":" }
                ColumnLayout {
                    spacing: 10
                    Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Minute") }
                    WeldDateTumbler {
                        id: minuteTumbler
                        objectName: "minuteTumbler"
                        model: welderPage.range(0, 59)
                    }
                }
            }
        }
    }
}
