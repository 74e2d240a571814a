import QtQuick
import Tarvik.Design
import Tarvik.Shell

// A "Sign in" or "Sign in again" control of a page that needs an account: it shows the sign-in
// cover of `signIn` (the cover's centre); outside a cover (no centre) it does nothing.
Item {
    id: link

    property QtObject signIn: null
    property string title: "Sign in"

    objectName: "signInLink"
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    DeskButton {
        id: button
        title: link.title
        label: link.title
        kind: "primary"
        size: 36
        onAction: if (link.signIn) link.signIn.show()
    }
}
