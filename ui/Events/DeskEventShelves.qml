pragma ComponentBehavior: Bound

import QtQuick
import Tarvik.Courses
import Tarvik.Design
import Tarvik.Events

// The events page's shelves ("Your rides", "For you", "Upcoming", "Featured"), each a row of
// posters of which only those in view are made.
Column {
    id: shelves

    // The page's DesktopEventsLogic, and the shell's courses for the posters.
    required property DesktopEventsLogic events
    property DeskCourses courses: null

    spacing: 24

    // The page holds still under the pointer: after a sign-up or a leave the shelf pressed in
    // keeps its place on screen while shelves above it come, go or change height. The shelves
    // tell the page by how much to scroll for that.
    signal shifted(real by)
    property string heldKey: ""
    property real heldTop: 0
    // Where the rider scrolled each shelf's row, by shelf key: a row made again when the lists
    // change opens where it stood.
    property var scrolled: ({})

    function topOf(key) {
        for (let i = 0; i < shelfRepeater.count; ++i) {
            const item = shelfRepeater.itemAt(i)
            if (item && item.key === key)
                return item.y
        }
        return -1
    }
    function hold(key) {
        shelves.heldKey = key
        shelves.heldTop = shelves.topOf(key)
    }
    onPositioningComplete: {
        if (shelves.heldKey === "")
            return
        const top = shelves.topOf(shelves.heldKey)
        if (top < 0 || shelves.heldTop < 0 || top === shelves.heldTop)
            return
        const by = top - shelves.heldTop
        shelves.heldTop = top
        shelves.shifted(by)
    }

    Repeater {
        id: shelfRepeater
        model: shelves.events.shelves
        delegate: Column {
            id: shelf
            required property eventShelf modelData
            readonly property string key: shelf.modelData.key
            objectName: "eventsShelf." + shelf.modelData.key
            width: shelves.width
            spacing: 10
            DeskTitle { size: 28; text: shelf.modelData.title }
            // Only the cards in view are made: a shelf may hold hundreds. A dated shelf
            // names each day over its first card, with a rule across the day's cards.
            ListView {
                id: cards
                objectName: "eventsCards." + shelf.modelData.key
                width: parent.width + 36
                height: contentItem.childrenRect.height + 12
                orientation: ListView.Horizontal
                boundsBehavior: Flickable.StopAtBounds
                spacing: 16
                model: shelf.modelData.cards
                // Room after the last card, so that it ends under the shelf's title row. A margin,
                // not a footer: a view in a bound file never makes its footer.
                rightMargin: 36
                // Until the row stands where it was, its own moves are not the rider's: the cards
                // are made after the row, and the row can reach its old place only once they are.
                property bool made: false
                property bool restored: false
                onContentXChanged: if (cards.restored) shelves.scrolled[shelf.key] = cards.contentX
                onContentWidthChanged: if (cards.made && !cards.restored) cards.restore()
                onMovementStarted: cards.restored = true
                Component.onCompleted: {
                    cards.made = true
                    cards.restore()
                }
                function restore() {
                    const kept = shelves.scrolled[shelf.key]
                    const most = cards.originX + cards.contentWidth + cards.rightMargin - cards.width
                    if (kept === undefined || kept <= most || cards.count === 0) {
                        if (kept !== undefined && cards.count > 0)
                            cards.contentX = Math.max(cards.originX, kept)
                        cards.restored = kept === undefined || cards.count > 0
                        return
                    }
                    // Not all made yet: as far as it goes now, and on when more are.
                    cards.contentX = Math.max(cards.originX, most)
                }
                delegate: Column {
                    id: dayCard
                    required property eventCard modelData
                    spacing: 8
                    Item {
                        visible: shelf.modelData.dated
                        width: card.width
                        height: dayName.implicitHeight
                        DeskText {
                            id: dayName
                            objectName: dayCard.modelData.day !== "" ? "eventsDay" : ""
                            anchors.verticalCenter: parent.verticalCenter
                            visible: dayCard.modelData.day !== ""
                            textStyle: "eyebrow"
                            color: Desk.ink3
                            text: dayCard.modelData.day
                        }
                        // The rule runs on under the gap to the day's next card.
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            x: dayName.visible ? dayName.width + 8 : 0
                            width: Math.max(0, parent.width - x + (dayCard.modelData.dayEnds ? 0 : cards.spacing))
                            height: 1
                            color: Desk.line
                        }
                    }
                    DeskEventCard {
                        id: card
                        modelData: dayCard.modelData
                        courses: shelves.courses
                        ftp: shelves.events.ftp
                        onOpened: (eventID) => shelves.events.open(eventID)
                        onSignUpPressed: (eventID) => {
                            shelves.hold(shelf.key)
                            shelves.events.press(eventID)
                        }
                    }
                }
            }
        }
    }
}
