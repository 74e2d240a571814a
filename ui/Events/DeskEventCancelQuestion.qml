import QtQuick
import Tarvik.Design

// The event sheet's "Cancel ride" question: who will be told, and a way back; dimmed behind,
// shadowed, growing in from 98 %, holding keys and controller while the sheet beneath is out
// of reach.
Rectangle {
    id: question

    property bool shown: false
    property string title
    property string message

    signal kept()
    signal confirmed()

    // The question takes the keys as it shows.
    function takeKeys() { cancelCard.forceActiveFocus() }

    objectName: "eventSheetCancelConfirm"
    visible: shown
    color: Qt.rgba(0, 0, 0, 0.35)
    // The controller stays on the question's buttons.
    readonly property int controllerLayer: 11
    // The backdrop; the question's own way back and Escape close it from the keys.
    MouseArea { property bool pointerOnly: true; anchors.fill: parent; onClicked: question.kept() }
    Rectangle {
        id: cancelCard
        objectName: "eventSheetCancelCard"
        anchors.centerIn: parent
        width: 380
        height: confirmColumn.implicitHeight + 40
        radius: 16
        color: Desk.dayCard
        scale: question.shown ? 1 : 0.98
        Behavior on scale {
            enabled: TarvikMotion.animates
            NumberAnimation { duration: 180; easing.type: Easing.OutQuad }
        }
        Accessible.role: Accessible.Dialog
        // Black at 45 %, blurred by 40 and 16 down, as every dialog casts.
        DeskShadow {
            objectName: "eventSheetCancelShadow"
            z: -1
            anchors.fill: parent
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.45)
            radius: 40
            cornerRadius: 16
            offsetY: 16
        }
        // Keeps the backdrop's click off the question.
        MouseArea { property bool pointerOnly: true; anchors.fill: parent }
        Column {
            id: confirmColumn
            x: 20; y: 20
            width: parent.width - 40
            spacing: 10
            DeskText {
                objectName: "eventSheetCancelTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                textStyle: "title"
                color: Desk.ink
                text: question.title
            }
            DeskText {
                objectName: "eventSheetCancelMessage"
                width: parent.width
                wrapMode: Text.WordWrap
                textStyle: "secondary"
                color: Desk.ink2
                text: question.message
            }
            Item { width: 1; height: 4 }
            Row {
                anchors.right: parent.right
                spacing: 8
                DeskButton {
                    objectName: "eventSheetKeep"
                    title: qsTr("Keep it")
                    kind: "ghost"
                    size: 34
                    onAction: question.kept()
                }
                DeskButton {
                    objectName: "eventSheetCancelConfirmed"
                    title: qsTr("Cancel ride")
                    kind: "danger"
                    size: 34
                    onAction: question.confirmed()
                }
            }
        }
    }
}
