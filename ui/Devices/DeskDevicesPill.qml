pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Devices

// The devices button of the top bar: one icon per role (trainer, power, cadence, heart rate),
// lit while live, with the current number beside each role that has one.
DeskStyledButton {
    id: pill
    // The rider's app model; the pill reads its trainer service and remembered devices.
    property var appModel: null
    readonly property alias logic: pillLogic

    objectName: "devicesPill"
    kind: "plain"
    outlineRadius: 10
    implicitHeight: 38
    Accessible.name: "Devices"

    DevicesPillLogic {
        id: pillLogic
        objectName: "devicesPillLogic"
        appModel: pill.appModel
    }

    // The row of roles stands over the surface, as a content item would: the pill has no padding.
    contentItem: Item {
        implicitWidth: items.implicitWidth + 32
        implicitHeight: 38
    }
    Row {
        id: items
        anchors.centerIn: parent
        spacing: 14
        Repeater {
            model: pillLogic.roles
            delegate: Item {
                id: item
                required property string modelData
                readonly property string value: (pillLogic.revision, pillLogic.value(modelData))
                objectName: "pillRole_" + modelData
                implicitWidth: roleRow.implicitWidth
                implicitHeight: roleRow.implicitHeight
                Row {
                    id: roleRow
                    spacing: 4
                    DeskPillIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        role: item.modelData
                        on: (pillLogic.revision, pillLogic.isLive(item.modelData))
                        connecting: item.modelData === "trainer" && pillLogic.trainerConnection === "connecting"
                    }
                    RideNumeral {
                        objectName: "pillValue_" + item.modelData
                        visible: item.value !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: item.value
                        size: 13
                        weight: Font.DemiBold
                        color: Desk.ink
                    }
                }
                DeskHoverTip {
                    objectName: "pillTip_" + item.modelData
                    text: (pillLogic.revision, pillLogic.tooltip(item.modelData))
                }
            }
        }
    }
}
