import QtQuick
import Tarvik.Design

// The least host-a-ride sheet: the draft the events or clubs page handed the home (its kind,
// start and length) and a way to close it. The group-ride hosting wizard replaces it.
Rectangle {
    id: sheet

    // DesktopHomeLogic.hostDraftSummary: {kind, start, minutes}.
    required property var draft
    signal closed()

    objectName: "hostRideSheet"
    width: 480
    height: column.implicitHeight + 52
    radius: 16
    color: Desk.panel
    focus: true
    Keys.onEscapePressed: sheet.closed()

    Column {
        id: column
        x: 26; y: 26
        width: parent.width - 52
        spacing: 18
        Item {
            width: parent.width
            height: 36
            DeskTitle {
                anchors.verticalCenter: parent.verticalCenter
                size: 30
                text: qsTr("Host a ride")
            }
            DeskButton {
                objectName: "hostRideClose"
                anchors.right: parent.right
                icon: "close"
                label: qsTr("Close")
                kind: "ghost"
                size: 36
                round: true
                onAction: sheet.closed()
            }
        }
        DeskText {
            objectName: "hostRideDraft"
            width: parent.width
            textStyle: "body"
            color: Desk.ink2
            text: [sheet.draft.kind, sheet.draft.start, sheet.draft.minutes].filter(t => t).join(" · ")
        }
    }
}
