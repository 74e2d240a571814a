import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Courses

// "Remove course" under an own course's details, with a confirmation that keeps its rides.
DeskPressable {
    id: control
    required property string courseName
    signal remove()
    property bool confirming: false

    objectName: "removeCourse"
    implicitWidth: row.implicitWidth
    implicitHeight: 32
    text: "Remove course"

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "trash"; size: 18; color: Desk.ink2 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: "Remove course"
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 16)
            color: Desk.ink2
        }
    }
    onClicked: control.confirming = true

    Popup {
        id: dialog
        objectName: "removeCourseDialog"
        DeskPopupLayer.covers: true
        parent: Overlay.overlay
        visible: control.confirming
        modal: true
        anchors.centerIn: parent
        padding: 24
        onClosed: control.confirming = false
        background: Rectangle { radius: 16; color: Desk.panel; border.width: 1; border.color: Desk.line2 }
        contentItem: Column {
            spacing: 12
            width: 360
            DeskText { objectName: "removeTitle"; width: parent.width; textStyle: "title"; wrapMode: Text.Wrap; text: "Remove " + control.courseName + "?" }
            DeskText { width: parent.width; textStyle: "secondary"; wrapMode: Text.Wrap; text: "Your rides on it stay in History." }
            Row {
                spacing: 10
                DeskButton {
                    objectName: "removeCancel"
                    title: "Cancel"
                    kind: "glass"
                    size: 40
                    onAction: control.confirming = false
                }
                DeskButton {
                    objectName: "removeConfirm"
                    title: "Remove"
                    kind: "danger"
                    size: 40
                    onAction: {
                        control.confirming = false
                        control.remove()
                    }
                }
            }
        }
    }
}
