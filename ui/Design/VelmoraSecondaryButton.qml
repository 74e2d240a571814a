import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// A secondary action of the shared screens: text in `foreground` on the surface colour, with
// the metrics of VelmoraButton.
DeskPressable {
    id: control

    property color foreground: VelmoraPalette.ink
    property bool expands: false
    // A system symbol before the text, in the text's colour; none when empty.
    property string symbol: ""
    controllerTarget: true
    showsFocusRing: false
    readonly property bool controllerPrimary: false
    controllerCornerRadius: 8

    Layout.fillWidth: expands
    focusPolicy: Qt.StrongFocus
    leftPadding: 16
    rightPadding: 16
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    opacity: KitButtons.sharedOpacity(enabled, pressed)
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 6
            Icon {
                objectName: "buttonSymbol"
                visible: control.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                symbol: control.symbol
                size: 14
                color: control.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                textFormat: Text.PlainText
                font: KitButtons.sharedFont()
                color: control.foreground
            }
        }
    }

    background: Rectangle {
        radius: 8
        color: VelmoraPalette.surface
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: 12
            visible: control.visualFocus
            color: "transparent"
            border.width: 2
            border.color: Desk.sun
        }
    }
}
