import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Layouts 1.4
import Qt.labs.settings 1.1
import Fusora.Welds 1.0

// The shown welds of a page as a table of columns, for the QA office: a
// click on a heading (or Enter on it, or Ctrl+1…9) sorts by that column,
// "Columns" chooses the columns, and rows are selected as in a file
// manager (click, Ctrl+click, Shift+click; Space, Shift+arrows, Ctrl+A).
// Enter or a double click opens the current weld. The page's report and
// export cover the selected welds, or all of them.
FocusScope {
    id: view

    // The page's weld list (WelderPage's or SitePage's).
    property var weldList: null
    // "welder" or "site": the columns are remembered for each.
    property string kind: "welder"
    // The verdict's text, as the page's list shows it.
    property var verdictText: function (verdict, code) { return code }
    // Whether the page shows the table instead of its list (remembered).
    property alias tableShown: tableSettings.shown
    readonly property alias model: tableModel
    readonly property alias currentRow: table.currentRow
    readonly property alias tableItem: table
    // A weld to open: the row of the page's weld list.
    signal weldOpened(int row)

    // The weld check's mark, once the check exists, is one more column here
    // (and in WeldTableModel).
    function caption(key) {
        var captions = { machine: qsTr("Machine"), nr: qsTr("Nr"), date: qsTr("Date"), time: qsTr("Time"),
                         operator: qsTr("Operator"), site: qsTr("Site"), diameter: qsTr("Diameter"),
                         pipe: qsTr("SDR / fitting"), result: qsTr("Result") }
        return captions[key] !== undefined ? captions[key] : key
    }
    // The columns of numbers, dates and results are as wide as their
    // values need; the names share the rest of the width by these weights
    // (at least 90 each; beyond the width the table scrolls sideways).
    readonly property var fixedWidths: ({ nr: 64, date: 100, time: 62, diameter: 100, result: 140 })
    readonly property var nameWeights: ({ machine: 150, operator: 170, site: 200, pipe: 110 })
    readonly property var widthShares: {
        var fixed = 0, weights = 0
        for (var i = 0; i < tableModel.columns.length; ++i) {
            var key = tableModel.columns[i]
            if (fixedWidths[key] !== undefined)
                fixed += fixedWidths[key]
            else
                weights += nameWeights[key] || 100
        }
        return { rest: Math.max(0, table.width - fixed), weights: Math.max(1, weights) }
    }
    function columnWidth(column) {
        var key = tableModel.columns[column]
        if (fixedWidths[key] !== undefined)
            return fixedWidths[key]
        return Math.max(90, Math.floor((nameWeights[key] || 100) * widthShares.rest / widthShares.weights))
    }

    // The page's row of the weld at the table's current row, and the
    // table's row of a row of the page.
    function showListRow(listRow) {
        var row = tableModel.rowOfSource(listRow)
        if (row >= 0) {
            table.forceActiveFocus()
            table.moveTo(row, false, false)
        }
        return row
    }

    WeldTableModel {
        id: tableModel
        source: view.weldList
        // The columns chosen last for this kind of page; at first a site's
        // table leaves out the site, which every row names.
        Component.onCompleted: {
            var kept = String(tableSettings.value(view.kind + "Columns", ""))
            if (kept !== "")
                columns = kept.split(",")
            else if (view.kind === "site")
                columns = allColumns.filter(function (key) { return key !== "site" })
        }
    }

    Settings {
        id: tableSettings
        category: "weldTable"
        property bool shown: false
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The headings: a click sorts; with the focus, Left and Right choose
        // a heading and Enter or Space sorts by it.
        Item {
            id: headings
            objectName: "tableHeadings"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            clip: true
            activeFocusOnTab: true
            property int current: 0
            Accessible.role: Accessible.ColumnHeader
            Accessible.name: qsTr("Sort by") + " " + view.caption(tableModel.columns[current] || "")

            Keys.onLeftPressed: current = Math.max(0, current - 1)
            Keys.onRightPressed: current = Math.min(tableModel.columns.length - 1, current + 1)
            Keys.onSpacePressed: tableModel.sortBy(tableModel.columns[current])
            Keys.onReturnPressed: tableModel.sortBy(tableModel.columns[current])
            Keys.onEnterPressed: tableModel.sortBy(tableModel.columns[current])
            Keys.onDownPressed: {
                table.forceActiveFocus()
                if (table.currentRow < 0)
                    table.moveTo(0, false, false)
            }

            Rectangle {
                anchors.fill: parent
                color: "#e0e0e0"
            }
            Row {
                x: -table.contentX
                height: parent.height
                Repeater {
                    model: tableModel.columns
                    Rectangle {
                        objectName: "heading_" + modelData
                        width: view.columnWidth(index)
                        height: headings.height
                        color: headings.activeFocus && index === headings.current ? "#ffe082" : "transparent"
                        border.color: "#bdbdbd"
                        border.width: 0.5
                        readonly property bool sorted: tableModel.sortColumn === modelData
                        Label {
                            anchors.left: parent.left
                            anchors.right: sortMark.left
                            anchors.verticalCenter: parent.verticalCenter
                            leftPadding: 8
                            elide: Text.ElideRight
                            font.bold: true
                            color: "#212121"
                            text: view.caption(modelData)
                        }
                        // The sorting column's arrow, always whole.
                        Label {
                            id: sortMark
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            rightPadding: 4
                            color: "#212121"
                            text: parent.sorted ? (tableModel.sortDescending ? "▼" : "▲") : ""
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                headings.current = index
                                tableModel.sortBy(modelData)
                            }
                        }
                    }
                }
            }
        }

        TableView {
            id: table
            objectName: "weldTableView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: tableModel
            clip: true
            activeFocusOnTab: true
            focus: true
            boundsBehavior: Flickable.StopAtBounds
            rowHeightProvider: function () { return rowHeight }
            columnWidthProvider: function (column) { return view.columnWidth(column) }
            ScrollBar.vertical: ScrollBar {}
            ScrollBar.horizontal: ScrollBar {}
            Accessible.role: Accessible.Table
            Accessible.name: qsTr("Weld table")
            onWidthChanged: forceLayout()

            readonly property real rowHeight: 34
            readonly property int pageRows: Math.max(1, Math.floor(height / rowHeight) - 1)
            property int currentRow: -1

            Connections {
                target: tableModel
                function onCountChanged() {
                    table.currentRow = Math.min(table.currentRow, tableModel.count - 1)
                }
                function onColumnsChanged() { table.forceLayout() }
            }
            Connections {
                target: view
                function onWidthSharesChanged() { table.forceLayout() }
            }

            // Makes `row` current and keeps it in view; selects it as a
            // click with these keys would.
            function moveTo(row, extend, toggle, keepSelection) {
                if (tableModel.count === 0) {
                    currentRow = -1
                    return
                }
                currentRow = Math.max(0, Math.min(tableModel.count - 1, row))
                if (!keepSelection)
                    tableModel.select(currentRow, extend, toggle)
                var top = currentRow * rowHeight
                if (top < contentY)
                    contentY = top
                else if (top + rowHeight > contentY + height)
                    contentY = top + rowHeight - height
            }

            Keys.onPressed: {
                var moves = {}
                moves[Qt.Key_Up] = currentRow - 1
                moves[Qt.Key_Down] = currentRow + 1
                moves[Qt.Key_PageUp] = currentRow - pageRows
                moves[Qt.Key_PageDown] = currentRow + pageRows
                moves[Qt.Key_Home] = 0
                moves[Qt.Key_End] = tableModel.count - 1
                var shift = (event.modifiers & Qt.ShiftModifier) !== 0
                var ctrl = (event.modifiers & Qt.ControlModifier) !== 0
                if (moves[event.key] !== undefined) {
                    // Ctrl moves without changing the selection.
                    moveTo(moves[event.key], shift, false, ctrl && !shift)
                    event.accepted = true
                } else if (event.key === Qt.Key_Space && currentRow >= 0) {
                    tableModel.select(currentRow, false, true)
                    event.accepted = true
                } else if (event.key === Qt.Key_A && ctrl) {
                    tableModel.selectAll()
                    event.accepted = true
                } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && currentRow >= 0) {
                    view.weldOpened(tableModel.sourceRow(currentRow))
                    event.accepted = true
                } else if (ctrl && event.key >= Qt.Key_1 && event.key <= Qt.Key_9
                           && event.key - Qt.Key_1 < tableModel.columns.length) {
                    headings.current = event.key - Qt.Key_1
                    tableModel.sortBy(tableModel.columns[headings.current])
                    event.accepted = true
                } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
                    var step = event.key === Qt.Key_Left ? -80 : 80
                    contentX = Math.max(0, Math.min(contentWidth - width, contentX + step))
                    event.accepted = true
                }
            }
            // Esc lets go of the selection first, then leaves the page.
            Keys.onShortcutOverride: event.accepted = event.key === Qt.Key_Escape && tableModel.selectedCount > 0
            Keys.onEscapePressed: tableModel.clearSelection()
            onActiveFocusChanged: {
                if (activeFocus && currentRow < 0 && tableModel.count > 0)
                    currentRow = Math.min(tableModel.count - 1, Math.max(0, Math.floor(contentY / rowHeight)))
            }

            delegate: Rectangle {
                objectName: "tableCell"
                implicitHeight: table.rowHeight
                readonly property bool isCurrent: row === table.currentRow
                color: model.selected ? "#ffe082" : (row % 2 ? "#f5f5f5" : "#ffffff")

                Label {
                    anchors.fill: parent
                    leftPadding: 8
                    rightPadding: 4
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    readonly property bool isResult: model.columnKey === "result"
                    readonly property bool good: model.verdict === "correct" || model.verdict === "correctWithNote"
                    color: isResult ? (good ? "#1b5e20" : "#c62828") : "#212121"
                    text: isResult ? view.verdictText(model.verdict, model.text) : model.text
                }
                // The keyboard's current row: a line above and below it.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: 2
                    color: "#0d47a1"
                    visible: parent.isCurrent && table.activeFocus
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 2
                    color: "#0d47a1"
                    visible: parent.isCurrent && table.activeFocus
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        table.forceActiveFocus()
                        table.currentRow = row
                        tableModel.select(row, (mouse.modifiers & Qt.ShiftModifier) !== 0,
                                          (mouse.modifiers & Qt.ControlModifier) !== 0)
                    }
                    onDoubleClicked: view.weldOpened(tableModel.sourceRow(row))
                }
            }
        }
    }

    // The columns the table shows.
    Menu {
        id: columnMenu
        objectName: "columnMenu"
        Repeater {
            model: tableModel.allColumns
            MenuItem {
                text: view.caption(modelData)
                checkable: true
                checked: tableModel.columns.indexOf(modelData) >= 0
                onTriggered: {
                    var shown = tableModel.allColumns.filter(function (key) {
                        return key === modelData ? checked : tableModel.columns.indexOf(key) >= 0
                    })
                    tableModel.columns = shown
                    tableSettings.setValue(view.kind + "Columns", tableModel.columns.join(","))
                    // The last column stays: the entry shows it again.
                    checked = Qt.binding(function () { return tableModel.columns.indexOf(modelData) >= 0 })
                }
            }
        }
    }
    // The keyboard's way in: the table, on its current row.
    function focusTable() {
        table.forceActiveFocus(Qt.TabFocusReason)
    }
    function chooseColumns(button) {
        columnMenu.parent = button
        columnMenu.y = button.height
        columnMenu.open()
    }
}
