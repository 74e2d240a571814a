pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The course card: the course's name, its flat map with the rider's gliding dot, the road's
// elevation around the rider, and the grade pill, the speed and the distance ridden.
Item {
    id: courseCard

    property RideHUDModel hud
    readonly property var card: hud ? hud.courseCard : ({})
    readonly property var bandColors: ({ descent: "#5C9EED", flat: "#73BF7A", gentle: "#EDC94D",
                                         moderate: "#F2943D", steep: "#E35445", wall: "#942933" })

    function face(weight, size) { return VelmoraFont.face(VelmoraFont.name(weight, false), size) }

    objectName: "ride.routeCard"
    visible: !!card.present
    implicitWidth: 300
    implicitHeight: body.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: card.name || ""

    DeskGlass { dark: true; anchors.fill: parent; radius: 20 }

    Column {
        id: body
        width: parent.width

        // Caption.
        Item {
            width: parent.width
            height: 12 + 18
            Row {
                x: 16; y: 12
                height: 18
                spacing: 6
                Icon { width: 15; height: 13; size: 13; symbol: "map.fill"; color: DarkDesk.brand; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "routeName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, courseCard.width - 32 - 21)
                    text: (courseCard.card.name || "").toUpperCase()
                    textFormat: Text.PlainText
                    font: { const f = courseCard.face(Font.DemiBold, 13); f.letterSpacing = 0.7; return f }
                    color: DarkDesk.ink2
                    elide: Text.ElideRight
                }
            }
        }

        // The map.
        Item {
            width: parent.width
            height: 6 + 112
            DeskRouteMap {
                objectName: "ride.routeMap"
                x: 16; y: 6
                width: parent.width - 32
                height: 112
                route: courseCard.hud ? courseCard.hud.courseRoute : null
                distance: courseCard.card.distanceMeters || 0
                motion: courseCard.card.motion || null
                maxMetersPerPoint: courseCard.card.maxMetersPerPoint || 8
                Accessible.role: Accessible.Graphic
                Accessible.name: courseCard.card.mapLabel || ""
            }
        }

        // The elevation strip around the rider.
        Item {
            width: parent.width
            height: 6 + 34
            RouteElevationView {
                objectName: "ride.routeElevation"
                // Read out as the elevation and the gradient where the rider is.
                Accessible.role: Accessible.Graphic
                Accessible.name: accessibleLabel
                x: 16; y: 6
                width: parent.width - 32
                height: 34
                route: courseCard.hud ? courseCard.hud.courseRoute : null
                distance: courseCard.card.distanceMeters || 0
                motion: courseCard.card.motion || null
                ink: "white"
                cornerRadius: 8
            }
        }

        // Grade, speed and distance.
        Item {
            width: parent.width
            height: 10 + 32 + 12
            Rectangle {
                objectName: "routeGrade"
                x: 16; y: 10
                height: 32
                width: gradeRow.implicitWidth + 20
                radius: 8
                color: courseCard.bandColors[courseCard.card.band || "flat"]
                Accessible.role: Accessible.StaticText
                Accessible.name: courseCard.card.gradeSpoken || ""
                Row {
                    id: gradeRow
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    RideNumeral { objectName: "routeGradeValue"; flips: true; text: courseCard.card.grade || ""; size: 20; weight: Font.Bold; color: Qt.rgba(0, 0, 0, 0.82) }
                    Text {
                        anchors.bottom: parent.bottom; anchors.bottomMargin: 2
                        text: "%"; textFormat: Text.PlainText
                        font: courseCard.face(Font.DemiBold, 15); color: Qt.rgba(0, 0, 0, 0.82)
                    }
                }
            }
            Repeater {
                id: routeStats
                readonly property var stats: [
                    { id: "ride.routeSpeed", value: courseCard.card.speed || "", unit: "km/h" },
                    { id: "ride.routeDistance", value: courseCard.card.distance || "", unit: "km" }
                ]
                // Counted, so the two stats keep their items as the card changes and their numbers roll.
                model: 2
                Row {
                    required property int index
                    readonly property var modelData: routeStats.stats[index]
                    objectName: modelData.id
                    spacing: 3
                    // Spread as the row's flexible spaces place them: speed between, distance trailing.
                    x: index === 1 ? courseCard.width - 16 - implicitWidth
                                   : (16 + gradeRow.implicitWidth + 20 + courseCard.width - 16 - distanceWidth.width) / 2 - implicitWidth / 2
                    y: 10 + (32 - implicitHeight) / 2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.value + " " + modelData.unit
                    RideNumeral { objectName: "routeStatValue"; flips: true; text: parent.modelData.value; size: 20; weight: Font.Bold; color: DarkDesk.ink }
                    Text {
                        anchors.bottom: parent.bottom; anchors.bottomMargin: 2
                        text: parent.modelData.unit; textFormat: Text.PlainText
                        font: courseCard.face(Font.DemiBold, 15); color: DarkDesk.ink2
                    }
                }
            }
            TextMetrics { id: distanceWidth; font: VelmoraFont.face("GeistMono-Bold", 20); text: (courseCard.card.distance || "") + "  km" }
        }
    }
}
