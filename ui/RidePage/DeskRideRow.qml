pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One finished ride in the history list, 84 pt high: the name with its date and a review or
// simulation badge, the ride's mini profile coloured by zones, time, TSS and average watts, and a
// chevron. It lights up under the pointer; a click opens the ride. One spoken element.
Rectangle {
    id: row

    required property string rideID
    required property string name
    required property string dateText
    required property string badge
    required property string badgeText
    required property list<rideHistoryStat> stats
    required property string spoken
    required property var profile
    required property bool hasProfile
    signal open()

    objectName: "historyRow." + rideID
    height: 84
    radius: 16
    color: hover.hovered ? Desk.panel2 : Desk.panel
    Behavior on color { ColorAnimation { duration: TarvikMotion.hover; easing.type: Easing.OutQuad } }

    Item {
        id: title
        x: 20
        width: 240
        height: parent.height
        Accessible.ignored: true
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 6
            DeskText {
                objectName: "historyRowName"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: "itemTitle"; color: Desk.ink
                text: row.name
            }
            Row {
                spacing: 6
                DeskText {
                    objectName: "historyRowDate"
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "secondary"; color: Desk.ink2
                    text: row.dateText
                }
                DeskBadge {
                    objectName: "historyRowBadge"
                    visible: row.badge !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.badgeText
                    tint: row.badge === "review" ? VelmoraPalette.warning : Desk.ink2
                }
            }
        }
    }
    RideMiniProfile {
        objectName: "historyRowProfile"
        x: title.x + title.width + 24
        width: Math.max(0, numbers.x - 24 - x)
        height: 52
        anchors.verticalCenter: parent.verticalCenter
        profile: row.profile
        powerColor: DeskRideInk.power
        haloColor: VelmoraPalette.surface
        dashColor: KitColors.withOpacity(VelmoraPalette.ink, 0.85)
        opacity: row.hasProfile ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: TarvikMotion.drawingFade; easing.type: Easing.OutQuad } }
        Accessible.ignored: true
    }
    Row {
        id: numbers
        x: chevron.x - 24 - width
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
        Repeater {
            model: row.stats
            Item {
                id: stat
                required property rideHistoryStat modelData
                required property int index
                width: Math.max(84, Math.max(value.implicitWidth, index === 0 ? widest.implicitWidth : 0, label.implicitWidth))
                height: column.implicitHeight
                Column {
                    id: column
                    anchors.right: parent.right
                    spacing: 2
                    Item {
                        anchors.right: parent.right
                        width: value.implicitWidth
                        height: value.implicitHeight
                        // The time column keeps the width of ten hours in every row.
                        RideNumeral { id: widest; visible: false; text: "10h 00m"; size: 18 }
                        RideNumeral {
                            id: value
                            objectName: "historyRowStat"
                            text: stat.modelData.value; size: 18; color: Desk.ink
                        }
                    }
                    DeskText {
                        id: label
                        anchors.right: parent.right
                        textStyle: "eyebrow"; color: Desk.ink3
                        text: stat.modelData.label
                    }
                }
            }
        }
    }
    Icon {
        id: chevron
        objectName: "historyRowChevron"
        x: row.width - 20 - width
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron-right"; size: 14; width: 14; height: 14
        color: hover.hovered ? Desk.sun : Desk.ink3
        // It changes with the row's fill.
        Behavior on color { ColorAnimation { duration: TarvikMotion.hover; easing.type: Easing.OutQuad } }
        Accessible.ignored: true
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    DeskPressable {
        anchors.fill: parent
        radius: row.radius
        text: row.spoken
        onClicked: row.open()
    }
}
