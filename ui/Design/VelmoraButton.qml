import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// The main action of the shared screens: white text on a tinted fill (VelmoraButtonStyle).
// 40 pt high at least, 16 pt of padding; 0.4 opacity when disabled, 0.75 while pressed.
DeskPressable {
    id: control

    property color tint: VelmoraPalette.buttonFill
    // Takes the full width offered inside a layout.
    property bool expands: false
    // A system symbol before the text, in the text's colour; none when empty.
    property string symbol: ""
    controllerTarget: true
    showsFocusRing: false
    readonly property bool controllerPrimary: true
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
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                textFormat: Text.PlainText
                font: KitButtons.sharedFont()
                color: "white"
            }
        }
    }

    background: Rectangle {
        radius: 8
        color: control.tint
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
