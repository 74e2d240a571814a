import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// "or" between two hairlines.
Item {
    implicitHeight: 22
    Accessible.ignored: true
    Rectangle { anchors.verticalCenter: parent.verticalCenter; anchors.left: parent.left; anchors.right: orText.left; anchors.rightMargin: 12; height: 1; color: DarkDesk.line2 }
    Text {
        id: orText
        anchors.centerIn: parent
        text: "or"
        textFormat: Text.PlainText
        color: DarkDesk.ink3
        font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 14)
    }
    Rectangle { anchors.verticalCenter: parent.verticalCenter; anchors.left: orText.right; anchors.leftMargin: 12; anchors.right: parent.right; height: 1; color: DarkDesk.line2 }
}
