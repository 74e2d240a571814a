import QtQuick
import Tarvik.Design

// A settings row with a label and a value or control on the trailing side.
Item {
    id: row

    property string text: ""
    property string value: ""
    // The value's ink: the second ink unless the page asks for another.
    property color valueColor: Desk.ink2
    default property alias control: holder.data

    width: parent ? parent.width : 0
    height: Math.max(40, holder.childrenRect.height + 12, valueText.implicitHeight + 12)
    opacity: enabled ? 1 : 0.4

    DeskText {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        textStyle: "body"
        color: Desk.ink
    }
    DeskText {
        id: valueText
        objectName: row.objectName !== "" ? row.objectName + ".value" : "settingsValue"
        visible: row.value !== ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.value
        textStyle: "body"
        color: row.valueColor
    }
    Item {
        id: holder
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
