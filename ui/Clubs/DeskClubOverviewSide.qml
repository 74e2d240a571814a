pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Clubs

// The side column of a club's overview: the club's description, its month, and its members with
// those riding now.
Column {
    id: side

    // The page's DesktopClubsLogic.
    required property DesktopClubsLogic clubs
    readonly property clubOverviewCard info: clubs.overview

    spacing: 14

    Rectangle {
        objectName: "clubAbout"
        width: parent.width
        height: aboutColumn.implicitHeight + 32
        radius: 16
        color: Desk.panel
        Column {
            id: aboutColumn
            x: 16; y: 16
            width: parent.width - 32
            spacing: 8
            DeskText { textStyle: "itemTitle"; color: Desk.ink; text: qsTr("About") }
            DeskText {
                objectName: "clubAboutText"
                visible: side.info.about !== ""
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: "secondary"
                color: Desk.ink2
                text: side.info.about
            }
            DeskText {
                visible: side.info.addAbout
                textStyle: "secondary"
                color: Desk.ink2
                text: qsTr("No description yet.")
            }
            DeskButton {
                objectName: "clubAddAbout"
                visible: side.info.addAbout
                title: qsTr("Add a description")
                icon: "pencil"
                kind: "glass"
                size: 32
                // The club's description cannot be changed from here yet.
                enabled: false
            }
        }
    }

    DeskClubCalendarCard { clubs: side.clubs; width: parent.width }

    Rectangle {
        objectName: "clubMembersCard"
        width: parent.width
        height: membersColumn.implicitHeight + 32
        radius: 16
        color: Desk.panel
        Column {
            id: membersColumn
            x: 16; y: 16
            width: parent.width - 32
            spacing: 10
            Row {
                spacing: 8
                DeskText { textStyle: "itemTitle"; color: Desk.ink; text: qsTr("Members") }
                DeskText { textStyle: "secondary"; color: Desk.ink2; text: side.info.memberCount }
            }
            DeskText {
                visible: side.info.riding.length > 0
                textStyle: "eyebrow"
                color: Desk.ink3
                text: qsTr("Riding now")
            }
            Repeater {
                model: side.info.riding
                delegate: Row {
                    id: rider
                    required property clubRiderLine modelData
                    objectName: "clubRiding." + rider.modelData.id
                    spacing: 10
                    Item {
                        width: 28
                        height: 28
                        DeskAvatar { initials: rider.modelData.initials; size: 28 }
                        Rectangle {
                            x: 20; y: 20
                            width: 9; height: 9; radius: 4.5
                            color: Desk.ok
                            border.color: Desk.panel
                            border.width: 2
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        DeskText { textStyle: "label"; color: Desk.ink; text: rider.modelData.name }
                        DeskText { textStyle: "caption"; color: Desk.ink3; text: rider.modelData.line }
                    }
                }
            }
            Flow {
                objectName: "clubFaces"
                visible: !side.info.alone
                width: 8 * 28 + 7 * 6
                spacing: 6
                Repeater {
                    model: side.info.faces
                    DeskAvatar { required property string modelData; initials: modelData; size: 28 }
                }
                Rectangle {
                    visible: side.info.more >= 1
                    width: 28; height: 28; radius: 14
                    color: Desk.panel2
                    DeskText { anchors.centerIn: parent; textStyle: "caption"; color: Desk.ink3; text: "+" + side.info.more }
                }
            }
            // The rider alone: avatar and "You", and the badge at the row's far edge.
            Item {
                objectName: "clubAlone"
                visible: side.info.alone
                width: parent.width
                height: 28
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    DeskAvatar { initials: side.info.meInitials; size: 28 }
                    DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink; text: qsTr("You") }
                }
                DeskBadge {
                    objectName: "clubAloneOwner"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Owner")
                    tint: Desk.ink2
                }
            }
        }
    }
}
