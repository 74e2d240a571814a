pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The view panel: one row per section (View, Light, Road shown) of option buttons; a click
// reports the option's section and place.
Item {
    id: panel

    property var sections: []
    signal pick(int section, int option)

    objectName: "ride.viewPanel"
    implicitWidth: column.implicitWidth + 28
    implicitHeight: column.implicitHeight + 28

    // The ride's display is drawn dark whatever the appearance; so is this panel over it.
    DeskGlass { anchors.fill: parent; radius: 20; dark: true }

    Column {
        id: column
        x: 14; y: 14
        spacing: 12
        Repeater {
            model: panel.sections
            Row {
                id: sectionRow
                required property var modelData
                required property int index
                spacing: 8
                Text {
                    width: 92
                    anchors.verticalCenter: parent.verticalCenter
                    text: sectionRow.modelData.title
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
                    color: DarkDesk.ink2
                }
                Repeater {
                    model: sectionRow.modelData.options
                    DeskButton {
                        required property var modelData
                        required property int index
                        objectName: "viewOption"
                        title: modelData.title
                        size: 40
                        focusPolicy: Qt.TabFocus
                        kind: modelData.on ? (modelData.lead ? "primary" : "hot") : "liquid"
                        // Over the ride's display, in its dark look whatever the app's: the
                        // chosen light's ink then stands out from its tint.
                        dark: true
                        Accessible.selected: modelData.on
                        onAction: panel.pick(sectionRow.index, index)
                    }
                }
            }
        }
    }
}
