import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Library

// One library workout as a 170 pt tile: its category (or effort) in the category's tint, the
// plan mark, the saved mark and effort pips; the name; length, stress, ridden and popularity
// marks; a snippet of a matching description; the power profile along the bottom. Pointing at
// it or selecting it with the keys outlines it and shows its ride button; a click opens the
// preview; a right click (or the menu key) the menu of start, preview, save, duplicate, edit
// and delete. Assistive tools read it as one button that says what it shows, in order.
DeskPressable {
    id: card

    // A card as the page model describes it.
    required property workoutCard card
    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page

    // The schedule popover keeps the card's buttons up while it is open.
    property bool scheduling: false
    // The pointer is over the card as far as its looks go: it does not light up when the
    // pointer enters while the rider scrolls the page past it, and leaving always counts.
    property bool hovering: false
    readonly property bool active: hovering || card.card.keyed || scheduling
    objectName: "workoutCard." + card.card.id
    implicitHeight: 170
    height: 170
    radius: 16
    text: {
        // What it shows, in order, leaving out what it leaves empty.
        let parts = []
        for (const part of [card.card.categoryTitle, card.card.plannedLabel, card.card.name, card.card.duration, card.card.tss, card.card.starts, card.card.showsDescription ? card.card.snippet : ""])
            if (part)
                parts.push(part)
        return parts.join(", ")
    }
    hasMenu: true
    onClicked: card.page.openPreview(card.card.id)
    onMenuRequested: (x, y) => menu.popup(x, y)
    // A controller reaches the card as one target the shape of its corners; its press opens it.
    controllerTarget: true
    readonly property bool controllerPrimary: false

    DeskShadow {
        objectName: "cardShadow"
        anchors.fill: face
        anchors.margins: -spread
        color: Desk.dayShade
        radius: 11
        offsetY: 8
        cornerRadius: 16
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 16
        color: Desk.dayCard
        clip: true

        DeskCardProfile {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 56
            page: card.page
            workoutID: card.card.id
            zoneColors: Desk.dayZones
            freeColor: Desk.line2
            // A plain clip is square: the card's own corners cut the profile's.
            bottomCornerRadius: 16
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 15
            anchors.rightMargin: 15
            anchors.topMargin: 12
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 18
                spacing: 7
                DeskTitle {
                    objectName: "cardCategory"
                    size: 14
                    text: card.card.categoryTitle
                    color: DeskLibraryColors.tint(card.card.category, Appearance.dark)
                }
                DeskTitle {
                    objectName: "cardPlanned"
                    visible: card.card.plannedLabel !== ""
                    size: 14
                    text: card.card.plannedLabel
                    color: Desk.sun
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                Icon {
                    objectName: "cardSaved"
                    visible: card.card.liked
                    name: "heart-fill"
                    size: 12
                    color: Desk.sun
                }
                DeskEffortPips { level: card.card.effort; label: card.card.effortLabel }
            }
            DeskTitle {
                objectName: "cardName"
                Layout.fillWidth: true
                Layout.topMargin: 3
                size: 24
                // The searched words in the sun colour; the heavy face needs no bolder weight.
                textFormat: Text.StyledText
                text: DeskMarkedText.styled(card.card.name, card.card.nameMarks, Desk.sun, false)
                wrapMode: Text.Wrap
                maximumLineCount: card.card.showsDescription ? 1 : 2
                elide: Text.ElideRight
                lineHeight: 0.9
            }
            RowLayout {
                Layout.topMargin: 3
                spacing: 8
                // The facts in digits of equal width, so the cards' numbers line up.
                DeskText { objectName: "cardDuration"; textStyle: "secondary"; monospacedDigits: true; color: Desk.ink2; text: card.card.duration }
                DeskText { objectName: "cardTSS"; textStyle: "secondary"; monospacedDigits: true; color: Desk.dayBolt; text: card.card.tss }
                // Each mark explains itself on hover.
                Item {
                    visible: card.card.ridden >= 1
                    implicitWidth: riddenRow.implicitWidth
                    implicitHeight: riddenRow.implicitHeight
                    Row {
                        id: riddenRow
                        spacing: 2
                        Icon { name: "check"; size: 12; color: Desk.ok; anchors.verticalCenter: parent.verticalCenter }
                        DeskText {
                            visible: card.card.ridden >= 2
                            textStyle: "secondary"
                            monospacedDigits: true
                            color: Desk.ok
                            text: card.card.ridden + "\u00D7"
                        }
                    }
                    DeskHoverTip { objectName: "cardRiddenTip"; text: card.card.riddenTooltip }
                }
                Item {
                    objectName: "cardStarts"
                    visible: card.card.starts !== ""
                    implicitWidth: startsRow.implicitWidth
                    implicitHeight: startsRow.implicitHeight
                    Row {
                        id: startsRow
                        spacing: 3
                        Icon { name: "riders"; size: 12; color: Desk.ink2; anchors.verticalCenter: parent.verticalCenter }
                        DeskText { objectName: "cardStartsCount"; textStyle: "secondary"; monospacedDigits: true; color: Desk.ink2; text: card.card.starts }
                    }
                    DeskHoverTip { objectName: "cardStartsTip"; text: card.card.startsTooltip }
                }
            }
            DeskText {
                objectName: "cardSnippet"
                visible: card.card.showsDescription && card.card.snippet !== ""
                Layout.fillWidth: true
                Layout.topMargin: 2
                textStyle: "secondary"
                color: Desk.ink2
                textFormat: Text.StyledText
                text: DeskMarkedText.styled(card.card.snippet, card.card.snippetMarks, Desk.sun, true)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Item { Layout.fillHeight: true }
        }
    }
    Rectangle {
        objectName: "cardOutline"
        visible: opacity > 0
        opacity: card.active ? 1 : 0
        Behavior on opacity {
            enabled: TarvikMotion.animates
            NumberAnimation { duration: TarvikMotion.revealFade; easing.type: Easing.Bezier; easing.bezierCurve: TarvikMotion.easeOut }
        }
        anchors.fill: parent
        anchors.margins: -1.5
        radius: 17.5
        color: "transparent"
        border.color: Desk.sun
        border.width: 1.5
    }

    HoverHandler {
        id: hover
        onHoveredChanged: {
            if (!hovered || !DeskScrolling.active)
                card.hovering = hovered
        }
    }

    Row {
        objectName: "cardActions"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 6
        visible: opacity > 0
        opacity: card.active ? 1 : 0
        Behavior on opacity { enabled: TarvikMotion.animates; NumberAnimation { duration: TarvikMotion.revealFade } }
        DeskScheduleButton {
            // No page while the library is taken down.
            visible: card.page !== null && card.page.canSchedule()
            page: card.page
            workoutID: card.card.id
            workoutName: card.card.name
            size: 32
            presented: card.scheduling
            onPresentedChanged: card.scheduling = presented
        }
        DeskButton {
            objectName: "cardRide." + card.card.id
            visible: card.card.canStart
            title: "Ride"
            icon: "play"
            kind: "primary"
            size: 32
            help: "Start (Ctrl+\u21A9)"
            tap: "library.card_start"
            onAction: card.page.startCard(card.card.id)
        }
    }

    // The card's two actions for assistive tools, beside its own press (the preview).
    Item {
        objectName: "cardPreviewAction"
        Accessible.role: Accessible.Button
        Accessible.name: "Preview"
        Accessible.onPressAction: card.page.openPreview(card.card.id)
    }
    Item {
        objectName: "cardStartAction"
        Accessible.role: Accessible.Button
        Accessible.name: "Start"
        Accessible.onPressAction: if (card.card.canStart) card.page.startCard(card.card.id)
    }

    Menu {
        id: menu
        objectName: "cardMenu"
        DeskPopupLayer.covers: true
        MenuItem { text: "Start"; enabled: card.card.canStart; onTriggered: card.page.startCard(card.card.id) }
        MenuItem { text: "Preview"; onTriggered: card.page.openPreview(card.card.id) }
        MenuItem {
            visible: card.card.saveTitle !== ""
            height: visible ? implicitHeight : 0
            text: card.card.saveTitle
            enabled: card.card.saveEnabled
            onTriggered: card.page.toggleSaved(card.card.id)
        }
        MenuItem { text: "Duplicate into editor"; onTriggered: card.page.duplicate(card.card.id) }
        MenuItem {
            visible: card.card.canEdit
            height: visible ? implicitHeight : 0
            text: "Edit"
            onTriggered: card.page.edit(card.card.id)
        }
        MenuSeparator { visible: card.card.canDelete; height: visible ? implicitHeight : 0 }
        MenuItem {
            objectName: "cardDelete"
            visible: card.card.canDelete
            height: visible ? implicitHeight : 0
            text: "Delete"
            onTriggered: card.page.askDelete(card.card.id)
        }
    }
}
