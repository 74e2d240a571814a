pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarvik.Design
import Tarvik.Clubs

// One month of the shown club: the days with coming rides (full when the rider is going) and
// the days club rides were ridden, paged month by month.
Rectangle {
    id: card

    // The page's DesktopClubsLogic.
    required property DesktopClubsLogic clubs
    property int monthOffset: 0
    // Rebuilt with the club's rides, the store's months and on every page turn.
    readonly property clubMonthView shown: { card.clubs.overview; card.clubs.monthsRevision; return card.clubs.month(card.monthOffset) }
    // The month shown, of the club shown, is asked for whenever either changes.
    readonly property string clubID: card.clubs.club.id
    function load() { if (card.clubID !== "") card.clubs.loadMonth(card.monthOffset) }
    onClubIDChanged: load()
    onMonthOffsetChanged: load()
    Component.onCompleted: load()

    objectName: "clubCalendar"
    height: column.implicitHeight + 32
    radius: 16
    color: Desk.panel

    component Legend: Row {
        property color tint
        property string label
        spacing: 5
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: parent.tint }
        DeskText { anchors.verticalCenter: parent.verticalCenter; textStyle: "caption"; color: Desk.ink3; text: parent.label }
    }

    Column {
        id: column
        x: 16; y: 16
        width: parent.width - 32
        spacing: 10

        Item {
            width: parent.width
            height: 26
            DeskText { objectName: "clubCalendarTitle"; anchors.verticalCenter: parent.verticalCenter; textStyle: "itemTitle"; color: Desk.ink; text: card.shown.title }
            Row {
                anchors.right: parent.right
                spacing: 2
                DeskButton { objectName: "clubCalendarPrevious"; icon: "chevron-left"; label: qsTr("Previous month"); kind: "plain"; size: 26; iconSize: 13; onAction: card.monthOffset -= 1 }
                DeskButton { objectName: "clubCalendarNext"; icon: "chevron-right"; label: qsTr("Next month"); kind: "plain"; size: 26; iconSize: 13; onAction: card.monthOffset += 1 }
            }
        }

        Grid {
            id: grid
            columns: 7
            rowSpacing: 2
            width: parent.width
            readonly property real cellWidth: width / 7
            Repeater {
                model: card.shown.weekdays
                DeskText {
                    required property string modelData
                    width: grid.cellWidth
                    height: 18
                    horizontalAlignment: Text.AlignHCenter
                    textStyle: "caption"
                    color: Desk.ink3
                    text: modelData
                }
            }
            Repeater {
                model: card.shown.cells
                delegate: Item {
                    id: cell
                    required property clubDayCell modelData
                    objectName: cell.modelData.empty ? "" : "clubDay." + cell.modelData.day
                    width: grid.cellWidth
                    height: 32
                    Rectangle {
                        visible: cell.modelData.today
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: 8
                        color: "transparent"
                        border.color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.6)
                        border.width: 1
                    }
                    Column {
                        visible: !cell.modelData.empty
                        anchors.centerIn: parent
                        spacing: 2
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: cell.modelData.empty ? "" : cell.modelData.day
                            textFormat: Text.PlainText
                            font: VelmoraFont.face(VelmoraFont.name(cell.modelData.today ? Font.Bold : Font.Medium, false), 12)
                            color: cell.modelData.today ? Desk.sun : cell.modelData.past ? Desk.ink3 : Desk.ink
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            height: 6
                            spacing: 2
                            Rectangle {
                                objectName: "clubDayRidden"
                                visible: cell.modelData.ridden
                                width: 6; height: 6; radius: 3
                                color: Qt.rgba(Desk.ink2.r, Desk.ink2.g, Desk.ink2.b, 0.7)
                            }
                            Rectangle {
                                objectName: "clubDayUpcoming"
                                visible: cell.modelData.upcoming
                                width: 6; height: 6; radius: 3
                                color: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, cell.modelData.going ? 1 : 0.45)
                            }
                        }
                    }
                    HoverHandler { id: hover }
                    T.ToolTip {
                        id: tip
                        parent: cell
                        visible: hover.hovered && cell.modelData.tip !== ""
                        delay: 400
                        text: cell.modelData.tip
                        y: cell.height + 4
                        // Kept inside the window, and wrapped: a long tip never runs off an edge.
                        margins: 8
                        // A template has no size of its own: the text's, up to a readable measure.
                        implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 360)
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        padding: 6
                        contentItem: DeskText { textStyle: "secondary"; text: tip.text; wrapMode: Text.Wrap }
                        background: Rectangle { color: Desk.panel; radius: 6; border.color: Desk.line2; border.width: 1 }
                    }
                }
            }
        }

        Row {
            spacing: 12
            Legend { tint: Desk.sun; label: qsTr("Going") }
            Legend { tint: Qt.rgba(Desk.sun.r, Desk.sun.g, Desk.sun.b, 0.45); label: qsTr("Upcoming") }
            Legend { tint: Qt.rgba(Desk.ink2.r, Desk.ink2.g, Desk.ink2.b, 0.7); label: qsTr("Ridden") }
        }
    }
}
