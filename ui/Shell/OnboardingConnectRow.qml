import QtQuick
import Tarvik.Design
import Tarvik.Shell

// A ride service offered during onboarding, with its pitch. Connecting a service needs its
// connection flow, which comes with the integrations; until then the row says what it is for
// and that it is connected later from the settings.
Rectangle {
    id: row

    property string service
    property string title
    property string pitch
    property QtObject appModel: null

    objectName: "connectRow-" + service
    implicitHeight: 54
    radius: 13
    color: DarkDesk.wash

    Column {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24 - later.width
        spacing: 1
        Text {
            text: row.title
            textFormat: Text.PlainText
            color: DarkDesk.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 14)
        }
        Text {
            width: parent.width
            elide: Text.ElideRight
            text: row.pitch
            textFormat: Text.PlainText
            color: DarkDesk.ink2
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
        }
    }
    Text {
        id: later
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "Later in Settings"
        textFormat: Text.PlainText
        color: DarkDesk.ink3
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 12)
    }
}
