pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Devices

// The open slot's sources: every device that can serve the role, then a line that the scan is
// still looking. "Done" closes it.
Item {
    id: panel
    required property string role
    required property DevicesViewModel model
    property bool shown: false
    signal close()

    readonly property var options: (model.revision, model.optionsFor(role))
    readonly property bool firstProminent: !model.hasActiveTrainer && role === "trainer"

    objectName: "slotSources"
    transformOrigin: Item.Top
    transform: Translate { id: revealShift }
    visible: reveal.present
    // Opening a slot, or switching to another while open, reveals its sources afresh.
    onRoleChanged: if (shown) reveal.play()
    DeskReveal { id: reveal; part: panel; shift: revealShift; shown: panel.shown }
    implicitHeight: column.implicitHeight + 14 + 8
    Accessible.role: Accessible.Grouping
    Accessible.name: model.roleText(role, "title") + " sources"

    Column {
        id: column
        x: 20
        y: 14
        width: panel.width - 40
        spacing: 0
        Item {
            width: parent.width
            height: done.implicitHeight
            DeskText {
                objectName: "sourcesBlurb"
                anchors.left: parent.left
                anchors.right: done.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "secondary"
                color: Desk.ink2
                elide: Text.ElideRight
                maximumLineCount: 1
                text: panel.model.roleText(panel.role, "blurb")
            }
            DeskStyledButton {
                id: done
                objectName: "sourcesDone"
                anchors.right: parent.right
                kind: "glass"
                outlineRadius: 8.96
                contentItem: DeskButtonLabel { title: "Done"; size: 32; color: done.ink }
                onClicked: panel.close()
            }
        }
        Item { width: 1; height: 10 }
        Column {
            x: -10
            width: parent.width + 20
            Repeater {
                model: panel.options
                delegate: DeskDeviceRow {
                    required property deskDeviceOptionLine modelData
                    required property int index
                    width: parent.width
                    role: panel.role
                    option: modelData
                    model: panel.model
                    prominent: index === 0 && panel.firstProminent
                }
            }
            DeskScanningRow {
                width: parent.width
                role: panel.role
                model: panel.model
                more: panel.options.length > 0
            }
        }
    }
}
