import QtQuick
import Tarvik.Design

// "Discard ride" with the reason a discard failed, over the dimmed screen until the rider closes
// it: "OK", Return and Escape all close it, and while it shows the controller reaches only "OK".
Item {
    id: alert

    property bool shown: false
    property string message: ""
    signal closed()

    objectName: "discardAlert"
    anchors.fill: parent
    visible: shown

    Shortcut {
        sequences: ["Return", "Enter", "Escape"]
        enabled: alert.shown
        onActivated: alert.closed()
    }

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.5); MouseArea { property bool pointerOnly: true; anchors.fill: parent } }
    Rectangle {
        // Controller navigation stays on the alert's button while it is shown.
        readonly property int controllerLayer: 10
        objectName: "discardAlertCard"
        anchors.centerIn: parent
        width: 360
        height: alertColumn.implicitHeight + 40
        radius: 14
        color: Desk.panel
        Accessible.role: Accessible.AlertMessage
        Accessible.name: qsTr("Discard ride")
        Column {
            id: alertColumn
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 12
            DeskText { textStyle: "title"; color: Desk.ink; text: qsTr("Discard ride") }
            DeskText {
                objectName: "discardAlertMessage"
                width: parent.width
                textStyle: "body"
                color: Desk.ink2
                wrapMode: Text.WordWrap
                text: alert.message
            }
            DeskButton {
                objectName: "discardAlertOK"
                anchors.right: parent.right
                title: qsTr("OK")
                onAction: alert.closed()
            }
        }
    }
}
