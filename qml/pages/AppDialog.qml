import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.Controls.Material 2.14

// A dialog of the program. Esc rejects it (its close policy) and Enter
// accepts it while it offers Ok; when it opens, `firstField` (or the dialog
// itself) has the keyboard focus, so typed text lands in the dialog.
Dialog {
    id: dialog
    modal: true
    focus: true
    // The accent darkened so that the buttons' texts can be read on white.
    Material.accent: "#8a5f00"

    property Item firstField: null
    property bool acceptOnEnter: (standardButtons & Dialog.Ok) !== 0

    onOpened: {
        if (firstField)
            firstField.forceActiveFocus()
        else if (contentItem)
            contentItem.forceActiveFocus()
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: dialog.opened && dialog.acceptOnEnter
        onActivated: dialog.accept()
    }
}
