pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.Library

// The Today section: its heading, then one row of equal columns: today's plans and suggestions
// as cards, a column with the free-ride and power-target starts, and the riding summary.
ColumnLayout {
    id: today

    // DeskLibraryPageModel.
    required property DeskLibraryPageModel page
    readonly property real columnWidth: {
        const c = page.columns
        const w = (page.contentWidth - (c - 1) * 16) / c
        return w > 0 ? w : 0
    }

    // The last change of the power target was one of its steps.
    property bool stepped: false

    spacing: 10
    DeskSectionHead {
        Layout.fillWidth: true
        title: "Today"
        detail: today.page.todayDetail
    }
    Row {
        objectName: "todayRow"
        spacing: 16
        height: 170
        Repeater {
            model: today.page.todayCards
            delegate: DeskWorkoutCard {
                required property workoutCard modelData
                width: today.columnWidth
                card: modelData
                page: today.page
            }
        }
        Column {
            width: today.columnWidth
            spacing: 16
            Item {
                width: parent.width
                height: 77
                DeskShadow {
                    objectName: "freeRideShadow"
                    anchors.fill: freeRide
                    anchors.margins: -spread
                    color: Desk.dayShade
                    radius: 11
                    offsetY: 8
                    cornerRadius: 16
                }
                Rectangle {
                    id: freeRide
                    objectName: "freeRideCard"
                    anchors.fill: parent
                    radius: 16
                    color: Desk.dayCard
                    clip: true
                    Accessible.name: "Free ride"
                    DeskLibraryArt {
                        anchors.fill: parent
                        name: "free-ride"
                        dark: Appearance.dark
                        focusPoint: Qt.point(0.5, 0.6)
                        // The card's rounded corners (a plain clip is square).
                        cornerRadius: 16
                        Accessible.ignored: true
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 16
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.55) }
                            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.10) }
                        }
                    }
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 15
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        DeskTitle { size: 23; color: "white"; text: "Free ride" }
                        DeskText { textStyle: "secondary"; color: "white"; text: "Shift virtual gears" }
                    }
                    DeskButton {
                        objectName: "startFreeRide"
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        label: "Start Free ride"
                        icon: "play"
                        kind: "primary"
                        size: 34
                        round: true
                        iconSize: 13
                        enabled: today.page.canStart
                        onAction: today.page.startFreeRide()
                    }
                }
            }
            Rectangle {
                objectName: "powerTargetCard"
                width: parent.width
                height: 77
                radius: 16
                color: Desk.dayCard
                DeskShadow {
                    objectName: "powerTargetShadow"
                    z: -1
                    anchors.fill: parent
                    anchors.margins: -spread
                    color: Desk.dayShade
                    radius: 11
                    offsetY: 8
                    cornerRadius: 16
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 15
                    anchors.rightMargin: 12
                    spacing: 6
                    Column {
                        Layout.fillWidth: true
                        spacing: 1
                        // The target rolls to its new value; a step of the rider's eases out in 0.15 s.
                        NumericFlipText {
                            objectName: "holdText"
                            width: parent.width
                            text: today.page.holdText
                            color: Desk.ink
                            font: {
                                const f = KitText.titleFont(23)
                                f.capitalization = Font.AllUppercase
                                return f
                            }
                            minimumScale: 0.8
                            duration: today.stepped ? TarvikMotion.step : TarvikMotion.springDuration
                            curve: today.stepped ? TarvikMotion.easeOut : TarvikMotion.springCurve
                        }
                        DeskText { textStyle: "secondary"; color: Desk.ink2; text: "Steady power" }
                    }
                    DeskButton {
                        objectName: "powerLower"
                        label: "Lower power target"
                        icon: "minus"
                        kind: "ghost"
                        size: 28
                        round: true
                        iconSize: 12
                        onAction: { today.stepped = true; today.page.stepPower(-5) }
                        // The step buttons sit on a wash circle of their own.
                        Rectangle { objectName: "powerLowerWash"; z: -1; anchors.fill: parent; radius: width / 2; color: Desk.wash }
                    }
                    DeskButton {
                        objectName: "powerRaise"
                        label: "Raise power target"
                        icon: "plus"
                        kind: "ghost"
                        size: 28
                        round: true
                        iconSize: 12
                        onAction: { today.stepped = true; today.page.stepPower(5) }
                        // The step buttons sit on a wash circle of their own.
                        Rectangle { objectName: "powerRaiseWash"; z: -1; anchors.fill: parent; radius: width / 2; color: Desk.wash }
                    }
                    DeskButton {
                        objectName: "startPowerTarget"
                        Layout.leftMargin: 2
                        label: "Start Power target"
                        icon: "play"
                        kind: "primary"
                        size: 34
                        round: true
                        iconSize: 13
                        enabled: today.page.canStart
                        onAction: today.page.startPowerTarget()
                    }
                }
            }
        }
        DeskSummaryCard {
            width: today.columnWidth
            height: 170
            page: today.page
        }
    }
}
