import QtQuick
import Tarvik.Design

// A suggested fix of an empty result: its title and how many workouts it would give, on the
// kit's glass button.
DeskStyledButton {
    id: fix

    property string title
    // undefined hides the count.
    property var count: undefined
    signal chosen()

    kind: "glass"
    outlineRadius: 10
    leftPadding: 14
    rightPadding: 14
    implicitHeight: 36
    Accessible.role: Accessible.Button
    Accessible.name: title

    contentItem: Row {
        spacing: 8
        DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink; text: fix.title }
        DeskText {
            objectName: "libraryFixCount"
            visible: fix.count !== undefined
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "secondary"
            color: Desk.ink2
            monospacedDigits: true
            text: fix.count !== undefined ? String(fix.count) : ""
        }
    }
    onClicked: fix.chosen()
}
