pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// Where the ride has been sent, in one strip: "Sent to" and each service with its state (or
// "Not sent yet"), "Export FIT" and the "Details" toggle, which opens the ride's connected-app
// rows in a card under the strip.
Column {
    id: widget

    required property RidePageHost host

    property bool open: false
    readonly property var apps: { if (host) host.revision; return DeskRideAppsWidgets.model(host) }
    readonly property var sentTo: apps ? apps.sentTo : []
    readonly property bool hasRows: apps ? !apps.isEmpty : false

    objectName: "ride.apps"
    spacing: 10
    Component.onCompleted: if (widget.apps) widget.apps.appearInStrip()
    onAppsChanged: if (widget.apps) widget.apps.appearInStrip()

    Item {
        width: widget.width
        height: Math.max(32, strip.implicitHeight)
        Row {
            id: strip
            anchors.verticalCenter: parent.verticalCenter
            spacing: 22
            DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Sent to") }
            Repeater {
                model: widget.open ? [] : widget.sentTo
                Row {
                    required property rideSentToApp modelData
                    objectName: "ride.sentTo." + modelData.integration
                    // A mark the list has let go of waits for its deletion without a row.
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    spacing: 8
                    DeskServiceLogo { anchors.verticalCenter: parent.verticalCenter; assetName: parent.modelData.assetName; size: 20; radius: 5 }
                    DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "label"; color: Desk.ink; text: parent.modelData.name }
                    Icon {
                        visible: parent.modelData.done
                        objectName: "ride.sentToDone"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check"; size: 11; width: 11; height: 11
                        color: Desk.ok
                    }
                    DeskText {
                        objectName: "ride.sentToLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "secondary"; color: Desk.ink3
                        text: parent.modelData.label
                    }
                }
            }
            DeskText {
                visible: !widget.open && widget.sentTo.length === 0
                objectName: "ride.notSentYet"
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "secondary"; color: Desk.ink3
                text: qsTr("Not sent yet")
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 22
            DeskLink {
                visible: widget.host !== null && widget.host.canExport
                objectName: "ride.appsExportFIT"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Export FIT")
                cursorShape: Qt.PointingHandCursor
                onClicked: DeskFITExport.save(widget.host)
            }
            DeskPressable {
                id: appsToggle
                visible: widget.hasRows
                objectName: "ride.appsToggle"
                width: toggleRow.implicitWidth
                height: 32
                text: widget.open ? qsTr("Hide connected app details") : qsTr("Show connected app details")
                Row {
                    id: toggleRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    DeskText {
                        objectName: "ride.appsToggleText"
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: "label"; color: Desk.sun
                        text: widget.open ? qsTr("Hide") : qsTr("Details")
                    }
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron-down"; size: 12; width: 12; height: 12
                        color: Desk.sun
                        rotation: widget.open ? 180 : 0
                    }
                }
                cursorShape: Qt.PointingHandCursor
                onClicked: widget.open = !widget.open
            }
        }
    }
    // It comes and goes with the page's reveal: grown from its top and faded in, faded out.
    Rectangle {
        id: appsCard
        visible: cardReveal.present
        objectName: "ride.appsCard"
        width: widget.width
        height: visible ? rowsView.implicitHeight + 12 : 0
        radius: 16
        color: Desk.panel
        border.width: 1
        border.color: Desk.line
        transformOrigin: Item.Top
        transform: Translate { id: cardShift }
        DeskReveal { id: cardReveal; part: appsCard; shift: cardShift; shown: widget.open }
        RideConnectedAppsView {
            id: rowsView
            x: 20; y: 6
            width: parent.width - 40
            apps: widget.apps
        }
    }
}
