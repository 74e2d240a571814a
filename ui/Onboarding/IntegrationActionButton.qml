import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// The connect button of a service row: its title in semibold 13, or a small spinner (and no
// clicks) while busy; at least 44 wide and 36 high, in the glass look with a 10-point radius.
SignInButton {
    id: button
    property bool busy: false

    objectName: "integrationAction"
    kind: "glass"
    outlineRadius: 10
    enabled: !busy
    implicitHeight: 36
    implicitWidth: Math.max(44, implicitContentWidth + 32)
    Accessible.name: title
    contentItem: Item {
        // The spinner's width while busy, else the title's (the text below).
        implicitWidth: button.busy ? 16 : children[0].implicitWidth
        Text {
            anchors.centerIn: parent
            visible: !button.busy
            text: button.title
            textFormat: Text.PlainText
            color: button.look.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
        }
        DeskSpinner {
            objectName: "integrationSpinner"
            ink: button.look.ink
            anchors.centerIn: parent
            visible: button.busy
            running: visible
            width: 16
            height: 16
        }
    }
}
