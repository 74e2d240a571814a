pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// The black cover over a world that is not ready: a spinner and, with room, "Loading the 3D
// world…", both fading in once the model says so, and below them, once the wait has lasted a
// second, the step of the start it waits for. Clicks pass through to what lies below.
Rectangle {
    id: cover

    // RideWorldLoadingModel; null while the ride screen is taken down.
    required property RideWorldLoadingModel loading
    readonly property bool roomy: width >= 320 && height >= 240

    objectName: "rideWorldLoading"
    color: "black"
    Accessible.role: Accessible.StaticText
    Accessible.name: "Loading the 3D world…"
    Accessible.description: loading && loading.showsStage ? loading.stageText : ""

    Column {
        objectName: "worldLoadingProgress"
        anchors.centerIn: parent
        spacing: 14
        opacity: cover.loading && cover.loading.showsProgress ? 1 : 0
        Behavior on opacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
        DeskSpinner {
            objectName: "worldLoadingSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            running: !!cover.loading && cover.loading.showsProgress
            implicitWidth: cover.roomy ? 48 : 28
            implicitHeight: cover.roomy ? 48 : 28
            ink: "white"
        }
        Text {
            objectName: "worldLoadingText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: cover.roomy
            textFormat: Text.PlainText
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 15)
            color: Qt.rgba(1, 1, 1, 0.8)
            text: "Loading the 3D world…"
        }
        Text {
            objectName: "worldLoadingStage"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: cover.roomy && !!cover.loading && cover.loading.showsStage
            textFormat: Text.PlainText
            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
            color: Qt.rgba(1, 1, 1, 0.6)
            text: cover.loading ? cover.loading.stageText : ""
        }
    }
}
