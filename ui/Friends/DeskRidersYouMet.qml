pragma ComponentBehavior: Bound
import QtQuick
import Tarvik.Design
import Tarvik.Friends

// The riders met on a ride, as friend suggestions: a titled panel with a sideways row of rider
// cards, each with the rider's avatar and name and one control by how the rider relates to that
// person ("Add friend", "Accept", "Requested" or "Friends").
Rectangle {
    id: block

    required property RidersYouMetLogic logic

    objectName: "ride.ridersYouMet"
    implicitHeight: column.implicitHeight + 40
    radius: 16
    color: Desk.panel
    border.color: Desk.line
    border.width: 1

    Column {
        id: column
        x: 20; y: 20
        width: parent.width - 40
        spacing: 14
        Row {
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "riders"; size: 18; width: 18; height: 18
                color: Desk.sun
            }
            DeskText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "title"
                color: Desk.ink
                text: qsTr("Riders you met")
            }
        }
        Flickable {
            objectName: "ridersYouMetScroll"
            width: parent.width
            height: cards.implicitHeight
            contentWidth: cards.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: cards
                spacing: 12
                Repeater {
                    model: block.logic.cards
                    delegate: Rectangle {
                        id: card
                        required property riderMetRow modelData
                        objectName: "riderMet." + modelData.id
                        width: cardRow.implicitWidth + 24
                        height: cardRow.implicitHeight + 24
                        radius: 10
                        color: Desk.panel2
                        Row {
                            id: cardRow
                            x: 12; y: 12
                            spacing: 12
                            DeskFriendPerson {
                                objectName: "riderMetPerson"
                                anchors.verticalCenter: parent.verticalCenter
                                name: card.modelData.name
                                initials: card.modelData.initials
                            }
                            DeskBadge {
                                objectName: "riderMetBadge"
                                visible: card.modelData.relation === "friend" || card.modelData.relation === "requested"
                                anchors.verticalCenter: parent.verticalCenter
                                text: card.modelData.relation === "friend" ? qsTr("Friends") : qsTr("Requested")
                                tint: card.modelData.relation === "friend" ? Desk.ok : Desk.ink2
                            }
                            DeskButton {
                                objectName: "riderMetAccept"
                                visible: card.modelData.relation === "incoming"
                                anchors.verticalCenter: parent.verticalCenter
                                title: qsTr("Accept")
                                kind: "primary"
                                size: 32
                                tap: "friends.accept"
                                onAction: block.logic.accept(card.modelData.id)
                            }
                            DeskButton {
                                objectName: "riderMetAdd"
                                visible: card.modelData.relation === "none"
                                anchors.verticalCenter: parent.verticalCenter
                                title: qsTr("Add friend")
                                label: qsTr("Add %1 as a friend").arg(card.modelData.name)
                                kind: "glass"
                                size: 32
                                tap: "friends.add_rider"
                                onAction: block.logic.add(card.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
