import QtQuick
import Tarvik.Design
import Tarvik.Account

// One editable number of a card: the title with a pencil shown on hover or while selected, the
// value as a ride numeral and its unit. With `editable` it is a button that reports `clicked`.
DeskPressable {
    id: cell
    radius: 16

    property string title
    property string value
    property string unit
    property bool selected: false
    property bool editable: true

    objectName: "metricCell"
    enabled: true
    hoverEnabled: editable
    focusPolicy: editable ? Qt.StrongFocus : Qt.NoFocus
    implicitHeight: column.implicitHeight + 24
    Accessible.role: editable ? Accessible.Button : Accessible.StaticText
    Accessible.name: title + ", " + value + " " + unit
    Accessible.description: editable ? "Edit" : ""
    Accessible.selected: selected

    background: Rectangle {
        radius: 16
        color: cell.selected ? Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.08)
             : cell.editable && cell.hovered ? Desk.wash
             : Qt.rgba(Desk.wash.r, Desk.wash.g, Desk.wash.b, Desk.wash.a * 0.5)
        border.width: cell.selected ? 1.5 : 0
        border.color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.6)
        Behavior on color { enabled: TarvikMotion.animates; ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
    }
    Column {
        id: column
        x: 14
        y: 12
        width: cell.width - 28
        spacing: 4
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, 12)
            DeskText {
                id: titleText
                objectName: "metricTitle"
                width: parent.width - 16
                elide: Text.ElideRight
                textStyle: "secondary"
                color: Desk.ink2
                text: cell.title
            }
            Icon {
                objectName: "metricPencil"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: cell.editable
                opacity: cell.hovered || cell.selected ? 1 : 0
                name: "pencil"
                size: 12
                color: Desk.sun
            }
        }
        Row {
            spacing: 4
            RideNumeral {
                id: numeral
                objectName: "metricValue"
                text: cell.value
                size: 24
                color: Desk.ink
            }
            DeskText {
                objectName: "metricUnit"
                anchors.bottom: numeral.bottom
                anchors.bottomMargin: 3
                textStyle: "secondary"
                color: Desk.ink2
                text: cell.unit
            }
        }
    }
}
