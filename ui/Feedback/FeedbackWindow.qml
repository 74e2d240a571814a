import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tarvik.Design
import Tarvik.Feedback

// The feedback window ("Submit Feedback") over whichever rider is open (or none): the message,
// whether diagnostics and the rider's name go with it, what is attached, and the hand-over. Its
// model is made when the window opens and follows later report requests; a failed hand-over
// shows its reason and keeps everything typed.
ApplicationWindow {
    id: window

    required property QtObject accounts

    // The report being written: `logic.model`.
    readonly property FeedbackWindowLogic logic: FeedbackWindowLogic { accounts: window.accounts }
    readonly property var model: logic.model
    readonly property bool queued: model !== null && model.isQueued
    readonly property bool hasDraft: model !== null && model.message !== "" && !model.isQueued
    property bool confirmDiscard: false
    property string preview: ""

    objectName: "feedbackWindow"
    title: "Submit Feedback"
    width: 600
    height: 780
    minimumWidth: 520
    minimumHeight: 320
    color: Desk.bg
    palette.highlight: VelmoraPalette.brand

    onClosing: (close) => {
        if (hasDraft && !discarding) {
            // Closing with a typed message asks first, as Cancel does.
            close.accepted = false
            confirmDiscard = true
            return
        }
        logic.windowClosed()
    }

    // Cancel asks before dropping a typed message; Done (once queued) closes at once.
    function cancel() {
        if (hasDraft)
            confirmDiscard = true
        else
            window.close()
    }
    // Set once the rider chose to drop the typed message.
    property bool discarding: false

    header: Rectangle {
        id: bar
        color: Desk.bg
        height: 56
        DeskText {
            objectName: "feedbackTitle"
            anchors.centerIn: parent
            text: "Submit feedback"
            textStyle: "title"
            color: Desk.ink
        }
        DeskButton {
            objectName: "feedback.cancel"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            title: window.queued ? qsTr("Done") : qsTr("Cancel")
            kind: "glass"
            size: 32
            onAction: window.queued ? window.close() : window.cancel()
        }
        DeskButton {
            objectName: "feedback.submit"
            visible: !window.queued
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            title: qsTr("Submit")
            kind: window.model && window.model.canSubmit ? "hot" : "glass"
            size: 32
            enabled: window.model !== null && window.model.canSubmit
            onAction: window.model.send()
        }
    }

    VelmoraSettingsPage {
        id: page
        anchors.fill: parent

        // The form while the feedback is being written.
        VelmoraSettingsSection {
            visible: !window.queued
            title: qsTr("Your feedback")
            Column {
                objectName: "feedback.origin"
                visible: window.model !== null && window.model.originTitle !== ""
                width: parent.width
                topPadding: 10
                bottomPadding: 6
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: originTitle.text + (originDetail.visible ? ", " + originDetail.text : "")
                Row {
                    spacing: 6
                    Icon { anchors.verticalCenter: parent.verticalCenter; symbol: "exclamationmark.triangle.fill"; size: 14; color: Desk.sun }
                    Text {
                        id: originTitle
                        objectName: "feedbackOrigin"
                        text: window.model ? window.model.originTitle : ""
                        textFormat: Text.PlainText
                        color: Desk.ink
                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 15)
                    }
                }
                Text {
                    id: originDetail
                    objectName: "feedbackOriginDetail"
                    visible: text !== ""
                    width: parent.width
                    text: window.logic.originDetail
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Desk.ink3
                    font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
                }
            }
            ScrollView {
                objectName: "feedback.messageScroll"
                width: parent.width
                // Grows with the message from 7 to 12 lines, then scrolls; a line as tall as the
                // field lays its lines out.
                readonly property real lineHeight: message.contentHeight / Math.max(1, message.lineCount)
                height: Math.min(Math.max(message.lineCount, 7), 12) * lineHeight + message.topPadding + message.bottomPadding
                TextArea {
                    id: message
                    objectName: "feedback.message"
                    placeholderText: qsTr("Message")
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    enabled: window.model !== null && window.model.hasSender
                    font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
                    color: Desk.ink
                    placeholderTextColor: Desk.ink3
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                    text: window.model ? window.model.message : ""
                    onTextChanged: if (window.model && window.model.message !== text) window.model.message = text
                }
            }
            DeskText {
                objectName: "feedback.counter"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                bottomPadding: 8
                text: window.logic.counter
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, true), 12)
                color: window.logic.overLimit ? VelmoraPalette.danger : Desk.ink3
            }
        }
        VelmoraSettingsSection {
            visible: !window.queued
            title: qsTr("Diagnostics")
            footer: qsTr("Your paired devices and a log of recent trainer and ride events. It helps us fix connection problems. Device names are never included.")
            VelmoraSettingsToggle {
                identifier: "feedback.diagnostics"
                height: 44
                text: qsTr("Include diagnostics")
                enabled: window.model !== null && window.model.hasSender
                checked: window.model !== null && window.model.includeDiagnostics
                onToggled: (on) => window.model.includeDiagnostics = on
            }
            VelmoraSettingsDivider {}
            VelmoraSettingsButton {
                objectName: "feedback.preview"
                implicitHeight: 44
                text: qsTr("See what\u2019s sent")
                onClicked: window.preview = window.model ? window.model.previewText() : "\u2014"
            }
        }
        VelmoraSettingsSection {
            visible: !window.queued
            title: qsTr("From")
            footer: window.model ? window.model.footer : ""
            DeskText {
                objectName: "feedback.sender"
                visible: window.model !== null && window.model.hasSender
                width: parent.width
                height: 44
                verticalAlignment: Text.AlignVCenter
                text: window.logic.senderText
                textStyle: "body"
                color: window.model && window.model.anonymous ? Desk.ink3 : Desk.ink
                font.strikeout: window.model !== null && window.model.anonymous
            }
            VelmoraSettingsDivider { visible: window.model !== null && window.model.hasSender }
            VelmoraSettingsToggle {
                identifier: "feedback.anonymous"
                visible: window.model !== null && window.model.hasSender
                height: 44
                text: qsTr("Send anonymously")
                checked: window.model !== null && window.model.anonymous
                onToggled: (on) => window.model.anonymous = on
            }
            Column {
                objectName: "feedback.signedOut"
                visible: window.model === null || !window.model.hasSender
                width: parent.width
                topPadding: 10
                bottomPadding: 10
                spacing: 4
                DeskText {
                    text: qsTr("Sign in to send feedback")
                    textStyle: "label"
                    color: Desk.ink
                }
                DeskText {
                    width: parent.width
                    text: window.logic.signedOutNote
                    textStyle: "secondary"
                    color: Desk.ink3
                    wrapMode: Text.WordWrap
                }
            }
        }
        VelmoraSettingsStatus {
            objectName: "feedback.error"
            visible: !window.queued && text !== ""
            text: !window.model ? "" : window.model.validationMessage !== "" ? window.model.validationMessage : window.model.errorMessage
        }

        // The thanks once the feedback is handed over.
        VelmoraSettingsSection {
            objectName: "feedback.thanks"
            visible: window.queued
            Column {
                width: parent.width
                topPadding: 14
                bottomPadding: 14
                spacing: 6
                Row {
                    spacing: 8
                    Icon { anchors.verticalCenter: parent.verticalCenter; symbol: "checkmark.circle.fill"; size: 16; color: VelmoraPalette.success }
                    Text {
                        objectName: "feedbackThanks"
                        text: qsTr("Thanks for your feedback")
                        textFormat: Text.PlainText
                        color: VelmoraPalette.success
                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17)
                    }
                }
                DeskText {
                    width: parent.width
                    text: qsTr("Your feedback is queued for delivery. It may take a little longer if you\u2019re offline.")
                    textStyle: "secondary"
                    color: Desk.ink3
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    // "Discard your feedback?" over the form.
    Rectangle {
        objectName: "feedback.discard"
        visible: window.confirmDiscard
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.35)
        // Keeps the pointer off the form; Escape and Return answer the question.
        MouseArea { property bool pointerOnly: true; anchors.fill: parent }
        // Escape keeps editing, Return discards.
        focus: visible
        onVisibleChanged: if (visible) forceActiveFocus()
        Keys.onEscapePressed: window.confirmDiscard = false
        Keys.onReturnPressed: {
            window.confirmDiscard = false
            window.discarding = true
            window.close()
        }
        Rectangle {
            anchors.centerIn: parent
            width: 340
            height: dialog.height + 40
            radius: 16
            color: Desk.panel
            border.color: Desk.line2
            Column {
                id: dialog
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 18
                DeskText {
                    text: qsTr("Discard your feedback?")
                    textStyle: "title"
                    color: Desk.ink
                }
                Row {
                    anchors.right: parent.right
                    spacing: 10
                    DeskButton {
                        objectName: "feedback.keepEditing"
                        title: qsTr("Keep editing")
                        kind: "glass"
                        size: 32
                        onAction: window.confirmDiscard = false
                    }
                    DeskButton {
                        objectName: "feedback.discardConfirm"
                        title: qsTr("Discard feedback")
                        kind: "hot"
                        tint: VelmoraPalette.danger
                        size: 32
                        onAction: {
                            window.confirmDiscard = false
                            window.discarding = true
                            window.close()
                        }
                    }
                }
            }
        }
    }

    // "What's sent": the attachments' text as it will go, computed when asked.
    Rectangle {
        objectName: "feedback.previewSheet"
        visible: window.preview !== ""
        anchors.fill: parent
        color: Desk.bg
        Rectangle {
            id: previewBar
            width: parent.width
            height: 52
            color: Desk.bg
            DeskText {
                anchors.centerIn: parent
                text: qsTr("What\u2019s sent")
                textStyle: "title"
                color: Desk.ink
            }
            DeskButton {
                objectName: "feedback.previewDone"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                title: qsTr("Done")
                kind: "hot"
                size: 32
                onAction: window.preview = ""
            }
        }
        ScrollView {
            anchors.top: previewBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            TextArea {
                objectName: "feedback.previewText"
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: window.preview
                color: Desk.ink
                font: VelmoraFont.face(VelmoraFont.name(Font.Normal, true), 12)
                background: Rectangle { color: VelmoraPalette.canvas; radius: 8 }
            }
        }
    }
}
