pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.Editor

// The key legend under the inspector: six hints in two columns.
Grid {
    id: legend

    property list<editorKeyHint> hints

    columns: 2
    rowSpacing: 8
    columnSpacing: 8
    Accessible.ignored: true
    Repeater {
        model: legend.hints
        Row {
            id: hint
            required property editorKeyHint modelData
            objectName: "keyHint"
            width: (legend.width - legend.columnSpacing) / 2
            spacing: 6
            DeskKeys { anchors.verticalCenter: parent.verticalCenter; keys: [hint.modelData.keys]; compact: true; capWidth: 34 }
            DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "caption"; color: Desk.ink3; text: hint.modelData.title; elide: Text.ElideRight }
        }
    }
}
