pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// The sheet that turns a finished ride into a picture to share: format, photo or lettering,
// a live preview, and the desktop's ways to pass the picture on (save as PNG, copy, open in
// the image viewer). "Done" and Escape close it through `done`.
Rectangle {
    id: sheetView

    required property RideShareSheet sheet
    signal done()

    readonly property bool overlay: sheet.format === "Overlay"
    readonly property real previewHeight: sheet.format === "Post" ? 340 : 400

    objectName: "rideShareView"
    width: 560
    height: 760
    color: VelmoraPalette.canvas

    Shortcut { sequence: "Escape"; enabled: sheetView.visible; onActivated: sheetView.done() }

    Column {
        anchors.fill: parent
        spacing: 0

        Text {
            objectName: "shareTitle"
            x: 20
            width: parent.width - 40
            height: implicitHeight + 28
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Share ride")
            font: VelmoraFont.face("Geist-SemiBold", 20)
            color: VelmoraPalette.ink
            textFormat: Text.PlainText
        }
        Rectangle { width: parent.width; height: 1; color: VelmoraPalette.separator }

        Flickable {
            id: scroller
            width: parent.width
            height: parent.height - bottomBar.height - 2 - parent.children[0].height
            contentHeight: editor.implicitHeight + 40
            clip: true
            // The platform's automatic indicator: it shows while the editor scrolls.
            ScrollBar.vertical: ScrollBar { objectName: "shareEditorScrollBar"; policy: ScrollBar.AsNeeded }

            Column {
                id: editor
                width: Math.min(540, scroller.width) - 40
                x: (scroller.width - width) / 2
                y: 20
                spacing: 20

                DeskChoice {
                    objectName: "shareFormat"
                    anchors.horizontalCenter: parent.horizontalCenter
                    options: ["Story", "Post", "Overlay"]
                    selected: sheetView.sheet.format
                    onChoose: option => sheetView.sheet.format = option
                    Accessible.name: qsTr("Image format")
                }

                Item {
                    id: previewArea
                    objectName: "sharePreviewArea"
                    width: parent.width
                    height: sheetView.previewHeight
                    readonly property real scale: Math.min(height / preview.canvasHeight, width / 360)
                    Rectangle {
                        objectName: "sharePreviewFrame"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 360 * previewArea.scale
                        height: preview.canvasHeight * previewArea.scale
                        radius: 16
                        clip: true
                        color: sheetView.overlay ? (sheetView.sheet.darkInk ? Qt.rgba(0.9, 0.9, 0.9, 1) : Qt.rgba(0.2, 0.2, 0.2, 1))
                                                 : "transparent"
                        Accessible.role: Accessible.Graphic
                        Accessible.name: qsTr("Preview of your branded ") + sheetView.sheet.format.toLowerCase() + qsTr(" image")
                        RideShareArtworkView {
                            id: preview
                            objectName: "sharePreview"
                            anchors.fill: parent
                            cornerRadius: 16
                            sheet: sheetView.sheet
                        }
                    }
                }

                // Overlay: dark lettering.
                Column {
                    visible: sheetView.overlay
                    width: parent.width
                    spacing: 6
                    Item {
                        width: parent.width
                        height: 44
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Dark lettering")
                            font: VelmoraFont.face("Geist-Medium", 14)
                            color: VelmoraPalette.ink
                            textFormat: Text.PlainText
                        }
                        DeskStyledButton {
                            id: darkSwitch
                            objectName: "shareDarkInk"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 44
                            height: 26
                            kind: sheetView.sheet.darkInk ? "primary" : "glass"
                            outline: "capsule"
                            checkable: true
                            checked: sheetView.sheet.darkInk
                            Accessible.role: Accessible.CheckBox
                            Accessible.name: qsTr("Dark lettering")
                            onClicked: sheetView.sheet.darkInk = !sheetView.sheet.darkInk
                            contentItem: Item {
                                Rectangle {
                                    width: 20; height: 20; radius: 10
                                    y: 3
                                    x: sheetView.sheet.darkInk ? parent.width - 23 : 3
                                    color: "white"
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "shareOverlayHelp"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: qsTr("Transparent PNG. Place it over your own photo in a Story or image editor.")
                        // The metadata style.
                        font: VelmoraFont.face("Geist-Medium", 13)
                        color: VelmoraPalette.muted
                        textFormat: Text.PlainText
                    }
                }

                // Story and post: the rider's photo.
                Column {
                    visible: !sheetView.overlay
                    width: parent.width
                    spacing: 6
                    Item {
                        width: parent.width
                        height: 44
                        VelmoraSecondaryButton {
                            objectName: "sharePickPhoto"
                            anchors.verticalCenter: parent.verticalCenter
                            text: sheetView.sheet.hasPhoto ? qsTr("Change photo") : qsTr("Add your photo")
                            symbol: "photo"
                            onClicked: sheetView.sheet.choosePhoto()
                        }
                        VelmoraSecondaryButton {
                            objectName: "shareRemovePhoto"
                            visible: sheetView.sheet.hasPhoto
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Remove")
                            onClicked: sheetView.sheet.removePhoto()
                        }
                    }
                    Text {
                        objectName: "sharePhotoHelp"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: qsTr("Share to a compatible app, or save the image and add it to your Instagram Story or Strava activity.")
                        // The metadata style.
                        font: VelmoraFont.face("Geist-Medium", 13)
                        color: VelmoraPalette.muted
                        textFormat: Text.PlainText
                    }
                }

                Row {
                    objectName: "shareLoading"
                    visible: sheetView.sheet.loadingPhoto
                    spacing: 8
                    DeskSpinner {
                        objectName: "shareLoadingSpinner"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        running: parent.visible
                        ink: VelmoraPalette.muted
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Loading photo…")
                        font: VelmoraFont.face("Geist-Regular", 13)
                        color: VelmoraPalette.muted
                        textFormat: Text.PlainText
                    }
                }
                Text {
                    objectName: "shareError"
                    visible: sheetView.sheet.error !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: sheetView.sheet.error
                    font: VelmoraFont.face("Geist-Regular", 13)
                    color: VelmoraPalette.danger
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "shareNotice"
                    visible: sheetView.sheet.notice !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: sheetView.sheet.notice
                    font: VelmoraFont.face("Geist-Regular", 13)
                    color: VelmoraPalette.muted
                    textFormat: Text.PlainText
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: VelmoraPalette.separator }

        Item {
            id: bottomBar
            width: parent.width
            height: 44 + 28
            Row {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                VelmoraSecondaryButton {
                    objectName: "shareDone"
                    text: qsTr("Done")
                    onClicked: sheetView.done()
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                VelmoraSecondaryButton {
                    objectName: "shareCopy"
                    enabled: !sheetView.sheet.loadingPhoto
                    text: qsTr("Copy image")
                    onClicked: sheetView.sheet.copyImage()
                }
                VelmoraSecondaryButton {
                    objectName: "shareOpen"
                    enabled: !sheetView.sheet.loadingPhoto
                    text: qsTr("Open in viewer")
                    onClicked: sheetView.sheet.openInViewer()
                }
                VelmoraButton {
                    objectName: "shareSave"
                    enabled: !sheetView.sheet.loadingPhoto
                    text: qsTr("Save image…")
                    onClicked: sheetView.sheet.chooseSaveFile()
                }
            }
        }
    }
}
