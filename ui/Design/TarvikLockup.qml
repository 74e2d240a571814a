import QtQuick
import Tarvik.Design

// Mark and wordmark side by side, sized by the mark's height; read as the single word "tarvik".
TarvikBrandItem {
    property real markHeight: 30
    form: "lockup"
    size: markHeight
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("tarvik")
}
