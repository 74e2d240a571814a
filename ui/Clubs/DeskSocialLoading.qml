import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.Clubs

// The place of a page area whose data is not there yet: a small spinner, or the load's failure.
Item {
    id: loading

    property string error: ""

    objectName: "socialLoading"
    width: parent ? parent.width : 400
    implicitHeight: 120 + (error !== "" ? message.implicitHeight : 24)
    height: implicitHeight

    DeskSpinner {
        objectName: "socialLoadingSpinner"
        visible: loading.error === ""
        running: visible
        anchors.centerIn: parent
        width: 24
        height: 24
        // The stock spinner draws in the light palette's dark ink: the page's own ink shows in both looks.
        ink: Desk.ink2
    }
    DeskText {
        id: message
        objectName: "socialLoadingError"
        visible: loading.error !== ""
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textStyle: "secondary"
        color: Desk.ink2
        text: loading.error
    }
}
