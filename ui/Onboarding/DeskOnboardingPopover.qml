import QtQuick
import QtQuick.Templates as T
import Tarvik.Design
import Tarvik.Onboarding

// The card of the weight and FTP editors: title, the editor's controls and "Done".
Rectangle {
    id: card

    property string title
    property string subtitle
    property bool canFinish: true
    default property alias content: slot.data
    signal done()

    implicitWidth: 340 + 48
    implicitHeight: column.implicitHeight + 48
    width: implicitWidth
    height: implicitHeight
    radius: 16
    color: Qt.rgba(38 / 255, 37 / 255, 43 / 255, 1)

    Column {
        id: column
        x: 24
        y: 24
        width: 340
        spacing: 14
        DeskOnboardingTitle { width: parent.width; title: card.title; subtitle: card.subtitle; size: 20 }
        Item {
            id: slot
            width: parent.width
            height: childrenRect.height
        }
        DeskOnboardingPrimary {
            objectName: "editorDone"
            width: parent.width
            title: "Done"
            enabled: card.canFinish
            opacity: card.canFinish ? 1 : 0.45
            onClicked: card.done()
        }
    }
    // Return finishes, unless a button of the card has the keyboard: then Return presses that
    // button (a step of the ruler, a rider level), as Return does on any button.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: card.canFinish && card.visible && !(card.Window.activeFocusItem instanceof T.AbstractButton)
        onActivated: card.done()
    }
}
