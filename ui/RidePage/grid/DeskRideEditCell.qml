pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Tarvik.Design
import Tarvik.RidePage

// The controls a widget gets while the page is customised, laid over it: the frame (solid sun
// while inspected, dashed otherwise), the remove button, the drag handle, the settings button and
// the size picker; the whole cell drags its widget's id and takes drops before its widget.
Item {
    id: cell

    required property RidePageHost host
    required property var cellData

    readonly property string widgetID: cellData.id
    readonly property bool inspected: host.inspected === widgetID
    readonly property bool hasSettings: ["hero", "profile", "steps", "details"].indexOf(cellData.kind) >= 0
    readonly property string settingsLabel: {
        host.revision
        if (cellData.kind === "details") return qsTr("Fields")
        if (cellData.kind === "hero") return qsTr("Numbers")
        if (cellData.kind === "steps") return host.widget(widgetID).stepsStyle === "table" ? qsTr("Table") : qsTr("Cards")
        return qsTr("Options")
    }
    property bool targeted: dropArea.containsDrag

    objectName: "ride.editCell." + widgetID

    // The frame, 6 pt beyond the widget.
    Shape {
        x: -6; y: -6
        width: cell.width + 12; height: cell.height + 12
        visible: !cell.inspected
        ShapePath {
            strokeColor: Desk.line2
            strokeWidth: 1
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            dashPattern: [5, 4]
            startX: 20; startY: 0.5
            PathLine { x: cell.width + 12 - 20; y: 0.5 }
            PathArc { x: cell.width + 12 - 0.5; y: 20; radiusX: 19.5; radiusY: 19.5 }
            PathLine { x: cell.width + 12 - 0.5; y: cell.height + 12 - 20 }
            PathArc { x: cell.width + 12 - 20; y: cell.height + 12 - 0.5; radiusX: 19.5; radiusY: 19.5 }
            PathLine { x: 20; y: cell.height + 12 - 0.5 }
            PathArc { x: 0.5; y: cell.height + 12 - 20; radiusX: 19.5; radiusY: 19.5 }
            PathLine { x: 0.5; y: 20 }
            PathArc { x: 20; y: 0.5; radiusX: 19.5; radiusY: 19.5 }
        }
    }
    Rectangle {
        objectName: "ride.editCellInspectedFrame"
        visible: cell.inspected
        x: -6; y: -6
        width: cell.width + 12; height: cell.height + 12
        radius: 20
        color: "transparent"
        border.width: 2
        border.color: Desk.sun
    }
    // The drop marker in the gutter before the widget.
    Rectangle {
        objectName: "ride.dropMarker"
        visible: cell.targeted
        x: -13; y: 8
        width: 3; height: cell.height - 16
        radius: 1.5
        color: Desk.sun
    }

    // A click on the widget inspects it when its kind has settings, and clears the inspection
    // otherwise; the widget's own controls take no input while editing.
    MouseArea {
        id: clickArea
        objectName: "ride.editCellClick"
        // The settings button does the same from the keys.
        property bool pointerOnly: true
        anchors.fill: parent
        onClicked: cell.host.clickWidget(cell.widgetID)
    }
    DragHandler {
        id: dragger
        objectName: "ride.editCellDrag"
        target: proxy
        onActiveChanged: {
            if (active)
                proxy.dragging = true
            else
                proxy.finish(cell.width / 2 - proxy.width / 2, cell.height / 2 - proxy.height / 2)
        }
    }
    DeskRideDragProxy {
        id: proxy
        x: cell.width / 2 - width / 2
        y: cell.height / 2 - height / 2
        dragText: cell.widgetID
        title: cell.cellData.title
    }
    DropArea {
        id: dropArea
        anchors.fill: parent
        keys: ["tarvik/ride-widget"]
        onDropped: (event) => {
            if (!event.source || event.source === proxy || event.source.dragText === undefined) {
                event.accepted = false
                return
            }
            cell.host.drop(event.source.dragText, cell.widgetID)
            event.accept()
        }
    }

    // Remove, at the top-leading corner.
    Rectangle {
        objectName: "ride.removeWidget"
        x: -16; y: -16
        width: 24; height: 24; radius: 12
        color: Desk.panel2
        border.color: Desk.line2
        Icon { anchors.centerIn: parent; name: "minus"; size: 12; width: 12; height: 12; color: Desk.ink }
        DeskPressable {
            anchors.fill: parent
            radius: 12
            text: qsTr("Remove %1").arg(cell.cellData.title)
            onClicked: cell.host.removeWidget(cell.widgetID)
        }
        DeskHoverTip { objectName: "ride.removeWidgetHelp"; text: qsTr("Remove %1").arg(cell.cellData.title) }
    }
    // The drag handle at the top centre; a drag may start anywhere on the cell.
    Rectangle {
        objectName: "ride.dragHandle"
        x: cell.width / 2 - 22; y: -16 + 2
        width: 44; height: 20; radius: 10
        color: Desk.panel2
        border.color: Desk.line2
        Icon { anchors.centerIn: parent; name: "grip"; size: 14; width: 14; height: 14; color: Desk.ink2 }
        DeskHoverTip { objectName: "ride.dragHandleHelp"; text: qsTr("Drag to move") }
    }
    // Settings and sizes at the top-trailing corner.
    Row {
        objectName: "ride.controlBar"
        spacing: 6
        x: cell.width - width - 14; y: -16
        Rectangle {
            objectName: "ride.settingsButton"
            visible: cell.hasSettings
            width: settingsRow.implicitWidth + 18; height: 24; radius: 7
            color: Desk.panel2
            border.color: Desk.line2
            Row {
                id: settingsRow
                anchors.centerIn: parent
                spacing: 5
                Icon { symbol: "slider.horizontal.3"; size: 10; width: 10; height: 10; color: Desk.ink; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "ride.settingsLabel"
                    text: cell.settingsLabel
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 12)
                    color: Desk.ink
                }
            }
            DeskPressable {
                anchors.fill: parent
                radius: 7
                text: cell.settingsLabel + ", " + cell.cellData.title
                onClicked: cell.host.inspect(cell.widgetID)
            }
        }
        Rectangle {
            objectName: "ride.sizePicker"
            visible: cell.cellData.sizes.length >= 2
            width: sizes.implicitWidth + 4; height: 24; radius: 7
            color: Desk.panel2
            border.color: Desk.line2
            Row {
                id: sizes
                x: 2; y: 2
                spacing: 2
                Repeater {
                    model: ["small", "medium", "large", "side"]
                    Rectangle {
                        id: segment
                        required property string modelData
                        readonly property bool allowed: cell.cellData.sizes.indexOf(modelData) >= 0
                        readonly property bool selected: cell.cellData.size === modelData
                        objectName: "ride.sizeSegment." + modelData
                        visible: modelData !== "side" || allowed
                        width: Math.max(22, segmentText.implicitWidth + (modelData === "side" ? 8 : 0))
                        height: 20; radius: 5
                        color: selected ? Desk.ink : "transparent"
                        Text {
                            id: segmentText
                            anchors.centerIn: parent
                            text: segment.modelData === "small" ? "S" : segment.modelData === "medium" ? "M"
                                : segment.modelData === "large" ? "L" : qsTr("Side")
                            textFormat: Text.PlainText
                            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 11)
                            color: segment.selected ? Desk.bg : (segment.allowed ? Desk.ink2 : KitColors.withOpacity(Desk.ink3, 0.5))
                        }
                        DeskPressable {
                            anchors.fill: parent
                            radius: 5
                            ringGap: 1
                            enabled: segment.allowed
                            text: segmentText.text
                            Accessible.role: Accessible.RadioButton
                            Accessible.checkable: true
                            Accessible.checked: segment.selected
                            onClicked: cell.host.resizeWidget(cell.widgetID, segment.modelData)
                        }
                    }
                }
            }
        }
    }
}
