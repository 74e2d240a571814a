pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// The ride page of one finished ride as the history and the completion screen show it: the page
// bar with the preset tabs, the editing row and the more menu, the widget grid in a scroll area
// with the compact profile pinned above it once the profile widget is out of view and, while the
// page is customised and the gallery is open, the inspector at the trailing edge.
Rectangle {
    id: page

    required property RidePageHost host
    property bool galleryOpen: true
    // A back button when the page can be left, and whether the ride may be deleted here.
    property string backTitle: ""
    property bool deletable: false
    // The page bar's trailing controls in place of the more menu, when the host gives them.
    property Component actions: null
    // A failure shown above the grid with "Retry".
    property string errorText: ""
    signal retry()
    // What stands below the grid while the page is not being edited (event card, footer, ...).
    property alias extras: extrasColumn.data
    signal back()
    signal deleteRide()
    // Where the profile widget publishes its bottom edge in the scroll viewport.
    readonly property var profilePins: pins
    // The scroll viewport of the page, whose top the widgets' floating cards stay below.
    readonly property Item pageViewport: scroll
    readonly property bool profileOut: pins.out
    // The grid's top edge in the scrolled page: the bar counts as scrolled once it is 180 pt up.
    readonly property real gridOffset: grid.y - scroll.contentY
    // Customising starts and ends on the editing spring: the grid makes its room around it as
    // one movement, 0 at rest and 1 while customising.
    property real editingShown: page.host.editing ? 1 : 0
    Behavior on editingShown {
        NumberAnimation {
            duration: TarvikMotion.layoutDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: TarvikMotion.layoutCurve
        }
    }
    // The inspector is wanted at the trailing edge; it slides in and out from there.
    readonly property bool inspecting: page.host.editing && page.galleryOpen && page.host.loaded
    // The pinned profile is wanted; it stays on screen as it leaves, until it has faded.
    readonly property bool pinWanted: page.host.loaded && !page.host.editing && page.profileOut
    property bool pinHeld: false
    Component.onCompleted: pinHeld = pinWanted
    onPinWantedChanged: {
        if (pinWanted) {
            const shown = pin.item as DeskRidePinnedProfile
            if (shown)
                shown.comeBack()
            pinHeld = true
        } else if (pin.item && TarvikMotion.animates)
            pin.item.leave()
        else
            pinHeld = false
    }

    DeskRideProfileBottom { id: pins; viewport: scroll }

    // The room the pinned profile takes at the top: the scroll viewport starts below it, so
    // nothing the page shows lies under it. The content keeps its place on screen as the room
    // opens and closes: the scroll moves by as much as the viewport does.
    readonly property real pinRoom: pin.item && page.pinWanted ? pin.height + 16 : 0
    property real roomTaken: 0
    // After the change that brought or took the pin has settled: the scroll's own edge decided it.
    onPinRoomChanged: roomLater.restart()
    Timer {
        id: roomLater
        interval: 0
        onTriggered: {
            if (page.roomTaken === page.pinRoom)
                return
            scroll.contentY = Math.max(0, scroll.contentY + page.pinRoom - page.roomTaken)
            page.roomTaken = page.pinRoom
        }
    }

    objectName: "ride.page"
    color: Desk.bg

    Item {
        id: main
        width: page.width - (inspector.visible ? page.width - inspector.x : 0)
        height: page.height

        DeskRidePageBar {
            id: bar
            width: main.width
            host: page.host
            backTitle: page.backTitle
            scrolled: page.gridOffset < -180
            galleryOpen: page.galleryOpen
            onBack: page.back()
            onGalleryOpenEdited: (open) => page.galleryOpen = open
            DeskLoader {
                sourceComponent: page.actions ? page.actions : moreMenu
            }
            Component {
                id: moreMenu
                DeskRideMoreMenu {
                    host: page.host
                    deletable: page.deletable
                    onDeleteRide: page.deleteRide()
                }
            }
        }
        Flickable {
            id: scroll
            objectName: "ride.pageScroll"
            x: 24; y: bar.height + page.roomTaken
            width: main.width - 48
            height: main.height - y
            contentHeight: extrasColumn.y + extrasColumn.height + 40
            clip: true
            interactive: !page.host.editing
            // The platform's automatic indicator: it shows while the page scrolls.
            ScrollBar.vertical: ScrollBar { objectName: "ride.pageScrollBar"; policy: ScrollBar.AsNeeded }
            DeskNotice {
                id: notice
                objectName: "ride.pageError"
                visible: page.errorText !== ""
                x: grid.x
                y: 8
                width: grid.width
                message: page.errorText
                isError: true
                retryTitle: qsTr("Retry")
                canRetry: true
                onRetried: page.retry()
            }
            // While customising, room around the grid for the controls that stand out of the cells.
            DeskRideGrid {
                id: grid
                readonly property real column: Math.min(main.width - 72, 1240)
                x: (scroll.width - column) / 2 + 18 * page.editingShown
                y: 8 + 18 * page.editingShown + (notice.visible ? notice.height + 24 : 0)
                width: column - 36 * page.editingShown
                host: page.host
            }
            Column {
                id: extrasColumn
                objectName: "ride.pageExtras"
                visible: !page.host.editing
                x: grid.x
                y: grid.y + grid.implicitHeight + (visible && children.length > 0 ? 24 : 0)
                width: grid.width
                height: visible ? implicitHeight : 0
                spacing: 24
            }
        }
        // The compact profile pinned above the page while the profile widget is out of view.
        DeskLoader {
            id: pin
            active: page.pinHeld
            x: scroll.x + (scroll.width - grid.column) / 2
            y: bar.height + 8
            width: grid.column
            z: 2
            sourceComponent: DeskRidePinnedProfile {
                host: page.host
                onGone: page.pinHeld = page.pinWanted
                tools: { if (page.host) page.host.revision; return DeskRideWidgets.profileTools(page.host) }
            }
        }
    }
    DeskRideInspector {
        id: inspector
        x: page.inspecting ? page.width - width : page.width
        height: page.height
        visible: page.inspecting || x < page.width
        host: page.host
        shown: page.inspecting
        onClose: page.galleryOpen = false
        Behavior on x {
            NumberAnimation {
                duration: TarvikMotion.layoutDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: TarvikMotion.layoutCurve
            }
        }
    }
}
