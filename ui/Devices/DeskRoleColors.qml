pragma Singleton
import QtQuick
import Tarvik.Design
import Tarvik.Devices

// The colour of a device role: the brand colour for the trainer, the standard pink, orange,
// blue and purple for heart rate, power, cadence and shifters, in the current appearance.
QtObject {
    function of(role) {
        return role === "trainer" ? VelmoraPalette.brand : Desk.dynamic(DeskDeviceRoles.light(role), DeskDeviceRoles.dark(role))
    }
}
