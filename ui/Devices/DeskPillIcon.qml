import QtQuick
import Tarvik.Design
import Tarvik.Devices

// One role of the devices pill: the role's symbol, lit in its colour while the role is live;
// the trainer's pulses while it connects (not with reduce motion).
Item {
    id: icon
    required property string role
    property bool on: false
    property bool connecting: false
    implicitWidth: 18
    implicitHeight: 18

    DeskRoleIcon {
        id: symbol
        objectName: "pillIcon_" + icon.role
        anchors.centerIn: parent
        role: icon.role
        size: 14
        color: icon.on ? roleColor : Desk.ink3
        Behavior on color { enabled: TarvikMotion.animates; ColorAnimation { duration: 300; easing.type: Easing.OutQuad } }
        SequentialAnimation on opacity {
            running: icon.connecting && TarvikMotion.animates
            loops: Animation.Infinite
            NumberAnimation { to: 0.35; duration: 800; easing.type: Easing.InOutQuad }
            NumberAnimation { to: 1.0; duration: 800; easing.type: Easing.InOutQuad }
            onRunningChanged: if (!running) symbol.opacity = 1
        }
    }
}
