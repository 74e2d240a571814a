pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Tarvik.Design
import Tarvik.RideScreen

// The ride screen's pieces side by side in the current appearance, for people reviewing the
// look and for the view tests.
Window {
    id: gallery
    objectName: "rideScreenGallery"
    title: "tarvik ride screen"
    width: 1400
    height: 1000
    visible: true
    color: Desk.bg

    Item {
        x: 20; y: 20
        width: 660; height: 440
        clip: true
        DeskDuskLandscape {
            anchors.fill: parent
            sunX: 0.8; sunY: 0.5; showRoad: true; drift: 0.3
            dark: Appearance.dark
        }
        DeskPenOverlay {
            anchors.fill: parent
            event: ({title: "Lunch loop", kind: "groupRide", startsAt: 800000000, going: 14, riders: []})
            warming: 5
            now: 800000000 - 245
            anchors.topMargin: -190
        }
        TarvikLockup {
            x: 24; y: 392
            markHeight: 30
            ink: "white"
            accent: VelmoraPalette.brand
        }
    }

    Item {
        x: 700; y: 20
        width: 680; height: 440
        clip: true
        DeskRideMap2D {
            anchors.fill: parent
            route: DeskRideMap.galleryRoute()
            routeID: "gallery"
            distance: 3200
            lapDistance: 3200
            frameTime: 1
        }
    }

    Item {
        x: 20; y: 480
        width: 660; height: 500
        Rectangle { anchors.fill: parent; color: "#335" }
        DeskEndRideLayer {
            anchors.fill: parent
            prompt: DeskEndRide.end(2712, false)
        }
    }

    Item {
        x: 700; y: 480
        width: 680; height: 500
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.3) }
        DesktopFTPTestDialog {
            anchors.centerIn: parent
            scale: 0.82
            result: DeskFTPTestText.line("twentyMinute", 262.3, 249)
            currentFTP: 240
            onSaveRequested: saved("")
        }
    }
}
