pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The header of every ride page widget: the metric's icon tile when the widget is about one,
// the title as an eyebrow, the beta tag on beta kinds, an optional count and, at the trailing
// edge, the widget's own legend, caption or toolbar. 14 pt of room below it.
Item {
    id: header

    property string title
    property string count: ""
    // "power", "heartRate", "cadence", "duration" or "" for none.
    property string metric: ""
    property bool beta: false
    property real bottomPadding: 14
    default property alias trailing: trailingSlot.data

    objectName: "ride.widgetHeader"
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(lead.implicitHeight, trailingSlot.childrenRect.height) + bottomPadding

    Row {
        id: lead
        spacing: 8
        y: (Math.max(lead.implicitHeight, trailingSlot.childrenRect.height) - implicitHeight) / 2
        VelmoraIconTile {
            visible: header.metric !== ""
            objectName: "ride.widgetMetric"
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            symbol: header.metric !== "" ? KitMetricCards.symbol(KitMetricCards.kindNamed(header.metric)) : ""
            color: KitMetricCards.tint(KitMetricCards.kindNamed(header.metric), undefined, false, Appearance.dark)
        }
        DeskText {
            objectName: "ride.widgetTitle"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "eyebrow"
            color: Desk.ink3
            text: header.title
        }
        DeskBetaTag { visible: header.beta; anchors.verticalCenter: parent.verticalCenter }
        Text {
            visible: header.count !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: header.count
            textFormat: Text.PlainText
            font: VelmoraFont.face(VelmoraFont.name(Font.Medium, true), 12)
            color: Desk.ink3
        }
    }
    Item {
        id: trailingSlot
        x: Math.max(lead.implicitWidth + 8, header.width - childrenRect.width)
        y: (Math.max(lead.implicitHeight, childrenRect.height) - childrenRect.height) / 2
        width: childrenRect.width
        height: childrenRect.height
    }
}
