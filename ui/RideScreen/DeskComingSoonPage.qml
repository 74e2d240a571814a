pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RideScreen

// A section that is not open yet: its page drawn soft and inert behind a scrim, and a card
// that names the section and lists what it will offer.
Rectangle {
    id: page

    // "events", "clubs", ...
    required property string section
    // The page to show behind the card, built over the store the caller hands in.
    property Component preview: null
    property var social: null

    objectName: "comingSoonPage"
    color: Desk.bg
    clip: true

    DeskLoader {
        id: behind
        objectName: "comingSoonPreview"
        anchors.fill: parent
        sourceComponent: page.preview
        enabled: false
        // Blurred, the page shows whole; without a blur it is faded under a heavier veil.
        opacity: previewBlur.drawn ? 1 : 0.55
        Accessible.ignored: true
        onLoaded: if (item && item.hasOwnProperty("social")) item.social = Qt.binding(() => page.social)
    }
    DeskBackdropBlur {
        id: previewBlur
        anchors.fill: parent
        source: behind.item ? behind : null
        hidesSource: true
        radius: 18
    }
    // The scrim; under the software renderer a heavier veil stands in for the blur as well.
    Rectangle {
        objectName: "comingSoonScrim"
        anchors.fill: parent
        color: Desk.bg
        opacity: (Appearance.dark ? 0.4 : 0.2) + (previewBlur.drawn ? 0 : 0.3)
    }
    // Keeps the pointer off the preview beneath, which is only a picture.
    MouseArea {
        property bool pointerOnly: true
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: card
        objectName: "comingSoonCard"
        anchors.centerIn: parent
        width: 400
        height: cardColumn.implicitHeight + 60
        // One element that says every text of the card, in order; its texts are not read again.
        Accessible.role: Accessible.StaticText
        Accessible.name: DeskComingSoon.spoken(qsTr("Coming soon"), page.section)

        DeskShadow {
            anchors.fill: parent
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, Appearance.dark ? 0.45 : 0.12)
            radius: 32
            offsetY: 18
            cornerRadius: 24
        }
        Rectangle {
            anchors.fill: parent
            radius: 24
            color: KitColors.material(Appearance.dark)
        }
        Rectangle {
            objectName: "comingSoonPanel"
            anchors.fill: parent
            radius: 24
            color: KitColors.withOpacity(Desk.panel, Appearance.dark ? 0.72 : 0.78)
            border.width: 1
            border.color: Desk.line
        }
        Column {
            id: cardColumn
            x: 30
            y: 30
            width: 340
            spacing: 22
            Column {
                spacing: 8
                DeskBadge {
                    objectName: "comingSoonBadge"
                    text: qsTr("Coming soon")
                    tint: Desk.sun
                    spoken: false
                }
                DeskTitle {
                    objectName: "comingSoonTitle"
                    Accessible.ignored: true
                    size: 48
                    caps: true
                    color: Desk.ink
                    text: DeskComingSoon.title(page.section)
                }
            }
            Column {
                spacing: 14
                Repeater {
                    model: DeskComingSoon.items(page.section)
                    delegate: DeskComingSoonRow {
                        required property deskComingSoonLine modelData
                        objectName: "comingSoonRow"
                        item: modelData
                    }
                }
            }
        }
    }
}
