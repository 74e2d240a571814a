import QtQuick
import Tarvik.Design
import Tarvik.Shell
import Tarvik.Links

// Over the whole window while a link could not be opened on this desktop (no browser, no mail
// program): the address, to select or copy into one, with "Copy" and "Close". Escape and the
// backdrop close it.
Item {
    id: overlay

    objectName: "unopenedLink"
    visible: DeskLinks.unopened !== ""
    z: 1000
    DeskCoverKeys {
        cover: overlay
        holder: card
        shown: overlay.visible
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.5
        MouseArea {
            // A backdrop: Escape dismisses the card.
            property bool pointerOnly: true
            anchors.fill: parent
            onClicked: DeskLinks.dismiss()
        }
    }
    Rectangle {
        id: card
        objectName: "unopenedLinkCard"
        anchors.centerIn: parent
        width: Math.min(520, overlay.width - 48)
        height: column.implicitHeight + 52
        radius: 16
        color: Desk.panel
        border.color: Desk.line
        focus: true
        Keys.onEscapePressed: DeskLinks.dismiss()
        // The card keeps its own clicks from the backdrop.
        MouseArea { property bool pointerOnly: true; anchors.fill: parent }

        Column {
            id: column
            x: 26
            y: 26
            width: card.width - 52
            spacing: 14
            DeskText {
                objectName: "unopenedLinkTitle"
                width: parent.width
                textStyle: "title"
                color: Desk.ink
                text: DeskLinks.privateWindow ? qsTr("Couldn't open a private window") : qsTr("Couldn't open the link")
            }
            DeskText {
                width: parent.width
                textStyle: "secondary"
                color: Desk.ink2
                wrapMode: Text.Wrap
                text: DeskLinks.privateWindow
                      ? qsTr("Your browser can't be asked for a private window from here. Copy this address into a private window of your browser, so you don't sign in with another rider's session.")
                      : qsTr("Copy this address into your browser or mail app to go on.")
            }
            Rectangle {
                width: parent.width
                height: address.contentHeight + 20
                radius: 8
                color: Desk.bg
                border.color: Desk.line
                TextEdit {
                    id: address
                    objectName: "unopenedLinkAddress"
                    x: 10
                    y: 10
                    width: parent.width - 20
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    textFormat: TextEdit.PlainText
                    color: Desk.ink
                    font.family: "monospace"
                    font.pixelSize: 12
                    text: DeskLinks.unopened
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                DeskButton {
                    objectName: "unopenedLinkClose"
                    kind: "ghost"
                    title: qsTr("Close")
                    size: 36
                    onAction: DeskLinks.dismiss()
                }
                DeskButton {
                    objectName: "unopenedLinkCopy"
                    kind: "primary"
                    icon: DeskLinks.copied ? "check" : "copy"
                    title: DeskLinks.copied ? qsTr("Copied") : qsTr("Copy")
                    size: 36
                    onAction: DeskLinks.copy()
                }
            }
        }
    }
}
