pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// The empty state of the ride screens: a symbol, a title, a message and, when both a title and
// an action are given, one button.
Item {
    id: view

    required property string symbol
    required property string title
    required property string message
    property string actionTitle: ""
    property var action: null

    objectName: "emptyStateView"

    Column {
        anchors.centerIn: parent
        width: Math.min(420, view.width)
        spacing: 8
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: view.symbol
            size: 40
            width: 40
            height: 40
            color: VelmoraPalette.muted
        }
        Text {
            objectName: "emptyViewTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.title
            font: KitSharedText.heading(KitSharedText.Title2)
            color: VelmoraPalette.ink
            textFormat: Text.PlainText
        }
        Text {
            objectName: "emptyViewMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.message
            font: KitSharedText.font(KitSharedText.Body)
            color: VelmoraPalette.muted
            textFormat: Text.PlainText
        }
        VelmoraButton {
            objectName: "emptyViewAction"
            visible: view.actionTitle !== "" && typeof view.action === "function"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.actionTitle
            onClicked: { const act = view.action; act() }
        }
    }
}
