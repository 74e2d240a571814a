pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RidePage

// The ride's "more" menu: "Export FIT…" (disabled without recorded samples) and, where the
// page allows it, "Delete ride", which the host confirms. A failed export shows an alert.
Item {
    id: more

    required property RidePageHost host
    property bool deletable: false
    signal deleteRide()

    objectName: "ride.moreMenu"
    width: 40
    height: 40
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("More")

    DeskButton {
        anchors.fill: parent
        objectName: "ride.moreButton"
        title: "\u22EF"
        label: qsTr("More")
        help: qsTr("More")
        kind: "glass"
        size: 40
        onAction: menu.open()
    }
    DeskRideMenu {
        id: menu
        objectName: "ride.moreItems"
        x: more.width - width
        y: more.height + 4
        items: {
            const out = [{ title: qsTr("Export FIT…"), enabled: more.host.canExport }]
            if (more.deletable) {
                out.push({ separator: true, enabled: false })
                out.push({ title: qsTr("Delete ride"), destructive: true })
            }
            return out
        }
        onPicked: (index) => {
            if (index === 0)
                DeskFITExport.save(more.host)
            else
                more.deleteRide()
        }
    }
    Connections {
        target: DeskFITExport
        function onFailed(message, detail) {
            alert.title = message
            alert.detail = detail
            alert.open()
        }
    }
    Popup {
        id: alert
        DeskPopupLayer.covers: true
        property string title
        property string detail
        objectName: "ride.exportAlert"
        modal: true
        anchors.centerIn: Overlay.overlay
        width: 340
        padding: 20
        background: Rectangle { radius: 14; color: Desk.panel; border.width: 1; border.color: Desk.line2 }
        contentItem: Column {
            spacing: 12
            DeskText { textStyle: "title"; color: Desk.ink; text: alert.title }
            DeskText { objectName: "ride.exportAlertDetail"; width: parent.width; wrapMode: Text.WordWrap; textStyle: "secondary"; color: Desk.ink2; text: alert.detail }
            DeskButton { anchors.right: parent.right; title: qsTr("OK"); kind: "primary"; size: 32; onAction: alert.close() }
        }
    }
}
