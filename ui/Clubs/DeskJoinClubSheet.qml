import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Clubs

// "Join a club": the club's code, asked for by request; a club admin lets the rider in later,
// so a request sent ends on its confirmation.
Rectangle {
    id: sheet

    // The page's DesktopClubsLogic.
    required property DesktopClubsLogic clubs
    readonly property bool sent: clubs.joinOutcome.answered && clubs.joinOutcome.requested
    // Until the next edit of the code or the next reply.
    readonly property string failure: clubs.joinOutcome.answered && !clubs.joinOutcome.requested ? clubs.joinOutcome.text : ""

    objectName: "joinClubSheet"
    // Escape puts the sheet away, as every other sheet of the window does, also from a field.
    Keys.onEscapePressed: sheet.clubs.sheet = ""
    width: 460
    // Once the request is sent, the keyboard is on the confirmation, where Return is "Done"
    // (not the Return that sent it, which the code field passes on to its parents).
    onSentChanged: if (sheet.sent) sentPart.forceActiveFocus()
    // The form opens with the keyboard in the code field.
    Component.onCompleted: if (!sheet.sent && code.text === "") code.forceActiveFocus()
    height: column.implicitHeight + 52
    radius: 16
    color: Desk.panel

    Column {
        id: column
        x: 26; y: 26
        width: parent.width - 52
        spacing: 18

        Item {
            width: parent.width
            height: 36
            DeskTitle { anchors.verticalCenter: parent.verticalCenter; size: 30; caps: true; color: Desk.ink; text: qsTr("Join a club") }
            DeskButton {
                objectName: "joinClubClose"
                anchors.right: parent.right
                icon: "close"
                label: qsTr("Close")
                kind: "ghost"
                size: 36
                round: true
                onAction: sheet.clubs.sheet = ""
            }
        }

        Column {
            objectName: "joinClubForm"
            visible: !sheet.sent
            width: parent.width
            spacing: 16
            DeskText { textStyle: "secondary"; color: Desk.ink2; text: qsTr("Ask a member for the club's code.") }
            Rectangle {
                width: parent.width
                height: 52
                radius: 10
                color: Desk.bg
                border.color: code.activeFocus ? Desk.sun : Desk.line2
                border.width: code.activeFocus ? 1.5 : 1
                TextField {
                    id: code
                    objectName: "joinClubCode"
                    anchors.fill: parent
                    leftPadding: 16; rightPadding: 16
                    background: null
                    color: Desk.ink
                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, true), 24)
                    // The code's letters a point apart.
                    Component.onCompleted: font.letterSpacing = 1
                    placeholderText: "ABCD-2345"
                    placeholderTextColor: Desk.ink3
                    focus: true
                    Accessible.name: qsTr("Club code")
                    onTextEdited: {
                        const shown = sheet.clubs.typing(text)
                        if (shown !== text)
                            text = shown
                        sheet.clubs.editJoinCode()
                    }
                    // An incomplete code, or one being sent, is not sent again.
                    onAccepted: if (ask.enabled) ask.action()
                }
            }
            Rectangle {
                width: parent.width
                height: info.implicitHeight + 24
                radius: 10
                color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.10)
                Row {
                    id: info
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 10
                    Icon { y: 1; name: "riders"; size: 16; color: Desk.sun }
                    DeskText {
                        width: parent.width - 26
                        wrapMode: Text.Wrap
                        textStyle: "secondary"
                        color: Desk.ink2
                        text: qsTr("When you join, the club's members can see when you're riding.")
                    }
                }
            }
            DeskText {
                objectName: "joinClubFailure"
                visible: sheet.failure !== ""
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: "label"
                color: VelmoraPalette.danger
                text: sheet.failure
            }
            Rectangle { width: parent.width; height: 1; color: Desk.line }
            Row {
                anchors.right: parent.right
                spacing: 10
                DeskButton { objectName: "joinClubCancel"; title: qsTr("Cancel"); kind: "ghost"; size: 40; onAction: sheet.clubs.sheet = "" }
                DeskButton {
                    id: ask
                    objectName: "joinClubAsk"
                    title: sheet.clubs.sending ? qsTr("Sending…") : qsTr("Ask to join")
                    kind: "primary"
                    size: 40
                    enabled: !sheet.clubs.sending && sheet.clubs.completeCode(code.text)
                    onAction: sheet.clubs.join(code.text)
                }
            }
        }

        Column {
            id: sentPart
            objectName: "joinClubSent"
            visible: sheet.sent
            Keys.onReturnPressed: sheet.clubs.sheet = ""
            Keys.onEnterPressed: sheet.clubs.sheet = ""
            width: parent.width
            spacing: 16
            Row {
                width: parent.width
                spacing: 14
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40; height: 40; radius: 20
                    color: Desk.ok
                    Icon { anchors.centerIn: parent; name: "check"; size: 18; color: Qt.rgba(0, 0, 0, 0.8) }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 54
                    spacing: 2
                    DeskText { objectName: "joinClubSentTitle"; width: parent.width; textStyle: "title"; color: Desk.ink; text: qsTr("Request sent to ") + sheet.clubs.joinOutcome.text }
                    DeskText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: "secondary"
                        color: Desk.ink2
                        text: qsTr("A club admin lets you in. The club shows up here once they do.")
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Desk.line }
            DeskButton { objectName: "joinClubDone"; anchors.right: parent.right; title: qsTr("Done"); kind: "primary"; size: 40; onAction: sheet.clubs.sheet = "" }
        }
    }
}
