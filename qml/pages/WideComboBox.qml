import QtQuick 2.14
import QtQuick.Controls 2.14

// A combo box as wide as its longest entry needs, between `minimumWidth`
// and `maximumWidth`, so that similar entries can be told apart.
ComboBox {
    id: box
    property real minimumWidth: 160
    property real maximumWidth: 400
    // A screen reader names the box by its caption.
    property string caption: ""

    readonly property real widestEntry: {
        var entries = model && model.length !== undefined ? model : []
        var widest = 0
        for (var i = 0; i < entries.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(String(entries[i])))
        return Math.ceil(widest)
    }
    implicitWidth: Math.min(Math.max(minimumWidth, widestEntry + leftPadding + rightPadding
                                     + (indicator ? indicator.width : 0) + 8),
                            Math.max(minimumWidth, maximumWidth))

    Accessible.role: Accessible.ComboBox
    Accessible.name: caption !== "" ? caption + ": " + displayText : displayText

    FontMetrics {
        id: metrics
        font: box.font
    }
}
