pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The FTP a finished test suggests, next to the current one, with how it was derived. Keep
// (Escape, the close icon) calls `close`; Use (Return) calls `save(watts)`, which answers ""
// when the FTP was stored or the failure's description, shown under the explanation while the
// dialog stays open.
Rectangle {
    id: dialog

    // The test and its estimate.
    required property deskFTPTestLine result
    required property int currentFTP
    // "Use" asks the caller to store the estimate; the caller answers with `saved`.
    signal saveRequested(int watts)
    signal close()

    property string error: ""

    function accept() {
        dialog.saveRequested(dialog.result.watts)
    }
    // The answer to a save: "" when the FTP is stored (the dialog closes), else the failure's
    // description, shown while the dialog stays open.
    function saved(failure: string) {
        if (failure !== "")
            dialog.error = DeskFTPTestText.failedText(failure)
        else
            dialog.close()
    }

    objectName: "ftpTestDialog"
    width: 560
    implicitHeight: column.implicitHeight + 64
    height: implicitHeight
    radius: 16
    color: Desk.panel
    Accessible.role: Accessible.Dialog

    Shortcut { sequences: ["Return", "Enter"]; enabled: dialog.visible; onActivated: dialog.accept() }
    Shortcut { sequence: "Escape"; enabled: dialog.visible; onActivated: dialog.close() }

    DeskShadow {
        z: -1
        anchors.fill: parent
        anchors.margins: -spread
        color: Qt.rgba(0, 0, 0, 0.4)
        radius: 40
        offsetY: 16
        cornerRadius: 16
    }

    Column {
        id: column
        x: 32
        y: 32
        width: dialog.width - 64
        spacing: 24

        Item {
            width: parent.width
            height: Math.max(methodTitle.implicitHeight, closeButton.implicitHeight)
            DeskText {
                id: methodTitle
                objectName: "ftpMethodTitle"
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "eyebrow"
                color: Desk.ink3
                text: DeskFTPTestText.title(dialog.result).toUpperCase()
            }
            DeskButton {
                id: closeButton
                objectName: "ftpClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                label: qsTr("Keep current FTP")
                kind: "ghost"
                size: 32
                onAction: dialog.close()
            }
        }

        Column {
            width: parent.width
            spacing: 8
            DeskTitle {
                objectName: "ftpTitle"
                size: 30
                caps: true
                color: Desk.ink
                text: qsTr("Your next FTP")
            }
            DeskText {
                width: parent.width
                textStyle: "secondary"
                color: Desk.ink2
                wrapMode: Text.Wrap
                text: qsTr("A suggestion based on the power you actually rode.")
            }
        }

        // The current FTP stands on the big number's baseline, the change hangs below it.
        Item {
            width: parent.width
            height: Math.max(numberRow.implicitHeight, changeColumn.y + changeColumn.implicitHeight)
            Row {
                id: numberRow
                spacing: 12
                Text {
                    id: bigNumber
                    objectName: "ftpSuggested"
                    text: String(dialog.result.watts)
                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 69)
                    color: Desk.ink
                    textFormat: Text.PlainText
                }
                Text {
                    anchors.baseline: bigNumber.baseline
                    text: "W"
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 23)
                    color: Desk.ink
                    textFormat: Text.PlainText
                }
            }
            Column {
                id: changeColumn
                anchors.right: parent.right
                y: bigNumber.baselineOffset - currentLine.baselineOffset
                spacing: 5
                DeskText {
                    id: currentLine
                    objectName: "ftpCurrent"
                    anchors.right: parent.right
                    textStyle: "label"
                    color: Desk.ink2
                    text: DeskFTPTestText.currentText(dialog.currentFTP)
                }
                DeskText {
                    objectName: "ftpChange"
                    anchors.right: parent.right
                    textStyle: "label"
                    color: Desk.sun
                    text: DeskFTPTestText.change(dialog.result, dialog.currentFTP)
                }
            }
        }

        Rectangle {
            width: parent.width
            height: explanationColumn.implicitHeight + 40
            radius: 10
            color: Desk.wash
            Column {
                id: explanationColumn
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 12
                DeskText {
                    width: parent.width
                    textStyle: "label"
                    color: Desk.ink
                    text: qsTr("How we calculated it")
                }
                DeskText {
                    objectName: "ftpExplanation"
                    width: parent.width
                    textStyle: "body"
                    color: Desk.ink2
                    wrapMode: Text.Wrap
                    text: DeskFTPTestText.explanation(dialog.result)
                }
                DeskText {
                    width: parent.width
                    textStyle: "body"
                    color: Desk.ink2
                    wrapMode: Text.Wrap
                    text: qsTr("This estimate assumes an all-out test effort. Accept it to update your FTP, power zones and future workout targets.")
                }
            }
        }

        DeskText {
            objectName: "ftpError"
            visible: dialog.error !== ""
            width: parent.width
            textStyle: "body"
            color: VelmoraPalette.danger
            wrapMode: Text.Wrap
            text: dialog.error
        }

        Item {
            width: parent.width
            height: 44
            DeskButton {
                objectName: "ftpKeep"
                title: DeskFTPTestText.keepText(dialog.currentFTP)
                kind: "glass"
                size: 44
                onAction: dialog.close()
            }
            DeskButton {
                objectName: "ftpUse"
                anchors.right: parent.right
                title: DeskFTPTestText.useText(dialog.result.watts)
                kind: "primary"
                size: 44
                onAction: dialog.accept()
            }
        }
    }
}
