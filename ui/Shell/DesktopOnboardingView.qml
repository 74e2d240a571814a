import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The first-ride onboarding. Its steps come with the onboarding screens; until then it stands
// in for them and reports the rider's root as ready.
Rectangle {
    id: onboarding

    required property QtObject appModel
    property QtObject warmUp: null
    readonly property bool appReady: true

    objectName: "onboardingView"
    color: VelmoraPalette.canvas

    Text {
        anchors.centerIn: parent
        text: "Set up your first ride"
        textFormat: Text.PlainText
        color: VelmoraPalette.ink
        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 20)
    }
}
