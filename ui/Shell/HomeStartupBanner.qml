import QtQuick
import Tarvik.Design

// What went wrong while the rider's space opened (a ride that could not be resumed, ride storage
// that did not open, details that could not be read), above the home's top bar until the rider
// dismisses it. Nothing, and no height, without a message.
Item {
    id: banner

    // The opened rider's app model.
    required property var appModel
    readonly property string message: appModel ? appModel.startupMessage : ""

    objectName: "startupBanner"
    visible: message !== ""
    implicitHeight: visible ? 8 + card.height : 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Item {
        id: card
        x: 24
        y: 8
        width: Math.max(0, banner.width - 48)
        height: Math.max(44, messageText.implicitHeight) + 16
        VelmoraCard {
            anchors.fill: parent
            cornerRadius: 18
            tint: KitColors.withOpacity(VelmoraPalette.danger, 0.12)
        }
        Icon {
            id: triangle
            objectName: "startupMessageIcon"
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            symbol: "exclamationmark.triangle.fill"
            size: 13
            color: VelmoraPalette.danger
        }
        Text {
            id: messageText
            objectName: "startupMessageText"
            anchors.left: triangle.right
            anchors.leftMargin: 6
            anchors.right: dismiss.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: banner.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VelmoraPalette.danger
            font: KitSharedText.font(KitSharedText.Footnote)
        }
        DeskPressable {
            id: dismiss
            radius: 22
            objectName: "startupMessageDismiss"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            Accessible.name: qsTr("Dismiss startup message")
            Accessible.role: Accessible.Button
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    symbol: "xmark"
                    size: 13
                    color: VelmoraPalette.danger
                    opacity: dismiss.pressed ? 0.6 : 1
                }
            }
            onClicked: banner.appModel.startupMessage = ""
        }
    }
}
