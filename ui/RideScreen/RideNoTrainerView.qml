pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tarvik.Design
import Tarvik.RideScreen

// No trainer is remembered at all: the rider is sent to the devices page. Leading-aligned.
Item {
    id: view

    signal openDevices()

    objectName: "rideNoTrainerView"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(460, view.width - 48)
        spacing: 16

        Icon {
            Layout.alignment: Qt.AlignLeft
            symbol: "sensor.tag.radiowaves.forward"
            size: 42
            width: 42
            height: 42
            color: VelmoraPalette.brand
            Accessible.ignored: true
        }
        VelmoraHeading {
            objectName: "noTrainerTitle"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textStyle: "largeTitle"
            color: VelmoraPalette.ink
            text: "No trainer paired"
        }
        Text {
            objectName: "noTrainerMessage"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: KitSharedText.font(KitSharedText.Body)
            color: VelmoraPalette.muted
            text: "Pair a smart trainer or a power meter in Devices to start this ride."
        }
        VelmoraButton {
            objectName: "openDevicesButton"
            Layout.fillWidth: true
            text: "Open Devices"
            Accessible.name: "Open devices to pair a trainer"
            onClicked: view.openDevices()
        }
    }
}
