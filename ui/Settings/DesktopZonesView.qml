pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Settings

// The Training zones page: a card per zone kind (power, heart rate) with its limits typed over in
// place and a reset to the automatic set, beside the power presets card. One failure notice at the
// top.
Rectangle {
    id: page

    required property var appModel
    readonly property alias logic: zones

    objectName: "zonesPage"
    color: Desk.bg

    DesktopZonesLogic {
        id: zones
        appModel: page.appModel
        onChanged: presets.refresh()
    }
    DesktopPresetsLogic {
        id: presets
        appModel: page.appModel
    }

    component Divider: Rectangle {
        property real leading: 0
        x: leading
        width: (parent ? parent.width : 0) - leading
        height: 1
        color: Desk.line2
    }

    // The card of one zone kind ("power" or "heartRate").
    component ZoneCard: Rectangle {
        id: card
        property string kind
        readonly property deskZoneCard info: kind === "power" ? zones.power : zones.heartRate
        objectName: kind + "ZoneCard"
        height: cardColumn.height
        radius: 16
        color: Desk.panel
        border.color: Desk.line2
        Column {
            id: cardColumn
            width: parent.width
            Item {
                width: parent.width
                height: 62
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    // The metric's own symbol and tint: power on orange, heart rate on pink.
                    VelmoraIconTile {
                        objectName: "zoneCardTile"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 30
                        symbol: KitMetricCards.symbol(KitMetricCards.kindNamed(card.kind))
                        color: KitMetricCards.tint(KitMetricCards.kindNamed(card.kind), undefined, false, Appearance.dark)
                    }
                    DeskText {
                        objectName: "zoneCardTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.info.title
                        textStyle: "title"
                        color: Desk.ink
                    }
                }
                DeskText {
                    objectName: "zoneReference"
                    visible: text !== ""
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.info.reference
                    textStyle: "eyebrow"
                    color: Desk.ink3
                }
            }
            Divider {}
            Repeater {
                model: card.info.zones
                delegate: Item {
                    id: row
                    required property deskZoneRow modelData
                    required property int index
                    readonly property color zoneColor: VelmoraPalette.zones[index % VelmoraPalette.zones.length]
                    objectName: "zoneRow"
                    width: cardColumn.width
                    height: 46
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Rectangle { width: 4; height: 26; radius: 2; color: row.zoneColor; anchors.verticalCenter: parent.verticalCenter }
                        DeskText {
                            width: 24
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.chip
                            textStyle: "label"
                            color: row.zoneColor
                        }
                        DeskText {
                            objectName: "zoneName"
                            width: Math.max(0, row.width - 16 - 4 - 10 - 24 - 10 - 8 - limits.width - 16)
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.name
                            textStyle: "body"
                            color: Desk.ink
                            elide: Text.ElideRight
                        }
                    }
                    Row {
                        id: limits
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Text {
                            objectName: "zoneLower"
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(row.modelData.lower)
                            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, true), 14)
                            color: Desk.ink2
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "\u2013"
                            color: Desk.ink3
                            font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 14)
                        }
                        LimitField {
                            objectName: "zoneUpper"
                            visible: row.modelData.upper >= 0
                            anchors.verticalCenter: parent.verticalCenter
                            value: row.modelData.upper
                            accessibleLabel: row.modelData.label
                            commit: function(typed) { return zones.commitLimit(card.kind, row.index, typed) }
                        }
                        DeskText {
                            objectName: "zoneMax"
                            visible: row.modelData.upper < 0
                            width: 56
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: qsTr("max")
                            textStyle: "secondary"
                            color: Desk.ink2
                        }
                    }
                    Divider {
                        visible: row.index < card.info.zones.length - 1
                        anchors.bottom: parent.bottom
                        leading: 30
                    }
                }
            }
            Divider {}
            Item {
                width: parent.width
                height: 54
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    DeskBadge {
                        objectName: "zoneBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.info.custom ? qsTr("Custom") : qsTr("Auto")
                        tint: card.info.custom ? Desk.ink2 : Desk.sun
                    }
                    DeskText {
                        objectName: "zoneNote"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.info.custom ? qsTr("Limits stay as you set them.") : card.info.autoNote
                        textStyle: "secondary"
                        color: Desk.ink2
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
                DeskButton {
                    objectName: "zoneReset"
                    visible: card.info.custom
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("Reset")
                    kind: "glass"
                    size: 30
                    help: card.info.resetHelp
                    onAction: zones.reset(card.kind)
                }
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.height + 56
        clip: true
        onMovementStarted: DeskScrolling.began(scroller)
        onMovementEnded: DeskScrolling.ended()
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            x: 36
            y: 16
            width: Math.min(1320, page.width - 72)
            spacing: 24

            DeskText {
                objectName: "zonesTitle"
                text: qsTr("Training zones")
                textStyle: "pageTitle"
                color: Desk.ink
            }
            DeskNotice {
                objectName: "zonesNotice"
                visible: zones.error !== ""
                width: parent.width
                isError: true
                message: zones.error
            }
            Row {
                id: cards
                width: parent.width
                spacing: 18
                readonly property real cardWidth: (width - 2 * spacing) / 3
                ZoneCard { kind: "power"; width: cards.cardWidth }
                ZoneCard { kind: "heartRate"; width: cards.cardWidth }
                DesktopPresetsCard { width: cards.cardWidth; logic: presets }
            }
        }
    }
}
