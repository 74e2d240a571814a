import QtQuick
import Tarvik.Design
import Tarvik.Account

// A large number and its unit.
Row {
    id: stat
    property string value
    property string unit
    spacing: 5
    RideNumeral {
        id: numeral
        objectName: "statValue"
        text: stat.value
        size: 34
        color: Desk.ink
    }
    DeskText {
        anchors.bottom: numeral.bottom
        anchors.bottomMargin: 4
        textStyle: "secondary"
        color: Desk.ink2
        text: stat.unit
    }
}
