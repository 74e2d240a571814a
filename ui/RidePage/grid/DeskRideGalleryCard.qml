pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// One card of the gallery: a small preview of the kind on this ride, its title (with the beta
// tag), size buttons and a plus button, and its blurb. The card drags "new:" and its kind.
Rectangle {
    id: card

    required property RidePageHost host
    required property ridePageGalleryKind card

    readonly property bool onPage: card.card.onPage

    objectName: "ride.galleryCard." + card.card.kind
    height: body.implicitHeight + 28
    radius: 14
    color: Desk.panel
    opacity: onPage ? 0.6 : 1

    Column {
        id: body
        x: 14; y: 14
        width: card.width - 28
        spacing: 10
        Rectangle {
            objectName: "ride.galleryPreview"
            Accessible.ignored: true
            width: body.width
            height: 146
            radius: 10
            color: Desk.bg
            clip: true
            Item {
                readonly property real layoutWidth: card.card.sizes[0] === "large" ? 620 : card.card.sizes[0] === "medium" ? 480 : 260
                readonly property real scale_: Math.min(276 / layoutWidth, 0.8)
                x: (parent.width - layoutWidth * scale_) / 2
                y: 8
                width: layoutWidth
                height: 130 / scale_
                scale: scale_
                transformOrigin: Item.TopLeft
                clip: true
                enabled: false
                DeskRideWidgetView {
                    width: parent.width
                    height: Math.max(implicitHeight, parent.height)
                    // Drawn on the previews' own page: the page's hover, pin and selection stay out.
                    host: card.host ? card.host.previewHost() : null
                    widgetID: "preview:" + card.card.kind
                }
            }
        }
        Item {
            width: body.width
            height: 26
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                DeskText { textStyle: "itemTitle"; color: Desk.ink; text: card.card.title }
                DeskBetaTag { visible: card.card.beta; anchors.verticalCenter: parent.verticalCenter }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    model: card.card.sizes
                    Rectangle {
                        id: sizeButton
                        required property string modelData
                        objectName: "ride.galleryAddSize." + modelData
                        width: Math.max(22, sizeText.implicitWidth + (modelData === "side" ? 8 : 0))
                        height: 22
                        radius: 6
                        color: Desk.panel2
                        Text {
                            id: sizeText
                            anchors.centerIn: parent
                            text: sizeButton.modelData === "small" ? "S" : sizeButton.modelData === "medium" ? "M"
                                : sizeButton.modelData === "large" ? "L" : qsTr("Side")
                            textFormat: Text.PlainText
                            font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 11)
                            color: Desk.ink2
                        }
                        DeskPressable {
                            anchors.fill: parent
                            radius: 6
                            enabled: !card.onPage
                            text: qsTr("Add %1 at %2").arg(card.card.title).arg(sizeText.text)
                            onClicked: card.host.add(card.card.kind, sizeButton.modelData)
                        }
                        DeskHoverTip { objectName: "ride.galleryAddSizeHelp"; text: qsTr("Add at %1").arg(sizeText.text) }
                    }
                }
                Rectangle {
                    objectName: "ride.galleryAdd"
                    width: 26; height: 26; radius: 13
                    color: Desk.panel2
                    Icon { anchors.centerIn: parent; name: card.onPage ? "check" : "plus"; size: 13; width: 13; height: 13; color: card.onPage ? Desk.ok : Desk.ink }
                    DeskPressable {
                        anchors.fill: parent
                        radius: 13
                        enabled: !card.onPage
                        text: qsTr("Add %1 to the page").arg(card.card.title)
                        onClicked: card.host.add(card.card.kind, "")
                    }
                    DeskHoverTip { objectName: "ride.galleryAddHelp"; text: card.onPage ? qsTr("On the page") : qsTr("Add to the page") }
                }
            }
        }
        DeskText { width: body.width; wrapMode: Text.WordWrap; textStyle: "secondary"; color: Desk.ink2; text: card.card.blurb }
    }

    DragHandler {
        objectName: "ride.galleryDrag"
        target: proxy
        onActiveChanged: {
            if (active) proxy.dragging = true
            else proxy.finish(card.width / 2 - proxy.width / 2, 60)
        }
    }
    DeskRideDragProxy {
        id: proxy
        x: card.width / 2 - width / 2
        y: 60
        dragText: "new:" + card.card.kind
        title: card.card.title
    }
}
