import QtQuick 2.14
import QtQuick.Layouts 1.4
import QtQuick.Window 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Controls.Universal 2.14
import Qt.labs.settings 1.1
import Fusora.Window 1.0
import "qrc:/pages"

ApplicationWindow {
    id: window
    visible: true
    width: 850
    height: 700
    minimumWidth: 800
    minimumHeight: 700
    // The page, the machine it belongs to, and the program:
    // "ZZ 315_1234_7 — Fusora".
    title: {
        var page = pageStack.currentItem
        var name = page ? (page.windowTitle !== undefined ? page.windowTitle : page.objectName) : ""
        return name !== "" && pageStack.depth > 1 ? name + " — " + qsTr("Fusora") : qsTr("Fusora")
    }

    // Every page pushes and pops through this name.
    property alias stackView: pageStack

    // The full-page dialogs lie in the overlay, which also covers the tool
    // bar; they stand over the page, below the bar.
    readonly property real pageTop: header && header.visible ? header.height : 0

    Settings {
        id: settings
        property string language: "System"
    }

    // Enter on buttons, arrows in radio groups, and whether the user works
    // with the keyboard: then the focused control wears the focus ring.
    KeyboardNavigation { id: keyboard }
    FocusRing {
        parent: window.overlay
        focusItem: keyboard.keyboardActive ? window.activeFocusItem : null
    }

    // The control the user was on, given back after a dialog and Back.
    FocusMemory {
        id: focusMemory
        window: window
        pageStack: pageStack
        homePage: homePage
        keyboardActive: keyboard.keyboardActive
    }
    onActiveFocusItemChanged: focusMemory.note(activeFocusItem)
    // Called by a dialog that has closed.
    function restoreFocus() {
        focusMemory.restore()
    }

    Shortcut {
        sequences: ["Esc", "Back", "Alt+Left"]
        enabled: pageStack.depth > 1
        onActivated: backAction.trigger()
    }

    Action {
        id: backAction
        icon.name: pageStack.depth > 1 ? "left" : ""
        onTriggered: window.goBack()
    }

    // A page that would lose work when left says so in `leaveWarning`; the
    // user is asked first.
    function goBack() {
        if (pageStack.depth <= 1)
            return
        var page = pageStack.currentItem
        if (page && page.leaveWarning !== undefined && page.leaveWarning !== "") {
            leaveDialog.text = page.leaveWarning
            leaveDialog.open()
            return
        }
        pageStack.pop()
    }

    // The page's own action of that name (search, report, exportData), if
    // it has one.
    function pageAction(name) {
        var page = pageStack.currentItem
        if (page && typeof page[name] === "function")
            page[name]()
    }

    // Common keys: Ctrl+F search, Ctrl+P report, Ctrl+E export, Ctrl+I
    // import, F5 read the store again, Ctrl+R read, Ctrl+Q quit, F1 the
    // manual.
    Shortcut {
        sequence: "Ctrl+F"
        onActivated: window.pageAction("search")
    }
    Shortcut {
        sequence: "Ctrl+P"
        onActivated: window.pageAction("report")
    }
    Shortcut {
        sequence: "Ctrl+E"
        onActivated: window.pageAction("exportData")
    }
    // Ctrl+Shift+E: the shown welds as CSV or JSON; Ctrl+T: the weld table.
    Shortcut {
        sequence: "Ctrl+Shift+E"
        onActivated: window.pageAction("exportTable")
    }
    Shortcut {
        sequence: "Ctrl+T"
        onActivated: window.pageAction("toggleTable")
    }
    Shortcut {
        sequence: "Ctrl+I"
        enabled: !pageStack.busy
        onActivated: {
            var page = pageStack.currentItem
            if (!page || typeof page.chooseFiles !== "function")
                page = pageStack.push("qrc:/pages/ReadMachinePage.qml")
            page.chooseFiles()
        }
    }
    Shortcut {
        sequence: "F5"
        onActivated: mainContent.reloadStore()
    }
    // Ctrl+R: the read page, from wherever the user is.
    Shortcut {
        sequence: "Ctrl+R"
        enabled: !pageStack.busy
        onActivated: {
            var page = pageStack.currentItem
            if (!page || typeof page.chooseFiles !== "function")
                pageStack.push("qrc:/pages/ReadMachinePage.qml")
        }
    }
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: window.close()
    }
    // F1: the manual.
    Shortcut {
        sequence: "F1"
        enabled: !pageStack.busy
        onActivated: {
            var page = pageStack.currentItem
            if (!page || page.objectName !== qsTr("Manual"))
                pageStack.push("qrc:/pages/ManualPage.qml")
        }
    }

    // Ctrl+Tab and Ctrl+Page Down: the page's next tab; Ctrl+Shift+Tab and
    // Ctrl+Page Up: the one before.
    function switchTab(step) {
        var page = pageStack.currentItem
        var bar = page ? page.footer : null
        if (!bar || bar.count === undefined || bar.count < 2 || bar.currentIndex === undefined)
            return
        bar.currentIndex = (bar.currentIndex + step + bar.count) % bar.count
        var button = bar.itemAt(bar.currentIndex)
        if (button)
            button.forceActiveFocus(Qt.TabFocusReason)
    }
    Shortcut {
        sequences: ["Ctrl+Tab", "Ctrl+PgDown"]
        onActivated: window.switchTab(1)
    }
    Shortcut {
        sequences: ["Ctrl+Shift+Tab", "Ctrl+Backtab", "Ctrl+Shift+Backtab", "Ctrl+PgUp"]
        onActivated: window.switchTab(-1)
    }

    Shortcut {
        sequence: "Menu"
        onActivated: optionsAction.trigger()
    }

    Action {
        id: optionsAction
        icon.name: "menu"
        onTriggered: optionsMenu.open()
    }

    header: ToolBar {
        objectName: "toolBar"
        // Dark on amber: white would be hard to read.
        Material.foreground: "#212121"
        visible: !mainContent.isInitialLoadingFiles

        RowLayout {
            anchors.fill: parent
            spacing: 20

            ToolButton {
                objectName: "backButton"
                action: backAction
                opacity: pageStack.depth > 1 ? 1 : 0
                // Not a stop for Tab while there is nowhere to go back to.
                focusPolicy: pageStack.depth > 1 ? Qt.StrongFocus : Qt.NoFocus
                Accessible.name: qsTr("Back")
                ToolTip.text: qsTr("Back") + " (Alt+Left)"
                ToolTip.visible: hovered && pageStack.depth > 1
                ToolTip.delay: 800
            }

            Label {
                objectName: "titleLabel"
                text: pageStack.currentItem ? pageStack.currentItem.objectName : ""
                font.pixelSize: 20
                elide: Label.ElideRight
                horizontalAlignment: Qt.AlignHCenter
                verticalAlignment: Qt.AlignVCenter
                Layout.fillWidth: true
            }

            ToolButton {
                objectName: "optionsButton"
                action: optionsAction
                Accessible.name: qsTr("Options")

                Menu {
                    id: optionsMenu
                    objectName: "optionsMenu"
                    width: 220
                    x: parent.width - width
                    transformOrigin: Menu.TopRight

                    Action {
                        text: qsTr("Add machine")
                        icon.name: "add"
                        onTriggered: pageStack.push("qrc:/pages/AddMachinePage.qml")
                    }
                    Action {
                        text: qsTr("Settings")
                        icon.name: "settings"
                        onTriggered: settingsDialog.open()
                    }
                    Action {
                        text: qsTr("About Qt")
                        icon.name: "about"
                        onTriggered: aboutQtDialog.open()
                    }
                    Action {
                        text: qsTr("About Torvalen")
                        icon.name: "about"
                        onTriggered: aboutTorvalenDialog.open()
                    }
                    Action {
                        text: qsTr("About Fusora")
                        icon.name: "about"
                        onTriggered: aboutFusoraDialog.open()
                    }
                }
            }
        }
    }

    StackView {
        id: pageStack
        objectName: "pageStack"
        anchors.fill: parent
        visible: !mainContent.isInitialLoadingFiles
        // Files waiting for the import go once a page has left for good.
        onBusyChanged: {
            Qt.callLater(window.openWaitingFiles)
            Qt.callLater(focusMemory.settled)
        }
        onCurrentItemChanged: Qt.callLater(focusMemory.settled)

        initialItem: Pane {
            id: homePage
            objectName: qsTr("Welders")

            function search() {
                welderSearchField.forceActiveFocus()
                welderSearchField.selectAll()
            }

            Column {
                id: homeColumn
                anchors.fill: parent

                // Narrows the list to the machines whose name holds the text.
                TextField {
                    id: welderSearchField
                    objectName: "welderSearchField"
                    width: parent.width
                    visible: mainContent.machineList.totalCount > 0
                    height: visible ? implicitHeight : 0
                    placeholderText: qsTr("Search machines")
                    placeholderTextColor: "#616161"
                    selectByMouse: true
                    inputMethodHints: Qt.ImhNoPredictiveText
                    onTextChanged: mainContent.machineList.search = text
                    Accessible.name: placeholderText
                    Keys.onDownPressed: {
                        welderTable.forceActiveFocus()
                        welderTable.moveTo(0)
                    }
                }

                Rectangle {
                    id: welderTableArea
                    width: parent.width
                    height: homeColumn.height - buttonArea.height - welderSearchField.height
                    color: "transparent"
                    visible: welderTable.rows > 0
                    onWidthChanged: welderTable.forceLayout()

                    KeyTable {
                        id: welderTable
                        objectName: "welderTable"
                        anchors.fill: parent
                        model: mainContent.machineList
                        Accessible.role: Accessible.List
                        Accessible.name: homePage.objectName
                        onRowActivated: window.openWelder(mainContent.machineList.nameAt(row))
                        // Delete removes the current machine, as press-and-hold does.
                        Keys.onDeletePressed: {
                            if (currentRow >= 0)
                                window.askRemoval(mainContent.machineList.nameAt(currentRow))
                        }

                        delegate: ListItemDelegate {
                            id: welderRow
                            number: row
                            width: parent.width
                            current: row === welderTable.currentRow && welderTable.activeFocus
                            text: model.name
                            smallText: model.welderType
                            smallText2: qsTr("Welds: %1").arg(model.weldCount)
                            smallText3: model.lastWeld !== "" ? qsTr("Last weld: %1").arg(model.lastWeld) : ""
                            errorText: model.errorCount > 0 ? qsTr("Errors: %1").arg(model.errorCount)
                                                            : model.weldCount > 0 ? qsTr("No errors") : ""
                            errorTextColor: model.errorCount > 0 ? badColor : goodColor

                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    welderTable.forceActiveFocus()
                                    welderTable.activate(row)
                                }
                                onPressAndHold: window.askRemoval(welderRow.text)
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
                    objectName: "noWeldersLabel"
                    width: welderTable.width
                    height: welderTable.height
                    horizontalAlignment: Qt.AlignHCenter
                    verticalAlignment: Qt.AlignVCenter
                    text: mainContent.machineList.totalCount > 0 ? qsTr("No machine matches the search")
                                                                  : qsTr("No welders in memory")
                    visible: welderTable.rows === 0
                }

                Column {
                    id: buttonArea
                    anchors.horizontalCenter: parent.horizontalCenter
                    padding: 5
                    spacing: 5

                    Row {
                        spacing: parent.width * 0.1

                        Button {
                            objectName: "readButton"
                            text: qsTr("Read")
                            icon.name: "readData"
                            onClicked: pageStack.push("qrc:/pages/ReadMachinePage.qml")
                        }
                        // Every weld of a construction site, across machines.
                        Button {
                            objectName: "sitesButton"
                            text: qsTr("Sites")
                            icon.name: "sites"
                            onClicked: pageStack.push("qrc:/pages/SitesPage.qml")
                        }
                    }
                }
            }
        }
    }

    function openWelder(name) {
        if (name !== "" && !pageStack.busy)
            pageStack.push("qrc:/pages/WelderPage.qml", { "welderData": mainContent.welderPageData(name) })
    }

    function askRemoval(name) {
        removeDialog.fileName = name
        removeDialog.weldCount = mainContent.weldCountOf(name)
        removeDialog.open()
    }

    AppDialog {
        id: settingsDialog
        objectName: "settingsDialog"
        parent: Overlay.overlay
        modal: true
        focus: true
        title: qsTr("Settings")
        standardButtons: Dialog.Ok | Dialog.Cancel
        width: homePage.width
        height: homePage.height
        x: Math.round((homePage.width - width) / 2)
        y: Math.round((homePage.height - height) / 2) + pageTop

        ColumnLayout {
            anchors.fill: parent
            spacing: 20

            RowLayout {
                spacing: 10

                Label {
                    text: qsTr("Language") + ":"
                }

                ComboBox {
                    id: languageBox
                    objectName: "languageBox"
                    Accessible.name: qsTr("Language")
                    property var languageArray: ["System", "English", "Polski"]
                    property int languageIndex: -1
                    model: languageArray
                    Layout.fillWidth: true

                    Component.onCompleted: {
                        languageIndex = find(settings.language, Qt.MatchFixedString)
                        if (languageIndex !== -1)
                            currentIndex = languageIndex
                    }

                    // The stored choice, which may differ from the language
                    // of this run until the restart (languageIndex).
                    function showStoredChoice() {
                        var stored = find(settings.language, Qt.MatchFixedString)
                        currentIndex = stored !== -1 ? stored : 0
                    }
                }
            }

            Label {
                objectName: "restartLabel"
                text: qsTr("Restart required")
                color: "#e41e25"
                horizontalAlignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.fillHeight: true
                opacity: languageBox.currentIndex !== languageBox.languageIndex ? 1 : 0
            }
        }

        onAccepted: {
            settings.language = languageBox.displayText
            close()
            // The language of this run stays until the next start: say so.
            if (languageBox.currentIndex !== languageBox.languageIndex)
                languageNoticeDialog.open()
        }
        onAboutToShow: languageBox.showStoredChoice()
        onRejected: {
            languageBox.showStoredChoice()
            close()
        }
    }

    AppDialog {
        id: languageNoticeDialog
        objectName: "languageNoticeDialog"
        title: qsTr("Language")
        standardButtons: Dialog.Ok
        width: Math.round(Math.min(homePage.width, homePage.height) / 3 * 2)
        height: Math.round(homePage.height) / 3
        x: Math.round((homePage.width - width) / 2)
        y: Math.round((homePage.height - height) / 2)
        onAccepted: close()

        Label {
            objectName: "languageNoticeLabel"
            anchors.fill: parent
            wrapMode: Label.WordWrap
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            text: qsTr("The new language takes effect at the next start of Fusora.")
        }
    }

    AppDialog {
        id: removeDialog
        objectName: "removeDialog"
        property string fileName: ""
        property int weldCount: 0
        title: qsTr("Delete welder")
        standardButtons: Dialog.Ok | Dialog.Cancel
        width: Math.round(Math.min(homePage.width, homePage.height) / 3 * 2)
        height: Math.round(homePage.height) / 3
        x: Math.round((homePage.width - width) / 2)
        y: Math.round((welderTable.height - height) / 2)

        Label {
            objectName: "removeQuestionLabel"
            textFormat: Text.PlainText
            anchors.fill: parent
            wrapMode: Label.WordWrap
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            // The machine goes with all its welds: name it and count them.
            text: qsTr("Do you want to remove the welding machine?") + "\n" + removeDialog.fileName + "\n"
                  + qsTr("Welds: %1").arg(removeDialog.weldCount)
        }

        // The result comes once the store has done it (welderFileRemoved).
        onAccepted: {
            close()
            mainContent.removeWelderFile(fileName)
        }
    }

    // The outcomes of a removal and of its undo; a result names the machine
    // as the removal found it.
    Connections {
        target: mainContent
        function onWelderFileRemoved(result, detail) {
            // The rows below move up; a list scrolled to its end stays there
            // once the table has laid out its shorter content.
            Qt.callLater(function () {
                welderTable.forceLayout()
                welderTable.returnToBounds()
            })
            removeResultDialog.failure = result !== 1 ? "removal" : ""
            removeResultDialog.offerMerge = false
            if (result === 0)
                removeResultLabel.text = qsTr("The welder could not be removed")
            else if (result === 1)
                removeResultLabel.text = qsTr("The welder has been removed") + (detail !== "" ? "\n" + detail : "")
            else if (result === 3)
                removeResultLabel.text = qsTr("Cancelled; the welder was not removed")
            removeResultDialog.open()
        }
        // Undo found the machine stored again by another program (2): it
        // says so and offers to merge the removed copy into it.
        function onRemovalUndone(result) {
            removeResultDialog.failure = result === 0 || result === 3 ? "restore" : ""
            removeResultDialog.offerMerge = result === 2
            removeResultLabel.text = result === 1 ? qsTr("The welder has been restored")
                                   : result === 2 ? qsTr("The welder %1 was not restored: another program has stored it again since it was removed. Merge the removed copy into it? Nothing is lost either way: the removed copy stays in the Removed folder.").arg(mainContent.removedWelderName)
                                   : result === 3 ? qsTr("Cancelled; the welder was not restored")
                                   : qsTr("The welder could not be restored")
        }
        function onRemovedMerged(result, failure) {
            removeResultDialog.failure = result !== 1 ? "restore" : ""
            removeResultDialog.offerMerge = result !== 1
            removeResultLabel.text = result === 1 ? qsTr("The removed copy has been merged into the welder") : failure
        }
    }

    AppDialog {
        id: removeResultDialog
        objectName: "removeResultDialog"
        // What failed: "removal", "restore" (an undo or a merge), or nothing.
        property string failure: ""
        // Undo found the machine stored again by another program.
        property bool offerMerge: false
        title: failure === "removal" ? qsTr("Not removed")
             : failure === "restore" ? qsTranslate("AddMachinePage", "Not stored") : qsTr("Info")
        standardButtons: Dialog.Ok

        // The removed machine's file waits in the "Removed" folder beside
        // the store: Undo puts it back, or merges it into the machine that
        // another program stored again meanwhile.
        footer: DialogButtonBox {
            Button {
                objectName: "undoRemovalButton"
                text: qsTr("Undo")
                flat: true
                visible: mainContent.removedWelderName !== "" && !removeResultDialog.offerMerge
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                // The outcome comes once the store has done it (removalUndone).
                onClicked: mainContent.undoRemoval()
            }
            Button {
                objectName: "mergeRemovedButton"
                text: qsTr("Merge")
                flat: true
                visible: removeResultDialog.offerMerge && mainContent.removedWelderName !== ""
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                // The outcome comes once the store has done it (removedMerged).
                onClicked: mainContent.mergeRemoved()
            }
        }
        width: Math.round(Math.min(homePage.width, homePage.height) / 3 * 2)
        height: Math.round(homePage.height) / 3
        x: Math.round((homePage.width - width) / 2)
        y: Math.round((welderTable.height - height) / 2)

        Label {
            id: removeResultLabel
            objectName: "removeResultLabel"
            textFormat: Text.PlainText
            anchors.fill: parent
            wrapMode: Label.WordWrap
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
        }

        onAccepted: close()
    }

    AppDialog {
        id: removedElsewhereDialog
        objectName: "removedElsewhereDialog"
        property string welderName: ""
        title: qsTr("Info")
        standardButtons: Dialog.Ok
        width: Math.round(Math.min(homePage.width, homePage.height) / 3 * 2)
        height: Math.round(homePage.height) / 3
        x: Math.round((homePage.width - width) / 2)
        y: Math.round((welderTable.height - height) / 2)

        Label {
            objectName: "removedElsewhereLabel"
            textFormat: Text.PlainText
            anchors.fill: parent
            wrapMode: Label.WordWrap
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            text: qsTr("The welder %1 has been removed from the store by another program.")
                  .arg(removedElsewhereDialog.welderName)
        }

        onAccepted: close()
    }

    AppDialog {
        id: aboutQtDialog
        objectName: "aboutQtDialog"
        parent: Overlay.overlay
        title: qsTr("About Qt")
        standardButtons: Dialog.Ok
        width: homePage.width
        height: homePage.height
        x: Math.round((homePage.width - width) / 2)
        y: Math.round((homePage.height - height) / 2) + pageTop
        onAccepted: close()
        onRejected: close()

        KeyFlickable {
            anchors.fill: parent
            clip: true
            contentHeight: aboutQtColumn.height
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: aboutQtColumn
                width: parent.width
                spacing: 10
                padding: 20

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "qrc:/images/qt-logo.png"
                    height: aboutQtDialog.height / 3
                    fillMode: Image.PreserveAspectFit
                }

                Label {
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    horizontalAlignment: Qt.AlignHCenter
                    wrapMode: Label.WordWrap
                    textFormat: Text.RichText
                    text: qsTr("<p><b>About Qt</b></p><p>Fusora is built with Qt, a C++ toolkit for writing applications with graphical user interfaces that run on many platforms from one code base.</p><p>Qt runs on the desktop systems Microsoft Windows, macOS and Linux, on the mobile systems Android and iOS, and on a wide range of embedded devices.</p><p>Qt is offered under commercial licences for closed-source development and under the open-source licences GNU LGPL version 3 and GNU GPL versions 2 and 3. Fusora uses Qt under the terms of the GNU LGPL version 3.</p><p>Qt and the Qt logo are trademarks of The Qt Company Ltd. Other product names may be trademarks of their owners.</p><p>More about Qt: <a href=\"https://www.qt.io/\">www.qt.io</a></p>")
                    onLinkActivated: Qt.openUrlExternally(link)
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

    AppDialog {
        id: aboutTorvalenDialog
        objectName: "aboutTorvalenDialog"
        parent: Overlay.overlay
        title: qsTr("About Torvalen")
        standardButtons: Dialog.Ok
        width: homePage.width
        height: homePage.height
        x: Math.round((homePage.width - width) / 2)
        y: Math.round((homePage.height - height) / 2) + pageTop
        onAccepted: close()
        onRejected: close()

        KeyFlickable {
            anchors.fill: parent
            clip: true
            contentHeight: aboutTorvalenColumn.height
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: aboutTorvalenColumn
                width: parent.width
                spacing: 10
                padding: 20

                Image {
                    source: "qrc:/images/torvalen-logo.png"
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    fillMode: Image.PreserveAspectFit
                }

                Label {
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    horizontalAlignment: Qt.AlignHCenter
                    wrapMode: Label.WordWrap
                    textFormat: Text.RichText
                    text: qsTr("<p><b>Torvalen</b> designs and builds welding machines for plastic pipes: butt-fusion welders for polyethylene and polypropylene pipes, electrofusion welders for fittings, and machines for the joints of pre-insulated district-heating pipes.</p><p>Every Torvalen machine keeps the protocol of each weld it makes. Fusora reads these records from the machine over a cable or Bluetooth, keeps them, prints them as reports and shares them through the cloud, so that every joint of a pipeline can be traced back to its day, its operator and the values of its weld.</p><p>Torvalen also trains welders, services and calibrates machines, and helps site managers document the construction of their pipelines.</p><p><a href=\"https://www.torvalen.pl/\">www.torvalen.pl</a></p>")
                    onLinkActivated: Qt.openUrlExternally(link)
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

    AppDialog {
        id: aboutFusoraDialog
        objectName: "aboutFusoraDialog"
        parent: Overlay.overlay
        title: qsTr("About Fusora")
        standardButtons: Dialog.Ok
        width: homePage.width
        height: homePage.height
        x: Math.round((homePage.width - width) / 2)
        y: Math.round((homePage.height - height) / 2) + pageTop
        onAccepted: close()
        onRejected: close()

        KeyFlickable {
            anchors.fill: parent
            clip: true
            contentHeight: aboutFusoraColumn.height
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: aboutFusoraColumn
                width: parent.width
                spacing: 10
                padding: 20

                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "qrc:/images/logo_144.png"
                    height: aboutFusoraDialog.height / 3
                    fillMode: Image.PreserveAspectFit
                }

                Label {
                    objectName: "aboutFusoraLabel"
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    horizontalAlignment: Qt.AlignHCenter
                    wrapMode: Label.WordWrap
                    textFormat: Text.RichText
                    text: "<p><b>Fusora " + mainContent.getProgramVersion() + "</b></p><br><p>"
                          + qsTr("Version from") + ": " + mainContent.getBuildDate() + "</p>"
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

    AppDialog {
        id: welcomeDialog
        objectName: "welcomeDialog"
        parent: Overlay.overlay
        // Enter or Esc close it once the store is read.
        acceptOnEnter: !mainContent.isInitialLoadingFiles
        closePolicy: mainContent.isInitialLoadingFiles ? Popup.NoAutoClose : Popup.CloseOnEscape
        padding: 0
        topPadding: 0
        width: window.width
        height: window.height
        x: Math.round((window.width - width) / 2)
        y: Math.round((window.height - height) / 2)

        Rectangle {
            anchors.fill: parent

            Column {
                id: welcomeColumn
                anchors.centerIn: parent
                spacing: 10
                padding: 20
                state: "invisibleImage"

                Image {
                    id: welcomeLogo
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "qrc:/images/logo_144.png"
                    height: welcomeDialog.height / 2
                    width: height * sourceSize.width / Math.max(1, sourceSize.height)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: mainContent.isInitialLoadingFiles
                }

                Label {
                    objectName: "welcomeLabel"
                    width: welcomeDialog.availableWidth - welcomeColumn.leftPadding - welcomeColumn.rightPadding
                    font.pixelSize: 30
                    horizontalAlignment: Qt.AlignHCenter
                    wrapMode: Label.WordWrap
                    text: mainContent.isInitialLoadingFiles ? qsTr("Loading files...") : qsTr("Welcome")
                }

                Label {
                    objectName: "loadProgressLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: mainContent.isInitialLoadingFiles && mainContent.storeFileCount > 0
                    text: qsTr("%1 of %n machines", "", mainContent.storeFileCount).arg(mainContent.loadedFileCount)
                }

                Button {
                    objectName: "welcomeOkButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "OK"
                    visible: !mainContent.isInitialLoadingFiles
                    enabled: !mainContent.isInitialLoadingFiles
                    onClicked: welcomeDialog.accept()
                }

                states: [
                    State {
                        name: "invisibleImage"
                        PropertyChanges { target: welcomeLogo; opacity: 0.2 }
                    },
                    State {
                        name: "visibleImage"
                        PropertyChanges { target: welcomeLogo; opacity: 1 }
                    }
                ]

                transitions: Transition {
                    from: "invisibleImage"
                    to: "visibleImage"
                    NumberAnimation { properties: "opacity"; duration: 1500 }
                }
            }
        }

        onOpened: {
            welcomeColumn.state = "visibleImage"
            // The store may still be read in the background; the dialog
            // shows how far, and the list fills as machines come in.
            mainContent.loadFiles()
            // The list and the pages follow what other programs (fusora-cli,
            // the file manager) do to the store.
            mainContent.followStore()
        }

        onClosed: window.openWaitingFiles()
    }

    // Files named on the command line (an exported file opened from the
    // file manager) and files another start handed over go through the read
    // page's import and its result dialog, as if chosen there, once the
    // welcome dialog is closed and nothing else runs.
    function openWaitingFiles() {
        if (mainContent.filesToOpen.length === 0 || welcomeDialog.visible || pageStack.busy || mainContent.isBusy
                || mainContent.isDataTransferCompleted || mainContent.isCloudTransferring || mainContent.isPdfLoading)
            return
        var page = pageStack.currentItem
        if (!page || typeof page.importFiles !== "function")
            page = pageStack.push("qrc:/pages/ReadMachinePage.qml")
        page.importFiles(mainContent.takeFilesToOpen())
    }

    Connections {
        target: mainContent
        // Another start of the program (a double-clicked exported file)
        // brings the window to the front; the welcome, once the store is
        // read, steps aside for the import.
        function onFilesHandedOver() {
            if (window.visibility === Window.Minimized)
                window.showNormal()
            window.raise()
            window.requestActivate()
            handedOverFiles = true
            window.closeWelcomeForFiles()
            Qt.callLater(window.openWaitingFiles)
        }
        function onIsInitialLoadingFilesChanged() { window.closeWelcomeForFiles() }
        // After an import, a transfer or a cloud exchange, and after the
        // read page's result dialog.
        function onIsBusyChanged() { Qt.callLater(window.openWaitingFiles) }
        function onIsDataTransferCompletedChanged() { Qt.callLater(window.openWaitingFiles) }
        function onIsCloudTransferringChanged() { Qt.callLater(window.openWaitingFiles) }
        function onIsPdfLoadingChanged() { Qt.callLater(window.openWaitingFiles) }

        // A machine whose page is open was removed by another program: the
        // window goes home and says so.
        function onStoredMachineRemoved(welderName) {
            var page = pageStack.find(function (item) {
                return item.objectName === welderName && item.welderData !== undefined
            })
            if (!page)
                return
            pageStack.pop(null)
            removedElsewhereDialog.welderName = welderName
            removedElsewhereDialog.open()
        }
    }

    // Another start handed files over: the welcome does not wait for its Ok.
    property bool handedOverFiles: false
    function closeWelcomeForFiles() {
        if (handedOverFiles && welcomeDialog.visible && !mainContent.isInitialLoadingFiles)
            welcomeDialog.close()
    }

    // A write of the store waits for another Fusora window or fusora-cli to
    // finish with its machine: said here, with Cancel (Esc), which gives the
    // write up and stores nothing.
    AppDialog {
        id: storeWaitDialog
        objectName: "storeWaitDialog"
        parent: Overlay.overlay
        title: qsTr("Please wait")
        closePolicy: Popup.CloseOnEscape
        standardButtons: Dialog.Cancel
        width: Math.round(Math.min(window.width, window.height) / 3 * 2)
        height: Math.round(window.height / 3)
        x: Math.round((window.width - width) / 2)
        y: Math.round((window.height - height) / 3)
        onRejected: mainContent.cancelStoreWait()

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 10

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: storeWaitDialog.visible
            }
            Label {
                objectName: "storeWaitLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Label.WordWrap
                text: qsTr("Waiting for another Fusora window or fusora-cli to finish with this machine…")
            }
            Label {
                objectName: "storeWaitMachineLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                font.bold: true
                text: mainContent.storeWaitMachine
            }
        }

        Connections {
            target: mainContent
            function onStoreWaitMachineChanged() {
                if (mainContent.storeWaitMachine !== "")
                    storeWaitDialog.open()
                else
                    storeWaitDialog.close()
            }
        }
    }

    // The question before leaving a page that would lose work.
    AppDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        property alias text: leaveLabel.text
        title: qsTr("Leave the page?")
        standardButtons: Dialog.Ok | Dialog.Cancel
        width: Math.round(Math.min(window.width, window.height) / 3 * 2)
        height: Math.round(window.height / 3)
        x: Math.round((window.width - width) / 2)
        y: Math.round((window.height - height) / 3)
        onAccepted: pageStack.pop()

        Label {
            id: leaveLabel
            objectName: "leaveLabel"
            anchors.fill: parent
            wrapMode: Label.WordWrap
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
        }
    }

    // The size, position and maximised state it had when it was last
    // closed, on one of the screens there are now; maximised on a screen
    // smaller than the window may be.
    function restorePlacement() {
        var placement = mainContent.windowPlacement(minimumWidth, minimumHeight, 850, 700)
        x = placement.x
        y = placement.y
        width = placement.width
        height = placement.height
        if (placement.maximized)
            visibility = Window.Maximized
    }
    // Whether the window was maximised when it was last shown: a window
    // that is closing or minimised no longer says.
    property bool wasMaximized: false
    onVisibilityChanged: {
        if (visibility === Window.Maximized || visibility === Window.FullScreen)
            wasMaximized = true
        else if (visibility === Window.Windowed)
            wasMaximized = false
    }
    function rememberPlacement() {
        mainContent.rememberWindowPlacement(x, y, width, height, wasMaximized)
    }

    onClosing: rememberPlacement()

    Component.onCompleted: {
        // The window never waits for the store: its writes run on a thread
        // of their own.
        mainContent.writeInBackground()
        restorePlacement()
        welcomeDialog.open()
    }

    // Switch the Bluetooth adapter off again if it was off before the start.
    Component.onDestruction: {
        // A closed (hidden) window's geometry says nothing: onClosing kept it.
        if (visible)
            rememberPlacement()
        if (mainContent.getWasBluetoothOn() === true)
            mainContent.checkBluetoothAvailability()
        else
            mainContent.bluetoothTurnOff()
    }
}
