import QtQuick
import Tarvik.Design
import Tarvik.Events
import Tarvik.Hosting

// How long the ride lasts: a stepper over the offered lengths, or, for a workout together with
// its workout, the workout's own length, locked.
Item {
    id: control

    required property DeskHostRideSheetLogic logic

    implicitWidth: logic.lengthIsWorkouts ? locked.implicitWidth + 28 : stepper.implicitWidth + 6
    implicitHeight: 42
    width: implicitWidth
    height: 42

    DeskHostInputBox { anchors.fill: parent }
    Row {
        id: locked
        objectName: "lengthLocked"
        visible: control.logic.lengthIsWorkouts
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "lock"; size: 13; color: Desk.ink3 }
        DeskText { objectName: "lengthLockedText"; anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink; monospacedDigits: true; text: control.logic.lengthText }
        DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: qsTr("the workout") }
    }
    DeskHoverTip {
        delay: 700
        visible: control.logic.lengthIsWorkouts
        text: qsTr("A workout together lasts as long as its workout.")
    }
    Row {
        id: stepper
        objectName: "lengthStepper"
        visible: !control.logic.lengthIsWorkouts
        x: 3
        anchors.verticalCenter: parent.verticalCenter
        DeskButton {
            objectName: "lengthShorter"
            icon: "minus"; iconSize: 13; label: qsTr("Shorter")
            kind: "ghost"; size: 36; round: true
            enabled: control.logic.canShorten
            onAction: control.logic.shorter()
        }
        DeskText {
            objectName: "lengthValue"
            width: Math.max(96, implicitWidth)
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            textStyle: "label"; color: Desk.ink
            monospacedDigits: true
            text: control.logic.lengthText
        }
        DeskButton {
            objectName: "lengthLonger"
            icon: "plus"; iconSize: 13; label: qsTr("Longer")
            kind: "ghost"; size: 36; round: true
            enabled: control.logic.canLengthen
            onAction: control.logic.longer()
        }
    }
}
