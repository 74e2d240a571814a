pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// Where the ride stands with Strava and its one next step (upload, retry or open the activity),
// the last failed upload under it, and the ride description section. No background: the host
// lays it on its panel.
Column {
    id: card

    // A StravaRideDescriptionModel that is visible.
    required property StravaRideDescriptionModel model
    // The last failed upload; cleared when the rider tries again.
    property string error: ""

    readonly property stravaRideCard current: model.card
    readonly property stravaRideAction action: current.action

    objectName: "ride.stravaCard"
    spacing: 14
    leftPadding: 20; rightPadding: 20
    topPadding: 18; bottomPadding: 18
    Accessible.role: Accessible.Grouping

    Connections {
        target: card.model
        function onUploadFailed(message) { card.error = message }
    }

    Item {
        width: card.width - 40
        height: 40
        DeskServiceLogo {
            id: logo
            size: 40
            radius: 10
            assetName: "StravaAppIcon"
            anchors.verticalCenter: parent.verticalCenter
        }
        DeskText {
            x: logo.width + 12
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "title"
            color: Desk.ink
            text: "Strava"
        }
        Row {
            id: status
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            readonly property bool uploading: card.model.awaitingUpload
            readonly property string kind: uploading ? "working" : card.current.status
            DeskSpinner {
                objectName: "ride.stravaSpinner"
                visible: status.kind === "working"
                running: visible
                width: 18; height: 18
                anchors.verticalCenter: parent.verticalCenter
            }
            Icon {
                visible: status.kind === "done"
                anchors.verticalCenter: parent.verticalCenter
                name: "check"
                size: 13; width: 13; height: 13
                color: Desk.ok
            }
            Text {
                objectName: "ride.stravaStatus"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 320)
                text: status.uploading ? qsTr("Uploading\u2026") : card.current.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: KitText.font(KitText.Label, true)
                color: status.kind === "done" ? Desk.ok : status.kind === "failed" ? VelmoraPalette.danger : Desk.ink2
            }
            DeskButton {
                objectName: "ride.strava.upload"
                visible: !status.uploading && card.action.kind === "upload"
                anchors.verticalCenter: parent.verticalCenter
                title: card.action.title
                label: card.action.title
                kind: "glass"
                size: 28
                onAction: {
                    card.error = ""
                    card.model.upload()
                }
            }
            DeskPressable {
                objectName: "ride.strava.open"
                visible: !status.uploading && card.action.kind === "open"
                anchors.verticalCenter: parent.verticalCenter
                width: openRow.implicitWidth
                height: Math.max(28, openRow.implicitHeight)
                Accessible.role: Accessible.Link
                text: openText.text
                Row {
                    id: openRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text {
                        id: openText
                        objectName: "ride.strava.openText"
                        text: card.action.title
                        textFormat: Text.PlainText
                        font: KitText.font(KitText.Label, true)
                        color: Desk.sun
                    }
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.up.right"
                        size: 11; width: 11; height: 11
                        color: Desk.sun
                    }
                }
                cursorShape: Qt.PointingHandCursor
                onClicked: DeskRideAppsWidgets.openStravaActivity(card.model)
            }
        }
    }
    Text {
        objectName: "ride.stravaError"
        visible: card.error !== ""
        width: card.width - 40
        text: card.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: KitText.font(KitText.Secondary, true)
        color: VelmoraPalette.danger
    }
    StravaRideDescriptionSection {
        width: card.width - 40
        model: card.model
        noteStyle: "desktop"
    }
}
