pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Friends

// What friends and riders on the same course see of the rider, flag by flag, with live
// examples that follow each switch before its save has finished; the rider's invite code with
// its reset; and the friends, each with a way to remove them. Every value comes from the friends
// store and every change goes to it. Signed out, one card asks the rider to sign in.
Column {
    id: privacy

    required property FriendsStore store
    // The moment the examples call "your last ride"; unset, a day before now.
    property date lastRideAt
    readonly property alias logic: logic

    objectName: "friendsPrivacy"
    spacing: 24

    DeskFriendsPrivacyLogic {
        id: logic
        store: privacy.store
        lastRideAt: privacy.lastRideAt
    }

    // A card of the page.
    component Card: Rectangle {
        id: card
        default property alias content: cardColumn.data
        width: privacy.width
        implicitHeight: cardColumn.implicitHeight + 40
        radius: 16
        color: Desk.panel
        border.color: Desk.line2
        border.width: 1
        Column {
            id: cardColumn
            x: 20
            y: 20
            width: card.width - 40
        }
    }
    // An icon tile beside a title and a detail.
    component Header: Row {
        id: header
        property string title
        property string detail
        property string icon
        property bool on: true
        spacing: 14
        Rectangle {
            width: 36
            height: 36
            radius: 10
            color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
            readonly property color tint: header.on ? Desk.sun : Desk.ink3
            Icon {
                anchors.centerIn: parent
                name: header.icon
                size: 18
                color: parent.tint
            }
        }
        Column {
            width: header.width - 36 - 14
            spacing: 3
            DeskText {
                width: parent.width
                text: header.title
                textStyle: "title"
                color: Desk.ink
                wrapMode: Text.Wrap
            }
            DeskText {
                width: parent.width
                text: header.detail
                textStyle: "secondary"
                color: Desk.ink2
                wrapMode: Text.Wrap
            }
        }
    }
    // A switch bound to one flag: it shows the store's value and each toggle is one save.
    component FlagSwitch: DeskToggleSwitch {
        id: flagSwitch
        required property string field
        // A click leaves no focus ring; Tab still reaches it.
        focusPolicy: Qt.TabFocus
        enabled: logic.loaded
        checked: logic.flags[flagSwitch.field] === true
        onToggled: {
            logic.setFlag(flagSwitch.field, flagSwitch.checked)
            checked = Qt.binding(function() { return logic.flags[flagSwitch.field] === true })
        }
    }
    // A labelled row switch at least 40 high.
    component ToggleRow: Item {
        id: toggleRow
        required property string label
        required property string field
        property string help: ""
        objectName: "privacyToggle." + field
        width: parent ? parent.width : 0
        height: Math.max(40, rowSwitch.implicitHeight)
        DeskText {
            anchors.left: parent.left
            anchors.right: rowSwitch.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: toggleRow.label
            textStyle: "body"
            color: Desk.ink
            elide: Text.ElideRight
        }
        FlagSwitch {
            id: rowSwitch
            objectName: "privacySwitch." + toggleRow.field
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            field: toggleRow.field
            Accessible.name: toggleRow.label
            Accessible.description: toggleRow.help
        }
        // The row's tip, over its label as over its switch.
        DeskHoverTip {
            objectName: "privacyToggleTip"
            delay: 700
            text: toggleRow.help
        }
    }
    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: Desk.line
    }
    // A checkbox with its text beside it; a click on the text flips the flag too.
    component FlagCheck: Row {
        id: check
        required property string label
        required property string field
        spacing: 8
        CheckBox {
            id: box
            objectName: "privacyCheck." + check.field
            anchors.verticalCenter: parent.verticalCenter
            enabled: logic.loaded
            checked: logic.flags[check.field] === true
            padding: 0
            Accessible.name: check.label
            onToggled: {
                logic.setFlag(check.field, checked)
                checked = Qt.binding(function() { return logic.flags[check.field] === true })
            }
        }
        DeskText {
            objectName: "privacyCheckText." + check.field
            anchors.verticalCenter: parent.verticalCenter
            text: check.label
            textStyle: "body"
            color: Desk.ink
            opacity: logic.loaded ? 1 : 0.5
            Accessible.ignored: true
            MouseArea {
                // A wider target for the pointer: the checkbox beside it flips the same from the
                // keys and assistive tools.
                property bool pointerOnly: true
                anchors.fill: parent
                onClicked: logic.flip(check.field)
            }
        }
    }
    // The dashed box of what friends see.
    component Example: Item {
        id: example
        default property alias content: exampleColumn.data
        width: parent ? parent.width : 0
        implicitHeight: 14 + box.height
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Example of what friends see")
        Rectangle {
            id: box
            y: 14
            width: example.width
            height: exampleColumn.implicitHeight + 28
            radius: 10
            color: Desk.bg
            Canvas {
                id: dashes
                anchors.fill: parent
                readonly property color stroke: Desk.line2
                onStrokeChanged: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = stroke
                    ctx.lineWidth = 1
                    ctx.setLineDash([4, 3])
                    const r = 10
                    const w = width - 1
                    const h = height - 1
                    ctx.beginPath()
                    ctx.roundedRect(0.5, 0.5, w, h, r, r)
                    ctx.stroke()
                }
            }
            Column {
                id: exampleColumn
                x: 14
                y: 14
                width: box.width - 28
                spacing: 8
                DeskText {
                    text: qsTr("FRIENDS SEE")
                    textStyle: "eyebrow"
                    color: Desk.ink3
                }
            }
        }
    }

    // Signed out.
    Card {
        objectName: "privacySignedOut"
        visible: !logic.signedIn
        DeskText {
            width: parent.width
            text: qsTr("Ride with friends")
            textStyle: "title"
            color: Desk.ink
        }
        Item { width: 1; height: 4 }
        DeskText {
            width: parent.width
            text: qsTr("Sign in to your tarvik account to add friends and choose what they see.")
            textStyle: "secondary"
            color: Desk.ink2
            wrapMode: Text.Wrap
        }
    }

    DeskText {
        visible: logic.signedIn
        width: privacy.width
        text: qsTr("Choose what friends see. Only rides recorded in tarvik.")
        textStyle: "secondary"
        color: Desk.ink2
        wrapMode: Text.Wrap
    }

    DeskNotice {
        objectName: "privacyNotice"
        visible: logic.signedIn && logic.notice !== ""
        width: privacy.width
        message: logic.notice
        isError: true
        retryTitle: qsTr("Retry")
        canRetry: logic.canRetry
        onRetried: logic.retry()
    }

    // Activity.
    Card {
        objectName: "privacyActivity"
        visible: logic.signedIn
        Header {
            width: parent.width
            title: qsTr("Activity")
            detail: qsTr("Whether you’re riding, and what you rode last.")
            icon: "riders"
            on: true
        }
        Example {
            objectName: "privacyActivityExample"
            DeskText { text: qsTr("During a ride"); textStyle: "caption"; color: Desk.ink3 }
            DeskFriendIdentity { objectName: "privacyPreviewRiding"; friend: logic.previewRiding; size: 30 }
            Item { width: 1; height: 4 }
            DeskText { text: qsTr("Between rides"); textStyle: "caption"; color: Desk.ink3 }
            DeskFriendIdentity { objectName: "privacyPreviewIdle"; friend: logic.previewIdle; size: 30 }
        }
        Item { width: 1; height: 6 }
        ToggleRow { label: qsTr("Riding now"); field: "shareStatus" }
        Divider {}
        ToggleRow { label: qsTr("Course and workout"); field: "shareCourse" }
        Divider {}
        ToggleRow { label: qsTr("Last ride"); field: "shareLastRide" }
        Divider {}
        ToggleRow {
            label: qsTr("Ride times")
            field: "shareTime"
            help: qsTr("Off: friends see only the day of each ride. Riding now still shows when you ride.")
        }
    }

    // Ride history.
    Card {
        objectName: "privacyHistory"
        visible: logic.signedIn
        Item {
            width: parent.width
            height: Math.max(historyHeader.implicitHeight, historySwitch.implicitHeight)
            Header {
                id: historyHeader
                width: parent.width - historySwitch.width - 16
                title: qsTr("Ride history")
                detail: qsTr("Friends can open the rides you record in tarvik.")
                icon: "history"
                on: logic.flags.shareHistory === true
            }
            FlagSwitch {
                id: historySwitch
                objectName: "privacySwitch.shareHistory"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                field: "shareHistory"
                Accessible.name: qsTr("Ride history")
            }
        }
        Example {
            objectName: "privacyRideExample"
            visible: logic.flags.shareHistory === true
            DeskFriendRideRow {
                objectName: "privacyPreviewRide"
                width: parent.width
                ride: logic.previewRide
                card: false
            }
        }
        Item {
            visible: logic.flags.shareHistory === true
            width: parent.width
            height: visible ? checks.implicitHeight + 14 : 0
            Column {
                id: checks
                x: 50
                y: 14
                spacing: 10
                FlagCheck { label: qsTr("Include power and TSS"); field: "sharePower" }
                FlagCheck { label: qsTr("Include heart rate"); field: "shareHr" }
            }
        }
    }

    // Ride with others.
    Card {
        objectName: "privacyRideWithOthers"
        visible: logic.signedIn
        Item {
            width: parent.width
            height: Math.max(othersHeader.implicitHeight, othersSwitch.implicitHeight)
            Header {
                id: othersHeader
                width: parent.width - othersSwitch.width - 16
                title: qsTr("Ride with others")
                detail: qsTr("Riders on the same course see your name, country, position, W/kg and an R on your first ride, and you see theirs.")
                icon: "mountain"
                on: logic.flags.rideWithOthers === true
            }
            FlagSwitch {
                id: othersSwitch
                objectName: "settings.rideWithOthers"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                field: "rideWithOthers"
                Accessible.name: qsTr("Ride with others")
            }
        }
    }

    // Being found.
    Card {
        objectName: "privacyBeingFound"
        visible: logic.signedIn
        DeskText {
            text: qsTr("Being found")
            textStyle: "title"
            color: Desk.ink
        }
        ToggleRow { label: qsTr("Suggest me after shared rides"); field: "suggestMe" }
        Divider {}
        ToggleRow { label: qsTr("Allow requests from the Nearby list"); field: "nearbyRequests" }
        DeskText {
            topPadding: 2
            text: qsTr("Applies from your next ride.")
            textStyle: "caption"
            color: Desk.ink3
        }
        Item { width: 1; height: 10 }
        Divider {}
        Item { width: 1; height: 12 }
        Item {
            width: parent.width
            height: Math.max(codeText.implicitHeight, resetButton.implicitHeight)
            Column {
                id: codeText
                width: parent.width - 12 - resetButton.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Row {
                    spacing: 8
                    DeskText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Your invite code")
                        textStyle: "body"
                        color: Desk.ink
                    }
                    TextEdit {
                        objectName: "privacyInviteCode"
                        visible: logic.hasInviteCode
                        anchors.verticalCenter: parent.verticalCenter
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        text: logic.inviteShown
                        color: Desk.ink
                        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 14)
                    }
                }
                DeskText {
                    width: parent.width
                    text: qsTr("Anyone with it can send you a friend request. Reset it to stop an old code working.")
                    textStyle: "caption"
                    color: Desk.ink3
                    wrapMode: Text.Wrap
                }
            }
            DeskButton {
                id: resetButton
                objectName: "privacyResetCode"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Reset")
                kind: "glass"
                size: 30
                help: qsTr("Replace your code; the old one stops working")
                enabled: logic.hasInviteCode
                onAction: logic.resetCode()
            }
        }
    }

    // Friends.
    Card {
        objectName: "privacyFriends"
        visible: logic.signedIn && logic.friends.length > 0
        Row {
            spacing: 6
            DeskText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Friends")
                textStyle: "title"
                color: Desk.ink
            }
            Text {
                objectName: "privacyFriendCount"
                anchors.verticalCenter: parent.verticalCenter
                text: String(logic.friends.length)
                textFormat: Text.PlainText
                color: Desk.ink3
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, true), 13)
            }
        }
        Item { width: 1; height: 6 }
        Repeater {
            model: logic.friends
            delegate: Column {
                id: friendEntry
                required property friendRow modelData
                required property int index
                objectName: "privacyFriend"
                width: parent.width
                Rectangle {
                    objectName: "privacyFriendDivider"
                    visible: friendEntry.index > 0
                    x: 46
                    width: parent.width - 46
                    height: 1
                    color: Desk.line
                }
                Item {
                    width: parent.width
                    height: Math.max(entryIdentity.implicitHeight, 28) + 16
                    DeskFriendIdentity {
                        id: entryIdentity
                        anchors.verticalCenter: parent.verticalCenter
                        friend: friendEntry.modelData
                        size: 32
                        textWidth: parent.width - 32 - 12 - 28 - 12
                    }
                    DeskPressable {
                        id: menuButton
                        objectName: "privacyFriendMenu"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        radius: 14
                        text: qsTr("More for %1").arg(friendEntry.modelData.name)
                        hasMenu: true
                        onClicked: friendMenu.popup(menuButton, 0, menuButton.height + 4)
                        onMenuRequested: friendMenu.popup(menuButton, 0, menuButton.height + 4)
                        background: Rectangle { radius: 14; color: Desk.wash }
                        Accessible.role: Accessible.ButtonMenu
                        DeskText {
                            anchors.centerIn: parent
                            text: "…"
                            textStyle: "label"
                            color: Desk.ink2
                        }
                        ToolTip.visible: menuButton.hovered
                        ToolTip.delay: 700
                        ToolTip.text: Accessible.name
                        Menu {
                            id: friendMenu
                            DeskPopupLayer.covers: true
                            DeskMenuItem {
                                objectName: "privacyRemoveFriend"
                                text: qsTr("Remove %1").arg(friendEntry.modelData.name)
                                onTriggered: logic.remove(friendEntry.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
