pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Design

// The end of a finished ride's review: "Discard" and "Save ride" side by side in two equal
// columns. The clicks go to the owner; nothing is asked here.
Item {
    id: actions

    signal save()
    signal discard()

    objectName: "rideReviewActions"
    implicitWidth: 360
    implicitHeight: 40

    VelmoraSecondaryButton {
        id: discardButton
        objectName: "reviewDiscardButton"
        x: 0
        width: (actions.width - 12) / 2
        text: qsTr("Discard")
        symbol: "trash"
        foreground: KitColors.standard(KitColors.Red, Appearance.dark)
        Accessible.name: qsTr("Discard ride")
        onClicked: actions.discard()
    }
    VelmoraButton {
        id: saveButton
        objectName: "reviewSaveButton"
        x: discardButton.width + 12
        width: discardButton.width
        text: qsTr("Save ride")
        symbol: "checkmark"
        tint: VelmoraPalette.buttonFill
        Accessible.name: qsTr("Save ride")
        onClicked: actions.save()
    }
}
