import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Onboarding

// The searching row of the trainer step: a spinner and what is being looked for.
Item {
    id: looking

    property string text

    implicitHeight: 36
    Row {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Item {
            width: 36
            height: 20
            DeskSpinner {
                objectName: "lookingSpinner"
                anchors.centerIn: parent
                ink: DarkDesk.ink2
                width: 18
                height: 18
                // A spinner tells that work goes on: it turns under reduced motion too.
                running: looking.visible
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: looking.text
            textFormat: Text.PlainText
            color: DarkDesk.ink2
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
        }
    }
}
