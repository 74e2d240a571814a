import QtQuick
import Tarvik.Design

// A plain backdrop standing in for the 2D ride map and the dusk landscape until their views
// arrive; replaced by DeskRideMap2D and DeskDuskLandscape.
Rectangle {
    property string kind: "map"
    objectName: kind === "map" ? "ride.map2D" : "ride.dusk"
    gradient: Gradient {
        GradientStop { position: 0; color: Appearance.dark ? "#1d2a3a" : "#cfe3f2" }
        GradientStop { position: 1; color: Appearance.dark ? "#0e141c" : "#9fc3a0" }
    }
}
