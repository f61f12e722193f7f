import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14
import QtQuick.Window 2.14

// A dialog of the program. Esc rejects it (its close policy) and Enter
// takes its default action (Ok accepts, Close closes) unless a button has
// the focus, which Enter then presses. When it opens, `firstField` (or the
// dialog itself) has the keyboard focus, so typed text lands in the dialog;
// the first Tab goes to its first field. When it closes, the focus goes
// back to the control the user was on before it opened.
Dialog {
    id: dialog
    modal: true
    focus: true
    // The accent darkened so that the buttons' texts can be read on white.
    Material.accent: "#8a5f00"

    property Item firstField: null
    // What Enter does: Ok, Save or Yes accept the dialog, Close closes it.
    readonly property bool closesOnEnter: (standardButtons & (Dialog.Ok | Dialog.Save | Dialog.Yes)) === 0
                                          && (standardButtons & Dialog.Close) !== 0
    property bool acceptOnEnter: (standardButtons & (Dialog.Ok | Dialog.Save | Dialog.Yes)) !== 0 || closesOnEnter

    function enterPressed() {
        if (closesOnEnter)
            reject()
        else
            accept()
    }

    function isInside(item, ancestor) {
        for (var up = item; up; up = up.parent) {
            if (up === ancestor)
                return true
        }
        return false
    }

    // The first control of the dialog's content in Tab order.
    function firstControl() {
        var item = contentItem.nextItemInFocusChain(true)
        for (var guard = 0; item && item !== contentItem && guard < 500; ++guard) {
            if (isInside(item, contentItem) && item.visible && item.enabled)
                return item
            item = item.nextItemInFocusChain(true)
        }
        return null
    }

    onOpened: {
        if (firstField)
            firstField.forceActiveFocus(Qt.TabFocusReason)
        else if (contentItem)
            contentItem.forceActiveFocus()
    }
    onClosed: {
        var window = ApplicationWindow.window
        if (window && window.restoreFocus)
            Qt.callLater(window.restoreFocus)
    }

    // Tab from the dialog itself (as it opened) goes to its first field,
    // not to its buttons.
    Shortcut {
        sequence: "Tab"
        enabled: dialog.opened && dialog.contentItem !== null
                 && dialog.contentItem.Window.activeFocusItem === dialog.contentItem
        onActivated: {
            // A dialog without fields: its first button.
            var first = dialog.firstControl() || dialog.contentItem.nextItemInFocusChain(true)
            if (first)
                first.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    // Only the dialog the focus is in (another may lie below it).
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: dialog.opened && dialog.acceptOnEnter && dialog.contentItem !== null
                 && dialog.isInside(dialog.contentItem.Window.activeFocusItem, dialog.contentItem.parent)
        onActivated: dialog.enterPressed()
    }
}
