import QtQuick
import Tarvik.Design

// The rounded well of a number: − button, the middle view, + button, 34 high on the page colour.
Rectangle {
    id: well

    default property alias middle: slot.data
    property real middleWidth: 64
    signal minus()
    signal plus()

    implicitWidth: 64 + middleWidth
    implicitHeight: 34
    radius: 10
    color: Desk.bg

    Row {
        anchors.fill: parent
        Item {
            objectName: "stepperMinus"
            width: 32
            height: 34
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Decrease")
            Icon { anchors.centerIn: parent; name: "minus"; size: 14; color: Desk.ink2 }
            TapHandler { onTapped: well.minus() }
        }
        Item {
            id: slot
            width: well.middleWidth
            height: 34
        }
        Item {
            objectName: "stepperPlus"
            width: 32
            height: 34
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Increase")
            Icon { anchors.centerIn: parent; name: "plus"; size: 14; color: Desk.ink2 }
            TapHandler { onTapped: well.plus() }
        }
    }
}
