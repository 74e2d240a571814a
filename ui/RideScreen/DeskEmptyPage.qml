pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.RideScreen

// The empty page of the social pages: the sign-in line while signed out, a spinner while the
// store has not loaded and knows no failure, else the title with the store's failure (or the
// message) and the actions.
Item {
    id: page

    // Any object with isSignedOut, hasLoaded and loadError (text, empty for none).
    required property var social
    required property string icon
    required property string title
    required property string message
    property Component actions: null

    readonly property string shows: social.isSignedOut ? "signedOut"
                                    : (!social.hasLoaded && !social.loadError) ? "loading" : "text"

    objectName: "emptyPage"

    DeskEmptyState {
    anchors.fill: parent
    icon: page.icon
    DeskText {
        objectName: "emptySignIn"
        visible: page.shows === "signedOut"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textStyle: "title"
        color: Desk.ink2
        text: qsTr("Sign in to see your clubs and events.")
    }
    DeskSpinner {
        objectName: "emptyLoading"
        visible: page.shows === "loading"
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        width: 24
        height: 24
    }
    DeskEmptyText {
        id: emptyText
        visible: page.shows === "text"
        title: page.title
        message: page.social.loadError ? page.social.loadError : page.message
        actions: page.actions
    }
    }
}
