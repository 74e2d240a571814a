pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.ClubBadge
import Tarvik.Clubs

// "Club logo": a picture chosen or dropped, a square of it placed by dragging and zooming, seen at
// three badge sizes, and saved as the club's logo; or the logo removed.
Rectangle {
    id: sheet

    // The page's DesktopClubsLogic; the sheet edits its shown club.
    required property DesktopClubsLogic clubs
    readonly property alias editor: editing
    readonly property real canvasSide: 320
    readonly property real frameSide: 240

    objectName: "clubLogoSheet"
    // Escape puts the sheet away, as every other sheet of the window does, also from a field.
    Keys.onEscapePressed: sheet.clubs.sheet = ""
    width: 640
    height: column.implicitHeight + 52
    radius: 16
    color: Desk.panel

    DeskClubLogoLogic {
        id: editing
        clubs: sheet.clubs
    }

    // One look at the logo: the placed picture, the monogram while removal waits, else the
    // club's badge as it is.
    component Preview: Item {
        id: preview
        property real side: 64
        width: side
        height: side
        DeskClubBadge {
            visible: !editing.hasImage
            size: preview.side
            initials: sheet.clubs.club.initials
            clubColor: sheet.clubs.club.id !== "" ? sheet.clubs.club.color : Desk.panel2
            logo: editing.removing ? "" : sheet.clubs.club.logo
        }
        DeskLogoPlacement {
            visible: editing.hasImage
            anchors.fill: parent
            logic: editing
            side: preview.side
            radius: preview.side * 0.28
        }
        Rectangle {
            visible: editing.hasImage
            anchors.fill: parent
            radius: preview.side * 0.28
            color: "transparent"
            border.color: Desk.line2
            border.width: 1
        }
    }

    Column {
        id: column
        x: 26; y: 26
        width: parent.width - 52
        spacing: 18

        Item {
            width: parent.width
            height: 36
            DeskTitle { anchors.verticalCenter: parent.verticalCenter; size: 30; caps: true; color: Desk.ink; text: qsTr("Club logo") }
            DeskButton {
                objectName: "clubLogoClose"
                anchors.right: parent.right
                icon: "close"
                label: qsTr("Close")
                kind: "ghost"
                size: 36
                round: true
                onAction: sheet.clubs.sheet = ""
            }
        }

        Row {
            width: parent.width
            spacing: 26

            Column {
                width: sheet.canvasSide
                spacing: 14

                Rectangle {
                    id: canvas
                    objectName: "clubLogoCanvas"
                    width: sheet.canvasSide
                    height: sheet.canvasSide
                    radius: 16
                    color: Desk.bg
                    clip: true
                    Accessible.name: qsTr("Logo crop")
                    property bool dropping: false

                    DeskLogoPlacement {
                        objectName: "clubLogoPlacement"
                        visible: editing.hasImage
                        anchors.fill: parent
                        logic: editing
                        side: sheet.frameSide
                        // The canvas's corners (its clip cuts only the rectangle).
                        radius: canvas.radius
                    }
                    // Dims what falls outside the crop window.
                    Item {
                        visible: editing.hasImage
                        anchors.fill: parent
                        readonly property real edge: (sheet.canvasSide - sheet.frameSide) / 2
                        Canvas {
                            id: scrim
                            objectName: "clubLogoScrim"
                            anchors.fill: parent
                            onPaint: {
                                const context = getContext("2d")
                                context.reset()
                                // Cut to the canvas's corners, as the picture under it.
                                context.beginPath()
                                context.roundedRect(0, 0, width, height, canvas.radius, canvas.radius)
                                context.clip()
                                context.fillStyle = Qt.rgba(0, 0, 0, 0.55)
                                context.fillRect(0, 0, width, height)
                                // The crop window is cut out of the dimming.
                                context.globalCompositeOperation = "destination-out"
                                context.fillStyle = "black"
                                context.beginPath()
                                context.roundedRect(parent.edge, parent.edge, sheet.frameSide, sheet.frameSide,
                                                    sheet.frameSide * 0.28, sheet.frameSide * 0.28)
                                context.fill()
                            }
                        }
                        Rectangle {
                            objectName: "clubLogoWindow"
                            anchors.centerIn: parent
                            width: sheet.frameSide
                            height: sheet.frameSide
                            radius: sheet.frameSide * 0.28
                            color: "transparent"
                            border.color: Qt.rgba(1, 1, 1, 0.9)
                            border.width: 1.5
                        }
                    }

                    Item {
                        visible: !editing.hasImage
                        anchors.fill: parent
                        Preview { anchors.centerIn: parent; side: sheet.frameSide; opacity: 0.5 }
                        Rectangle {
                            objectName: "clubLogoDropChip"
                            anchors.centerIn: parent
                            width: chip.implicitWidth + 28
                            height: chip.implicitHeight + 20
                            radius: 10
                            color: Qt.rgba(Desk.panel.r, Desk.panel.g, Desk.panel.b, 0.85)
                            Column {
                                id: chip
                                anchors.centerIn: parent
                                spacing: 6
                                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "plus"; size: 22; color: Desk.ink }
                                DeskText { textStyle: "label"; color: Desk.ink; text: qsTr("Drop an image here") }
                            }
                        }
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: 16
                        color: "transparent"
                        border.color: canvas.dropping ? Desk.sun : Desk.line2
                        border.width: canvas.dropping ? 2 : 1
                    }

                    MouseArea {
                        id: panArea
                        // A drag surface: "Choose image" and the arrow-free sheet's buttons do
                        // the same from the keys.
                        property bool pointerOnly: true
                        anchors.fill: parent
                        property point start
                        cursorShape: editing.hasImage ? Qt.OpenHandCursor : Qt.PointingHandCursor
                        onPressed: (mouse) => start = Qt.point(mouse.x, mouse.y)
                        onPositionChanged: (mouse) => editing.drag(mouse.x - start.x, mouse.y - start.y)
                        onReleased: editing.endDrag()
                        onCanceled: editing.endDrag()
                        onClicked: if (!editing.hasImage) editing.choose()
                    }
                    PinchHandler {
                        target: null
                        onScaleChanged: editing.pinch(activeScale)
                        onActiveChanged: if (!active) editing.endPinch()
                    }
                    DropArea {
                        anchors.fill: parent
                        keys: ["text/uri-list"]
                        onEntered: canvas.dropping = true
                        onExited: canvas.dropping = false
                        onDropped: (drop) => {
                            canvas.dropping = false
                            if (drop.hasUrls && drop.urls.length > 0) {
                                editing.open(drop.urls[0])
                                drop.accept()
                            }
                        }
                    }
                }

                // The row's tip lies over it, outside it: a disabled row takes no hover, and it is
                // just then that the tip says why it is off.
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: zoomRow.width
                    height: zoomRow.height
                    Row {
                        id: zoomRow
                        objectName: "clubLogoZoom"
                        readonly property bool live: editing.hasImage && editing.maximumZoom > 1
                        spacing: 10
                        enabled: live
                        opacity: live ? 1 : 0.45
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "minus"; size: 14; color: Desk.ink3 }
                        Slider {
                            objectName: "clubLogoZoomSlider"
                            anchors.verticalCenter: parent.verticalCenter
                            width: sheet.canvasSide - 68
                            from: 1
                            to: Math.max(1.0001, editing.maximumZoom)
                            value: editing.zoom
                            onMoved: editing.zoom = value
                        }
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "plus"; size: 14; color: Desk.ink3 }
                    }
                    DeskHoverTip {
                        objectName: "clubLogoZoomTip"
                        text: editing.hasImage && editing.maximumZoom <= 1 ? qsTr("This image is the smallest size, so it can't be cropped closer.") : ""
                    }
                }
            }

            Column {
                width: parent.width - sheet.canvasSide - 26
                spacing: 18

                Column {
                    objectName: "clubLogoPreviews"
                    spacing: 12
                    Row {
                        spacing: 12
                        Preview { anchors.bottom: parent.bottom; side: 64 }
                        Preview { anchors.bottom: parent.bottom; side: 36 }
                        Preview { anchors.bottom: parent.bottom; side: 20 }
                    }
                    Row {
                        spacing: 7
                        Preview { anchors.verticalCenter: parent.verticalCenter; side: 20 }
                        DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink2; maximumLineCount: 1; text: sheet.clubs.club.name }
                    }
                }
                DeskText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: qsTr("PNG, JPEG or HEIC, at least 512 × 512 px. It's cropped to a square: drag to position it, zoom to crop closer.")
                }
                Row {
                    spacing: 8
                    DeskButton {
                        objectName: "clubLogoChoose"
                        title: editing.hasImage ? qsTr("Replace") : qsTr("Choose image")
                        icon: "plus"
                        kind: "glass"
                        size: 38
                        onAction: editing.choose()
                    }
                    DeskButton {
                        objectName: "clubLogoRemove"
                        visible: editing.hasImage || (editing.hasLogo && !editing.removing)
                        title: qsTr("Remove")
                        icon: "trash"
                        kind: "plain"
                        size: 38
                        onAction: editing.remove()
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(40, problem.implicitHeight)
            DeskText {
                id: problem
                objectName: "clubLogoProblem"
                visible: text !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - buttons.width - 10
                wrapMode: Text.Wrap
                textStyle: "label"
                color: VelmoraPalette.danger
                text: editing.problem
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                DeskButton { objectName: "clubLogoCancel"; title: qsTr("Cancel"); kind: "ghost"; size: 40; onAction: sheet.clubs.sheet = "" }
                DeskButton {
                    objectName: "clubLogoSave"
                    title: qsTr("Save")
                    kind: "primary"
                    size: 40
                    enabled: editing.canSave
                    onAction: if (editing.save()) sheet.clubs.sheet = ""
                }
            }
        }
    }
}
