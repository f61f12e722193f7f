import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4

// The welder page's filter dialog: a date range, four name filters, the
// weld result and a weld number range; Ok narrows the page's weld list to
// the welds that pass, Reset puts every choice back.
//
// Its texts belong to the welder page's catalogue context.
AppDialog {
    id: filterDialog
    title: qsTranslate("WelderPage", "Filter data")
    standardButtons: Dialog.Ok | Dialog.Cancel | Dialog.Reset

    // The welder page (its weld list, date functions and bounds) and
    // its date dialog, which edits the two date labels.
    property Item page: null
    property var dateDialog: null
    readonly property Item fromLabel: dateFromLabel
    readonly property Item toLabel: dateToLabel
    readonly property var welderData: page ? page.welderData : 0

    // The filter dialog's choices as the filter reads them: a bound at the
    // full range and a name at "All" filter nothing.
    function filterCriteria() {
        var criteria = {}
        if (dateFromLabel.text !== page.minWeldDateString)
            criteria.dateFrom = dateFromLabel.text
        if (dateToLabel.text !== page.maxWeldDateString)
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
        box.currentIndex = Math.max(0, box.find(qsTranslate("WelderPage", "All")))
    }

    // Sets every choice as `criteria` (the form `filterCriteria` returns)
    // says; what it leaves out stands at the machine's full range or "All".
    function showCriteria(criteria) {
        dateFromLabel.text = criteria.dateFrom !== undefined ? criteria.dateFrom : page.minWeldDateString
        dateToLabel.text = criteria.dateTo !== undefined ? criteria.dateTo : page.maxWeldDateString
        page.earlierDate = page.createDate(dateFromLabel.text)
        page.laterDate = page.createDate(dateToLabel.text)
        var names = [[investorBox, "investor"], [contractorBox, "contractor"],
                     [operatorBox, "operatorr"], [constructionBox, "construction"]]
        for (var i = 0; i < names.length; ++i) {
            var name = criteria[names[i][1]]
            var index = name !== undefined ? names[i][0].find(name, Qt.MatchExactly | Qt.MatchCaseSensitive) : -1
            if (index > 0)
                names[i][0].currentIndex = index
            else
                selectAll(names[i][0])
        }
        resultCorrect.checked = criteria.result === "correct"
        resultError.checked = criteria.result === "error"
        resultAll.checked = !resultCorrect.checked && !resultError.checked
        nrFromBox.value = criteria.nrFrom !== undefined ? criteria.nrFrom : nrFromBox.from
        nrToBox.value = criteria.nrTo !== undefined ? criteria.nrTo : nrToBox.to
    }

    function resetFilter() {
        showCriteria({})
    }

    // A new version of the machine (an import, another program) brings new
    // lists and bounds: the choices show the filter the page still applies,
    // once the lists and bounds have followed.
    Connections {
        target: page
        function onWelderDataChanged() {
            Qt.callLater(filterDialog.showCriteria, page.acceptedCriteria || {})
        }
    }

    Component.onCompleted: {
        page.earlierDate = page.createDate(dateFromLabel.text)
        page.laterDate = page.createDate(dateToLabel.text)
    }
    onAccepted: {
        close()
        // Kept by the page, which filters the machine's next version alike.
        page.acceptedCriteria = filterDialog.filterCriteria()
        mainContent.filterWeldList(page.weldList, page.acceptedCriteria)
    }
    onRejected: close()
    onReset: filterDialog.resetFilter()

    KeyFlickable {
        objectName: "filterFlick"
        // Its controls take the focus, and it scrolls to them.
        activeFocusOnTab: false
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
                title: qsTranslate("WelderPage", "Date")
                Layout.alignment: Qt.AlignHCenter

                RowLayout {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 40

                    ColumnLayout {
                        spacing: 10
                        Button {
                            objectName: "dateFromButton"
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTranslate("WelderPage", "Date from")
                            onClicked: filterDialog.dateDialog.openFor(false)
                        }
                        Label {
                            id: dateFromLabel
                            objectName: "dateFromLabel"
                            Layout.alignment: Qt.AlignHCenter
                            text: page ? page.minWeldDateString : ""
                        }
                    }
                    ColumnLayout {
                        spacing: 10
                        Button {
                            objectName: "dateToButton"
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTranslate("WelderPage", "Date to")
                            onClicked: filterDialog.dateDialog.openFor(true)
                        }
                        Label {
                            id: dateToLabel
                            objectName: "dateToLabel"
                            Layout.alignment: Qt.AlignHCenter
                            text: page ? page.maxWeldDateString : ""
                        }
                    }
                }
            }

            GroupBox {
                title: qsTranslate("WelderPage", "Names")
                Layout.alignment: Qt.AlignHCenter

                GridLayout {
                    anchors.horizontalCenter: parent.horizontalCenter
                    rows: 2
                    columns: 2
                    rowSpacing: 10
                    columnSpacing: 10

                    ColumnLayout {
                        spacing: 10
                        Label { text: qsTranslate("WelderPage", "Investor") }
                        WideComboBox {
                            id: investorBox
                            objectName: "investorBox"
                            caption: qsTranslate("WelderPage", "Investor")
                            // As wide as the longest name, up to half the window (less the margins).
                            minimumWidth: Math.max(nrRow.width / 2.5, 160)
                            maximumWidth: page ? (page.width - 90) / 2 : 400
                            model: welderData && welderData.filtrationLists ? welderData.filtrationLists.investorList : []
                            Component.onCompleted: filterDialog.selectAll(this)
                        }
                    }
                    ColumnLayout {
                        spacing: 10
                        Label { text: qsTranslate("WelderPage", "Contractor") }
                        WideComboBox {
                            id: contractorBox
                            objectName: "contractorBox"
                            caption: qsTranslate("WelderPage", "Contractor")
                            // As wide as the longest name, up to half the window (less the margins).
                            minimumWidth: Math.max(nrRow.width / 2.5, 160)
                            maximumWidth: page ? (page.width - 90) / 2 : 400
                            model: welderData && welderData.filtrationLists ? welderData.filtrationLists.contractorList : []
                            Component.onCompleted: filterDialog.selectAll(this)
                        }
                    }
                    ColumnLayout {
                        spacing: 10
                        Label { text: qsTranslate("WelderPage", "Operator") }
                        WideComboBox {
                            id: operatorBox
                            objectName: "operatorBox"
                            caption: qsTranslate("WelderPage", "Operator")
                            // As wide as the longest name, up to half the window (less the margins).
                            minimumWidth: Math.max(nrRow.width / 2.5, 160)
                            maximumWidth: page ? (page.width - 90) / 2 : 400
                            model: welderData && welderData.filtrationLists ? welderData.filtrationLists.operatorList : []
                            Component.onCompleted: filterDialog.selectAll(this)
                        }
                    }
                    ColumnLayout {
                        spacing: 10
                        Label { text: qsTranslate("WelderPage", "Construction") }
                        WideComboBox {
                            id: constructionBox
                            objectName: "constructionBox"
                            caption: qsTranslate("WelderPage", "Construction")
                            // As wide as the longest name, up to half the window (less the margins).
                            minimumWidth: Math.max(nrRow.width / 2.5, 160)
                            maximumWidth: page ? (page.width - 90) / 2 : 400
                            model: welderData && welderData.filtrationLists ? welderData.filtrationLists.constructionList : []
                            Component.onCompleted: filterDialog.selectAll(this)
                        }
                    }
                }
            }

            GroupBox {
                title: qsTranslate("WelderPage", "Weld result")
                Layout.alignment: Qt.AlignHCenter

                RowLayout {
                    anchors.horizontalCenter: parent.horizontalCenter
                    ButtonGroup { id: resultGroup }
                    RadioButton {
                        id: resultAll
                        objectName: "resultAll"
                        text: qsTranslate("WelderPage", "All")
                        checked: true
                        ButtonGroup.group: resultGroup
                    }
                    RadioButton {
                        id: resultCorrect
                        objectName: "resultCorrect"
                        text: qsTranslate("WelderPage", "Correct")
                        ButtonGroup.group: resultGroup
                    }
                    RadioButton {
                        id: resultError
                        objectName: "resultError"
                        text: qsTranslate("WelderPage", "Error")
                        ButtonGroup.group: resultGroup
                    }
                }
            }

            GroupBox {
                title: qsTranslate("WelderPage", "Weld nr")
                Layout.alignment: Qt.AlignHCenter

                RowLayout {
                    id: nrRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0

                    ColumnLayout {
                        spacing: 10
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTranslate("WelderPage", "From")
                        }
                        SpinBox {
                            id: nrFromBox
                            objectName: "nrFromBox"
                            Accessible.name: qsTranslate("WelderPage", "Weld nr") + " " + qsTranslate("WelderPage", "From")
                            implicitWidth: 150
                            editable: true
                            from: page ? parseInt(page.minMaxWeldNr.min, 10) : 0
                            to: page ? parseInt(page.minMaxWeldNr.max, 10) : 0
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
                            text: qsTranslate("WelderPage", "To")
                        }
                        SpinBox {
                            id: nrToBox
                            objectName: "nrToBox"
                            Accessible.name: qsTranslate("WelderPage", "Weld nr") + " " + qsTranslate("WelderPage", "To")
                            implicitWidth: 150
                            editable: true
                            from: page ? parseInt(page.minMaxWeldNr.min, 10) : 0
                            to: page ? parseInt(page.minMaxWeldNr.max, 10) : 0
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
