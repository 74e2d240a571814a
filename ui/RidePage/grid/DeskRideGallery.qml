pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The widget gallery of the inspector: every widget kind in its category section, narrowed by a
// search text and a category tab, each card with a scaled preview drawn from this ride, its
// title and blurb, one button per size and a plus button. A card drags "new:" and its kind onto
// the page; kinds already on the page are dimmed and cannot be added again.
Item {
    id: gallery

    required property RidePageHost host
    signal close()

    property string query: ""
    property string category: ""

    // A list<ridePageGallerySection>; held as var since Qt 6.4's qmllint takes a method's list for one row.
    readonly property var sections: { host.revision; return host.gallery(query, category) }

    objectName: "ride.gallery"

    Column {
        id: column
        x: 20; y: 22
        width: gallery.width - 40
        spacing: 16

        Item {
            width: column.width
            height: 32
            DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "title"; color: Desk.ink; text: qsTr("Widgets") }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "secondary"; color: Desk.ink3; text: qsTr("Drag onto the page") }
                DeskButton {
                    objectName: "ride.galleryClose"
                    icon: "close"
                    label: qsTr("Close widgets")
                    kind: "glass"
                    size: 32
                    onAction: gallery.close()
                }
            }
        }
        Rectangle {
            width: column.width
            height: 36
            radius: 10
            color: Desk.panel
            Row {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Icon { name: "search"; size: 14; width: 14; height: 14; color: Desk.ink3; anchors.verticalCenter: parent.verticalCenter }
                TextInput {
                    id: search
                    objectName: "ride.gallerySearch"
                    activeFocusOnTab: true
                    width: column.width - 50
                    text: gallery.query
                    font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 13)
                    color: Desk.ink
                    onTextEdited: gallery.query = text
                    Text {
                        visible: search.text === ""
                        text: qsTr("Search widgets")
                        textFormat: Text.PlainText
                        font: search.font
                        color: Desk.ink3
                    }
                }
            }
        }
        Row {
            spacing: 2
            Repeater {
                model: [{value: "", title: qsTr("All")}, {value: "ride", title: qsTr("Ride")}, {value: "workout", title: qsTr("Workout")},
                        {value: "analysis", title: qsTr("Analysis")}, {value: "coach", title: qsTr("Coach")}]
                Rectangle {
                    id: tab
                    required property var modelData
                    readonly property bool selected: gallery.category === modelData.value
                    objectName: "ride.galleryTab." + (modelData.value || "all")
                    width: tabText.implicitWidth + 20
                    height: 30
                    radius: 15
                    color: selected ? Desk.ink : "transparent"
                    DeskText { id: tabText; anchors.centerIn: parent; textStyle: "label"; color: tab.selected ? Desk.bg : Desk.ink2; text: tab.modelData.title }
                    DeskPressable {
                        anchors.fill: parent
                        radius: 15
                        text: tab.modelData.title
                        Accessible.role: Accessible.PageTab
                        Accessible.selected: tab.selected
                        onClicked: gallery.category = tab.modelData.value
                    }
                }
            }
        }
        Flickable {
            id: list
            width: column.width
            height: gallery.height - y - 22
            contentHeight: cards.implicitHeight + 24
            clip: true
            Column {
                id: cards
                width: list.width
                spacing: 14
                Repeater {
                    model: gallery.sections
                    Column {
                        id: section
                        required property ridePageGallerySection modelData
                        width: cards.width
                        spacing: 14
                        DeskText { objectName: "ride.gallerySection"; topPadding: 6; textStyle: "eyebrow"; color: Desk.ink3; text: section.modelData.title }
                        Repeater {
                            model: section.modelData.kinds
                            DeskRideGalleryCard {
                                required property ridePageGalleryKind modelData
                                width: section.width
                                host: gallery.host
                                card: modelData
                            }
                        }
                    }
                }
            }
        }
    }
}
