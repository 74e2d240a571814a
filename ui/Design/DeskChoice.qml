pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A segmented choice: one capsule per option inside a capsule. It never changes `selected`
// itself; clicking a segment emits `choose(option)` (also for the selected one).
Rectangle {
    id: choice

    property var options: []
    property var selected
    property bool compact: false
    // The text of an option; a choice whose options are not their own texts overrides it.
    function label(option) { return String(option) }
    signal choose(var option)

    readonly property real pad: compact ? 2 : 3

    implicitWidth: row.implicitWidth + 2 * pad
    implicitHeight: row.implicitHeight + 2 * pad
    radius: height / 2
    color: Desk.panel2

    Row {
        id: row
        x: choice.pad
        y: choice.pad
        spacing: 2

        Repeater {
            model: choice.options

            DeskPressable {
                id: segment
                required property var modelData
                readonly property bool isSelected: modelData === choice.selected
                objectName: "choiceSegment"
                focusPolicy: Qt.StrongFocus
                showsFocusRing: false
                leftPadding: choice.compact ? 12 : 14
                rightPadding: choice.compact ? 12 : 14
                implicitHeight: choice.compact ? 26 : 32
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                Accessible.role: Accessible.RadioButton
                Accessible.name: choice.label(modelData)
                Accessible.selected: isSelected
                Accessible.checked: isSelected
                contentItem: Text {
                    text: choice.label(segment.modelData)
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), choice.compact ? 12 : 13)
                    color: segment.isSelected ? Desk.bg : Desk.ink2
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: height / 2
                    color: segment.isSelected ? Desk.ink : "transparent"
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -2
                        radius: height / 2
                        visible: segment.visualFocus
                        color: "transparent"
                        border.width: 2
                        border.color: Desk.sun
                    }
                }
                onClicked: choice.choose(modelData)
            }
        }
    }
}
