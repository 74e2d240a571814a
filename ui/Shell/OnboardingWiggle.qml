import QtQuick
import Tarvik.Design

// Shakes its content sideways once each time `trigger` rises while `active`.
Item {
    id: wiggle

    property int trigger: 0
    property bool active: false
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: wiggle.width
        height: wiggle.height
        transform: Translate { id: shift; x: 0 }
    }
    onTriggerChanged: { shift.x = 0; if (active && TarvikMotion.animates) shake.restart() }
    // 0.45 s of keyframes, ending at rest.
    SequentialAnimation {
        id: shake
        NumberAnimation { target: shift; property: "x"; to: -7; duration: 60; easing.type: Easing.InOutCubic }
        NumberAnimation { target: shift; property: "x"; to: 7; duration: 90; easing.type: Easing.InOutCubic }
        NumberAnimation { target: shift; property: "x"; to: -6; duration: 90; easing.type: Easing.InOutCubic }
        NumberAnimation { target: shift; property: "x"; to: 4; duration: 80; easing.type: Easing.InOutCubic }
        NumberAnimation { target: shift; property: "x"; to: -2; duration: 70; easing.type: Easing.InOutCubic }
        NumberAnimation { target: shift; property: "x"; to: 0; duration: 60; easing.type: Easing.InOutCubic }
    }
}
