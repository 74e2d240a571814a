import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Devices

// The card of one device role: the role, what fills it (a name or the live number), and a line
// for its state; a suggested nearby device gets "Pair". A click opens or closes the role's
// sources under the card.
DeskPressable {
    id: card
    required property string role
    required property DevicesViewModel model
    property DeskLiveReadings live: null
    property bool open: false
    signal openToggled()

    readonly property deskDeviceSlotCard slot: (model.revision, live ? live.revision : 0, model.slotFor(role, live))
    readonly property string state_: slot.state || "scanning"
    readonly property bool vacant: (state_ === "suggest" || state_ === "scanning") && role !== "trainer"
    readonly property color roleColor: DeskRoleColors.of(role)
    readonly property bool showsNumber: !slot.hasTitle && (role === "heartRate" || role === "power" || role === "cadence")

    objectName: "slot_" + role
    implicitWidth: 150
    implicitHeight: Math.max(132, content.implicitHeight + 32 + 10 + footer.height)
    opacity: state_ === "withTrainer" ? 0.55 : 1
    controllerTarget: true
    readonly property bool controllerPrimary: false
    controllerCornerRadius: 16
    radius: 16
    onClicked: card.openToggled()

    Accessible.role: Accessible.Button
    Accessible.name: {
        const parts = []
        if (slot.hasTitle) parts.push(slot.title)
        if (slot.hasReading) parts.push(slot.readingValue + " " + slot.readingUnit)
        if (slot.line) parts.push(slot.line)
        return model.roleText(role, "title") + ": " + parts.join(", ")
    }
    Accessible.description: open ? "Hides the " + model.roleText(role, "plural") : model.roleText(role, "sourcesHint")

    // Background and border.
    Rectangle {
        objectName: "slotSurface"
        anchors.fill: parent
        radius: 16
        color: card.open ? "transparent"
             : card.vacant ? (card.hovered ? Desk.wash : "transparent")
             : (card.hovered ? Desk.panel2 : Desk.panel)
        border.width: card.open || card.vacant ? 0 : 1
        border.color: card.state_ === "offline" && card.role === "trainer" ? Qt.rgba(VelmoraPalette.danger.r, VelmoraPalette.danger.g, VelmoraPalette.danger.b, 0.5)
                    : card.state_ === "scanning" && card.role === "trainer" || card.state_ === "suggest" ? Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.45)
                    : Desk.line2
    }
    // The dashed border of a vacant slot.
    Canvas {
        visible: card.vacant && !card.open
        anchors.fill: parent
        property color stroke: card.state_ === "suggest" ? Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.45) : Desk.line2
        onStrokeChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onVisibleChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = stroke
            ctx.lineWidth = 1
            ctx.setLineDash([4, 3])
            ctx.beginPath()
            ctx.roundedRect(0.5, 0.5, width - 1, height - 1, 16, 16)
            ctx.stroke()
        }
    }

    Column {
        id: content
        x: 16
        y: 16
        width: card.width - 32
        spacing: 0
        Item {
            width: parent.width
            height: 18
            DeskRoleIcon {
                objectName: "slotSymbol"
                anchors.verticalCenter: parent.verticalCenter
                role: card.role
                size: 15
                color: card.state_ === "live" ? card.roleColor
                     : card.state_ === "waiting" || card.state_ === "connecting" ? Desk.ink2
                     : card.state_ === "offline" ? (card.role === "trainer" ? VelmoraPalette.danger : Desk.ink2)
                     : Desk.ink3
            }
            DeskText {
                objectName: "slotRole"
                x: 26
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "eyebrow"
                color: Desk.ink3
                text: card.model.roleText(card.role, "title")
            }
            Icon {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron-down"
                size: 12
                color: Desk.ink3
                rotation: card.open ? 180 : 0
            }
        }
        Item { width: 1; height: 12 }
        DeskText {
            objectName: "slotTitle"
            visible: card.slot.hasTitle === true
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), card.role === "trainer" ? 18 : 16)
            color: card.vacant ? Desk.ink2 : Desk.ink
            text: card.slot.title || ""
        }
        Row {
            visible: card.showsNumber
            spacing: 4
            RideNumeral {
                id: number
                objectName: "slotNumber"
                text: card.slot.hasReading ? card.slot.readingValue : "\u2013"
                size: 30
                weight: Font.DemiBold
                color: card.slot.hasReading ? Desk.ink : Desk.ink3
            }
            DeskText {
                anchors.bottom: number.bottom
                bottomPadding: 6
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                color: Desk.ink2
                text: card.model.roleText(card.role, "unit")
            }
        }
    }
    Item {
            id: footer
            x: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: card.width - 32
            height: Math.max(pairButton.visible ? 32 : 0, line.implicitHeight)
            Row {
                id: lineRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: card.state_ === "connecting" ? 7 : pairButton.visible ? 10 : 6
                DeskRoleIcon {
                    visible: card.slot.fromTrainer === true && card.state_ !== "connecting" && !pairButton.visible
                    anchors.verticalCenter: parent.verticalCenter
                    role: "trainer"
                    size: 14
                }
                DeskSpinner {
                    visible: card.state_ === "connecting" || (card.state_ === "suggest" && !card.open && card.slot.hasSuggestion && card.model.pairingID === card.slot.suggestion.id)
                    running: visible
                    width: 14
                    height: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
                DeskStyledButton {
                    id: pairButton
                    objectName: "slotPair"
                    visible: card.state_ === "suggest" && !card.open && card.slot.hasSuggestion && card.model.pairingID !== card.slot.suggestion.id
                    anchors.verticalCenter: parent.verticalCenter
                    kind: card.role === "trainer" ? "primary" : "glass"
                    outlineRadius: 8.96
                    enabled: card.model.pairingID === ""
                    Accessible.name: card.slot.hasSuggestion ? "Pair " + card.slot.suggestion.name : ""
                    contentItem: DeskButtonLabel { title: "Pair"; size: 32; color: pairButton.ink }
                    onClicked: card.model.pairOption(card.role, card.slot.suggestion.id)
                }
                DeskText {
                    id: line
                    objectName: "slotLine"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, footer.width - (pairButton.visible ? pairButton.width + 10 : 0) - 20)
                    textStyle: "secondary"
                    color: card.role === "trainer" && card.state_ === "offline" ? VelmoraPalette.danger : Desk.ink2
                    wrapMode: Text.Wrap
                    maximumLineCount: card.state_ === "connecting" || pairButton.visible ? 1 : 2
                    elide: Text.ElideRight
                    text: card.slot.line || ""
                }
            }
        }
}
