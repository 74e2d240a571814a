import QtQuick
import Tarvik.Design
import Tarvik.Clubs

// A past club ride: its day, title, kind and course line, and the first riders' faces.
Rectangle {
    id: card

    // {id, title, kind, tone, when, details, riders: [initials]}.
    required property clubRideLine modelData

    objectName: "clubRide." + card.modelData.id
    width: 260
    height: column.implicitHeight + 28
    radius: 16
    color: Desk.panel

    Column {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        spacing: 4
        DeskText { textStyle: "eyebrow"; color: Desk.tone(card.modelData.tone); text: card.modelData.kind }
        DeskText {
            objectName: "clubRideTitle"
            width: parent.width
            textStyle: "itemTitle"
            color: Desk.ink
            elide: Text.ElideRight
            text: card.modelData.title
        }
        DeskText { width: parent.width; textStyle: "caption"; color: Desk.ink3; elide: Text.ElideRight; text: card.modelData.when + " · " + card.modelData.details }
        Row {
            topPadding: 4
            spacing: 4
            Repeater {
                model: card.modelData.riders
                DeskAvatar { required property string modelData; initials: modelData; size: 24 }
            }
        }
    }
}
