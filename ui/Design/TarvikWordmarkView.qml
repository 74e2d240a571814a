import QtQuick
import Tarvik.Design

// The word "tarvik" with its accent dot; `ascender` is the height of the tall letters in points.
TarvikBrandItem {
    property real ascender: 22
    form: "wordmark"
    size: ascender
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("tarvik")
}
