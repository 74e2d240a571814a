import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// The account connection screen that pages needing an account push when none is signed in: the
// embedded sign-in, closing itself (`dismissed`) as soon as a sign-in succeeds. A session that
// was already there when it appeared does not close it; signing out does not either.
Rectangle {
    id: view

    required property VelmoraRideSync sync
    signal dismissed()

    objectName: "velmoraConnectionView"
    color: Desk.bg

    VelmoraSignInView {
        anchors.fill: parent
        sync: view.sync
        embedded: true
        // Pages of a rider's home push it, so the registry holds a rider: a browser sign-in goes
        // to a private window.
        privateSession: true
    }

    Connections {
        target: view.sync
        function onSessionChanged() {
            if (view.sync.signedIn)
                view.dismissed()
        }
    }
}
