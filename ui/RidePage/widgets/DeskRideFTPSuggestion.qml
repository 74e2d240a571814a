pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// A new FTP proposed after the heart rate on the same watts fell over repeats of the workout:
// the current FTP and the proposal, the evidence, and the choice to accept it or put it away for
// this ride. Either button takes the widget off the page.
DeskRidePanel {
    id: panel

    required property RidePageHost host
    // The beta tag on the header, as the grid cell hands it down.
    property bool beta: false
    required property string widgetID
    property var columns: undefined

    readonly property rideFTPCard ftp: { if (host) host.revision; return DeskRideCoachWidgets.ftpSuggestion(host, widgetID, columns) }

    objectName: "ride.ftpSuggestion"
    padding: 20
    implicitHeight: body.implicitHeight + 2 * padding

    Column {
        id: body
        width: parent.width
        spacing: 12
        DeskRideWidgetHeader { title: qsTr("FTP suggestion"); beta: panel.beta; bottomPadding: 0 }
        Row {
            spacing: 8
            RideNumeral {
                id: current
                objectName: "ride.ftpCurrent"
                text: panel.ftp.current
                size: 28
                weight: Font.Bold
                color: Desk.ink
            }
            Icon {
                anchors.verticalCenter: current.verticalCenter
                name: "arrow-right"; size: 16; width: 16; height: 16
                color: Desk.ink2
            }
            DeskRideReading {
                objectName: "ride.ftpProposal"
                number: panel.ftp.suggested
                unit: "W?"
                size: 28
                color: Desk.ink
            }
        }
        Column {
            spacing: 6
            width: body.width
            Repeater {
                model: [{ ink: DeskRideInk.heartRate, text: panel.ftp.heartRate, name: "ride.ftpHeartRate" },
                        { ink: Desk.ok, text: panel.ftp.decoupling, name: "ride.ftpDecoupling" }]
                Row {
                    id: reading
                    required property var modelData
                    visible: modelData.text !== ""
                    objectName: modelData.name
                    property string text: modelData.text
                    spacing: 8
                    Rectangle {
                        anchors.bottom: line.bottom
                        anchors.bottomMargin: 2
                        width: 6; height: 6; radius: 3
                        color: reading.modelData.ink
                    }
                    RideNumeral { id: line; text: reading.modelData.text; size: 12; weight: Font.Medium; color: Desk.ink2 }
                }
            }
        }
        Row {
            spacing: 8
            DeskButton {
                objectName: "ride.ftpAccept"
                title: panel.ftp.accept
                kind: "glass"
                size: 32
                tap: "coach.accept"
                onAction: panel.host.acceptFTP(panel.ftp.watts)
            }
            DeskButton {
                objectName: "ride.ftpNotNow"
                title: qsTr("Not now")
                kind: "ghost"
                size: 32
                tap: "coach.not_now"
                onAction: panel.host.dismissFTP()
            }
        }
        DeskRideSentence {
            visible: text !== ""
            objectName: "ride.ftpClosing"
            color: Desk.ink3
            text: panel.ftp.closing
        }
    }
}
