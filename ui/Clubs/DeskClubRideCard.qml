import QtQuick
import Tarvik.Design
import Tarvik.Clubs

// A past club ride: its day, kind and length, its title, the faces of the riders who signed up
// (each ringed in the panel's colour, overlapping) and how many did. It has no action.
Rectangle {
    id: card

    required property clubRideLine modelData

    objectName: "clubRide." + card.modelData.id
    width: 260
    height: column.implicitHeight + 28
    radius: 16
    color: Desk.panel

    Column {
        id: column
        x: 16; y: 14
        width: parent.width - 32
        spacing: 6
        DeskText {
            objectName: "clubRideFacts"
            width: parent.width
            textStyle: "caption"
            color: Desk.ink3
            elide: Text.ElideRight
            maximumLineCount: 1
            text: card.modelData.facts
        }
        DeskText {
            objectName: "clubRideTitle"
            width: parent.width
            textStyle: "itemTitle"
            color: Desk.ink
            elide: Text.ElideRight
            maximumLineCount: 1
            text: card.modelData.title
        }
        Row {
            topPadding: 2
            spacing: 8
            Row {
                objectName: "clubRideFaces"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.modelData.riders.length > 0
                spacing: -6
                Repeater {
                    model: card.modelData.riders
                    Rectangle {
                        id: face
                        required property string modelData
                        objectName: "clubRideFace"
                        width: 27
                        height: 27
                        radius: width / 2
                        color: Desk.panel
                        DeskAvatar { anchors.centerIn: parent; initials: face.modelData; size: 24 }
                    }
                }
            }
            DeskText {
                objectName: "clubRideCount"
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "secondary"
                color: Desk.ink2
                text: card.modelData.signedUp
            }
        }
    }
}
