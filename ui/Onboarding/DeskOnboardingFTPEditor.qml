pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Onboarding

// The FTP editor: five rider levels with their estimates, or a typed FTP. Every choice goes
// straight into the setup; "Done" only closes.
DeskOnboardingPopover {
    id: editor

    required property FirstRideSetup setup
    signal closeRequested()

    objectName: "ftpEditor"
    title: "How do you ride?"
    subtitle: "Sets your workout targets. A ramp test makes it exact later."
    canFinish: setup.ftp !== undefined
    onDone: closeRequested()

    Column {
        width: 340
        spacing: 6
        Repeater {
            model: editor.setup.levels
            delegate: DeskPressable {
                id: levelRow
                required property firstRideLevelRow modelData
                readonly property bool selected: editor.setup.level === modelData.name
                objectName: "level-" + modelData.name
                width: 340
                height: 40
                radius: 11
                text: modelData.title
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title + ", " + modelData.estimate + " W"
                Accessible.checked: selected
                onClicked: {
                    editor.setup.chooseLevel(levelRow.modelData.name)
                    editor.setup.typeFTP("")
                    ftpInput.text = ""
                }
                background: Rectangle {
                    radius: 11
                    color: levelRow.selected ? Qt.rgba(DarkDesk.sun.r, DarkDesk.sun.g, DarkDesk.sun.b, 0.16) : DarkDesk.wash
                    border.width: 1.5
                    border.color: levelRow.selected ? DarkDesk.sun : "transparent"
                }
                Row {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    DeskOnboardingBars { anchors.verticalCenter: parent.verticalCenter; level: levelRow.modelData.name; on: levelRow.selected }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: levelRow.modelData.title
                        textFormat: Text.PlainText
                        color: DarkDesk.ink
                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 14)
                    }
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: levelRow.modelData.estimate + " W"
                    textFormat: Text.PlainText
                    color: levelRow.selected ? DarkDesk.sun : DarkDesk.ink2
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, true), 14)
                }
            }
        }
        Rectangle {
            objectName: "knownFTPRow"
            width: 340
            height: knownColumn.implicitHeight + 24
            radius: 13
            color: DarkDesk.wash
            Column {
                id: knownColumn
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - inputBox.width - 10
                spacing: 1
                Text {
                    text: "I know my FTP"
                    textFormat: Text.PlainText
                    color: DarkDesk.ink
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 14)
                }
                Text {
                    objectName: "ftpCaption"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: editor.setup.ftpInvalid ? editor.setup.ftpMessage : "The power you can hold for about an hour"
                    textFormat: Text.PlainText
                    color: editor.setup.ftpInvalid ? DarkDesk.danger : DarkDesk.ink2
                    font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 12)
                }
            }
            Rectangle {
                id: inputBox
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 34 + 24 + 3 + wLabel.implicitWidth
                height: 38
                radius: 10
                color: DarkDesk.wash
                border.width: 1.5
                border.color: ftpInput.activeFocus ? DarkDesk.sun : "transparent"
                TextInput {
                    id: ftpInput
                    objectName: "ftpField"
                    x: 12
                    width: 34
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: TextInput.AlignRight
                    color: DarkDesk.ink
                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 18)
                    text: editor.setup.knownFTP !== undefined ? String(editor.setup.knownFTP) : ""
                    Accessible.name: "FTP in watts"
                    activeFocusOnTab: true
                    // The first three digits typed count; anything else is dropped.
                    onTextEdited: {
                        var digits = text.replace(/[^0-9]/g, "").substring(0, 3)
                        if (digits !== text)
                            text = digits
                        editor.setup.typeFTP(digits)
                    }
                    onAccepted: if (editor.setup.ftp !== undefined) editor.closeRequested()
                    Text {
                        anchors.right: parent.right
                        visible: ftpInput.text === "" && editor.setup.level !== ""
                        text: {
                            var rows = editor.setup.levels
                            for (var i = 0; i < rows.length; ++i)
                                if (rows[i].name === editor.setup.level)
                                    return String(rows[i].estimate)
                            return ""
                        }
                        color: DarkDesk.ink3
                        font: ftpInput.font
                    }
                }
                Text {
                    id: wLabel
                    anchors.left: ftpInput.right
                    anchors.leftMargin: 3
                    anchors.baseline: ftpInput.baseline
                    text: "W"
                    color: DarkDesk.ink2
                    font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                }
            }
        }
    }
}
