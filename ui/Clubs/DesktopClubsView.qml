pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Events
import Tarvik.ClubBadge
import Tarvik.RideScreen
import Tarvik.Home
import Tarvik.Clubs

// The clubs section: the rider's clubs down the left with ways to join or start one, and the
// shown club on the right with its header, the Overview, Events and Members tabs and the tab's
// page; the kit's empty page while the rider is in no club (or signed out, loading, or after a
// failed load), and the store's notice floating at the bottom.
Rectangle {
    id: page

    // The home's DesktopHomeLogic.
    required property DesktopHomeLogic home
    // The lists shown: the home's unless a closed section's page hands in its sample lists.
    property DeskSocial social: null

    objectName: "clubsPage"
    color: Desk.bg

    DesktopClubsLogic {
        id: logic
        home: page.home
        social: page.social
    }
    // The page's logic, for the tab pages and the tests.
    readonly property alias clubs: logic
    readonly property bool hasClub: logic.club.id !== ""

    component ListAction: Item {
        id: entry
        required property string icon
        required property string title
        signal pressed()
        width: parent.width
        height: 17 + 16 + 2
        readonly property bool hovered: hover.hovered
        Row {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: entry.icon; size: 17; color: entry.hovered ? Desk.ink : Desk.ink2 }
            DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: entry.hovered ? Desk.ink : Desk.ink2; text: entry.title }
        }
        DeskPressable {
            id: hover
            anchors.fill: parent
            radius: 8
            cursorShape: Qt.PointingHandCursor
            text: entry.title
            controllerTarget: true
            onClicked: entry.pressed()
        }
    }

    // The club list.
    Rectangle {
        id: list
        objectName: "clubList"
        width: 250
        height: parent.height
        color: Qt.rgba(Desk.rail.r, Desk.rail.g, Desk.rail.b, Desk.rail.a * 0.55)
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Desk.line }
        Column {
            x: 28
            y: 20
            width: parent.width - 28 - 14
            spacing: 4
            DeskTitle {
                leftPadding: 8
                rightPadding: 8
                bottomPadding: 10
                size: 40
                caps: true
                color: Desk.ink
                text: qsTr("Clubs")
            }
            Repeater {
                model: logic.clubs
                delegate: Rectangle {
                    id: row
                    required property clubListRow modelData
                    readonly property bool on: row.modelData.on
                    objectName: "clubRow." + row.modelData.id
                    // Null while the list takes the row down.
                    width: parent ? parent.width : 0
                    height: 36 + 16
                    radius: 10
                    color: on ? Desk.wash : rowHover.hovered ? Qt.rgba(Desk.wash.r, Desk.wash.g, Desk.wash.b, Desk.wash.a * 0.5) : "transparent"
                    DeskClubBadge { id: rowBadge; x: 8; anchors.verticalCenter: parent.verticalCenter; size: 36; initials: row.modelData.initials; clubColor: row.modelData.color; logo: row.modelData.logo }
                    Column {
                        anchors.left: rowBadge.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        DeskText { objectName: "clubRowName"; width: parent.width; textStyle: "label"; color: Desk.ink; elide: Text.ElideRight; text: row.modelData.name }
                        Row {
                            spacing: 5
                            DeskText { objectName: "clubRowLine"; anchors.verticalCenter: parent.verticalCenter; textStyle: "caption"; color: Desk.ink3; text: row.modelData.line }
                            Rectangle { visible: row.modelData.online >= 1; anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: Desk.ok }
                            DeskText {
                                objectName: "clubRowOnline"
                                visible: row.modelData.online >= 1
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: "caption"
                                color: Desk.ink3
                                text: qsTr("%1 online").arg(row.modelData.online)
                            }
                        }
                    }
                    DeskPressable {
                        id: rowHover
                        anchors.fill: parent
                        radius: 10
                        cursorShape: Qt.PointingHandCursor
                        text: {
                            // What it shows, in order, leaving out what it leaves empty.
                            let parts = []
                            for (const part of [row.modelData.name, row.modelData.line, row.modelData.online >= 1 ? qsTr("%1 online").arg(row.modelData.online) : ""])
                                if (part)
                                    parts.push(part)
                            return parts.join(", ")
                        }
                        Accessible.selected: row.on
                        controllerTarget: true
                        onClicked: logic.select(row.modelData.id)
                    }
                }
            }
            Item {
                visible: !logic.signedOut && logic.clubs.length > 0
                width: parent.width
                height: visible ? 17 : 0
                Rectangle { x: 4; y: 8; width: parent.width - 8; height: 1; color: Desk.line }
            }
            ListAction {
                objectName: "clubsJoinEntry"
                visible: !logic.signedOut
                icon: "key"
                title: qsTr("Join with code")
                onPressed: logic.sheet = "join"
            }
            ListAction {
                objectName: "clubsCreateEntry"
                visible: !logic.signedOut
                icon: "plus"
                title: qsTr("Create a club")
                onPressed: logic.sheet = "create"
            }
        }
    }

    // No club to show.
    DeskEmptyPage {
        objectName: "clubsEmpty"
        visible: !page.hasClub
        anchors.left: list.right
        anchors.right: parent.right
        height: parent.height
        social: logic.social
        icon: "riders"
        title: qsTr("You're not in a club yet")
        message: qsTr("Join one with the code a member gives you, or start your own.")
        actions: Component {
            Row {
                spacing: 8
                DeskButton {
                    objectName: "clubsJoinCode"
                    title: qsTr("Join with code")
                    icon: "key"
                    kind: "glass"
                    size: 38
                    tap: "clubs.join_code"
                    onAction: logic.sheet = "join"
                }
                DeskButton {
                    objectName: "clubsCreate"
                    title: qsTr("Create a club")
                    icon: "plus"
                    kind: "primary"
                    size: 38
                    tap: "clubs.create"
                    onAction: logic.sheet = "create"
                }
            }
        }
    }

    // The shown club.
    Flickable {
        id: detail
        objectName: "clubDetail"
        visible: page.hasClub
        anchors.left: list.right
        anchors.right: parent.right
        height: parent.height
        contentWidth: width
        contentHeight: column.implicitHeight + 60
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: 36
            y: 20
            width: detail.width - 72
            spacing: 16

            Item {
                objectName: "clubHeader"
                width: parent.width
                height: 64
                DeskClubBadge {
                    id: badge
                    objectName: "clubBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 64
                    initials: logic.club.initials
                    clubColor: page.hasClub ? logic.club.color : Desk.panel2
                    logo: logic.club.logo
                    // Owners and admins change the logo from the badge.
                    Rectangle {
                        visible: logic.club.canManage
                        x: parent.width - width + 6
                        y: parent.height - height + 6
                        width: 24
                        height: 24
                        radius: 12
                        color: Desk.panel2
                        border.color: Desk.bg
                        border.width: 2
                        Icon { anchors.centerIn: parent; name: "pencil"; size: 12; color: Desk.ink }
                    }
                    DeskPressable {
                        objectName: "clubLogoButton"
                        visible: logic.club.canManage
                        anchors.fill: parent
                        radius: width / 2
                        cursorShape: Qt.PointingHandCursor
                        text: qsTr("Change the club logo")
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Change the club logo")
                        controllerTarget: true
                        onClicked: logic.sheet = "logo"
                    }
                }
                Column {
                    anchors.left: badge.right
                    anchors.leftMargin: 18
                    anchors.right: actions.left
                    anchors.rightMargin: 18
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    DeskTitle {
                        objectName: "clubName"
                        width: parent.width
                        size: 40
                        caps: true
                        color: Desk.ink
                        elide: Text.ElideRight
                        text: logic.club.name
                    }
                    DeskText { objectName: "clubLine"; textStyle: "secondary"; color: Desk.ink2; text: logic.club.line }
                }
                Row {
                    id: actions
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    DeskInviteButton { code: logic.club.code }
                    DeskButton {
                        objectName: "clubHost"
                        visible: logic.club.canManage
                        title: qsTr("Host a ride")
                        icon: "calendar-plus"
                        kind: "primary"
                        size: 40
                        onAction: logic.hostRide()
                    }
                    DeskButton {
                        objectName: "clubSettings"
                        visible: logic.club.canManage
                        icon: "settings"
                        label: qsTr("Club settings")
                        kind: "ghost"
                        size: 40
                        round: true
                        // What the club's settings hold is not settled yet.
                        enabled: false
                    }
                }
            }

            Row {
                spacing: 4
                Repeater {
                    model: [{ title: qsTr("Overview"), tab: "overview" }, { title: qsTr("Events"), tab: "events" },
                            { title: qsTr("Members"), tab: "members" }]
                    DeskCategoryTab {
                        id: tab
                        required property var modelData
                        objectName: "clubTab." + tab.modelData.tab
                        title: tab.modelData.title
                        on: logic.tab === tab.modelData.tab
                        count: tab.modelData.tab === "members" ? logic.club.requests : 0
                        onClicked: logic.tab = tab.modelData.tab
                    }
                }
            }

            DeskSocialLoading {
                objectName: "clubLoading"
                visible: !logic.club.loaded
                width: column.width
                error: logic.social.loadError
            }
            DeskLoader {
                objectName: "clubTabPage"
                active: logic.club.loaded
                width: column.width
                sourceComponent: logic.tab === "events" ? eventsTab : logic.tab === "members" ? membersTab : overviewTab
            }
        }
    }
    Component {
        id: overviewTab
        DeskClubOverviewPage { clubs: logic; width: column.width }
    }
    Component {
        id: eventsTab
        DeskClubEventsPage { clubs: logic; width: column.width }
    }
    Component {
        id: membersTab
        DeskClubMembersPage { clubs: logic; width: column.width }
    }

    // The join, create and logo sheets in the window's modal layer; the backdrop closes them.
    DeskModalPresenter {
        center: page.home.modal
        presented: logic.sheet !== ""
        onCloseRequested: logic.sheet = ""
        dialog: Component {
            DeskLoader {
                // Sized by its sheet.
                sourceComponent: logic.sheet === "create" ? createSheet : logic.sheet === "join" ? joinSheet
                               : logic.sheet === "logo" ? logoSheet : null
            }
        }
    }
    Component {
        id: createSheet
        DeskCreateClubSheet { clubs: logic }
    }
    Component {
        id: logoSheet
        DeskClubLogoSheet { clubs: logic }
    }
    Component {
        id: joinSheet
        DeskJoinClubSheet { clubs: logic }
    }

    DeskSocialNotice {
        anchors.horizontalCenter: detail.horizontalCenter
        anchors.bottom: parent.bottom
        social: logic.social
    }
}
