import QtQuick 2.14
import QtQuick.Controls 2.14

// A list of rows of one column, as the welder and weld lists are: the
// keyboard moves its current row (arrows, Page Up/Down, Home, End), Enter
// opens it, and Tab reaches it. Rows are `rowHeight` high.
TableView {
    id: table

    property int currentRow: -1
    property real rowHeight: 70
    readonly property int pageRows: Math.max(1, Math.floor(height / rowHeight))
    // Enter, or a click, on a row.
    signal rowActivated(int row)

    activeFocusOnTab: true
    clip: true
    columnWidthProvider: function (column) { return table.width }
    ScrollBar.vertical: ScrollBar {}

    // Makes `row` (kept within the rows) current and scrolls it into view.
    function moveTo(row) {
        if (rows === 0) {
            currentRow = -1
            return
        }
        currentRow = Math.max(0, Math.min(rows - 1, row))
        var top = currentRow * rowHeight
        if (top < contentY)
            contentY = top
        else if (top + rowHeight > contentY + height)
            contentY = top + rowHeight - height
    }

    function activate(row) {
        moveTo(row)
        rowActivated(row)
    }

    onRowsChanged: {
        if (currentRow >= rows)
            currentRow = rows - 1
    }
    onActiveFocusChanged: {
        if (activeFocus && currentRow < 0 && rows > 0)
            moveTo(Math.max(0, Math.floor(contentY / rowHeight)))
    }

    Keys.onPressed: {
        var moves = {}
        moves[Qt.Key_Up] = currentRow - 1
        moves[Qt.Key_Down] = currentRow + 1
        moves[Qt.Key_PageUp] = currentRow - pageRows
        moves[Qt.Key_PageDown] = currentRow + pageRows
        moves[Qt.Key_Home] = 0
        moves[Qt.Key_End] = rows - 1
        if (moves[event.key] !== undefined) {
            moveTo(moves[event.key])
            event.accepted = true
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && currentRow >= 0) {
            rowActivated(currentRow)
            event.accepted = true
        }
    }
}
