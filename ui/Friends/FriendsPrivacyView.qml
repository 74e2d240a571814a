import QtQuick
import Tarvik.Design
import Tarvik.Friends

// The Privacy pane of the settings: what friends see, in the settings page frame.
VelmoraSettingsPage {
    id: page

    required property FriendsStore store

    objectName: "friendsPrivacyView"
    title: qsTr("Privacy")

    DeskFriendsPrivacy {
        width: parent.width
        store: page.store
    }
}
