import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The store's notice floating over a page: why a change was taken back, with "Dismiss". The
// store lets it go by itself after a while.
Item {
    id: notice

    // The events and clubs lists (notice: text, empty for none).
    required property var social

    objectName: "socialNotice"
    visible: social.notice !== ""
    width: capsule.width
    height: visible ? capsule.height + 24 : 0

    Rectangle {
        id: capsule
        width: line.implicitWidth + 16 + 6
        height: Math.max(38, line.implicitHeight + 12)
        radius: height / 2
        color: Desk.panel2
        border.color: Qt.rgba(VelmoraPalette.danger.r, VelmoraPalette.danger.g, VelmoraPalette.danger.b, 0.6)
        border.width: 1
        Row {
            id: line
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            DeskText {
                objectName: "socialNoticeText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 520)
                textStyle: "label"
                color: Desk.ink
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: notice.social.notice
            }
            DeskButton {
                objectName: "socialNoticeDismiss"
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                label: qsTr("Dismiss")
                kind: "ghost"
                size: 26
                round: true
                iconSize: 12
                onAction: notice.social.notice = ""
            }
        }
    }
}
