import QtQuick
import Tarvik.Design
import Tarvik.Friends

// Under a finished ride: the riders met on it, loaded from its start, shown only while a rider is
// signed in and the backend named at least one; otherwise it takes no space.
Item {
    id: host

    required property FriendsStore store
    // The ride's start.
    required property date since

    // Signed in with at least one rider met.
    readonly property bool shows: logic.shows

    objectName: "ridersYouMetHost"
    implicitWidth: 600
    height: logic.shows ? block.implicitHeight : 0
    visible: logic.shows

    RidersYouMetLogic {
        id: logic
        store: host.store
        since: host.since
    }
    DeskRidersYouMet {
        id: block
        visible: logic.shows
        width: host.width
        height: implicitHeight
        logic: logic
    }
}
