pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Tarvik.Design

// Every control of the kit in its states, in the current appearance: for people reviewing the
// look (tarvik --ui-test-kit-gallery) and for the view tests.
Window {
    id: gallery
    objectName: "kitGallery"
    title: "tarvik kit"
    width: 1180
    height: 1320
    visible: true
    color: Desk.bg

    property var searchText: ""
    property real rangeLower: 30
    property real rangeUpper: 90
    property var choiceSelected: Appearance.choice
    property bool pulseOn: true
    property int taps: 0

    component Section: ColumnLayout {
        property string heading
        spacing: 8
        Layout.fillWidth: true
        DeskText { textStyle: "eyebrow"; text: parent.heading }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: gallery.width - 48
            spacing: 18

            RowLayout {
                spacing: 16
                DeskTitle { text: "Kit gallery"; size: 40 }
                Item { Layout.fillWidth: true }
                DeskChoice {
                    objectName: "appearanceChoice"
                    options: ["system", "light", "dark"]
                    selected: Appearance.choice
                    function label(option) { return option === "system" ? "System" : option === "light" ? "Light" : "Dark" }
                    onChoose: (option) => Appearance.choice = option
                }
                DeskChoice {
                    objectName: "motionChoice"
                    compact: true
                    options: [false, true]
                    selected: Appearance.reduceMotion
                    function label(option) { return option ? "Reduced motion" : "Full motion" }
                    onChoose: (option) => Appearance.reduceMotion = option
                }
            }

            Section {
                heading: "Buttons"
                Repeater {
                    model: ["primary", "glass", "hot", "plain", "ghost", "liquid", "danger"]
                    RowLayout {
                        required property string modelData
                        spacing: 12
                        DeskText { textStyle: "caption"; text: parent.modelData; Layout.preferredWidth: 60 }
                        DeskButton { objectName: "button-" + parent.modelData; kind: parent.modelData; title: "Start ride"; icon: "play"; size: 40; onAction: gallery.taps++ }
                        DeskButton { objectName: "button-" + parent.modelData + "-disabled"; kind: parent.modelData; title: "Disabled"; size: 40; enabled: false }
                        DeskButton { kind: parent.modelData; title: "Small"; size: 32 }
                        DeskButton { kind: parent.modelData; title: "Large"; size: 52 }
                        DeskButton { objectName: "icon-" + parent.modelData; kind: parent.modelData; icon: "settings"; label: "Settings"; size: 32 }
                        DeskButton { kind: parent.modelData; icon: "close"; label: "Close"; size: 32; round: true }
                    }
                }
                RowLayout {
                    spacing: 12
                    VelmoraButton { objectName: "velmoraButton"; text: "Save ride" }
                    VelmoraSecondaryButton { objectName: "velmoraSecondary"; text: "Discard"; foreground: VelmoraPalette.danger }
                    VelmoraButton { text: "Disabled"; enabled: false }
                    DeskStyledButton {
                        id: styled
                        kind: "glass"; outline: "capsule"
                        contentItem: DeskButtonLabel { title: "Capsule label"; size: 40; color: styled.ink }
                    }
                }
            }

            Section {
                heading: "Icons"
                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: ["library", "home", "heart", "heart-fill", "pencil", "calendar", "calendar-plus", "history", "devices",
                                "settings", "trainer", "power", "heart-rate", "cadence", "riders", "search", "clear", "filter",
                                "download", "plus", "play", "pause", "close", "arrow-right", "arrow-up", "chevron-right",
                                "chevron-left", "chevron-down", "check", "retry", "grip", "minus", "skip", "stop", "minimize",
                                "speed", "copy", "quit", "trash", "undo", "redo", "share", "battery-low", "user", "sort",
                                "mountain", "flag", "key", "repeat", "lock", "clock", "sun", "moon", "map", "box", "alert"]
                        Icon { required property string modelData; name: modelData; size: 24; color: Desk.ink }
                    }
                }
            }

            Section {
                heading: "Fields and sliders"
                RowLayout {
                    spacing: 24
                    DeskSearchField {
                        objectName: "searchField"
                        Layout.preferredWidth: 280
                        text: gallery.searchText
                        onEdited: (value) => gallery.searchText = value
                    }
                    DeskRangeSlider {
                        objectName: "rangeSlider"
                        Layout.preferredWidth: 196
                        boundsLower: 0; boundsUpper: 180; step: 5
                        lower: gallery.rangeLower; upper: gallery.rangeUpper
                        accessibleName: "Workout length"
                        onEdited: (lo, hi) => { gallery.rangeLower = lo; gallery.rangeUpper = hi }
                    }
                    DeskText { text: gallery.rangeLower + "–" + gallery.rangeUpper + " min" }
                    DeskKeys { objectName: "keysRegular"; keys: ["Ctrl", "K"] }
                    DeskKeys { objectName: "keysCompact"; keys: ["Ctrl", "K"]; compact: true }
                    DeskKeys { keys: ["Space"]; capWidth: 60 }
                }
            }

            Section {
                heading: "Tabs, badges, choices and notices"
                RowLayout {
                    spacing: 8
                    DeskCategoryTab { objectName: "tabOn"; title: "Events"; on: true }
                    DeskCategoryTab { objectName: "tabOff"; title: "Clubs"; count: 12 }
                    DeskCategoryTab { title: "Rides"; count: 0 }
                    DeskBadge { objectName: "badge"; text: "Live"; tint: Desk.tone("success"); icon: "check" }
                    DeskBadge { text: "3 new"; tint: Desk.sun }
                    DeskChoice { objectName: "choiceRegular"; options: [10, 20, 30]; selected: 20; function label(o) { return o + " min" } }
                    DeskChoice { compact: true; options: ["near", "far"]; selected: "near" }
                    DeskWorkoutMeta { item: ({ metrics: { duration: 3930, tss: 70.5 } }) }
                }
                DeskNotice { objectName: "noticeNeutral"; Layout.fillWidth: true; message: "Your rides are synced." }
                DeskNotice {
                    objectName: "noticeError"; Layout.fillWidth: true; isError: true
                    message: "Could not load the library. Check the connection and try again."
                    retryTitle: "Retry"; canRetry: true; onRetried: gallery.taps++
                }
            }

            Section {
                heading: "Metrics"
                RowLayout {
                    spacing: 12
                    VelmoraMetricCard { objectName: "cardPower"; kind: "power"; value: "245"; badge: "Z3"; detail: "250 W"; detailSymbol: "target"; Layout.preferredWidth: 200 }
                    VelmoraMetricCard { objectName: "cardHeart"; kind: "heartRate"; value: "142"; warning: true; detail: "Above target"; prominence: "compact"; Layout.preferredWidth: 180 }
                    VelmoraMetricCard { kind: "duration"; value: "1:02:03"; prominence: "hero"; Layout.preferredWidth: 220 }
                    VelmoraMetricCard { kind: "speed"; value: "\u2014"; Layout.preferredWidth: 160 }
                    Item {
                        Layout.preferredWidth: 200
                        Layout.preferredHeight: 88
                        VelmoraCard { anchors.fill: parent }
                        AttentionPulse { objectName: "pulse"; anchors.fill: parent; active: gallery.pulseOn; radius: 14 }
                        DeskText { anchors.centerIn: parent; text: "Attention pulse" }
                    }
                }
                RowLayout {
                    spacing: 24
                    Item {
                        Layout.preferredWidth: 320
                        Layout.preferredHeight: 90
                        Rectangle { anchors.fill: parent; color: Desk.panel; radius: 10 }
                        ChartScrubRule {
                            objectName: "scrubRule"
                            anchors.fill: parent
                            position: 120
                            dots: [{ y: 30, color: Desk.dayZones[3] }, { y: 60, color: VelmoraPalette.heartRate }]
                        }
                        ChartScrubSurface { anchors.fill: parent }
                    }
                    ChartScrubReadout {
                        time: "12:05"
                        items: [{ label: "Power", value: "245 W", color: Desk.dayZones[3] }, { label: "Heart rate", value: "142 bpm", color: VelmoraPalette.heartRate }]
                    }
                    RideFraction { value: "3"; total: "8" }
                    RideNumeral { text: "12:05"; size: 20 }
                }
            }

            Section {
                heading: "Logo motion"
                RowLayout {
                    spacing: 16
                    Item {
                        Layout.preferredWidth: 280
                        Layout.preferredHeight: 90
                        TarvikLogoMotion { id: galleryLogo; objectName: "galleryLogo"; anchors.centerIn: parent }
                    }
                    DeskButton {
                        objectName: "logoPlay"; kind: "glass"; title: "Play"; icon: "play"; size: 32
                        onAction: { galleryLogo.leaving = false; galleryLogo.started = false; galleryLogo.started = true }
                    }
                    DeskButton { objectName: "logoLeave"; kind: "plain"; title: "Leave"; size: 32; onAction: galleryLogo.leaving = true }
                }
            }

            Section {
                heading: "Text styles"
                Flow {
                    Layout.fillWidth: true
                    spacing: 14
                    Repeater {
                        model: ["pageTitle", "title", "itemTitle", "body", "label", "secondary", "link", "caption", "eyebrow", "statLarge", "stat", "statSmall"]
                        DeskText { required property string modelData; textStyle: modelData; text: modelData === "statLarge" || modelData === "stat" || modelData === "statSmall" ? "1:02:45" : modelData }
                    }
                }
            }

            Section {
                heading: "Palette"
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: ["bg", "rail", "panel", "panel2", "line", "line2", "wash", "ink", "ink2", "ink3", "sun", "go", "ok",
                                "dayTop", "dayMid", "dayEnd", "dayCard", "dayShade", "dayBar", "dayPip", "key", "dayBolt", "special", "onSpecial"]
                        Column {
                            required property string modelData
                            spacing: 2
                            Rectangle { width: 40; height: 28; radius: 6; color: Desk[parent.modelData]; border.color: Desk.line2; border.width: 1 }
                            DeskText { textStyle: "caption"; text: parent.modelData }
                        }
                    }
                    Repeater {
                        model: Desk.dayZones
                        Rectangle { required property color modelData; width: 24; height: 28; radius: 4; color: modelData }
                    }
                }
            }
        }
    }
}
