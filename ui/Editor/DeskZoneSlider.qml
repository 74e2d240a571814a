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
    Accessible.role: Accessible.Slider
    Accessible.name: qsTr("Power")

    Item {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: slider.width
        height: 4
        clip: true
        Row {
            spacing: 1
            Repeater {
                // No page while the editor is taken down after a save.
                model: slider.page ? DeskZoneSliderLogic.segmentWidths(slider.page.sliderCuts, slider.width) : []
                Rectangle {
                    required property real modelData
                    required property int index
                    width: modelData
                    height: 4
                    color: {
                        const colors = VelmoraPalette.zones
                        const c = colors[index % colors.length]
                        return Qt.rgba(c.r, c.g, c.b, 0.55)
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "zoneSliderShadow"
        x: DeskZoneSliderLogic.knobX(slider.value, slider.width) - 9
        y: 1
        width: 18
        height: 18
        radius: 9
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    Rectangle {
        objectName: "zoneSliderThumb"
        x: DeskZoneSliderLogic.knobX(slider.value, slider.width) - 9
        width: 18
        height: 18
        radius: 9
        color: "white"
    }
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => slider.page.setFromSlider(slider.block, slider.key, mouse.x, slider.width)
        onPositionChanged: (mouse) => slider.page.setFromSlider(slider.block, slider.key, mouse.x, slider.width)
    }
}
