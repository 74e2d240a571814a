pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Devices

// The Devices section of the home view: the devices page over the rider's app model. The
// ride's devices detour passes `onBack`.
Item {
    id: host
    required property var appModel
    property var onBack: null
    property var deskModal: null

    objectName: "devicesSection"

    DevicesPageLogic {
        id: logic
        appModel: host.appModel
    }
    DeskSlot {
        anchors.fill: parent
        active: logic.model !== null
        sourceComponent: DesktopDevicesView {
            model: logic.model
            live: logic.live
            onBack: host.onBack
            deskModal: host.deskModal
        }
    }
}
