pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.ClubBadge
import Tarvik.Hosting

// Who hosts the ride: a box with the host (the rider, "Me", or a club they run) that opens a
// list of "Me" and the clubs passed in. Controlled: it shows `clubID` and emits `chose`.
Item {
    id: field

    // The clubs the rider runs (DeskHostRideSheetLogic.hostClubs), a list of hostClubRow.
    property var clubs: []
    // The chosen club's row; an empty id for "Me".
    property hostClubRow club
    property bool open: false
    readonly property bool isMe: club.id === ""
    readonly property string hostName: isMe ? qsTr("Me") : club.name
    signal chose(string clubID)

    width: 240
    height: 42

    DeskHostInputBox {
        objectName: "hostAsBox"
        anchors.fill: parent
        active: field.open
    }
    DeskPressable {
        objectName: "hostAsField"
        anchors.fill: parent
        leftPadding: 9; rightPadding: 14
        text: qsTr("Host as, ") + field.hostName
        onClicked: field.open = true
        background: null
        contentItem: Row {
            spacing: 10
            DeskAvatar { visible: field.isMe; anchors.verticalCenter: parent.verticalCenter; size: 24 }
            DeskClubBadge {
                visible: !field.isMe
                anchors.verticalCenter: parent.verticalCenter
                size: 24
                initials: field.club.initials
                clubColor: field.isMe ? Desk.panel2 : field.club.color
                logo: field.club.logo
            }
            DeskText {
                objectName: "hostAsName"
                anchors.verticalCenter: parent.verticalCenter
                width: 240 - 23 - 24 - 13 - 20
                textStyle: "label"; color: Desk.ink
                elide: Text.ElideRight; maximumLineCount: 1
                text: field.hostName
            }
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron-down"; size: 13; color: Desk.ink3 }
        }
    }
    Popup {
        id: popover
        DeskPopupLayer.covers: true
        y: field.height + 6
        width: 280
        padding: 6
        visible: field.open
        onClosed: field.open = false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle { radius: 12; color: Desk.dayCard; border.color: Desk.line2; border.width: 1 }
        // Made apart from `contentItem`, which is set late, so the ids of its rows are known.
        readonly property Column rows: Column {
            objectName: "hostAsPopover"
            spacing: 2
            DeskHostAsRow {
                objectName: "hostAsRow.me"
                width: 268
                selected: field.isMe && !field.stale
                Accessible.name: qsTr("Me")
                onClicked: { field.open = false; field.chose("") }
                DeskAvatar { anchors.verticalCenter: parent.verticalCenter; size: 26 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1
                    DeskText { textStyle: "label"; color: Desk.ink; text: qsTr("Me") }
                    DeskText { textStyle: "caption"; color: Desk.ink3; text: qsTr("Hosted by you") }
                }
            }
            DeskText {
                objectName: "hostAsClubsHeading"
                visible: field.clubs.length > 0
                leftPadding: 10; rightPadding: 10; topPadding: 8; bottomPadding: 4
                textStyle: "eyebrow"; color: Desk.ink3
                text: qsTr("Clubs you run")
            }
            Repeater {
                model: field.clubs
                DeskHostAsRow {
                    id: clubRow
                    required property hostClubRow modelData
                    objectName: "hostAsRow." + modelData.id
                    width: 268
                    selected: modelData.selected
                    Accessible.name: modelData.name
                    onClicked: { const id = clubRow.modelData.id; field.open = false; field.chose(id) }
                    DeskClubBadge {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 26
                        initials: clubRow.modelData.initials
                        clubColor: clubRow.modelData.color
                        logo: clubRow.modelData.logo
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        DeskText { width: 190; elide: Text.ElideRight; textStyle: "label"; color: Desk.ink; text: clubRow.modelData.name }
                        DeskText { textStyle: "caption"; color: Desk.ink3; text: clubRow.modelData.members }
                    }
                }
            }
        }
        contentItem: rows
    }
    // A club id the list no longer offers: "Me" shows, but no row is checked.
    property bool stale: false
}
