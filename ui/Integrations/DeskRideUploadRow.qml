import QtQuick
import Tarvik.Design
import Tarvik.Links
import Tarvik.Integrations

// One ride of a service page's "Rides" card: a date tile, the name and length, the upload state
// at the service in its tone (or "Failed" after a failed action) with the detail as tooltip, and
// the one control the state offers: a spinner while the service works, a button to send it again
// or one to open it at the service.
Item {
    id: view

    required property rideUploadRide ride
    required property DeskRideUploadsLogic logic
    property int round: 0

    readonly property rideUploadState upload: {
        view.logic.revision
        return view.logic.row(view.ride.id)
    }
    readonly property bool failedHere: upload.error !== ""

    implicitHeight: 40 + 16
    implicitWidth: 400

    Component.onCompleted: view.logic.refreshOnce(view.ride.id)
    onRoundChanged: view.logic.refreshOnce(view.ride.id)

    Rectangle {
        id: tile
        objectName: "uploadDateTile"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 10
        color: Desk.wash
        Column {
            anchors.centerIn: parent
            spacing: 0
            DeskText {
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: "caption"
                color: Desk.ink3
                text: view.ride.month
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 16)
                color: Desk.ink
                textFormat: Text.PlainText
                text: view.ride.day
            }
        }
    }

    Column {
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        // The name in ink, its length dimmed after it; a long name gives way, the length stays.
        Item {
            objectName: "uploadRideName"
            readonly property string text: rideName.text + rideLength.text
            width: parent.width
            height: rideName.implicitHeight
            DeskText {
                id: rideName
                objectName: "uploadRideTitle"
                width: Math.min(implicitWidth, parent.width - rideLength.implicitWidth)
                textStyle: "body"
                color: Desk.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                text: view.ride.name
            }
            DeskText {
                id: rideLength
                objectName: "uploadRideLength"
                x: rideName.width
                textStyle: "body"
                color: Desk.ink3
                maximumLineCount: 1
                text: "  \u2022  " + view.ride.duration
            }
        }
        DeskText {
            id: statusLine
            objectName: "uploadStatus"
            textStyle: "secondary"
            color: view.failedHere || view.upload.tone === 1 ? Desk.tone("danger")
                   : view.upload.tone === 0 ? Desk.tone("success") : Desk.tone("muted")
            text: view.failedHere ? qsTr("Failed") : view.upload.label
            readonly property string tooltip: view.failedHere ? view.upload.error : view.upload.detail
            DeskHoverTip { objectName: "uploadStatusTip"; text: statusLine.tooltip }
        }
    }

    Item {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: spinner.visible ? 32 : (button.visible ? button.implicitWidth : 0)
        height: 30

        DeskSpinner {
            id: spinner
            objectName: "uploadSpinner"
            anchors.centerIn: parent
            width: 24
            height: 24
            visible: view.upload.working
            running: visible
        }
        DeskButton {
            id: button
            objectName: "uploadAction"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !view.upload.working && view.upload.actionKind !== ""
            kind: view.upload.actionKind === "open" ? "ghost" : "glass"
            size: 30
            title: view.upload.actionKind === "run" && view.failedHere ? qsTr("Retry") : view.upload.actionTitle
            onAction: {
                if (view.upload.actionKind === "open")
                    DeskLinks.open(view.upload.url)
                else
                    view.logic.run(view.ride.id)
            }
        }
    }
}
