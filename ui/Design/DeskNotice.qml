import QtQuick
import QtQuick.Layouts
import Tarvik.Design

// A full-width information or error strip: the message (wrapping as needed), an optional
// accessory and, when `canRetry`, a retry button titled `retryTitle` that emits `retried()`.
Rectangle {
    id: notice

    property string message
    property bool isError: false
    property string retryTitle: ""
    property Component accessory: null
    // Whether the retry button shows.
    property bool canRetry: false
    signal retried()

    readonly property color foreground: isError ? VelmoraPalette.danger : Desk.ink2

    implicitWidth: parent ? parent.width : 400
    implicitHeight: Math.max(36, row.implicitHeight + 18)
    radius: 10
    color: isError ? KitColors.withOpacity(VelmoraPalette.danger, 0.1) : Desk.panel
    Accessible.role: Accessible.StaticText
    Accessible.name: canRetry ? message + ", " + retryTitle : message

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 9
        anchors.bottomMargin: 9
        spacing: 12

        DeskText {
            objectName: "noticeMessage"
            Layout.fillWidth: true
            textStyle: "secondary"
            text: notice.message
            color: notice.foreground
            wrapMode: Text.Wrap
        }

        // Made here rather than by a Loader: a Loader refuses a component bound to its file.
        Repeater {
            model: notice.accessory !== null ? 1 : 0
            delegate: notice.accessory
        }

        DeskPressable {
            id: retryButton
            objectName: "noticeRetry"
            Layout.alignment: Qt.AlignVCenter
            visible: notice.canRetry
            focusPolicy: Qt.StrongFocus
            implicitWidth: implicitContentWidth
            implicitHeight: implicitContentHeight
            Accessible.role: Accessible.Button
            Accessible.name: notice.retryTitle
            contentItem: DeskText {
                textStyle: "link"
                text: notice.retryTitle
                color: Desk.sun
            }
            onClicked: notice.retried()
        }
    }
}
