import QtQuick
import Tarvik.Design

// A settings row with a switch: the label (and an optional note under it, wrapping) on the left,
// the switch on the right. It shows `value` and reports a flip through `edited`; the owner writes
// its model, and the switch follows `value` again.
Item {
    id: toggle

    property string label: ""
    property string note: ""
    property bool value: false
    property string help: ""
    property real topInset: 0
    // The note's digits of equal width, for a note that compares numbers.
    property bool noteDigits: false
    // The label on one line, cut when too long (a list of named things), rather than wrapped.
    property bool labelOnOneLine: false
    property color noteColor: Desk.ink2
    // Kept apart from `enabled`, so a switch that cannot be flipped still explains itself.
    property bool switchEnabled: true
    signal edited(bool on)

    // The row's help in the kit's tip, drawn in the appearance's colours.
    DeskHoverTip { objectName: "toggleTip"; z: 1; text: toggle.help; delay: 700 }

    width: parent ? parent.width : 0
    implicitHeight: Math.max(40, texts.implicitHeight + 8, control.implicitHeight) + topInset
    height: implicitHeight

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: control.left
        anchors.rightMargin: 16
        y: toggle.topInset + (toggle.height - toggle.topInset - implicitHeight) / 2
        spacing: 2
        DeskText {
            objectName: "toggleLabel"
            width: parent.width
            text: toggle.label
            textStyle: "body"
            color: Desk.ink
            wrapMode: toggle.labelOnOneLine ? Text.NoWrap : Text.WordWrap
            maximumLineCount: toggle.labelOnOneLine ? 1 : 1000
            elide: toggle.labelOnOneLine ? Text.ElideRight : Text.ElideNone
        }
        DeskText {
            objectName: "toggleNote"
            width: parent.width
            visible: toggle.note !== ""
            text: toggle.note
            textStyle: "secondary"
            color: toggle.noteColor
            monospacedDigits: toggle.noteDigits
            wrapMode: Text.WordWrap
        }
    }
    DeskToggleSwitch {
        id: control
        objectName: "toggleSwitch"
        anchors.right: parent.right
        y: toggle.topInset + (toggle.height - toggle.topInset - height) / 2
        enabled: toggle.switchEnabled
        focusPolicy: Qt.TabFocus
        checked: toggle.value
        Accessible.name: toggle.label
        onToggled: {
            const wanted = checked
            checked = Qt.binding(function() { return toggle.value })
            toggle.edited(wanted)
        }
    }
}
