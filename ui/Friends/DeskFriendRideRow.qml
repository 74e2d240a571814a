pragma ComponentBehavior: Bound
import QtQuick
import Tarvik.Design
import Tarvik.Friends

// One ride of a friend: title, course and date, and a grid of the figures the friend shares.
// As a card it has its own padding, background and border; without, it blends into its holder.
Rectangle {
    id: row

    required property friendRideRow ride
    property bool card: true

    readonly property real inset: card ? 16 : 0

    implicitHeight: column.implicitHeight + 2 * inset
    radius: 16
    color: card ? Desk.panel : "transparent"
    border.color: card ? Desk.line : "transparent"
    border.width: 1

    Column {
        id: column
        x: row.inset
        y: row.inset
        width: row.width - 2 * row.inset
        spacing: 10

        Column {
            width: parent.width
            spacing: 4
            DeskText {
                objectName: "rideTitle"
                width: parent.width
                text: row.ride.title
                textStyle: "label"
                color: Desk.ink
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            DeskText {
                objectName: "rideSubtitle"
                visible: text !== ""
                width: parent.width
                text: row.ride.subtitle
                textStyle: "secondary"
                color: Desk.ink2
                wrapMode: Text.Wrap
            }
        }
        // Adaptive columns at least 88 wide.
        Grid {
            id: grid
            objectName: "rideStats"
            readonly property int fits: Math.max(1, Math.floor((parent.width + columnSpacing) / (88 + columnSpacing)))
            width: parent.width
            columns: fits
            columnSpacing: 8
            rowSpacing: 10
            Repeater {
                model: row.ride.stats
                delegate: Column {
                    required property friendRideStat modelData
                    objectName: "rideStat"
                    width: (grid.width - (grid.fits - 1) * grid.columnSpacing) / grid.fits
                    spacing: 3
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.value + " " + modelData.label
                    RideNumeral {
                        objectName: "rideStatValue"
                        text: parent.modelData.value
                        size: 16
                        weight: Font.Bold
                        color: Desk.ink
                    }
                    DeskText {
                        objectName: "rideStatLabel"
                        text: parent.modelData.label
                        textStyle: "caption"
                        color: Desk.ink3
                    }
                }
            }
        }
    }
}
