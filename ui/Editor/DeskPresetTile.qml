import QtQuick
import Tarvik.Design
import Tarvik.Library
import Tarvik.Editor

// A preset of the palette: its block's shape, title and detail. A click or Alt and its digit
// adds it; it can also be dragged onto the profile, carrying the preset's payload as text.
Item {
    id: tile

    required property editorPreset preset
    required property DeskEditorPageModel page
    // The editor's shortcuts are live.
    property bool shortcuts: true
    signal action()

    // The modifier keys held in the window (Qt.AltModifier and the like).
    property int heldModifiers: 0
    readonly property bool optionHeld: heldModifiers === Qt.AltModifier

    objectName: "presetTile-" + preset.index
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 10
        // Hovered: brightened by 0.03 and outlined, both easing out over 0.12 s.
        color: hover.hovered ? KitColors.brightened(Desk.panel2, 0.03) : Desk.panel2
        border.width: 1
        border.color: hover.hovered ? Desk.line2 : KitColors.withOpacity(Desk.line2, 0)
        Behavior on color { enabled: TarvikMotion.animates; ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
        Behavior on border.color { enabled: TarvikMotion.animates; ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
        Column {
            id: column
            x: 12
            y: 12
            width: tile.width - 24
            spacing: 8
            DeskBlockShape {
                width: parent.width
                height: 34
                opacity: 0.88
                segments: tile.preset.segments
                ftp: tile.page.ftp
                bounds: tile.page.zoneBounds
                zoneColors: VelmoraPalette.zones
                dashColor: Desk.ink3
            }
            Column {
                width: parent.width
                spacing: 2
                DeskText {
                    width: parent.width
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.round(font.pixelSize * 0.8)
                    textStyle: "label"
                    color: Desk.ink
                    text: tile.preset.title
                }
                DeskText { width: parent.width; elide: Text.ElideRight; textStyle: "secondary"; color: Desk.ink2; text: tile.preset.detail }
            }
        }
    }
    DeskKeys {
        objectName: "shortcutHint"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        keys: ["Alt", String(tile.preset.digit)]
        compact: true
        visible: opacity > 0
        opacity: tile.shortcuts && tile.optionHeld ? 1 : 0
        scale: 0.9 + 0.1 * opacity
        Behavior on opacity { enabled: TarvikMotion.animates; NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut } }
    }

    // The drag's image: the preset's shape at 120 × 34, following the pointer.
    Item {
        id: dragImage
        width: 120
        height: 34
        visible: drag.active
        Drag.active: drag.active
        Drag.dragType: Drag.Internal
        Drag.hotSpot: Qt.point(60, 17)
        Drag.keys: ["text/plain"]
        Drag.mimeData: { "text/plain": tile.preset.payload }
        readonly property string payload: tile.preset.payload
        DeskBlockShape {
            anchors.fill: parent
            opacity: 0.88
            segments: tile.preset.segments
            ftp: tile.page.ftp
            bounds: tile.page.zoneBounds
            zoneColors: VelmoraPalette.zones
            dashColor: Desk.ink3
        }
        states: State {
            when: !drag.active
            PropertyChanges { target: dragImage; x: (tile.width - 120) / 2; y: (tile.height - 34) / 2 }
        }
    }
    HoverHandler { id: hover }
    DeskPressable {
        anchors.fill: parent
        radius: 10
        text: tile.preset.accessible
        onClicked: tile.action()
    }
    DragHandler {
        id: drag
        target: dragImage
        onActiveChanged: if (!active) dragImage.Drag.drop()
    }
    Shortcut {
        sequence: "Alt+" + tile.preset.digit
        enabled: tile.shortcuts && tile.enabled
        onActivated: tile.action()
    }
    DeskHoverTip { text: tile.preset.tooltip }
}
