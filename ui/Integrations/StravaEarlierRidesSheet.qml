pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as C
import Tarvik.Design
import Tarvik.Integrations

// The earlier-rides sheet: the rides from before Strava was connected, each with a switch (all
// on at first), "Not now" (Escape) and the upload of the rides left on (Return).
Rectangle {
    id: sheet

    // The sheet's logic; it may go just before the sheet does.
    property StravaEarlierRidesSheetLogic logic: null
    readonly property string listState: logic ? logic.listState : "loading"
    readonly property string loadError: logic ? logic.loadError : ""
    readonly property string uploadTitle: logic ? logic.uploadTitle : "Upload"
    readonly property bool canUpload: logic ? logic.canUpload : false
    readonly property string failure: logic ? logic.failure : ""

    function load() { if (logic) logic.load() }
    function upload() { if (logic && logic.canUpload) logic.upload() }
    function notNow() { if (logic) logic.notNow() }
    function setRide(id, on) { if (logic) logic.setRide(id, on) }

    objectName: "strava.earlierRides.picker"
    width: 460
    height: column.implicitHeight + 64
    color: Desk.panel
    focus: true
    Component.onCompleted: load()

    Keys.onEscapePressed: sheet.notNow()
    Keys.onReturnPressed: sheet.upload()
    Keys.onEnterPressed: sheet.upload()

    Column {
        id: column
        x: 32
        y: 32
        width: sheet.width - 64
        spacing: 0

        DeskText {
            objectName: "earlierRidesTitle"
            text: "Earlier rides"
            textStyle: "title"
            color: Desk.ink
        }
        DeskText {
            width: parent.width
            topPadding: 6
            bottomPadding: 16
            text: "These are your rides from before you connected Strava. Turn off any that are already there."
            textStyle: "secondary"
            color: Desk.ink2
            wrapMode: Text.WordWrap
        }

        Item {
            id: listArea
            width: parent.width
            height: sheet.listState === "list" ? Math.min(360, rows.implicitHeight) : 160

            Column {
                objectName: "earlierRidesError"
                visible: sheet.listState === "error"
                anchors.centerIn: parent
                width: parent.width
                spacing: 12
                DeskText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: sheet.loadError
                    textStyle: "secondary"
                    color: VelmoraPalette.muted
                    wrapMode: Text.WordWrap
                }
                DeskButton {
                    objectName: "earlierRidesRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: "Retry"
                    kind: "glass"
                    size: 32
                    onAction: sheet.load()
                }
            }
            DeskSpinner {
                objectName: "earlierRidesSpinner"
                visible: sheet.listState === "loading"
                running: visible
                anchors.centerIn: parent
            }
            Flickable {
                visible: sheet.listState === "list"
                anchors.fill: parent
                contentHeight: rows.implicitHeight
                clip: true
                C.ScrollBar.vertical: C.ScrollBar { policy: C.ScrollBar.AsNeeded }
                Column {
                    id: rows
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: sheet.logic ? sheet.logic.rides : []
                        DeskSettingsToggle {
                            id: rideToggle
                            required property stravaEarlierRideRow modelData
                            objectName: "strava.earlierRides.ride"
                            width: rows.width
                            label: rideToggle.modelData.title
                            labelOnOneLine: true
                            note: rideToggle.modelData.detail
                            noteColor: VelmoraPalette.muted
                            value: rideToggle.modelData.on
                            onEdited: (on) => sheet.setRide(rideToggle.modelData.id, on)
                        }
                    }
                }
            }
        }

        DeskText {
            objectName: "earlierRidesFailure"
            visible: sheet.failure !== ""
            width: parent.width
            topPadding: 12
            text: sheet.failure
            textStyle: "secondary"
            color: VelmoraPalette.danger
            wrapMode: Text.WordWrap
        }

        Item { width: 1; height: 24 }

        Row {
            width: parent.width
            spacing: 10
            DeskButton {
                objectName: "earlierRidesNotNow"
                width: (parent.width - 10) / 2
                title: "Not now"
                kind: "glass"
                size: 44
                onAction: sheet.notNow()
            }
            DeskButton {
                objectName: "strava.earlierRides.upload"
                width: (parent.width - 10) / 2
                title: sheet.uploadTitle
                kind: "primary"
                size: 44
                enabled: sheet.canUpload
                onAction: sheet.upload()
            }
        }
    }
}
