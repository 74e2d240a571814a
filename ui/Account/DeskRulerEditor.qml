import QtQuick
import Tarvik.Design
import Tarvik.Account

// A whole number on a ruler with two step buttons, which repeat while held; the number is
// committed once, when the editor leaves the screen.
Row {
    id: rulerEditor
    property int value: 0
    property int lower: 0
    property int upper: 100
    property string unit: ""
    property string label: ""
    signal commit(int number)

    objectName: "rulerEditor"
    spacing: 12
    Component.onDestruction: commit(value)
    DeskStat {
        width: 110
        anchors.verticalCenter: parent.verticalCenter
        value: String(rulerEditor.value)
        unit: rulerEditor.unit
    }
    NumberRuler {
        objectName: "numberRuler"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(120, rulerEditor.width - 110 - 34 * 2 - 12 * 3)
        value: rulerEditor.value
        lower: rulerEditor.lower
        upper: rulerEditor.upper
        label: rulerEditor.label
        unit: rulerEditor.unit
        tickWidth: 12
        onEdited: (v) => rulerEditor.value = v
    }
    DeskButton {
        objectName: "rulerLess"
        anchors.verticalCenter: parent.verticalCenter
        icon: "minus"
        label: "Less"
        kind: "plain"
        size: 34
        autoRepeat: true
        onAction: rulerEditor.value = Math.max(rulerEditor.value - 1, rulerEditor.lower)
    }
    DeskButton {
        objectName: "rulerMore"
        anchors.verticalCenter: parent.verticalCenter
        icon: "plus"
        label: "More"
        kind: "plain"
        size: 34
        autoRepeat: true
        onAction: rulerEditor.value = Math.min(rulerEditor.value + 1, rulerEditor.upper)
    }
}
