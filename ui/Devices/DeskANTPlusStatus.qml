import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Devices

// The ANT+ stick's status line; after a failure it offers "Try again".
Rectangle {
    id: line
    // {kind, message} as the devices model gives it.
    required property deskANTPlusLine status
    signal retry()

    readonly property bool failed: status.kind === "failed"
    objectName: "antPlusStatus"
    implicitHeight: Math.max(36, content.implicitHeight + 12)
    radius: 10
    color: failed ? Qt.rgba(VelmoraPalette.danger.r, VelmoraPalette.danger.g, VelmoraPalette.danger.b, 0.1) : Desk.wash
    Accessible.role: Accessible.StaticText
    Accessible.name: message.text

    Row {
        id: content
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Item {
            width: 8
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            DeskSpinner {
                visible: line.status.kind === "starting"
                anchors.centerIn: parent
                width: 14
                height: 14
                running: visible
            }
            Rectangle {
                objectName: "antPlusDot"
                visible: line.status.kind !== "starting"
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: line.status.kind === "ready" ? Desk.tone("success") : line.failed ? Desk.tone("danger") : Desk.tone("muted")
            }
        }
        DeskText {
            id: message
            objectName: "antPlusMessage"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "secondary"
            color: line.failed ? VelmoraPalette.danger : Desk.ink2
            text: line.status.message || ""
        }
    }
    DeskLink {
        objectName: "antPlusRetry"
        visible: line.failed
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        textStyle: "label"
        text: "Try again"
        onClicked: line.retry()
    }
}
