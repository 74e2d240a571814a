import QtQuick
import Tarvik.Design
import Tarvik.SignIn

// A "Sign in" or "Sign in again" control of a page that needs an account: it shows the sign-in
// cover the page lies in, fading in over 0.2 s; outside any cover it does nothing. The page
// gives its look: a desk button of a kind (the account card's primary "Sign in"), or with
// `asLink` a text in the link style and the accent colour (the error notice's "Sign in again").
Item {
    id: link

    property string title: "Sign in"
    property string kind: "primary"
    property int size: 32
    property bool asLink: false


    objectName: "signInLink"
    implicitWidth: asLink ? linkText.implicitWidth : button.implicitWidth
    implicitHeight: asLink ? linkText.implicitHeight : button.implicitHeight

    function open() {
        const center = link.DeskSignInCenter.center
        if (center)
            center.show()
    }

    DeskButton {
        id: button
        visible: !link.asLink
        enabled: link.enabled
        title: link.title
        label: link.title
        kind: link.kind
        size: link.size
        onAction: link.open()
    }
    DeskLink {
        id: linkText
        objectName: "signInLinkText"
        visible: link.asLink
        text: link.title
        textStyle: "link"
        enabled: link.enabled
        cursorShape: Qt.PointingHandCursor
        Accessible.role: Accessible.Button
        onClicked: link.open()
    }
}
