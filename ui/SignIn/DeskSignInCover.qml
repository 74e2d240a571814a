pragma ComponentBehavior: Bound
import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// The sign-in cover: the home's content lies inside it, and while its `center` is showing the
// sign-in page with "Not now" covers the whole window, fading in over 0.2 s and out over 0.15 s.
// Each opening builds the page afresh. It closes on "Not now" or as soon as the rider is signed
// in; the content underneath keeps its state. The sign-in links inside find its centre as
// `DeskSignInCenter.center` (DeskSignInLink).
Item {
    id: cover

    // The rider's account session (VelmoraRideSync).
    required property QtObject sync
    readonly property alias center: switchboard
    // A sign-in cover is up: the root view's business.
    readonly property bool covering: switchboard.isShowing
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        Accessible.ignored: switchboard.isShowing
        // Covered, nothing beneath is in the Tab order either.
        enabled: !switchboard.isShowing
        // What the sign-in links inside find.
        DeskSignInCenter.provides: switchboard
    }

    DeskSignInCenter {
        id: switchboard
        objectName: "signInCenter"
        sync: cover.sync
    }

    // The page, made fresh each time the cover shows; it fades out before it goes. A focus scope,
    // as a loader is.
    FocusScope {
        id: page
        readonly property bool active: switchboard.isShowing || opacity > 0
        objectName: "signInCover"
        anchors.fill: parent
        visible: active
        opacity: switchboard.isShowing ? 1 : 0
        Behavior on opacity {
            enabled: TarvikMotion.animates
            NumberAnimation {
                duration: switchboard.isShowing ? 200 : 150
                easing.type: Easing.Bezier
                easing.bezierCurve: TarvikMotion.easeOut
            }
        }
        Repeater {
            model: page.active ? 1 : 0
            delegate: Item {
                width: page.width
                height: page.height
                // Nothing under the cover takes the pointer.
                MouseArea { property bool pointerOnly: true; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }
                DesktopSignInView {
                    anchors.fill: parent
                    sync: cover.sync
                    closable: true
                    // The cover shows in a rider's home, so the registry holds a rider: a browser
                    // sign-in goes to a private window.
                    privateSession: true
                    focus: true
                    onCloseRequested: switchboard.close()
                }
            }
        }
    }
}
