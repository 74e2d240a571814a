import QtQuick
import Tarvik.Design
import Tarvik.Account

// The rider's beta features switch: the coach and analysis widgets on the ride page.
DeskAccountCard {
    id: card

    required property var appModel

    objectName: "betaCard"
    title: qsTr("Beta features")
    DeskSwitch {
        objectName: "settings.betaFeatures"
        width: card.width - 40
        on: card.appModel.betaFeatures
        onToggled: (value) => card.appModel.betaFeatures = value
        Accessible.name: "Beta widgets"
        Column {
            width: parent.width
            spacing: 2
            DeskText { textStyle: "label"; color: Desk.ink; text: qsTr("Beta widgets") }
            DeskText {
                width: parent.width
                wrapMode: Text.WordWrap
                textStyle: "secondary"
                color: Desk.ink2
                text: qsTr("Adds the coach and analysis widgets to the ride page while we finish them. They may change or show rough numbers.")
            }
        }
    }
}
