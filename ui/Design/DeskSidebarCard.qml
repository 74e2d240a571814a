import QtQuick
import Tarvik.Design

// A titled section of a home card: a small upper title with an optional view at the row's end,
// above the section's own content. It keeps no state of its own.
Column {
    id: section

    // The section title, shown as given.
    property string title: ""
    // Shown at the end of the title row when set.
    property Component trailing: null
    // The title's object name, for the finders of a card that uses the section.
    property string titleName: "sidebarCardTitle"
    // The section's body.
    default property alias content: body.data

    spacing: 10

    Item {
        id: titleRow
        objectName: "sidebarCardTitleRow"
        width: section.width
        height: Math.max(titleText.implicitHeight, trailingSlot.item ? (trailingSlot.item as Item).implicitHeight : 0)
        DeskText {
            id: titleText
            objectName: section.titleName
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            // The flexible space between title and trailing view never shrinks below 4.
            width: Math.min(implicitWidth, parent.width - (trailingSlot.item ? trailingSlot.width + 4 : 0))
            elide: Text.ElideRight
            textStyle: "eyebrow"
            color: Desk.ink3
            text: section.title
        }
        // A DeskLoader, as the card's trailing view may be bound to the card's file.
        DeskLoader {
            id: trailingSlot
            objectName: "sidebarCardTrailing"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            active: section.trailing !== null
            sourceComponent: section.trailing
        }
    }

    Item {
        id: body
        objectName: "sidebarCardBody"
        width: section.width
        height: childrenRect.height
    }
}
