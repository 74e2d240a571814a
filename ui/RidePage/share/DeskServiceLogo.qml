pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The mark of a connected service by its image name: a tile in the service's colour with its
// initials, so each service reads at a glance beside its name.
Rectangle {
    id: logo

    property string assetName
    property real size: 20

    readonly property var look: ({
        "StravaAppIcon": { fill: "#FC4C02", text: "S" },
        "IntervalsLogo": { fill: "#1F4E79", text: "i" },
        "AppleHealthIcon": { fill: "#FF2D55", text: "\u2665" },
        "DiscordLogo": { fill: "#5865F2", text: "D" },
        "TrainingPeaksLogo": { fill: "#1A8CD8", text: "TP" }
    })[assetName] || { fill: "#8E8E93", text: "" }

    objectName: "ride.serviceLogo." + assetName
    width: size
    height: size
    radius: size / 4
    color: look.fill
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: logo.look.text
        textFormat: Text.PlainText
        font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), logo.size * (logo.look.text.length > 1 ? 0.38 : 0.55))
        color: "white"
    }
}
