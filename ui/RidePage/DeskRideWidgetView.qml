import QtQuick
import Tarvik.Design

// One ride page widget drawn by the view of its kind. Until the chart and summary widgets exist,
// every kind shows its title and the numbers the page models already give for it (hero and
// details readings, zone times, peak powers, metric cards, the workout's shape); the others a
// named placeholder of their kind.
DeskRidePanel {
    id: view

    required property var host
    required property string widgetID
    // The values a grid cell hands down; a gallery preview keeps the defaults.
    property var columns: undefined
    property bool editing: false
    property bool beta: false

    readonly property var shown: { host.revision; return host.content(widgetID) }

    objectName: "ride.widget." + (shown.kind || "")
    implicitHeight: Math.max(body.implicitHeight + 2 * padding, 120)

    Column {
        id: body
        width: parent.width
        spacing: 10
        Row {
            spacing: 8
            DeskText { objectName: "ride.widgetTitle"; textStyle: "itemTitle"; color: Desk.ink; text: view.shown.title || "" }
            Rectangle {
                visible: view.beta
                objectName: "ride.betaTag"
                width: betaText.implicitWidth + 10; height: 18; radius: 5
                color: DeskKit.withOpacity(Desk.sun, 0.16)
                anchors.verticalCenter: parent.verticalCenter
                DeskText { id: betaText; anchors.centerIn: parent; textStyle: "caption"; color: Desk.sun; text: qsTr("Beta") }
            }
        }
        DeskText {
            visible: text !== ""
            width: parent.width
            wrapMode: Text.WordWrap
            textStyle: "secondary"
            color: Desk.ink2
            text: view.shown.note || ""
        }
        Repeater {
            model: view.shown.lines || []
            Item {
                required property var modelData
                width: body.width
                height: 22
                Rectangle {
                    visible: parent.modelData.bar !== undefined
                    anchors.bottom: parent.bottom
                    height: 3; radius: 1.5
                    width: (parent.modelData.bar || 0) * parent.width
                    color: DeskKit.withOpacity(Desk.sun, 0.7)
                }
                DeskText { objectName: "ride.widgetLineLabel"; textStyle: "secondary"; color: Desk.ink2; text: parent.modelData.label; anchors.left: parent.left }
                RideNumeral {
                    objectName: "ride.widgetLineValue"
                    anchors.right: parent.right
                    text: parent.modelData.value
                    size: 13
                    color: Desk.ink
                }
            }
        }
        Rectangle {
            visible: (view.shown.lines || []).length === 0 && view.shown.note === ""
            objectName: "ride.widgetPlaceholderArea"
            width: parent.width
            height: 72
            radius: 10
            color: "transparent"
            border.color: Desk.line
            DeskText { anchors.centerIn: parent; textStyle: "caption"; color: Desk.ink3; text: view.shown.title || "" }
        }
    }
}
