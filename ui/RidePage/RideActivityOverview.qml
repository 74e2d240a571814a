pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The compact summary of one finished ride: its name and start, the two headline numbers, a grid
// of four more and the "Ride profile" chart. At the accessibility text sizes the headline cards
// stack and the grid becomes one column.
Column {
    id: root

    // A RideActivityOverviewModel.
    required property RideActivityOverviewModel model
    // The rider's text size is one of the accessibility sizes.
    property bool accessibilitySize: false

    objectName: "ride.activityOverview"
    spacing: 10

    Column {
        width: root.width
        spacing: 10
        bottomPadding: 10
        Text {
            objectName: "ride.overviewName"
            width: parent.width
            text: root.model.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: { const f = KitSharedText.heading(KitSharedText.Title); f.letterSpacing = KitSharedText.headingTracking(KitSharedText.Title); return f }
            color: VelmoraPalette.ink
        }
        Text {
            objectName: "ride.overviewStart"
            text: root.model.startText
            textFormat: Text.PlainText
            font: KitSharedText.font(KitSharedText.Subheadline, Font.Medium)
            color: VelmoraPalette.muted
        }
    }
    Grid {
        id: headline
        objectName: "ride.overviewHeadline"
        width: root.width
        columns: root.accessibilitySize ? 1 : 2
        spacing: 10
        Repeater {
            model: root.model.headline
            VelmoraMetricCard {
                required property rideOverviewCard modelData
                objectName: "ride.overviewHeadline." + modelData.kind
                width: (headline.width - (headline.columns - 1) * headline.spacing) / headline.columns
                kind: modelData.kind
                value: modelData.value
                title: modelData.title !== "" ? modelData.title : undefined
                prominence: "hero"
            }
        }
    }
    Grid {
        id: grid
        objectName: "ride.overviewGrid"
        width: root.width
        columns: root.accessibilitySize ? 1 : 2
        spacing: 10
        Repeater {
            model: root.model.grid
            VelmoraMetricCard {
                required property rideOverviewCard modelData
                required property int index
                objectName: "ride.overviewCard" + index
                width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
                kind: modelData.kind
                value: modelData.value
                title: modelData.title !== "" ? modelData.title : undefined
            }
        }
    }
    RideOverviewPowerChart {
        width: root.width
        height: implicitHeight
        overview: root.model
    }
}
