import QtQuick 2.14
import QtQuick.Window 2.14

// A scrolling area for the keyboard: the control inside it that gets the
// focus is scrolled into view, and while the area itself has the focus
// (a Tab stop when there is more than it shows) the arrow keys, Page
// Up/Down, Home and End scroll it.
Flickable {
    id: flick
    activeFocusOnTab: contentHeight > height + 1 || activeFocus

    readonly property real lineStep: 40
    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: reveal(focusedItem)

    function scrollTo(y) {
        contentY = Math.max(0, Math.min(contentHeight - height, y))
    }

    function isInside(item) {
        for (var up = item; up; up = up.parent) {
            if (up === flick.contentItem)
                return true
        }
        return false
    }

    // Scrolls just as far as `item` (inside the area) needs to be seen
    // whole: the control it is part of (a spin box's text) or itself.
    function reveal(item) {
        if (!item || item === flick || !isInside(item) || contentHeight <= height)
            return
        if (item.parent && item.parent.contentItem === item && isInside(item.parent))
            item = item.parent
        var box = item.mapToItem(flick.contentItem, 0, 0, item.width, item.height)
        var margin = 8
        if (box.y - margin < contentY)
            scrollTo(box.y - margin)
        else if (box.y + box.height + margin > contentY + height)
            scrollTo(Math.min(box.y - margin, box.y + box.height + margin - height))
    }

    Keys.onPressed: {
        if (!flick.activeFocus || event.modifiers !== Qt.NoModifier)
            return
        var moves = {}
        moves[Qt.Key_Up] = contentY - lineStep
        moves[Qt.Key_Down] = contentY + lineStep
        moves[Qt.Key_PageUp] = contentY - height * 0.9
        moves[Qt.Key_PageDown] = contentY + height * 0.9
        moves[Qt.Key_Home] = 0
        moves[Qt.Key_End] = contentHeight
        if (moves[event.key] !== undefined) {
            scrollTo(moves[event.key])
            event.accepted = true
        }
    }
}
