import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14

// The construction sites of the stored machines: each with its machines,
// welds, errors and last weld, the latest first, searchable; a click opens
// the site's page.
Page {
    id: sitesPage
    objectName: qsTr("Sites")

    readonly property var sites: mainContent.siteList
    // The keyboard starts on the list, or on the search while it is empty.
    readonly property Item initialFocus: siteTable.rows > 0 ? siteTable : siteSearchField

    function openSite(row) {
        var name = sites.nameAt(row)
        if (name !== "" && !stackView.busy)
            stackView.push("qrc:/pages/SitePage.qml", { siteName: name })
    }

    // Ctrl+F: the search field.
    function search() {
        siteSearchField.forceActiveFocus()
        siteSearchField.selectAll()
    }

    Column {
        id: sitesColumn
        anchors.fill: parent

        TextField {
            id: siteSearchField
            objectName: "siteSearchField"
            width: parent.width
            visible: sitesPage.sites.totalCount > 0
            height: visible ? implicitHeight : 0
            placeholderText: qsTr("Search sites")
            placeholderTextColor: "#616161"
            selectByMouse: true
            inputMethodHints: Qt.ImhNoPredictiveText
            text: sitesPage.sites.search
            onTextChanged: sitesPage.sites.search = text
            Accessible.name: placeholderText
            Keys.onDownPressed: {
                siteTable.forceActiveFocus()
                siteTable.moveTo(0)
            }
        }

        Rectangle {
            width: parent.width
            height: sitesColumn.height - siteSearchField.height - unsitedLabel.height
            color: "transparent"
            visible: siteTable.rows > 0
            onWidthChanged: siteTable.forceLayout()

            KeyTable {
                id: siteTable
                objectName: "siteTable"
                anchors.fill: parent
                model: sitesPage.sites
                Accessible.role: Accessible.List
                Accessible.name: sitesPage.objectName
                onRowActivated: sitesPage.openSite(row)

                delegate: ListItemDelegate {
                    number: row
                    width: parent.width
                    current: row === siteTable.currentRow && siteTable.activeFocus
                    text: model.name
                    smallText: qsTr("Machines: %1").arg(model.machineCount)
                    smallText2: qsTr("Welds: %1").arg(model.weldCount)
                    smallText3: qsTr("Operators: %1").arg(model.operatorCount)
                    // The wider column: the date stays whole in a small window.
                    smallText4: model.lastWeld !== "" ? qsTr("Last weld: %1").arg(model.lastWeld) : ""
                    errorText: model.errorCount > 0 ? qsTr("Errors: %1").arg(model.errorCount) : qsTr("No errors")
                    errorTextColor: model.errorCount > 0 ? badColor : goodColor

                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            siteTable.forceActiveFocus()
                            siteTable.activate(row)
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

        Label {
            objectName: "noSitesLabel"
            width: parent.width
            height: sitesColumn.height - siteSearchField.height - unsitedLabel.height
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            wrapMode: Label.WordWrap
            visible: siteTable.rows === 0
            text: sitesPage.sites.totalCount > 0 ? qsTr("No site matches the search")
                                                 : qsTr("No welds name a construction site")
        }

        // Welds that name no site are in no site's figures: say how many.
        Label {
            id: unsitedLabel
            objectName: "unsitedLabel"
            width: parent.width
            padding: 8
            horizontalAlignment: Qt.AlignHCenter
            wrapMode: Label.WordWrap
            visible: sitesPage.sites.weldsWithoutSite > 0
            height: visible ? implicitHeight : 0
            text: qsTr("Welds without a construction site: %1").arg(sitesPage.sites.weldsWithoutSite)
        }
    }
}
