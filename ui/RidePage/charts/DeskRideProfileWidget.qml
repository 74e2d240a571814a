pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The ride profile widget: the profile chart with the track map beside it. With its tools off
// the header carries a legend and the chart smooths over 30 s; with them on, a toolbar of series
// toggles and a smoothing menu, the chart's selection gestures, and under it the range strip
// with the numbers of the whole ride or the selection. It publishes its bottom edge so that the
// page can pin a compact profile once it has scrolled away.
DeskRidePanel {
    id: widget

    required property RidePageHost host
    required property string widgetID
    property string size: "large"
    property bool tools: false

    // View state: never stored, back to these when the page opens anew.
    property bool showPower: true
    property bool showHeartRate: true
    property bool showCadence: false
    property bool showPlan: true
    property var smoothingChoice: undefined
    readonly property int smoothing: smoothingChoice !== undefined ? smoothingChoice : (tools ? 5 : 30)
    readonly property rideProfileSeries series: DeskRideWidgets.profileSeries(host)
    readonly property real chartHeight: size === "large" ? (tools ? 270 : 240) : 200

    // Typed, so it reads null once the page that holds the pins has gone.
    property DeskRideProfileBottom pins: null
    // The page's scroll (a Flickable) whose movement moves the edge.
    readonly property var scroller: pins ? pins.viewport : null
    readonly property real bottomEdge: {
        if (!pins || !pins.viewport)
            return 0
        widget.scroller.contentY
        pins.viewport.height
        return widget.mapToItem(pins.viewport, 0, widget.height).y
    }

    objectName: "ride.widget.profile"
    implicitHeight: body.implicitHeight + 2 * padding

    // Only a widget the rider can see publishes (gallery previews are hidden).
    function publishEdge() {
        if (!pins)
            return
        if (widget.visible)
            pins.publish(widget, bottomEdge)
        else
            pins.withdraw(widget)
    }
    function findPins() {
        // Any ancestor may hold the pins (the page view does): looked up by name.
        const key = "profilePins"
        let p = widget.parent
        while (p && p[key] === undefined)
            p = p.parent
        const found = p ? p[key] : null
        if (found === pins)
            return
        if (pins)
            pins.withdraw(widget)
        pins = found
        publishEdge()
    }
    Component.onCompleted: findPins()
    onParentChanged: findPins()
    onVisibleChanged: publishEdge()
    Component.onDestruction: if (pins) pins.withdraw(widget)
    onBottomEdgeChanged: publishEdge()

    Column {
        id: body
        width: parent.width

        DeskRideWidgetHeader {
            title: qsTr("Ride profile")
            DeskRideLegend {
                visible: !widget.tools
                items: {
                    const out = []
                    if (widget.series.power) out.push({ label: qsTr("Power"), color: DeskRideInk.power, box: false })
                    if (widget.series.heartRate) out.push({ label: qsTr("Heart rate"), color: DeskRideInk.heartRate, box: false })
                    // The plan's box in the zones its blocks are drawn in, not one zone's colour.
                    if (widget.series.plan)
                        out.push({ label: qsTr("Plan"), color: DeskRideInk.zoneColor(2), colors: DeskRideWidgets.planColors(widget.host), box: true })
                    return out
                }
            }
            Row {
                visible: widget.tools
                objectName: "ride.profileToolbar"
                spacing: 6
                DeskRideSeriesToggle {
                    visible: widget.series.power
                    objectName: "ride.toggle.power"
                    label: qsTr("Power"); ink: DeskRideInk.power; on: widget.showPower
                    onFlipped: widget.showPower = !widget.showPower
                }
                DeskRideSeriesToggle {
                    visible: widget.series.heartRate
                    objectName: "ride.toggle.heartRate"
                    label: qsTr("Heart rate"); ink: DeskRideInk.heartRate; on: widget.showHeartRate
                    onFlipped: widget.showHeartRate = !widget.showHeartRate
                }
                DeskRideSeriesToggle {
                    visible: widget.series.cadence
                    objectName: "ride.toggle.cadence"
                    label: qsTr("Cadence"); ink: DeskRideInk.cadence; on: widget.showCadence
                    onFlipped: widget.showCadence = !widget.showCadence
                }
                DeskRideSeriesToggle {
                    visible: widget.series.plan
                    objectName: "ride.toggle.plan"
                    label: qsTr("Plan"); ink: DeskRideInk.zoneColor(2); on: widget.showPlan
                    onFlipped: widget.showPlan = !widget.showPlan
                }
                Item {
                    width: 13; height: 28
                    Rectangle { anchors.centerIn: parent; width: 1; height: 18; color: Desk.line2 }
                }
                Rectangle {
                    id: smoothingButton
                    objectName: "ride.smoothing"
                    width: smoothingLabel.implicitWidth + 20 + 14
                    height: 28
                    radius: 8
                    color: Desk.panel2
                    Row {
                        id: smoothingLabel
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 0
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Smoothing") + "  "
                            textFormat: Text.PlainText
                            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 12)
                            color: Desk.ink2
                        }
                        RideNumeral {
                            objectName: "ride.smoothingValue"
                            anchors.verticalCenter: parent.verticalCenter
                            text: DeskRideWidgets.smoothingCurrent(widget.smoothing)
                            size: 12
                            weight: Font.DemiBold
                            color: Desk.ink
                        }
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u25BE"
                        color: Desk.ink3
                        font.pixelSize: 10
                    }
                    DeskPressable {
                        anchors.fill: parent
                        radius: smoothingButton.radius
                        text: qsTr("Smoothing") + " " + DeskRideWidgets.smoothingCurrent(widget.smoothing)
                        onClicked: smoothingMenu.open()
                    }
                    DeskRideMenu {
                        id: smoothingMenu
                        objectName: "ride.smoothingMenu"
                        y: parent.height + 4
                        width: 120
                        readonly property var seconds: [1, 5, 10, 30]
                        items: seconds.map((s) => ({ title: DeskRideWidgets.smoothingChoice(s) }))
                        onPicked: (index) => widget.smoothingChoice = seconds[index]
                    }
                }
            }
        }
        DeskRideMapBeside {
            width: body.width
            height: widget.chartHeight
            host: widget.host
            selects: widget.tools
            pinned: false
            DeskRideProfileChart {
                width: parent.width
                height: widget.chartHeight
                host: widget.host
                smoothing: widget.smoothing
                showPower: widget.showPower
                showHeartRate: widget.showHeartRate
                showCadence: widget.showCadence
                showPlan: widget.showPlan
                tools: widget.tools
            }
        }
        Item {
            visible: widget.tools
            width: body.width
            height: visible ? 25 : 0
            Rectangle { y: 12; width: parent.width; height: 1; color: Desk.line }
        }
        DeskLoader {
            active: widget.tools
            width: body.width
            sourceComponent: DeskRideRangeStrip { host: widget.host }
        }
    }
}
