import QtQuick
import Tarvik.Design
import Tarvik.Events

// The workout of a workout together as the riders who look at the event see it: its name, its
// length and how it is ridden, and its power profile drawn for the viewer's own FTP.
Rectangle {
    id: card

    // The workout's name, its line ("45m · ERG at your FTP, everyone on the same step") and its
    // ZWO text; the viewer's FTP.
    required property string name
    required property string line
    required property string zwo
    required property int ftp

    implicitHeight: 60
    radius: 10
    color: Desk.wash
    Accessible.role: Accessible.StaticText
    Accessible.name: name + ", " + line

    Column {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 28 - 150 - 14
        spacing: 2
        DeskText {
            objectName: "eventWorkoutName"
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: "itemTitle"
            color: Desk.ink
            text: card.name
        }
        DeskText {
            objectName: "eventWorkoutLine"
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: "secondary"
            color: Desk.ink2
            text: card.line
        }
    }
    DeskEventWorkoutProfile {
        objectName: "eventWorkoutProfile"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        height: 40
        zwo: card.zwo
        ftp: card.ftp
        zoneColors: Desk.dayZones
        freeColor: Desk.line2
    }
}
