pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Devices

// A line of role names with their symbols.
Row {
    id: labels
    required property list<string> roles
    // The page's model, for the role titles.
    required property DevicesViewModel model
    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: names.join(", ")
    readonly property var names: {
        const list = []
        for (const r of roles)
            list.push(model.roleText(r, "title"))
        return list
    }

    Repeater {
        model: labels.roles
        delegate: Row {
            id: roleLabel
            required property string modelData
            required property int index
            spacing: 5
            DeskRoleIcon { role: roleLabel.modelData; size: 13; anchors.verticalCenter: parent.verticalCenter }
            DeskText {
                textStyle: "secondary"
                color: Desk.ink2
                text: labels.names[roleLabel.index] || ""
                maximumLineCount: 1
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
