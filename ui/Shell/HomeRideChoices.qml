import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// The library section's rides until the library pages arrive: each ride with its length and a
// "Ride" button that goes on to the course step.
Rectangle {
    id: page

    // HomeRideLayer.
    required property QtObject rides

    objectName: "homeRideChoices"
    color: "transparent"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 40
        spacing: 16
        DeskText { textStyle: "pageTitle"; color: Desk.ink; text: "Ride now" }
        DeskText { textStyle: "secondary"; color: Desk.ink2; text: "Pick a ride, then the course to ride it on." }
        Repeater {
            model: page.rides.rideChoices
            delegate: Rectangle {
                required property var modelData
                objectName: "rideChoice." + modelData.id
                Layout.fillWidth: true
                Layout.maximumWidth: 760
                implicitHeight: 84
                radius: 14
                color: Desk.panel
                border.color: Desk.line
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 16
                    spacing: 16
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        DeskText { textStyle: "itemTitle"; color: Desk.ink; text: modelData.name }
                        DeskText {
                            Layout.fillWidth: true
                            textStyle: "secondary"
                            color: Desk.ink2
                            elide: Text.ElideRight
                            text: modelData.duration + (modelData.detail !== "" ? " · " + modelData.detail : "")
                        }
                    }
                    DeskButton {
                        objectName: "rideChoiceButton." + modelData.id
                        kind: "primary"
                        title: "Ride"
                        onAction: page.rides.chooseWorkout(modelData.id)
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
