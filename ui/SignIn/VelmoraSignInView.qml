import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// The one sign-in view the app places wherever a rider must sign in: the desktop sign-in page
// for the account service it is given, without a close action of its own.
DesktopSignInView {
    id: view

    property bool embedded: false
    // The launch logo still covers the window.
    property bool launchLogoShowing: false
    readonly property bool appReady: true

    objectName: "signInView"
    closable: false
}
