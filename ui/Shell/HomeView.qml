import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The opened rider's home. Its pages come with the home and the desktop shell; until then it
// stands in the window with the rider's name in the top bar.
Rectangle {
    id: home

    // The opened rider's app model, when it has an observable face.
    required property QtObject appModel
    // The warm-up ride of the first-ride onboarding, or null.
    property QtObject rideWarmUp: null
    // The home's content is ready to be revealed.
    readonly property bool appReady: true

    objectName: "homeView"
    color: VelmoraPalette.canvas

    Text {
        objectName: "homeTitle"
        anchors.centerIn: parent
        text: "Home"
        textFormat: Text.PlainText
        color: VelmoraPalette.muted
        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 17)
    }
}
