pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Clubs

// The members tab of a club: the member cards, each opening its member's actions, and for owners
// and admins a second sub-tab with the riders asking to join.
Column {
    id: page

    // The page's DesktopClubsLogic.
    required property DesktopClubsLogic clubs
    readonly property bool canManage: clubs.club.canManage
    readonly property clubMembersTab tab: clubs.members
    readonly property bool showsRequests: canManage && clubs.section === "requests"

    objectName: "clubMembersPage"
    spacing: 16

    component SubTab: Rectangle {
        id: tab
        required property string title
        required property string section
        property int count: 0
        readonly property bool on: page.clubs.section === section
        objectName: "clubSubTab." + section
        width: label.implicitWidth + 24
        height: 28
        radius: 14
        color: on ? Desk.panel2 : "transparent"
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: tab.on ? Desk.ink : Desk.ink2; text: tab.title }
            Rectangle {
                objectName: "clubSubTabCount"
                visible: tab.count >= 1
                anchors.verticalCenter: parent.verticalCenter
                width: countText.implicitWidth + 12
                height: 18
                radius: 9
                color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.16)
                DeskText { id: countText; anchors.centerIn: parent; textStyle: "caption"; color: Desk.sun; text: tab.count }
            }
        }
        DeskPressable {
            anchors.fill: parent
            radius: 14
            cursorShape: Qt.PointingHandCursor
            text: tab.count >= 1 ? tab.title + ", " + tab.count : tab.title
            Accessible.role: Accessible.PageTab
            Accessible.selected: tab.on
            onClicked: page.clubs.section = tab.section
        }
    }

    Rectangle {
        objectName: "clubSubTabs"
        visible: page.canManage
        width: subTabs.implicitWidth + 6
        height: 34
        radius: 17
        color: Desk.panel
        Row {
            id: subTabs
            x: 3; y: 3
            spacing: 2
            SubTab { title: qsTr("Members"); section: "members" }
            SubTab { title: qsTr("Requests"); section: "requests"; count: page.tab.requests.length }
        }
    }

    Flow {
        id: grid
        objectName: "clubMemberGrid"
        visible: !page.showsRequests
        readonly property int columns: Math.max(1, Math.floor((width + 10) / (240 + 10)))
        width: parent.width
        spacing: 10
        Repeater {
            model: page.tab.members
            delegate: DeskClubMemberCard {
                required property clubMemberLine modelData
                clubs: page.clubs
                member: modelData
                width: (grid.width - (grid.columns - 1) * 10) / grid.columns
            }
        }
    }

    Row {
        objectName: "clubRequestsNone"
        visible: page.showsRequests && page.tab.requests.length === 0
        topPadding: 4
        spacing: 8
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "check"; size: 15; color: Desk.ink2 }
        DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; text: qsTr("No one is waiting to join.") }
    }

    Flow {
        id: requests
        visible: page.showsRequests && page.tab.requests.length > 0
        readonly property int columns: Math.max(1, Math.floor((width + 10) / (300 + 10)))
        width: parent.width
        spacing: 10
        Repeater {
            model: page.tab.requests
            delegate: Rectangle {
                id: asker
                required property clubMemberLine modelData
                objectName: "requestRow." + asker.modelData.id
                width: (requests.width - (requests.columns - 1) * 10) / requests.columns
                height: 54
                radius: 10
                color: Desk.panel
                DeskAvatar { id: askerFace; x: 14; anchors.verticalCenter: parent.verticalCenter; initials: asker.modelData.initials; size: 32 }
                Column {
                    anchors.left: askerFace.right
                    anchors.leftMargin: 10
                    anchors.right: answers.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    DeskText { width: parent.width; textStyle: "label"; color: Desk.ink; elide: Text.ElideRight; maximumLineCount: 1; text: asker.modelData.name }
                    DeskText { textStyle: "caption"; color: Desk.ink3; text: qsTr("Wants to join") }
                }
                Row {
                    id: answers
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    DeskButton {
                        objectName: "requestIgnore"
                        title: qsTr("Ignore")
                        kind: "glass"
                        size: 30
                        onAction: page.clubs.answer(asker.modelData.id, false)
                    }
                    DeskButton {
                        objectName: "requestAccept"
                        title: qsTr("Accept")
                        kind: "primary"
                        size: 30
                        onAction: page.clubs.answer(asker.modelData.id, true)
                    }
                }
            }
        }
    }
}
