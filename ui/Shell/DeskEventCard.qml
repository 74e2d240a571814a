import QtQuick
import Tarvik.Design
import Tarvik.Shell

// One event on the events page: its kind, title, day and time, host and riders going, and its
// sign-up control ("Join the pen", "Join the ride", "Back to the ride", "Going" or "Sign up").
Rectangle {
    id: card

    // {id, title, kind, when, host, going, action: {title, icon, kind, enabled, help, joins}}.
    required property var modelData
    signal pressed(string eventID)

    objectName: "eventCard." + modelData.id
    width: 260
    height: 176
    radius: 16
    color: Desk.panel
    border.color: Desk.line
    border.width: 1

    Column {
        x: 16; y: 16
        width: parent.width - 32
        spacing: 4
        DeskText {
            objectName: "eventKind"
            textStyle: "eyebrow"
            color: Desk.sun
            text: card.modelData.kind
        }
        DeskText {
            objectName: "eventTitle"
            width: parent.width
            textStyle: "itemTitle"
            color: Desk.ink
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: card.modelData.title
        }
        DeskText {
            objectName: "eventWhen"
            textStyle: "secondary"
            color: Desk.ink2
            text: card.modelData.when
        }
        DeskText {
            objectName: "eventGoing"
            width: parent.width
            textStyle: "caption"
            color: Desk.ink3
            elide: Text.ElideRight
            text: [card.modelData.host, card.modelData.going].filter(t => t !== "").join(" · ")
        }
    }
    DeskButton {
        objectName: "eventAction"
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        title: card.modelData.action.title
        icon: card.modelData.action.icon
        kind: card.modelData.action.kind
        size: 34
        help: card.modelData.action.help
        enabled: card.modelData.action.enabled
        onAction: if (card.modelData.action.joins) card.pressed(card.modelData.id)
    }
}
