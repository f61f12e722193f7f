import QtQuick 2.14

// The control last focused on each page (not in a dialog), so that a
// closed dialog and Back to a page give the focus back to the control (or
// the list row) the user was on; and where a page that comes on top starts:
// on its `initialFocus`, else on itself (Tab then goes to its first control).
QtObject {
    id: memory

    property var window: null        // the ApplicationWindow (its `overlay`, its focus)
    property var pageStack: null
    property Item homePage: null
    // Focus given back counts as the keyboard's (drawn, and Enter presses a
    // button) while the user works with the keyboard.
    property bool keyboardActive: false

    property var entries: []
    property int settledDepth: 1

    function isInside(item, ancestor) {
        for (var up = item; up; up = up.parent) {
            if (up === ancestor)
                return true
        }
        return false
    }
    function overlay() {
        return window ? window.overlay : null
    }
    // In an open dialog (or menu) rather than on a page.
    function inDialog(item) {
        return item && item.visible && item !== overlay() && isInside(item, overlay())
    }
    // The page an item belongs to; the tool bar's belong to the page shown.
    function pageOf(item) {
        for (var up = item; up; up = up.parent) {
            if (up === homePage || (up.parent && (up.parent === pageStack || up.parent === pageStack.contentItem)))
                return up
        }
        return pageStack.currentItem
    }
    function focusReason() {
        return keyboardActive ? Qt.TabFocusReason : Qt.OtherFocusReason
    }

    // The window's focus moved to `item`.
    function note(item) {
        if (!item || isInside(item, overlay()))
            return
        var page = pageOf(item)
        if (!page || item === page)
            return
        var kept = entries.filter(function (entry) { return entry.page && entry.page !== page })
        kept.push({ page: page, item: item })
        entries = kept
    }

    function restore() {
        // Another dialog has the focus now (one dialog leads to the next).
        if (inDialog(window.activeFocusItem))
            return
        var page = pageStack.currentItem
        for (var i = 0; i < entries.length; ++i) {
            var entry = entries[i]
            if (entry.page === page && entry.item && entry.item.visible && entry.item.enabled) {
                entry.item.forceActiveFocus(focusReason())
                // A control that kept the focus while the dialog was open
                // had it from the dialog's closing, not from the keyboard.
                if (entry.item.focusReason !== undefined)
                    entry.item.focusReason = focusReason()
                return
            }
        }
        if (page)
            page.forceActiveFocus()
    }

    // The page stack has come to rest.
    function settled() {
        if (pageStack.busy)
            return
        var page = pageStack.currentItem
        var back = pageStack.depth < settledDepth
        settledDepth = pageStack.depth
        if (!page || inDialog(window.activeFocusItem))
            return
        var focused = window.activeFocusItem
        if (back) {
            restore()
        } else if (!isInside(focused, page) || focused === page) {
            if (page.initialFocus)
                page.initialFocus.forceActiveFocus(focusReason())
            else
                page.forceActiveFocus()
        }
    }
}
