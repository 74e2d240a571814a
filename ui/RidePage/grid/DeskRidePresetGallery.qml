pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design
import Tarvik.RidePage

// The new-preset popover's content: a copy of what is showing, and the built-in presets that are
// not tabs yet and would add something beyond Summary, each with its blurb and widgets.
Column {
    id: gallery

    required property RidePageHost host
    signal close()

    // A list<ridePageGalleryPreset>; held as var since Qt 6.4's qmllint takes a method's list for one row.
    readonly property var builtIns: { host.revision; return host.galleryPresets() }

    objectName: "ride.presetGallery"
    width: 360
    padding: 12
    spacing: 4

    DeskText { leftPadding: 10; bottomPadding: 6; textStyle: "title"; color: Desk.ink; text: qsTr("New preset") }
    DeskRidePresetRow {
        objectName: "ride.presetCopy"
        width: gallery.width - 24
        title: { gallery.host.revision; return gallery.host.copyTitle() }
        blurb: qsTr("Start from what's showing and make it yours.")
        onClicked: {
            gallery.close()
            gallery.host.copySelected()
        }
    }
    DeskText {
        visible: gallery.builtIns.length > 0
        leftPadding: 10; topPadding: 12; bottomPadding: 2
        textStyle: "eyebrow"
        color: Desk.ink3
        text: qsTr("Built in")
    }
    Repeater {
        model: gallery.builtIns
        DeskRidePresetRow {
            required property ridePageGalleryPreset modelData
            objectName: "ride.presetBuiltIn." + modelData.id
            width: gallery.width - 24
            title: modelData.name
            blurb: modelData.blurb
            widgets: modelData.widgets
            onClicked: {
                gallery.close()
                gallery.host.select(modelData.id)
            }
        }
    }
}
