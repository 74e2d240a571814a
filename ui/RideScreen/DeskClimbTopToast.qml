pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The notice after topping a climb: the badge, "TITLE · TOP" with the time taken, then the
// effort's power, W/kg and VAM; the readings go under the title when the row does not fit.
Item {
    id: toast

    property RideHUDModel hud
    property real availableWidth: 620
    readonly property var summary: hud ? hud.climbTop : ({})
    readonly property bool present: !!summary.present && hud.notice.kind === "climbTop"
    // The toast drawn: the last one present, kept while it fades away.
    property rideHUDClimbTop shown
    onSummaryChanged: if (summary.present) shown = summary
    Component.onCompleted: if (summary.present) shown = summary
    readonly property bool sideBySide: title.implicitWidth + 18 + readings.implicitWidth + 44 <= availableWidth

    function eyebrow(size) { const f = VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), size); f.letterSpacing = 0.7; return f }

    objectName: "ride.climbTop"
    // 1 in place, 0 gone above: it fades in moving down from its own height above, and leaves
    // the same way, on the display's 0.3 s ease-out (a fade alone under reduce motion).
    property real arrival: present ? 1 : 0
    Behavior on arrival {
        enabled: !Appearance.reduceMotion
        NumberAnimation { duration: 300; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
    }
    visible: opacity > 0
    opacity: arrival
    implicitWidth: (sideBySide ? title.implicitWidth + 18 + readings.implicitWidth : Math.max(title.implicitWidth, readings.implicitWidth)) + 44
    implicitHeight: (sideBySide ? Math.max(title.implicitHeight, readings.implicitHeight) : title.implicitHeight + 10 + readings.implicitHeight) + 24
    Accessible.role: Accessible.StaticText
    Accessible.name: [shown.heading, shown.time].concat((shown.readings || []).map(r => r.value + " " + r.unit)).join(", ")
    transform: Translate { y: Appearance.reduceMotion ? 0 : -(1 - toast.arrival) * toast.implicitHeight }

    DeskGlass { dark: true; anchors.fill: parent; radius: 18 }

    Row {
        id: title
        x: 22; y: 12 + (toast.sideBySide ? (toast.implicitHeight - 24 - implicitHeight) / 2 : 0)
        spacing: 18
        DeskClimbBadge {
            objectName: "climbTopBadge"
            anchors.verticalCenter: parent.verticalCenter
            category: toast.shown.category || 0
            label: toast.shown.categoryLabel || ""
            badgeHeight: 24
        }
        Column {
            spacing: 2
            Text {
                objectName: "climbTopHeading"
                text: toast.shown.heading || ""
                textFormat: Text.PlainText
                font: toast.eyebrow(11)
                color: DarkDesk.ink2
                maximumLineCount: 1
            }
            RideNumeral {
                objectName: "climbTopTime"
                text: toast.shown.time || ""
                size: 26; weight: Font.Bold; color: DarkDesk.ink
            }
        }
    }
    Row {
        id: readings
        x: toast.sideBySide ? title.x + title.implicitWidth + 18 : 22
        y: toast.sideBySide ? 12 + (toast.implicitHeight - 24 - implicitHeight) / 2 : title.y + title.implicitHeight + 10
        spacing: 18
        Repeater {
            model: toast.shown.readings || []
            Column {
                required property rideHUDReading modelData
                objectName: "climbTopReading"
                spacing: 2
                RideNumeral { text: parent.modelData.value; size: 20; weight: Font.Bold; color: DarkDesk.ink }
                Text { text: parent.modelData.unit; textFormat: Text.PlainText; font: toast.eyebrow(11); color: DarkDesk.ink2 }
            }
        }
    }
}
