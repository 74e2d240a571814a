import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Events
import Tarvik.Hosting

// The workout of a workout together in the ride step: the chosen workout with its profile and a
// way to change it, or an invitation to choose one. Either button opens the picker below the box;
// a pick is reported through `picked` and closes it. The sheet owns the draft: it shows the
// chosen workout here through `workoutName`, `workoutLine` and `workoutZwo`.
Rectangle {
    id: box

    // The workout library (WorkoutLibraryViewModel) and the rider's FTP for the profiles.
    property var library: null
    property int ftp: 200
    // The draft's workout; an empty name: none chosen.
    property string workoutName: ""
    property string workoutLine: ""
    property string workoutZwo: ""
    readonly property bool choosing: popup.opened
    readonly property alias picker: pickerLogic
    // The catalogue id of the picked row (read its workout from `picker`), its name and the ride
    // length it gives in minutes.
    signal picked(string id, string name, int minutes)

    objectName: "hostWorkoutPick"
    implicitWidth: 560
    height: 54
    radius: 10
    color: Desk.wash
    border.width: 1
    border.color: Desk.line2

    function choose() {
        pickerLogic.query = ""
        popup.open()
    }

    DeskHostWorkoutPickerLogic {
        id: pickerLogic
        library: box.library
        selected: box.workoutName
        onPicked: (id, name, minutes) => {
            popup.close()
            box.picked(id, name, minutes)
        }
    }

    Row {
        id: chosen
        visible: box.workoutName !== ""
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        DeskEventWorkoutProfile {
            objectName: "hostWorkoutPickProfile"
            anchors.verticalCenter: parent.verticalCenter
            width: 112
            height: 38
            zwo: box.workoutZwo
            ftp: box.ftp
            zoneColors: Desk.dayZones
            freeColor: Desk.line2
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: box.width - 12 - 112 - 12 - 8 - change.width - 6 - 12
            spacing: 2
            DeskText {
                objectName: "hostWorkoutPickName"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: "itemTitle"
                color: Desk.ink
                text: box.workoutName
            }
            DeskText {
                objectName: "hostWorkoutPickLine"
                monospacedDigits: true
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: "secondary"
                color: Desk.ink2
                text: box.workoutLine
            }
        }
    }
    Row {
        visible: box.workoutName === ""
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "power"
            size: 16
            color: Appearance.dark ? "#B58CFF" : "#6A3FC0"
        }
        DeskText {
            objectName: "hostWorkoutPickInvite"
            anchors.verticalCenter: parent.verticalCenter
            width: box.width - 12 - 16 - 12 - 8 - choose.width - 6
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textStyle: "secondary"
            color: Desk.ink2
            text: qsTr("Pick the workout everyone rides, each in ERG at their own FTP.")
        }
    }
    DeskButton {
        id: change
        objectName: "hostWorkoutChange"
        visible: box.workoutName !== ""
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        title: qsTr("Change")
        kind: "glass"
        size: 34
        onAction: box.choose()
    }
    DeskButton {
        id: choose
        objectName: "hostWorkoutChoose"
        visible: box.workoutName === ""
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        title: qsTr("Choose workout")
        icon: "plus"
        kind: "primary"
        size: 34
        onAction: box.choose()
    }

    Popup {
        id: popup
        objectName: "hostWorkoutPopup"
        DeskPopupLayer.covers: true
        y: box.height + 6
        x: Math.min(0, box.width - width)
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            radius: 12
            color: Desk.dayCard
            border.color: Desk.line
            border.width: 1
        }
        width: 400
        height: 440
        // Each opening starts with an empty search, focused, so typing goes straight into it.
        onOpened: picker.focusSearch()
        // Made apart from `contentItem`, which is set late, so the picker is known when it opens.
        readonly property DeskHostWorkoutPicker pickerView: DeskHostWorkoutPicker {
            id: picker
            logic: pickerLogic
            ftp: box.ftp
            onPicked: id => pickerLogic.pick(id)
        }
        contentItem: pickerView
    }
}
