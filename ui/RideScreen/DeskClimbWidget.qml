pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The climb panel over the course card: before a climb its badge, name, distance to the foot
// and four facts; on it the time so far and the distance and height left. Both show the climb's
// profile, and the badge glides into the profile's corner when the rider reaches the foot.
Item {
    id: widget

    property RideHUDModel hud
    readonly property rideHUDClimbCard card: hud ? hud.climbCard : noCard
    readonly property bool present: card.present
    readonly property bool on: card.stage === "on"
    property rideHUDClimbCard noCard
    // The content stays while the widget fades out: a copy of the last card present. The handler
    // reads the new card itself, since `present` may not have followed it yet when it runs.
    property rideHUDClimbCard shownCard
    onCardChanged: if (card.present) shownCard = card

    objectName: on ? "ride.climbOn" : "ride.climbAhead"
    implicitWidth: 300
    implicitHeight: present ? body.implicitHeight + 24 : 0
    visible: implicitHeight > 0
    Accessible.role: Accessible.Grouping
    Accessible.name: shownCard.title || ""
    clip: true
    Behavior on implicitHeight { enabled: !Appearance.reduceMotion; SpringAnimation { spring: 4; damping: 0.5; epsilon: 0.5 } }

    DeskGlass { anchors.fill: parent; radius: 20 }

    Column {
        id: body
        x: 16; y: 12
        width: widget.width - 32
        spacing: 10

        // Header, only before the climb.
        Item {
            objectName: "climbHeader"
            width: parent.width
            height: widget.on ? 0 : 18
            visible: opacity > 0
            opacity: widget.on ? 0 : 1
            Behavior on opacity { enabled: !Appearance.reduceMotion; NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
            Accessible.role: Accessible.StaticText
            Accessible.name: widget.shownCard.title + ", " + widget.shownCard.status
            Item { id: headerBadgeSlot; width: headerBadgeSize.width; height: 18 }
            DeskClimbBadge { id: headerBadgeSize; visible: false; category: widget.shownCard.category || 0; label: widget.shownCard.categoryLabel || ""; badgeHeight: 18 }
            Text {
                objectName: "climbTitle"
                anchors.left: headerBadgeSlot.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - headerBadgeSlot.width - 8 - 6 - status.width
                text: widget.shownCard.title || ""
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 15)
                color: DarkDesk.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            RideNumeral {
                id: status
                objectName: "climbStatus"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: widget.on ? "" : (widget.shownCard.status || "")
                size: 13; weight: Font.DemiBold; color: DarkDesk.ink2
            }
        }

        // The climb's profile from foot to top.
        Item {
            id: profileBox
            width: parent.width
            height: 64
            RouteElevationView {
                objectName: "climbProfile"
                // Read out as the elevation and the gradient where the rider is.
                Accessible.role: Accessible.Graphic
                Accessible.name: accessibleLabel
                anchors.fill: parent
                route: widget.hud ? widget.hud.courseRoute : null
                distance: widget.hud ? (widget.hud.courseCard.distanceMeters || 0) : 0
                motion: widget.hud ? (widget.hud.courseCard.motion || null) : null
                span: widget.shownCard.strip || []
                ink: "white"
            }
        }

        // Before the climb: the four facts; on it: the live readings, after the badge has moved.
        DeskLabeledReadings {
            objectName: "climbDetails"
            width: parent.width
            visible: !widget.on
            readings: widget.on ? [] : (widget.shownCard.details || [])
        }
        Item {
            objectName: "climbReadings"
            width: parent.width
            height: widget.on ? readingsRow.implicitHeight : 0
            visible: widget.on
            opacity: widget.on ? 1 : 0
            Behavior on opacity {
                enabled: !Appearance.reduceMotion
                SequentialAnimation { PauseAnimation { duration: widget.on ? 350 : 0 } NumberAnimation { duration: 250; easing.type: Easing.InQuad } }
            }
            Row {
                id: readingsRow
                readonly property var items: widget.on ? (widget.shownCard.readings || []) : []
                width: parent.width
                spacing: items.length > 1 ? (width - childrenWidth()) / (items.length - 1) : 0
                function childrenWidth() {
                    let w = 0
                    for (let i = 0; i < children.length; ++i)
                        if (children[i].objectName === "climbReading") w += children[i].implicitWidth
                    return w
                }
                // Counted, so a new list with as many readings keeps its items and their numbers roll.
                Repeater {
                    model: readingsRow.items.length
                    Row {
                        id: reading
                        required property int index
                        readonly property var modelData: readingsRow.items[index] || ({})
                        objectName: "climbReading"
                        spacing: 3
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.spoken
                        Icon {
                            visible: reading.modelData.icon !== ""
                            symbol: reading.modelData.icon
                            size: 15; width: 17; height: 15
                            color: DarkDesk.ink2
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 3
                        }
                        RideNumeral {
                            objectName: "climbReadingValue"
                            flips: true
                            text: reading.modelData.value
                            size: 20; weight: Font.Bold; color: DarkDesk.ink
                        }
                        Text {
                            visible: reading.modelData.unit !== ""
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 2
                            text: reading.modelData.unit
                            textFormat: Text.PlainText
                            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 15)
                            color: DarkDesk.ink2
                        }
                    }
                }
            }
        }
    }

    // The one badge: in the header before the climb, over the profile's corner on it; it glides
    // between the two places.
    DeskClimbBadge {
        objectName: "climbBadge"
        category: widget.shownCard.category || 0
        label: widget.shownCard.categoryLabel || ""
        badgeHeight: 18
        x: widget.on ? body.x + profileBox.x + 6 : body.x
        y: widget.on ? body.y + profileBox.y + 6 : body.y
        Behavior on x { enabled: !Appearance.reduceMotion; SpringAnimation { spring: 3; damping: 1; epsilon: 0.25 } }
        Behavior on y { enabled: !Appearance.reduceMotion; SpringAnimation { spring: 3; damping: 1; epsilon: 0.25 } }
    }
}
