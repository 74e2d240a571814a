pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Devices

// The Devices section of the home view: the devices page over the rider's app model. The
// ride's devices detour shows it `inRide` and hears `back()`.
Item {
    id: host
    required property var appModel
    // Shown for the ride's devices detour, with its way back.
    property bool inRide: false
    signal back()
    property var deskModal: null

    objectName: "devicesSection"

    DevicesPageLogic {
        id: logic
        appModel: host.appModel
    }
    DeskLoader {
        anchors.fill: parent
        active: logic.model !== null
        sourceComponent: DesktopDevicesView {
            model: logic.model
            live: logic.live
            inRide: host.inRide
            onBack: host.back()
            deskModal: host.deskModal
        }
    }
}
