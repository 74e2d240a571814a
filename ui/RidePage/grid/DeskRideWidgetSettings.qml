pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The inspected widget's settings: a back link to the gallery, its title and size, and the
// options of its kind (the hero's banner and numbers, the profile's analysis tools, the steps'
// cards or table, the details' fields). Every change goes straight into the edited preset.
Item {
    id: settings

    required property RidePageHost host
    required property string widgetID

    readonly property ridePageWidget widget: { host.revision; return host.widget(widgetID) }

    objectName: "ride.widgetSettings"

    Column {
        id: column
        x: 20; y: 22
        width: settings.width - 40
        spacing: 18

        Item {
            objectName: "ride.settingsBack"
            width: back.implicitWidth; height: back.implicitHeight
            Row {
                id: back
                spacing: 6
                Icon { name: "chevron-left"; size: 13; width: 13; height: 13; color: Desk.ink2; anchors.verticalCenter: parent.verticalCenter }
                DeskText { textStyle: "label"; color: Desk.ink; text: qsTr("Widgets") }
            }
            DeskPressable {
                anchors.fill: parent
                text: qsTr("Widgets")
                Accessible.role: Accessible.Link
                onClicked: settings.host.inspect("")
            }
        }
        Row {
            spacing: 10
            Text {
                objectName: "ride.settingsTitle"
                text: settings.widget.title
                textFormat: Text.PlainText
                font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 22)
                color: Desk.ink
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: badge.implicitWidth + 14; height: 22; radius: 6
                color: Desk.panel2
                Text {
                    id: badge
                    objectName: "ride.settingsSize"
                    anchors.centerIn: parent
                    text: settings.widget.size === "small" ? "S" : settings.widget.size === "medium" ? "M"
                        : settings.widget.size === "large" ? "L" : qsTr("Side")
                    textFormat: Text.PlainText
                    font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 11)
                    color: Desk.ink2
                }
            }
        }
        Flickable {
            width: column.width
            height: settings.height - y - 22
            contentHeight: options.implicitHeight + 24
            clip: true
            Column {
                id: options
                width: parent.width
                spacing: 18

                DeskText { visible: settings.widget.kind === "hero"; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Banner") }
                DeskRideSegmented {
                    objectName: "ride.bannerChoice"
                    visible: settings.widget.kind === "hero"
                    width: options.width
                    selection: settings.widget.banner
                    options: [{value: "art", title: qsTr("Course art")}, {value: "outline", title: qsTr("Route outline")}, {value: "none", title: qsTr("None")}]
                    onChosen: (value) => settings.host.setBanner(settings.widgetID, value)
                }
                DeskLoader {
                    active: settings.widget.kind === "hero"
                    visible: active
                    width: options.width
                    sourceComponent: DeskRideChosenFields { width: options.width; host: settings.host; widgetID: settings.widgetID }
                }
                DeskLoader {
                    active: settings.widget.kind === "hero" || settings.widget.kind === "details"
                    visible: active
                    width: options.width
                    sourceComponent: DeskRideFieldPicker { width: options.width; host: settings.host; widgetID: settings.widgetID }
                }
                Item {
                    objectName: "ride.toolsSwitch"
                    visible: settings.widget.kind === "profile"
                    width: options.width
                    height: toolsText.implicitHeight
                    Column {
                        id: toolsText
                        width: parent.width - 60
                        spacing: 3
                        DeskText { textStyle: "label"; color: Desk.ink; text: qsTr("Analysis tools") }
                        DeskText { width: parent.width; wrapMode: Text.WordWrap; textStyle: "secondary"; color: Desk.ink2; text: qsTr("Series switches, smoothing, and the selection's numbers.") }
                    }
                    // The kit's switch, as every pane shows it; the edited preset holds the choice.
                    DeskToggleSwitch {
                        objectName: "ride.toolsToggle"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: settings.widget.tools
                        Accessible.name: qsTr("Analysis tools")
                        onToggled: {
                            settings.host.setTools(settings.widgetID, checked)
                            checked = Qt.binding(() => settings.widget.tools)
                        }
                    }
                }
                DeskText { visible: settings.widget.kind === "steps"; textStyle: "eyebrow"; color: Desk.ink3; text: qsTr("Show steps as") }
                DeskRideSegmented {
                    objectName: "ride.stepsChoice"
                    visible: settings.widget.kind === "steps"
                    width: options.width
                    selection: settings.widget.stepsStyle
                    options: [{value: "cards", title: qsTr("Cards")}, {value: "table", title: qsTr("Table")}]
                    onChosen: (value) => settings.host.setStepsStyle(settings.widgetID, value)
                }
            }
        }
    }
}
