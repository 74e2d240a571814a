import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// The head line of a library section: its title in the display face, the detail beside it and,
// for a section with more workouts than it shows, "See all" with their number.
RowLayout {
    id: head

    property string title
    property string detail
    // 0 hides the see-all button.
    property int seeAllCount: 0
    signal seeAll()

    spacing: 11
    DeskTitle {
        size: 28
        text: head.title
        maximumLineCount: 1
        Layout.alignment: Qt.AlignBaseline
    }
    DeskText {
        textStyle: "secondary"
        color: Desk.ink2
        text: head.detail
        maximumLineCount: 1
        elide: Text.ElideRight
        Layout.alignment: Qt.AlignBaseline
        Layout.fillWidth: true
        Layout.minimumWidth: 8
    }
    DeskPressable {
        id: seeAll
        objectName: "seeAll"
        visible: head.seeAllCount > 0
        text: "See all " + head.seeAllCount
        Layout.alignment: Qt.AlignBaseline
        onClicked: head.seeAll()
        controllerTarget: true
        readonly property bool controllerPrimary: false
        controllerCornerRadius: 8
        cursorShape: Qt.PointingHandCursor
        contentItem: DeskTitle {
            size: 17
            color: Desk.sun
            text: seeAll.text
            Accessible.ignored: true
        }
    }
}
