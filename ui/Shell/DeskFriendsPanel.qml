import QtQuick
import Tarvik.Design
import Tarvik.Shell

// Stand-in for the friends panel until the friends pages bring the real one (friend details,
// request answers, redeeming a code): the two tabs, the rider's friends or the requests to them,
// the rider's own invite code while adding, and the way to the friends settings. While shown it
// keeps the friends store fresh at the open panel's pace.
Column {
    id: panel

    required property QtObject store
    // Runs the friends settings; null hides the link.
    property var openSettings: null
    // "friends" or "requests".
    property string tab: "friends"
    // Opened to add someone: the invite code shows at the top.
    property bool adding: false

    objectName: "friendsPanel"
    width: 360
    spacing: 10

    DeskFriendsRefresh { store: panel.store; open: true }

    Rectangle {
        objectName: "friendsPanelCode"
        visible: panel.adding
        width: panel.width
        height: codeColumn.implicitHeight + 24
        radius: 10
        color: Desk.wash
        Column {
            id: codeColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4
            DeskText { text: qsTr("Your invite code"); textStyle: "eyebrow"; color: Desk.ink3 }
            DeskText {
                objectName: "friendsPanelCodeText"
                text: panel.store && panel.store.inviteCode !== "" ? panel.store.inviteCode : "—"
                textStyle: "title"
                color: Desk.ink
            }
        }
    }

    Row {
        spacing: 16
        Repeater {
            model: [{ tab: "friends", title: qsTr("Friends") }, { tab: "requests", title: qsTr("Requests") }]
            delegate: DeskLink {
                required property var modelData
                objectName: "friendsPanelTab-" + modelData.tab
                text: modelData.title
                opacity: panel.tab === modelData.tab ? 1 : 0.55
                onClicked: panel.tab = modelData.tab
            }
        }
    }

    Column {
        objectName: "friendsPanelList"
        width: panel.width
        Repeater {
            model: !panel.store ? [] : panel.tab === "friends" ? panel.store.friends : panel.store.incoming
            delegate: Item {
                required property var modelData
                objectName: "friendsPanelRow"
                width: panel.width
                height: 40
                DeskFriendIdentity {
                    anchors.verticalCenter: parent.verticalCenter
                    friend: parent.modelData
                    size: 30
                }
            }
        }
    }

    DeskLink {
        objectName: "friendsPanelSettings"
        visible: panel.openSettings !== null
        text: qsTr("Friends settings")
        onClicked: panel.openSettings()
    }
}
