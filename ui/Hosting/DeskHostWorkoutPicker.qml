pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Events
import Tarvik.Hosting

// The popover of the workout pick: a search field, focused as soon as it shows, over the
// hostable workouts of the rider's library, the chosen one filled. A click on a row reports it.
Rectangle {
    id: picker

    // The picker writes only its query.
    required property DeskHostWorkoutPickerLogic logic
    property int ftp: 200
    signal picked(string id)

    objectName: "hostWorkoutPicker"
    width: 400
    height: 440
    radius: 12
    color: Desk.dayCard

    function focusSearch() {
        search.focused = false
        search.focused = true
    }
    Component.onCompleted: focusSearch()

    Column {
        x: 12; y: 12
        width: parent.width - 24
        height: parent.height - 24
        spacing: 10

        DeskSearchField {
            id: search
            objectName: "hostWorkoutSearch"
            width: parent.width
            text: picker.logic.query
            onEdited: text => picker.logic.query = text
            onFocusEdited: value => search.focused = value
        }
        DeskText {
            objectName: "hostWorkoutEmpty"
            visible: picker.logic.rows.length === 0
            width: parent.width
            height: parent.height - search.height - parent.spacing
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            textStyle: "secondary"
            color: Desk.ink2
            text: picker.logic.emptyText
        }
        ListView {
            id: list
            objectName: "hostWorkoutList"
            visible: picker.logic.rows.length > 0
            width: parent.width
            height: parent.height - search.height - parent.spacing
            clip: true
            spacing: 2
            model: picker.logic.rows
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: DeskPressable {
                id: row
                required property hostWorkoutRow modelData
                objectName: "hostWorkoutRow." + modelData.id
                width: list.width - 12
                height: 54
                radius: 8
                ringGap: 0
                // The face's fill, as the row's own.
                readonly property color color: row.modelData.selected ? Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.14) : "transparent"
                background: Rectangle {
                    radius: 8
                    color: row.color
                }
                text: modelData.name + ", " + modelData.meta
                Accessible.selected: modelData.selected
                cursorShape: Qt.PointingHandCursor
                onClicked: picker.picked(row.modelData.id)
                Column {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 20 - 110 - 12
                    spacing: 2
                    DeskText {
                        objectName: "hostWorkoutRowName"
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textStyle: "itemTitle"
                        color: Desk.ink
                        text: row.modelData.name
                    }
                    DeskText {
                        objectName: "hostWorkoutRowMeta"
                        // The length and the stress in digits of equal width, as the kit's meta line.
                        monospacedDigits: true
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textStyle: "secondary"
                        color: Desk.ink2
                        text: row.modelData.meta
                    }
                }
                DeskEventWorkoutProfile {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 110
                    height: 34
                    zwo: row.modelData.zwo
                    ftp: picker.ftp
                    zoneColors: Desk.dayZones
                    freeColor: Desk.line2
                }
            }
        }
    }
}
