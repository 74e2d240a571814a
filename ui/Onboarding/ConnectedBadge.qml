import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// A service row's done state: the check and "Connected" in the success colour, as high as the
// connect button so the row keeps its height.
Row {
    objectName: "connectedBadge"
    spacing: 6
    height: 36
    Accessible.role: Accessible.StaticText
    Accessible.name: "Connected"
    Icon { anchors.verticalCenter: parent.verticalCenter; name: "check"; size: 15; color: DarkDesk.ok }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "Connected"
        textFormat: Text.PlainText
        color: DarkDesk.ok
        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 13)
    }
}
