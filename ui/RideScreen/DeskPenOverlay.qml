pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The start pen's countdown near the top of the ride view: the warm-up banner in the last ten
// minutes, the call-up card at 30 s, the start-line card, the last three seconds as huge
// numbers, then GO. It takes no input (the host switches hit testing off). Without `now`
// (seconds since 2001-01-01 UTC) it keeps its own clock, ticking every 0.25 s.
Item {
    id: pen

    required property var event
    property int warming: 1
    property var now: undefined

    property real ownClock: DeskPen.wallClock()
    readonly property bool ownTime: now === undefined || now === null
    readonly property deskPenState shown: DeskPen.state(event, warming, ownTime ? ownClock : now)
    readonly property string view: shown.view

    objectName: "penOverlay"
    enabled: false

    Timer {
        interval: 250
        repeat: true
        running: pen.ownTime && pen.visible
        onTriggered: pen.ownClock = DeskPen.wallClock()
    }

    // Warm-up banner.
    Item {
        objectName: "penBanner"
        visible: pen.view === "banner"
        anchors.horizontalCenter: parent.horizontalCenter
        y: pen.shown.top
        width: bannerRow.implicitWidth + 40
        height: bannerRow.implicitHeight + 28
        Accessible.role: Accessible.StaticText
        Accessible.name: visible ? pen.shown.eyebrow + ", " + pen.shown.clock + ", " + pen.shown.warmUpLine : ""

        DeskPenCard { anchors.fill: parent; radius: 20 }
        Row {
            id: bannerRow
            x: 20
            y: 14
            spacing: 18
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                width: Math.min(280, Math.max(eyebrow.implicitWidth, clockRow.implicitWidth))
                DeskText {
                    id: eyebrow
                    objectName: "penBannerTitle"
                    width: Math.min(implicitWidth, 280)
                    textStyle: "eyebrow"
                    color: Qt.rgba(1, 1, 1, 0.8)
                    text: pen.shown.eyebrow
                    elide: Text.ElideRight
                }
                Row {
                    id: clockRow
                    spacing: 8
                    RideNumeral {
                        objectName: "penBannerClock"
                        text: pen.shown.clock
                        size: 34
                        weight: Font.Bold
                        color: "white"
                    }
                    Text {
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 6
                        text: qsTr("to the start line")
                        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                        color: Qt.rgba(1, 1, 1, 0.8)
                        textFormat: Text.PlainText
                    }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: 320
                spacing: 8
                Item {
                    width: 320
                    height: 6
                    Rectangle { anchors.fill: parent; radius: 3; color: Qt.rgba(1, 1, 1, 0.2) }
                    Rectangle {
                        objectName: "penProgress"
                        height: 6
                        radius: 3
                        width: Math.max(6, 320 * pen.shown.progress)
                        color: DarkDesk.sun
                    }
                }
                Text {
                    objectName: "penWarmUpLine"
                    width: 320
                    text: pen.shown.warmUpLine
                    font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                    color: Qt.rgba(1, 1, 1, 0.85)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    textFormat: Text.PlainText
                }
            }
        }
    }

    // Call-up card.
    Item {
        objectName: "penCallUp"
        visible: pen.view === "callUp"
        anchors.horizontalCenter: parent.horizontalCenter
        y: pen.shown.top
        width: callUpColumn.implicitWidth + 56
        height: callUpColumn.implicitHeight + 32
        DeskPenCard { anchors.fill: parent; radius: 24 }
        Column {
            id: callUpColumn
            anchors.centerIn: parent
            spacing: 6
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "flag"; size: 14; width: 14; height: 14
                    color: DarkDesk.sun
                }
                DeskText {
                    textStyle: "eyebrow"
                    color: Qt.rgba(1, 1, 1, 0.85)
                    text: qsTr("Call-up")
                }
            }
            DeskTitle {
                objectName: "penCallUpTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 36
                color: "white"
                text: qsTr("Everyone to the start line")
            }
            Text {
                objectName: "penCallUpNote"
                anchors.horizontalCenter: parent.horizontalCenter
                text: pen.shown.note
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                color: Qt.rgba(1, 1, 1, 0.8)
                textFormat: Text.PlainText
            }
        }
    }

    // Start-line card.
    Item {
        objectName: "penLine"
        visible: pen.view === "line"
        anchors.horizontalCenter: parent.horizontalCenter
        y: pen.shown.top
        width: lineColumn.implicitWidth + 56
        height: lineColumn.implicitHeight + 36
        DeskPenCard { anchors.fill: parent; radius: 24 }
        Column {
            id: lineColumn
            anchors.centerIn: parent
            spacing: 6
            DeskText {
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: "eyebrow"
                color: Qt.rgba(1, 1, 1, 0.85)
                text: qsTr("On the start line · starts in")
            }
            RideNumeral {
                objectName: "penLineClock"
                anchors.horizontalCenter: parent.horizontalCenter
                text: pen.shown.clock
                size: 64
                weight: Font.Bold
                color: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Keep pedalling, you stay on the line until GO.")
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                color: Qt.rgba(1, 1, 1, 0.8)
                textFormat: Text.PlainText
            }
        }
    }

    // The last seconds and GO: huge display numbers with a soft shadow of their letters, no card.
    Item {
        objectName: "penHuge"
        visible: pen.view === "count" || pen.view === "go"
        anchors.horizontalCenter: parent.horizontalCenter
        y: pen.shown.top
        width: huge.implicitWidth
        height: huge.implicitHeight
        DeskShadow {
            objectName: "penHugeShadow"
            anchors.fill: huge
            anchors.margins: -spread
            source: huge
            color: Qt.rgba(0, 0, 0, 0.4)
            radius: 24
        }
        DeskTitle {
            id: huge
            objectName: "penHugeText"
            size: 160
            color: pen.view === "go" ? DarkDesk.sun : "white"
            text: pen.view === "go" ? qsTr("GO") : (pen.shown.count)
        }
    }
}
