import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tarvik.Design
import Tarvik.Shell

// The feedback window ("Submit Feedback") over whichever rider is open (or none). Its model is
// made when the window opens and follows later report requests; the form that edits it comes
// with the feedback screens.
ApplicationWindow {
    id: window

    required property QtObject accounts

    objectName: "feedbackWindow"
    title: "Submit Feedback"
    width: 560
    height: 420
    minimumWidth: 480
    minimumHeight: 360
    color: VelmoraPalette.canvas
    palette.highlight: VelmoraPalette.brand

    // The report being written, for the form: `logic.model`.
    readonly property FeedbackWindowLogic logic: FeedbackWindowLogic { accounts: window.accounts }

    onClosing: logic.windowClosed()

    Column {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 12
        Text {
            objectName: "feedbackTitle"
            width: parent.width
            text: "Submit Feedback"
            textFormat: Text.PlainText
            color: VelmoraPalette.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 22)
        }
        Text {
            objectName: "feedbackOrigin"
            width: parent.width
            visible: text.length > 0
            text: window.logic.model ? window.logic.model.originTitle : ""
            textFormat: Text.PlainText
            color: VelmoraPalette.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17)
        }
        Text {
            objectName: "feedbackNote"
            width: parent.width
            wrapMode: Text.Wrap
            text: "Feedback from the app is not available in this build yet."
            textFormat: Text.PlainText
            color: VelmoraPalette.muted
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
        }
    }
}
