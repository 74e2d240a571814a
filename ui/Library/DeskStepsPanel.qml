pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Library

// The sheet's list of steps: one row per block, repeats opened into their sub-steps. It shares
// the hovered step with the sheet's profile: pointing at a row lights its span there, and a
// step pointed at on the profile is lit here and scrolled to the middle.
Rectangle {
    id: panel

    // The DeskWorkoutSheetModel.
    required property DeskWorkoutSheetModel sheet
    // The sheet model goes before its view when the preview closes: the bindings read it guarded
    // meanwhile.
    readonly property list<sheetStep> rows: sheet ? sheet.rows : []
    // Rounds the panel's left corners to those of the sheet it opens; its right side stays square.
    property real outerRadius: 0

    objectName: "stepsPanel"
    color: Desk.dayEnd
    radius: outerRadius

    Rectangle {
        visible: panel.outerRadius > 0
        anchors.right: parent.right
        width: panel.outerRadius
        height: parent.height
        color: panel.color
    }
    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Desk.line }

    Row {
        id: header
        x: 22
        y: 24
        spacing: 8
        DeskText { id: stepsTitle; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("STEPS") }
        Text {
            objectName: "stepCount"
            anchors.baseline: stepsTitle.baseline
            font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, true), 12)
            color: Desk.ink3
            textFormat: Text.PlainText
            text: panel.sheet ? String(panel.sheet.stepCount) : ""
        }
    }
    Flickable {
        id: list
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 1
        anchors.top: header.bottom
        anchors.topMargin: 14
        anchors.bottom: parent.bottom
        anchors.bottomMargin: panel.outerRadius / 2
        clip: true
        contentHeight: rowsColumn.height + 16
        boundsBehavior: Flickable.StopAtBounds
        HoverHandler { id: inside }
        Behavior on contentY { enabled: TarvikMotion.animates && !inside.hovered; NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

        Column {
            id: rowsColumn
            x: 10
            width: list.width - 20
            spacing: 2
            Repeater {
                id: rowRepeater
                model: panel.rows
                Rectangle {
                    id: row
                    required property sheetStep modelData
                    required property int index
                    readonly property bool lit: !!panel.sheet && panel.sheet.hoverRow === modelData.id
                    readonly property bool counting: lit && panel.sheet.hoverChild >= 0 && panel.sheet.hoverRep >= 0
                    objectName: "stepRow"
                    width: rowsColumn.width
                    height: rowBody.height + 20
                    radius: 10
                    color: lit ? Desk.wash : "transparent"
                    HoverHandler {
                        onHoveredChanged: {
                            if (panel.sheet)
                                hovered ? panel.sheet.enterRow(row.modelData.id) : panel.sheet.leaveRow(row.modelData.id)
                        }
                    }
                    DeskStepMark { x: 12; y: 10; width: 9; height: 18; zone: row.modelData.zone }
                    Column {
                        id: rowBody
                        x: 12 + 9 + 10
                        y: 10
                        width: row.width - x - 12
                        spacing: 4
                        Item {
                            width: parent.width
                            height: rowTitle.height
                            Row {
                                spacing: 8
                                DeskText { id: rowTitle; objectName: "stepTitle"; textStyle: "label"; color: Desk.ink; text: row.modelData.title }
                                DeskText {
                                    objectName: "stepRepetition"
                                    anchors.baseline: rowTitle.baseline
                                    visible: row.counting
                                    textStyle: "caption"
                                    monospacedDigits: true
                                    color: Desk.sun
                                    text: panel.sheet ? (panel.sheet.hoverRep + 1) + "/" + row.modelData.count : ""
                                }
                            }
                            DeskText { objectName: "stepDuration"; anchors.right: parent.right; textStyle: "label"; monospacedDigits: true; color: Desk.ink; text: row.modelData.duration }
                        }
                        DeskText {
                            visible: row.modelData.children.length === 0
                            width: parent.width
                            elide: Text.ElideRight
                            textStyle: "secondary"
                            monospacedDigits: true
                            color: Desk.ink2
                            text: row.modelData.detail
                        }
                        Column {
                            visible: row.modelData.children.length > 0
                            width: parent.width
                            spacing: 1
                            Repeater {
                                model: row.modelData.children
                                Rectangle {
                                    id: child
                                    required property sheetStepChild modelData
                                    objectName: "stepChild"
                                    width: parent ? parent.width : 0
                                    height: 17 + 6
                                    radius: 6
                                    color: row.lit && panel.sheet.hoverChild === modelData.id ? Desk.wash : "transparent"
                                    HoverHandler {
                                        onHoveredChanged: {
                                            if (!panel.sheet)
                                                return
                                            hovered ? panel.sheet.enterChild(row.modelData.id, child.modelData.id)
                                                    : panel.sheet.leaveChild(row.modelData.id)
                                        }
                                    }
                                    Row {
                                        x: 4
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 8
                                        DeskStepMark { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 11; zone: child.modelData.zone }
                                        DeskText { objectName: "stepChildDuration"; width: 40; textStyle: "secondary"; monospacedDigits: true; color: Desk.ink2; text: child.modelData.duration }
                                        DeskText {
                                            width: child.width - 8 - 6 - 40 - 16
                                            elide: Text.ElideRight
                                            textStyle: "secondary"
                                            monospacedDigits: true
                                            color: Desk.ink2
                                            text: child.modelData.target
                                        }
                                    }
                                    DeskHoverTip { text: child.modelData.target }
                                }
                            }
                        }
                    }
                }
            }
        }
        // A step pointed at on the profile scrolls to the middle of the list.
        Connections {
            target: panel.sheet
            function onHoverChanged() {
                const id = panel.sheet.hoverRow
                if (id < 0 || inside.hovered || id >= rowRepeater.count)
                    return
                const item = rowRepeater.itemAt(id)
                if (!item)
                    return
                const centre = item.y + item.height / 2 - list.height / 2
                list.contentY = Math.max(0, Math.min(centre, list.contentHeight - list.height))
            }
        }
    }
}
