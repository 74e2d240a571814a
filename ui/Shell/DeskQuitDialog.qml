import QtQuick
import Tarvik.Design

// "Done for today?": what a quit would lose, "Keep riding" (Escape; "Cancel" when no ride runs)
// and "Quit" (Return). It holds no state; the page that shows it decides what both buttons do.
Rectangle {
    id: dialog

    property bool hasActiveRide: false
    property bool hasDraft: false
    // The text of what would be lost, empty when nothing would be.
    property string message: ""
    // Without a ride in progress there is no riding to keep.
    readonly property string cancelTitle: hasActiveRide ? "Keep riding" : "Cancel"
    signal cancel()
    signal quit()

    objectName: "quitDialog"
    width: 400
    implicitHeight: column.implicitHeight + 64
    height: implicitHeight
    color: Desk.panel
    focus: true

    Keys.onEscapePressed: dialog.cancel()
    Keys.onReturnPressed: dialog.quit()
    Keys.onEnterPressed: dialog.quit()

    Column {
        id: column
        x: 32
        y: 32
        width: dialog.width - 64
        spacing: 0

        Rectangle {
            objectName: "quitBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 36
            color: Qt.alpha(VelmoraPalette.danger, 0.12)
            border.width: 1
            border.color: Qt.alpha(VelmoraPalette.danger, 0.35)
            Icon {
                anchors.centerIn: parent
                name: "quit"
                width: 30
                height: 30
                color: VelmoraPalette.danger
            }
        }
        Item { width: 1; height: 20 }
        DeskText {
            objectName: "quitTitle"
            width: parent.width
            textStyle: "title"
            color: Desk.ink
            text: "Done for today?"
            horizontalAlignment: Text.AlignHCenter
        }
        Item { width: 1; height: dialog.message !== "" ? 6 : 26 }
        DeskText {
            objectName: "quitMessage"
            visible: dialog.message !== ""
            width: parent.width
            textStyle: "secondary"
            color: Desk.ink2
            text: dialog.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { visible: dialog.message !== ""; width: 1; height: 26 }
        Row {
            width: parent.width
            spacing: 10
            DeskStyledButton {
                id: keep
                objectName: "quitKeepRiding"
                width: (parent.width - 10) / 2
                height: 44
                kind: "glass"
                outlineRadius: 12
                Accessible.name: dialog.cancelTitle
                onClicked: dialog.cancel()
                contentItem: DeskText {
                    objectName: "quitKeepRidingTitle"
                    textStyle: "itemTitle"
                    color: keep.ink
                    text: dialog.cancelTitle
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            DeskStyledButton {
                id: quitButton
                objectName: "quitQuit"
                width: (parent.width - 10) / 2
                height: 44
                kind: "danger"
                outlineRadius: 12
                Accessible.name: "Quit"
                onClicked: dialog.quit()
                contentItem: DeskText {
                    textStyle: "itemTitle"
                    color: quitButton.ink
                    text: "Quit"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
