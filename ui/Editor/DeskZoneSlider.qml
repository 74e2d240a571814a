pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Editor

// The zone slider: the rider's zones as a thin track (0 to 200 % FTP) and a white knob at the
// value; a click or a drag anywhere on the strip sets the value at the pointer.
Item {
    id: slider

    required property DeskEditorPageModel page
    required property string block
    required property string key
    property real value: 0

    objectName: "zoneSlider-" + key
    implicitHeight: 18
    height: 18
    // A slider from 0 to 2 (of FTP) in steps of 0.01 for the keyboard and assistive tools.
    readonly property real step: 0.01
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: qsTr("Power")
    Accessible.description: Math.round(value * 100) + " %"
    Accessible.onIncreaseAction: slider.write(slider.value + slider.step)
    Accessible.onDecreaseAction: slider.write(slider.value - slider.step)
    Keys.onRightPressed: slider.write(slider.value + slider.step)
    Keys.onUpPressed: slider.write(slider.value + slider.step)
    Keys.onLeftPressed: slider.write(slider.value - slider.step)
    Keys.onDownPressed: slider.write(slider.value - slider.step)
    function write(v) {
        slider.page.setField(slider.block, slider.key, Math.round(Math.min(2, Math.max(0, v)) * 100) / 100)
    }

    // The track, a capsule: each segment's rounded rectangle is cut square where it meets the
    // next, so only the track's two ends are round.
    Item {
        id: track
        objectName: "zoneSliderTrack"
        anchors.verticalCenter: parent.verticalCenter
        width: slider.width
        height: 4
        Row {
            spacing: 1
            Repeater {
                id: segments
                // No page while the editor is taken down after a save.
                model: slider.page ? DeskZoneSliderLogic.segmentWidths(slider.page.sliderCuts, slider.width) : []
                Item {
                    id: segment
                    required property real modelData
                    required property int index
                    readonly property bool first: index === 0
                    readonly property bool last: index === segments.count - 1
                    width: modelData
                    height: 4
                    clip: true
                    Rectangle {
                        objectName: "zoneSliderSegment"
                        x: segment.first ? 0 : -2
                        width: segment.width + (segment.first ? 0 : 2) + (segment.last ? 0 : 2)
                        height: 4
                        radius: 2
                        color: {
                            const colors = VelmoraPalette.zones
                            const c = colors[segment.index % colors.length]
                            return Qt.rgba(c.r, c.g, c.b, 0.55)
                        }
                    }
                }
            }
        }
    }
    // Black at 45 %, blurred by 2 and 1 down.
    DeskShadow {
        objectName: "zoneSliderShadow"
        anchors.fill: thumb
        anchors.margins: -spread
        color: Qt.rgba(0, 0, 0, 0.45)
        radius: 2
        offsetY: 1
        cornerRadius: 9
    }
    Rectangle {
        id: thumb
        objectName: "zoneSliderThumb"
        x: DeskZoneSliderLogic.knobX(slider.value, slider.width) - 9
        width: 18
        height: 18
        radius: 9
        color: "white"
        DeskFocusRing { visible: slider.activeFocus; cornerRadius: 9; gap: 2 }
    }
    MouseArea {
        // The drag surface; the slider itself takes the arrow keys.
        property bool pointerOnly: true
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => slider.page.setFromSlider(slider.block, slider.key, mouse.x, slider.width)
        onPositionChanged: (mouse) => slider.page.setFromSlider(slider.block, slider.key, mouse.x, slider.width)
    }
}
