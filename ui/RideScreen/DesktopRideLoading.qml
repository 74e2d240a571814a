pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The loading cover of a ride: the course still, the word mark, the workout's name with its
// summary line and a spinning ring; when loading is slow, a notice with "Start without 3D world"
// and, when the start can be cancelled, "Cancel" (also on Escape).
Rectangle {
    id: cover

    property string still: ""        // picture file URL, empty without one
    property string workoutName: ""
    property string detail: ""
    property bool slow: false
    property bool canCancel: false
    signal rideWithoutWorld()
    signal cancel()

    objectName: "ride.loading"
    color: "black"
    focus: true
    Keys.onEscapePressed: (event) => { event.accepted = cover.canCancel; if (cover.canCancel) cover.cancel() }
    Accessible.name: qsTr("Loading ride…")

    Image {
        id: still
        objectName: "loadingStill"
        anchors.fill: parent
        visible: cover.still !== "" && status === Image.Ready
        // Decoded once while the cover is up and let go with it: a lifted cover keeps no picture.
        source: cover.visible ? cover.still : ""
        cache: false
        fillMode: Image.PreserveAspectCrop
        scale: 1.03
        SequentialAnimation {
            running: !Appearance.reduceMotion && cover.still !== ""
            loops: Animation.Infinite
            NumberAnimation { target: still; property: "scale"; from: 1.03; to: 1.08; duration: 14000; easing.type: Easing.InOutQuad }
            NumberAnimation { target: still; property: "scale"; from: 1.08; to: 1.03; duration: 14000; easing.type: Easing.InOutQuad }
        }
    }
    clip: true
    // A dark pool behind the word mark, clear at 0.4 of the width from its centre. Made only while
    // the cover shows: a canvas keeps its picture, a whole window of it (8 MB at 1920x1054),
    // after the cover lifts, beneath the ride's world.
    DeskLoader {
        anchors.fill: parent
        active: cover.visible
        sourceComponent: Canvas {
            objectName: "loadingPool"
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const x = width * 0.5, y = height * 0.22, reach = width * 0.4
                if (reach <= 0)
                    return
                const shade = ctx.createRadialGradient(x, y, 0, x, y, reach)
                shade.addColorStop(0, Qt.rgba(0, 0, 0, 0.42))
                shade.addColorStop(1, Qt.rgba(0, 0, 0, 0))
                ctx.fillStyle = shade
                ctx.fillRect(0, 0, width, height)
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.68; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
        }
    }

    // The product lockup in white with the brand accent, over its soft shadow.
    Item {
        objectName: "loadingWordMark"
        readonly property real markHeight: Math.min(0.085 * cover.width, 220)
        width: lockup.width
        height: lockup.height
        x: (cover.width - width) / 2
        y: cover.height * 0.21 - height / 2
        DeskShadow {
            objectName: "loadingWordMarkShadow"
            anchors.fill: lockup
            anchors.margins: -spread
            source: lockup
            color: Qt.rgba(0, 0, 0, 0.35)
            radius: 18
            offsetY: 4
        }
        TarvikLockup {
            id: lockup
            objectName: "loadingLockup"
            markHeight: parent.markHeight
            ink: "white"
            accent: VelmoraPalette.brand
        }
    }

    // Everything in the bar casts one close shadow, so white text reads over a bright still.
    DeskShadow {
        objectName: "loadingBarShadow"
        anchors.fill: bar
        anchors.margins: -spread
        source: bar
        color: Qt.rgba(0, 0, 0, 0.45)
        radius: 8
        offsetY: 1
    }
    Row {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 48
        anchors.rightMargin: 48
        anchors.bottomMargin: 44
        spacing: 24
        Column {
            id: names
            anchors.bottom: parent.bottom
            spacing: 4
            // One line each, cut short before the spinner (or the slow notice) rather than under it.
            width: Math.min(Math.max(workoutLine.implicitWidth, detailLine.implicitWidth),
                            Math.max(0, bar.width - endSlot.width - 3 * bar.spacing))
            Text {
                id: workoutLine
                objectName: "loadingWorkout"
                width: names.width
                text: cover.workoutName
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 28)
                color: "white"
            }
            Text {
                id: detailLine
                objectName: "loadingDetail"
                width: names.width
                text: cover.detail
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 16.5)
                color: Qt.rgba(1, 1, 1, 0.88)
            }
        }
        Item { width: Math.max(24, bar.width - names.width - endSlot.width - 48); height: 1 }
        Item {
            id: endSlot
            anchors.bottom: parent.bottom
            width: cover.slow ? slowNotice.implicitWidth : progress.implicitWidth
            height: cover.slow ? slowNotice.implicitHeight : progress.implicitHeight

            Row {
                id: progress
                objectName: "loadingProgress"
                visible: !cover.slow
                spacing: 14
                Item {
                    width: 34; height: 34
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle { anchors.fill: parent; radius: 17; color: "transparent"; border.width: 4; border.color: Qt.rgba(1, 1, 1, 0.28) }
                    Canvas {
                        id: arc
                        anchors.fill: parent
                        onPaint: {
                            const ctx = getContext("2d")
                            ctx.reset()
                            ctx.lineWidth = 4
                            ctx.lineCap = "round"
                            ctx.strokeStyle = VelmoraPalette.brand
                            ctx.beginPath()
                            ctx.arc(17, 17, 15, 0, Math.PI)
                            ctx.stroke()
                        }
                        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite; running: !cover.slow }
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    // The row says it, once.
                    Accessible.ignored: true
                    text: qsTr("Loading ride…")
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 18.5)
                    color: "white"
                }
                Accessible.name: qsTr("Loading ride…")
            }

            Column {
                id: slowNotice
                objectName: "loadingSlow"
                visible: cover.slow
                spacing: 12
                anchors.right: parent.right
                Text {
                    anchors.right: parent.right
                    text: qsTr("The 3D world is taking longer than usual.")
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 16)
                    color: "white"
                }
                Row {
                    anchors.right: parent.right
                    spacing: 10
                    DeskButton {
                        objectName: "loadingCancel"
                        visible: cover.canCancel
                        title: qsTr("Cancel")
                        kind: "glass"
                        size: 40
                        // The cover is drawn dark whatever the appearance.
                        dark: true
                        onAction: cover.cancel()
                    }
                    DeskButton {
                        objectName: "loadingWithoutWorld"
                        title: qsTr("Start without 3D world")
                        kind: "primary"
                        size: 40
                        // The cover is drawn dark whatever the appearance.
                        dark: true
                        tap: "ride.start_without_world"
                        onAction: cover.rideWithoutWorld()
                    }
                }
            }
        }
    }
}
