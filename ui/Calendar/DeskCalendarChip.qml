import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Calendar
import Tarvik.RideScreen
import Tarvik.RidePage

// One calendar entry as a small card: the title (a check for a ride, struck through when
// missed), duration and TSS or "Missed", and a strip of the planned blocks in zone colours.
// Clicking opens the entry; its context menu removes it when the page allows.
DeskPressable {
    id: chip

    // {key, title, detail, kind, fromTrainingPeaks, removable, accessibleName, blocks, baseline,
    // trace}
    required property calendarChipRow entry
    signal opened()
    signal remove()

    readonly property bool ridden: entry.kind === "ridden"
    readonly property bool missed: entry.kind === "missed"

    objectName: "calendarChip"
    implicitHeight: column.implicitHeight + 6
    radius: 10
    cursorShape: Qt.PointingHandCursor
    hasMenu: entry.removable
    onClicked: chip.opened()
    onMenuRequested: (x, y) => menu.popup(chip, x, y)
    Accessible.role: Accessible.Button
    Accessible.name: entry.accessibleName

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 10
        clip: true
        color: chip.hovered ? Desk.wash : (chip.ridden ? Desk.panel2 : "transparent")
        border.width: chip.ridden ? 0 : 1
        border.color: chip.missed ? Desk.line : KitColors.withOpacity(Desk.sun, 0.45)
        Behavior on color { enabled: !Appearance.reduceMotion; ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }

        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 6
            spacing: 1

            Row {
                x: 8
                width: parent.width - 16
                spacing: 4
                Icon {
                    visible: chip.ridden
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 12
                    width: 12
                    height: 12
                    color: Desk.ok
                }
                DeskText {
                    objectName: "calendarChipTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (chip.ridden ? 16 : 0) - (logo.visible ? logo.width + 6 : 0)
                    textStyle: "secondary"
                    text: chip.entry.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.strikeout: chip.missed
                    color: chip.missed ? Desk.ink3 : Desk.ink
                }
                // The service's own mark, as its settings card draws it.
                DeskServiceLogo {
                    id: logo
                    objectName: "calendarChipTrainingPeaks"
                    visible: chip.entry.fromTrainingPeaks
                    anchors.verticalCenter: parent.verticalCenter
                    assetName: "TrainingPeaksLogo"
                    size: 14
                    radius: size * 0.24
                }
            }
            DeskText {
                objectName: "calendarChipDetail"
                x: 8
                width: parent.width - 16
                textStyle: "caption"
                monospacedDigits: true
                text: chip.entry.detail
                color: Desk.ink3
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            // 3 points from the detail to the strip, with the column's spacing on both sides.
            Item { width: 1; height: 1 }
            // A ride without a library workout: its recorded power over its targets, or a dashed
            // line until the trace has come.
            RideMiniProfile {
                objectName: "calendarChipTrace"
                visible: chip.entry.trace !== undefined && chip.entry.trace !== null
                width: parent.width
                height: visible ? 26 : 0
                profile: visible ? chip.entry.trace : undefined
                powerColor: DeskRideInk.power
                haloColor: Desk.panel2
                dashColor: KitColors.withOpacity(Desk.ink, 0.85)
            }
            // The strip reaches both edges of the chip.
            Canvas {
                id: strip
                objectName: "calendarChipStrip"
                visible: !(chip.entry.trace !== undefined && chip.entry.trace !== null)
                width: parent.width
                height: visible ? 26 : 0
                opacity: chip.ridden ? 1 : (chip.missed ? 0.25 : 0.55)
                readonly property list<calendarBlock> blocks: chip.entry.blocks
                readonly property bool grey: chip.missed
                // The day palette's zone colours of the app's appearance, painted afresh when it flips.
                readonly property var zones: Desk.dayZones
                onZonesChanged: requestPaint()
                onBlocksChanged: requestPaint()
                onWidthChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const list = blocks || []
                    for (let i = 0; i < list.length; ++i) {
                        const points = list[i].points
                        if (points.length < 4)
                            continue
                        const c = list[i].zone >= 0 ? zones[list[i].zone % zones.length] : DarkDesk.gray
                        const g = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b
                        ctx.fillStyle = grey ? Qt.rgba(g, g, g, 1) : c
                        ctx.beginPath()
                        ctx.moveTo(points[0] * width, points[1] * height)
                        for (let p = 2; p + 1 < points.length; p += 2)
                            ctx.lineTo(points[p] * width, points[p + 1] * height)
                        ctx.closePath()
                        ctx.fill()
                    }
                    if (chip.entry.baseline && list.length === 0) {
                        ctx.strokeStyle = Desk.ink3
                        ctx.lineWidth = 1
                        ctx.setLineDash([3, 3])
                        ctx.beginPath()
                        ctx.moveTo(0, height - 1.5)
                        ctx.lineTo(width, height - 1.5)
                        ctx.stroke()
                    }
                }
                Connections {
                    target: Appearance
                    function onDarkChanged() { strip.requestPaint() }
                }
            }
        }
    }

    ToolTip.visible: chip.hovered
    ToolTip.delay: 800
    ToolTip.text: chip.entry.title

    Menu {
        id: menu
        objectName: "calendarChipMenu"
        DeskPopupLayer.covers: true
        DeskMenuItem {
            objectName: "calendarChipRemove"
            text: "Remove from calendar"
            onTriggered: chip.remove()
        }
    }
}
