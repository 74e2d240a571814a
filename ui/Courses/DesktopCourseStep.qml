pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Courses

// The course step between choosing a workout and riding it: a grid of course cards, the
// focused course's details beside it, and a bottom bar with "Back", the map attribution, the
// ride mode of an own course and "Start ride". GPX files come in through "Upload GPX" or by
// dropping them on the page.
Rectangle {
    id: page
    required property var logic
    readonly property var courses: logic.courses
    readonly property var focused: logic.focused
    readonly property bool own: focused.own === true
    property bool dropTargeted: false

    objectName: "courseStep"
    color: Desk.bg
    Accessible.role: Accessible.Pane
    Accessible.name: "course.step"

    Component.onCompleted: logic.appear()
    Component.onDestruction: logic.disappear()

    Shortcut { sequence: "Escape"; onActivated: page.logic.back() }
    Shortcut { sequences: ["Return", "Enter"]; enabled: page.logic.canStart && page.logic.hasFocus; onActivated: page.logic.start() }

    DropArea {
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: (drag) => { page.dropTargeted = drag.hasUrls }
        onExited: page.dropTargeted = false
        onDropped: (drop) => {
            page.dropTargeted = false
            if (page.logic.dropFiles(drop.urls))
                drop.acceptProposedAction()
        }
    }

    Item {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bar.top
        anchors.leftMargin: 36
        anchors.rightMargin: 36
        anchors.topMargin: 40
        anchors.bottomMargin: 20

        Item {
            id: left
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: detailColumn.visible ? detailColumn.left : parent.right
            anchors.rightMargin: detailColumn.visible ? 24 : 0

            Item {
                id: header
                width: parent.width
                height: upload.height
                DeskTitle {
                    objectName: "courseStepTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 52
                    caps: true
                    color: Desk.ink
                    text: "Choose a course"
                }
                DeskButton {
                    id: upload
                    objectName: "course.uploadGPX"
                    anchors.right: parent.right
                    title: "Upload GPX"
                    icon: "plus"
                    size: 52
                    kind: page.dropTargeted ? "primary" : "glass"
                    help: "Choose a GPX file or drop it here. Free: ride it on the 2D map."
                    onAction: page.logic.chooseGPX()
                }
            }

            Item {
                anchors.left: parent.left
                anchors.right: parent.right
                // 20 under the header and 6 to the grid, less the 16 the scroll view reaches out
                // on every side (the grid's own margins bring its cards back in).
                anchors.top: header.bottom
                anchors.topMargin: 26 - 16
                anchors.bottom: parent.bottom
                anchors.leftMargin: -16
                anchors.rightMargin: -16
                anchors.bottomMargin: -16

                GridView {
                    id: grid
                    objectName: "courseGrid"
                    anchors.fill: parent
                    clip: true
                    leftMargin: 16
                    rightMargin: 16
                    topMargin: 16
                    bottomMargin: 24
                    readonly property int columns: Math.max(1, Math.floor((width - 32 + 24) / (320 + 24)))
                    // Cards share the row with 24 between them and none beyond the outer ones, so the
                    // grid lines up with the header; the cells stay equal, each card placed in its own.
                    readonly property real cardWidth: (width - 32 - 24 * (columns - 1)) / columns
                    cellWidth: (width - 32) / columns
                    cellHeight: 270 + 24
                    model: page.logic.cards
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOff }
                    // The nudges scroll to the first or the last course with the default animation.
                    function glideTo(y) {
                        nudgeScroll.to = y
                        nudgeScroll.restart()
                    }
                    NumberAnimation {
                        id: nudgeScroll
                        objectName: "courseNudgeScroll"
                        target: grid
                        property: "contentY"
                        duration: TarvikMotion.standard
                        easing.type: Easing.Bezier
                        easing.bezierCurve: TarvikMotion.easeInOut
                    }
                    delegate: Item {
                        id: cell
                        required property courseRow modelData
                        required property int index
                        readonly property int column: index % grid.columns
                        width: grid.cellWidth
                        height: grid.cellHeight
                        DeskCourseCard {
                            x: cell.column * (grid.cardWidth + 24 - grid.cellWidth)
                            y: 0
                            width: grid.cardWidth
                            height: 270
                            courses: page.courses
                            course: parent.modelData
                            focused: parent.modelData.id === page.focused.id
                            riding: (page.courses.revision, page.courses.ridersOn(parent.modelData.id))
                            onActivated: page.logic.focusedID = parent.modelData.id
                        }
                    }
                }
                DeskScrollNudge {
                    up: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 28
                    shown: grid.contentY + grid.topMargin > 32
                    onActivated: grid.glideTo(grid.originY - grid.topMargin)
                }
                DeskScrollNudge {
                    up: false
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 28
                    shown: grid.contentHeight - grid.contentY - grid.height > 32
                    onActivated: grid.glideTo(Math.max(grid.originY - grid.topMargin, grid.originY + grid.contentHeight + grid.bottomMargin - grid.height))
                }
            }
        }

        Flickable {
            id: detailColumn
            visible: page.logic.hasFocus
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 500
            contentHeight: detail.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            DeskCourseDetail {
                id: detail
                width: 500
                courses: page.courses
                logic: page.logic
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "courseStepBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64 + 40
        color: Desk.panel
        Rectangle { width: parent.width; height: 1; color: Desk.line }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 36
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            DeskButton {
                objectName: "courseBack"
                title: "Back"
                icon: "chevron-left"
                kind: "glass"
                size: 64
                help: "Back without riding"
                onAction: page.logic.back()
            }
            Text {
                objectName: "attribution"
                visible: page.logic.hasFocus && !page.own
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 6
                textFormat: Text.PlainText
                text: "\u00A9 OpenStreetMap contributors"
                font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 14)
                color: Desk.ink2
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 36
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            Text {
                objectName: "courseError"
                visible: page.courses.errorMessage !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, page.width * 0.35)
                wrapMode: Text.Wrap
                maximumLineCount: 3
                textFormat: Text.PlainText
                text: page.courses.errorMessage
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 16)
                color: VelmoraPalette.danger
            }
            DeskRideModePicker {
                visible: page.own
                anchors.verticalCenter: parent.verticalCenter
                view: page.logic.rideView
                ownIn3D: page.logic.ownIn3D
                onPick: (view) => page.logic.pickRideView(view)
            }
            DeskButton {
                objectName: "startRide"
                anchors.verticalCenter: parent.verticalCenter
                title: "Start ride"
                icon: "play"
                kind: "primary"
                size: 64
                enabled: page.logic.canStart && page.logic.hasFocus
                help: page.logic.startTooltip
                onAction: page.logic.start()
            }
        }
    }
}
