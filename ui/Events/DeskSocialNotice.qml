import QtQuick
import Tarvik.Design

// The events and clubs lists' notice: why a change the rider made did not go through, in a
// capsule floating 24 pt above the bottom edge, with a "Dismiss" button. The lists clear it by
// themselves after a while; nothing shows while there is none.
Item {
    id: notice

    // The DeskSocial lists.
    required property var social

    readonly property bool shown: social !== null && social.notice !== ""

    objectName: "socialNotice"
    visible: shown
    width: capsule.width
    height: shown ? capsule.height + 24 : 0

    Rectangle {
        id: capsule
        width: Math.min(row.implicitWidth + 22, 560)
        height: Math.max(38, row.implicitHeight + 12)
        radius: height / 2
        color: Desk.panel2
        border.color: Qt.rgba(Desk.tone("danger").r, Desk.tone("danger").g, Desk.tone("danger").b, 0.6)
        border.width: 1

        Row {
            id: row
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            DeskText {
                objectName: "socialNoticeText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 480)
                textStyle: "label"
                color: Desk.ink
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: notice.social ? notice.social.notice : ""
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
                onAction: notice.social.dismissNotice()
            }
        }
    }
}
