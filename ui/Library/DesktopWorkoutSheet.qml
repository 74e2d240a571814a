import QtQuick
import Tarvik.Design
import Tarvik.Library

// One catalogue workout in the window: its steps beside the header, description, profile,
// time in zones and key numbers, a battery warning, and the rider's actions on it (schedule,
// save, duplicate, start, close). Start, Duplicate and Close go to the sheet's model; the page
// carries them out once the sheet has closed.
Rectangle {
    id: sheetView

    // The DeskWorkoutSheetModel, and the library page for the schedule button.
    required property DeskWorkoutSheetModel sheet
    required property DeskLibraryPageModel page
    property string workoutID: ""
    property string workoutName: ""
    property bool scheduling: false
    // The corners of the dialog that shows the sheet: nothing of the sheet reaches past them.
    property real cornerRadius: 16

    objectName: "workoutSheet"
    width: 1020
    height: 580
    color: Desk.dayCard
    radius: cornerRadius
    clip: true

    DeskStepsPanel {
        id: steps
        width: 300
        height: parent.height
        sheet: sheetView.sheet
        outerRadius: sheetView.cornerRadius
    }

    Item {
        id: main
        anchors.left: steps.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.topMargin: 24
        anchors.bottomMargin: 20

        Column {
            id: upper
            width: main.width
            spacing: 0

            // Header.
            Column {
                width: upper.width - 40
                spacing: 3
                Row {
                    spacing: 9
                    DeskTitle {
                        objectName: "sheetCategory"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 15
                        color: DeskLibraryColors.tint(sheetView.sheet.category, Appearance.dark)
                        text: sheetView.sheet.categoryTitle
                    }
                    DeskEffortPips {
                        anchors.verticalCenter: parent.verticalCenter
                        level: sheetView.sheet.difficulty
                        label: sheetView.sheet.difficultyLabel
                    }
                    DeskTitle {
                        objectName: "sheetByLine"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 15
                        color: Desk.ink2
                        text: sheetView.sheet.byLine
                    }
                }
                DeskTitle {
                    objectName: "sheetTitle"
                    width: parent.width
                    size: 44
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    fontSizeMode: Text.Fit
                    minimumPixelSize: Math.round(44 * 0.7)
                    height: Math.min(implicitHeight, 2 * 44 * 1.05)
                    text: sheetView.sheet.title
                }
            }
            Item { width: 1; height: description.visible ? 12 : 0 }
            Text {
                id: description
                objectName: "sheetDescription"
                visible: text !== ""
                width: upper.width
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 15)
                color: Desk.ink
                text: sheetView.sheet.description
                DeskHoverTip { text: description.text }
            }
            Item { width: 1; height: 16 }
            DeskSheetProfile {
                objectName: "sheetProfile"
                dark: Appearance.dark
                width: upper.width
                height: 150
                sheet: sheetView.sheet
                HoverHandler {
                    onPointChanged: if (hovered) sheetView.sheet.pointAtProfile(point.position.x, parent.width)
                    onHoveredChanged: if (!hovered) sheetView.sheet.leaveProfile()
                }
            }
            Item { width: 1; height: 14 }
            DeskZoneBar {
                width: upper.width
                segments: sheetView.sheet.zoneSegments
                solid: true
            }
            Item { width: 1; height: 18 }
            Row {
                objectName: "sheetStats"
                spacing: 32
                Repeater {
                    model: sheetView.sheet.stats
                    Column {
                        required property sheetStat modelData
                        objectName: "sheetStat"
                        spacing: 2
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label + " " + modelData.value
                        DeskTitle {
                            objectName: "sheetStatValue"
                            size: 28
                            monospacedDigits: true
                            color: parent.modelData.color === "dayBolt" ? Desk.dayBolt : Desk.ink
                            text: parent.modelData.value
                        }
                        DeskText { textStyle: "secondary"; color: Desk.ink2; text: parent.modelData.label }
                    }
                }
            }
        }

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 8
            Row {
                objectName: "workout.batteryNote"
                anchors.right: parent.right
                visible: sheetView.sheet.showsBattery
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: sheetView.sheet.batteryHeadline + " " + sheetView.sheet.batteryDetail
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "battery-low"; size: 15; color: VelmoraPalette.warning }
                DeskText {
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "secondary"
                    color: Desk.ink
                    font.weight: Font.DemiBold
                    text: sheetView.sheet.batteryHeadline
                }
                DeskText {
                    objectName: "batteryDetail"
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "secondary"
                    color: Desk.ink2
                    text: sheetView.sheet.batteryDetail
                }
            }
            Item {
                width: parent.width
                height: startButton.height
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    DeskScheduleButton {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: sheetView.page.canSchedule()
                        page: sheetView.page
                        workoutID: sheetView.workoutID
                        workoutName: sheetView.workoutName
                        title: qsTr("Schedule")
                        size: 40
                        presented: sheetView.scheduling
                        onPresentedChanged: sheetView.scheduling = presented
                    }
                    DeskButton {
                        objectName: "sheetSave"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: sheetView.sheet.showsSave
                        title: sheetView.sheet.saveTitle
                        icon: sheetView.sheet.liked ? "heart-fill" : "heart"
                        kind: sheetView.sheet.liked ? "hot" : "glass"
                        size: 40
                        help: sheetView.sheet.liked ? qsTr("Remove from saved") : ""
                        enabled: !sheetView.sheet.savePending
                        onAction: sheetView.sheet.toggleSave()
                    }
                    DeskButton {
                        objectName: "sheetDuplicate"
                        anchors.verticalCenter: parent.verticalCenter
                        title: qsTr("Duplicate")
                        icon: "copy"
                        kind: "glass"
                        size: 40
                        help: qsTr("Copy into the editor")
                        tap: "workout.duplicate"
                        onAction: sheetView.sheet.duplicate()
                    }
                }
                DeskButton {
                    id: startButton
                    objectName: "sheetStart"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    title: qsTr("Start ride")
                    icon: "play"
                    kind: "primary"
                    size: 52
                    help: sheetView.sheet.canStart ? "" : qsTr("Finish the current ride first")
                    tap: "workout.start"
                    enabled: sheetView.sheet.canStart
                    onAction: sheetView.sheet.start()
                }
            }
        }
    }

    DeskButton {
        objectName: "sheetClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 14
        icon: "close"
        label: qsTr("Close")
        kind: "glass"
        size: 32
        round: true
        iconSize: 15
        help: qsTr("Close (Esc)")
        onAction: sheetView.sheet.close()
    }
    Shortcut { sequence: "Escape"; enabled: !sheetView.scheduling; onActivated: sheetView.sheet.close() }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheetView.sheet.canStart && !sheetView.scheduling
        onActivated: sheetView.sheet.start()
    }
}
