import QtQuick
import Tarvik.Design

// A settings switch: the caller's label on the left, the switch on the right; controlled, it
// shows `checked` and reports `toggled(on)`.
DeskPressable {
    id: toggle

    property bool on: false
    default property alias label: labelHolder.data
    signal toggled(bool value)

    implicitHeight: Math.max(labelHolder.childrenRect.height, 24)
    // The track draws the focus.
    showsFocusRing: false
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: on
    onClicked: toggled(!on)

    // The label and the track lie on the button itself (no padding), so nothing the caller's
    // label holds waits on a deferred content item.
    Item {
        id: labelHolder
        width: toggle.width - 52
        height: childrenRect.height
    }
    DeskSwitchTrack {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        on: toggle.on
        focusRing: toggle.visualFocus
    }
}
