pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// A keyboard shortcut as key caps: one cap per key, or in compact form one cap for all keys.
// Texts are shown as given. A cap is at least `capWidth` wide (or as wide as it is high).
Row {
    id: root

    property var keys: []
    property bool compact: false
    property var capWidth: undefined
    readonly property var metrics: KitKeys.cap(compact)

    spacing: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: KitKeys.label(root.keys)

    Repeater {
        model: KitKeys.caps(root.keys, root.compact)

        Item {
            id: cap
            required property string modelData
            readonly property real padding: KitKeys.padding(modelData, root.compact)
            objectName: "keyCap"
            height: root.metrics.height
            width: Math.max(root.capWidth !== undefined ? root.capWidth : root.metrics.height,
                            label.implicitWidth + 2 * padding)
            Accessible.ignored: true

            // The sharp line along the bottom edge.
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: -1
                radius: root.metrics.radius
                color: Qt.rgba(0, 0, 0, 0.35)
            }
            Rectangle {
                anchors.fill: parent
                radius: root.metrics.radius
                color: Desk.panel2
                border.width: 1
                border.color: Desk.line
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: cap.modelData
                textFormat: Text.PlainText
                font.pixelSize: root.metrics.fontSize
                font.weight: Font.Medium
                color: Desk.ink2
            }
        }
    }
}
