pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The vertical rule at a scrubbed position with a ringed dot on each trace. `position` is the
// rule's x in its own coordinates; `dots` is a list of {y, color}. Takes no clicks.
Item {
    id: rule

    property real position: 0
    property var dots: []
    // The appearance the rule is drawn in; a chart on a screen that is always dark says so.
    property bool dark: Appearance.dark
    readonly property real drawnX: KitCharts.ruleX(position, width)

    enabled: false
    Accessible.ignored: true

    Rectangle {
        objectName: "ruleLine"
        x: rule.drawnX - 0.5
        width: 1
        height: rule.height
        color: KitColors.withOpacity(rule.dark ? DarkDesk.paletteInk : VelmoraPalette.ink, 0.9)
    }

    Repeater {
        model: rule.dots
        Item {
            required property var modelData
            x: rule.drawnX
            y: modelData.y
            Rectangle {
                x: -5.25; y: -5.25; width: 10.5; height: 10.5; radius: 5.25
                color: KitCharts.ringColor(rule.dark)
            }
            Rectangle {
                x: -3.5; y: -3.5; width: 7; height: 7; radius: 3.5
                color: parent.modelData.color
            }
        }
    }
}
