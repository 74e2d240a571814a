import QtQuick
import Tarvik.Design

// A desk button drawn in the dark look whatever the app's appearance: the sign-in page and the
// onboarding panel are always dark. `title` and `iconName` make its label unless contentItem is given.
DeskPressable {
    id: control

    // "primary", "glass", "ghost", "plain".
    property string kind: "glass"
    property real outlineRadius: 14
    property string title: ""
    property string iconName: ""
    // A platform symbol name, drawn when no `iconName` is given.
    property string symbol: ""
    // The kit's tip under the pointer, for a button without words.
    property string help: ""
    property real titleSize: 17
    property int titleWeight: Font.DemiBold
    property color titleColor: look.ink
    readonly property var look: KitButtons.look(KitButtons.kindNamed(kind), hovered, pressed, enabled, true)

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    showsFocusRing: false
    controllerTarget: true
    controllerCornerRadius: outlineRadius
    opacity: look.opacity
    scale: look.scale
    implicitHeight: 48
    implicitWidth: implicitContentWidth + 32
    Accessible.name: title

    background: DeskButtonSurface {
        look: control.look
        radius: control.outlineRadius
        focusRing: control.visualFocus
        dark: true
    }
    contentItem: Item {
        // The label's own width (the row below), as the button's is made of it.
        implicitWidth: children[0].implicitWidth
        Row {
            anchors.centerIn: parent
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                objectName: "signInButtonIcon"
                visible: control.iconName !== "" || control.symbol !== ""
                name: control.iconName
                symbol: control.symbol
                size: 18
                color: control.titleColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                color: control.titleColor
                font: VelmoraFont.face(VelmoraFont.name(control.titleWeight, false), control.titleSize)
            }
        }
    }

    DeskHoverTip { objectName: "signInButtonTip"; text: control.help }
}
