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
    // The display's climb card; a view may hand one in.
    property rideHUDClimbCard card: hud ? hud.climbCard : noCard
    readonly property bool present: card.present
    readonly property bool on: card.stage === "on"
    property rideHUDClimbCard noCard
    // The content stays while the widget fades out: a copy of the last card present. The handler
    // reads the new card itself, since `present` may not have followed it yet when it runs.
    property rideHUDClimbCard shownCard
    onCardChanged: if (card.present) shownCard = card
    // The facts and the live readings last shown: each stays while it fades away.
    property list<rideHUDReading> shownFacts
    property list<rideHUDReading> shownReadings
    onShownCardChanged: {
        if (shownCard.stage !== "on")
            shownFacts = shownCard.details
        if (shownCard.stage === "on")
            shownReadings = shownCard.readings
    }

    objectName: on ? "ride.climbOn" : "ride.climbAhead"
    implicitWidth: 300
    // Coming and going, the panel moves the map column on the column's spring: growing from its
    // bottom edge it slides out from behind the course card, fading in as it comes and out as it
    // goes. A change of stage while it shows moves it on one critically damped spring.
    property real presence: present ? 1 : 0
    Behavior on presence { NumberAnimation { duration: TarvikMotion.climbColumnDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.climbColumnCurve } }
    property real stageHeight: body.implicitHeight + 24
    Behavior on stageHeight {
        enabled: widget.presence > 0.999
        NumberAnimation { duration: TarvikMotion.climbStageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.climbStageCurve }
    }
    implicitHeight: stageHeight * presence
    visible: implicitHeight > 0
    Accessible.role: Accessible.Grouping
    Accessible.name: shownCard.title || ""
    clip: true
    opacity: presence

    DeskGlass { dark: true; anchors.fill: parent; radius: 20 }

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
            Behavior on opacity { NumberAnimation { duration: TarvikMotion.readingFade; easing.type: Easing.OutQuad } }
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
                cornerRadius: 8
            }
        }

        // Before the climb: the four facts; on it: the live readings, after the badge has moved.
        // Reaching the foot, the facts fade out quickly and the readings fade in once the badge
        // has settled; leaving, the readings fade out and the facts back in. They share a place.
        Item {
            objectName: "climbFactsSlot"
            width: parent.width
            height: widget.on ? climbReadings.implicitHeight : climbDetails.implicitHeight
        DeskLabeledReadings {
            id: climbDetails
            objectName: "climbDetails"
            width: parent.width
            visible: opacity > 0
            opacity: widget.on ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: TarvikMotion.readingFade; easing.type: Easing.OutQuad } }
            readings: widget.shownFacts
        }
        Item {
            id: climbReadings
            objectName: "climbReadings"
            width: parent.width
            implicitHeight: readingsRow.implicitHeight
            height: implicitHeight
            visible: opacity > 0
            opacity: widget.on ? 1 : 0
            // In after a pause of 0.35 s with a 0.25 s ease-in, out with a 0.18 s ease-out.
            readonly property bool wanted: widget.on
            onWantedChanged: {
                arrive.stop()
                leave.stop()
                if (!TarvikMotion.animates)
                    opacity = Qt.binding(() => widget.on ? 1 : 0)
                else if (wanted)
                    arrive.start()
                else
                    leave.start()
            }
            SequentialAnimation {
                id: arrive
                PropertyAction { target: climbReadings; property: "opacity"; value: 0 }
                PauseAnimation { duration: 350 }
                NumberAnimation { target: climbReadings; property: "opacity"; to: 1; duration: 250; easing.type: Easing.InQuad }
            }
            NumberAnimation { id: leave; target: climbReadings; property: "opacity"; from: 1; to: 0; duration: TarvikMotion.readingFade; easing.type: Easing.OutQuad }
            Row {
                id: readingsRow
                readonly property var items: widget.shownReadings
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
        Behavior on x { NumberAnimation { duration: TarvikMotion.climbStageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.climbStageCurve } }
        Behavior on y { NumberAnimation { duration: TarvikMotion.climbStageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.climbStageCurve } }
    }
}
