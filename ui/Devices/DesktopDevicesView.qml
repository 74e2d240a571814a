pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Devices

// The Devices page: the header, an error notice, the ANT+ stick status, a board of one slot
// per role with the sources of the open slot under it, the rider's own devices and the devices
// found nearby. Each time it comes on screen it reloads the remembered devices and starts the
// scan (it never stops the scan).
Rectangle {
    id: page
    required property DevicesViewModel model
    property DeskLiveReadings live: null
    // Shown for the ride's devices detour: the back bar, whose button and Escape tell `back()`.
    property bool inRide: false
    signal back()
    // The in-window modal host (during a ride the detour's own), for the back bar's Escape.
    property var deskModal: null

    // Which slot the rider opened, and whether the rider closed the trainer slot that opens itself.
    property string picked: ""
    property bool closedAutoOpen: false
    readonly property string autoOpen: (model.revision, !model.hasActiveTrainer && !closedAutoOpen) ? "trainer" : ""
    readonly property string openRole: picked !== "" ? picked : autoOpen
    // The last role opened: a closing panel and its outline keep showing it while they fade.
    property string shownRole: "trainer"
    onOpenRoleChanged: if (openRole !== "") shownRole = openRole
    readonly property deskDevicesHeaderLine header: (model.revision, model.header(inRide))
    readonly property bool wide: column.width >= 5 * 150 + 4 * 12

    objectName: "devicesPage"
    color: Desk.bg

    function toggle(role) {
        if (picked !== "")
            picked = picked === role ? "" : role
        else if (role === "trainer" && autoOpen === "trainer")
            closedAutoOpen = true
        else
            picked = role
    }

    Component.onCompleted: model.appear()

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 20 + (page.inRide ? 116 : 40)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: page.inRide ? Math.max(36, (scroller.width - width) / 2) : 36
            y: 20
            width: Math.min(1120, scroller.width - 72)
            spacing: 0

            DeskTitle {
                objectName: "devicesTitle"
                size: 40
                caps: true
                color: Desk.ink
                text: page.header.title
            }
            DeskText {
                objectName: "devicesSubtitle"
                visible: page.header.subtitle !== ""
                topPadding: 8
                textStyle: "secondary"
                color: Desk.ink2
                text: page.header.subtitle
            }
            Item { width: 1; height: 16; visible: page.model.error !== "" }
            DeskNotice {
                objectName: "devicesError"
                visible: page.model.error !== ""
                width: column.width
                message: page.model.error
                isError: true
                retryTitle: "Try again"
                canRetry: true
                onRetried: page.model.retry()
                accessory: Component {
                    ReportProblemButton { objectName: "devicesReport"; origin: "trainerError"; detail: page.model.error }
                }
            }
            Item { width: 1; height: 16; visible: antPlus.visible }
            DeskANTPlusStatus {
                id: antPlus
                visible: page.model.antPlusStatus.kind === "starting" || page.model.antPlusStatus.kind === "ready" || page.model.antPlusStatus.kind === "failed"
                width: column.width
                status: page.model.antPlusStatus
                onRetry: page.model.retry()
            }
            Item { width: 1; height: 22 }

            // The board.
            Item {
                id: board
                objectName: "devicesBoard"
                width: column.width
                height: boardColumn.implicitHeight

                DeskTabShape {
                    id: tab
                    objectName: "devicesTab"
                    anchors.fill: parent
                    readonly property var slotItem: page.openRole === "" ? null : slots.itemFor(page.openRole)
                    // Kept while the outline fades out after its panel closed.
                    property var shownSlot: null
                    onSlotItemChanged: if (slotItem) shownSlot = slotItem
                    readonly property bool wanted: slotItem !== null && sources.shown
                    visible: shownSlot !== null && (wanted || opacity > 0)
                    opacity: wanted ? 1 : 0
                    Behavior on opacity {
                        enabled: TarvikMotion.animates
                        NumberAnimation { duration: TarvikMotion.revealFade; easing.type: Easing.OutQuad }
                    }
                    // Moving to another slot, the tab slides there with the panel's reveal.
                    Behavior on tab {
                        enabled: TarvikMotion.animates && tab.wanted && tab.opacity === 1
                        PropertyAnimation { duration: TarvikMotion.revealDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: TarvikMotion.revealCurve }
                    }
                    tab: shownSlot ? shownSlot.mapToItem(board, 0, 0, shownSlot.width, shownSlot.height + 0 * (boardColumn.height + board.width)) : Qt.rect(0, 0, 0, 0)
                    panel: sources.visible ? sources.mapToItem(board, 0, 0, sources.width, sources.height + 0 * (boardColumn.height + board.width)) : Qt.rect(0, 0, 0, 0)
                    radius: 16
                    fillColor: Desk.panel
                    strokeColor: DeskRoleColors.of(page.shownRole)
                    strokeWidth: 1.5
                }

                Column {
                    id: boardColumn
                    width: parent.width
                    spacing: 12
                    QtObject {
                        id: slots
                        function itemFor(role) {
                            for (const item of [trainerSlot].concat(restRow.cards()))
                                if (item.role === role)
                                    return item
                            return null
                        }
                    }
                    Row {
                        id: topRow
                        spacing: 12
                        // The cards of one row stand at one height: the tallest card's.
                        readonly property real cardHeight: {
                            let tallest = trainerSlot.implicitHeight
                            for (let i = 0; i < wideRest.count; ++i) {
                                const card = wideRest.itemAt(i)
                                if (card)
                                    tallest = Math.max(tallest, card.implicitHeight)
                            }
                            return tallest
                        }
                        DeskDeviceSlotView {
                            id: trainerSlot
                            width: page.wide ? (board.width - 48) / 5 : board.width
                            height: topRow.cardHeight
                            role: "trainer"
                            model: page.model
                            live: page.live
                            open: page.openRole === "trainer"
                            onOpenToggled: page.toggle("trainer")
                        }
                        Repeater {
                            id: wideRest
                            model: page.wide ? ["power", "cadence", "heartRate", "controller"] : []
                            delegate: DeskDeviceSlotView {
                                required property string modelData
                                width: (board.width - 48) / 5
                                height: topRow.cardHeight
                                role: modelData
                                model: page.model
                                live: page.live
                                open: page.openRole === modelData
                                onOpenToggled: page.toggle(modelData)
                            }
                        }
                    }
                    Item {
                        id: trainerSourcesSlot
                        visible: !page.wide && page.openRole === "trainer"
                        width: board.width
                        height: visible ? sources.implicitHeight : 0
                    }
                    Row {
                        id: restRow
                        visible: !page.wide
                        spacing: 12
                        readonly property real cardHeight: {
                            let tallest = 0
                            for (let i = 0; i < narrowRest.count; ++i) {
                                const card = narrowRest.itemAt(i)
                                if (card)
                                    tallest = Math.max(tallest, card.implicitHeight)
                            }
                            return tallest
                        }
                        function cards() {
                            const list = []
                            const source = page.wide ? wideRest : narrowRest
                            for (let i = 0; i < source.count; ++i)
                                list.push(source.itemAt(i))
                            return list
                        }
                        Repeater {
                            id: narrowRest
                            model: page.wide ? [] : ["power", "cadence", "heartRate", "controller"]
                            delegate: DeskDeviceSlotView {
                                required property string modelData
                                width: (board.width - 36) / 4
                                height: restRow.cardHeight
                                role: modelData
                                model: page.model
                                live: page.live
                                open: page.openRole === modelData
                                onOpenToggled: page.toggle(modelData)
                            }
                        }
                    }
                    Item {
                        id: restSourcesSlot
                        visible: page.openRole !== "" && (page.wide || page.openRole !== "trainer")
                        width: board.width
                        height: visible ? sources.implicitHeight : 0
                    }
                }
                DeskSlotSources {
                    id: sources
                    shown: page.openRole !== ""
                    width: board.width
                    y: !page.wide && page.shownRole === "trainer" ? trainerSourcesSlot.y : restSourcesSlot.y
                    role: page.shownRole
                    model: page.model
                    onClose: page.toggle(page.openRole)
                }
            }

            Item { width: 1; height: 28; visible: owned.visible }
            DeskOwnedDevicesList { id: owned; width: column.width; model: page.model }
            Item { width: 1; height: 20; visible: nearbyList.visible }
            DeskNearbyList { id: nearbyList; width: column.width; model: page.model }
        }
    }

    // The back bar of the ride's detour.
    Row {
        visible: page.inRide
        anchors.left: parent.left
        anchors.leftMargin: 36
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        DeskButton {
            objectName: "devicesBack"
            title: "Back"
            icon: "chevron-left"
            label: "Back"
            kind: "glass"
            size: 60
            onAction: page.back()
        }
    }
    Shortcut {
        enabled: page.inRide && !(page.deskModal && page.deskModal.showing)
        sequence: "Escape"
        onActivated: page.back()
    }
}
