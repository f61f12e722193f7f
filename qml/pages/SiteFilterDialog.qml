import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4

// The filter of a site's welds: the welder page's date range, names and
// result, and the machine. Ok shows the welds that pass; the choices stay
// for the next opening, Reset puts them back.
AppDialog {
    id: filterDialog
    objectName: "siteFilterDialog"
    // The site's weld table (mainContent.createSiteWeldList) and the page
    // the dialog covers.
    property var weldList: null
    property Item page

    parent: Overlay.overlay
    title: qsTr("Filter data")
    standardButtons: Dialog.Ok | Dialog.Cancel | Dialog.Reset
    width: page ? page.width : 0
    height: page ? page.height : 0
    x: Math.round(((page ? page.width : 0) - width) / 2)
    y: Math.round(((page ? page.height : 0) - height) / 2) + pageTop

    readonly property var lists: weldList ? weldList.filterLists : ({})

    // The choices as mainContent.filterSiteWeldList reads them: a bound at
    // the whole range and a name at "All" filter nothing.
    function criteria() {
        var c = {}
        if (dates.fromText !== dates.minText)
            c.dateFrom = dates.fromText
        if (dates.toText !== dates.maxText)
            c.dateTo = dates.toText
        var names = [[investorBox, "investor"], [contractorBox, "contractor"], [operatorBox, "operatorr"],
                     [machineBox, "machine"]]
        for (var i = 0; i < names.length; ++i) {
            if (names[i][0].currentIndex > 0)
                c[names[i][1]] = names[i][0].currentText
        }
        c.result = resultCorrect.checked ? "correct" : resultError.checked ? "error" : "all"
        return c
    }

    function resetChoices() {
        dates.reset()
        var boxes = [investorBox, contractorBox, operatorBox, machineBox]
        for (var i = 0; i < boxes.length; ++i)
            boxes[i].currentIndex = 0
        resultAll.checked = true
    }

    // The site's welds were read again (the store changed): each name box
    // shows the accepted name in its new list, or "All" when it is gone.
    onListsChanged: Qt.callLater(showAcceptedNames)
    function showAcceptedNames() {
        var accepted = page && page.acceptedCriteria ? page.acceptedCriteria : {}
        var names = [[investorBox, "investor"], [contractorBox, "contractor"], [operatorBox, "operatorr"],
                     [machineBox, "machine"]]
        for (var i = 0; i < names.length; ++i) {
            var wanted = accepted[names[i][1]]
            names[i][0].currentIndex = wanted !== undefined ? Math.max(0, names[i][0].find(wanted, Qt.MatchExactly)) : 0
        }
    }

    onAccepted: {
        close()
        page.acceptedCriteria = criteria()
        mainContent.filterSiteWeldList(weldList, page.acceptedCriteria)
    }
    onRejected: close()
    onReset: resetChoices()

    KeyFlickable {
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

            WeldDateRange {
                id: dates
                Layout.alignment: Qt.AlignHCenter
                page: filterDialog.page
                minText: filterDialog.weldList ? filterDialog.weldList.minDateText : "2000-01-01 00:00"
                maxText: filterDialog.weldList ? filterDialog.weldList.maxDateText : "2000-01-01 00:00"
            }

            GroupBox {
                title: qsTr("Names")
                Layout.alignment: Qt.AlignHCenter

                GridLayout {
                    anchors.horizontalCenter: parent.horizontalCenter
                    columns: filterDialog.width > 520 ? 2 : 1
                    rowSpacing: 10
                    columnSpacing: 10

                    ColumnLayout {
                        spacing: 10
                        Label { text: qsTr("Investor") }
                        WideComboBox {
                            id: investorBox
                            objectName: "investorBox"
                            caption: qsTr("Investor")
                            // As wide as the longest name, up to the dialog's width or half of it.
                            minimumWidth: 220
                            maximumWidth: (filterDialog.width - 90) / (filterDialog.width > 520 ? 2 : 1)
                            model: filterDialog.lists.investorList || []
                        }
                    }
                    ColumnLayout {
                        spacing: 10
                        Label { text: qsTr("Contractor") }
                        WideComboBox {
                            id: contractorBox
                            objectName: "contractorBox"
                            caption: qsTr("Contractor")
                            // As wide as the longest name, up to the dialog's width or half of it.
                            minimumWidth: 220
                            maximumWidth: (filterDialog.width - 90) / (filterDialog.width > 520 ? 2 : 1)
                            model: filterDialog.lists.contractorList || []
                        }
                    }
                    ColumnLayout {
                        spacing: 10
                        Label { text: qsTr("Operator") }
                        WideComboBox {
                            id: operatorBox
                            objectName: "operatorBox"
                            caption: qsTr("Operator")
                            // As wide as the longest name, up to the dialog's width or half of it.
                            minimumWidth: 220
                            maximumWidth: (filterDialog.width - 90) / (filterDialog.width > 520 ? 2 : 1)
                            model: filterDialog.lists.operatorList || []
                        }
                    }
                    ColumnLayout {
                        spacing: 10
                        Label { text: qsTr("Machine") }
                        WideComboBox {
                            id: machineBox
                            objectName: "machineBox"
                            caption: qsTr("Machine")
                            // As wide as the longest name, up to the dialog's width or half of it.
                            minimumWidth: 220
                            maximumWidth: (filterDialog.width - 90) / (filterDialog.width > 520 ? 2 : 1)
                            model: filterDialog.lists.machineList || []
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
