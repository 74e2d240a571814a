import QtQuick
import Tarvik.Design
import Tarvik.Devices

// A device role's symbol at a size, in a colour (the role colour by default).
Icon {
    required property string role
    readonly property color roleColor: DeskRoleColors.of(role)
    symbol: DeskDeviceRoles.symbol(role)
    size: 14
    color: roleColor
    Accessible.ignored: true
}
