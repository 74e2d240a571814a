pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Library

// The day of a start: the date in a box that opens the month picker below it. A pick keeps the
// time of day and closes the picker. Controlled: it shows `date` and emits `picked`.
Item {
    id: field

    // Seconds since 1970.
    property double date
    property double now
    property string text
    property bool open: false
    signal picked(double date)

    implicitWidth: 180
    implicitHeight: 42
    width: 180
    height: 42

    DeskHostInputBox {
        objectName: "dateFieldBox"
        anchors.fill: parent
        active: field.open
    }
    DeskPressable {
        objectName: "dateField"
        anchors.fill: parent
        leftPadding: 14; rightPadding: 14
        text: qsTr("Date, ") + field.text
        onClicked: field.open = true
        background: null
        contentItem: Row {
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "calendar"; size: 16; color: Desk.ink2 }
            DeskText {
                objectName: "dateFieldText"
                anchors.verticalCenter: parent.verticalCenter
                width: 180 - 28 - 16 - 13 - 20
                textStyle: "label"; color: Desk.ink
                elide: Text.ElideRight; maximumLineCount: 1
                text: field.text
            }
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron-down"; size: 13; color: Desk.ink3 }
        }
    }
    Popup {
        id: popover
        DeskPopupLayer.covers: true
        y: field.height + 6
        padding: 0
        visible: field.open
        onClosed: field.open = false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle { radius: 12; color: Desk.dayCard; border.color: Desk.line2; border.width: 1 }
        // Made apart from `contentItem`, which is set late; the month picker in it is made afresh
        // each time the popover shows, and the holder takes its size.
        readonly property Item pickerHolder: Item {
            objectName: "datePopover"
            implicitWidth: pickers.count > 0 ? pickers.itemAt(0).width : 0
            implicitHeight: pickers.count > 0 ? pickers.itemAt(0).height : 0
            Repeater {
                id: pickers
                model: popover.visible ? 1 : 0
                DeskMonthPicker {
                    id: picker
                    date: field.date
                    now: field.now
                    onDateChanged: if (picker.date !== field.date) field.picked(picker.date)
                    onDone: field.open = false
                }
            }
        }
        contentItem: pickerHolder
    }
}
