import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tarvik.Design
import Tarvik.Shell

// The feedback window ("Submit Feedback"). Its form comes with the feedback screens; until then
// it says where feedback goes, over whichever rider is open (or none).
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
            width: parent.width
            wrapMode: Text.Wrap
            text: "Feedback from the app is not available in this build yet."
            textFormat: Text.PlainText
            color: VelmoraPalette.muted
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
        }
    }
}
