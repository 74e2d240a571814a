pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// A compact ride profile pinned over the top of the page while the profile widget is scrolled
// away: the eyebrow and the selection's title, a 128 pt chart with the legend face's series and
// 30 s smoothing on the page's shared focus, and the map beside it once the panel is 1000 pt
// wide. It floats: its own fill, hairline and shadow.
Item {
    id: pinned

    required property RidePageHost host
    property bool tools: false
    readonly property bool wide: width >= 1000
    readonly property RidePageFocus focusModel: host.focus

    objectName: "ride.pinnedProfile"
    implicitHeight: column.implicitHeight + 22

    // Told once it has gone out again (`leave()`).
    signal gone()

    // It comes in from the top edge with a fade, and goes back the same way.
    transform: Translate { id: slide; y: 0 }
    Component.onCompleted: if (TarvikMotion.animates) enter.start()
    function leave() {
        enter.stop()
        exit.start()
    }
    // Wanted again while it leaves: it turns back.
    function comeBack() {
        if (!exit.running)
            return
        exit.stop()
        enter.start()
    }
    ParallelAnimation {
        id: enter
        NumberAnimation { target: slide; property: "y"; from: -24; to: 0; duration: TarvikMotion.pinDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.pinCurve }
        NumberAnimation { target: pinned; property: "opacity"; from: 0; to: 1; duration: TarvikMotion.pinDuration }
    }
    ParallelAnimation {
        id: exit
        NumberAnimation { target: slide; property: "y"; to: -24; duration: TarvikMotion.pinDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.pinCurve }
        NumberAnimation { target: pinned; property: "opacity"; to: 0; duration: TarvikMotion.pinDuration }
        onFinished: pinned.gone()
    }

    DeskShadow {
        objectName: "ride.pinnedProfileShadow"
        anchors.fill: face
        anchors.margins: -spread
        color: Qt.rgba(0, 0, 0, 0.35)
        radius: 18
        offsetY: 8
        cornerRadius: 16
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 16
        color: Desk.panel
        border.width: 1
        border.color: Desk.line
    }
    Column {
        id: column
        x: 20; y: 14
        width: pinned.width - 40
        Row {
            spacing: 8
            height: 18
            DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Ride profile") }
            DeskText {
                objectName: "ride.pinnedSelection"
                visible: pinned.focusModel !== null && pinned.focusModel.selectionTitle !== ""
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "caption"
                color: Desk.sun
                text: pinned.focusModel ? pinned.focusModel.selectionTitle : ""
            }
        }
        DeskRideMapBeside {
            width: column.width
            height: 128
            host: pinned.host
            selects: pinned.tools
            pinned: true
            shown: pinned.wide
            DeskRideProfileChart {
                objectName: "ride.pinnedChart"
                width: parent.width
                height: 128
                host: pinned.host
                smoothing: 30
                tools: pinned.tools
                compact: true
            }
        }
    }
}
