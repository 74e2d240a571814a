import QtQuick
import Tarvik.Design
import Tarvik.Shell

// The sign-in page over one account service. The sign-in flows arrive with the ride sync; until
// then the page says what it is for and reports the rider's root as ready.
Rectangle {
    id: page

    // The account service the sign-in completes (VelmoraRideSync).
    required property QtObject sync
    property bool embedded: false
    // The launch logo still covers the window.
    property bool launchLogoShowing: false
    readonly property bool appReady: true

    objectName: "signInView"
    color: Appearance.dark ? Qt.rgba(11 / 255, 8 / 255, 20 / 255, 1) : Qt.rgba(247 / 255, 246 / 255, 251 / 255, 1)

    Column {
        anchors.centerIn: parent
        spacing: 12
        TarvikLogoMotion {
            anchors.horizontalCenter: parent.horizontalCenter
            markHeight: 44
        }
        Text {
            objectName: "signInTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Sign in to tarvik"
            textFormat: Text.PlainText
            color: VelmoraPalette.ink
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 28)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Sign-in is not available in this build yet."
            textFormat: Text.PlainText
            color: VelmoraPalette.muted
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
        }
    }
}
