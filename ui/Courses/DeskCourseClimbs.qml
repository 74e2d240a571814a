pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Courses

// The compact climbs table: one divided row per climb with its badge, name and start, a
// miniature (grade bands when `solid`, else the plain profile), length, grade and gain.
Column {
    id: table
    required property var courses
    required property string routeID
    property bool solid: false
    // At most this many climbs, the first ones; 0 for all.
    property int limit: 0
    readonly property var rows: {
        const all = (courses.revision, courses.climbRows(routeID))
        return limit > 0 ? all.slice(0, limit) : all
    }

    objectName: "courseClimbsTable"

    Repeater {
        model: table.rows
        delegate: Item {
            id: climbRow
            objectName: "climbRow"
            required property var modelData
            required property int index
            width: table.width
            height: 44
            // One element that says every part of the row, in order; its own texts are not read
            // again beside it.
            Accessible.role: Accessible.StaticText
            Accessible.name: {
                // What it shows, in order, leaving out what it leaves empty.
                let parts = []
                for (const part of [climbRow.modelData.category, climbRow.modelData.title, climbRow.modelData.start, climbRow.modelData.length, climbRow.modelData.grade, climbRow.modelData.gain])
                    if (part)
                        parts.push(part)
                return parts.join(", ")
            }
            Item {
                id: slot
                width: 44
                height: parent.height
                DeskClimbBadge { Accessible.ignored: true; anchors.verticalCenter: parent.verticalCenter; category: climbRow.modelData.categoryIndex; label: climbRow.modelData.category }
            }
            // 10 points after the badge's slot; the name stops (with an ellipsis) 8 points before
            // the miniature.
            Column {
                anchors.left: slot.right
                anchors.leftMargin: 10
                anchors.right: figures.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                DeskText { objectName: "climbRowTitle"; Accessible.ignored: true; width: parent.width; elide: Text.ElideRight; maximumLineCount: 1; textStyle: "label"; color: Desk.ink; text: climbRow.modelData.title }
                DeskText { Accessible.ignored: true; width: parent.width; elide: Text.ElideRight; maximumLineCount: 1; textStyle: "caption"; color: Desk.ink3; text: climbRow.modelData.start }
            }
            Row {
                id: figures
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Item {
                    width: 96
                    height: 30
                    clip: true
                    DeskCourseBands { objectName: "climbMiniature"; visible: table.solid; anchors.fill: parent; corner: 5; courses: table.courses; routeID: table.routeID; spanFrom: climbRow.modelData.startMeters; spanTo: climbRow.modelData.endMeters }
                    RouteOverviewProfileView { objectName: "climbMiniature"; visible: !table.solid; anchors.fill: parent; corner: 5; courses: table.courses; routeID: table.routeID; spanFrom: climbRow.modelData.startMeters; spanTo: climbRow.modelData.endMeters }
                }
                DeskText { Accessible.ignored: true; anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; monospacedDigits: true; text: climbRow.modelData.length }
                DeskText { Accessible.ignored: true; anchors.verticalCenter: parent.verticalCenter; width: 48; horizontalAlignment: Text.AlignRight; textStyle: "secondary"; color: Desk.ink2; monospacedDigits: true; text: climbRow.modelData.grade }
                DeskText { Accessible.ignored: true; anchors.verticalCenter: parent.verticalCenter; width: 56; horizontalAlignment: Text.AlignRight; textStyle: "secondary"; color: Desk.ink2; monospacedDigits: true; text: climbRow.modelData.gain }
            }
            Rectangle { visible: climbRow.index < table.rows.length - 1; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Desk.line }
        }
    }
}
