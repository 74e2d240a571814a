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
        DeskPressable {
            objectName: "stepperMinus"
            width: 32
            height: 34
            radius: 10
            ringGap: 0
            text: qsTr("Decrease")
            onClicked: well.minus()
            Icon { anchors.centerIn: parent; name: "minus"; size: 14; color: Desk.ink2 }
        }
        Item {
            id: slot
            width: well.middleWidth
            height: 34
        }
        DeskPressable {
            objectName: "stepperPlus"
            width: 32
            height: 34
            radius: 10
            ringGap: 0
            text: qsTr("Increase")
            onClicked: well.plus()
            Icon { anchors.centerIn: parent; name: "plus"; size: 14; color: Desk.ink2 }
        }
    }
}
